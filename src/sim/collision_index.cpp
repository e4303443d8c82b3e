#include "sim/collision_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "sim/object_access.h"
#include "sim/scroll_debt.h"
#include "state/engine_state.h"

namespace {

constexpr double kCell = 64.0;
// An object spread over more cells than this is looked at in every pass instead.
constexpr int kMostCells = 64;
// Coordinates beyond this may wrap when moved; such objects are looked at in every pass.
constexpr double kFarCoordinate = 1 << 30;
// A scroll step larger than this switches the index off for the frame.
constexpr double kLargestStep = 1e6;
constexpr int kFileAhead = 4;

enum class Filed : unsigned char { Nowhere, Grid, Always };

struct Slot {
  Filed where = Filed::Nowhere;
  int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
  int alwaysAt = -1;
};

struct Index {
  bool enabled = true;
  bool armed = false;
  bool stale = true;
  int builtLast = -1;
  size_t builtSize = 0;
  float scrollH = 0, scrollV = 0;
  int layerScroll = 0;
  double step = 0;   // the most one layer pass's scroll moves an object, per axis
  double slack = 0;  // the most the scroll has moved a filed object since it was filed
  double originX = 0, originY = 0;
  int cols = 1, rows = 1;
  std::vector<std::vector<int>> cells;
  std::vector<Slot> slots;
  // Each slot's `where` again, a byte an object: most objects are filed nowhere and stay so,
  // which this tells without reading their slot (far apart in a large table).
  std::vector<Filed> filed;
  std::vector<int> always;

  // The pass in progress.
  bool inPass = false;
  int passLast = -1;
  int current = -1;
  bool walkRest = false;  // the world changed mid-pass: every later index is a candidate
  std::vector<int> pending;
  // The candidates being gathered, a bit an object, and which words of those bits are not
  // zero: read out in ascending order they are the pass's candidates, each once, without
  // sorting them.
  std::vector<uint64_t> marks;
  std::vector<uint64_t> markedWords;
  size_t cursor = 0;
};

Index& TheIndex() { return engine.caches.Get<Index>(); }

int CellX(const Index& index, double x) {
  const double c = std::floor((x - index.originX) / kCell);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(index.cols - 1)));
}

int CellY(const Index& index, double y) {
  const double c = std::floor((y - index.originY) / kCell);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(index.rows - 1)));
}

void RemoveFromCells(Index& index, int k, const Slot& s) {
  for (int cy = s.cy0; cy <= s.cy1; ++cy)
    for (int cx = s.cx0; cx <= s.cx1; ++cx) {
      std::vector<int>& cell = index.cells[static_cast<size_t>(cy) * index.cols + cx];
      auto it = std::find(cell.begin(), cell.end(), k);
      if (it != cell.end()) {
        *it = cell.back();
        cell.pop_back();
      }
    }
}

void Unfile(Index& index, int k) {
  Slot& s = index.slots[k];
  if (s.where == Filed::Grid) RemoveFromCells(index, k, s);
  if (s.where == Filed::Always) {
    const int moved = index.always.back();
    index.always[s.alwaysAt] = moved;
    index.slots[moved].alwaysAt = s.alwaysAt;
    index.always.pop_back();
  }
  s = Slot{};
  index.filed[k] = Filed::Nowhere;
}

void FileAlways(Index& index, int k) {
  Slot& s = index.slots[k];
  s.where = Filed::Always;
  index.filed[k] = Filed::Always;
  s.alwaysAt = static_cast<int>(index.always.size());
  index.always.push_back(k);
}

