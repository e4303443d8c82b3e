// The program keeps the data set's problems for the whole run, and shows them over every
// frame of a data set being made. In the test program many tests start the game one after
// another in one process: what one test's data set did wrong must not follow the next test
// into its game (where the panel would be drawn over thousands of frames it never asked for).
#include <gtest/gtest.h>

#include "state/maker_problems.h"

namespace {

class FreshMakerProblems : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo&) override {
    MakerProblems().ForgetWhere([](const MakerProblem&) { return true; });
  }
};

[[maybe_unused]] const bool listening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshMakerProblems);
  return true;
}();

}  // namespace
