#pragma once

#include <cstdint>

namespace calculadora {

// A whole number below 2^128, as two 64-bit halves: the arithmetic on it
// is written with 64-bit integers only, without the 128-bit integers that
// 32-bit targets lack, so that it works the same on every platform.
struct Entero128 {
  std::uint64_t alto;
  std::uint64_t bajo;
};

inline bool menor(Entero128 x, Entero128 y) {
  return x.alto < y.alto || (x.alto == y.alto && x.bajo < y.bajo);
}

}  // namespace calculadora
