#include "core/matematicas/rapidas.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/matematicas/doble_doble.h"
#include "core/matematicas/entero128.h"
#include "core/matematicas/exponencial_y_logaritmo.h"
#include "core/matematicas/producto_fusionado.h"
#include "core/matematicas/tablas_rapidas.h"
#include "core/matematicas/tablas_seno.h"

// Each function below works f(x) out as a double-double v with a bound e on
// its error, |f(x) - v| <= e, and hands both to Ziv's rounding test. The
// bounds are worked out at each step below, for the arguments each step is
// called with; the ones the test gets are those bounds rounded up, by a
// factor of two at least, so that the few roundings of the bound's own
// arithmetic cannot take it below the truth. An error bound of 2^-76 of the
// result leaves the test undecided once in about 2^23 arguments.

namespace calculadora {

namespace {

namespace t = tablas_rapidas;

// Ziv's test: the exact value lies in [alto + bajo - error, alto + bajo +
// error]; if both ends round to the same double, that double is the
// correctly rounded value, rounding to nearest being monotonic. Each end is
// alto + (bajo +- margen) with one rounding each: the sum in parentheses may
// fall short of bajo +- error by half an ulp of itself, which the margin's
// 2^-50 (|bajo| + error) covers, and the outer sum is then a correct
// rounding of a number beyond the end.
bool redondeo_decidido(double alto, double bajo, double error, double* respuesta) {
  const double margen = error + (std::fabs(bajo) + error) * 0x1p-50;
  const double arriba = alto + (bajo + margen);
  const double abajo = alto + (bajo - margen);
  if (arriba != abajo) {
    return false;
  }
  *respuesta = arriba;
  return true;
}

// The nearest integer to x, for |x| < 2^51: adding 1.5 * 2^52 leaves no
// digit after the point, and rounds to nearest.
double entero_mas_cercano(double x) { return (x + 0x1.8p52) - 0x1.8p52; }

// A value as a double-double, with a bound on its absolute error: what the
// logarithm and the sine and cosine of a reduced argument give.
struct AproximacionDobleDoble {
  DobleDoble valor;
  double error;
};

// === The exponential ===

// What the exponential gives: e^x = valor * 2^escala, with a bound on the
// relative error of valor.
struct AproximacionEscalada {
  DobleDoble valor;
  int escala;
  double error_relativo;
};

// e^(xa + xb), for |xa| <= 745.2 and |xb| <= 2^-43.
//
// x = k ln2/128 + r, k the nearest integer to x 128/ln2, |r| <= 0.00271:
// e^x = 2^(k >> 7) * 2^((k & 127)/128) * e^r, the middle factor from the
// table. ln2/128 comes in three parts, the first two of 32 bits, so that
// k times each of them is exact (|k| < 2^18); xa - k c1 is exact, both
// being multiples of 2^-61 (|xa| > 0.0027 when k != 0, and c1's last digit
// is 2^-36) less than 2^-8 apart. r is then within 2^-95 of the
// exact xa + xb - k ln2/128 (2^-104 when xb = 0): the third part's error
// times k is below 2^-106, and the low part's two roundings below 2^-96.
//
// e^r - 1 = r + r^2/2 + r^3 q(r), q's Taylor series cut after r^5/8!, which
// leaves out less than r^9/9! < 2^-95. r^2 is exact from the high part
// (Dekker's product), the cross term 2 rh rl rounded; r^3 q(r), below
// 2^-28.2, is worked out in doubles with a relative error below 8 * 2^-53
// (two roundings for the cube, three for the low part left out, the
// coefficient 1/6 and two more in Horner's steps), so within 2^-78.2. The
// four sums of the low part of e^r - 1 and the three of the product by the
// table's 2^(j/128) = T round values below 2^-27, each within 2^-80. With
// T's own error, below 2^-106, the result is within 2.1 * 2^-78 < 2^-76.9
// of e^(xa + xb) times e^(error of r), and that factor's own error is
// added by the callers, which know it.
AproximacionEscalada exponencial_doble_doble(double xa, double xb) {
  const double kd = entero_mas_cercano(xa * t::ciento_veintiocho_entre_ln2);
  const int k = static_cast<int>(kd);
  const double t1 = xa - kd * t::ln2_128_1;
  const DobleDoble r1 = suma_exacta(t1, -(kd * t::ln2_128_2));
  const DobleDoble r = suma_exacta(r1.alto, r1.bajo + (xb - kd * t::ln2_128_3));
  const double rh = r.alto;
  const double rl = r.bajo;

  const double q =
      rh * rh * rh *
      (1.0 / 6 +
       rh * (1.0 / 24 + rh * (1.0 / 120 + rh * (1.0 / 720 + rh * (1.0 / 5040 + rh / 40320)))));
  // Below 2^-968 the cuadrado's low part is not exact, but then it is
  // below 2^-1000 against a result near 1.
  const DobleDoble cuadrado = producto_exacto(rh, rh);
  const DobleDoble e1 = suma_rapida(rh, cuadrado.alto * 0.5);
  const double e_bajo = e1.bajo + (rl + (cuadrado.bajo * 0.5 + (rh * rl + q)));

  const double* tabla = t::dos_a_la[k & 127];
  const DobleDoble p = producto_exacto(tabla[0], e1.alto);
  const double bajo = p.bajo + (tabla[1] + (tabla[0] * e_bajo + tabla[1] * e1.alto));
  const DobleDoble s = suma_rapida(tabla[0], p.alto);
  return {suma_rapida(s.alto, s.bajo + bajo), k >> 7, 0x1p-76};
}

// ln(2^1024 (1 - 2^-54)), from where e^x rounds to infinity, is
// 709.7827128933840; ln(2^-1075), below which it rounds to 0, is
// -745.1332191019412.
constexpr double umbral_infinito = 709.79;
constexpr double umbral_cero = -745.14;

// Ziv's test for 2^escala (alto + bajo) given the bound on the relative
// error of alto + bajo, a normalized double-double: the margin of
// redondeo_decidido, at every scale (exponencial_y_logaritmo.h).
bool redondeo_escalado_decidido(const AproximacionEscalada& e, double error_relativo,
                                double* respuesta) {
  const double error = error_relativo * e.valor.alto;
  const double margen = error + (std::fabs(e.valor.bajo) + error) * 0x1p-50;
  return redondeo_escalado(e.valor.alto, e.valor.bajo, margen, e.escala, respuesta);
}

// === The logarithm ===

// ln x for x > 0 finite, subnormals included.
//
// x = 2^e m, m in [1, 2); i = (m - 1) 256 rounded to an integer, c the
// table's double next to 1/(1 + i/256), z = m c - 1, exact as a
// double-double (Dekker's product, then m c - 1 by Sterbenz), |z| <=
// 2^-9 + 2^-52. ln x = e ln2 - ln c + ln(1 + z); from i = 106 on (m above
// sqrt 2) the table holds -ln(2c) and e is one higher, so that the three
// terms never cancel: e != 0 only for a result above 0.34, and then the
// table's term is at most 0.35.
//
// ln(1 + z) = z - z^2/2 + z^3 p(z), p(z) = 1/3 - z/4 + ... cut after
// z^7/10, which leaves out less than 2^-75.4 |z|^3. z^2 and z^3 are
// double-doubles within 2^-104 of their value (exact products and the
// cross terms rounded), p(z) is 1/3 as a double-double plus a tail below
// 2^-10.9 worked out in doubles, within 2^-62.5 of p(z) (a few roundings of
// the tail, and 1/5, 1/7, 1/9 rounded). So z^3 p(z) is within 2^-62.4
// |z|^3, and everything else (e ln2 in three parts, the table's -ln c, the
// four double-double sums, the products) within 2^-102 (|e ln2| + |ln c| +
// |z|) of its value. The bound given, 2^-100 (|e ln2| + |ln c| + |z|) +
// 2^-61 |z|^3, is that, doubled: relative to the result, 2^-80 next to 1,
// 2^-98 away from it.
AproximacionDobleDoble logaritmo_doble_doble(double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  if (e == -1023) {
    bits = std::bit_cast<std::uint64_t>(x * 0x1p54);
    e = static_cast<int>(bits >> 52) - 1023 - 54;
  }
  const std::uint64_t fraccion = bits & ((std::uint64_t{1} << 52) - 1);
  const double m = std::bit_cast<double>(fraccion | (std::uint64_t{1023} << 52));
  const int i = static_cast<int>((fraccion + (std::uint64_t{1} << 43)) >> 44);
  const t::EntradaLog& entrada = t::logaritmos[i];
  if (i >= t::log_desde_mitad) {
    ++e;
  }

  const DobleDoble mc = producto_exacto(m, entrada.c);
  const DobleDoble z = suma_exacta(mc.alto - 1.0, mc.bajo);
  const double zh = z.alto;
  const double zl = z.bajo;

  const DobleDoble cuadrado = producto_exacto(zh, zh);
  const DobleDoble cubo_alto = producto_exacto(cuadrado.alto, zh);
  const DobleDoble cubo =
      suma_rapida(cubo_alto.alto, cubo_alto.bajo + (cuadrado.bajo * zh + 3.0 * cuadrado.alto * zl));
  const double cola =
      zh * (-0.25 + zh * (0.2 + zh * (-1.0 / 6 +
                                      zh * (1.0 / 7 + zh * (-0.125 + zh * (1.0 / 9 - zh * 0.1))))));
  const DobleDoble p = suma_rapida(0x1.5555555555555p-2, 0x1.5555555555555p-56 + cola);
  const DobleDoble termino3 = producto(cubo, p);
  const DobleDoble menos_medio_cuadrado = {-0.5 * cuadrado.alto, -(0.5 * cuadrado.bajo + zh * zl)};
  const DobleDoble ln1z = suma(suma(z, menos_medio_cuadrado), termino3);

  const double ed = e;
  const DobleDoble e_ln2 = suma_exacta(ed * t::ln2_1, ed * t::ln2_2);
  const DobleDoble e_ln2_entero = suma_rapida(e_ln2.alto, e_ln2.bajo + ed * t::ln2_3);
  const DobleDoble menos_ln_c = {entrada.menos_ln[0], entrada.menos_ln[1]};
  const DobleDoble valor = suma(suma(e_ln2_entero, menos_ln_c), ln1z);

  const double error =
      0x1p-100 * (std::fabs(e_ln2_entero.alto) + std::fabs(menos_ln_c.alto) + std::fabs(zh)) +
      0x1p-61 * std::fabs(cubo.alto);
  return {valor, error};
}

// === sin and cos ===

// The argument of sine and cosine reduced in double-double.
struct ArgumentoReducidoDobleDoble {
  DobleDoble r;   // x = k pi/2 + r, |r| <= pi/4 (1 + 2^-40)
  int cuadrante;  // k mod 4
  double error;   // absolute, on r
};

// Below this the reduction is Cody and Waite's, k < 2^20.
constexpr double mayor_cody_waite = 1e6;

// k the nearest integer to x 2/pi, and x - k pi/2 with pi/2 in four parts,
// the first three of 33 bits, so that k times each is exact. x - k p1 is
// exact: both are multiples of 2^-53 (|x| >= 0.78 when k != 0, and p1's
// last digit is 2^-32) less than 1 apart. The next two subtractions are
// Knuth's exact sums; what is rounded is the sum of their two errors, each
// below 2^-53 of the terms (2^-105 (|t1| + |k| 2^-32)), and k p4 (2^-79)
// taken off it, within 2^-104 (|t1| + |k| 2^-32) + 2^-132. The digits of
// pi/2 left out weigh less than k 2^-152 < 2^-132.
ArgumentoReducidoDobleDoble reducir_cody_waite(double x) {
  const double kd = entero_mas_cercano(x * t::dos_entre_pi);
  const double t1 = x - kd * t::pi_2_1;
  const DobleDoble a = suma_exacta(t1, -(kd * t::pi_2_2));
  const DobleDoble b = suma_exacta(a.alto, -(kd * t::pi_2_3));
  const DobleDoble r = suma_exacta(b.alto, (a.bajo + b.bajo) - kd * t::pi_2_4);
  const double error = 0x1p-102 * (std::fabs(t1) + std::fabs(kd) * 0x1p-32) + 0x1p-129;
  return {r, static_cast<int>(static_cast<std::int64_t>(kd) & 3), error};
}

// Payne and Hanek's reduction, exact to 2^-136 for every double from 2^-33
// up: with |x| = m 2^e, m an integer of 53 bits, x 2/pi = sum over j of
// b_j m 2^(e - j), b_j the j-th binary digit of 2/pi. The terms up to
// j = e - 2 are multiples of 4, and leave the quadrant as it is; the next
// 192 digits, times m, give the quadrant in the integer part and the
// fraction f of a quarter turn to 2^-190; the digits after them add less
// than m 2^-190 < 2^-137. The quarter turn's fraction is a double-double
// within 2^-101 of f (six sums of the 32-bit words), and r = f pi/2 within
// 2^-101 |r| + 2^-136.
ArgumentoReducidoDobleDoble reducir_payne_hanek(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  const int e = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);

