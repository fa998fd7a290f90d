// Fonts on fontconfig through Qt: the list of the machine's scalable fonts,
// logical fonts made from FATTRS, and the outlines devices draw text with.
#include "platform/gpi/gpi_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_font.h"
#include "platform/gpi/internal/gpi_fontcache.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/gpi/internal/gpi_transform.h"
#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/pm/internal/pm_utf8.h"

namespace {

// The desktop's default sans-serif family, as fontconfig resolves it.
QString DefaultSansFamily() {
  PmApplication();
  QFont font(QStringLiteral("sans-serif"));
  font.setStyleHint(QFont::SansSerif);
  return QFontInfo(font).family();
}

FONTMETRICS Describe(const QString& family, LONG match) {
  FONTMETRICS record{};
  QFont font(family);
  font.setPixelSize(1000);
  GpiDescribeFont(font, family, family, &record);
  record.usWeightClass = 5;
  record.sNominalPointSize = 100;
  record.lMatch = match;
  return record;
}

struct FontList {
  std::vector<QString> families;
  QString defaultFamily;
  // Each family's record, described when a query first hands it out:
  // describing a family loads its font, and a caller mostly asks for a few.
  std::vector<FONTMETRICS> metrics;
  std::vector<bool> described;
  // The records of earlier runs, and whether this run has described a
  // family that the cache file lacks.
  GpiFontCache cache;
  bool cacheChanged;
};

// Built once: the scalable families by name, with the default sans-serif
// family moved to the second place (the first when it is the only one).
FontList& Fonts() {
  static FontList list = [] {
    FontList fonts;
    fonts.defaultFamily = DefaultSansFamily();
    QStringList all = QFontDatabase::families();
    all.sort(Qt::CaseInsensitive);
    for (const QString& family : all) {
      if (family != fonts.defaultFamily && QFontDatabase::isSmoothlyScalable(family)) fonts.families.push_back(family);
    }
    size_t place = fonts.families.empty() ? 0 : 1;
    fonts.families.insert(fonts.families.begin() + static_cast<long>(place), fonts.defaultFamily);
    fonts.metrics.resize(fonts.families.size());
    fonts.described.resize(fonts.families.size());
    fonts.cache = GpiOpenFontCache();
    fonts.cacheChanged = false;
    return fonts;
  }();
  return list;
}

// The record of family i of the list.
const FONTMETRICS& FontRecord(size_t i) {
  FontList& fonts = Fonts();
  if (fonts.described[i]) return fonts.metrics[i];
  LONG match = static_cast<LONG>(i + 1);
  std::string files, name;
  if (!fonts.cache.path.empty()) {
    std::string family = fonts.families[i].toStdString();
    files = GpiFontFilesState(fonts.cache, family);
    name = GpiFontCacheName(family, match);
  }
  auto kept = fonts.cache.entries.find(name);
  if (!files.empty() && kept != fonts.cache.entries.end() && kept->second.files == files) {
    fonts.metrics[i] = kept->second.record;
  } else {
    fonts.metrics[i] = Describe(fonts.families[i], match);
    // Describing loaded the family's font file; empty Qt's font cache at
    // once, so that a query of many families holds one of them at a time,
    // not all. A font in use is loaded again when it is next drawn.
    QFont::cleanup();
    if (!files.empty()) {
      fonts.cache.entries[name] = GpiFontCacheEntry{files, fonts.metrics[i]};
      fonts.cacheChanged = true;
    }
  }
  fonts.described[i] = true;
  return fonts.metrics[i];
}

// Writes the records described since the cache file was read, with those
// it holds of the other families of the list.
void SaveFontRecords() {
  FontList& fonts = Fonts();
  if (!fonts.cacheChanged) return;
  std::vector<std::string> names;
  for (size_t i = 0; i < fonts.families.size(); ++i)
    names.push_back(GpiFontCacheName(fonts.families[i].toStdString(), static_cast<LONG>(i + 1)));
  // A cache that cannot be written only costs the next run the describing.
  GpiSaveFontCache(fonts.cache, names);
  fonts.cacheChanged = false;
}

// The face name of FATTRS, which need not be terminated.
QString FaceOf(const FATTRS& attrs) {
  size_t length = strnlen(attrs.szFacename, FACESIZE);
  return QString::fromUtf8(attrs.szFacename, static_cast<qsizetype>(length));
}

struct ResolvedFace {
  bool found;
  QString family;
  QString style;
};

ResolvedFace Resolve(const QString& face) {
  ResolvedFace best{false, QString(), QString()};
  for (const QString& family : QFontDatabase::families()) {
    if (family.compare(face, Qt::CaseInsensitive) == 0) return {true, family, QString()};
    // The shortest family that the face begins with, followed by one of its
    // styles: "DejaVu Sans Condensed Bold" is DejaVu Sans in its style
    // "Condensed Bold".
    if ((best.found && family.size() >= best.family.size()) || face.size() <= family.size() + 1) continue;
    if (face[family.size()] != u' ' || !face.startsWith(family, Qt::CaseInsensitive)) continue;
    QString rest = face.mid(family.size() + 1);
    for (const QString& style : QFontDatabase::styles(family)) {
      if (style.compare(rest, Qt::CaseInsensitive) == 0) {
        best = {true, family, style};
        break;
      }
    }
  }
  return best;
}

}  // namespace

