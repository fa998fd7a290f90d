// The font dialog over Qt's QFontDialog. The dialog window's items DID_NAME,
// DID_STYLE and DID_SIZE mirror the choice shown, and OK takes the choice
// from them, so the modal hook can answer the dialog as a user would.
#include "platform/win_fontdlg.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pm_application.h"
#include "platform/win_core.h"
#include "platform/win_dialog.h"
#include "platform/win_modal.h"
#include "platform/win_window.h"

namespace {

const char kFontDialogClass[] = "#fontdlg";

QString StyleWords(const QFont& font) {
  QStringList words;
  if (font.bold()) words << QStringLiteral("Bold");
  if (font.italic()) words << QStringLiteral("Italic");
  if (font.underline()) words << QStringLiteral("Underscore");
  if (font.strikeOut()) words << QStringLiteral("Strikeout");
  return words.isEmpty() ? QStringLiteral("Normal") : words.join(QLatin1Char(' '));
}

QString ItemText(HWND hwndDlg, ULONG id) {
  char text[256];
  WinQueryWindowText(WinWindowFromID(hwndDlg, id), sizeof text, text);
  return QString::fromUtf8(text);
}

void MirrorChoice(HWND hwndDlg, const QFont& font) {
  WinSetWindowText(WinWindowFromID(hwndDlg, DID_NAME), font.family().toUtf8().constData());
  WinSetWindowText(WinWindowFromID(hwndDlg, DID_STYLE), StyleWords(font).toUtf8().constData());
  WinSetWindowText(WinWindowFromID(hwndDlg, DID_SIZE), QString::number(font.pointSizeF()).toUtf8().constData());
}

// The installed family of that name (ignoring case), scalable when asked;
// empty when there is none.
QString InstalledFamily(const QString& name, bool scalableOnly) {
  for (const QString& family : QFontDatabase::families()) {
    if (family.compare(name, Qt::CaseInsensitive) != 0)
      continue;
    if (scalableOnly && !QFontDatabase::isSmoothlyScalable(family)) continue;
    return family;
  }
  return QString();
}

// The choice as the items hold it; what they cannot say keeps `shown`.
QFont ChoiceFromItems(HWND hwndDlg, const QFont& shown, bool scalableOnly) {
  QFont font = shown;
  font.setStyleName(QString());  // the emphasis below decides
  QString family = InstalledFamily(ItemText(hwndDlg, DID_NAME), scalableOnly);
  if (!family.isEmpty()) font.setFamily(family);
  QStringList words = ItemText(hwndDlg, DID_STYLE).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  auto has = [&words](const char* word) { return words.contains(QLatin1String(word), Qt::CaseInsensitive); };
  font.setBold(has("Bold"));
  font.setItalic(has("Italic"));
  font.setUnderline(has("Underscore"));
  font.setStrikeOut(has("Strikeout"));
  double points = ItemText(hwndDlg, DID_SIZE).toDouble();
  if (points > 0 && points < 32768) font.setPointSizeF(points);
  return font;
}

MRESULT FontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    USHORT id = SHORT1FROMMP(mp1);
    if (id == DID_OK || id == DID_CANCEL) PmEndModal(hwnd, id);
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void CopyLatin1(CHAR* to, size_t size, const QString& text) {
  if (size == 0) return;
  QByteArray latin = text.toLatin1();
  size_t length = std::min<size_t>((size_t)latin.size(), size - 1);
  memcpy(to, latin.constData(), length);
  to[length] = 0;
}

// The family's style nearest to the font's emphasis (regular or bold,
// upright or slanted, no width or extra weight), so that the dialog shows
// that style.
QString ClosestStyle(const QFont& font) {
  QString best;
  int bestScore = 1 << 30;
  for (const QString& style : QFontDatabase::styles(font.family())) {
    QFont candidate = QFontDatabase::font(font.family(), style, 12);
    int score = std::abs(candidate.weight() - (font.bold() ? QFont::Bold : QFont::Normal));
    if (candidate.italic() != font.italic()) score += 10000;
    // Widths and extra weights (Condensed, Light, ...) rank behind plain styles.
    static const QStringList plain = {QStringLiteral("Regular"), QStringLiteral("Book"), QStringLiteral("Normal"),
                                      QStringLiteral("Roman"),   QStringLiteral("Bold"), QStringLiteral("Italic"),
                                      QStringLiteral("Oblique")};
    for (const QString& word : style.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (!plain.contains(word, Qt::CaseInsensitive)) score += 1000;
    if (score < bestScore) {
      bestScore = score;
      best = style;
    }
  }
  return best;
}

// The font the dialog opens on: the family buffer, or with
// FNTS_INITFROMFATTRS the face and emphasis of fAttrs when it names a face;
// the point size from fxPointSize.
QFont InitialFont(const FONTDLG* pfntd) {
  QFont font = QGuiApplication::font();
  QString family = QString::fromLatin1(pfntd->pszFamilyname, (qsizetype)strnlen(pfntd->pszFamilyname, pfntd->usFamilyBufLen));
  const FATTRS& attrs = pfntd->fAttrs;
  if ((pfntd->fl & FNTS_INITFROMFATTRS) && attrs.szFacename[0]) {
    family = QString::fromLatin1(attrs.szFacename, (qsizetype)strnlen(attrs.szFacename, FACESIZE));
  }
  if ((pfntd->fl & FNTS_INITFROMFATTRS)) {
    font.setBold(attrs.fsSelection & FATTR_SEL_BOLD);
    font.setItalic(attrs.fsSelection & FATTR_SEL_ITALIC);
    font.setUnderline(attrs.fsSelection & FATTR_SEL_UNDERSCORE);
    font.setStrikeOut(attrs.fsSelection & FATTR_SEL_STRIKEOUT);
  }
  QString installed = InstalledFamily(family, pfntd->fl & FNTS_VECTORONLY);
  if (!installed.isEmpty()) font.setFamily(installed);
  if (pfntd->fxPointSize > 0) font.setPointSizeF(pfntd->fxPointSize / 65536.0);
  font.setStyleName(ClosestStyle(font));
  return font;
}

// The chosen font into the record.
void StoreChoice(FONTDLG* pfntd, const QFont& font) {
  QString family = font.family();
  CopyLatin1(pfntd->pszFamilyname, pfntd->usFamilyBufLen, family);
  pfntd->fxPointSize = (FIXED)std::lround(font.pointSizeF() * 65536.0);
  pfntd->sNominalPointSize = (SHORT)std::lround(font.pointSizeF() * 10.0);
  pfntd->usWeight = font.bold() ? 7 : 5;
  pfntd->usWidth = 5;
  FATTRS& attrs = pfntd->fAttrs;
  USHORT codePage = attrs.usCodePage;
  attrs = FATTRS{};
  attrs.usRecordLength = sizeof(FATTRS);
  if (font.bold()) attrs.fsSelection |= FATTR_SEL_BOLD;
  if (font.italic()) attrs.fsSelection |= FATTR_SEL_ITALIC;
  if (font.underline()) attrs.fsSelection |= FATTR_SEL_UNDERSCORE;
  if (font.strikeOut()) attrs.fsSelection |= FATTR_SEL_STRIKEOUT;
  CopyLatin1(attrs.szFacename, FACESIZE, family);
  attrs.usCodePage = codePage;
  // Extents at the screen's font resolution.
  QFontMetrics metrics(font);
  attrs.lMaxBaselineExt = metrics.height();
  attrs.lAveCharWidth = metrics.averageCharWidth();
  attrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
}

}  // namespace

// Runs QFontDialog modally on the platform's modal loop.
HWND WinFontDlg(HWND, HWND hwndOwner, FONTDLG* pfntd) {
  if (!pfntd || pfntd->cbSize < sizeof(FONTDLG) || !pfntd->pszFamilyname || pfntd->usFamilyBufLen == 0) return 0;
  PmApplication();
  bool scalableOnly = (pfntd->fl & FNTS_VECTORONLY) != 0;
  auto* dialog = new QFontDialog();
  dialog->setOption(QFontDialog::DontUseNativeDialog);
  if (scalableOnly) dialog->setOption(QFontDialog::ScalableFonts);
  PmSetWindowTitle(dialog, QString::fromUtf8(pfntd->pszTitle ? pfntd->pszTitle : ""));
  QFont initial = InitialFont(pfntd);
  dialog->setCurrentFont(initial);
  HWND hwnd = PmCreateWindowRecord(FontDlgProc, dialog, HWND_DESKTOP, hwndOwner, 0, kFontDialogClass, true);
  for (ULONG id : {DID_NAME, DID_STYLE, DID_SIZE}) PmCreateWindowRecord(nullptr, nullptr, hwnd, hwnd, id, "#item", false);
  MirrorChoice(hwnd, initial);
  QObject::connect(dialog, &QFontDialog::currentFontChanged, [hwnd](const QFont& font) { MirrorChoice(hwnd, font); });
  QObject::connect(dialog, &QDialog::accepted, [hwnd] { WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPVOID); });
  QObject::connect(dialog, &QDialog::rejected, [hwnd] { WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPVOID); });
  if (pfntd->fl & FNTS_CENTER) {
    WindowRecord* owner = PmWindowRecord(hwndOwner);
    QWidget* ownerWidget = owner && owner->widget ? owner->widget->window() : nullptr;
    if (ownerWidget && ownerWidget->isVisible()) {
      dialog->adjustSize();
      dialog->move(ownerWidget->frameGeometry().center() - dialog->rect().center());
    }
  }
  ULONG result = PmRunModal(hwnd, PMMODAL_FONTDLG);
  if (result == DID_OK) {
    StoreChoice(pfntd, ChoiceFromItems(hwnd, initial, scalableOnly));
    pfntd->lReturn = DID_OK;
  } else {
    pfntd->lReturn = DID_CANCEL;
  }
  WinDestroyWindow(hwnd);
  return TRUE;
}
