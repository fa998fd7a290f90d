// A stand-in CUPS scheduler for tests: an IPP server on a local socket, run on
// a thread of its own, that answers the requests printing makes (the default
// destination, a destination's attributes, print jobs) as its setup says. It
// can fall silent after some requests: it then still accepts connections and
// reads what comes, but never answers, as a hung scheduler does.
//
// The IPP messages are encoded and read here by hand, not by libcups, so that
// the program's CUPS code meets an implementation other than its own.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// IPP operation codes the fake scheduler answers.
#define FAKE_IPP_PRINT_JOB 0x0002
#define FAKE_IPP_GET_PRINTER_ATTRIBUTES 0x000B
#define FAKE_IPP_CUPS_GET_DEFAULT 0x4001

// A media collection: size and margins in hundredths of a millimetre.
struct FakeMedia {
  int width, length, left, bottom, right, top;
};

struct FakeSchedulerSetup {
  std::string queue = "FakeQueue";  // the one destination it knows
  bool isDefault = true;            // CUPS-Get-Default names it; else there is no default
  bool acceptsJobs = true;          // Print-Job gets a job id; else not-accepting-jobs
  std::string defaultName;          // the name CUPS-Get-Default gives; empty: queue
  int answers = -1;                 // requests answered before it falls silent; -1: all
  int httpStatus = 200;             // every answer's HTTP status; a 3xx points back at the same path
  int answerDelayMs = 0;            // each answer starts this late
  int byteIntervalMs = 0;           // each answer goes a byte at a time, this far apart; 0: at once
  std::string mediaDefault;         // "media-default"; empty: none
  std::vector<FakeMedia> mediaColDefault;   // "media-col-default": none or one
  std::vector<FakeMedia> mediaColDatabase;  // "media-col-database"
};

class FakeScheduler {
 public:
  // Listens on the socket (an old socket file there is replaced).
  FakeScheduler(const std::string& socketPath, FakeSchedulerSetup setup);
  ~FakeScheduler();
  FakeScheduler(const FakeScheduler&) = delete;
  FakeScheduler& operator=(const FakeScheduler&) = delete;

  // The operations of every request read, answered or not, in order.
  std::vector<int> Operations() const;
  // The path of every request read, as it stood in the request line.
  std::vector<std::string> Paths() const;
  // The job name and the document of the last Print-Job read.
  std::string LastJobName() const;
  std::string LastDocument() const;

 private:
  struct Client;
  void Serve();
  // Takes every whole request out of the client's input; false when the
  // client is to be dropped.
  bool HandleInput(Client& client);
  std::string Respond(const std::string& body);
  // Sends an answer as the setup says; false when the scheduler is to stop.
  bool SendAnswer(int fd, const std::string& answer);

  FakeSchedulerSetup setup_;
  std::string socketPath_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  int answered_ = 0;
  std::vector<int> operations_;
  std::vector<std::string> paths_;
  std::string lastJobName_;
  std::string lastDocument_;
};
