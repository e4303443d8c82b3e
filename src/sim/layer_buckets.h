#pragma once
// The objects of the table grouped by layer, each group in table order, so the frame walk
// can visit an object in its own layer's pass only instead of testing it in every pass.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "state/object_model.h"

class LayerBuckets {
 public:
  // Brings the groups up to date with objects 0 to last; they are rebuilt only when the
  // count or some object's layer changed since the last build.
  void Refresh(const std::vector<WorldObject>& objects, int last);

  // The objects the pass for `layer` takes, ascending. Layers compare as 8-bit values, as
  // the walk compares them, so passes 256 apart take the same objects.
  std::span<const int> Members(int layer) const;

  int builds() const { return builds_; }

 private:
  static int Bucket(int layer) { return static_cast<uint8_t>(static_cast<int8_t>(layer)); }

  std::vector<int8_t> layers_;    // each object's layer at the last build
  std::vector<int> order_;        // object indices, grouped by bucket
  std::array<int, 257> start_{};  // bucket b is order_[start_[b], start_[b + 1])
  int builds_ = 0;
};
