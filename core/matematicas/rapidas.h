#pragma once

#include "core/matematicas/exponencial_y_logaritmo.h"

namespace calculadora {

// The fast paths of the elementary functions. Each works out f(x) with an
// error bound and returns true, with *respuesta set to f(x) correctly
// rounded to the nearest double, only when that bound proves the rounding;
// otherwise it returns false and the caller takes the slow, exact path.
// The caller has already dealt with NaN, the infinities and the other
// special cases, so each is called only for the arguments stated.

// x finite and non-zero.
bool seno_rapido(double x, double* respuesta);
// x finite.
bool coseno_rapido(double x, double* respuesta);
// The infinities past the thresholds (+inf and +0); false for NaN.
bool exponencial_rapida(double x, double* respuesta);
// x finite and greater than 0 (subnormals included). The first tier in
// doubles hands over to the double-double one itself: inline, so that a
// call reaches the first tier with no jump between.
inline bool logaritmo_rapido(double x, double* respuesta) {
  return logaritmo_en_dobles(x, respuesta);
}
// x finite and greater than 0 (subnormals included).
inline bool logaritmo10_rapido(double x, double* respuesta) {
  return logaritmo10_en_dobles(x, respuesta);
}
// x finite, greater than 0 and not 1; y finite and not 0.
bool potenciacion_rapida(double x, double y, double* respuesta);

// The double-double tier alone, for the same arguments (and exp's x in
// [-745.14, 709.79], |x| >= 2^-60): the first tier in doubles
// (exponencial_y_logaritmo.h) hands over to it when its own test fails, so
// that the fallback costs the common path nothing. pow asks the first tier,
// then whether the result is exact (which no rounding test decides when it
// lies halfway between two doubles), and only then this.
bool exponencial_en_doble_doble(double x, double* respuesta);
bool logaritmo_en_doble_doble(double x, double* respuesta);
bool logaritmo10_en_doble_doble(double x, double* respuesta);
bool potenciacion_en_doble_doble(double x, double y, double* respuesta);

}  // namespace calculadora
