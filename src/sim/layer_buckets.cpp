/*
 * Groups objects 0 to last by layer with a counting sort over 256 byte-sized buckets, and skips
 * the rebuild when the stored layers read back unchanged; Members then slices one bucket's indices
 * out of order_.
 */
#include "sim/layer_buckets.h"

#include <algorithm>

void LayerBuckets::Refresh(const std::vector<WorldObject>& objects, int last) {
  const size_t count = last < 0 ? 0 : std::min(static_cast<size_t>(last) + 1, objects.size());
  bool same = layers_.size() == count;
  for (size_t i = 0; same && i < count; ++i)
    same = layers_[i] == static_cast<int8_t>(objects[i].layer);
  // builds_ > 0 forces a first build even when the table is empty and matches the empty layers_.
  if (same && builds_ > 0) return;

  layers_.resize(count);
  for (size_t i = 0; i < count; ++i) layers_[i] = static_cast<int8_t>(objects[i].layer);
  // Counting sort: stable, so every group keeps table order.
  std::array<int, 257> next{};
  // Each count lands one slot up, so the running sum turns next[b] into bucket b's first position;
  // layer -1, for example, goes to bucket 255.
  for (int8_t layer : layers_) ++next[Bucket(layer) + 1];
  for (int b = 1; b <= 256; ++b) next[b] += next[b - 1];
  start_ = next;
  order_.resize(count);
  for (size_t i = 0; i < count; ++i) order_[next[Bucket(layers_[i])]++] = static_cast<int>(i);
  ++builds_;
}

std::span<const int> LayerBuckets::Members(int layer) const {
  const int b = Bucket(layer);
  return {order_.data() + start_[b], static_cast<size_t>(start_[b + 1] - start_[b])};
}
