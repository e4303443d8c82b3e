/*
 * Backs TexelBuffer with shared blocks, counted in a process-wide atomic byte total. Every new
 * block goes through Counted, whose deleter subtracts what was added when the last holder lets go,
 * so TexelBytesInUse counts live blocks only.
 */
#include "runtime/screen/texel_buffer.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<size_t>& BytesInUse() {
  static std::atomic<size_t> bytes{0};
  return bytes;
}

uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

std::shared_ptr<std::vector<uint32_t>> TexelBuffer::Counted(std::vector<uint32_t> texels) {
  // Capacity is counted, not size. The value is captured so that the deleter takes off exactly
  // what was added.
  const size_t bytes = texels.capacity() * sizeof(uint32_t);
  auto* block = new std::vector<uint32_t>(std::move(texels));
  BytesInUse() += bytes;
  return std::shared_ptr<std::vector<uint32_t>>(block, [bytes](std::vector<uint32_t>* gone) {
    BytesInUse() -= bytes;
    delete gone;
  });
}

TexelBuffer::TexelBuffer(std::vector<uint32_t> texels)
    : block_(Counted(std::move(texels))), stamp_(NextStamp()) {}

TexelBuffer& TexelBuffer::operator=(std::vector<uint32_t> texels) {
  block_ = Counted(std::move(texels));
  stamp_ = NextStamp();
  return *this;
}

void TexelBuffer::assign(size_t count, uint32_t texel) {
  block_ = Counted(std::vector<uint32_t>(count, texel));
  stamp_ = NextStamp();
}

std::vector<uint32_t>& TexelBuffer::Own() {
  if (!block_) block_ = Counted({});
  // Copy on write: when another holder shares the block, the texels are first copied into a
  // counted block of this buffer's own.
  if (block_.use_count() > 1) block_ = Counted(*block_);
  stamp_ = NextStamp();
  return *block_;
}

TexelBuffer TexelBuffer::Share(const std::weak_ptr<const std::vector<uint32_t>>& watched) {
  TexelBuffer buffer;
  // lock gives null for an expired block, which leaves the buffer empty.
  buffer.block_ = std::const_pointer_cast<std::vector<uint32_t>>(watched.lock());
  buffer.stamp_ = NextStamp();
  return buffer;
}

size_t TexelBytesInUse() { return BytesInUse(); }