// Files object k by its fields as they are now. A transport object acts in every pass of
// the player, touched or not; an object that is not live or does not collide takes part in
// no test until something switches it on, which refiles it.
void File(Index& index, int k) {
  SettleObject(k);  // filed by where the scroll so far has put it
  const WorldObject& o = engine.objects[k];
  Slot wanted;
  if (o.transport != 0) {
    wanted.where = Filed::Always;
  } else if (o.active == 1 && o.collision != 0) {
    const double x = o.x, y = o.y, w = o.width, h = o.height;
    // One pixel more on every side covers the tests' rounding of far edges.
    const double loX = std::min(x, x + w) - 1, hiX = std::max(x, x + w) + 1;
    const double loY = std::min(y, y + h) - 1, hiY = std::max(y, y + h) + 1;
    const bool usable = std::isfinite(loX) && std::isfinite(hiX) && std::isfinite(loY) &&
                        std::isfinite(hiY) && std::abs(x) < kFarCoordinate &&
                        std::abs(y) < kFarCoordinate;
    wanted.where = Filed::Always;
    if (usable) {
      wanted.cx0 = CellX(index, loX);
      wanted.cx1 = CellX(index, hiX);
      wanted.cy0 = CellY(index, loY);
      wanted.cy1 = CellY(index, hiY);
      if ((wanted.cx1 - wanted.cx0 + 1) * (wanted.cy1 - wanted.cy0 + 1) <= kMostCells)
        wanted.where = Filed::Grid;
    }
  }
  if (wanted.where == Filed::Nowhere && index.filed[k] == Filed::Nowhere) return;
  Slot& s = index.slots[k];
  if (s.where == wanted.where &&
      (wanted.where != Filed::Grid ||
       (s.cx0 == wanted.cx0 && s.cx1 == wanted.cx1 && s.cy0 == wanted.cy0 && s.cy1 == wanted.cy1)))
    return;
  Unfile(index, k);
  if (wanted.where == Filed::Always) {
    FileAlways(index, k);
  } else if (wanted.where == Filed::Grid) {
    s = wanted;
    index.filed[k] = Filed::Grid;
    for (int cy = s.cy0; cy <= s.cy1; ++cy)
      for (int cx = s.cx0; cx <= s.cx1; ++cx)
        index.cells[static_cast<size_t>(cy) * index.cols + cx].push_back(k);
  }
}

double ScrollStep(int maxAbsLayer) {
  const double h = std::abs(static_cast<double>(engine.world.worldScrollH));
  const double v = std::abs(static_cast<double>(engine.world.worldScrollV));
  const double speed = std::max(h, v);
  if (speed == 0) return 0;
  // Each scroll rounds to the nearest pixel: up to half a pixel more than the speed.
  if (engine.world.layerScrollUsed == 1) return speed * maxAbsLayer + 0.5;
  if (engine.world.layerScrollUsed == 0) return speed + 0.5;
  return 0;
}

void Rebuild(Index& index) {
  const int last = LastWalkedObject();
  const int count = last + 1;
  // The screen and a screen's width or height around it; objects beyond sit in the edge
  // cells.
  const double width = std::max(static_cast<double>(engine.config.screenWidth), 256.0);
  const double height = std::max(static_cast<double>(engine.config.screenHeight), 256.0);
  index.originX = -width;
  index.originY = -height;
  index.cols = static_cast<int>(std::ceil(3 * width / kCell));
  index.rows = static_cast<int>(std::ceil(3 * height / kCell));
  index.cells.resize(static_cast<size_t>(index.cols) * index.rows);
  for (std::vector<int>& cell : index.cells) cell.clear();
  index.always.clear();
  index.slots.assign(std::max(count, 0), Slot{});
  index.filed.assign(std::max(count, 0), Filed::Nowhere);
  int maxAbsLayer = 0;
  for (int k = 0; k < count; ++k) {
    // Filing reads three cache lines of each record: those a few records ahead are asked
    // for now, or each record would wait for memory in a large table.
    if (k + kFileAhead < count) {
      const char* ahead = reinterpret_cast<const char*>(&engine.objects[k + kFileAhead]);
      for (size_t line = 0; line < sizeof(WorldObject); line += 64)
        __builtin_prefetch(ahead + line);
    }
    maxAbsLayer = std::max(maxAbsLayer, std::abs(engine.objects[k].layer));
    File(index, k);
  }
  index.builtLast = last;
  index.builtSize = engine.objects.size();
  index.scrollH = engine.world.worldScrollH;
  index.scrollV = engine.world.worldScrollV;
  index.layerScroll = engine.world.layerScrollUsed;
  index.step = ScrollStep(maxAbsLayer);
  // Objects after the current one are still to be scrolled in this layer pass.
  index.slack = index.step;
  index.stale = false;
}

bool NeedsRebuild(const Index& index) {
  return index.stale || index.builtLast != LastWalkedObject() ||
         index.builtSize != engine.objects.size() || index.scrollH != engine.world.worldScrollH ||
         index.scrollV != engine.world.worldScrollV ||
         index.layerScroll != engine.world.layerScrollUsed || index.slack > 2 * kCell;
}

// Room for a mark of every object of the table; the marks are all clear between passes.
void MakeRoomForMarks(Index& index) {
  const size_t words = (engine.objects.size() + 63) / 64;
  if (index.marks.size() >= words) return;
  index.marks.resize(words, 0);
  index.markedWords.resize((words + 63) / 64, 0);
}

