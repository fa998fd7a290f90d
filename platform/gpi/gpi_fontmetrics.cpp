// GpiQueryFontMetrics and GpiQueryTextBox over the Qt font that the space's devices draw with.
#include "platform/gpi/gpi_fontmetrics.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_font.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/gpi/internal/gpi_transform.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// The match number of the family in the list of GpiQueryFonts; 0 when the
// family is not listed.
LONG MatchOf(HPS hps, const CHAR* family) {
  LONG count = 1;
  FONTMETRICS listed{};
  if (GpiQueryFonts(hps, QF_PUBLIC, family, &count, sizeof listed, &listed) == GPI_ALTERROR || count != 1) return 0;
  return listed.lMatch;
}

}  // namespace

BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCSZ pchString, LONG lCount2, POINTL* aptlPoints) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lCount1 < 0 || (lCount1 > 0 && !pchString) || lCount2 < 0 || lCount2 > TXTBOX_COUNT ||
        (lCount2 > 0 && !aptlPoints))
      return FALSE;
    // The runs as the devices lay them out, along the baseline in pels.
    double advance = 0;
    for (const GpiTextRun& run : GpiLayOutText(*ps, {0, 0}, pchString, lCount1, 0).runs)
      advance = std::max(advance, run.x + QFontMetricsF(run.font).horizontalAdvance(run.string));
    QFontMetricsF metrics(GpiTextFont(*ps));
    double angle = 0;
    if (ps->charMode == CM_MODE2 || ps->charMode == CM_MODE3) angle = std::atan2(ps->charAngle.y, ps->charAngle.x);
    double c = std::cos(angle), s = std::sin(angle);
    // Along the baseline by `along` pels and up from it by `up`, in world
    // coordinates from the start.
    auto point = [&](double along, double up) {
      double originX, originY, x, y;
      if (!GpiDeviceToWorld(*ps, {0, 0}, &originX, &originY) ||
          !GpiDeviceToWorld(*ps, {along * c - up * s, along * s + up * c}, &x, &y))
        return POINTL{0, 0};
      return POINTL{static_cast<LONG>(std::lround(x - originX)), static_cast<LONG>(std::lround(y - originY))};
    };
    const POINTL box[TXTBOX_COUNT] = {point(0, metrics.ascent()), point(0, -metrics.descent()),
                                      point(advance, metrics.ascent()), point(advance, -metrics.descent()),
                                      point(advance, 0)};
    std::copy(box, box + lCount2, aptlPoints);
    return TRUE;
  });
}

// Describes the font the devices would draw text with now.
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pfmMetrics || lMetricsLength < 0) return FALSE;
    QFont font = GpiTextFont(*ps);
    QFontInfo info(font);
    LONG resolution = ps->dc->device->Resolution();
    FONTMETRICS record{};
    GpiDescribeFont(font, info.family(), GpiFaceName(info.family(), info.styleName()), &record);
    // A font chosen by its style name has that style's weight.
    int weight = info.styleName().isEmpty() ? -1 : QFontDatabase::weight(info.family(), info.styleName());
    record.usWeightClass = (USHORT)std::clamp((weight > 0 ? weight : info.weight()) / 100, 1, 9);
    record.sXDeviceRes = (SHORT)resolution;
    record.sYDeviceRes = (SHORT)resolution;
    record.sNominalPointSize = (SHORT)std::lround(font.pixelSize() * 720.0 / std::max<LONG>(1, resolution));
    if (info.italic()) record.fsSelection |= FM_SEL_ITALIC;
    if (info.bold()) record.fsSelection |= FM_SEL_BOLD;
    record.lMatch = MatchOf(hps, record.szFamilyname);
    memcpy(pfmMetrics, &record, std::min<size_t>((size_t)lMetricsLength, sizeof record));
    return TRUE;
  });
}
