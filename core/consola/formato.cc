#include "core/consola/formato.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/matematicas/entero128.h"

namespace calculadora {

namespace {

using std::uint64_t;

// === %g by integer rounding ===
//
// A double is m * 2^e with m a whole number below 2^53. Between 1e-5 and
// 1e15 its six significant digits are the whole number
// q = m * 2^e * 10^(5 - X), X the decimal exponent of its leading digit,
// rounded to nearest with ties to even as printf rounds the exact value.
// Both factors are worked out exactly on 64-bit halves (no 128-bit type,
// which 32-bit targets lack): for X <= 5, m * 5^(5 - X) fits 77 bits and
// the power of two is a shift; for X > 5, m over 10^(X - 5) * 2^-e is one
// 64-bit division, the divisor below 2^50. The remainder against half the
// divisor decides the rounding, so the digits are exactly printf's.

// The magnitudes this path takes: the doubles nearest 1e-5 and 1e15 (the
// first a hair above 10^-5, the second exact), so X is from -5 to 14.
constexpr double menor_por_enteros = 1e-5;
constexpr double mayor_por_enteros = 1e15;
constexpr int exponente_menor = -5;
constexpr int exponente_mayor = 14;

// The powers of ten from 10^-5 to 10^15 as the nearest doubles, to guess X
// to within one; the exact digits then settle it.
constexpr double potencias_de_diez[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,
                                        1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                        1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr uint64_t potencias_enteras_de_diez[] = {1,      10,      100,      1000,      10000,
                                                  100000, 1000000, 10000000, 100000000, 1000000000};
constexpr uint64_t potencias_de_cinco[] = {1,     5,     25,     125,     625,    3125,
                                           15625, 78125, 390625, 1953125, 9765625};
constexpr uint64_t menor_de_seis_cifras = 100000;
constexpr uint64_t mayor_de_seis_cifras = 1000000;

// Where the part dropped by a rounding stands against half a unit.
enum class Resto { nada, menos_de_medio, medio, mas_de_medio };

Resto comparar_con_medio(Entero128 resto, Entero128 medio) {
  if (resto.alto == 0 && resto.bajo == 0) return Resto::nada;
  if (menor(resto, medio)) return Resto::menos_de_medio;
  if (menor(medio, resto)) return Resto::mas_de_medio;
  return Resto::medio;
}

struct Escalado {
  uint64_t entero;  // floor(m * 2^e * 10^(5 - X))
  Resto resto;
};

// m * 2^e * 10^(5 - X), exactly, for m below 2^53, a value from 1e-5 to
// below 1e15 and X within one of its decimal exponent, from -5 to 14. Then
// 2^e > 2^-70, and where X > 5 the divisor 10^(X - 5) * 2^-e is below 2^50.
Escalado escalar(uint64_t m, int e, int x) {
  const int s = 5 - x;
  if (s < 0) {
    const uint64_t divisor = potencias_enteras_de_diez[-s];
    if (e >= 0) {
      const uint64_t n = m << e;
      const uint64_t r = n % divisor;
      return {n / divisor, comparar_con_medio({0, 2 * r}, {0, divisor})};
    }
    const uint64_t d = divisor << -e;
    const uint64_t r = m % d;
    return {m / d, comparar_con_medio({0, 2 * r}, {0, d})};
  }
  // m * 5^s: 5^s is below 2^24, so each 32-bit half's product fits 64 bits.
  const uint64_t f = potencias_de_cinco[s];
  const uint64_t bajo = (m & 0xffffffffu) * f;
  const uint64_t medio = (m >> 32) * f;
  Entero128 p{medio >> 32, bajo + (medio << 32)};
  if (p.bajo < bajo) ++p.alto;
  const int k = -(e + s);  // the value is p * 2^-k
  if (k <= 0) return {p.bajo << -k, Resto::nada};
  if (k < 64) {
    const uint64_t entero = (p.bajo >> k) | (p.alto << (64 - k));
    const Entero128 resto{0, p.bajo & ((uint64_t{1} << k) - 1)};
    return {entero, comparar_con_medio(resto, {0, uint64_t{1} << (k - 1)})};
  }
  const int j = k - 64;
  const Entero128 resto{p.alto & ((uint64_t{1} << j) - 1), p.bajo};
  const Entero128 medio_unidad =
      j == 0 ? Entero128{0, uint64_t{1} << 63} : Entero128{uint64_t{1} << (j - 1), 0};
  return {p.alto >> j, comparar_con_medio(resto, medio_unidad)};
}

// The six digits of q, from 100000 to 999999; returns how many are left
// without its trailing zeros.
std::size_t cifras_sin_ceros(uint64_t q, char (&cifras)[6]) {
  for (int i = 5; i >= 0; --i) {
    cifras[i] = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  std::size_t n = 6;
  while (cifras[n - 1] == '0') --n;
  return n;
}

// %g of a magnitude from 1e-5 up to below 1e15, its sign written already.
char* escribir_g_por_enteros(char* p, double magnitud) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitud);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;
  // A magnitude in [2^b, 2^(b+1)) has its decimal exponent at
  // floor(b * log10(2)) or one more; 1233 / 4096 is log10(2) closely
  // enough for every b here (from -17 to 49), and the shift rounds down.
  const int b = static_cast<int>(bits >> 52) - 1023;
  int x = (b * 1233) >> 12;
  if (x < exponente_mayor && potencias_de_diez[x + 1 - exponente_menor] <= magnitud) ++x;
  if (x < exponente_menor) x = exponente_menor;
  Escalado escalado = escalar(m, e, x);
  // The guess may still be off by one where the doubles of 10^-n are not
  // the powers themselves: the exact digits settle it.
  if (escalado.entero >= mayor_de_seis_cifras) {
    escalado = escalar(m, e, ++x);
  } else if (escalado.entero < menor_de_seis_cifras) {
    escalado = escalar(m, e, --x);
  }
  uint64_t q = escalado.entero;
  if (escalado.resto == Resto::mas_de_medio || (escalado.resto == Resto::medio && (q & 1) != 0)) {
    ++q;
  }
  if (q == mayor_de_seis_cifras) {
    q = menor_de_seis_cifras;
    ++x;
  }
  char cifras[6];
  const std::size_t n = cifras_sin_ceros(q, cifras);
  if (x >= -4 && x < 6) {
    if (x < 0) {
      // 0.000ddd
      *p++ = '0';
      *p++ = '.';
      for (int i = -1; i > x; --i) *p++ = '0';
      std::memcpy(p, cifras, n);
      return p + n;
    }
    const std::size_t enteras = static_cast<std::size_t>(x) + 1;
    std::memcpy(p, cifras, enteras);
    p += enteras;
    if (n > enteras) {
      *p++ = '.';
      std::memcpy(p, cifras + enteras, n - enteras);
      p += n - enteras;
    }
    return p;
  }
  // d.ddddde+XX: the exponent is -5 or from 6 to 15 here.
  *p++ = cifras[0];
  if (n > 1) {
    *p++ = '.';
    std::memcpy(p, cifras + 1, n - 1);
    p += n - 1;
  }
  *p++ = 'e';
  *p++ = x < 0 ? '-' : '+';
  const int exponente = x < 0 ? -x : x;
  *p++ = static_cast<char>('0' + exponente / 10);
  *p++ = static_cast<char>('0' + exponente % 10);
  return p;
}

}  // namespace

char* escribir_g(char* destino, double valor) {
  // printf writes "nan" or "-nan"; some C++ libraries' to_chars write
  // "nan(ind)" or "nan(snan)" instead.
  if (std::isnan(valor)) {
    std::memcpy(destino, "nan", 3);
    return destino + 3;
  }
  const double magnitud = std::fabs(valor);
  if (magnitud >= menor_por_enteros && magnitud < mayor_por_enteros) {
    if (std::signbit(valor)) *destino++ = '-';
    return escribir_g_por_enteros(destino, magnitud);
  }
  return std::to_chars(destino, destino + max_largo_g, valor, std::chars_format::general, 6).ptr;
}

char* escribir_entero(char* destino, int valor, int ancho) {
  char cifras[max_largo_entero];
  const std::size_t largo =
      static_cast<std::size_t>(std::to_chars(cifras, cifras + sizeof cifras, valor).ptr - cifras);
  // %02d pads with zeros, after the sign, to its width; "-5" is two wide.
  const std::size_t minimo = static_cast<std::size_t>(ancho);
  std::size_t relleno = minimo > largo ? minimo - largo : 0;
  std::size_t desde = 0;
  if (relleno > 0 && cifras[0] == '-') {
    *destino++ = '-';
    desde = 1;
  }
  for (; relleno > 0; --relleno) *destino++ = '0';
  std::memcpy(destino, cifras + desde, largo - desde);
  return destino + largo - desde;
}

char* escribir_fijo(char* destino, double valor, int decimales) {
  if (std::isnan(valor)) {
    std::memcpy(destino, "nan", 3);
    return destino + 3;
  }
  const int escrito = std::snprintf(destino, max_largo_fijo, "%.*f", decimales, valor);
  return destino + (escrito > 0 ? escrito : 0);
}

}  // namespace calculadora
