#pragma once
// The texels of one image. Copies share one block until one of them is changed, so that a
// picture named by many tile types is held once however many images show it. Every block
// alive is counted, for the budget of decoded pictures (picture_budget.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TexelBuffer {
 public:
  using value_type = uint32_t;
  using iterator = uint32_t*;
  using const_iterator = const uint32_t*;

  TexelBuffer() = default;
  TexelBuffer(std::vector<uint32_t> texels);  // NOLINT: a vector of texels is one
  TexelBuffer& operator=(std::vector<uint32_t> texels);

  size_t size() const { return block_ ? block_->size() : 0; }
  bool empty() const { return size() == 0; }
  const uint32_t* data() const { return block_ ? block_->data() : nullptr; }
  const uint32_t& operator[](size_t i) const { return (*block_)[i]; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }

  // Changing access: a block shared with another buffer is copied first.
  uint32_t* data() { return Own().data(); }
  uint32_t& operator[](size_t i) { return Own()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  void assign(size_t count, uint32_t texel);

  // True when no other buffer holds this block: changing it touches nobody else.
  bool OwnsBlockAlone() const { return block_.use_count() == 1; }
  bool SharesBlockWith(const TexelBuffer& other) const { return block_ && block_ == other.block_; }
  std::weak_ptr<const std::vector<uint32_t>> Watch() const { return block_; }
  // Changes whenever the texels may have: at every changing access (including the pointer
  // and iterators that changing access hands out) and every new block, never back to a value
  // it had, so what is worked out from the texels can be kept with it until it differs.
  // Copies share it with their block.
  uint64_t Stamp() const { return stamp_; }
  // A buffer on a block still alive; empty when it is gone.
  static TexelBuffer Share(const std::weak_ptr<const std::vector<uint32_t>>& watched);

  friend bool operator==(const TexelBuffer& a, const std::vector<uint32_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  std::vector<uint32_t>& Own();
  static std::shared_ptr<std::vector<uint32_t>> Counted(std::vector<uint32_t> texels);

  std::shared_ptr<std::vector<uint32_t>> block_;
  uint64_t stamp_ = 0;
};

// Bytes held by all texel blocks alive.
size_t TexelBytesInUse();
