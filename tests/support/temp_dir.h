// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The full name of `name` inside the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes `content` to `name` inside the folder and returns its full name.
  std::string Write(const std::string& name, const std::string& content) const;
  // The content of `name` inside the folder; empty when it cannot be read.
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// The names in a folder, sorted; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// Runs the test body with the process's current directory moved into a
// folder, and moves back afterwards.
class CurrentDirGuard {
 public:
  explicit CurrentDirGuard(const std::string& folder);
  ~CurrentDirGuard();
  CurrentDirGuard(const CurrentDirGuard&) = delete;
  CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

 private:
  std::string previous_;
};
