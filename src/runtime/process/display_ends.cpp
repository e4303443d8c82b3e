/*
 * Gives the platform's display-loss catcher the program's two ways out. At start-up it ends the
 * program with one line when no display is there.
 */
#include "runtime/process/display_ends.h"

#include <string>

#include "runtime/platform/display_loss.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/video_system.h"

namespace {

// A null `why` falls through to the ending's own wording.
[[noreturn]] void EndOnDisplayLoss(const char* why) {
  if (why) EndProgramWithoutDisplay(why);
  EndProgramWithoutDisplay();
}

}  // namespace

void EndProgramWhenDisplayLost() { CatchDisplayLoss({EndOnDisplayLoss, EndProgramAfterFault}); }

void EndIfDisplayMissing() {
  const std::string line = MissingDisplayLine(NoDisplayNamed(), NamedDisplayMissing());
  if (!line.empty()) EndProgramBeforeStart(line);
}
