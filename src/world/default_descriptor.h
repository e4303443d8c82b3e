#pragma once
// The descriptor written for a tile type that has none yet.

// Writes the 103 lines (47 key and value pairs, then a 9-line notice) to an open text file.
void WriteDefaultDescriptor(int file);
