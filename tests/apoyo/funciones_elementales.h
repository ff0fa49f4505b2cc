#pragma once

// What the tests of the elementary functions share: their names, their
// fast paths by name, and, where the tests are built with MPFR, the
// correctly rounded value each result is checked against.

#include "core/matematicas/rapidas.h"

#ifdef CALCULADORA_CON_MPFR
#include <mpfr.h>
#endif

namespace pruebas {

enum class Funcion { seno, coseno, exponencial, logaritmo, logaritmo10, potenciacion };
inline constexpr Funcion funciones[] = {Funcion::seno,        Funcion::coseno,
                                        Funcion::exponencial, Funcion::logaritmo,
                                        Funcion::logaritmo10, Funcion::potenciacion};

// The C library's name, as the test reports say it.
inline const char* nombre(Funcion f) {
  switch (f) {
    case Funcion::seno: return "sin";
    case Funcion::coseno: return "cos";
    case Funcion::exponencial: return "exp";
    case Funcion::logaritmo: return "log";
    case Funcion::logaritmo10: return "log10";
    case Funcion::potenciacion: return "pow";
  }
  return "?";
}

// The fast path, as the caller calls it: false when it declines.
inline bool rapida(Funcion f, double x, double y, double* respuesta) {
  switch (f) {
    case Funcion::seno: return calculadora::seno_rapido(x, respuesta);
    case Funcion::coseno: return calculadora::coseno_rapido(x, respuesta);
    case Funcion::exponencial: return calculadora::exponencial_rapida(x, respuesta);
    case Funcion::logaritmo: return calculadora::logaritmo_rapido(x, respuesta);
    case Funcion::logaritmo10: return calculadora::logaritmo10_rapido(x, respuesta);
    case Funcion::potenciacion: return calculadora::potenciacion_rapida(x, y, respuesta);
  }
  return false;
}

#ifdef CALCULADORA_CON_MPFR
// The exact value rounded once to double (y is pow's exponent): MPFR
// rounds correctly to its 53 bits, and with the exponent range of doubles
// set, subnormalize rounds again only where the result is subnormal, which
// it does correctly from the ternary value of the first rounding.
inline double correctamente_redondeada(Funcion f, double x, double y) {
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t a, b, r;
  mpfr_inits2(53, a, b, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_set_d(b, y, MPFR_RNDN);
  int ternario = 0;
  switch (f) {
    case Funcion::seno: ternario = mpfr_sin(r, a, MPFR_RNDN); break;
    case Funcion::coseno: ternario = mpfr_cos(r, a, MPFR_RNDN); break;
    case Funcion::exponencial: ternario = mpfr_exp(r, a, MPFR_RNDN); break;
    case Funcion::logaritmo: ternario = mpfr_log(r, a, MPFR_RNDN); break;
    case Funcion::logaritmo10: ternario = mpfr_log10(r, a, MPFR_RNDN); break;
    case Funcion::potenciacion: ternario = mpfr_pow(r, a, b, MPFR_RNDN); break;
  }
  mpfr_subnormalize(r, ternario, MPFR_RNDN);
  const double valor = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
  return valor;
}
#endif

}  // namespace pruebas
