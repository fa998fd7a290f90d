// Printing: the default printer's name and entry, job properties, the
// placement of the chart on the page and every way a print can fail, on the
// recording printer driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "output/print.h"
#include "platform/prf/prf_profile.h"
#include "platform/spl/dev_printer_recorder.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/last_failure.h"
#include "tests/support/gpi_recording.h"
#include "tests/support/modal_script.h"
#include "tests/support/no_scheduler.h"

namespace {

// No test here may reach a real printer: without a scheduler, only written
// profile entries exist.
const auto* const noScheduler = ::testing::AddGlobalTestEnvironment(new NoScheduler);

// A printable area of 20 cm by 28.7 cm: 4000 by 5740 pixels at 508 dpi
// (0.05 mm each).
constexpr char recorderEntry[] = "LPT1;RECORDER.4000x5740@508;Q1;";

// Makes `entry` the default printer P's entry; a null value removes it.
void UsePrinter(PCSZ defaultPrinter, PCSZ entry) {
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", defaultPrinter));
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", entry));
}

// The document start as recorded: the name with its terminator.
const std::string startDocCall = std::string("DevEscape 8150 10 0 \"Print Job") + '\0' + "\"";

std::string TextOrNone(PCSZ text) { return text ? text : "<none>"; }

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplicationState();
    ResetPrintRecorder();
    // One graph, so that the chart draws; only the frame besides it.
    static double xs[] = {0.0, 1.0}, ys[] = {0.0, 1.0};
    static char name[] = "test.zko";
    GraphSlot& slot = graphTable.slots[0];
    slot = GraphSlot{2, 7, 0, -1, 0, xs, ys, name, name, {}, 0, 0, 0, 0, 0, 0};
    graphTable.graphCount = 1;
    graphTable.dataLoaded = 1;
    dataRange = DataRange{0.0, 1.0, 0.0, 1.0};
    options.drawAxes = 0;
    options.drawFrame = 1;
    UsePrinter("P;", recorderEntry);
  }
  void TearDown() override {
    // The slot's arrays and name are the test's own.
    graphTable.slots[0] = GraphSlot{};
    graphTable.graphCount = 0;
    graphTable.dataLoaded = 0;
    ResetApplicationState();
  }

  // The one recorded job of the print.
  const RecordedPrintJob& OnlyJob() {
    EXPECT_EQ(RecordedPrintJobs().size(), 1u);
    static const RecordedPrintJob none;
    return RecordedPrintJobs().empty() ? none : RecordedPrintJobs().front();
  }

  // The first recorded call of that name; null when there is none.
  static const GpiCall* Find(const RecordedPrintJob& job, const std::string& name) {
    for (const GpiCall& call : job.calls)
      if (call.name == name) return &call;
    return nullptr;
  }
};

