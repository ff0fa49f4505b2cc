#pragma once

#include <cstdint>

namespace calculadora {

// A number in the extended format the calculator works its expressions out
// in: a 64-bit significand, every operation rounded to nearest with ties to
// even, and an exponent range far wider than the x87 format's, so that no
// expression of the program overflows or underflows before it is rounded
// to double. It is written out here instead of being `long double`, which
// is this format on x86 only: 113 bits on 64-bit ARM, a plain double on
// 32-bit ARM, and a double kept in registers at the compiler's whim on
// 32-bit x86. With it, every platform prints the same answers.
//
// A double converts to it exactly, and implicitly, as it would to
// `long double`; back to double is explicit, one correct rounding.
class Extendido {
 public:
  Extendido(double valor);  // implicit on purpose: exact, like double to long double
  // The nearest double, ties to even; infinity past the largest double, and
  // the subnormals below the smallest normal one, as the hardware does.
  explicit operator double() const;

  friend Extendido operator+(Extendido x, Extendido y);
  friend Extendido operator-(Extendido x, Extendido y);
  friend Extendido operator*(Extendido x, Extendido y);
  friend Extendido operator/(Extendido x, Extendido y);
  Extendido operator-() const;

 private:
  enum class Clase : std::uint8_t { cero, finito, infinito, nan };

  Extendido(Clase clase, bool negativo, std::int32_t exponente = 0, std::uint64_t cifras = 0)
      : cifras_(cifras), exponente_(exponente), clase_(clase), negativo_(negativo) {}
  static Extendido redondear(bool negativo, std::int32_t exponente, std::uint64_t alto,
                             std::uint64_t bajo);
  static Extendido sumar(Extendido x, Extendido y);

  // A finite non-zero value is cifras_ * 2^(exponente_ - 63), the top bit of
  // cifras_ set: exponente_ is that of the leading digit.
  std::uint64_t cifras_;
  std::int32_t exponente_;
  Clase clase_;
  bool negativo_;
};

}  // namespace calculadora
