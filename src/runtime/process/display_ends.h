#pragma once
// The display's loss and absence, ended along the program's own ways out (program_end.h);
// the platform (display_loss.h) notices them.

// Installs the handlers; start-up calls it before the display system starts.
void EndProgramWhenDisplayLost();
// Ends the program, exit code 2 and one line saying why, when there is no display to show
// it on. Running without one stays possible when asked for on purpose (SDL_VIDEODRIVER).
// Start-up calls it once video runs.
void EndIfDisplayMissing();
