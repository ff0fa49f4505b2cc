#include "core/matematicas/precision.h"

#include <bit>
#include <cstring>
#include <limits>

namespace calculadora {

namespace {

using u32 = std::uint32_t;

Fijo vacio(int n) {
  Fijo x;
  x.n = n;
  std::memset(x.d, 0, sizeof(u32) * static_cast<unsigned>(n));
  return x;
}

// The size of x, as a non-negative number of the same limbs.
Fijo magnitud(const Fijo& x) { return es_negativo(x) ? opuesto(x) : x; }

// a >= b, both read as unsigned integers of n limbs.
bool mayor_o_igual(const u32* a, const u32* b, int n) {
  for (int i = n - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] > b[i];
  }
  return true;
}

void restar_en(u32* a, const u32* b, int n) {
  std::uint64_t prestamo = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t r = static_cast<std::uint64_t>(a[i]) - b[i] - prestamo;
    a[i] = static_cast<u32>(r);
    prestamo = (r >> 32) & 1;
  }
}

// Bit `i` of an unsigned integer of limbs.
u32 bit(const u32* a, int i) { return (a[i / 32] >> (i % 32)) & 1u; }

// The 32 bits from bit `desde` up of an unsigned integer of n limbs, the
// bits outside it read as 0.
u32 trozo(const u32* a, int n, int desde) {
  if (desde <= -32) return 0;
  if (desde < 0) return a[0] << -desde;
  const int limb = desde / 32, dentro = desde % 32;
  u32 r = limb < n ? a[limb] >> dentro : 0u;
  if (dentro != 0 && limb + 1 < n) r |= a[limb + 1] << (32 - dentro);
  return r;
}

// A double with the value 2^s, for s from -1074 to 1023.
double potencia_de_2(int s) {
  const std::uint64_t bits =
      s >= -1022 ? static_cast<std::uint64_t>(s + 1023) << 52 : std::uint64_t{1} << (s + 1074);
  return std::bit_cast<double>(bits);
}

}  // namespace

Fijo fijo_entero(std::int32_t k, int n) {
  Fijo x = vacio(n);
  x.d[n - 1] = static_cast<u32>(k);
  return x;
}

Fijo fijo_de(double valor, int n) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(valor);
  const bool negativo = (bits >> 63) != 0;
  const int campo = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t cifras = bits & ((std::uint64_t{1} << 52) - 1);
  // valor = cifras * 2^(escala) with cifras a whole number.
  int escala;
  if (campo == 0) {
    escala = -1074;
  } else {
    cifras |= std::uint64_t{1} << 52;
    escala = campo - 1075;
  }
  Fijo x = vacio(n);
  // In units: cifras * 2^(escala + fraction bits).
  const int desplazamiento = escala + bits_de_fraccion(n);
  if (desplazamiento <= -64) {
    cifras = 0;
  } else if (desplazamiento < 0) {
    cifras >>= -desplazamiento;
  }
  const int base = desplazamiento > 0 ? desplazamiento : 0;
  for (int i = 0; i < 2; ++i) {
    const u32 parte = static_cast<u32>(cifras >> (32 * i));
    if (parte == 0) continue;
    const int posicion = base + 32 * i;
    const int limb = posicion / 32, dentro = posicion % 32;
    x.d[limb] |= parte << dentro;
    if (dentro != 0 && limb + 1 < n) x.d[limb + 1] |= parte >> (32 - dentro);
  }
  // The cut above went towards zero, for either sign: below 1 unit.
  return negativo ? opuesto(x) : x;
}

bool es_negativo(const Fijo& x) { return (x.d[x.n - 1] >> 31) != 0; }

bool es_cero(const Fijo& x) {
  for (int i = 0; i < x.n; ++i) {
    if (x.d[i] != 0) return false;
  }
  return true;
}

