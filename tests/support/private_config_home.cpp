// The tests switch the screen and press keys the way a player does, and the program
// records such changes in the player's settings file. A test run gets a config directory
// of its own, so it never writes into the settings of whoever runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_system.h"

namespace {

class PrivateConfigHome : public testing::Environment {
 public:
  void SetUp() override {
    path_ = MakeScratchFolder("orbix-config");
    if (!path_.empty()) SetVariable(kSettingsHomeVariable, path_);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

[[maybe_unused]] testing::Environment* const privateConfigHome = testing::AddGlobalTestEnvironment(
    new PrivateConfigHome);

}  // namespace
