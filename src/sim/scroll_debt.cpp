#include "sim/scroll_debt.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "runtime/base/float_bits.h"
#include "sim/behaviours.h"
#include "sim/object_access.h"
#include "sim/scroll_steps.h"
#include "state/engine_state.h"

namespace {

// What one step of the scroll does to an object.
struct StepTerms {
  bool moves = false;     // the world scrolls, in a mode that moves objects, by a non-zero step
  uint32_t h = 0, v = 0;  // the scroll values' bits: a NaN step is as steady as any other
  int mode = 0;
  int player = -1;  // never moved by the world
  bool operator==(const StepTerms&) const = default;
};

StepTerms TermsNow(bool scrolling) {
  const float h = engine.world.worldScrollH, v = engine.world.worldScrollV;
  const int mode = engine.world.layerScrollUsed;
  StepTerms t;
  t.moves = scrolling && (mode == 0 || mode == 1) && (h != 0 || v != 0);
  // Steps that move nothing are all alike, whoever the player and whatever the values.
  if (!t.moves) return t;
  t.h = FloatBits(h);
  t.v = FloatBits(v);
  t.mode = mode;
  t.player = engine.sim.playerObject;
  return t;
}

// An object the scroll never moves this frame.
constexpr int kStill = INT_MIN;

struct Account {
  int layer;  // the object's layer at the frame's start, or kStill
  int taken;  // the steps it has taken (or been spared) this frame
};

// The steps of the layers most worlds use, sorted out once a frame for every object that
// takes them.
constexpr int kCommonLayers = 256;

struct LayerSteps {
  RoundedStep x{0}, y{0};
};

struct ScrollDebt {
  std::vector<Account> accounts;  // one an object walked this frame
  int pass = 0;                   // the pass in progress: every object owes the passes before
  int reached = 0;                // objects below this have taken the step of `pass` too
  StepTerms terms;                // the terms every step owed so far falls under
  // By layer, below kCommonLayers, on those terms, each sorted out when first taken.
  std::vector<LayerSteps> steps = std::vector<LayerSteps>(kCommonLayers);
  std::vector<uint8_t> known = std::vector<uint8_t>(kCommonLayers);
  LayerSteps rare;  // the steps of a layer beyond those, made when wanted
};

// The debt of the frame in progress, or nullptr between frames. Looked up once a frame: the
// calls below come once an object or more often.
ScrollDebt* openDebt = nullptr;

double ScrollH(const StepTerms& t) { return FloatFromBits(t.h); }
double ScrollV(const StepTerms& t) { return FloatFromBits(t.v); }

LayerSteps StepsOfLayer(const StepTerms& t, int layer) {
  const double h = ScrollH(t), v = ScrollV(t);
  return {RoundedStep(t.mode == 1 ? h * layer : h), RoundedStep(t.mode == 1 ? v * layer : v)};
}

void NewTerms(ScrollDebt& debt, const StepTerms& terms) {
  debt.terms = terms;
  debt.known.assign(kCommonLayers, 0);
}

const LayerSteps& StepsOf(ScrollDebt& debt, int layer) {
  if (layer < 0 || layer >= kCommonLayers) return debt.rare = StepsOfLayer(debt.terms, layer);
  if (debt.known[layer] == 0) {
    debt.steps[layer] = StepsOfLayer(debt.terms, layer);
    debt.known[layer] = 1;
  }
  return debt.steps[layer];
}

// Object k takes n steps on the debt's terms, each rounded as a step alone rounds it.
void Pay(ScrollDebt& debt, int k, int layer, int n) {
  // A table that shrank within the frame keeps fewer records than the frame started with.
  if (!debt.terms.moves || layer == kStill || k == debt.terms.player ||
      k >= static_cast<int>(engine.objects.size()))
    return;
  const LayerSteps& steps = StepsOf(debt, layer);
  WorldObject& o = engine.objects[k];
  if (ScrollH(debt.terms) != 0) o.x = steps.x.Take(o.x, n);
  if (ScrollV(debt.terms) != 0) o.y = steps.y.Take(o.y, n);
}

// While the terms move nothing, the steps owed need no counting either: the next terms, or
// the frame's end, settle every object on these first.
void Settle(ScrollDebt& debt, int k) {
  if (!debt.terms.moves) return;
  Account& account = debt.accounts[k];
  const int owed = debt.pass + (k < debt.reached ? 1 : 0) - account.taken;
  if (owed <= 0) return;
  account.taken += owed;
  Pay(debt, k, account.layer, owed);
}

// Records to fetch ahead of a settling sweep: the processor's own fetching ahead starts afresh
// at every page, and a page holds about fifteen records.
constexpr int kSettleAhead = 8;

// Objects [from, to) all owe up to `due` steps.
void SettleRange(ScrollDebt& debt, int from, int to, int due) {
  Account* accounts = debt.accounts.data();
  if (!debt.terms.moves) {
    for (int k = from; k < to; ++k) accounts[k].taken = std::max(accounts[k].taken, due);
    return;
  }
  WorldObject* objects = engine.objects.data();
  to = std::min(to, static_cast<int>(engine.objects.size()));
  const bool moveX = ScrollH(debt.terms) != 0, moveY = ScrollV(debt.terms) != 0;
  for (int k = from; k < to; ++k) {
    if (k + kSettleAhead < to) __builtin_prefetch(&objects[k + kSettleAhead].x, 1);
    Account& account = accounts[k];
    const int owed = due - account.taken;
    if (owed <= 0) continue;
    account.taken = due;
    if (account.layer == kStill || k == debt.terms.player) continue;
    const LayerSteps& steps = StepsOf(debt, account.layer);
    WorldObject& o = objects[k];
    if (moveX) o.x = steps.x.Take(o.x, owed);
    if (moveY) o.y = steps.y.Take(o.y, owed);
  }
}

void SettleAll(ScrollDebt& debt) {
  const int count = static_cast<int>(debt.accounts.size());
  const int reached = std::min(debt.reached, count);
  SettleRange(debt, 0, reached, debt.pass + 1);
  SettleRange(debt, reached, count, debt.pass);
}

// Objects [0, to) have taken the step of the pass in progress, on the terms of this moment.
void ScrollUpTo(ScrollDebt& debt, int to, bool scrolling) {
  // A world that stands and stood: the same terms, without reading them.
  if (!scrolling && !debt.terms.moves) {
    debt.reached = std::max(debt.reached, to);
    return;
  }
  const StepTerms now = TermsNow(scrolling);
  if (!(now == debt.terms)) {
    SettleAll(debt);
    NewTerms(debt, now);
  }
  debt.reached = std::max(debt.reached, to);
}

}  // namespace

