#pragma once

// What the tests of the numbers share: a double's bits and back, equality
// bit for bit, and a double written so that it can be typed back in.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pruebas {

// The double these 64 bits encode.
inline double con_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// The 64 bits that encode x.
inline std::uint64_t bits_de(double x) { return std::bit_cast<std::uint64_t>(x); }

// The same bits, or both not a number: a NaN's sign and payload are no
// part of what the code promises.
inline bool iguales(double x, double y) {
  return bits_de(x) == bits_de(y) || (std::isnan(x) && std::isnan(y));
}

// x in hexadecimal ("%a"), every bit shown, as a C++ literal takes it back.
inline std::string hexadecimal(double x) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%a", x);
  return texto;
}

}  // namespace pruebas
