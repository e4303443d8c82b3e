/*
 * Lists the span kernel sets this processor can run. The scalar set always comes first, then the
 * SSE2, AVX2, NEON and WebAssembly sets in that order, each only when its getter returns one. The
 * active set is the atomic override when one is set, and otherwise the best set, fixed at its
 * first use.
 */
#include "runtime/draw/span_kernels.h"

#include <atomic>

#include "runtime/draw/pixel_spans.h"
#include "runtime/draw/texel_sampling.h"

namespace {

const SpanKernels kScalarKernels{
    "scalar",           ScalarBlendSpan,  GatherTexels,      ScalarCopyUnkeyedSpan,
    ScalarFilterAcross, ScalarFilterDown, ScalarFilterMixed, ScalarCopyScaledSpan};

std::atomic<const SpanKernels*>& ChosenKernels() {
  static std::atomic<const SpanKernels*> chosen{nullptr};
  return chosen;
}

const SpanKernels* BestKernels() {
  // Built once, on the first call; clearing the override with nullptr returns to this same set.
  static const SpanKernels* const best = RunnableSpanKernels().back();
  return best;
}

}  // namespace

const SpanKernels& ScalarSpanKernels() { return kScalarKernels; }

std::vector<const SpanKernels*> RunnableSpanKernels() {
  std::vector<const SpanKernels*> sets{&kScalarKernels};
  for (const SpanKernels* set :
       {Sse2SpanKernels(), Avx2SpanKernels(), NeonSpanKernels(), WasmSpanKernels()})
    if (set) sets.push_back(set);
  return sets;
}

const SpanKernels& ActiveSpanKernels() {
  const SpanKernels* chosen = ChosenKernels().load(std::memory_order_relaxed);
  return chosen ? *chosen : *BestKernels();
}

void UseSpanKernels(const SpanKernels* kernels) {
  ChosenKernels().store(kernels, std::memory_order_relaxed);
}
