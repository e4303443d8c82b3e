// The tile type list: one type name per line, type number = line number.
#include <string>
#include <vector>

#include "runtime/base/text.h"
#include "state/maker_problems.h"

#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/tile_catalogue.h"
#include "world/tile_list_format.h"

namespace {

std::vector<std::string>& ReadNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

const std::vector<std::string>& TileTypeNames() { return ReadNames(); }

void NoteTileTypeNames(const std::vector<std::string>& names) { ReadNames() = names; }

void ReadTileTypeList() {
  EngineState& e = engine;
  int typeCount = 0;
  ReadNames().clear();
  if (TextFile file = TextFile::OpenForRead(e.config.tileIniPath)) {
    for (;;) {
      e.paths.typeName = file.ReadLine();
      ReadNames().push_back(e.paths.typeName);
      LoadTypeDescriptor(typeCount);
      typeCount += 1;
      e.tileTypes.resize(typeCount + 1);
      if (file.AtEnd() || e.paths.typeName == kTypeListEnd) break;
      if (typeCount == kMostTileTypes) {
        ReportMakerProblem(e.config.tileIniPath, typeCount + 1,
                           "never read, with every line after it: orbix reads at most " +
                               IntToText(kMostTileTypes) + " tile types");
        break;
      }
    }
    file.Close();
  }
  // The last type read (normally "POINTER") never gets an image: it starts as the brush so
  // that nothing is drawn at the pointer until a type is picked.
  e.editor.selectedType = typeCount - 1;
  e.typeQuad.assign(e.editor.selectedType + 2, 0);
  e.typeWidth.assign(e.editor.selectedType + 2, 0.0f);
  e.typeHeight.assign(e.editor.selectedType + 2, 0.0f);
  e.tileTypes.resize(e.editor.selectedType + 1);
}
