#pragma once
// What the window's focus and Scroll Lock do, once a pass: in the game, a window in the
// background holds the world until it has the focus again; Scroll Lock lets the pointer out
// of the window or keeps it in.
void FollowWindowFocus();
