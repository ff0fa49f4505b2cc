#pragma once

#include <cstdint>

namespace calculadora {

// Fixed-point numbers of many digits: the slow path of the elementary
// functions works in them. A value is a two's complement integer of `n`
// 32-bit limbs, d[0] the least significant, times 2^-(32(n-1)): the top limb
// holds the sign and the whole part (below 2^31), the other n-1 limbs the
// fraction. Only 32-bit limbs and 64-bit products, so that every platform,
// 32-bit ones included, runs the same code and gets the same digits.
//
// "A unit" below is 2^-(32(n-1)), the weight of the last fraction bit. Every
// operation says what error it makes in units; additions, subtractions and
// shifts to the left are exact. Every operand of one operation has the same n.
constexpr int limbs_maximos = 112;

struct Fijo {
  int n;
  std::uint32_t d[limbs_maximos];
};

inline int bits_de_fraccion(int n) { return 32 * (n - 1); }

Fijo fijo_entero(std::int32_t k, int n);
// x with |x| < 2^31, cut to whole units (towards zero): an error
// below 1 unit, none when x has no bits below the last unit.
Fijo fijo_de(double x, int n);

bool es_negativo(const Fijo& x);
bool es_cero(const Fijo& x);

Fijo mas(const Fijo& x, const Fijo& y);
Fijo menos(const Fijo& x, const Fijo& y);
Fijo opuesto(const Fijo& x);
// x + k units, exactly.
Fijo mas_unidades(const Fijo& x, std::int64_t k);

// The product, its size cut to whole units: an error below 1 unit.
Fijo por(const Fijo& x, const Fijo& y);
// Times a whole number, exactly (while the product stays below 2^31).
Fijo por_entero(const Fijo& x, std::int64_t k);
// Divided by a whole number, its size cut to whole units: below 1 unit.
Fijo entre_entero(const Fijo& x, std::uint32_t k);
// The quotient, its size cut to whole units: below 1 unit.
Fijo entre(const Fijo& x, const Fijo& y);
// x * 2^s: exact for s >= 0 while the value stays below 2^31; for s < 0,
// cut towards minus infinity, an error below 1 unit.
Fijo por_potencia_de_2(const Fijo& x, int s);
// The same value with another number of limbs: exact with more, cut
// towards minus infinity (below 1 unit of the new size) with fewer.
Fijo con_limbs(const Fijo& x, int n);

// The position of the top bit of |x| over all 32n bits (0 is the last
// unit's), or -1 for zero: |x| lies in [2^b, 2^(b+1)) units.
int posicion_bit_alto(const Fijo& x);

// x * 2^escala rounded to the nearest double, ties to even, with the
// precision of the subnormals below the smallest normal double, and
// infinity from the largest double's halfway point up.
double redondeado(const Fijo& x, int escala);
// The same for cifras * 2^(exponente - 63), cifras in [2^63, 2^64), and
// `debajo` saying whether the exact value has more bits below those.
double redondeado(bool negativo, std::uint64_t cifras, bool debajo, long exponente);

// The constants, each within 2 units of its value, worked out by series the
// first time a precision asks for them and kept.
Fijo ln2(int n);
Fijo inverso_de_ln10(int n);
Fijo pi_medios(int n);
// 2/pi with at least `bits` bits of fraction, within 2 of its last units: a
// number of (bits + 31) / 32 + 1 limbs or more.
const Fijo& dos_entre_pi(int bits);

}  // namespace calculadora
