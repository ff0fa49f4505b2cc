#include "core/matematicas/operaciones_basicas.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/matematicas/doble_doble.h"
#include "core/matematicas/extendido.h"

namespace calculadora {

// Why the fast paths are exact.
//
// Let s be the exact result of x op y. The program's answer is
// D = RN53(RN64(s)): s rounded to the extended format's 64 digits, then to
// double's 53 (RN: to nearest, ties to even). The hardware gives
// d = RN53(s). The two differ only through the first rounding: RN64 is
// monotone, and every midpoint M between two neighbouring doubles has 54
// digits, so it is an extended number. If RN64(s) is not such a midpoint,
// RN64(s) lies on the same side of every midpoint as s does (or on it
// only when s is), and rounding it to double gives d again. RN64(s) can be
// M only when |s - M| <= ulp64(s) / 2, and an exact half ulp64 may round
// to M, so it is enough that |s - M| > ulp64(s) / 2 for the midpoints
// around d.
//
// With e = s - d exactly, and d normal and not a power of two (below a
// power of two the doubles are twice as close, and the midpoint below d
// is nearer), s lies in d's binade, where ulp53 = u and ulp64 = u / 2^11.
// The midpoints around d are d - u/2 and d + u/2; s is at least
// u/2 - |e| from the nearer, so |e| < u/2 - u/2^12 proves D = d. The test
// below asks |e| < u * (1/2 - 2^-10), a power of two times a 9-digit
// constant, exact for d above 2^-1000; the margin covers the division's
// rounded error term (below).
//
// The error terms, without a fused multiply-add (which some libraries
// emulate wrongly and -ffp-contract=off keeps the compiler from making):
// - sum: Knuth's TwoSum, exact whatever the operands (underflow loses
//   nothing in a sum); an overflow in any step gives an infinity or a NaN
//   in e, which the test rejects.
// - product: Dekker's product on Veltkamp's 27-bit halves
//   (core/matematicas/doble_doble.h), exact for normal operands when the
//   product's exponent is above -969, so that the low part is a double:
//   asked as |x * y| >= 2^-900. A step that overflows gives an infinity or
//   a NaN in e.
// - quotient: q = RN(x / y), and r = x - q * y is a double (q being the
//   rounded quotient); with q * y = ph + pl exactly (Dekker), x - ph is
//   exact by Sterbenz's lemma (ph is within a factor 2 of x) and r =
//   (x - ph) - pl is r itself. Then e = r / y, and t = RN(r / y) is within
//   2^-52 of it relatively, which the margin above covers: |t| < u * (1/2
//   - 2^-10) gives |e| < u * (1/2 - 2^-12). |x| >= 2^-900 keeps every step
//   clear of underflow.
//
// Results that are not normal, powers of two, zeros, infinities, NaNs and
// operands outside those ranges take the extended format, as do the near
// midpoints: tests/operaciones_basicas_test.cc checks both ways agree.

namespace {

using std::uint64_t;

constexpr uint64_t mascara_exponente = uint64_t{0x7ff} << 52;
constexpr uint64_t mascara_fraccion = (uint64_t{1} << 52) - 1;
// The exponent field of 2^-1000, the least result the test is exact for.
constexpr uint64_t campo_minimo = uint64_t{1023 - 1000} << 52;
constexpr double menor_sin_subdesbordamiento = 0x1p-900;
constexpr double margen = 0.5 - 0x1p-10;

bool es_normal(double x) {
  const uint64_t campo = std::bit_cast<uint64_t>(x) & mascara_exponente;
  return campo != 0 && campo != mascara_exponente;
}

// Whether d + error, error being the exact (or, for the quotient, nearly
// exact) error of d, rounds as d does through the extended format.
bool redondeo_probado(double d, double error) {
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  const uint64_t campo = bits & mascara_exponente;
  if (campo < campo_minimo || campo == mascara_exponente || (bits & mascara_fraccion) == 0) {
    return false;
  }
  // u, the unit in the last place of d: its power of two times 2^-52.
  const double unidad = std::bit_cast<double>(campo) * 0x1p-52;
  return std::fabs(error) < unidad * margen;
}

}  // namespace

bool suma_directa(double x, double y, double* respuesta) {
  const double s = x + y;
  const double yy = s - x;
  const double error = (x - (s - yy)) + (y - yy);
  if (!redondeo_probado(s, error)) return false;
  *respuesta = s;
  return true;
}

bool producto_directo(double x, double y, double* respuesta) {
  if (!es_normal(x) || !es_normal(y)) return false;
  const DobleDoble p = producto_exacto(x, y);
  if (std::fabs(p.alto) < menor_sin_subdesbordamiento) return false;
  if (!redondeo_probado(p.alto, p.bajo)) return false;
  *respuesta = p.alto;
  return true;
}

bool cociente_directo(double x, double y, double* respuesta) {
  if (!es_normal(x) || !es_normal(y) || std::fabs(x) < menor_sin_subdesbordamiento) return false;
  const double q = x / y;
  if (!es_normal(q)) return false;
  const DobleDoble qy = producto_exacto(q, y);
  const double resto = (x - qy.alto) - qy.bajo;
  if (!redondeo_probado(q, resto / y)) return false;
  *respuesta = q;
  return true;
}

double suma_extendida(double x, double y) {
  double r;
  if (suma_directa(x, y, &r)) return r;
  return static_cast<double>(Extendido(x) + y);
}

double resta_extendida(double x, double y) { return suma_extendida(x, -y); }

double producto_extendido(double x, double y) {
  double r;
  if (producto_directo(x, y, &r)) return r;
  return static_cast<double>(Extendido(x) * y);
}

double cociente_extendido(double x, double y) {
  double r;
  if (cociente_directo(x, y, &r)) return r;
  return static_cast<double>(Extendido(x) / y);
}

}  // namespace calculadora
