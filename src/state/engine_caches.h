#pragma once
// What the subsystems keep between calls beside the engine's fields: indexes and plans made
// from the object table, the last state of a key, an observer of world reading. The engine
// record owns them, so a record assigned afresh starts without any, and each is made, in its
// start state, on first use.
//
// They are never part of what a record holds: a copy of a record starts without them (they
// are made again from the copied fields), and records compare equal whatever they hold.
#include <cstddef>
#include <memory>
#include <vector>

class EngineCaches {
 public:
  EngineCaches() = default;
  EngineCaches(const EngineCaches&) {}
  EngineCaches& operator=(const EngineCaches&) {
    slots_.clear();
    return *this;
  }
  EngineCaches(EngineCaches&&) noexcept = default;
  EngineCaches& operator=(EngineCaches&&) noexcept = default;
  bool operator==(const EngineCaches&) const { return true; }

  // The one T of this record, made by T's default constructor on first use.
  template <typename T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    if (!slots_[slot]) slots_[slot] = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>*>(slots_[slot].get())->value;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <typename T>
  struct Holder : HolderBase {
    T value{};
  };

  // Each type's place among the slots, the same for every record.
  static size_t NewSlot();
  template <typename T>
  static size_t SlotOf() {
    static const size_t slot = NewSlot();
    return slot;
  }

  std::vector<std::unique_ptr<HolderBase>> slots_;
};
