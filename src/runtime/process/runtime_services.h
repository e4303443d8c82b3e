#pragma once
// The runtime services in the order the engine starts and ends them.

// Drawing state, file and font tables, windows and the picture and sound decoders: all that
// the configuration readers and the screen opening need.
void StartRuntimeServices();
// Display, quads, sound output, music and pointer. Their results are ignored: a service that
// does not start simply does nothing later.
void StartMediaServices();
// Every service, in the fixed order of the end of the program.
void CloseRuntimeServices();
