// The fast paths of the elementary functions against MPFR: whenever a fast
// path says it has the answer, that answer must be MPFR's correctly rounded
// one, bit for bit. A fast path may decline (the exact path takes over),
// but seldom: the test prints how often each one answered, and fails if
// more than one argument in a thousand of the common kinds (typed numbers,
// degrees) went to the exact path with a result that is a normal double.
//
// A table of hard cases, then arguments drawn at random from every range
// the calculator meets. CALCULADORA_CASOS_AL_AZAR sets how many per function
// (default 20,000), CALCULADORA_SEMILLA the seed.
#include "core/matematicas/rapidas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/matematicas/exponencial_y_logaritmo.h"
#include "core/matematicas/producto_fusionado.h"
#include "tests/apoyo/al_azar.h"
#include "tests/apoyo/funciones_elementales.h"
#include "tests/apoyo/numericas.h"

namespace pruebas {
namespace {

// === The oracle and the fast paths (tests/apoyo/funciones_elementales.h) ===

// The arguments each function is called with (rapidas.h).
bool admitido(Funcion f, double x, double y) {
  if (!std::isfinite(x)) {
    return false;
  }
  switch (f) {
    case Funcion::seno: return x != 0;
    case Funcion::coseno:
    case Funcion::exponencial: return true;
    case Funcion::logaritmo:
    case Funcion::logaritmo10: return x > 0;
    case Funcion::potenciacion: return x > 0 && x != 1 && std::isfinite(y) && y != 0;
  }
  return false;
}

struct Cuenta {
  long llamadas = 0;
  long respondidas = 0;
  long erroneas = 0;
};

// One argument: a wrong answer is a failure, with the argument to retry.
void comprobar_rapida(Funcion f, double x, double y, Cuenta* cuenta) {
  if (!admitido(f, x, y)) {
    return;
  }
  ++cuenta->llamadas;
  double obtenido = 0;
  if (!rapida(f, x, y, &obtenido)) {
    return;
  }
  ++cuenta->respondidas;
  const double esperado = correctamente_redondeada(f, x, y);
  if (bits_de(obtenido) != bits_de(esperado)) {
    ++cuenta->erroneas;
    ADD_FAILURE() << nombre(f) << "(" << hexadecimal(x)
                  << (f == Funcion::potenciacion ? ", " + hexadecimal(y) : std::string())
                  << ") gives " << hexadecimal(obtenido) << ", correctly rounded "
                  << hexadecimal(esperado);
  }
}

// === Hard cases ===

struct CasoDificil {
  Funcion f;
  double x;
  double y;
};

// Arguments that test the reductions and the rounding: the double closest
// to a multiple of pi/2 (6381956970095103 * 2^797), the doubles next to pi,
// pi/2 and their multiples, 1e308 and the other values glibc or MinGW got
// wrong, the thresholds of the bands, powers of ten for log10, exact powers.
const CasoDificil casos_dificiles[] = {
    {Funcion::seno, 0x1.6ac5b262ca1ffp+849, 0},  // 6381956970095103 * 2^797
    {Funcion::coseno, 0x1.6ac5b262ca1ffp+849, 0},
    {Funcion::seno, 4320.001, 0},
    {Funcion::coseno, 4320.001, 0},
    {Funcion::seno, 1e308, 0},
    {Funcion::seno, 1.7976931348623157e308, 0},
    {Funcion::coseno, 1.7976931348623157e308, 0},
    {Funcion::seno, 3.141592653589793, 0},
    {Funcion::seno, 3.1415926535897936, 0},
    {Funcion::coseno, 1.5707963267948966, 0},
    {Funcion::coseno, 1.5707963267948968, 0},
    {Funcion::seno, 0x1p63, 0},
    {Funcion::seno, 0x1p-26, 0},
    {Funcion::seno, 0x1.fffffffffffffp-27, 0},
    {Funcion::coseno, 0x1p-27, 0},
    {Funcion::seno, 999999.9999999999, 0},
    {Funcion::seno, 1e6, 0},
    {Funcion::coseno, 1e6, 0},
    {Funcion::seno, 1e22, 0},
    {Funcion::coseno, 1e22, 0},
    {Funcion::seno, -1e22, 0},
    {Funcion::seno, 0x1.921fb54442d18p+19, 0},
    {Funcion::seno, 0.7853981633974483, 0},
    {Funcion::coseno, 0.7853981633974483, 0},
    {Funcion::seno, 0x1p-1074, 0},
    // Where the first tier in plain doubles changes course: r within 2^-30
    // of 0 at table entries 0 and 128 (below, the double-double path takes
    // over), the first table step (pi/256, where k goes from 0 to 1), the
    // table's points themselves (r next to 0 away from entries 0 and 128),
    // negative arguments on each side of its two reductions.
    {Funcion::seno, 3.141592653589793 + 0x1p-30, 0},
    {Funcion::seno, 3.141592653589793 + 0x1.0000000000001p-30, 0},
    {Funcion::seno, 3.141592653589793 + 0x1.fffffffffffffp-31, 0},
    {Funcion::coseno, 1.5707963267948966 - 0x1p-30, 0},
    {Funcion::seno, 0x1.921fb54442d18p-7, 0},
    {Funcion::seno, 0x1.921fb54442d19p-7, 0},
    {Funcion::coseno, 0x1.921fb54442d18p-7, 0},
    {Funcion::seno, 0x1.921fb54442d18p-6, 0},
    {Funcion::coseno, 0x1.2d97c7f3321d2p-5, 0},  // 3 pi/128
    {Funcion::seno, -999999.9999999999, 0},
    {Funcion::coseno, -1e6, 0},
    {Funcion::seno, -0x1.fffffffffffffp+1023, 0},
    {Funcion::exponencial, 709.78, 0},
    {Funcion::exponencial, 709.7, 0},
    {Funcion::exponencial, 709.79, 0},
    {Funcion::exponencial, 709.7900000000001, 0},
    {Funcion::exponencial, -708.0, 0},
    {Funcion::exponencial, -745.14, 0},
    {Funcion::exponencial, -745.1400000000001, 0},
    {Funcion::exponencial, 0x1p-60, 0},
    {Funcion::exponencial, -0x1p-60, 0},
    {Funcion::exponencial, 0x1.0000000000001p-60, 0},
    {Funcion::exponencial, 1.0, 0},
    {Funcion::exponencial, 0x1.62e42fefa39efp-1, 0},  // ln 2
    // The edges the first tier of exp rounds itself: the largest finite
    // result and the next argument, the top of the subnormals (ln 2^-1022)
    // and its neighbours, the smallest subnormal result, and halfway to it.
    {Funcion::exponencial, 0x1.62e42fefa39efp+9, 0},
    {Funcion::exponencial, 0x1.62e42fefa39f0p+9, 0},
    {Funcion::exponencial, -0x1.6232bdd7abcd2p+9, 0},
    {Funcion::exponencial, -0x1.6232bdd7abcd3p+9, 0},
    {Funcion::exponencial, -0x1.6232bdd7abcd1p+9, 0},
    {Funcion::exponencial, -0x1.74385446d71c3p+9, 0},
    {Funcion::exponencial, -0x1.74910d52d3051p+9, 0},
    {Funcion::exponencial, -0x1.74910d52d3052p+9, 0},
    // Published worst cases for correct rounding (Lefèvre and Muller): the
    // value lies within 2^-52 to 2^-60 of half an ulp of a breakpoint.
    {Funcion::logaritmo, 0x1.ac50b409c8aeep+8, 0},
    {Funcion::exponencial, -0x1.e8bdbfcd9144ep+3, 0},
    {Funcion::exponencial, -0x1.71e0b869b5e79p+2, 0},
    {Funcion::exponencial, -0x1.02393d5976769p+1, 0},
    // Next to 1, where ln x = z - z^2/2 + ... falls on a breakpoint.
    {Funcion::logaritmo, 0x1.ffffffffffffep-1, 0},
    {Funcion::logaritmo, 0x1.0000000000006p+0, 0},
    {Funcion::logaritmo, 1.0, 0},
    {Funcion::logaritmo, 0x1.0000000000001p+0, 0},
    {Funcion::logaritmo, 0x1.fffffffffffffp-1, 0},
    {Funcion::logaritmo, 0x1p-1074, 0},
    {Funcion::logaritmo, 1.7976931348623157e308, 0},
    {Funcion::logaritmo, 2.718281828459045, 0},
    {Funcion::logaritmo, 1.4142135623730951, 0},
    {Funcion::logaritmo, 0.7071067811865476, 0},
    {Funcion::logaritmo10, 1.0, 0},
    {Funcion::logaritmo10, 10.0, 0},
    {Funcion::logaritmo10, 1e22, 0},
    {Funcion::logaritmo10, 1e23, 0},
    {Funcion::logaritmo10, 1e-300, 0},
    {Funcion::logaritmo10, 1e308, 0},
    {Funcion::logaritmo10, 0x1p-1074, 0},
    {Funcion::potenciacion, 2.0, 10.0},
    {Funcion::potenciacion, 2.0, -1074.0},
    {Funcion::potenciacion, 2.0, 1023.0},
    {Funcion::potenciacion, 2.0, 1024.0},
    {Funcion::potenciacion, 3.0, 40.0},
    {Funcion::potenciacion, 10.0, 22.0},
    {Funcion::potenciacion, 10.0, 23.0},
    {Funcion::potenciacion, 4.0, 0.5},
    {Funcion::potenciacion, 0x1.0000000000001p+0, 0x1p60},
    {Funcion::potenciacion, 0x1.fffffffffffffp-1, 0x1p62},
    {Funcion::potenciacion, 0x1p-1074, 0.5},
    {Funcion::potenciacion, 1e300, 1e300},
    {Funcion::potenciacion, 1e-300, 1e300},
    {Funcion::potenciacion, 1e300, -1e300},
    {Funcion::potenciacion, 1.0000001, 1e-300},
    {Funcion::potenciacion, 2.5, 3.7},
    // pow's results near overflow and in the subnormals, through the first
    // tier's scaling, and x next to 1, where ln x has its looser bound.
    {Funcion::potenciacion, 10.0, 308.25},
    {Funcion::potenciacion, 10.0, -320.5},
    {Funcion::potenciacion, 0x1.0000000000001p+0, 0x1.62e42fefa39efp+61},
    {Funcion::potenciacion, 0x1.fffffffffffffp-1, 0x1.74385446d71c3p+62},
    {Funcion::potenciacion, 1e10, 30.8},
};

TEST(Rapidas, CasosDificiles) {
  Cuenta cuenta;
  for (const CasoDificil& caso : casos_dificiles) {
    comprobar_rapida(caso.f, caso.x, caso.y, &cuenta);
  }
  EXPECT_EQ(cuenta.erroneas, 0);
}

// === Random arguments ===

// Any finite double, every bit pattern alike: mostly huge or tiny.
double argumento_cualquiera(std::mt19937_64& azar) {
  for (;;) {
    const double x = con_bits(azar());
    if (std::isfinite(x)) {
      return x;
    }
  }
}

double uniforme(std::mt19937_64& azar, double desde, double hasta) {
  return std::uniform_real_distribution<double>(desde, hasta)(azar);
}

// A number as someone types it: up to 8 digits with up to 6 after the point.
double tecleado(std::mt19937_64& azar) {
  const auto cifras = static_cast<double>(azar() % 100'000'000);
  static const double potencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  const double valor = cifras / potencias[azar() % 7];
  return (azar() & 1) != 0 ? -valor : valor;
}

// Degrees converted to radians as the calculator does.
double grados(std::mt19937_64& azar) { return tecleado(azar) * (3.141592653589793 / 180.0); }

// A double a few ulps from k pi/2 (k pi/2 rounded), k up to 2^(1..60).
double cerca_de_pi_medios(std::mt19937_64& azar) {
  const int bits = 1 + static_cast<int>(azar() % 60);
  const auto k = static_cast<double>(azar() >> (64 - bits));
  const double x = k * 1.5707963267948966;
  const auto paso = static_cast<std::int64_t>(azar() % 9) - 4;
  return con_bits(bits_de(x) + static_cast<std::uint64_t>(paso));
}

// Large arguments: 2^20 to 2^1024, every exponent alike.
double enorme(std::mt19937_64& azar) {
  const std::uint64_t exponente = 1023 + 20 + azar() % 1004;
  return con_bits((exponente << 52) | (azar() >> 12)) * ((azar() & 1) != 0 ? -1 : 1);
}

double uniforme_01(std::mt19937_64& azar) { return uniforme(azar, 0, 1); }

double cerca_de_uno(std::mt19937_64& azar) {
  const double lejos = std::ldexp(uniforme_01(azar), -static_cast<int>(azar() % 52));
  return (azar() & 1) != 0 ? 1 + lejos : 1 - lejos / 2;
}

struct Argumentos {
  double x;
  double y;
};

// Each function's argument kinds, taken in turn.
Argumentos argumento(Funcion f, std::mt19937_64& azar, long n) {
  const long tipo = n % 6;
  switch (f) {
    case Funcion::seno:
    case Funcion::coseno:
      switch (tipo) {
        case 0: return {argumento_cualquiera(azar), 0};
        case 1: return {tecleado(azar), 0};
        case 2: return {grados(azar), 0};
        case 3: return {cerca_de_pi_medios(azar), 0};
        case 4: return {enorme(azar), 0};
        default: return {uniforme(azar, -10, 10), 0};
      }
    case Funcion::exponencial:
      switch (tipo) {
        case 0: return {argumento_cualquiera(azar), 0};
        case 1: return {uniforme(azar, -745.2, 709.8), 0};
        case 2: return {tecleado(azar) / 1e6, 0};
        case 3: return {uniforme(azar, 705, 709.8), 0};
        case 4: return {uniforme(azar, -745.2, -700), 0};
        default:
          return {uniforme(azar, -1, 1) * std::ldexp(1.0, -static_cast<int>(azar() % 64)), 0};
      }
    case Funcion::logaritmo:
    case Funcion::logaritmo10:
      switch (tipo) {
        case 0:
        case 4: return {std::fabs(argumento_cualquiera(azar)), 0};
        case 1: return {cerca_de_uno(azar), 0};
        case 2: return {std::fabs(tecleado(azar)), 0};
        case 3: return {uniforme(azar, 0, 10), 0};
        default:
          return {std::ldexp(1.0, static_cast<int>(azar() % 2098) - 1074) *
                      (1 + uniforme_01(azar) * 1e-10),
                  0};
      }
    case Funcion::potenciacion:
      switch (tipo) {
        case 0: return {std::fabs(argumento_cualquiera(azar)), argumento_cualquiera(azar)};
        case 1: return {cerca_de_uno(azar), tecleado(azar)};
        case 2: return {std::fabs(tecleado(azar)), tecleado(azar) / 1e6};
        case 3: return {uniforme(azar, 0, 100), uniforme(azar, -100, 100)};
        case 4: return {std::fabs(tecleado(azar)), static_cast<double>(azar() % 60) - 20};
        default: {
          // Near the overflow and underflow bands.
          const double x = uniforme(azar, 1.01, 1e10);
          return {x, uniforme(azar, -745, 709.8) / std::log(x)};
        }
      }
  }
  return {0, 0};
}

class Aleatorias : public testing::TestWithParam<Funcion> {};

TEST_P(Aleatorias, IgualesAMpfr) {
  const Funcion f = GetParam();
  const long cuantos = casos_al_azar(20'000);
  std::mt19937_64 azar(static_cast<std::uint64_t>(semilla_al_azar(16)) +
                       static_cast<std::uint64_t>(f));
  Cuenta todas;
  Cuenta comunes;  // typed numbers, degrees
  for (long n = 0; n < cuantos; ++n) {
    const Argumentos a = argumento(f, azar, n);
    const long antes = todas.llamadas;
    const long respondidas_antes = todas.respondidas;
    comprobar_rapida(f, a.x, a.y, &todas);
    // Declining must be rare, results near overflow and subnormal ones
    // included: the fast paths round those too.
    if (n % 6 == 2) {
      comunes.llamadas += todas.llamadas - antes;
      comunes.respondidas += todas.respondidas - respondidas_antes;
    }
    if (todas.erroneas > 10) {
      break;
    }
  }
  std::printf("%-5s %ld arguments, %ld answered (%.5f%%), %ld wrong; typed %ld of %ld\n", nombre(f),
              todas.llamadas, todas.respondidas,
              100.0 * static_cast<double>(todas.respondidas) / static_cast<double>(todas.llamadas),
              todas.erroneas, comunes.respondidas, comunes.llamadas);
  EXPECT_EQ(todas.erroneas, 0);
  EXPECT_LE(1000 * (comunes.llamadas - comunes.respondidas), comunes.llamadas);
}

INSTANTIATE_TEST_SUITE_P(Rapidas, Aleatorias,
                         testing::Values(Funcion::seno, Funcion::coseno, Funcion::exponencial,
                                         Funcion::logaritmo, Funcion::logaritmo10,
                                         Funcion::potenciacion),
                         [](const testing::TestParamInfo<Funcion>& parametro) {
                           return std::string(nombre(parametro.param));
                         });

// === The first tiers' bounds ===

// Every version of the first tier of exp and of ln x that this processor
// runs (the one in halves, and the fused one where it has FMA) keeps within
// the margin its rounding test takes, the bound its Gappa script proves. A
// script that does not say what its version does, or a version that drifts
// from its script, shows here on ordinary arguments, where a wrong answer
// would need one near a rounding boundary to show.
#ifdef CALCULADORA_CON_MPFR
// |alto + bajo - f(x) 2^-escala| / margen, worked out on 400 bits.
double fraccion_del_margen(Funcion f, double x, const calculadora::PrimerNivelSinRedondear& p) {
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_t exacto, distancia;
  mpfr_inits2(400, exacto, distancia, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(exacto, x, MPFR_RNDN);
  if (f == Funcion::exponencial) {
    mpfr_exp(exacto, exacto, MPFR_RNDN);
  } else {
    mpfr_log(exacto, exacto, MPFR_RNDN);
  }
  mpfr_mul_2si(exacto, exacto, -p.escala, MPFR_RNDN);
  mpfr_set_d(distancia, p.alto, MPFR_RNDN);
  mpfr_add_d(distancia, distancia, p.bajo, MPFR_RNDN);
  mpfr_sub(distancia, distancia, exacto, MPFR_RNDN);
  mpfr_abs(distancia, distancia, MPFR_RNDN);
  // ln 1 is 0 exactly, and so are alto, bajo and the margin.
  const double resultado =
      mpfr_zero_p(distancia) != 0 ? 0 : mpfr_get_d(distancia, MPFR_RNDU) / p.margen;
  mpfr_clears(exacto, distancia, static_cast<mpfr_ptr>(nullptr));
  return resultado;
}
#endif

class Margenes : public testing::TestWithParam<Funcion> {};

TEST_P(Margenes, CadaVersionDentroDeSuCota) {
#ifndef CALCULADORA_CON_MPFR
  GTEST_SKIP() << "built without MPFR";
#else
  const Funcion f = GetParam();
  const long cuantos = casos_al_azar(20'000);
  std::vector<bool> versiones = {false};
  if (calculadora::hay_fma()) versiones.push_back(true);
  for (const bool con_fma : versiones) {
    std::mt19937_64 azar(static_cast<std::uint64_t>(semilla_al_azar(16)) +
                         static_cast<std::uint64_t>(f));
    long fuera = 0;
    long probados = 0;
    double peor = 0;
    for (long n = 0; n < cuantos; ++n) {
      const double x = argumento(f, azar, n).x;
      // The first tiers' own domains (exponencial_y_logaritmo.h).
      const bool admitido = f == Funcion::exponencial
                                ? x >= -745.14 && x <= 709.79 && std::fabs(x) >= 0x1p-60
                                : std::isfinite(x) && x > 0;
      if (!admitido) continue;
      const calculadora::PrimerNivelSinRedondear p =
          f == Funcion::exponencial ? calculadora::exponencial_sin_redondear(x, con_fma)
                                    : calculadora::logaritmo_sin_redondear(x, con_fma);
      const double fraccion = fraccion_del_margen(f, x, p);
      ++probados;
      peor = std::max(peor, fraccion);
      if (!(fraccion <= 1) && ++fuera <= 5) {
        ADD_FAILURE() << nombre(f) << (con_fma ? " fused" : " in halves") << "(" << hexadecimal(x)
                      << "): " << fraccion << " times its margin";
      }
    }
    std::printf("%-3s %-10s %ld arguments, the farthest at %.3f of its margin\n", nombre(f),
                con_fma ? "fused" : "in halves", probados, peor);
    EXPECT_EQ(fuera, 0);
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Rapidas, Margenes,
                         testing::Values(Funcion::exponencial, Funcion::logaritmo),
                         [](const testing::TestParamInfo<Funcion>& parametro) {
                           return std::string(nombre(parametro.param));
                         });

}  // namespace
}  // namespace pruebas