  // The window starts at digit e - 1 of 2/pi, bit e + 62 of the table (64
  // zero digits in front).
  const int inicio = e + 62;
  const int palabra = inicio / 32;
  const int desplazamiento = inicio % 32;
  std::uint32_t ventana[6];  // most significant first
  for (int i = 0; i < 6; ++i) {
    const std::uint64_t dos =
        (static_cast<std::uint64_t>(t::bits_dos_entre_pi[palabra + i]) << 32) |
        t::bits_dos_entre_pi[palabra + i + 1];
    ventana[i] = static_cast<std::uint32_t>(dos >> (32 - desplazamiento));
  }

  // m times the window, 256 bits, the least significant word first: the
  // integer part is the top two words, the fraction the other six.
  std::uint32_t producto_m[8] = {};
  const std::uint64_t mitades[2] = {m & 0xFFFFFFFF, m >> 32};
  for (int a = 0; a < 2; ++a) {
    std::uint64_t acarreo = 0;
    for (int i = 0; i < 6; ++i) {
      const int lugar = a + i;
      const std::uint64_t suma_parcial = mitades[a] * ventana[5 - i] + producto_m[lugar] + acarreo;
      producto_m[lugar] = static_cast<std::uint32_t>(suma_parcial);
      acarreo = suma_parcial >> 32;
    }
    for (int lugar = a + 6; lugar < 8 && acarreo != 0; ++lugar) {
      const std::uint64_t suma_parcial = producto_m[lugar] + acarreo;
      producto_m[lugar] = static_cast<std::uint32_t>(suma_parcial);
      acarreo = suma_parcial >> 32;
    }
  }
  // The product is x 2/pi times 2^190: times 4 more puts the point between
  // the two halves.
  for (int i = 7; i > 0; --i) {
    producto_m[i] = (producto_m[i] << 2) | (producto_m[i - 1] >> 30);
  }
  producto_m[0] <<= 2;
  int cuadrante = static_cast<int>(producto_m[6] & 3);