Fijo mas(const Fijo& x, const Fijo& y) {
  Fijo r;
  r.n = x.n;
  std::uint64_t acarreo = 0;
  for (int i = 0; i < x.n; ++i) {
    const std::uint64_t s = static_cast<std::uint64_t>(x.d[i]) + y.d[i] + acarreo;
    r.d[i] = static_cast<u32>(s);
    acarreo = s >> 32;
  }
  return r;
}

Fijo menos(const Fijo& x, const Fijo& y) {
  Fijo r = x;
  restar_en(r.d, y.d, x.n);
  return r;
}

Fijo opuesto(const Fijo& x) {
  Fijo r;
  r.n = x.n;
  std::uint64_t acarreo = 1;
  for (int i = 0; i < x.n; ++i) {
    const std::uint64_t s = static_cast<std::uint64_t>(~x.d[i]) + acarreo;
    r.d[i] = static_cast<u32>(s);
    acarreo = s >> 32;
  }
  return r;
}

Fijo mas_unidades(const Fijo& x, std::int64_t k) {
  Fijo y = vacio(x.n);
  const std::uint64_t tamano = static_cast<std::uint64_t>(k < 0 ? -k : k);
  y.d[0] = static_cast<u32>(tamano);
  if (x.n > 1) y.d[1] = static_cast<u32>(tamano >> 32);
  return k < 0 ? menos(x, y) : mas(x, y);
}

Fijo por(const Fijo& x, const Fijo& y) {
  const int n = x.n;
  const Fijo a = magnitud(x), b = magnitud(y);
  u32 producto[2 * limbs_maximos] = {};
  for (int i = 0; i < n; ++i) {
    if (a.d[i] == 0) continue;
    std::uint64_t acarreo = 0;
    for (int j = 0; j < n; ++j) {
      const std::uint64_t t =
          static_cast<std::uint64_t>(a.d[i]) * b.d[j] + producto[i + j] + acarreo;
      producto[i + j] = static_cast<u32>(t);
      acarreo = t >> 32;
    }
    producto[i + n] = static_cast<u32>(acarreo);
  }
  // The product has 2(n-1) limbs of fraction; the lower n-1 are dropped.
  Fijo r;
  r.n = n;
  std::memcpy(r.d, producto + (n - 1), sizeof(u32) * static_cast<unsigned>(n));
  return es_negativo(x) != es_negativo(y) ? opuesto(r) : r;
}

Fijo por_entero(const Fijo& x, std::int64_t k) {
  const Fijo a = magnitud(x);
  const std::uint64_t tamano = static_cast<std::uint64_t>(k < 0 ? -k : k);
  Fijo r;
  r.n = x.n;
  std::uint64_t acarreo = 0;
  for (int i = 0; i < x.n; ++i) {
    const std::uint64_t t = static_cast<std::uint64_t>(a.d[i]) * static_cast<u32>(tamano) + acarreo;
    r.d[i] = static_cast<u32>(t);
    acarreo = t >> 32;
  }
  return es_negativo(x) != (k < 0) ? opuesto(r) : r;
}

Fijo entre_entero(const Fijo& x, std::uint32_t k) {
  const Fijo a = magnitud(x);
  Fijo r;
  r.n = x.n;
  std::uint64_t resto = 0;
  for (int i = x.n - 1; i >= 0; --i) {
    const std::uint64_t actual = (resto << 32) | a.d[i];
    r.d[i] = static_cast<u32>(actual / k);
    resto = actual % k;
  }
  return es_negativo(x) ? opuesto(r) : r;
}

