// The fake CUPS scheduler: a poll loop over a local socket, HTTP/1.1 with
// fixed-length and chunked bodies, and the few IPP messages printing uses.
#include "tests/support/fake_scheduler.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/spl/internal/spl_cups.h"

namespace {

// IPP tags (RFC 8010).
constexpr uint8_t operationGroup = 0x01, jobGroup = 0x02, endOfAttributes = 0x03, printerGroup = 0x04;
constexpr uint8_t integerTag = 0x21, booleanTag = 0x22, enumTag = 0x23, beginCollectionTag = 0x34,
                  textTag = 0x41, nameTag = 0x42, keywordTag = 0x44, uriTag = 0x45, charsetTag = 0x47,
                  languageTag = 0x48, endCollectionTag = 0x37, memberNameTag = 0x4A;

// IPP status codes.
constexpr int statusOk = 0x0000, statusNotFound = 0x0406, statusNotSupported = 0x0501,
              statusNotAcceptingJobs = 0x0506;

void PutShort(std::string& out, int value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void PutAttribute(std::string& out, uint8_t tag, const std::string& name, const std::string& value) {
  out += static_cast<char>(tag);
  PutShort(out, static_cast<int>(name.size()));
  out += name;
  PutShort(out, static_cast<int>(value.size()));
  out += value;
}

std::string IntegerValue(int value) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
  return bytes;
}

// A member of a collection: its name, then its value without a name.
void PutMember(std::string& out, const std::string& name, uint8_t tag, const std::string& value) {
  PutAttribute(out, memberNameTag, "", name);
  PutAttribute(out, tag, "", value);
}

// One media collection value; name is empty for the second and later values.
void PutMediaCol(std::string& out, const std::string& name, const FakeMedia& media) {
  PutAttribute(out, beginCollectionTag, name, "");
  PutAttribute(out, memberNameTag, "", "media-size");
  PutAttribute(out, beginCollectionTag, "", "");
  PutMember(out, "x-dimension", integerTag, IntegerValue(media.width));
  PutMember(out, "y-dimension", integerTag, IntegerValue(media.length));
  PutAttribute(out, endCollectionTag, "", "");
  PutMember(out, "media-bottom-margin", integerTag, IntegerValue(media.bottom));
  PutMember(out, "media-left-margin", integerTag, IntegerValue(media.left));
  PutMember(out, "media-right-margin", integerTag, IntegerValue(media.right));
  PutMember(out, "media-top-margin", integerTag, IntegerValue(media.top));
  PutAttribute(out, endCollectionTag, "", "");
}

void PutMediaCols(std::string& out, const std::string& name, const std::vector<FakeMedia>& values) {
  for (size_t i = 0; i < values.size(); ++i) PutMediaCol(out, i == 0 ? name : "", values[i]);
}

// A request as far as the fake scheduler reads it.
struct IppRequest {
  int operation = 0;
  uint32_t requestId = 0;
  std::map<std::string, std::string> attributes;  // first value of each operation attribute
  std::string document;                           // what follows the attributes
};

int ShortAt(const std::string& data, size_t at) {
  return (static_cast<uint8_t>(data[at]) << 8) | static_cast<uint8_t>(data[at + 1]);
}

bool ParseIpp(const std::string& data, IppRequest& request) {
  if (data.size() < 9) return false;
  request.operation = ShortAt(data, 2);
  request.requestId = (static_cast<uint32_t>(ShortAt(data, 4)) << 16) | static_cast<uint32_t>(ShortAt(data, 6));
  size_t at = 8;
  std::string name;
  while (at < data.size()) {
    uint8_t tag = static_cast<uint8_t>(data[at++]);
    if (tag == endOfAttributes) {
      request.document = data.substr(at);
      return true;
    }
    if (tag < 0x10) continue;  // another group begins
    if (at + 2 > data.size()) return false;
    size_t nameLength = static_cast<size_t>(ShortAt(data, at));
    if (at + 2 + nameLength + 2 > data.size()) return false;
    if (nameLength > 0) name = data.substr(at + 2, nameLength);
    at += 2 + nameLength;
    size_t valueLength = static_cast<size_t>(ShortAt(data, at));
    if (at + 2 + valueLength > data.size()) return false;
    if (nameLength > 0) request.attributes.emplace(name, data.substr(at + 2, valueLength));
    at += 2 + valueLength;
  }
  return false;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A text with its %XX escapes decoded.
std::string Unescape(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      plain += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The reason phrase of the HTTP statuses the fake scheduler can be set to.
std::string StatusLine(int status) {
  const std::map<int, std::string> reasons{{200, "OK"},        {301, "Moved Permanently"}, {302, "Found"},
                                           {307, "Temporary Redirect"}, {403, "Forbidden"}, {426, "Upgrade Required"}};
  auto reason = reasons.find(status);
  return "HTTP/1.1 " + std::to_string(status) + " " + (reason == reasons.end() ? "Other" : reason->second) + "\r\n";
}

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

struct FakeScheduler::Client {
  int fd;
  std::string input;
  bool continued = false;  // "100 Continue" sent for the request under way
};

FakeScheduler::FakeScheduler(const std::string& socketPath, FakeSchedulerSetup setup)
    : setup_(std::move(setup)), socketPath_(socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
  std::strcpy(address.sun_path, socketPath.c_str());
  unlink(socketPath.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM, 0);
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 16) != 0 || pipe(wakeFds_) != 0)
    throw std::runtime_error("the fake scheduler cannot listen");
  thread_ = std::thread([this] { Serve(); });
}

FakeScheduler::~FakeScheduler() {
  if (write(wakeFds_[1], "x", 1) != 1) std::abort();
  thread_.join();
  close(listenFd_);
  close(wakeFds_[0]);
  close(wakeFds_[1]);
  unlink(socketPath_.c_str());
}

std::vector<int> FakeScheduler::Operations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return operations_;
}

