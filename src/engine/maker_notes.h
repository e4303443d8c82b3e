#pragma once
// The game tells the data set's maker, on standard error, what its readers found wrong: after
// start-up, after each level is loaded and after each file read again under --watch, the
// problems not told yet, one line each (many of a kind in one line), worded as --check
// words them.
void TellNewMakerProblems();

// The maker's panel shows the same problems in the game while the data set is being made:
// it has a DEV folder, or this was called (--dev). F5 hides it and shows it again; new
// problems (a file changed under --watch) show it again.
void ShowMakerPanelAlways();
// In each game pass, before the frame is drawn.
void MakerPanelKeys();
void DrawMakerPanelIfShown();
