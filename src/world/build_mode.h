#pragma once
// Build mode: the FREE and GRID world editors, and the game keys read with them.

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