void GpiCopyName(CHAR* to, size_t size, const QString& name) {
  if (size == 0) return;
  QByteArray bytes = name.toUtf8();
  size_t length = Utf8CutLength(bytes.constData(), static_cast<size_t>(bytes.size()), size - 1);
  memcpy(to, bytes.constData(), length);
  to[length] = 0;
}

QString GpiFaceName(const QString& family, const QString& style) {
  if (style.isEmpty() || style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0) return family;
  return family + QLatin1Char(' ') + style;
}

bool GpiResolveFace(const QString& face, QString* family, QString* style) {
  // Drawing resolves the same few faces again and again.
  static QHash<QString, ResolvedFace> resolved;
  auto known = resolved.constFind(face);
  ResolvedFace result = known != resolved.constEnd() ? *known : *resolved.insert(face, Resolve(face));
  if (!result.found) return false;
  *family = result.family;
  *style = result.style;
  return true;
}

void GpiDescribeFont(const QFont& font, const QString& family, const QString& face, FONTMETRICS* record) {
  QFontMetricsF metrics(font);
  LONG em = font.pixelSize();
  GpiCopyName(record->szFamilyname, FACESIZE, family);
  GpiCopyName(record->szFacename, FACESIZE, face);
  record->usCodePage = 850;
  record->lEmHeight = em;
  record->lXHeight = std::lround(metrics.xHeight());
  record->lMaxAscender = std::lround(metrics.ascent());
  record->lMaxDescender = std::lround(metrics.descent());
  record->lLowerCaseAscent = std::lround(metrics.ascent());
  record->lLowerCaseDescent = std::lround(metrics.descent());
  record->lInternalLeading = std::max<LONG>(0, std::lround(metrics.height()) - em);
  record->lExternalLeading = std::lround(metrics.leading());
  record->lAveCharWidth = std::lround(metrics.averageCharWidth());
  record->lMaxCharInc = std::lround(metrics.maxWidth());
  record->lEmInc = em;
  record->lMaxBaselineExt = std::lround(metrics.height());
  record->usWidthClass = 5;
  record->sFirstChar = 32;
  record->sLastChar = 255;
  record->sDefaultChar = '?' - 32;
  record->sMinimumPointSize = 10;
  record->sMaximumPointSize = 7200;
  record->fsDefn = FM_DEFN_OUTLINE;
  record->lUnderscoreSize = std::lround(metrics.lineWidth());
  record->lUnderscorePosition = std::lround(metrics.underlinePos());
  record->lStrikeoutSize = std::lround(metrics.lineWidth());
  record->lStrikeoutPosition = std::lround(metrics.strikeOutPos());
}

// Nothing to load: fontconfig knows the machine's fonts.
BOOL GpiLoadFonts(HAB, PCSZ pszFilename) { return pszFilename != nullptr; }

