#pragma once
// Takes every waiting SDL event: window events are handled by the screen, everything else
// is handed to the input family (FoldInputEvent). Called by PresentFrame and the polls.
void PumpEvents();
