// For test executables that must never reach a real printer: CUPS is asked
// at a socket where no scheduler listens, so only written profile entries
// exist. Register it once per executable:
//   const auto* const noScheduler = ::testing::AddGlobalTestEnvironment(new NoScheduler);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

class NoScheduler : public ::testing::Environment {
 public:
  void SetUp() override { setenv("CUPS_SERVER", "/nonexistent/zeko-test/cups.sock", 1); }
};