  // A fraction of a half or more is taken as one quarter more and a
  // negative fraction: 2^192 minus it, negated.
  const bool negativo = (producto_m[5] >> 31) != 0;
  if (negativo) {
    std::uint64_t acarreo = 1;
    for (int i = 0; i < 6; ++i) {
      const std::uint64_t v = static_cast<std::uint64_t>(~producto_m[i]) + acarreo;
      producto_m[i] = static_cast<std::uint32_t>(v);
      acarreo = v >> 32;
    }
    cuadrante = (cuadrante + 1) & 3;
  }
  DobleDoble f = {0.0, 0.0};
  double peso = 0x1p-32;
  for (int i = 5; i >= 0; --i) {
    f = suma(f, {static_cast<double>(producto_m[i]) * peso, 0.0});
    peso *= 0x1p-32;
  }
  DobleDoble r = producto(f, DobleDoble{t::pi_medios[0], t::pi_medios[1]});
  if (negativo) {
    r = {-r.alto, -r.bajo};
  }
  const double error = 0x1p-100 * std::fabs(r.alto) + 0x1p-135;
  if (x < 0) {
    r = {-r.alto, -r.bajo};
    cuadrante = (4 - cuadrante) & 3;
  }
  return {r, cuadrante, error};
}

ArgumentoReducidoDobleDoble reducir_doble_doble(double x) {
  return std::fabs(x) < mayor_cody_waite ? reducir_cody_waite(x) : reducir_payne_hanek(x);
}

// sin r or cos r for |r| <= pi/4 (1 + 2^-40), as a double-double, with an
// absolute bound on its error.
//
// |r| = a + b, a = i/256 the nearest, |b| <= 2^-9 + 2^-50 (|rh| - a is
// exact, by Sterbenz); the table gives sin a = S and cos a = C to 2^-106,
// and sin |r| = S cos b + C sin b, cos r = C cos b - S sin b, with
// sin b = b + sb and cos b = 1 + cb. sb = b^3 (-1/6 + ...), cut after
// b^7/7!, leaves out less than 2^-99.5; it is worked out in doubles to
// 8 * 2^-53 of itself. cb = -b^2/2 + b^4 (1/24 - ...), cut after b^8/8!,
// leaves out less than 2^-111; -b^2/2 is a double-double from Dekker's
// product, the rest (below 2^-40.5) in doubles to 8 * 2^-53 of itself. The
// products by S and C are double-double products (2^-102) but for the one
// by sb, in doubles; the sums are double-double sums (2^-104 of their
// terms) but for the last, of sb's product into the low part (2^-53 of it).
// All in all the error is below 2^-50 (|sb| + b^4) + 2^-101, and, when
// i = 0 (S = 0 and C = 1 exactly), below 2^-50 |sb| + 2^-104 |b| for the
// sine and 2^-50 b^4 + 2^-104 for the cosine; the bounds given are twice
// those. Only the one asked for is worked out.
AproximacionDobleDoble seno_o_coseno_reducido(DobleDoble r, bool es_coseno) {
  const bool negativo = r.alto < 0;
  const double ra = std::fabs(r.alto);
  const double rb = negativo ? -r.bajo : r.bajo;
  const int i = static_cast<int>(entero_mas_cercano(ra * 256.0));
  const DobleDoble b = suma_exacta(ra - i * 0x1p-8, rb);
  const double bh = b.alto;
  const double bl = b.bajo;

  const double b2 = bh * bh;
  const double b4 = b2 * b2;
  const double sb =
      bh * b2 * (-1.0 / 6 + b2 * (1.0 / 120 + b2 * (-1.0 / 5040 + b2 * (1.0 / 362880))));
  if (i == 0 && !es_coseno) {
    const DobleDoble seno_r = suma_rapida(bh, bl + sb);
    const double error = 0x1p-49 * std::fabs(sb) + 0x1p-103 * std::fabs(bh);
    return {negativo ? DobleDoble{-seno_r.alto, -seno_r.bajo} : seno_r, error};
  }
  // Dekker's product is exact unless |bh| < 2^-484; then it is within
  // 2^-1074 of bh^2, against results above 2^-9 (i != 0) or near 1.
  const DobleDoble cuadrado = producto_exacto(bh, bh);
  const DobleDoble cb = {
      -0.5 * cuadrado.alto,
      -(0.5 * cuadrado.bajo + bh * bl) + b4 * (1.0 / 24 + b2 * (-1.0 / 720 + b2 * (1.0 / 40320)))};
  if (i == 0) {
    const DobleDoble uno_mas = suma_exacta(1.0, cb.alto);
    return {suma_rapida(uno_mas.alto, uno_mas.bajo + cb.bajo), 0x1p-49 * b4 + 0x1p-103};
  }
  const DobleDoble s = {t::senos[i][0], t::senos[i][1]};
  const DobleDoble c = {t::cosenos[i][0], t::cosenos[i][1]};
  const double error = 0x1p-49 * (std::fabs(sb) + b4) + 0x1p-100;
  if (es_coseno) {
    const DobleDoble v = suma(suma(c, producto(s, DobleDoble{-bh, -bl})), producto(c, cb));
    return {suma_rapida(v.alto, v.bajo - s.alto * sb), error};
  }
  const DobleDoble v = suma(suma(s, producto(c, b)), producto(s, cb));
  const DobleDoble seno_r = suma_rapida(v.alto, v.bajo + c.alto * sb);
  return {negativo ? DobleDoble{-seno_r.alto, -seno_r.bajo} : seno_r, error};
}

// sin x (or cos x, es_coseno) for |x| >= 2^-27: the reduction's error goes
// through unchanged, sin and cos having slopes of at most 1. Out of line, so
// that the first tier's callers save none of the registers it needs.
[[gnu::noinline]] bool seno_o_coseno_doble_doble(double x, bool es_coseno, double* respuesta) {
  const ArgumentoReducidoDobleDoble reducido = reducir_doble_doble(x);
  // The quadrant turns sin into cos and changes signs: cos x = sin(x + pi/2).
  const int cuadrante = (reducido.cuadrante + (es_coseno ? 1 : 0)) & 3;
  const AproximacionDobleDoble a = seno_o_coseno_reducido(reducido.r, (cuadrante & 1) != 0);
  DobleDoble v = a.valor;
  if (cuadrante >= 2) {
    v = {-v.alto, -v.bajo};
  }
  return redondeo_decidido(v.alto, v.bajo, reducido.error + a.error, respuesta);
}

// === sin and cos in plain doubles: the first tier ===

namespace ts = tablas_seno;

// Ziv's test with a bound fixed in advance: the bound covers the error of
// alto + bajo and the rounding of bajo +- cota as well, so that each end is
// one sum whose correct rounding lies beyond the end of the interval.
bool redondeo_con_cota(double alto, double bajo, double cota, double* respuesta) {
  const double arriba = alto + (bajo + cota);
  const double abajo = alto + (bajo - cota);
  if (arriba != abajo) {
    return false;
  }
  *respuesta = arriba;
  return true;
}

// The argument of the first tier: x = k pi/128 + r, r = alto + bajo within
// 2^-89 of x - k pi/128, |bajo| <= 2^-53 |alto|, |r| < ts::mayor_r (what the
// Gappa scripts take), and k mod 256.
struct ArgumentoReducidoDobles {
  double alto;
  double bajo;
  int indice;
};

// Below this the first tier's reduction is Cody and Waite's: k = x 128/pi
// rounded stays below 2^26 (1e6 128/pi < 2^25.3), so that k times each of
// pi/128's first three parts is exact.
constexpr double mayor_cody_waite_128 = 1e6;

// Cody and Waite's, for |x| < 1e6: k the nearest integer to x 128/pi as
// worked out, |k| < 2^25.3, |r| <= pi/256 (1 + 2^-25) < mayor_r. x - k p1 is
// exact: k p1 is, and for k != 0 x lies between k p1 / 2 and 2 k p1
// (Sterbenz; for k = 1 because p1 is below pi/128 by 2^-30.5 of it). The next
// sum is Knuth's, exact, k p2 being exact; a.bajo (below 2^-60) less k p3
// (exact, below 2^-38) and k p4 (below 2^-66) rounds twice, within 2^-91
// each, and the digits of pi/128 after p4 times k weigh less than 2^-122: r =
// alto + bajo, the last sum Knuth's again, is within 2^-89.9 of x - k pi/128.
inline ArgumentoReducidoDobles reducir_cody_waite_128(double x) {
  const double kd = entero_mas_cercano(x * ts::ciento_veintiocho_entre_pi);
  const double t1 = x - kd * ts::pi_128_1;
  const DobleDoble a = suma_exacta(t1, -(kd * ts::pi_128_2));
  const DobleDoble r = suma_exacta(a.alto, (a.bajo - kd * ts::pi_128_3) - kd * ts::pi_128_4);
  return {r.alto, r.bajo, static_cast<int>(static_cast<std::int64_t>(kd) & 255)};
}

// a * b as a 128-bit whole number: one instruction where the compiler has
// 128-bit integers, four 32-bit products where it has not.
inline Entero128 producto_64(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 Natural128;
  const Natural128 p = static_cast<Natural128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  const std::uint64_t a0 = a & 0xFFFFFFFF;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFF;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t medio = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {a1 * b1 + (p01 >> 32) + (p10 >> 32) + (medio >> 32), (medio << 32) | (p00 & 0xFFFFFFFF)};
#endif
}

// 64 binary digits of 2/pi from digit i - 63 on (the table's bit i).
inline std::uint64_t digitos_de_dos_entre_pi(int i) {
  const int palabra = i >> 5;
  const int desplazamiento = i & 31;
  const std::uint64_t dos = (static_cast<std::uint64_t>(t::bits_dos_entre_pi[palabra]) << 32) |
                            t::bits_dos_entre_pi[palabra + 1];
  return (dos << desplazamiento) |
         (static_cast<std::uint64_t>(t::bits_dos_entre_pi[palabra + 2]) >> (32 - desplazamiento));
}

// Payne and Hanek's, for 1e6 <= |x| < 2^1024, in 64-bit whole numbers: with
// |x| = m 2^e, m a whole number of 53 bits, x 128/pi = sum over i of b_i m
// 2^(e + 6 - i), b_i the i-th binary digit of 2/pi. The terms up to i = e - 2
// are multiples of 256 and leave k mod 256 as it is; the next 192 digits W
// give m W 2^-184, of which only the last 192 bits count (the others are
// multiples of 256 again); the digits after them add less than m 2^-184 <
// 2^-131, and the low half of m times W's last word, left out, less than
// 2^-120. Of the 192 bits, the top 8 are k mod 256 and the rest the
// fraction, taken in [-1/2, 1/2) by a k one higher: a signed 64-bit top
// part and the 56 bits below it, turned into a double-double within 2^-106.
// r = f pi/128, with pi/128 as a double-double (pi/2 scaled, to 2^-107 of
// itself), is within 2^-100 of x - k pi/128.
template <bool con_fma>
[[gnu::always_inline]] inline ArgumentoReducidoDobles reducir_payne_hanek_128(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  const int e = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // Digit e - 1 of 2/pi is bit e + 62 of the table (64 zero digits in
  // front); e >= -33 for x >= 1e6.
  const int inicio = e + 62;
  const std::uint64_t w2 = digitos_de_dos_entre_pi(inicio);
  const std::uint64_t w1 = digitos_de_dos_entre_pi(inicio + 64);
  const std::uint64_t w0 = digitos_de_dos_entre_pi(inicio + 128);
  const Entero128 p0 = producto_64(m, w0);
  const Entero128 p1 = producto_64(m, w1);
  const std::uint64_t medio = p0.alto + p1.bajo;
  const std::uint64_t arriba = p1.alto + m * w2 + (medio < p0.alto ? 1 : 0);
  // The fraction's top 64 bits, as a signed number: its sign adds one to k.
  const std::uint64_t fraccion = (arriba << 8) | (medio >> 56);
  const auto fraccion_con_signo = static_cast<std::int64_t>(fraccion);
  int k = static_cast<int>((arriba >> 56) + (fraccion >> 63));
  // The fraction is fraccion_con_signo 2^-64 + (medio << 8) 2^-128;
  // fraccion_con_signo = a 2^11 + b, b < 2^11: a 2^-53 is exact, and so is b
  // plus the bits below it, but for two roundings, to 2^-106 in all.
  const double fa = static_cast<double>(fraccion_con_signo >> 11) * 0x1p-53;
  const double fb =
      (static_cast<double>(fraccion & 0x7FF) + static_cast<double>(medio << 8) * 0x1p-64) * 0x1p-64;
  const double ph = t::pi_medios[0] * 0x1p-6;
  const double pl = t::pi_medios[1] * 0x1p-6;
  const DobleDoble p = producto_exacto_por<con_fma>(fa, ph);
  // Knuth's sum: when fa is 2^-53 or 0, the low part may be the larger.
  DobleDoble r = suma_exacta(p.alto, p.bajo + (fa * pl + fb * ph));
  if (x < 0) {
    r = {-r.alto, -r.bajo};
    k = -k;
  }
  return {r.alto, r.bajo, k & 255};
}

// The bounds the first tier's rounding test uses (ts::cota_tabla and the
// others) are each proved by Gappa from the reduced argument on, with what the
// table and the polynomials leave out (core/matematicas/cotas/seno_tabla.g and
// seno_cero.g), and each covers the rounding of bajo +- cota as well.
// cota_tabla is relative to |S| at a table entry other than 0 and 128, where
// |sin| > |S|/2; at entries 0 and 128, where sin is +-sin r, the bound is
// relative to |r| with the reduction's error on top, for |r| >= 2^-30.

// sin(a + r), a = j pi/128, r reduced as above.
//
// With S = sin a and C = cos a from the table (to 2^-107), sin(a + r) =
// S cos r + C sin r = S + C r + C (sin r - r) + S (cos r - 1). Away from
// entries 0 and 128, |S| >= sin(pi/128) > 0.0245 > |C r|, so that S + C r,
// with C r exact, is Dekker's exact sum; everything else is summed in
// doubles, the largest term, S (cos r - 1) < 2^-13.6 |S|, last. At entries 0
// and 128, S = 0 and C = +-1: sin(a + r) = +-(r + (sin r - r)); below 2^-30
// the reduction's error would weigh too much against r, and the double-double
// path, whose reductions keep more digits, takes over.
template <bool con_fma>
[[gnu::always_inline]] inline bool seno_reducido_en_dobles(double rh, double rl, int j,
                                                           double* respuesta) {
  const double r2 = rh * rh;
  const double seno_menos_r = rh * r2 * (ts::s3 + r2 * (ts::s5 + r2 * ts::s7));
  if ((j & 127) == 0) {
    if (std::fabs(rh) < ts::menor_r_en_cero) {
      return false;
    }
    const double bajo = rl + seno_menos_r;
    const double cota = ts::cota_cero_relativa * std::fabs(rh) + ts::cota_cero_absoluta;
    return j == 0 ? redondeo_con_cota(rh, bajo, cota, respuesta)
                  : redondeo_con_cota(-rh, -bajo, cota, respuesta);
  }
  const double* s = ts::senos_128[j];
  const double* c = ts::senos_128[(j + 64) & 255];
  const DobleDoble cr = producto_exacto_por<con_fma>(c[0], rh);
  const DobleDoble alto = suma_rapida(s[0], cr.alto);
  const double coseno_menos_1 = r2 * (ts::c2 + r2 * (ts::c4 + r2 * (ts::c6 + r2 * ts::c8)));
  const double pequenos =
      alto.bajo + cr.bajo + s[1] + c[0] * rl + c[1] * rh + c[0] * seno_menos_r - s[0] * (rh * rl);
  const double bajo = s[0] * coseno_menos_1 + pequenos;
  return redondeo_con_cota(alto.alto, bajo, ts::cota_tabla * std::fabs(s[0]), respuesta);
}

// sin(x + desplazamiento pi/128) for |x| >= 2^-27, desplazamiento 0 (the
// sine) or 64 (the cosine), with the reduction for |x| < 1e6 or the one for
// |x| >= 1e6 (enorme).
template <bool con_fma, bool enorme>
[[gnu::always_inline]] inline bool seno_en_dobles(double x, int desplazamiento, double* respuesta) {
  const ArgumentoReducidoDobles r =
      enorme ? reducir_payne_hanek_128<con_fma>(x) : reducir_cody_waite_128(x);
  return seno_reducido_en_dobles<con_fma>(r.alto, r.bajo, (r.indice + desplazamiento) & 255,
                                          respuesta);
}

// Each first tier is a function of its own, out of line, so that the choice
// between them is a test and a jump, and the ordinary arguments' step saves
// none of the registers the other reduction or the double-double path need.
[[gnu::noinline]] bool primer_nivel_sin_fma(double x, int desplazamiento, double* respuesta) {
  return seno_en_dobles<false, false>(x, desplazamiento, respuesta);
}
[[gnu::noinline]] bool primer_nivel_enorme_sin_fma(double x, int desplazamiento,
                                                   double* respuesta) {
  return seno_en_dobles<false, true>(x, desplazamiento, respuesta);
}

// The product the processor does best (producto_fusionado.h).
#if defined(__FP_FAST_FMA)
[[gnu::noinline]] bool primer_nivel_fma(double x, int desplazamiento, double* respuesta) {
  return seno_en_dobles<true, false>(x, desplazamiento, respuesta);
}
[[gnu::noinline]] bool primer_nivel_enorme_fma(double x, int desplazamiento, double* respuesta) {
  return seno_en_dobles<true, true>(x, desplazamiento, respuesta);
}
#elif defined(CALCULADORA_FMA_EN_X86_64)
[[gnu::target("fma"), gnu::noinline]] bool primer_nivel_fma(double x, int desplazamiento,
                                                            double* respuesta) {
  return seno_en_dobles<true, false>(x, desplazamiento, respuesta);
}
[[gnu::target("fma"), gnu::noinline]] bool primer_nivel_enorme_fma(double x, int desplazamiento,
                                                                   double* respuesta) {
  return seno_en_dobles<true, true>(x, desplazamiento, respuesta);
}
#else
bool primer_nivel_fma(double x, int desplazamiento, double* respuesta) {
  return primer_nivel_sin_fma(x, desplazamiento, respuesta);
}
bool primer_nivel_enorme_fma(double x, int desplazamiento, double* respuesta) {
  return primer_nivel_enorme_sin_fma(x, desplazamiento, respuesta);
}
#endif

// sin x (or cos x, es_coseno) for |x| >= 2^-27: the first tier in plain
// doubles, then the double-double one.
bool seno_o_coseno_rapido(double x, bool es_coseno, double* respuesta) {
  const int desplazamiento = es_coseno ? 64 : 0;
  const bool fma = hay_fma();
  const bool respondido =
      std::fabs(x) < mayor_cody_waite_128
          ? (fma ? primer_nivel_fma : primer_nivel_sin_fma)(x, desplazamiento, respuesta)
          : (fma ? primer_nivel_enorme_fma : primer_nivel_enorme_sin_fma)(x, desplazamiento,
                                                                          respuesta);
  if (respondido) {
    return true;
  }
  return seno_o_coseno_doble_doble(x, es_coseno, respuesta);
}

}  // namespace

