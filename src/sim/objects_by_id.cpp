/*
 * Keeps per-id lists of object indices in the engine's cache; they are rebuilt on the first
 * ObjectsWithId call after BeginIdFrame, and give nullptr once EndIdFrame or disabling disarms
 * them.
 */
#include "sim/objects_by_id.h"

#include <unordered_map>

#include "sim/object_access.h"
#include "state/engine_state.h"

namespace {

struct IdIndex {
  bool enabled = true;
  bool armed = false;
  bool built = false;
  std::unordered_map<int, std::vector<int>> lists;
  std::vector<int> none;  // stays empty: the answer for an id no object has
};

IdIndex& Ids() { return engine.caches.Get<IdIndex>(); }

}  // namespace

void BeginIdFrame() {
  IdIndex& ids = Ids();
  ids.armed = ids.enabled;
  ids.built = false;
}

void EndIdFrame() { Ids().armed = false; }

const std::vector<int>* ObjectsWithId(int id) {
  IdIndex& ids = Ids();
  if (!ids.armed) return nullptr;
  if (!ids.built) {
    // Lists are cleared, not erased, so an id seen in an earlier frame keeps an empty vector and
    // answers with it rather than with none.
    for (auto& [key, list] : ids.lists) list.clear();
    const int last = LastWalkedObject();
    for (int k = 0; k <= last; ++k) ids.lists[engine.objects[k].id].push_back(k);
    ids.built = true;
  }
  auto found = ids.lists.find(id);
  return found == ids.lists.end() ? &ids.none : &found->second;
}

void SetIdIndexEnabled(bool enabled) {
  IdIndex& ids = Ids();
  ids.enabled = enabled;
  if (!enabled) ids.armed = false;
}
