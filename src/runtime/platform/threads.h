#pragma once
// Whether the program may start threads of its own: a web page served without cross-origin
// isolation has none, and starting one there ends the program.
bool ThreadsAvailable();
