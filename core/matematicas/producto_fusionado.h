#pragma once

#include "core/matematicas/doble_doble.h"

// Whether the processor multiplies and adds with one rounding, and the exact
// product that takes it where it has it. A first tier built both ways picks
// one with hay_fma(), at each call or once (exponencial_y_logaritmo.cc keeps
// the versions it found): the fused product of a and b, rounded,
// and its error, fma(a, b, -p), are the same two doubles as Dekker's, so
// that nothing downstream can tell which one ran, and the answers and the
// arguments declined stay the same on every processor. (The exponential's and
// ln x's fused versions fuse more than these exact steps, with proofs of their
// own: exponencial_y_logaritmo.h.)
//
// Where the compiler knows every processor of the target fuses (64-bit ARM),
// hay_fma() is a constant true; on x86-64 the processor is asked at the
// first call, and the fused versions are built for it alone
// (CALCULADORA_FMA_EN_X86_64: [[gnu::target("fma")]]); elsewhere it is a
// constant false, with no fused multiply-add that the C library would have
// to emulate.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__FP_FAST_FMA)
#define CALCULADORA_FMA_EN_X86_64
#include <atomic>
#endif

namespace calculadora {

#if defined(__FP_FAST_FMA)
constexpr bool hay_fma() { return true; }
#elif defined(CALCULADORA_FMA_EN_X86_64)
// 0 until the first question, then 1 without FMA, 2 with it: read inline,
// so that every call after the first costs a load and a test.
extern std::atomic<int> estado_fma;
bool preguntar_fma();
inline bool hay_fma() {
  const int estado = estado_fma.load(std::memory_order_relaxed);
  if (estado == 0) [[unlikely]] {
    return preguntar_fma();
  }
  return estado == 2;
}
#else
constexpr bool hay_fma() { return false; }
#endif

// a * b exactly, by a fused multiply-add or by Dekker's product (for the
// arguments doble_doble.h states). The fused one is inlined only into a
// function built for processors that have it.
template <bool con_fma>
[[gnu::always_inline]] inline DobleDoble producto_exacto_por(double a, double b) {
  if constexpr (con_fma) {
    const double p = a * b;
    return {p, __builtin_fma(a, b, -p)};
  } else {
    return producto_exacto(a, b);
  }
}

// a b + c, for a product and sum that are exact (a double): fused where the
// function is built for it, as two operations elsewhere, the same double.
template <bool con_fma>
[[gnu::always_inline]] inline double producto_mas_exacto(double a, double b, double c) {
  if constexpr (con_fma) {
    return __builtin_fma(a, b, c);
  } else {
    return a * b + c;
  }
}

}  // namespace calculadora
