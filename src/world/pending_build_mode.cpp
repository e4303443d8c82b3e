// Placeholder bodies for the build-mode family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "world/build_mode.h"

void EditorKeys() {}
void PlaceObject() {}
void ScaleBrushByWheel() {}
void PickPaletteType() {}
void GridModeKeys() {}
void ShiftObjectsX() {}
void ShiftObjectsY() {}
void UndoObject() {}
void RedoObject() {}
void RemoveAllObjects() {}
