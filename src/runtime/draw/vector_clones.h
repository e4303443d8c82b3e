#pragma once
// Included first by the files whose loops are written so the compiler can vectorise them,
// which GCC does at -O2 only when asked; on x86-64 each such loop also gets an AVX2 clone
// chosen at load time, where 32-bit multiplies are cheap.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#define WITH_WIDE_VECTOR_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define WITH_WIDE_VECTOR_CLONE
#endif
