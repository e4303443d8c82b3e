#pragma once
// What the engine answers the web page's buttons between two frames: the editor's world file
// to download, and the end of the game before the page starts it again on another data set.

// Answers the page from now on.
void AnswerThePage();
