/*
 * Counts, per layer, what an import would change in a world: each record of `after` is matched to
 * a record of `before` through its id, a place in `before` counted from 1, and is counted as
 * moved, changed or the same. Ids outside `before`, or already matched, count as added, and
 * records of `before` left unmatched count as removed. The text is one heading line, then one line
 * per layer in rising layer order.
 */
#include "interchange/world_changes.h"

#include <map>
#include <sstream>

namespace {

struct LayerChanges {
  int added = 0;
  int removed = 0;
  int moved = 0;
  int changed = 0;
  int same = 0;
};

}  // namespace

std::string DescribeChanges(const std::vector<WorldRecord>& before,
                            const std::vector<WorldRecord>& after, const std::vector<int64_t>& ids,
                            const std::string& worldShown) {
  std::map<int, LayerChanges> layers;
  std::vector<bool> matched(before.size(), false);
  for (size_t k = 0; k < after.size(); ++k) {
    const WorldRecord& now = after[k];
    const int64_t id = k < ids.size() ? ids[k] : 0;
    LayerChanges& counts = layers[now.layer];
    // An id matches only once, so a second copy counts as added. Example: ids {2, 2} over two
    // records match place 2 once, count one added, and leave place 1 removed.
    if (id < 1 || id > static_cast<int64_t>(before.size()) || matched[id - 1]) {
      counts.added += 1;
      continue;
    }
    matched[id - 1] = true;
    const WorldRecord& was = before[id - 1];
    const bool moved = was.x != now.x || was.y != now.y;
    const bool changed = was.type != now.type || was.width != now.width ||
                         was.height != now.height || was.layer != now.layer;
    counts.moved += moved;
    counts.changed += changed;
    counts.same += !moved && !changed;
  }
  for (size_t k = 0; k < before.size(); ++k) {
    if (!matched[k]) layers[before[k].layer].removed += 1;
  }
  std::ostringstream text;
  text << worldShown << " would hold " << after.size() << " objects (it holds " << before.size()
       << "):\n";
  for (const auto& [layer, c] : layers) {
    text << "  layer " << layer << ": " << c.added << " added, " << c.removed << " removed, "
         << c.moved << " moved, " << c.changed << " changed, " << c.same << " as they were\n";
  }
  return text.str();
}
