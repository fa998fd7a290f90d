// Numbers under a locale whose decimal mark is a comma: the chart's labels,
// the Graphic dialog and the command line's exports and messages write and
// read them with a point, as the data files do, the same as in the C locale.
#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/draw_chart.h"
#include "dialogs/graphic_dialog.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/chart_state.h"
#include "tests/support/counting_window.h"
#include "tests/support/dialog_items.h"
#include "tests/support/modal_answers.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr char COMMA_LOCALE[] = "de_DE.UTF-8";

// Whether a CI runs the suite: it installs the locale there (the install
// script generates it), so a locale that is missing is a failure, not a skip.
bool RunByCi() {
  const char* ci = getenv("CI");
  return ci != nullptr && *ci != 0 && strcmp(ci, "false") != 0 && strcmp(ci, "0") != 0;
}

// Each test starts the platform under the comma locale, as a user's
// environment would: the Qt application takes the process locale from it.
// Nothing of the platform may run before SetUp, so windows are made in the
// tests themselves.
class CommaLocale : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    locale_t comma = newlocale(LC_ALL_MASK, COMMA_LOCALE, static_cast<locale_t>(0));
    if (comma == static_cast<locale_t>(0)) {
      if (RunByCi()) FAIL() << "the locale " << COMMA_LOCALE << " is not installed (scripts/install-deps.sh makes it)";
      GTEST_SKIP() << "the locale " << COMMA_LOCALE << " is not installed; run scripts/install-deps.sh as root";
    }
    std::string decimalMark = nl_langinfo_l(RADIXCHAR, comma);
    freelocale(comma);
    ASSERT_EQ(decimalMark, ",");
    setenv("LC_ALL", COMMA_LOCALE, 1);
    WinInitialize(0);
    // The process runs under the locale, its numbers apart.
    ASSERT_STREQ(setlocale(LC_MONETARY, nullptr), COMMA_LOCALE) << "the platform started before the test";
  }
};

TEST_F(CommaLocale, TheChartLabelsHaveADecimalPoint) {
  HDC dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  AddGraph({0, 2.5}, {0, 0.001});
  DrawChart(ps, 300, 400, 0);
  std::vector<std::string> texts;
  for (const GpiCall& call : *MetafileCalls(dc))
    if (call.name == "GpiCharStringAt") texts.push_back(call.text);
  DevCloseDC(dc);
  // x from 0 to 2.5 by 0.5, the empty title, y from 0 to 0.001 by 0.0002,
  // the empty title.
  const std::vector<std::string> expected = {"0", "0.5",      "1",        "1.5",      "2",        "2.5",      "",
                                             "0", "2.00e-04", "4.00e-04", "6.00e-04", "8.00e-04", "1.00e-03", ""};
  EXPECT_EQ(texts, expected);
}

TEST_F(CommaLocale, TheGraphicDialogShowsAndReadsADecimalPoint) {
  CountingWindow window;
  ModalAnswers answers;
  options.xFrom = 1.286;
  options.xTo = 2;
  options.yFrom = 0.00004;
  answers.Add([](HWND hwnd, ULONG) {
    EXPECT_EQ(ItemText(hwnd, ID_X_FROM), "1.2860");
    EXPECT_EQ(ItemText(hwnd, ID_Y_FROM), "4e-05");
    WinSetDlgItemText(hwnd, ID_X_TO, "0.5");
    WinSetDlgItemText(hwnd, ID_Y_TO, "0,5");  // a number as far as the comma
    PressItem(hwnd, DID_OK);
  });
  RunGraphicCommand(window.client());
  EXPECT_EQ(answers.opened(), 1);
  EXPECT_EQ(options.xFrom, 1.286);
  EXPECT_EQ(options.xTo, 0.5);
  EXPECT_EQ(options.yFrom, 0.00004);
  EXPECT_EQ(options.yTo, 0.0);
}

// The command line, run as its own program under the comma locale and under
// the C locale, each in a folder of its own: the same files, byte for byte
// (the PDF's creation date apart), and the same messages.
TEST_F(CommaLocale, TheCommandLineWritesTheSameFilesAndMessagesAsInTheCLocale) {
  std::string sine = std::string(getenv("ZEKO_SOURCE_DIR")) + "/examples/sine.zko";
  const char* formats[] = {"bmp", "png", "svg", "pdf"};
  auto run = [&](const char* locale, const TempDir& folder) {
    setenv("LC_ALL", locale, 1);
    std::vector<Outcome> outcomes;
    for (const char* format : formats)
      outcomes.push_back(RunProgram(
          folder.path(), {"--export", std::string("chart.") + format, "--size", "8.5x6", "--dpi", "150", sine}));
    outcomes.push_back(RunProgram(folder.path(), {"--export", "big.bmp", "--size", "0.5x1e6", sine}));
    setenv("LC_ALL", COMMA_LOCALE, 1);
    return outcomes;
  };
  TempDir commaFolder, cFolder;
  std::vector<Outcome> comma = run(COMMA_LOCALE, commaFolder), c = run("C", cFolder);
  for (size_t i = 0; i < comma.size(); ++i) {
    EXPECT_EQ(comma[i].status, c[i].status) << i;
    EXPECT_EQ(comma[i].err, c[i].err) << i;
  }
  EXPECT_EQ(c.back().status, 2);
  EXPECT_NE(c.back().err.find(": 0.5 x 1e+06 cm at 300 dpi is 59 x 118110236 pixels;"), std::string::npos)
      << c.back().err;
  auto withoutDate = [](std::string text) {
    size_t at = text.find("/CreationDate (");
    if (at != std::string::npos) text.erase(at, text.find(')', at) - at);
    return text;
  };
  for (const char* format : formats) {
    std::string name = std::string("chart.") + format;
    std::string commaFile = commaFolder.Read(name), cFile = cFolder.Read(name);
    ASSERT_FALSE(cFile.empty()) << format;
    EXPECT_TRUE(withoutDate(commaFile) == withoutDate(cFile)) << format << " files differ";
  }
  EXPECT_NE(cFolder.Read("chart.svg").find(">0.2<"), std::string::npos);
}

}  // namespace
