#pragma once
// The game tells the data set's maker, on standard error, what its readers found wrong: after
// start-up, after each level is loaded and after each file read again under --watch, the
// problems not told yet, one line each (many of a kind in one line), worded as --check
// words them.
void TellNewMakerProblems();
