// The font dialog: a small Qt dialog with the family, the style, the size
// (to one decimal), underscore and strikeout, and a sample. The dialog
// window's items DID_NAME, DID_STYLE and DID_SIZE mirror the choice shown,
// and OK takes the choice from them, so the modal hook can answer the dialog
// as a user would.
#include "platform/win/win_fontdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/gpi/internal/gpi_font.h"
#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_modal.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/internal/win_x11.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"

namespace {

const char kFontDialogClass[] = "#fontdlg";
// Sizes are kept to tenths of a point, up to what a 16.16 number holds.
constexpr double sizeMax = 32767.9;

// The point size to one decimal.
double TenthsOfAPoint(double points) { return std::round(points * 10.0) / 10.0; }

// "12" or "10.5".
QString SizeText(double points) {
  double tenths = TenthsOfAPoint(points);
  return tenths == std::floor(tenths) ? QString::number(tenths, 'f', 0) : QString::number(tenths, 'f', 1);
}

// The family's style nearest to an emphasis (regular or bold, upright or
// slanted, no width or extra weight).
QString ClosestStyle(const QString& family, bool bold, bool italic) {
  QString best;
  int bestScore = 1 << 30;
  for (const QString& style : QFontDatabase::styles(family)) {
    QFont candidate = QFontDatabase::font(family, style, 12);
    int score = std::abs(candidate.weight() - (bold ? QFont::Bold : QFont::Normal));
    if (candidate.italic() != italic) score += 10000;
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

// The family's style of that name, ignoring case; empty when it has none.
QString StyleOf(const QString& family, const QString& name) {
  for (const QString& style : QFontDatabase::styles(family))
    if (style.compare(name, Qt::CaseInsensitive) == 0) return style;
  return QString();
}

// What the dialog shows and gives back. `bold` and `italic` are the
// emphasis: the style's own, or more where the family has no such face
// (then the drawing makes it up).
struct FontChoice {
  QString family;
  QString style;
  bool bold;
  bool italic;
  bool underscore;
  bool strikeout;
  double points;
};

// Whether a style of the family is bold, and whether it is slanted.
bool StyleIsBold(const QString& family, const QString& style) {
  return QFontDatabase::font(family, style, 12).weight() >= QFont::DemiBold;
}
bool StyleIsItalic(const QString& family, const QString& style) {
  return QFontDatabase::font(family, style, 12).italic();
}

// The choice of a style with its own emphasis.
void ChooseStyle(FontChoice* choice, const QString& style) {
  choice->style = style;
  choice->bold = StyleIsBold(choice->family, style);
  choice->italic = StyleIsItalic(choice->family, style);
}

QFont FontOf(const FontChoice& choice) {
  QFont font = QFontDatabase::font(choice.family, choice.style, 12);
  font.setPointSizeF(choice.points);
  if (choice.bold) font.setBold(true);
  if (choice.italic) font.setItalic(true);
  font.setUnderline(choice.underscore);
  font.setStrikeOut(choice.strikeout);
  return font;
}

// The style, then "Bold" and "Italic" where the emphasis goes beyond it,
// then "Underscore" and "Strikeout".
QString StyleWords(const FontChoice& choice) {
  QStringList words{choice.style};
  if (choice.bold && !StyleIsBold(choice.family, choice.style)) words << QStringLiteral("Bold");
  if (choice.italic && !StyleIsItalic(choice.family, choice.style)) words << QStringLiteral("Italic");
  if (choice.underscore) words << QStringLiteral("Underscore");
  if (choice.strikeout) words << QStringLiteral("Strikeout");
  return words.join(QLatin1Char(' '));
}

QString ItemText(HWND hwndDlg, ULONG id) {
  char text[256];
  WinQueryWindowText(WinWindowFromID(hwndDlg, id), sizeof text, text);
  return QString::fromUtf8(text);
}

void MirrorChoice(HWND hwndDlg, const FontChoice& choice) {
  WinSetWindowText(WinWindowFromID(hwndDlg, DID_NAME), choice.family.toUtf8().constData());
  WinSetWindowText(WinWindowFromID(hwndDlg, DID_STYLE), StyleWords(choice).toUtf8().constData());
  WinSetWindowText(WinWindowFromID(hwndDlg, DID_SIZE), SizeText(choice.points).toUtf8().constData());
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

// A size typed as text, to tenths of a point; false for text that is no
// size.
bool ReadSize(const QString& text, double* points) {
  bool readable = false;
  double value = TenthsOfAPoint(QLocale::c().toDouble(text.trimmed(), &readable));
  if (!readable || !(value > 0 && value <= sizeMax)) return false;
  *points = value;
  return true;
}

// The longest run of leading words that is a style of the family; the
// words are left with the rest. Empty when none is.
QString TakeStyle(const QString& family, QStringList* words) {
  for (qsizetype count = words->size(); count > 0; count--) {
    QString style = StyleOf(family, words->mid(0, count).join(QLatin1Char(' ')));
    if (style.isEmpty()) continue;
    *words = words->mid(count);
    return style;
  }
  return QString();
}

// The choice that a family, style words and a size give; what they cannot
// say keeps `shown`. The style words are those of StyleWords: the longest
// run of leading words that is a style of the family, then "Bold" and
// "Italic" (without a style, for the family's style nearest to them),
// "Underscore" and "Strikeout", in any order.
FontChoice ChoiceFromTexts(const QString& familyText, const QString& styleText, const QString& sizeText,
                           const FontChoice& shown, bool scalableOnly) {
  FontChoice choice = shown;
  QString family = InstalledFamily(familyText, scalableOnly);
  if (!family.isEmpty()) choice.family = family;
  QStringList words = styleText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString style = TakeStyle(choice.family, &words);
  auto has = [&words](const char* word) { return words.contains(QLatin1String(word), Qt::CaseInsensitive); };
  bool bold = has("Bold"), italic = has("Italic");
  ChooseStyle(&choice, style.isEmpty() ? ClosestStyle(choice.family, bold, italic) : style);
  choice.bold = choice.bold || bold;
  choice.italic = choice.italic || italic;
  choice.underscore = has("Underscore");
  choice.strikeout = has("Strikeout");
  ReadSize(sizeText, &choice.points);
  return choice;
}

// The choice as the items hold it.
FontChoice ChoiceFromItems(HWND hwndDlg, const FontChoice& shown, bool scalableOnly) {
  return ChoiceFromTexts(ItemText(hwndDlg, DID_NAME), ItemText(hwndDlg, DID_STYLE), ItemText(hwndDlg, DID_SIZE),
                         shown, scalableOnly);
}

MRESULT FontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    USHORT id = SHORT1FROMMP(mp1);
    if (id == DID_OK || id == DID_CANCEL) PmEndModal(hwnd, id);
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The dialog's widgets. Every change is mirrored into the items.
class FontDialog : public QDialog {
 public:
  FontDialog(bool scalableOnly, const FontChoice& initial) : choice_(initial) {
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), &family_);
    form->addRow(QStringLiteral("Style:"), &style_);
    form->addRow(QStringLiteral("Size:"), &size_);
    underscore_.setText(QStringLiteral("Underscore"));
    strikeout_.setText(QStringLiteral("Strikeout"));
    form->addRow(QStringLiteral("Emphasis:"), &underscore_);
    form->addRow(QString(), &strikeout_);
    sample_.setText(QStringLiteral("abcdABCD"));
    sample_.setMinimumHeight(60);
    form->addRow(QStringLiteral("Sample:"), &sample_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    for (const QString& family : QFontDatabase::families())
      if (!scalableOnly || QFontDatabase::isSmoothlyScalable(family)) family_.addItem(family);
    size_.setEditable(true);
    for (int points : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
      size_.addItem(QString::number(points));
    auto* validator = new QDoubleValidator(0.1, sizeMax, 1, &size_);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    size_.setValidator(validator);
    Show();

    connect(&family_, &QComboBox::currentTextChanged, this, [this](const QString& family) {
      // The style of the same name, else the one nearest to the emphasis.
      QString style = StyleOf(family, choice_.style);
      choice_.family = family;
      ChooseStyle(&choice_, style.isEmpty() ? ClosestStyle(family, choice_.bold, choice_.italic) : style);
      Show();
    });
    connect(&style_, &QComboBox::currentTextChanged, this, [this](const QString& style) {
      ChooseStyle(&choice_, style);
      Changed();
    });
    connect(&size_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
      ReadSize(text, &choice_.points);
      Changed();
    });
    connect(&underscore_, &QCheckBox::toggled, this, [this](bool on) {
      choice_.underscore = on;
      Changed();
    });
    connect(&strikeout_, &QCheckBox::toggled, this, [this](bool on) {
      choice_.strikeout = on;
      Changed();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }

  // Called with every change of the choice.
  std::function<void(const FontChoice&)> changed;

 private:
  // Puts the choice into the widgets, without their change signals.
  void Show() {
    QSignalBlocker blockFamily(&family_), blockStyle(&style_), blockSize(&size_), blockUnderscore(&underscore_),
        blockStrikeout(&strikeout_);
    family_.setCurrentText(choice_.family);
    style_.clear();
    style_.addItems(QFontDatabase::styles(choice_.family));
    style_.setCurrentText(choice_.style);
    size_.setCurrentText(SizeText(choice_.points));
    underscore_.setChecked(choice_.underscore);
    strikeout_.setChecked(choice_.strikeout);
    Changed();
  }
  void Changed() {
    QFont font = FontOf(choice_);
    // The sample shows the face; very large sizes are shown smaller.
    font.setPointSizeF(std::min(choice_.points, 48.0));
    sample_.setFont(font);
    if (changed) changed(choice_);
  }

  FontChoice choice_;
  QComboBox family_;
  QComboBox style_;
  QComboBox size_;
  QCheckBox underscore_;
  QCheckBox strikeout_;
  QLabel sample_;
};

// The font the dialog opens on: the family buffer, or with
// FNTS_INITFROMFATTRS the face of fAttrs when it names one, with its
// emphasis; the point size from fxPointSize. A family that is not installed
// (or not scalable when only those are offered) gives the desktop's font.
FontChoice InitialChoice(const FONTDLG* pfntd) {
  bool scalableOnly = (pfntd->fl & FNTS_VECTORONLY) != 0;
  const FATTRS& attrs = pfntd->fAttrs;
  bool fromAttrs = (pfntd->fl & FNTS_INITFROMFATTRS) != 0;
  QString face =
      QString::fromUtf8(pfntd->pszFamilyname, (qsizetype)strnlen(pfntd->pszFamilyname, pfntd->usFamilyBufLen));
  if (fromAttrs && attrs.szFacename[0])
    face = QString::fromUtf8(attrs.szFacename, (qsizetype)strnlen(attrs.szFacename, FACESIZE));
  QString family, style;
  if (!GpiResolveFace(face, &family, &style) || InstalledFamily(family, scalableOnly).isEmpty()) {
    family = QFontInfo(QGuiApplication::font()).family();
    style.clear();
  }
  bool bold = fromAttrs && (attrs.fsSelection & FATTR_SEL_BOLD);
  bool italic = fromAttrs && (attrs.fsSelection & FATTR_SEL_ITALIC);
  FontChoice choice{family, QString(), false, false, false, false, 10.0};
  ChooseStyle(&choice, style.isEmpty() ? ClosestStyle(family, bold, italic) : style);
  choice.bold = choice.bold || bold;
  choice.italic = choice.italic || italic;
  choice.underscore = fromAttrs && (attrs.fsSelection & FATTR_SEL_UNDERSCORE);
  choice.strikeout = fromAttrs && (attrs.fsSelection & FATTR_SEL_STRIKEOUT);
  if (pfntd->fxPointSize > 0) choice.points = std::min(TenthsOfAPoint(pfntd->fxPointSize / 65536.0), sizeMax);
  return choice;
}

// The chosen font into the record. The face name carries the style when
// the emphasis alone would not select it ("DejaVu Sans ExtraLight"), as far
// as the name fits the record; the size is kept to tenths of a point.
void StoreChoice(FONTDLG* pfntd, const FontChoice& choice) {
  QString face = choice.family;
  if (choice.style != ClosestStyle(choice.family, choice.bold, choice.italic)) {
    QString styled = GpiFaceName(choice.family, choice.style);
    if (styled.toUtf8().size() < FACESIZE) face = styled;
  }
  GpiCopyName(pfntd->pszFamilyname, pfntd->usFamilyBufLen, choice.family);
  LONG tenths = std::lround(choice.points * 10.0);
  pfntd->fxPointSize = (FIXED)((int64_t)tenths * 65536 / 10);
  pfntd->sNominalPointSize = (SHORT)std::min<LONG>(tenths, 32767);
  pfntd->usWeight = choice.bold ? 7 : 5;
  pfntd->usWidth = 5;
  FATTRS& attrs = pfntd->fAttrs;
  USHORT codePage = attrs.usCodePage;
  attrs = FATTRS{};
  attrs.usRecordLength = sizeof(FATTRS);
  if (choice.bold) attrs.fsSelection |= FATTR_SEL_BOLD;
  if (choice.italic) attrs.fsSelection |= FATTR_SEL_ITALIC;
  if (choice.underscore) attrs.fsSelection |= FATTR_SEL_UNDERSCORE;
  if (choice.strikeout) attrs.fsSelection |= FATTR_SEL_STRIKEOUT;
  GpiCopyName(attrs.szFacename, FACESIZE, face);
  attrs.usCodePage = codePage;
  // Extents at the screen's font resolution.
  QFontMetrics metrics(FontOf(choice));
  attrs.lMaxBaselineExt = metrics.height();
  attrs.lAveCharWidth = metrics.averageCharWidth();
  attrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
}

}  // namespace

// Runs the font dialog modally on the platform's modal loop.
HWND WinFontDlg(HWND, HWND hwndOwner, FONTDLG* pfntd) {
  if (!pfntd || pfntd->cbSize < sizeof(FONTDLG) || !pfntd->pszFamilyname || pfntd->usFamilyBufLen == 0) return 0;
  HWND hwnd = 0;
  return PmGuard<HWND>(0, [&]() -> HWND {
    PmApplication();
    bool scalableOnly = (pfntd->fl & FNTS_VECTORONLY) != 0;
    FontChoice initial = InitialChoice(pfntd);
    // The dialog's record owns the dialog once it is made.
    auto made = std::make_unique<FontDialog>(scalableOnly, initial);
    PmSetWindowTitle(made.get(), QString::fromUtf8(pfntd->pszTitle ? pfntd->pszTitle : ""));
    hwnd = PmCreateWindowRecord(FontDlgProc, made.get(), HWND_DESKTOP, hwndOwner, 0, kFontDialogClass, true);
    FontDialog* dialog = made.release();
    for (ULONG id : {DID_NAME, DID_STYLE, DID_SIZE}) PmCreateWindowRecord(nullptr, nullptr, hwnd, hwnd, id, "#item", false);
    MirrorChoice(hwnd, initial);
    dialog->changed = [hwnd](const FontChoice& choice) { MirrorChoice(hwnd, choice); };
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
    PmDestroyDialogWindow(hwnd);
    return TRUE;
  }, [&] { WinDestroyWindow(hwnd); });
}

// The dialog's choice read from one text, as OK would store it: the family
// is the first words, the size the last word, and every word between must
// be a style word.
BOOL PmChooseFontByName(PCSZ text, FONTDLG* pfntd) {
  if (!text || !pfntd || pfntd->cbSize < sizeof(FONTDLG) || !pfntd->pszFamilyname || pfntd->usFamilyBufLen == 0)
    return FALSE;
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    PmApplication();
    bool scalableOnly = (pfntd->fl & FNTS_VECTORONLY) != 0;
    QStringList words = QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double points = 0;
    if (words.size() < 2 || !ReadSize(words.last(), &points)) return FALSE;
    QString sizeText = words.takeLast();
    static const QStringList emphasis = {QStringLiteral("Bold"), QStringLiteral("Italic"),
                                         QStringLiteral("Underscore"), QStringLiteral("Strikeout")};
    // The shortest run of leading words that names a family of which the
    // other words are a style and emphasis, as the dialog lists the
    // families ("DejaVu Sans" with "Condensed Bold", not "DejaVu Sans
    // Condensed" with "Bold").
    QString family;
    for (qsizetype count = 1; count <= words.size() && family.isEmpty(); count++) {
      QString candidate = InstalledFamily(words.mid(0, count).join(QLatin1Char(' ')), scalableOnly);
      if (candidate.isEmpty()) continue;
      QStringList rest = words.mid(count);
      TakeStyle(candidate, &rest);
      bool described = true;
      for (const QString& word : rest) described = described && emphasis.contains(word, Qt::CaseInsensitive);
      if (!described) continue;
      family = candidate;
      words = words.mid(count);
    }
    if (family.isEmpty()) return FALSE;
    FontChoice none{family, QString(), false, false, false, false, points};
    StoreChoice(pfntd, ChoiceFromTexts(family, words.join(QLatin1Char(' ')), sizeText, none, scalableOnly));
    pfntd->lReturn = DID_OK;
    return TRUE;
  });
}
