/*
 * Frees the quads of a range of objects, skipping palette quads because the palette and other
 * objects share them.
 */
#include "world/object_quads.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/draw/quads.h"
#include "state/engine_state.h"

void FreeOwnedQuads(int first, int last) {
  EngineState& e = engine;
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(e.objects.size()) - 1);
  if (first > last) return;
  const std::unordered_set<int> paletteQuads(e.typeQuad.begin(), e.typeQuad.end());
  for (int i = first; i <= last; ++i) {
    int quad = e.objects[i].quad;
    if (QuadExists(quad) && !paletteQuads.contains(quad)) FreeQuad(quad);
  }
}
