// Compiler portability for the vector code paths: which paths exist, and the few operations whose
// spelling differs between compilers, each with a plain fallback chosen at compile time.
#pragma once

#include <cstdint>

// The x86 vector paths need the vector extensions and per-function target attributes that GCC
// and Clang share; any other compiler or processor builds the plain code only.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define VANTREL_X86_VECTOR_PATHS 1
#define VANTREL_TARGET(isa) __attribute__((target(isa)))
#define VANTREL_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define VANTREL_X86_VECTOR_PATHS 0
#define VANTREL_TARGET(isa)
#define VANTREL_ALWAYS_INLINE inline
#endif

#if VANTREL_X86_VECTOR_PATHS
// A two-operand shuffle with constant lane indices (0..N-1 pick from a, N..2N-1 from b).
// Clang and GCC 12 spell it __builtin_shufflevector; older GCC only has __builtin_shuffle.
#if defined(__clang__) || __GNUC__ >= 12
#define VANTREL_SHUFFLE(Vec, a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
#define VANTREL_SHUFFLE(Vec, a, b, ...) __builtin_shuffle(a, b, Vec{__VA_ARGS__})
#endif
#endif

namespace vantrel {

// A hint that the cache line at p will be read soon; nothing where the compiler has no such hint.
inline void prefetch_for_read(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace vantrel