// Long division one bit at a time: |x| * 2^(fraction bits) / |y| as whole
// numbers, the remainder always below |y|, so the quotient's bits are exact
// and only the remainder is dropped.
Fijo entre(const Fijo& x, const Fijo& y) {
  const int n = x.n;
  const int fraccion = bits_de_fraccion(n);
  const Fijo a = magnitud(x), b = magnitud(y);
  Fijo q = vacio(n);
  u32 divisor[limbs_maximos + 1] = {};
  std::memcpy(divisor, b.d, sizeof(u32) * static_cast<unsigned>(n));
  u32 resto[limbs_maximos + 1] = {};
  const int alto = posicion_bit_alto(a);
  // The dividend is a * 2^fraccion: its bits from alto + fraccion down.
  for (int i = alto + fraccion; i >= 0; --i) {
    u32 entra = i >= fraccion ? bit(a.d, i - fraccion) : 0u;
    for (int k = 0; k <= n; ++k) {
      const u32 sale = resto[k] >> 31;
      resto[k] = (resto[k] << 1) | entra;
      entra = sale;
    }
    if (mayor_o_igual(resto, divisor, n + 1)) {
      restar_en(resto, divisor, n + 1);
      if (i < 32 * n) q.d[i / 32] |= 1u << (i % 32);
    }
  }
  return es_negativo(x) != es_negativo(y) ? opuesto(q) : q;
}

Fijo por_potencia_de_2(const Fijo& x, int s) {
  const int n = x.n;
  Fijo r = vacio(n);
  if (s >= 0) {
    const int limbs = s / 32, dentro = s % 32;
    for (int i = n - 1; i >= limbs; --i) {
      u32 v = x.d[i - limbs] << dentro;
      if (dentro != 0 && i - limbs - 1 >= 0) v |= x.d[i - limbs - 1] >> (32 - dentro);
      r.d[i] = v;
    }
    return r;
  }
  // An arithmetic shift to the right: the sign's bits come in at the top.
  const u32 relleno = es_negativo(x) ? 0xffffffffu : 0u;
  const int t = -s;
  const int limbs = t / 32, dentro = t % 32;
  for (int i = 0; i < n; ++i) {
    const int j = i + limbs;
    const u32 bajo = j < n ? x.d[j] : relleno;
    const u32 alto = j + 1 < n ? x.d[j + 1] : relleno;
    r.d[i] = dentro == 0 ? bajo : (bajo >> dentro) | (alto << (32 - dentro));
  }
  return r;
}

Fijo con_limbs(const Fijo& x, int n) {
  Fijo r = vacio(n);
  if (n >= x.n) {
    std::memcpy(r.d + (n - x.n), x.d, sizeof(u32) * static_cast<unsigned>(x.n));
  } else {
    std::memcpy(r.d, x.d + (x.n - n), sizeof(u32) * static_cast<unsigned>(n));
  }
  return r;
}

int posicion_bit_alto(const Fijo& x) {
  for (int i = x.n - 1; i >= 0; --i) {
    if (x.d[i] != 0) return 32 * i + 31 - std::countl_zero(x.d[i]);
  }
  return -1;
}

double redondeado(const Fijo& x, int escala) {
  const bool negativo = es_negativo(x);
  const Fijo a = magnitud(x);
  const int alto = posicion_bit_alto(a);
  if (alto < 0) return negativo ? -0.0 : 0.0;
  // The 64 bits from the top one down, and whether any bit below them is set.
  const int bajo = alto - 63;
  const std::uint64_t cifras =
      trozo(a.d, a.n, bajo) | static_cast<std::uint64_t>(trozo(a.d, a.n, bajo + 32)) << 32;
  bool debajo = false;
  if (bajo > 0) {
    const int limb = bajo / 32;
    for (int i = 0; i < limb && !debajo; ++i) debajo = a.d[i] != 0;
    if (bajo % 32 != 0) debajo = debajo || (a.d[limb] << (32 - bajo % 32)) != 0;
  }
  return redondeado(negativo, cifras, debajo,
                    static_cast<long>(alto) + escala - bits_de_fraccion(x.n));
}