// Lists the scalable fonts, public and private alike.
LONG GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, LONG* plReqFonts, LONG lMetricsLength,
                   FONTMETRICS* afmMetrics) {
  return PmGuard<LONG>(GPI_ALTERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !plReqFonts || *plReqFonts < 0 || lMetricsLength < 0 || (*plReqFonts > 0 && !afmMetrics))
      return GPI_ALTERROR;
    GpiRecord(ps->dc, "GpiQueryFonts", {static_cast<LONG>(flOptions), *plReqFonts, lMetricsLength}, nullptr, 0,
              pszFacename, pszFacename ? static_cast<LONG>(strlen(pszFacename)) : 0);
    const FontList& fonts = Fonts();
    QString wanted = pszFacename ? QString::fromUtf8(pszFacename) : QString();
    LONG matching = 0, filled = 0;
    size_t length = std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS));
    for (size_t i = 0; i < fonts.families.size(); ++i) {
      if (!wanted.isEmpty() && fonts.families[i].compare(wanted, Qt::CaseInsensitive) != 0) continue;
      ++matching;
      if (filled < *plReqFonts) {
        memcpy(reinterpret_cast<BYTE*>(afmMetrics) + static_cast<size_t>(filled) * static_cast<size_t>(lMetricsLength),
               &FontRecord(i), length);
        ++filled;
      }
    }
    *plReqFonts = filled;
    SaveFontRecords();
    return matching - filled;
  });
}

// Keeps the attributes as logical font llcid of the space.
LONG GpiCreateLogFont(HPS hps, const STR8* pName, LONG llcid, const FATTRS* pfat) {
  return PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pfat || llcid < 1 || llcid > 254) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiCreateLogFont", {llcid, pfat->lMatch, pfat->fsSelection}, nullptr, 0,
              pName ? pName->str : nullptr, pName ? static_cast<LONG>(strnlen(pName->str, 8)) : 0);
    const FontList& fonts = Fonts();
    LONG match = FONT_MATCH;
    if (pfat->lMatch <= 0 || static_cast<size_t>(pfat->lMatch) > fonts.families.size()) {
      QString family, style;
      if (!GpiResolveFace(FaceOf(*pfat), &family, &style) ||
          std::find(fonts.families.begin(), fonts.families.end(), family) == fonts.families.end())
        match = FONT_DEFAULT;
    }
    // Kept last: once the space holds the font, nothing fails.
    ps->logFonts[llcid] = *pfat;
    return match;
  });
}

// Forgets logical font llcid; a space using it goes back to the default font.
BOOL GpiDeleteSetId(HPS hps, LONG llcid) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || ps->logFonts.count(llcid) == 0) return FALSE;
    GpiRecord(ps->dc, "GpiDeleteSetId", {llcid});
    ps->logFonts.erase(llcid);
    if (ps->charSet == llcid) ps->charSet = 0;
    return TRUE;
  });
}

QFont GpiTextFont(const GpiPs& ps) {
  const FontList& fonts = Fonts();
  QFont font(fonts.defaultFamily);
  auto found = ps.logFonts.find(ps.charSet);
  if (ps.charSet != 0 && found != ps.logFonts.end()) {
    const FATTRS& attrs = found->second;
    QString family, style;
    if (attrs.lMatch > 0 && static_cast<size_t>(attrs.lMatch) <= fonts.families.size()) {
      font.setFamily(fonts.families[static_cast<size_t>(attrs.lMatch - 1)]);
    } else if (GpiResolveFace(FaceOf(attrs), &family, &style)) {
      // A face that names a style beside its family ("DejaVu Sans
      // ExtraLight") is that style; the selection bits apply over it.
      font.setFamily(family);
      if (!style.isEmpty()) font.setStyleName(style);
    } else if (!FaceOf(attrs).isEmpty()) {
      font.setFamily(FaceOf(attrs));
    }
    font.setItalic(attrs.fsSelection & FATTR_SEL_ITALIC);
    font.setBold(attrs.fsSelection & FATTR_SEL_BOLD);
    font.setUnderline(attrs.fsSelection & FATTR_SEL_UNDERSCORE);
    font.setStrikeOut(attrs.fsSelection & FATTR_SEL_STRIKEOUT);
  }
  // The character box is the em; without one (or outside modes 2 and 3)
  // text is 10 points at the device's resolution.
  bool boxed = (ps.charMode == CM_MODE2 || ps.charMode == CM_MODE3) && ps.charBox.cy > 0;
  double height = boxed ? ps.charBox.cy / 65536.0 * GpiWorldScale(ps) : 10.0 * ps.dc->device->Resolution() / 72.0;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
  if (boxed && ps.charBox.cx > 0 && ps.charBox.cx != ps.charBox.cy) {
    int stretch = static_cast<int>(std::lround(100.0 * ps.charBox.cx / ps.charBox.cy));
    font.setStretch(std::clamp(stretch, 1, 4000));
  }
  return font;
}

