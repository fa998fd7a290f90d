// The printer driver stand-in on its own: job properties, the open record of
// a queued context and the document escapes, on the recording driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gpi/dev_context.h"
#include "platform/spl/dev_printer.h"
#include "platform/spl/dev_printer_recorder.h"

namespace {

// Job properties of the recorder for a device, as the driver fills them.
std::vector<BYTE> JobProperties(PCSZ device) {
  LONG length = DevPostDeviceModes(0, nullptr, RECORDER_DRIVER_NAME, device, "P", DPDM_CHANGEPROP);
  EXPECT_GT(length, 0);
  std::vector<BYTE> block(static_cast<size_t>(length > 0 ? length : 0));
  if (length > 0) {
    EXPECT_EQ(DevPostDeviceModes(0, reinterpret_cast<PDRIVDATA>(block.data()), RECORDER_DRIVER_NAME, device, "P",
                                 DPDM_CHANGEPROP),
              DEV_OK);
  }
  return block;
}

HDC OpenQueued(PDRIVDATA properties, PCSZ driver = RECORDER_DRIVER_NAME, LONG count = 9) {
  char queue[] = "Q1", dataType[] = "PM_Q_STD", comment[] = "Gpi Printing";
  DEVOPENSTRUC open{queue, const_cast<PSZ>(driver), properties, dataType, comment, nullptr, nullptr, nullptr, nullptr};
  return DevOpenDC(0, OD_QUEUED, "*", count, reinterpret_cast<PDEVOPENDATA>(&open), NULLHANDLE);
}

class PrinterDriver : public ::testing::Test {
 protected:
  void SetUp() override { ResetPrintRecorder(); }
  void TearDown() override { ResetPrintRecorder(); }
};

TEST_F(PrinterDriver, JobPropertiesCarryTheDeviceName) {
  std::vector<BYTE> block = JobProperties("100x200@254");
  const auto* data = reinterpret_cast<const DRIVDATA*>(block.data());
  EXPECT_EQ(data->cb, static_cast<LONG>(block.size()));
  EXPECT_STREQ(data->szDeviceName, "100x200@254");
  EXPECT_STREQ(data->abGeneralData, "100x200@254");

  // A device name longer than the fixed field is cut there and kept whole in the data.
  const char* longName = "CUPS.A make and model name of more than thirty-one characters";
  LONG length = DevPostDeviceModes(0, nullptr, "CUPS", longName, "P", DPDM_CHANGEPROP);
  ASSERT_GT(length, 0);
  std::vector<BYTE> cups(static_cast<size_t>(length));
  auto* cupsData = reinterpret_cast<PDRIVDATA>(cups.data());
  ASSERT_EQ(DevPostDeviceModes(0, cupsData, "CUPS", longName, "P", DPDM_CHANGEPROP), DEV_OK);
  EXPECT_EQ(std::strlen(cupsData->szDeviceName), 31u);
  EXPECT_STREQ(cupsData->abGeneralData, longName);
}

TEST_F(PrinterDriver, AQueuedContextReportsItsPrintableAreaAndTakesOneDocument) {
  std::vector<BYTE> block = JobProperties("100x200@254");
  HDC hdc = OpenQueued(reinterpret_cast<PDRIVDATA>(block.data()));
  ASSERT_NE(hdc, NULLHANDLE);
  LONG caps[2] = {0, 0};
  ASSERT_TRUE(DevQueryCaps(hdc, CAPS_WIDTH, 2, caps));
  EXPECT_EQ(caps[0], 100);
  EXPECT_EQ(caps[1], 200);

  LONG outCount = 0;
  const BYTE name[] = "Job A";
  EXPECT_EQ(DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, nullptr), DEVESC_ERROR);  // not started
  EXPECT_EQ(DevEscape(hdc, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEV_OK);
  EXPECT_EQ(DevEscape(hdc, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEVESC_ERROR);  // once
  EXPECT_EQ(DevEscape(hdc, 1234, 0, nullptr, &outCount, nullptr), DEVESC_NOTIMPLEMENTED);
  BYTE job[2] = {0xFF, 0xFF};
  outCount = 2;
  EXPECT_EQ(DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, job), DEV_OK);
  EXPECT_EQ(outCount, 2);
  EXPECT_EQ(job[0] | (job[1] << 8), 1);  // the first job of the recorder
  EXPECT_EQ(DevCloseDC(hdc), DEV_OK);

  ASSERT_EQ(RecordedPrintJobs().size(), 1u);
  const RecordedPrintJob& recorded = RecordedPrintJobs()[0];
  EXPECT_EQ(recorded.queueName, "Q1");
  EXPECT_EQ(recorded.documentName, "Job A");
  EXPECT_TRUE(recorded.ended);
  EXPECT_TRUE(recorded.closed);
}

TEST_F(PrinterDriver, OpenRefusesWhatIsNotAWholeRecordOfItsDriver) {
  std::vector<BYTE> block = JobProperties("100x200@254");
  auto* properties = reinterpret_cast<PDRIVDATA>(block.data());
  EXPECT_EQ(OpenQueued(nullptr), NULLHANDLE);                          // no job properties
  EXPECT_EQ(OpenQueued(properties, "NODRIVER"), NULLHANDLE);           // unknown driver
  EXPECT_EQ(OpenQueued(properties, RECORDER_DRIVER_NAME, 2), NULLHANDLE);  // too few fields
  LONG version = properties->lVersion;
  properties->lVersion = 99;                                            // not the driver's block
  EXPECT_EQ(OpenQueued(properties), NULLHANDLE);
  properties->lVersion = version;
  properties->cb = 8;                                                   // cut short
  EXPECT_EQ(OpenQueued(properties), NULLHANDLE);
  EXPECT_TRUE(RecordedPrintJobs().empty());
}

TEST_F(PrinterDriver, EscapesNeedAPrinterContext) {
  HDC metafile = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, NULLHANDLE);
  ASSERT_NE(metafile, NULLHANDLE);
  const BYTE name[] = "Job";
  LONG outCount = 0;
  EXPECT_EQ(DevEscape(metafile, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEVESC_ERROR);
  EXPECT_EQ(DevEscape(0x7777, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEVESC_ERROR);
  EXPECT_EQ(DevCloseDC(metafile), DEV_OK);
}

TEST_F(PrinterDriver, AnOpenJobThatIsClosedNeverReachesItsQueue) {
  std::vector<BYTE> block = JobProperties("100x200@254");
  HDC hdc = OpenQueued(reinterpret_cast<PDRIVDATA>(block.data()));
  ASSERT_NE(hdc, NULLHANDLE);
  const BYTE name[] = "Job";
  LONG outCount = 0;
  ASSERT_EQ(DevEscape(hdc, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEV_OK);
  EXPECT_EQ(DevCloseDC(hdc), DEV_OK);
  ASSERT_EQ(RecordedPrintJobs().size(), 1u);
  EXPECT_TRUE(RecordedPrintJobs()[0].started);
  EXPECT_FALSE(RecordedPrintJobs()[0].ended);
  EXPECT_TRUE(RecordedPrintJobs()[0].closed);
}

}  // namespace