void OpenScrollDebt() {
  ScrollDebt& debt = engine.caches.Get<ScrollDebt>();
  const int last = LastWalkedObject();
  const size_t count = last < 0 ? 0 : static_cast<size_t>(last) + 1;
  debt.accounts.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const WorldObject& o = engine.objects[k];
    debt.accounts[k] = {WorldScrollMoves(o) ? o.layer : kStill, 0};
  }
  debt.pass = 0;
  debt.reached = 0;
  NewTerms(debt, StepTerms{});
  openDebt = &debt;
}

void StartScrollPass(int pass) {
  if (openDebt == nullptr) return;
  openDebt->pass = pass;
  openDebt->reached = 0;
}

void ScrollPassReaches(int to, bool scrolling) {
  if (openDebt != nullptr) ScrollUpTo(*openDebt, to, scrolling);
}

void TakeOwnScrollStep(int object, bool scrolling) {
  if (openDebt == nullptr || object < 0 || object >= static_cast<int>(openDebt->accounts.size()) ||
      object >= static_cast<int>(engine.objects.size())) {
    if (scrolling) ApplyWorldScroll(object);
    return;
  }
  ScrollDebt& debt = *openDebt;
  ScrollUpTo(debt, object, scrolling);
  if (!debt.terms.moves) {
    // Neither the steps owed on these terms nor its own move anything (see Settle).
    debt.reached = std::max(debt.reached, object + 1);
    return;
  }
  Account& account = debt.accounts[object];
  const WorldObject& o = engine.objects[object];
  // On the terms just checked (the player among them), the step by the object's fields as
  // they are now is one more of the steps it owes when those fields say what they said at
  // the frame's start.
  if ((WorldScrollMoves(o) ? o.layer : kStill) == account.layer) {
    const int owed = debt.pass + 1 - account.taken;
    account.taken = debt.pass + 1;
    if (owed > 0) Pay(debt, object, account.layer, owed);
  } else {
    Settle(debt, object);
    if (scrolling) ApplyWorldScroll(object);
    account.taken = debt.pass + 1;
  }
  debt.reached = std::max(debt.reached, object + 1);
}

void SettleObject(int object) {
  if (openDebt != nullptr && object >= 0 && object < static_cast<int>(openDebt->accounts.size()))
    Settle(*openDebt, object);
}

void SettleAllObjects() {
  if (openDebt != nullptr) SettleAll(*openDebt);
}

void CloseScrollDebt() {
  if (openDebt == nullptr) return;
  SettleAll(*openDebt);
  openDebt = nullptr;
}

void PrefetchScrollAccount(int object) {
  if (openDebt != nullptr && object >= 0 && object < static_cast<int>(openDebt->accounts.size()))
    __builtin_prefetch(&openDebt->accounts[object]);
}
