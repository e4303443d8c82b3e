/*
 * Checks that EndProgram closes the open numbered text files before leaving. The exit is turned
 * into an exception by RunUntilProgramEnd, so the test can look at the files afterwards.
 */
#include <gtest/gtest.h>

#include "config/config_files.h"
#include "runtime/base/text_file.h"
#include "runtime/process/program_end.h"
#include "runtime/process/program_end_catcher.h"

namespace {

TEST(EndProgram, ClosesTheFilesBeforeLeaving) {
  ScratchDirectory scratch;
  const std::string settings = PutFile(scratch, "settings.txt", "A\r\n");
  ASSERT_NE(OpenTextForRead(0, settings), 0);
  ASSERT_NE(CreateTextFile(7, scratch.Path() + "out.txt"), 0);
  WriteTextLine(7, "kept");

  EXPECT_TRUE(RunUntilProgramEnd(EndProgram).ended);
  EXPECT_EQ(FileIsOpen(0), 0);
  EXPECT_EQ(FileIsOpen(7), 0);
  // The written line is in the file with its CR LF ending, so what was written before the end is
  // kept.
  EXPECT_EQ(scratch.Take("out.txt"), "kept\r\n");
}

}  // namespace
