// GpiQueryFontMetrics over the Qt font that the space's devices draw with.
#include "platform/gpi/gpi_fontmetrics.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_font.h"
#include "platform/gpi/internal/gpi_ps.h"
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