// sin x = x - x^3/6 + ...: below 2^-26, x^3/6 is less than 2^-54.5 |x|, less
// than half the gap below x even when x is a power of two, so sin x rounds
// to x.
bool seno_rapido(double x, double* respuesta) {
  if (std::fabs(x) < 0x1p-26) {
    *respuesta = x;
    return true;
  }
  return seno_o_coseno_rapido(x, false, respuesta);
}

// cos x = 1 - x^2/2 + ...: below 2^-27, x^2/2 < 2^-55 is less than half the
// gap below 1 (2^-54), so cos x rounds to 1.
bool coseno_rapido(double x, double* respuesta) {
  if (std::fabs(x) < 0x1p-27) {
    *respuesta = 1.0;
    return true;
  }
  return seno_o_coseno_rapido(x, true, respuesta);
}

// e^x: the first tier in doubles, then the double-double one with the
// relative bound of exponencial_doble_doble, 2^-76 (2^-76.9 shown there,
// rounded up); below 2^-60, e^x is within 2^-59 of 1 and rounds to it, and
// past the thresholds, the infinities included, it rounds to +inf or +0.
bool exponencial_rapida(double x, double* respuesta) {
  // The common case, 2^-60 <= |x| < 708, inside both thresholds, as one test
  // on the bits of |x|: below 2^-60 the unsigned difference wraps round, and
  // NaN's bits lie above 708's.
  constexpr std::uint64_t desde = std::bit_cast<std::uint64_t>(0x1p-60);
  constexpr std::uint64_t hasta = std::bit_cast<std::uint64_t>(708.0);
  const std::uint64_t magnitud = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
  if (magnitud - desde < hasta - desde) [[likely]] {
    return exponencial_en_dobles(x, respuesta);
  }
  if (!(x <= umbral_infinito && x >= umbral_cero)) [[unlikely]] {
    // NaN is left to the caller, so that it need not test for it first.
    if (std::isnan(x)) return false;
    *respuesta = x > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return true;
  }
  if (std::fabs(x) < 0x1p-60) [[unlikely]] {
    *respuesta = 1.0;
    return true;
  }
  return exponencial_en_dobles(x, respuesta);
}

