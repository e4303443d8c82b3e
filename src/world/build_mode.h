#pragma once
// Build mode: the FREE and GRID world editors, and the game keys read with them.

// The rows of the palette strip (GUITOP down by GUIOBJECTSIZE): a click there picks a
// type, a click anywhere else places one.
bool InPaletteRows(int y);
// The palette item a click at (x, y) picks: the last type whose recorded item holds x
// strictly inside it, on the strip's rows; -1 for none.
int PaletteItemAt(int x, int y);

void EditorKeys();
void PlaceObject();
void ScaleBrushByWheel();
void PickPaletteType();
void GridModeKeys();
void ShiftObjectsX();
void ShiftObjectsY();
void UndoObject();
void RedoObject();
void RemoveAllObjects();