std::vector<std::string> FakeScheduler::Paths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

std::string FakeScheduler::LastJobName() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastJobName_;
}

std::string FakeScheduler::LastDocument() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastDocument_;
}

void FakeScheduler::Serve() {
  std::vector<Client> clients;
  for (;;) {
    std::vector<pollfd> fds{{wakeFds_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
    for (const Client& client : clients) fds.push_back({client.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) break;
    if (fds[1].revents & POLLIN) {
      int fd = accept(listenFd_, nullptr, nullptr);
      if (fd >= 0) clients.push_back(Client{fd, std::string(), false});
    }
    // Clients answer in the order they were polled; a dropped one goes.
    for (size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      Client& client = clients[i - 2];
      char buffer[65536];
      ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
      bool keep = n > 0;
      if (keep) {
        client.input.append(buffer, static_cast<size_t>(n));
        keep = HandleInput(client);
      }
      if (!keep) {
        close(client.fd);
        client.fd = -1;
      }
    }
    clients.erase(std::remove_if(clients.begin(), clients.end(), [](const Client& c) { return c.fd < 0; }),
                  clients.end());
  }
  for (const Client& client : clients) close(client.fd);
}

bool FakeScheduler::HandleInput(Client& client) {
  for (;;) {
    size_t headerEnd = client.input.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return true;
    std::map<std::string, std::string> headers;
    size_t line = client.input.find("\r\n") + 2;
    while (line < headerEnd + 2) {
      size_t next = client.input.find("\r\n", line);
      std::string text = client.input.substr(line, next - line);
      size_t colon = text.find(':');
      if (colon != std::string::npos) {
        size_t value = text.find_first_not_of(' ', colon + 1);
        headers[Lower(text.substr(0, colon))] = value == std::string::npos ? "" : text.substr(value);
      }
      line = next + 2;
    }
    bool silent;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      silent = setup_.answers >= 0 && answered_ >= setup_.answers;
    }
    if (!silent && !client.continued && Lower(headers["expect"]) == "100-continue") {
      SendAll(client.fd, "HTTP/1.1 100 Continue\r\n\r\n");
      client.continued = true;
    }
    size_t bodyStart = headerEnd + 4;
    std::string body;
    size_t end = 0;
    if (Lower(headers["transfer-encoding"]) == "chunked") {
      if (!DecodeChunkedBody(client.input, bodyStart, std::string::npos, body, end)) return true;
    } else {
      size_t length = std::strtoul(headers["content-length"].c_str(), nullptr, 10);
      if (client.input.size() < bodyStart + length) return true;
      body = client.input.substr(bodyStart, length);
      end = bodyStart + length;
    }
    std::string requestLine = client.input.substr(0, client.input.find("\r\n"));
    size_t pathStart = requestLine.find(' ') + 1;
    std::string path = requestLine.substr(pathStart, requestLine.find(' ', pathStart) - pathStart);
    client.input.erase(0, end);
    client.continued = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      paths_.push_back(path);
    }
    std::string response = Respond(body);
    if (response.empty()) continue;  // read, and never answered
    std::string answer;
    if (setup_.httpStatus == 200) {
      answer = StatusLine(200) + "Content-Type: application/ipp\r\nContent-Length: " +
               std::to_string(response.size()) + "\r\n\r\n" + response;
    } else {
      answer = StatusLine(setup_.httpStatus);
      if (setup_.httpStatus / 100 == 3) answer += "Location: http://localhost" + path + "\r\n";
      answer += "Content-Length: 0\r\n\r\n";
    }
    if (!SendAnswer(client.fd, answer)) return true;
  }
}

bool FakeScheduler::SendAnswer(int fd, const std::string& answer) {
  // Waiting on the wake pipe lets the scheduler stop at once; the pipe stays
  // readable, so the serving loop ends next.
  pollfd wake{wakeFds_[0], POLLIN, 0};
  if (setup_.answerDelayMs > 0 && poll(&wake, 1, setup_.answerDelayMs) != 0) return false;
  if (setup_.byteIntervalMs == 0) {
    SendAll(fd, answer);
    return true;
  }
  for (char byte : answer) {
    if (send(fd, &byte, 1, MSG_NOSIGNAL) != 1) return true;  // the client went away
    if (poll(&wake, 1, setup_.byteIntervalMs) != 0) return false;
  }
  return true;
}

// The IPP answer to a request body; empty when the scheduler is silent.
std::string FakeScheduler::Respond(const std::string& body) {
  IppRequest request;
  bool parsed = ParseIpp(body, request);
  std::lock_guard<std::mutex> lock(mutex_);
  operations_.push_back(parsed ? request.operation : -1);
  if (setup_.answers >= 0 && answered_ >= setup_.answers) return "";
  ++answered_;

  const std::string printerUri = "ipp://localhost/printers/" + setup_.queue;
  const std::string asked = Unescape(request.attributes["printer-uri"]);
  bool knownPrinter = asked.size() >= setup_.queue.size() + 10 &&
                      asked.compare(asked.size() - setup_.queue.size() - 10, std::string::npos,
                                    "/printers/" + setup_.queue) == 0;
  int status = statusOk;
  std::string groups;
  switch (request.operation) {
    case FAKE_IPP_CUPS_GET_DEFAULT:
    case FAKE_IPP_GET_PRINTER_ATTRIBUTES: {
      bool found = request.operation == FAKE_IPP_CUPS_GET_DEFAULT ? setup_.isDefault : knownPrinter;
      if (!found) {
        status = statusNotFound;
        break;
      }
      groups += static_cast<char>(printerGroup);
      bool named = request.operation == FAKE_IPP_CUPS_GET_DEFAULT && !setup_.defaultName.empty();
      PutAttribute(groups, nameTag, "printer-name", named ? setup_.defaultName : setup_.queue);
      PutAttribute(groups, uriTag, "device-uri", "file:///dev/null");
      PutAttribute(groups, uriTag, "printer-uri-supported", printerUri);
      PutAttribute(groups, textTag, "printer-make-and-model", "Fake Printer");
      PutAttribute(groups, booleanTag, "printer-is-accepting-jobs", std::string(1, setup_.acceptsJobs ? 1 : 0));
      if (!setup_.mediaDefault.empty()) PutAttribute(groups, keywordTag, "media-default", setup_.mediaDefault);
      PutMediaCols(groups, "media-col-default", setup_.mediaColDefault);
      PutMediaCols(groups, "media-col-database", setup_.mediaColDatabase);
      break;
    }
    case FAKE_IPP_PRINT_JOB:
      lastJobName_ = request.attributes["job-name"];
      lastDocument_ = request.document;
      if (!knownPrinter) {
        status = statusNotFound;
      } else if (!setup_.acceptsJobs) {
        status = statusNotAcceptingJobs;
      } else {
        groups += static_cast<char>(jobGroup);
        PutAttribute(groups, integerTag, "job-id", IntegerValue(42));
        PutAttribute(groups, enumTag, "job-state", IntegerValue(3));
      }
      break;
    default:
      status = statusNotSupported;
      break;
  }
  std::string response;
  response += '\x02';
  response += '\x00';
  PutShort(response, status);
  response += IntegerValue(static_cast<int>(request.requestId));
  response += static_cast<char>(operationGroup);
  PutAttribute(response, charsetTag, "attributes-charset", "utf-8");
  PutAttribute(response, languageTag, "attributes-natural-language", "en");
  response += groups;
  response += static_cast<char>(endOfAttributes);
  return response;
}