bool exponencial_en_doble_doble(double x, double* respuesta) {
  const AproximacionEscalada e = exponencial_doble_doble(x, 0.0);
  return redondeo_escalado_decidido(e, e.error_relativo, respuesta);
}

// ln x, after the first tier in doubles: the bound of logaritmo_doble_doble.
bool logaritmo_en_doble_doble(double x, double* respuesta) {
  const AproximacionDobleDoble l = logaritmo_doble_doble(x);
  return redondeo_decidido(l.valor.alto, l.valor.bajo, l.error, respuesta);
}

// log10 x = ln x (1/ln10): 1/ln10 as a double-double to 2^-107, the product
// within 2^-102 of the exact one, ln x's bound times 1/ln10 < 0.44. The
// bound given is 2^-101 |log10 x| + ln x's bound / 2. The exact values,
// log10 of the powers of ten, are doubles, and the test finds them.
bool logaritmo10_en_doble_doble(double x, double* respuesta) {
  const AproximacionDobleDoble l = logaritmo_doble_doble(x);
  const DobleDoble v = producto(l.valor, DobleDoble{t::inverso_de_ln10[0], t::inverso_de_ln10[1]});
  return redondeo_decidido(v.alto, v.bajo, 0x1p-101 * std::fabs(v.alto) + 0.5 * l.error, respuesta);
}