bool GpiTextMayShow(const GpiPs& ps, DevPoint at, LONG length, double surfaceWidth, double surfaceHeight) {
  // Every glyph is at most the widest glyph wide and the line high; twice
  // that leaves room for slant, underline and strikeout at any angle.
  QFontMetricsF metrics(GpiTextFont(ps));
  double reach = 2 * (metrics.maxWidth() * length + metrics.height());
  return at.x + reach >= 0 && at.x - reach <= surfaceWidth && at.y + reach >= 0 && at.y - reach <= surfaceHeight;
}

namespace {

// The characters of `text` as runs of one font each. Qt asks every fallback
// font for a font's style by its name, so a styled face that lacks a
// character ("DejaVu Sans ExtraLight" has no Hebrew) would stand in for
// itself and draw an empty box, and for a slanted one, whose fallback is
// slanted too, where only an upright face has the character (Arabic, in
// "DejaVu Sans" but not in its "Oblique"); those characters go in runs of
// the upright font without its style name, which falls back as the
// family's own upright faces do.
std::vector<GpiTextRun> SplitByFace(const QString& text, const QFont& font) {
  if (font.styleName().isEmpty() && font.style() == QFont::StyleNormal) return {GpiTextRun{text, font, 0}};
  QFont face(font);
  face.setStyleStrategy(QFont::NoFontMerging);
  QFontMetricsF faceMetrics(face);
  QFont standIn(font);
  standIn.setStyleName(QString());
  standIn.setStyle(QFont::StyleNormal);
  std::vector<GpiTextRun> runs;
  double x = 0;
  auto close = [&](qsizetype from, qsizetype to, bool own) {
    if (to <= from) return;
    const QFont& runFont = own ? font : standIn;
    QString part = text.mid(from, to - from);
    runs.push_back(GpiTextRun{part, runFont, x});
    x += QFontMetricsF(runFont).horizontalAdvance(part);
  };
  qsizetype start = 0;
  bool own = true;
  for (qsizetype i = 0; i < text.size();) {
    char32_t code = text.at(i).unicode();
    qsizetype units = 1;
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      units = 2;
    }
    // Spaces and marks stay with the run they are in.
    bool joins = QChar::isSpace(code) || QChar::isMark(code);
    bool covered = joins || faceMetrics.inFontUcs4(code);
    if (covered != own && !joins) {
      // Spaces before a change of font are a run of their own, so that the
      // layout of a right-to-left run cannot carry them to its far side.
      qsizetype spaces = i;
      while (spaces > start && text.at(spaces - 1).isSpace()) --spaces;
      close(start, spaces, own);
      close(spaces, i, own);
      start = i;
      own = covered;
    }
    i += units;
  }
  close(start, text.size(), own);
  return runs;
}

}  // namespace

GpiTextLayout GpiLayOutText(const GpiPs& ps, DevPoint at, const char* text, LONG length, double surfaceHeight) {
  double angle = 0;
  if (ps.charMode == CM_MODE2 || ps.charMode == CM_MODE3) angle = std::atan2(ps.charAngle.y, ps.charAngle.x);
  double c = std::cos(angle), s = std::sin(angle);
  // Glyph space is top-down with the baseline at 0; turn it by the angle in
  // the upward device space and flip into the surface's top-down rows.
  return GpiTextLayout{SplitByFace(QString::fromUtf8(text, length), GpiTextFont(ps)),
                       QTransform(c, -s, s, c, at.x, surfaceHeight - at.y)};
}

QPainterPath GpiTextPath(const GpiPs& ps, DevPoint at, const char* text, LONG length, double surfaceHeight) {
  GpiTextLayout layout = GpiLayOutText(ps, at, text, length, surfaceHeight);
  QPainterPath path;
  for (const GpiTextRun& run : layout.runs) path.addText(run.x, 0, run.font, run.string);
  return layout.place.map(path);
}
