#pragma once

namespace calculadora {

// The first tier of exp, log, log10 and pow, in plain doubles: a table, a
// short polynomial, one compensated sum, and Ziv's rounding test with an
// error bound fixed here and proved by Gappa (core/matematicas/cotas/).
// Each returns true, with *respuesta the value correctly rounded to the
// nearest double, when that bound proves the rounding; otherwise exp, log
// and log10 hand over to the double-double tier themselves (rapidas.h), and
// pow returns false, for its caller to look for an exact result first.
//
// Each tier is built twice. Without a fused multiply-add, each product
// whose error counts is exact by construction (a table's value of 27 bits by
// a half of 26, Veltkamp's halves). Where the processor has one
// (producto_fusionado.h), log10 and pow's logarithm fuse only the exact
// steps, the same doubles in fewer operations; the exponential (exp's and
// pow's) and ln x also fuse their polynomials and take a product's error by
// a fused operation, other doubles with their own Gappa scripts proving the
// same bounds. The answers are correctly rounded either way, so they are the
// same on every processor; which arguments a first tier declines may differ,
// and the double-double tier answers those.

// x in [-745.14, 709.79], |x| >= 2^-60: results near overflow and subnormal
// ones included.
bool exponencial_en_dobles(double x, double* respuesta);
// x finite and greater than 0 (subnormals included).
bool logaritmo_en_dobles(double x, double* respuesta);
bool logaritmo10_en_dobles(double x, double* respuesta);
// x finite and greater than 0; y finite. x = 1 or y = 0 give 1: y ln x is
// then 0, below the band where x^y rounds to 1.
bool potenciacion_en_dobles(double x, double y, double* respuesta);

// For the tests, which check each version's bound against an exact oracle:
// what the first tier of exp or ln x works out before its rounding test, in
// the version asked for (con_fma only where hay_fma(), producto_fusionado.h).
// e^x 2^-escala, or ln x with escala 0, is alto + bajo within margen.
struct PrimerNivelSinRedondear {
  double alto;
  double bajo;
  double margen;
  int escala;
};
PrimerNivelSinRedondear exponencial_sin_redondear(double x, bool con_fma);
PrimerNivelSinRedondear logaritmo_sin_redondear(double x, bool con_fma);

// Ziv's test for 2^escala (alto + bajo), the exact value within margen
// (absolute, at the scale of alto) of alto + bajo, alto in [0.99, 2.03]:
// the rounding at the subnormal ulp where the result is subnormal, and the
// scale in two factors where 2^escala is not a double. Shared with the
// double-double fast path of exp and pow.
bool redondeo_escalado(double alto, double bajo, double margen, int escala, double* respuesta);

}  // namespace calculadora
