#pragma once
// The map settings file: tile graphics list, editor grid, object table size and the editor
// switches. A missing file ends the program.
void ReadMapSettings();