TEST(PrinterName, DefaultPrinterValueUpToItsFirstSemicolon) {
  struct Case {
    PCSZ value;
    PCSZ name;  // null: no printer
  };
  const Case cases[] = {
      {"P;", "P"},        {"LaserJet;extra;", "LaserJet"}, {"P", nullptr},
      {";P;", nullptr},   {"", nullptr},                   {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", c.value));
    char* name = QueryDefaultPrinterName();
    EXPECT_EQ(TextOrNone(name), TextOrNone(c.name)) << TextOrNone(c.value);
    std::free(name);
  }
}

TEST(PrinterEntry, FieldsOfTheEntry) {
  struct Case {
    PCSZ entry;
    bool valid;
    PCSZ queue, driver, device;
  };
  const Case cases[] = {
      {"P;D.M,E.N;Q,R;", true, "Q", "D", "M"},
      {"P;D;Q;", true, "Q", "D", nullptr},
      {"P;D.M;;", true, nullptr, "D", "M"},
      {"P;D.M.X;Q;tail", true, "Q", "D", "M.X"},
      {"P;D.M;Q", false, nullptr, nullptr, nullptr},
      {";D.M;Q;", false, nullptr, nullptr, nullptr},
      {"P;;Q;", false, nullptr, nullptr, nullptr},
      {"P;D.M", false, nullptr, nullptr, nullptr},
      {"P", false, nullptr, nullptr, nullptr},
      {"", false, nullptr, nullptr, nullptr},
      {nullptr, false, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", c.entry));
    PSZ queue = nullptr, driver = nullptr, device = nullptr;
    char* entry = QueryPrinterEntry("P", &queue, &driver, &device);
    EXPECT_EQ(entry != nullptr, c.valid) << TextOrNone(c.entry);
    if (entry && c.valid) {
      EXPECT_EQ(TextOrNone(queue), TextOrNone(c.queue)) << c.entry;
      EXPECT_EQ(TextOrNone(driver), TextOrNone(c.driver)) << c.entry;
      EXPECT_EQ(TextOrNone(device), TextOrNone(c.device)) << c.entry;
    }
    std::free(entry);
  }
}

TEST(JobProperties, TheDriverStatesAndFillsItsBlock) {
  PDRIVDATA block = nullptr;
  ASSERT_EQ(QueryJobProperties(0, "RECORDER", "4000x5740@508", "P", &block), 1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->cb, DevPostDeviceModes(0, nullptr, "RECORDER", "4000x5740@508", "P", DPDM_CHANGEPROP));
  EXPECT_STREQ(block->szDeviceName, "4000x5740@508");
  std::free(block);

  // Unknown driver, no device for the recorder (no length), an area the
  // recorder cannot read (no filling).
  const PCSZ refused[][2] = {{"NODRIVER", "M"}, {"RECORDER", nullptr}, {"RECORDER", "4000x@508"}, {nullptr, "M"}};
  for (const auto& args : refused) {
    block = reinterpret_cast<PDRIVDATA>(1);
    EXPECT_EQ(QueryJobProperties(0, args[0], args[1], "P", &block), 0) << TextOrNone(args[0]) << TextOrNone(args[1]);
    EXPECT_EQ(block, nullptr);
  }
}

TEST_F(Printing, BuiltInSettingsPrintOneJobFromTheTopLeftCorner) {
  EXPECT_NE(PrintChart(0), 0);
  const RecordedPrintJob& job = OnlyJob();
  EXPECT_EQ(job.queueName, "Q1");
  EXPECT_EQ(job.dataType, "PM_Q_STD");
  EXPECT_EQ(job.comment, "Gpi Printing");
  EXPECT_EQ(job.queueProcParams, "COL=C XFM=0");
  EXPECT_EQ(job.documentName, "Print Job");
  EXPECT_TRUE(job.ended);
  EXPECT_TRUE(job.closed);

  // The frame of the whole drawing area, 19 cm by 14 cm in 0.1 mm, ends the chart's own calls.
  const GpiCall* box = Find(job, "GpiBox");
  ASSERT_NE(box, nullptr) << DumpRecording(job.calls);
  EXPECT_EQ(FormatCall(*box), "GpiBox 2 0 0 (1899,1399)");

  // What surrounds the chart, in order: the space, the document, the page
  // size, the placement; after it the end of the document and the clean-up.
  std::vector<GpiCall> framing;
  bool inChart = false;
  for (const GpiCall& call : job.calls) {
    if (call.name == "GpiSetModelTransformMatrix") {
      framing.push_back(call);
      inChart = true;
    } else if (call.name == "DevEscape" && call.args[0] == 8151) {
      inChart = false;
    }
    if (!inChart && call.name != "GpiSetModelTransformMatrix") framing.push_back(call);
  }
  EXPECT_TRUE(CallsMatch({"GpiCreatePS 12",
                          "GpiAssociate 1",
                          startDocCall,
                          "DevQueryCaps 4 2",
                          "GpiConvert 5 1 1 (4000,5740)",
                          "GpiTranslate 0 (0,1470)",
                          "GpiSetModelTransformMatrix 9 0 65536 0 0 65536 0 1470",
                          "DevEscape 8151 0 2",
                          "GpiAssociate 0",
                          "GpiDestroyPS",
                          "DevCloseDC"},
                         framing));
}

TEST_F(Printing, PlacementFromMarginsAndCentring) {
  struct Case {
    float width, height, left, top;
    LONG centerH, centerV;
    POINTL placement;  // 0.1 mm
  };
  const Case cases[] = {
      {19.0f, 14.0f, 0.0f, 0.0f, 0, 0, {0, 1470}},
      {19.0f, 14.0f, 0.0f, 0.0f, 1, 1, {50, 735}},
      {19.0f, 14.0f, 2.5f, 1.5f, 0, 0, {250, 1320}},
      {19.0f, 14.0f, 0.333f, 0.0f, 0, 0, {33, 1470}},
      {25.0f, 14.0f, 3.0f, 0.0f, 1, 0, {-250, 1470}},
      {19.0f, 14.0f, 2.5f, 1.5f, 0, 1, {250, 735}},
  };
  for (const Case& c : cases) {
    ResetPrintRecorder();
    options.printWidthCm = c.width;
    options.printHeightCm = c.height;
    options.printMarginLeftCm = c.left;
    options.printMarginTopCm = c.top;
    options.centerHorizontally = c.centerH;
    options.centerVertically = c.centerV;
    EXPECT_NE(PrintChart(0), 0);
    const GpiCall* matrix = Find(OnlyJob(), "GpiSetModelTransformMatrix");
    ASSERT_NE(matrix, nullptr);
    std::string where = std::to_string(c.placement.x) + "," + std::to_string(c.placement.y);
    EXPECT_EQ(matrix->args, (std::vector<LONG>{9, 0, 65536, 0, 0, 65536, c.placement.x, c.placement.y})) << where;
    const GpiCall* box = Find(OnlyJob(), "GpiBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->points[0].x, static_cast<LONG>(100 * c.width) - 1) << where;
    EXPECT_EQ(box->points[0].y, static_cast<LONG>(100 * c.height) - 1) << where;
  }
}

TEST_F(Printing, NothingIsOpenedWithoutAUsablePrinter) {
  struct Case {
    PCSZ defaultPrinter, entry;
    ULONG message;  // why the print failed
  };
  const Case cases[] = {
      {nullptr, recorderEntry, MSG_PRINT_NO_PRINTER},                  // no default printer
      {"P", recorderEntry, MSG_PRINT_NO_PRINTER},                      // default without ";"
      {";P;", recorderEntry, MSG_PRINT_NO_PRINTER},                    // default beginning with ";"
      {"P;", nullptr, MSG_PRINT_NO_SUCH_PRINTER},                      // no entry: no such printer
      {"P;", "LPT1;RECORDER.4000x5740@508;Q1", MSG_PRINT_REFUSED},     // no third ";"
      {"P;", ";RECORDER.4000x5740@508;Q1;", MSG_PRINT_REFUSED},        // empty first field
      {"P;", "LPT1;;Q1;", MSG_PRINT_REFUSED},                          // empty second field
      {"P;", "LPT1;NODRIVER.M;Q1;", MSG_PRINT_REFUSED},                // a driver that states no job properties
      {"P;", "LPT1;RECORDER.bad;Q1;", MSG_PRINT_REFUSED},              // a driver that cannot fill them
      {"P;", "ipp://h/q;CUPS.Make;;", MSG_PRINT_REFUSED},              // a CUPS printer needs its queue
      {"P;", "ipp://h/q;CUPS.Make;NoSuchQueue;", MSG_PRINT_NO_ANSWER},  // and a scheduler to ask
  };
  for (const Case& c : cases) {
    UsePrinter(c.defaultPrinter, c.entry);
    EXPECT_EQ(PrintChart(0), 0) << TextOrNone(c.defaultPrinter) << " " << TextOrNone(c.entry);
    EXPECT_TRUE(RecordedPrintJobs().empty()) << TextOrNone(c.entry);
    EXPECT_EQ(LastFailureText(nullptr, 0), c.message) << TextOrNone(c.defaultPrinter) << " " << TextOrNone(c.entry);
  }
}

TEST_F(Printing, TheFailureNamesThePrinterAndASuccessClearsIt) {
  UsePrinter("P;", "LPT1;NODRIVER.M;Q1;");
  EXPECT_EQ(PrintChart(0), 0);
  char text[100];
  EXPECT_EQ(LastFailureText(text, sizeof text), static_cast<ULONG>(MSG_PRINT_REFUSED));
  EXPECT_STREQ(text, "The printer P did not accept the job.");
  UsePrinter("P;", recorderEntry);
  EXPECT_NE(PrintChart(0), 0);
  EXPECT_EQ(LastFailureText(text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
}

TEST_F(Printing, AnEntryWithoutQueueOpensWithoutQueueName) {
  UsePrinter("P;", "LPT1;RECORDER.4000x5740@508,OTHER.1x1@1;;");
  EXPECT_NE(PrintChart(0), 0);
  EXPECT_EQ(OnlyJob().queueName, "");
  EXPECT_TRUE(OnlyJob().ended);
}

TEST_F(Printing, RefusedOpenGivesZero) {
  SetPrintRecorderRefusals(RECORDER_REFUSE_OPEN);
  EXPECT_EQ(PrintChart(0), 0);
  EXPECT_TRUE(RecordedPrintJobs().empty());
  EXPECT_EQ(LastFailureText(nullptr, 0), static_cast<ULONG>(MSG_PRINT_REFUSED));
}

TEST_F(Printing, RefusedDocumentStartDrawsNothingAndReleasesAll) {
  SetPrintRecorderRefusals(RECORDER_REFUSE_STARTDOC);
  EXPECT_EQ(PrintChart(0), 0);
  EXPECT_EQ(LastFailureText(nullptr, 0), static_cast<ULONG>(MSG_PRINT_REFUSED));
  const RecordedPrintJob& job = OnlyJob();
  EXPECT_FALSE(job.started);
  EXPECT_TRUE(job.closed);
  EXPECT_TRUE(CallsMatch({"GpiCreatePS 12", "GpiAssociate 1", startDocCall,
                          "GpiAssociate 0", "GpiDestroyPS", "DevCloseDC"},
                         job.calls));
}

TEST_F(Printing, RefusedDocumentEndStillCleansUp) {
  SetPrintRecorderRefusals(RECORDER_REFUSE_ENDDOC);
  EXPECT_EQ(PrintChart(0), 0);
  EXPECT_EQ(LastFailureText(nullptr, 0), static_cast<ULONG>(MSG_PRINT_REFUSED));
  const RecordedPrintJob& job = OnlyJob();
  EXPECT_TRUE(job.started);
  EXPECT_FALSE(job.ended);
  EXPECT_TRUE(job.closed);
  ASSERT_NE(Find(job, "GpiBox"), nullptr);
  ASSERT_GE(job.calls.size(), 3u);
  std::vector<GpiCall> last(job.calls.end() - 3, job.calls.end());
  EXPECT_TRUE(CallsMatch({"GpiAssociate 0", "GpiDestroyPS", "DevCloseDC"}, last));
}

// A page whose drawing runs out of memory would lack what was not drawn: it
// is not ended, so nothing reaches the queue, and the print tells the
// memory, not the printer. With memory back the next print goes.
TEST_F(Printing, APageWithoutMemoryForItsDrawingIsNotSentAndSaysSo) {
  SetPrintRecorderRefusals(RECORDER_NO_MEMORY_ON_PAGE);
  EXPECT_EQ(PrintChart(0), 0);
  char text[100];
  EXPECT_EQ(LastFailureText(text, sizeof text), static_cast<ULONG>(MSG_PRINT_NO_MEMORY));
  EXPECT_STREQ(text, "There is not enough memory to draw the page.");
  const RecordedPrintJob& job = OnlyJob();
  EXPECT_TRUE(job.started);
  EXPECT_FALSE(job.ended);
  EXPECT_TRUE(job.closed);
  EXPECT_EQ(Find(job, "GpiBox"), nullptr);
  // No document end after the drawing: the space and the context are let go.
  for (const GpiCall& call : job.calls)
    EXPECT_FALSE(call.name == "DevEscape" && call.args.at(0) == DEVESC_ENDDOC);
  ASSERT_GE(job.calls.size(), 3u);
  std::vector<GpiCall> last(job.calls.end() - 3, job.calls.end());
  EXPECT_TRUE(CallsMatch({"GpiAssociate 0", "GpiDestroyPS", "DevCloseDC"}, last));

  SetPrintRecorderRefusals(0);
  EXPECT_NE(PrintChart(0), 0);
  EXPECT_EQ(LastFailureText(nullptr, 0), 0u);
  EXPECT_TRUE(RecordedPrintJobs().back().ended);
}

TEST_F(Printing, ThePrinterDrawsEveryGraphBlack) {
  graphTable.slots[0].color = 2;  // CLR_RED
  EXPECT_NE(PrintChart(0), 0);
  int colors = 0;
  for (const GpiCall& call : OnlyJob().calls) {
    if (call.name != "GpiSetColor") continue;
    EXPECT_EQ(call.args[0], -1) << DumpRecording(OnlyJob().calls);
    ++colors;
  }
  EXPECT_GT(colors, 0);
}

TEST_F(Printing, ThePrintCommandPrintsWithTheDialogsValues) {
  WinInitialize(0);
  ModalScript script(
      {{PMMODAL_DIALOG, {{ID_WIDTH, "10"}, {ID_HEIGHT, "5"}, {ID_MARGIN_LEFT, "1"}, {ID_MARGIN_TOP, "2"}}, DID_OK}});
  RunPrintCommand(NULLHANDLE);
  ASSERT_EQ(script.Seen().size(), 1u);
  EXPECT_EQ(script.Seen()[0].title, "Print");
  const GpiCall* box = Find(OnlyJob(), "GpiBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(FormatCall(*box), "GpiBox 2 0 0 (999,499)");
  const GpiCall* translate = Find(OnlyJob(), "GpiTranslate");
  ASSERT_NE(translate, nullptr);
  EXPECT_EQ(FormatCall(*translate), "GpiTranslate 0 (100,2170)");  // 2870 - 100 x (5 + 2)
  EXPECT_TRUE(OnlyJob().ended);
}

TEST_F(Printing, ThePrintCommandPrintsNothingOnCancelOrWithoutAGraph) {
  WinInitialize(0);
  {
    ModalScript script({{PMMODAL_DIALOG, {{ID_WIDTH, "10"}}, DID_CANCEL}});
    RunPrintCommand(NULLHANDLE);
    EXPECT_EQ(script.Seen().size(), 1u);
    EXPECT_FLOAT_EQ(options.printWidthCm, 19.0f);
  }
  graphTable.dataLoaded = 0;
  {
    ModalScript script({});
    RunPrintCommand(NULLHANDLE);
    EXPECT_TRUE(script.Seen().empty());
  }
  EXPECT_TRUE(RecordedPrintJobs().empty());
}

}  // namespace