void Mark(Index& index, int k) {
  const size_t word = static_cast<size_t>(k) / 64;
  if (k < 0 || word >= index.marks.size()) return;
  index.marks[word] |= uint64_t{1} << (k % 64);
  index.markedWords[word / 64] |= uint64_t{1} << (word % 64);
}

// The marked objects into `pending`, ascending, clearing the marks.
void TakeMarked(Index& index) {
  index.pending.clear();
  for (size_t group = 0; group < index.markedWords.size(); ++group) {
    for (uint64_t words = index.markedWords[group]; words != 0; words &= words - 1) {
      const size_t word = group * 64 + static_cast<size_t>(std::countr_zero(words));
      for (uint64_t bits = index.marks[word]; bits != 0; bits &= bits - 1)
        index.pending.push_back(static_cast<int>(word * 64) + std::countr_zero(bits));
      index.marks[word] = 0;
    }
    index.markedWords[group] = 0;
  }
}

void Gather(Index& index, double loX, double hiX, double loY, double hiY) {
  const int cx0 = CellX(index, loX), cx1 = CellX(index, hiX), cy0 = CellY(index, loY),
            cy1 = CellY(index, hiY);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const std::vector<int>& cell = index.cells[static_cast<size_t>(cy) * index.cols + cx];
      for (int k : cell) Mark(index, k);
    }
}

bool Finite(const CandidateSearch& s) {
  const double values[] = {s.playerLoX, s.playerHiX, s.playerLoY, s.playerHiY,
                           s.moverLoX,  s.moverHiX,  s.moverLoY,  s.moverHiY};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

void BeginCollisionFrame() {
  Index& index = TheIndex();
  index.armed = index.enabled;
  index.stale = true;
}

void EndCollisionFrame() {
  Index& index = TheIndex();
  index.armed = false;
  index.inPass = false;
}

void BeginCollisionLayerPass() {
  Index& index = TheIndex();
  index.slack += index.step;
}

void NoteObjectChanged(int k) {
  Index& index = TheIndex();
  if (!index.armed || index.stale || k < 0 || k > index.builtLast) return;
  File(index, k);
  if (index.inPass && k > index.current && k <= index.passLast) {
    auto at = std::lower_bound(index.pending.begin() + index.cursor, index.pending.end(), k);
    if (at == index.pending.end() || *at != k) index.pending.insert(at, k);
  }
}

void NoteWorldChanged() {
  Index& index = TheIndex();
  if (!index.armed) return;
  index.stale = true;
  if (index.inPass) index.walkRest = true;
}

bool StartCandidatePass(int mover, int last, const CandidateSearch& search) {
  Index& index = TheIndex();
  index.inPass = false;
  if (!index.armed || !Finite(search)) return false;
  if (NeedsRebuild(index)) Rebuild(index);
  if (index.step > kLargestStep) return false;
  const double m = index.slack + 1;
  MakeRoomForMarks(index);
  Gather(index, search.playerLoX - m, search.playerHiX + m, search.playerLoY - m,
         search.playerHiY + m);
  if (search.withMover)
    Gather(index, search.moverLoX - m, search.moverHiX + m, search.moverLoY - m,
           search.moverHiY + m);
  for (int k : index.always) Mark(index, k);
  // Both may have moved since they were filed: the player by its own update or a snap, the
  // mover by its update this frame.
  Mark(index, mover);
  if (ObjectInTable(engine.sim.playerObject)) Mark(index, engine.sim.playerObject);
  TakeMarked(index);
  // The candidates lie far apart in a large table: asking for all of them now lets the waits
  // for memory overlap instead of following one another.
  for (int k : index.pending) {
    __builtin_prefetch(&engine.objects[k].x);
    PrefetchScrollAccount(k);
  }
  index.cursor = 0;
  index.current = -1;
  index.passLast = last;
  index.walkRest = false;
  index.inPass = true;
  return true;
}

int NextCandidate() {
  Index& index = TheIndex();
  if (!index.inPass) return -1;
  int next = -1;
  if (index.walkRest) {
    next = index.current + 1;
  } else {
    while (index.cursor < index.pending.size() && index.pending[index.cursor] <= index.current)
      ++index.cursor;
    if (index.cursor < index.pending.size()) next = index.pending[index.cursor++];
  }
  if (next < 0 || next > index.passLast) {
    index.inPass = false;
    return -1;
  }
  index.current = next;
  return next;
}

void SetCollisionIndexEnabled(bool enabled) {
  Index& index = TheIndex();
  index.enabled = enabled;
  if (!enabled) index.armed = false;
}
