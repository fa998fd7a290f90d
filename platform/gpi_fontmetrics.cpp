// GpiQueryFontMetrics over the Qt font that the space's devices draw with.
#include "platform/gpi_fontmetrics.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpi_device.h"
#include "platform/gpi_ps.h"
#include "platform/gpi_text.h"

namespace {

void CopyName(CHAR* to, const QString& name) {
  QByteArray latin = name.toLatin1();
  size_t length = std::min<size_t>((size_t)latin.size(), FACESIZE - 1);
  memcpy(to, latin.constData(), length);
  to[length] = 0;
}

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
  GpiPs* ps = GpiPsFromHandle(hps);
  if (!ps || !pfmMetrics || lMetricsLength < 0) return FALSE;
  QFont font = GpiTextFont(*ps);
  QFontInfo info(font);
  QFontMetricsF metrics(font);
  LONG resolution = ps->dc->device->Resolution();
  FONTMETRICS record{};
  CopyName(record.szFamilyname, info.family());
  QString face = info.family();
  if (!info.styleName().isEmpty() && info.styleName().compare(QLatin1String("Regular"), Qt::CaseInsensitive) != 0)
    face += QLatin1Char(' ') + info.styleName();
  CopyName(record.szFacename, face);
  record.usCodePage = 850;
  record.lEmHeight = font.pixelSize();
  record.lXHeight = std::lround(metrics.xHeight());
  record.lMaxAscender = std::lround(metrics.ascent());
  record.lMaxDescender = std::lround(metrics.descent());
  record.lLowerCaseAscent = std::lround(metrics.ascent());
  record.lLowerCaseDescent = std::lround(metrics.descent());
  record.lInternalLeading = std::max<LONG>(0, std::lround(metrics.height()) - font.pixelSize());
  record.lExternalLeading = std::lround(metrics.leading());
  record.lAveCharWidth = std::lround(metrics.averageCharWidth());
  record.lMaxCharInc = std::lround(metrics.maxWidth());
  record.lEmInc = font.pixelSize();
  record.lMaxBaselineExt = std::lround(metrics.height());
  record.usWeightClass = (USHORT)std::clamp(info.weight() / 100, 1, 9);
  record.usWidthClass = 5;
  record.sXDeviceRes = (SHORT)resolution;
  record.sYDeviceRes = (SHORT)resolution;
  record.sFirstChar = 32;
  record.sLastChar = 255;
  record.sDefaultChar = '?' - 32;
  record.sNominalPointSize = (SHORT)std::lround(font.pixelSize() * 720.0 / std::max<LONG>(1, resolution));
  record.sMinimumPointSize = 10;
  record.sMaximumPointSize = 7200;
  record.fsDefn = FM_DEFN_OUTLINE;
  if (info.italic()) record.fsSelection |= FM_SEL_ITALIC;
  if (info.bold()) record.fsSelection |= FM_SEL_BOLD;
  record.lUnderscoreSize = std::lround(metrics.lineWidth());
  record.lUnderscorePosition = std::lround(metrics.underlinePos());
  record.lStrikeoutSize = std::lround(metrics.lineWidth());
  record.lStrikeoutPosition = std::lround(metrics.strikeOutPos());
  record.lMatch = MatchOf(hps, record.szFamilyname);
  memcpy(pfmMetrics, &record, std::min<size_t>((size_t)lMetricsLength, sizeof record));
  return TRUE;
}
