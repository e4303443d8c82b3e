#pragma once
// The one table of numbered objects that every runtime family uses (images, quads, fonts,
// windows, files, listings, clips, modules). A caller addresses an entry by a number it
// chooses (0 and up) or asks for a new entry with -1 and gets a handle back. Handles start
// at kHandleBase so they can never be mistaken for a small caller number. Reusing a number
// replaces (destroys) the previous object. Every operation is guarded by the table's lock.
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class T>
class NumberedTable {
 public:
  static constexpr int kHandleBase = 0x40000000;
  static constexpr int kMaxNumber = 1 << 20;  // caller numbers above this are refused

  // Stores the object. Returns the new handle for number -1, 1 for a caller number, and 0
  // (nothing stored) for any other number.
  int Put(int number, std::unique_ptr<T> object) {
    std::unique_ptr<T> old;  // destroyed after the lock is released
    std::lock_guard<std::mutex> lock(mutex_);
    if (number == -1) {
      handles_.push_back(std::move(object));
      return kHandleBase + static_cast<int>(handles_.size()) - 1;
    }
    if (number < 0 || number > kMaxNumber) return 0;
    if (static_cast<size_t>(number) >= numbered_.size()) {
      numbered_.resize((static_cast<size_t>(number) / 16 + 1) * 16);
    }
    old = std::move(numbered_[number]);
    numbered_[number] = std::move(object);
    return 1;
  }

  // The object behind a number or handle, or nullptr.
  T* Find(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<T>* slot = Slot(id);
    return slot ? slot->get() : nullptr;
  }

  // Runs f(object&) under the table's lock and returns its result, or fallback when the
  // entry is missing. f must not call back into the same table.
  template <class R, class F>
  R Use(int id, R fallback, F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<T>* slot = Slot(id);
    return slot ? f(**slot) : fallback;
  }

  // Removes the entry and hands the object to the caller (nullptr when missing).
  std::unique_ptr<T> Take(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<T>* slot = Slot(id);
    return slot ? std::move(*slot) : nullptr;
  }

  // Destroys the entry; false when there was none.
  bool Remove(int id) { return Take(id) != nullptr; }

  // Destroys every entry.
  void Clear() {
    std::vector<std::unique_ptr<T>> a, b;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      a.swap(numbered_);
      b.swap(handles_);
    }
  }

  // Calls f(id, object&) for every entry, under the lock.
  template <class F>
  void ForEach(F&& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < numbered_.size(); ++i)
      if (numbered_[i]) f(static_cast<int>(i), *numbered_[i]);
    for (size_t i = 0; i < handles_.size(); ++i)
      if (handles_[i]) f(kHandleBase + static_cast<int>(i), *handles_[i]);
  }

 private:
  std::unique_ptr<T>* Slot(int id) {
    if (id >= kHandleBase) {
      size_t i = static_cast<size_t>(id - kHandleBase);
      return i < handles_.size() && handles_[i] ? &handles_[i] : nullptr;
    }
    if (id < 0 || static_cast<size_t>(id) >= numbered_.size() || !numbered_[id]) return nullptr;
    return &numbered_[id];
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<T>> numbered_;
  std::vector<std::unique_ptr<T>> handles_;
};