double redondeado(bool negativo, std::uint64_t cifras, bool debajo, long exponente) {
  double r;
  if (exponente > 1023) {
    r = std::numeric_limits<double>::infinity();
  } else if (exponente < -1075) {
    r = 0.0;
  } else {
    const int e = static_cast<int>(exponente);
    // The bits the double keeps: 53, fewer in the subnormal range.
    const int guarda = e >= -1022 ? 53 : 1075 + e;
    std::uint64_t q;
    bool mitad, resto;
    if (guarda == 0) {
      q = 0;
      mitad = true;
      resto = (cifras << 1) != 0 || debajo;
    } else {
      q = cifras >> (64 - guarda);
      const std::uint64_t fuera = cifras << guarda;
      mitad = (fuera >> 63) != 0;
      resto = (fuera << 1) != 0 || debajo;
    }
    if (mitad && (resto || (q & 1) != 0)) ++q;
    // q * 2^(e + 1 - guarda) is exact, or overflows to infinity as it
    // should when rounding carried past the largest double.
    r = static_cast<double>(q) * potencia_de_2(e + 1 - guarda);
  }
  return negativo ? -r : r;
}

// === The constants ===

namespace {

// atanh(1/q) = sum of 1 / ((2i+1) q^(2i+1)), alternating for atan.
// Each term makes two cuts below 1 unit and the powers carry at most 2 units
// of error, so the sum is within 3 units per term; a few thousand terms at
// the most, far below the two guard limbs each constant is worked out with.
Fijo serie_arco(u32 q, bool alterna, int n) {
  Fijo suma = vacio(n);
  Fijo potencia = entre_entero(fijo_entero(1, n), q);
  const u32 q2 = q * q;
  for (u32 i = 0; !es_cero(potencia); ++i) {
    const Fijo termino = entre_entero(potencia, 2 * i + 1);
    suma = alterna && (i % 2 == 1) ? menos(suma, termino) : mas(suma, termino);
    potencia = entre_entero(potencia, q2);
  }
  return suma;
}

Fijo calcular_ln2(int n) { return por_entero(serie_arco(3, false, n), 2); }

// ln 10 = 3 ln 2 + ln(5/4), and ln(5/4) = 2 atanh(1/9).
Fijo calcular_inverso_de_ln10(int n) {
  const Fijo ln10 = mas(por_entero(calcular_ln2(n), 3), por_entero(serie_arco(9, false, n), 2));
  return entre(fijo_entero(1, n), ln10);
}

// pi/2 = 8 atan(1/5) - 2 atan(1/239): twice Machin's formula for pi/4.
Fijo calcular_pi_medios(int n) {
  return menos(por_entero(serie_arco(5, true, n), 8), por_entero(serie_arco(239, true, n), 2));
}

struct Guardada {
  int n = 0;
  Fijo valor;
};

// Worked out with two limbs more than asked, so that cutting it to the
// limbs asked for leaves it within 1 unit and a tiny fraction of one.
Fijo guardada(Guardada& g, int n, Fijo (*calcular)(int)) {
  if (g.n < n + 2) {
    g.n = n + 2;
    g.valor = calcular(n + 2);
  }
  return con_limbs(g.valor, n);
}

}  // namespace

Fijo ln2(int n) {
  static Guardada g;
  return guardada(g, n, calcular_ln2);
}

Fijo inverso_de_ln10(int n) {
  static Guardada g;
  return guardada(g, n, calcular_inverso_de_ln10);
}

Fijo pi_medios(int n) {
  static Guardada g;
  return guardada(g, n, calcular_pi_medios);
}

// 1 / (pi/2) with pi/2 within 2 units: the quotient's cut and the error of
// pi/2 over (pi/2)^2 keep it within 2 units.
const Fijo& dos_entre_pi(int bits) {
  static Fijo valor = {};
  const int n = (bits + 31) / 32 + 1;
  if (valor.n < n) {
    valor = entre(fijo_entero(1, n), pi_medios(n));
  }
  return valor;
}

}  // namespace calculadora