// potenciacion_rapida, the first tier in doubles and then the double-double
// one, is in core/matematicas/exponencial_y_logaritmo.cc.

// x^y = e^(y ln x). y ln x is a double-double within |y| (ln x's bound) +
// 2^-102 |y ln x| of its value, and an error d in the exponent is a
// relative error e^d - 1 < 1.0001 d in the result, on top of the
// exponential's own 2^-76. The exact results that are doubles pass the
// test; those halfway between two doubles never do.
bool potenciacion_en_doble_doble(double x, double y, double* respuesta) {
  const AproximacionDobleDoble l = logaritmo_doble_doble(x);
  // y ln x to 2^-51 of itself, enough to tell the bands apart.
  const double aproximado = y * l.valor.alto;
  if (aproximado > umbral_infinito) {
    *respuesta = std::numeric_limits<double>::infinity();
    return true;
  }
  if (aproximado < umbral_cero) {
    *respuesta = 0.0;
    return true;
  }
  // x != 1 and y != 0, so that y ln x is not 0; below 2^-60 (2^-59 for
  // the exact one) x^y rounds to 1. Above it, the products below are exact:
  // |y| < 2^63, since |ln x| > 2^-53.
  if (std::fabs(aproximado) < 0x1p-60) {
    *respuesta = 1.0;
    return true;
  }
  const DobleDoble exponente = producto(l.valor, y);
  const double error_exponente = std::fabs(y) * l.error + 0x1p-101 * std::fabs(exponente.alto);
  const AproximacionEscalada e = exponencial_doble_doble(exponente.alto, exponente.bajo);
  return redondeo_escalado_decidido(e, e.error_relativo + 1.0001 * error_exponente, respuesta);
}

}  // namespace calculadora
