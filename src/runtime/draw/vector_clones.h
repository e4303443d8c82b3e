#pragma once
// Included first by the files whose loops are written so the compiler can vectorise them,
// which GCC does at -O2 only when asked. The loops are plain C++ on every processor, so they
// draw the same pixels everywhere: with SSE2 on x86-64, where each also gets an AVX2 clone
// chosen at load time (32-bit multiplies are cheap there); with NEON on aarch64, which every
// such processor has; and with whatever the target offers, or none, elsewhere.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#endif
// The clones are chosen by the loader (an ifunc), which only ELF systems have: Windows
// builds draw with SSE2 alone.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define WITH_WIDE_VECTOR_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define WITH_WIDE_VECTOR_CLONE
#endif
