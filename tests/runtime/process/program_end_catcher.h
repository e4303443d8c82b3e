#pragma once
// Lets a test run an operation that ends the program: EndProgram's process exit is replaced
// by an exception, and whatever the message boxes wrote (without a display they write title
// and text to standard error) is collected.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/process/program_end.h"

struct ProgramEndReport {
  bool ended = false;
  std::string boxes;  // standard error written meanwhile
};

inline ProgramEndReport RunUntilProgramEnd(const std::function<void()>& action) {
  struct ProgramEnded {};
  ReplaceProcessExit([] { throw ProgramEnded{}; });
  ProgramEndReport report;
  testing::internal::CaptureStderr();
  try {
    action();
  } catch (const ProgramEnded&) {
    report.ended = true;
  } catch (...) {
    testing::internal::GetCapturedStderr();
    ReplaceProcessExit(nullptr);
    throw;
  }
  report.boxes = testing::internal::GetCapturedStderr();
  ReplaceProcessExit(nullptr);
  return report;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
