#include "core/consola/formato.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/matematicas/entero128.h"

namespace calculadora {

namespace {

using std::uint64_t;

// === %g by integer rounding ===
//
// A double is m * 2^e with m a whole number below 2^53. From 1e-5 up to
// 2^53 its six significant digits are the whole number
// q = m * 2^e * 10^(5 - X), X the decimal exponent of its leading digit,
// rounded to nearest with ties to even as printf rounds the exact value.
// Both factors are worked out exactly on 64-bit halves (no 128-bit type,
// which 32-bit targets lack): for X <= 5, m * 5^(5 - X) fits 77 bits and
// the power of two is a shift; for X > 5, m over 10^(X - 5) * 2^-e is one
// 64-bit division, the divisor below 2^50. The remainder against half the
// divisor decides the rounding, so the digits are exactly printf's.

// The magnitudes this path takes: from the double nearest 1e-5 (a hair
// above 10^-5) up to below 2^53, the first double with no fraction bit
// left, so X is from -5 to 15.
constexpr double menor_por_enteros = 1e-5;
constexpr double mayor_por_enteros = 0x1p53;
constexpr int exponente_menor = -5;
constexpr int exponente_mayor = 15;

// The powers of ten from 10^-5 to 10^15 as the nearest doubles, to guess X
// to within one; the exact digits then settle it.
constexpr double potencias_de_diez[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,
                                        1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                        1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr uint64_t potencias_enteras_de_diez[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};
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
// below 2^53 and X within one of its decimal exponent, from -5 to 15. Then
// 2^e > 2^-70, and where X > 5 the divisor 10^(X - 5) * 2^-e is below 2^50.
[[gnu::hot]] Escalado escalar(uint64_t m, int e, int x) {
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

// Six significant digits, rounded as printf rounds: `entero` is the value
// times 10^(5 - x) cut to a whole number, within one of the six digits, and
// `resto` what the cut dropped. Inlined, so that every result's path, the
// 64-bit one, is compiled for its own range of x.
[[gnu::always_inline]] inline char* escribir_seis_cifras(char* p, uint64_t entero, Resto resto,
                                                         int x) {
  uint64_t q = entero;
  if (resto == Resto::mas_de_medio || (resto == Resto::medio && (q & 1) != 0)) ++q;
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
  // d.ddddde+XX, with a third digit of the exponent from 100 on.
  *p++ = cifras[0];
  if (n > 1) {
    *p++ = '.';
    std::memcpy(p, cifras + 1, n - 1);
    p += n - 1;
  }
  *p++ = 'e';
  *p++ = x < 0 ? '-' : '+';
  const int exponente = x < 0 ? -x : x;
  if (exponente >= 100) *p++ = static_cast<char>('0' + exponente / 100);
  *p++ = static_cast<char>('0' + exponente / 10 % 10);
  *p++ = static_cast<char>('0' + exponente % 10);
  return p;
}

// %g of a magnitude from 1e-5 up to below 2^53, its sign written already.
char* escribir_g_por_enteros(char* p, double magnitud) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitud);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;
  // A magnitude in [2^b, 2^(b+1)) has its decimal exponent at
  // floor(b * log10(2)) or one more; 1233 / 4096 is log10(2) closely
  // enough for every b here (from -17 to 52), and the shift rounds down.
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
  return escribir_seis_cifras(p, escalado.entero, escalado.resto, x);
}

// === Beyond 64 bits: the far magnitudes ===
//
// Below 1e-5 and from 2^53 up the same rounding takes whole numbers wider
// than 64 bits, here in 32-bit limbs (the widest product 64 bits, as on
// every platform). Below 1e-5 the value is m * 2^-k with k from 69 to 1074,
// and its six digits are m * 10^s * 2^-k for s = 5 - X, from 11 to 329:
// m * 10^s is below 2^(53 + 1093), 36 limbs, and the power of two is a
// shift, its dropped bits the remainder. From 2^53 up the value is the whole
// number m * 2^e, e from 1 to 971, below 2^1024 (32 limbs): dividing it by
// 10^9 while it keeps more than fifteen digits, and remembering whether any
// remainder was not zero, leaves below 10^15 the digits that matter and
// whether anything lies past them, which is all a rounding needs.

constexpr int limbs_largos = 40;

struct EnteroLargo {
  std::uint32_t d[limbs_largos];  // d[0] the least significant
  int n;                          // the limbs in use: d[n - 1] is not 0
};

constexpr std::uint32_t mil_millones = 1000000000;

// m * 2^e, for m below 2^53 and e from 0 to 971.
EnteroLargo entero_largo(uint64_t m, int e) {
  EnteroLargo x{};
  const int limb = e / 32;
  const int desplazamiento = e % 32;
  const uint64_t bajo = (m & 0xffffffffu) << desplazamiento;
  const uint64_t alto = (m >> 32) << desplazamiento;
  // The low bits of `alto` that `bajo` spills into are zeros.
  x.d[limb] = static_cast<std::uint32_t>(bajo);
  x.d[limb + 1] = static_cast<std::uint32_t>(bajo >> 32) | static_cast<std::uint32_t>(alto);
  x.d[limb + 2] = static_cast<std::uint32_t>(alto >> 32);
  x.n = limb + 3;
  while (x.n > 0 && x.d[x.n - 1] == 0) --x.n;
  return x;
}

void multiplicar(EnteroLargo& x, std::uint32_t factor) {
  uint64_t acarreo = 0;
  for (int i = 0; i < x.n; ++i) {
    const uint64_t t = uint64_t{x.d[i]} * factor + acarreo;
    x.d[i] = static_cast<std::uint32_t>(t);
    acarreo = t >> 32;
  }
  if (acarreo != 0) x.d[x.n++] = static_cast<std::uint32_t>(acarreo);
}

// Divides x by `divisor` in place; returns the remainder.
std::uint32_t dividir(EnteroLargo& x, std::uint32_t divisor) {
  uint64_t resto = 0;
  for (int i = x.n - 1; i >= 0; --i) {
    const uint64_t t = (resto << 32) | x.d[i];
    x.d[i] = static_cast<std::uint32_t>(t / divisor);
    resto = t % divisor;
  }
  while (x.n > 0 && x.d[x.n - 1] == 0) --x.n;
  return static_cast<std::uint32_t>(resto);
}

// The value of x, when it has at most two limbs.
uint64_t en_64_bits(const EnteroLargo& x) {
  return (x.n > 1 ? uint64_t{x.d[1]} << 32 : 0) | (x.n > 0 ? x.d[0] : 0);
}

bool bit_de(const EnteroLargo& x, int i) {
  return i / 32 < x.n && ((x.d[i / 32] >> (i % 32)) & 1u) != 0;
}

// Whether any bit of x below bit i is set.
bool bits_debajo(const EnteroLargo& x, int i) {
  for (int j = 0; j < i / 32 && j < x.n; ++j) {
    if (x.d[j] != 0) return true;
  }
  return i / 32 < x.n && (x.d[i / 32] & ((std::uint32_t{1} << (i % 32)) - 1)) != 0;
}

// m * 10^s * 2^-k cut to a whole number, for s >= 0, k > 64 and a result
// below 2^64.
Escalado escalar_largo(uint64_t m, int s, int k) {
  EnteroLargo x = entero_largo(m, 0);
  for (; s >= 9; s -= 9) multiplicar(x, mil_millones);
  multiplicar(x, static_cast<std::uint32_t>(potencias_enteras_de_diez[s]));
  uint64_t entero = 0;
  for (int i = 63; i >= 0; --i) entero = (entero << 1) | (bit_de(x, k + i) ? 1 : 0);
  const bool medio = bit_de(x, k - 1);
  const bool debajo = bits_debajo(x, k - 1);
  const Resto resto = medio ? (debajo ? Resto::mas_de_medio : Resto::medio)
                            : (debajo ? Resto::menos_de_medio : Resto::nada);
  return {entero, resto};
}

// A finite magnitude as m * 2^e, m a whole number below 2^53: subnormals
// (and 0) have no leading bit and the exponent of the smallest normals.
struct Partes {
  uint64_t m;
  int e;
};

Partes partes_de(double magnitud) {
  const uint64_t bits = std::bit_cast<uint64_t>(magnitud);
  const int campo = static_cast<int>(bits >> 52);
  const uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  if (campo == 0) return {m, -1074};
  return {m | (uint64_t{1} << 52), campo - 1075};
}

// %g of a magnitude below 1e-5, not 0, its sign written already. Kept out
// of line, as is the next, so that the common path stays as tight as
// before they came.
[[gnu::noinline]] char* escribir_g_pequeno(char* p, double magnitud) {
  const auto [m, e] = partes_de(magnitud);
  // The binary exponent b of the top bit, from -1074 to -17, gives the
  // decimal one within one, as above; 1233 / 4096 errs by less than 0.005
  // over these b.
  const int b = e + static_cast<int>(std::bit_width(m)) - 1;
  int x = (b * 1233) >> 12;
  Escalado escalado = escalar_largo(m, 5 - x, -e);
  while (escalado.entero >= mayor_de_seis_cifras) escalado = escalar_largo(m, 5 - ++x, -e);
  while (escalado.entero < menor_de_seis_cifras) escalado = escalar_largo(m, 5 - --x, -e);
  return escribir_seis_cifras(p, escalado.entero, escalado.resto, x);
}

// %g of a finite magnitude from 2^53 up, its sign written already.
[[gnu::noinline]] char* escribir_g_grande(char* p, double magnitud) {
  const auto [m, e] = partes_de(magnitud);
  EnteroLargo x = entero_largo(m, e);
  constexpr uint64_t quince_cifras = 1000000000000000;
  int quitadas = 0;
  bool debajo = false;
  while (x.n > 2 || en_64_bits(x) >= quince_cifras) {
    debajo = dividir(x, mil_millones) != 0 || debajo;
    quitadas += 9;
  }
  // Now from 10^6 up to below 10^15: its digits past the sixth go too,
  // one at least.
  const uint64_t cabeza = en_64_bits(x);
  int sobran = 1;
  while (cabeza >= potencias_enteras_de_diez[sobran] * mayor_de_seis_cifras) ++sobran;
  const uint64_t divisor = potencias_enteras_de_diez[sobran];
  const uint64_t resto = cabeza % divisor;
  const uint64_t medio = divisor / 2;
  const Resto como = resto < medio   ? (resto != 0 || debajo ? Resto::menos_de_medio : Resto::nada)
                     : resto > medio ? Resto::mas_de_medio
                     : debajo        ? Resto::mas_de_medio
                                     : Resto::medio;
  return escribir_seis_cifras(p, cabeza / divisor, como, quitadas + sobran + 5);
}

// Every digit of the whole number m * 2^e, e from 1 to 971.
char* escribir_entero_largo(char* p, uint64_t m, int e) {
  EnteroLargo x = entero_largo(m, e);
  // Nine digits a division, the last ones first, from the end of the room.
  char cifras[max_largo_fijo];
  char* fin = cifras + sizeof cifras;
  char* q = fin;
  while (x.n > 0) {
    std::uint32_t trozo = dividir(x, mil_millones);
    for (int i = 0; i < 9; ++i) {
      *--q = static_cast<char>('0' + trozo % 10);
      trozo /= 10;
    }
  }
  while (*q == '0') ++q;
  std::memcpy(p, q, static_cast<std::size_t>(fin - q));
  return p + (fin - q);
}

}  // namespace

[[gnu::hot]] char* escribir_g(char* destino, double valor) {
  // printf writes "nan" or "-nan"; the messages choose where the sign shows.
  if (std::isnan(valor)) {
    std::memcpy(destino, "nan", 3);
    return destino + 3;
  }
  const double magnitud = std::fabs(valor);
  if (std::signbit(valor)) *destino++ = '-';
  if (magnitud >= menor_por_enteros && magnitud < mayor_por_enteros) {
    return escribir_g_por_enteros(destino, magnitud);
  }
  if (magnitud == 0) {
    *destino = '0';
    return destino + 1;
  }
  if (std::isinf(magnitud)) {
    std::memcpy(destino, "inf", 3);
    return destino + 3;
  }
  return magnitud < menor_por_enteros ? escribir_g_pequeno(destino, magnitud)
                                      : escribir_g_grande(destino, magnitud);
}

[[gnu::hot]] char* escribir_entero(char* destino, int valor, int ancho) {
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

// %.Nf rounds the exact value times 10^N to a whole number, ties to even.
// Below 2^53 that is m * 10^N * 2^-k, the product below 2^63 for N <= 3
// and k >= 0 there, so one shift gives it and the bits shifted out its
// remainder. From 2^53 up a double is a whole number: its digits, then the
// zeros of the decimals.
char* escribir_fijo(char* destino, double valor, int decimales) {
  if (std::isnan(valor)) {
    std::memcpy(destino, "nan", 3);
    return destino + 3;
  }
  char* p = destino;
  if (std::signbit(valor)) *p++ = '-';
  const double magnitud = std::fabs(valor);
  if (std::isinf(magnitud)) {
    std::memcpy(p, "inf", 3);
    return p + 3;
  }
  const auto [m, e] = partes_de(magnitud);
  const std::size_t n = static_cast<std::size_t>(decimales);
  if (e > 0) {
    p = escribir_entero_largo(p, m, e);
    if (n > 0) {
      *p++ = '.';
      std::memset(p, '0', n);
      p += n;
    }
    return p;
  }
  const uint64_t escala = potencias_enteras_de_diez[n];
  const uint64_t producto = m * escala;
  const int k = -e;
  uint64_t q = 0;
  Resto resto = producto == 0 ? Resto::nada : Resto::menos_de_medio;
  if (k == 0) {
    q = producto;
    resto = Resto::nada;
  } else if (k < 64) {
    q = producto >> k;
    resto =
        comparar_con_medio({0, producto & ((uint64_t{1} << k) - 1)}, {0, uint64_t{1} << (k - 1)});
  }
  // From k = 64 on the product, below 2^63, is less than half a unit.
  if (resto == Resto::mas_de_medio || (resto == Resto::medio && (q & 1) != 0)) ++q;
  // The whole part, then the decimals with their leading zeros.
  char cifras[24];
  char* fin = cifras + sizeof cifras;
  char* c = fin;
  for (std::size_t i = 0; i < n; ++i) {
    *--c = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  if (n > 0) *--c = '.';
  do {
    *--c = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  std::memcpy(p, c, static_cast<std::size_t>(fin - c));
  return p + (fin - c);
}

}  // namespace calculadora
