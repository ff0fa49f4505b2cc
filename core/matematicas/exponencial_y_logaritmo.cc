#include "core/matematicas/exponencial_y_logaritmo.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/matematicas/producto_fusionado.h"
#include "core/matematicas/rapidas.h"
#include "core/matematicas/tablas_exponencial_y_logaritmo.h"
#include "core/matematicas/tablas_rapidas.h"

// Each bound below is the one its Gappa script proves, for the arguments
// stated there, rounded up; the script says where each hypothesis comes
// from (the generator's bound on the polynomial, the exact steps argued
// here). A first tier that misses the rounding test hands over to the
// double-double path, so a looser bound only costs time, never an answer.

namespace calculadora {

namespace {

namespace t = tablas_exponencial_y_logaritmo;
namespace r = tablas_rapidas;

// 2^n as a double, for -1022 <= n <= 1023.
double potencia_de_2(int n) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// The high half of a (26 bits at most) by Veltkamp's split, for |a| below
// 2^995 and above 2^-969: a minus it is exact.
[[gnu::always_inline]] inline double mitad_alta(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  return c - (c - a);
}

// e^(xa + xb) = 2^escala (alto + bajo), alto in [0.99, 2.03] and |bajo|
// below 2^-17 (exponencial.g).
struct Escalada {
  double alto;
  double bajo;
  int escala;
};

// e^(xa + xb) for |xa| <= 745.2 and |xb| <= 2^-43.
//
// x = k ln2/128 + r, k the nearest integer to x 128/ln2, and e^x =
// 2^(k >> 7) 2^((k & 127)/128) e^r, the middle factor from the table as
// a + a', a of 27 bits. ln2/128 = c1 + c2 + c3, c1 and c2 of 32 bits:
// xa - k c1 = rh is exact (tablas_rapidas.py; |k| < 2^18), and k c2 too.
// e^r = 1 + r + r^2 q(r), q Taylor's (the generator bounds what it leaves
// out), evaluated at r rounded.
//
// Without FMA: rh = h + (rh - h), h its high half of 26 bits, so that a h is
// exact; the rest of r, b = (rh - h) - k c2 - (k c3 - xb), is below 2^-24
// and taken with three roundings. Then
//   (a + a') e^r = a + a h + [a' + a (b + r^2 q) + a' (r + r^2 q)]:
// a + a h is one sum, and its error, exact (Dekker: a > |a h|), goes into
// bajo with the bracket (exponencial.g).
//
// With FMA, k is x 128/ln2 rounded once to the nearest integer, the product
// a rh and its error are two operations, with no halves, b = (xb - k c3) -
// k c2 with k c3 fused, and the bracket takes the product's error too:
//   (a + a') e^r = a + p + [(a rh - p) + a (b + r^2 q) + a' (r + r^2 q) + a'],
// p = a rh rounded, a + p one sum whose error is exact (Dekker: a > |p|);
// the polynomial and the bracket's products are fused as well
// (exponencial_fusionada.g). Both versions give a correctly rounded answer
// or decline; they may decline different arguments.
template <bool con_fma>
[[gnu::always_inline]] inline Escalada exponencial_escalada(double xa, double xb) {
  if constexpr (con_fma) {
    const double kd = __builtin_fma(xa, r::ciento_veintiocho_entre_ln2, 0x1.8p52) - 0x1.8p52;
    const int k = static_cast<int>(kd);
    const double* tabla = t::dos_a_la[k & 127];
    const double a = tabla[0];
    const double rh = __builtin_fma(-kd, r::ln2_128_1, xa);
    const double b = __builtin_fma(-kd, r::ln2_128_2, __builtin_fma(-kd, r::ln2_128_3, xb));
    const double rr = rh + b;
    const double q = __builtin_fma(
        rr,
        __builtin_fma(rr,
                      __builtin_fma(rr, __builtin_fma(rr, t::exponencial_6, t::exponencial_5),
                                    t::exponencial_4),
                      t::exponencial_3),
        t::exponencial_2);
    const double r2q = (rr * rr) * q;
    const double arh = a * rh;
    const double arh_error = __builtin_fma(a, rh, -arh);
    const double alto = a + arh;
    const double corchete = __builtin_fma(a, b + r2q, __builtin_fma(tabla[1], rr + r2q, tabla[1]));
    const double bajo = ((a - alto) + arh) + (arh_error + corchete);
    return {alto, bajo, k >> 7};
  } else {
    const double kd = (xa * r::ciento_veintiocho_entre_ln2 + 0x1.8p52) - 0x1.8p52;
    const int k = static_cast<int>(kd);
    const double* tabla = t::dos_a_la[k & 127];
    const double a = tabla[0];
    const double rh = -kd * r::ln2_128_1 + xa;
    const double h = mitad_alta(rh);
    const double b = (-kd * r::ln2_128_2 + (rh - h)) - (kd * r::ln2_128_3 - xb);
    const double rr = h + b;
    const double q =
        t::exponencial_2 +
        rr * (t::exponencial_3 +
              rr * (t::exponencial_4 + rr * (t::exponencial_5 + rr * t::exponencial_6)));
    const double r2q = (rr * rr) * q;
    const double ah = a * h;
    const double alto = a + ah;
    const double bajo = ((a - alto) + ah) + (tabla[1] + (a * (b + r2q) + tabla[1] * (rr + r2q)));
    return {alto, bajo, k >> 7};
  }
}

// Proved by core/matematicas/cotas/exponencial.g and, fused,
// exponencial_fusionada.g: the distance from alto + bajo to e^x 2^-escala,
// plus the rounding of bajo +- margen (|bajo| < 2^-17), is below
// t::cota_exponencial alto.

// === The logarithm ===

// x = 2^e m, m in [1, 2); i = (m - 1) 256 rounded, c the table's multiple
// of 2^-9 next to 1/(1 + i/256); from i = 106 on (m above sqrt 2) the
// exponent is taken one higher and the table holds -ln(2c), so that
// e ln2 - ln c never cancels what ln(1 + z) gives: it is 0 or at least
// 0.0038, and |z| below 0.003 (tablas_exponencial_y_logaritmo.py).
//
// z = m c - 1 is exact: m = mh + ml, mh with the last 9 bits cleared, so
// that mh c (53 bits) and ml c (18) are exact, mh c - 1 is exact
// (Sterbenz), and their sum, a multiple of 2^-61 below 2^-8, is a double.
// Where con_fma says, z is one fused operation, m c - 1 rounded once: the
// same double, exact.
//
// ln(1 + z) = z - z^2/2 + z^3 q(z), as u + u_bajo + cola:
// - in halves: z = zh + zl, zh of 26 bits, so that zh^2/2 is exact and
//   z - zh^2/2 one sum whose error is exact (Dekker); z^2 - zh^2 =
//   zl (z + zh) and z^3 q(z) are below 2^-25 and go into cola;
// - fused (the logarithm's own version where the processor has FMA): z^2 =
//   p + (z^2 - p), p rounded and its error one fused operation, exact;
//   z - p/2 is one sum whose error is exact (Dekker: |z| > p/2), and
//   z^3 q(z) - (z^2 - p)/2 is cola, q and its last step fused. It gives other
//   doubles than the halves, and its own proofs (logaritmo_fusionado.g and
//   logaritmo_cerca_de_1_fusionado.g).
struct ReduccionLogaritmo {
  double ed;      // the exponent, as a double
  int i;          // the table's entry
  double u;       // z less half its square (zh^2 or p), rounded
  double u_bajo;  // its rounding error
  double cola;    // the rest of ln(1 + z)
};

template <bool con_fma, bool fusionada = false>
[[gnu::always_inline]] inline ReduccionLogaritmo reducir_logaritmo(double x) {
  static_assert(con_fma || !fusionada);
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  if (e == -1023) [[unlikely]] {
    bits = std::bit_cast<std::uint64_t>(x * 0x1p54);
    e = static_cast<int>(bits >> 52) - 1023 - 54;
  }
  const std::uint64_t fraccion = bits & ((std::uint64_t{1} << 52) - 1);
  const int i = static_cast<int>((fraccion + (std::uint64_t{1} << 43)) >> 44);
  e += i >= t::desde_mitad ? 1 : 0;
  const std::uint64_t bits_m = fraccion | (std::uint64_t{1023} << 52);
  const double m = std::bit_cast<double>(bits_m);
  const double c = t::inversos[i];
  double z;
  if constexpr (con_fma) {
    z = __builtin_fma(m, c, -1.0);
  } else {
    const double mh = std::bit_cast<double>(bits_m & ~std::uint64_t{511});
    const double ml = m - mh;
    z = (mh * c - 1.0) + ml * c;
  }

  if constexpr (fusionada) {
    const double p = z * z;
    const double p_error = __builtin_fma(z, z, -p);
    const double menos_medio = -0.5 * p;
    const double u = z + menos_medio;
    const double u_bajo = (z - u) + menos_medio;
    const double q = __builtin_fma(
        z,
        __builtin_fma(
            z,
            __builtin_fma(
                z,
                __builtin_fma(z, __builtin_fma(z, t::logaritmo_8, t::logaritmo_7), t::logaritmo_6),
                t::logaritmo_5),
            t::logaritmo_4),
        t::logaritmo_3);
    const double cola = __builtin_fma(p * z, q, -0.5 * p_error);
    return {static_cast<double>(e), i, u, u_bajo, cola};
  } else {
    const double zh = mitad_alta(z);
    const double zl = z - zh;
    const double menos_medio = -0.5 * (zh * zh);
    const double u = z + menos_medio;
    const double u_bajo = (z - u) + menos_medio;
    const double q = t::logaritmo_3 +
                     z * (t::logaritmo_4 +
                          z * (t::logaritmo_5 +
                               z * (t::logaritmo_6 + z * (t::logaritmo_7 + z * t::logaritmo_8))));
    const double cola = (z * z) * z * q - 0.5 * (zl * (z + zh));
    return {static_cast<double>(e), i, u, u_bajo, cola};
  }
}

// ln x = e ln2 - ln c + ln(1 + z) as alto + bajo: e ln2[0] - ln c's high
// part is exact (multiples of 2^-42 below 2^10), and its sum with u one
// sum whose error is exact (Dekker: it is 0 or at least 0.0038 > |u|). The
// exact one is fused where con_fma says.
struct DosPartes {
  double alto;
  double bajo;
};

template <bool con_fma, bool fusionada = false>
[[gnu::always_inline]] inline DosPartes logaritmo_en_dos_partes(const ReduccionLogaritmo& l) {
  const double* menos_ln = t::menos_ln[l.i];
  const double s = producto_mas_exacto<con_fma>(l.ed, t::ln2[0], menos_ln[0]);
  const double alto = s + l.u;
  double ln2_bajo;
  if constexpr (fusionada) {
    ln2_bajo = __builtin_fma(l.ed, t::ln2[1], menos_ln[1]);
  } else {
    ln2_bajo = l.ed * t::ln2[1] + menos_ln[1];
  }
  const double bajo = ((s - alto) + l.u) + (ln2_bajo + (l.u_bajo + l.cola));
  return {alto, bajo};
}

// Proved by core/matematicas/cotas/logaritmo.g (e ln2 - ln c not 0: then
// |ln x| >= 0.000976, as the generator checks) and logaritmo_cerca_de_1.g (0),
// and for the fused version by their _fusionado.g twins:
// the distance from alto + bajo to ln x, plus the rounding of bajo +-
// margen, is below t::cota_logaritmo |alto|.

// Ziv's test (rapidas.cc has the reasoning): margen covers the exact
// value's distance from alto + bajo and the rounding of bajo +- margen.
[[gnu::always_inline]] inline bool decidido(double alto, double bajo, double margen,
                                            double* respuesta) {
  const double arriba = alto + (bajo + margen);
  const double abajo = alto + (bajo - margen);
  if (arriba != abajo) {
    return false;
  }
  *respuesta = arriba;
  return true;
}

// t::cota_logaritmo10 is proved by core/matematicas/cotas/logaritmo10.g and
// logaritmo10_cerca_de_1.g, as for ln x.

// The body of redondeo_escalado, inlined into each first tier: a call would
// cost the common path its argument registers.
[[gnu::always_inline]] inline bool escalado(double alto, double bajo, double margen, int escala,
                                            double* respuesta) {
  if (escala >= -1021 && escala <= 1023) [[likely]] {
    double sin_escala;
    if (!decidido(alto, bajo, margen, &sin_escala)) {
      return false;
    }
    *respuesta = sin_escala * potencia_de_2(escala);
    return true;
  }
  if (escala > 1023) {
    // 2^1024 is not a double: the product by 2^1023 is exact, the one by 2
    // rounds to infinity exactly when the rounding to 53 bits reached it.
    double sin_escala;
    if (!decidido(alto, bajo, margen, &sin_escala)) {
      return false;
    }
    *respuesta = sin_escala * potencia_de_2(escala - 1) * 2.0;
    return true;
  }
  // escala <= -1022: scaled by 2^1022, the result is w = 2^(escala + 1022)
  // (alto + bajo), at most 2.03, and the products by 2^(escala + 1022) >=
  // 2^-54 are exact. w of 1 or more is a normal result, rounded as above;
  // w below 1 rounds at the subnormal ulp, 2^-1074, as 1 + w rounds at
  // 2^-52: 1 + wa is one sum and its error is exact (Dekker), w's low part
  // and the margin go after it, and the rounding of those inner sums (below
  // 2^-105 each) is covered by 2^-104 more.
  const double factor = potencia_de_2(escala + 1022);
  const double a = alto + bajo;
  const double wa = a * factor;
  const double wb = ((alto - a) + bajo) * factor;
  const double wm = margen * factor + 0x1p-104;
  if (wa >= 1.0) {
    double sin_escala;
    if (!decidido(wa, wb, wm, &sin_escala)) {
      return false;
    }
    *respuesta = sin_escala * 0x1p-1022;
    return true;
  }
  const double uno_mas = 1.0 + wa;
  const double resto = (1.0 - uno_mas) + wa;
  const double arriba = uno_mas + (resto + (wb + wm));
  const double abajo = uno_mas + (resto + (wb - wm));
  if (arriba != abajo) {
    return false;
  }
  // arriba is in [1, 2]: arriba - 1 is exact (Sterbenz), a multiple of
  // 2^-52, and its product by 2^-1022 too.
  *respuesta = (arriba - 1.0) * 0x1p-1022;
  return true;
}

}  // namespace

bool redondeo_escalado(double alto, double bajo, double margen, int escala, double* respuesta) {
  return escalado(alto, bajo, margen, escala, respuesta);
}

namespace {

template <bool con_fma>
[[gnu::always_inline]] inline bool exponencial_primera(double x, double* respuesta) {
  const Escalada e = exponencial_escalada<con_fma>(x, 0.0);
  if (escalado(e.alto, e.bajo, t::cota_exponencial * e.alto, e.escala, respuesta)) [[likely]] {
    return true;
  }
  return exponencial_en_doble_doble(x, respuesta);
}

template <bool con_fma>
[[gnu::always_inline]] inline bool logaritmo_primera(double x, double* respuesta) {
  const DosPartes l =
      logaritmo_en_dos_partes<con_fma, con_fma>(reducir_logaritmo<con_fma, con_fma>(x));
  if (decidido(l.alto, l.bajo, t::cota_logaritmo * std::fabs(l.alto), respuesta)) [[likely]] {
    return true;
  }
  return logaritmo_en_doble_doble(x, respuesta);
}

// log10 x = e log10(2) - log10 c + ln(1 + z)/ln10, as for ln x, the table
// holding -log10 c. With w = u_bajo + cola, ln(1 + z) = uh + ul + w, uh the
// high half of u, and 1/ln10 = i1 + i2, i1 of 27 bits: uh i1 is exact,
// and the rest, (ul + w) i1 + (u + w) i2, goes into bajo.
template <bool con_fma>
[[gnu::always_inline]] inline bool logaritmo10_primera(double x, double* respuesta) {
  const ReduccionLogaritmo l = reducir_logaritmo<con_fma>(x);
  const double* menos_log10 = t::menos_log10[l.i];
  const double uh = mitad_alta(l.u);
  const double v = uh * t::inverso_de_ln10[0];
  const double w = l.u_bajo + l.cola;
  const double resto = ((l.u - uh) + w) * t::inverso_de_ln10[0] + (l.u + w) * t::inverso_de_ln10[1];
  const double s = producto_mas_exacto<con_fma>(l.ed, t::log10_de_2[0], menos_log10[0]);
  const double alto = s + v;
  const double bajo = ((s - alto) + v) + ((l.ed * t::log10_de_2[1] + menos_log10[1]) + resto);
  if (decidido(alto, bajo, t::cota_logaritmo10 * std::fabs(alto), respuesta)) [[likely]] {
    return true;
  }
  return logaritmo10_en_doble_doble(x, respuesta);
}

// x^y = e^(y ln x): ln x = la + lb, normalized by one sum (Dekker) so that
// y lb is small enough to round once; y la exact as ph + pl (Dekker's
// product on the halves of y and la), and the exponent E = ph + (pl + y lb)
// normalized by one more sum, so that its low part is below 2^-43.
// core/matematicas/cotas/potenciacion.g proves E within 0x1.c04p-67 |E| of
// y ln x, and says why t::cota_exponente_cerca_de_1 |E| more, relative,
// covers what that moves e^E by; where ln x's exponent is not 0, ln x is far
// more accurate, and potenciacion_lejos_de_1.g proves 0x1.01p-74 |E|, covered
// by t::cota_exponente_lejos_de_1;
// e^E's own bound is the exponential's (exponencial.g, and
// exponencial_fusionada.g for the fused version, cover a low part of the
// argument up to 2^-43). When the test fails, con_doble_doble hands over
// to the double-double tier (the fast path), or else returns false (pow,
// which looks for an exact result first). Where con_fma says, y la's error
// is one fused operation, and so are the exact steps of ln x: the same
// doubles as Dekker's (producto_fusionado.h).
template <bool con_fma, bool con_doble_doble>
[[gnu::always_inline]] inline bool potenciacion_primera(double x, double y, double* respuesta) {
  const ReduccionLogaritmo reduccion = reducir_logaritmo<con_fma>(x);
  const DosPartes ln = logaritmo_en_dos_partes<con_fma>(reduccion);
  const double la = ln.alto + ln.bajo;
  const double lb = (ln.alto - la) + ln.bajo;
  const double ph = y * la;
  // e^E rounds to infinity above 709.79 and to 0 below -745.14; ph is
  // within 2^-52 of E.
  if (!(ph <= 709.79 && ph >= -745.14)) [[unlikely]] {
    *respuesta = ph > 0 ? HUGE_VAL : 0.0;
    return true;
  }
  // Below 2^-60, e^E rounds to 1 (|E| < 2^-59 gives e^E within 2^-58.9 of
  // 1, less than half the gap on either side), and so do x = 1 and y = 0,
  // where ln x (alto and bajo 0) or y is 0. Above it the halves below are
  // exact: |y| < 2^62, |la| > 2^-53.
  if (std::fabs(ph) < 0x1p-60) [[unlikely]] {
    *respuesta = 1.0;
    return true;
  }
  double pl;
  if constexpr (con_fma) {
    pl = __builtin_fma(y, la, -ph);
  } else {
    const double yh = mitad_alta(y);
    const double yl = y - yh;
    const double lh = mitad_alta(la);
    const double ll = la - lh;
    pl = (((yh * lh - ph) + yh * ll) + yl * lh) + yl * ll;
  }
  const double bajo = pl + y * lb;
  const double ea = ph + bajo;
  const double eb = (ph - ea) + bajo;
  const Escalada e = exponencial_escalada<con_fma>(ea, eb);
  const double por_exponente =
      reduccion.ed != 0.0 ? t::cota_exponente_lejos_de_1 : t::cota_exponente_cerca_de_1;
  const double cota = t::cota_exponencial + por_exponente * std::fabs(ea);
  if (escalado(e.alto, e.bajo, cota * e.alto, e.escala, respuesta)) [[likely]] {
    return true;
  }
  return con_doble_doble && potenciacion_en_doble_doble(x, y, respuesta);
}

template <bool con_fma>
[[gnu::always_inline]] inline PrimerNivelSinRedondear exponencial_sin_redondear_en(double x) {
  const Escalada e = exponencial_escalada<con_fma>(x, 0.0);
  return {e.alto, e.bajo, t::cota_exponencial * e.alto, e.escala};
}

template <bool con_fma>
[[gnu::always_inline]] inline PrimerNivelSinRedondear logaritmo_sin_redondear_en(double x) {
  const DosPartes l =
      logaritmo_en_dos_partes<con_fma, con_fma>(reducir_logaritmo<con_fma, con_fma>(x));
  return {l.alto, l.bajo, t::cota_logaritmo * std::fabs(l.alto), 0};
}

// Each first tier in two versions, each out of line, so that the choice
// between them is a test and a jump (producto_fusionado.h).
template <bool con_doble_doble>
[[gnu::noinline]] bool potenciacion_sin_fma(double x, double y, double* respuesta) {
  return potenciacion_primera<false, con_doble_doble>(x, y, respuesta);
}
[[gnu::noinline]] bool exponencial_sin_fma(double x, double* respuesta) {
  return exponencial_primera<false>(x, respuesta);
}
[[gnu::noinline]] bool logaritmo_sin_fma(double x, double* respuesta) {
  return logaritmo_primera<false>(x, respuesta);
}
[[gnu::noinline]] bool logaritmo10_sin_fma(double x, double* respuesta) {
  return logaritmo10_primera<false>(x, respuesta);
}
PrimerNivelSinRedondear exponencial_sin_redondear_sin_fma(double x) {
  return exponencial_sin_redondear_en<false>(x);
}
PrimerNivelSinRedondear logaritmo_sin_redondear_sin_fma(double x) {
  return logaritmo_sin_redondear_en<false>(x);
}

#if defined(__FP_FAST_FMA) || defined(CALCULADORA_FMA_EN_X86_64)
#if defined(__FP_FAST_FMA)
#define CALCULADORA_CON_FMA gnu::noinline
#else
#define CALCULADORA_CON_FMA gnu::target("fma"), gnu::noinline
#endif
template <bool con_doble_doble>
[[CALCULADORA_CON_FMA]] bool potenciacion_con_fma(double x, double y, double* respuesta) {
  return potenciacion_primera<true, con_doble_doble>(x, y, respuesta);
}
[[CALCULADORA_CON_FMA]] bool exponencial_con_fma(double x, double* respuesta) {
  return exponencial_primera<true>(x, respuesta);
}
[[CALCULADORA_CON_FMA]] bool logaritmo_con_fma(double x, double* respuesta) {
  return logaritmo_primera<true>(x, respuesta);
}
[[CALCULADORA_CON_FMA]] bool logaritmo10_con_fma(double x, double* respuesta) {
  return logaritmo10_primera<true>(x, respuesta);
}
[[CALCULADORA_CON_FMA]] PrimerNivelSinRedondear exponencial_sin_redondear_con_fma(double x) {
  return exponencial_sin_redondear_en<true>(x);
}
[[CALCULADORA_CON_FMA]] PrimerNivelSinRedondear logaritmo_sin_redondear_con_fma(double x) {
  return logaritmo_sin_redondear_en<true>(x);
}
#undef CALCULADORA_CON_FMA
#else
template <bool con_doble_doble>
bool potenciacion_con_fma(double x, double y, double* respuesta) {
  return potenciacion_sin_fma<con_doble_doble>(x, y, respuesta);
}
bool exponencial_con_fma(double x, double* respuesta) { return exponencial_sin_fma(x, respuesta); }
bool logaritmo_con_fma(double x, double* respuesta) { return logaritmo_sin_fma(x, respuesta); }
bool logaritmo10_con_fma(double x, double* respuesta) { return logaritmo10_sin_fma(x, respuesta); }
PrimerNivelSinRedondear exponencial_sin_redondear_con_fma(double x) {
  return exponencial_sin_redondear_sin_fma(x);
}
PrimerNivelSinRedondear logaritmo_sin_redondear_con_fma(double x) {
  return logaritmo_sin_redondear_sin_fma(x);
}
#endif

#if defined(CALCULADORA_FMA_EN_X86_64)
// On x86-64 the choice between the versions is made once: the first call
// asks the processor (hay_fma) and leaves here the versions it found, so that
// every later call costs a load and an indirect jump, not a load, two tests
// and a jump. Where hay_fma() is a constant the choice is made when building.
struct Versiones {
  bool (*exponencial)(double, double*);
  bool (*logaritmo)(double, double*);
  bool (*logaritmo10)(double, double*);
  bool (*potenciacion)(double, double, double*);
  bool (*potenciacion_rapida)(double, double, double*);
};

constexpr Versiones versiones_sin_fma{exponencial_sin_fma, logaritmo_sin_fma, logaritmo10_sin_fma,
                                      potenciacion_sin_fma<false>, potenciacion_sin_fma<true>};
constexpr Versiones versiones_con_fma{exponencial_con_fma, logaritmo_con_fma, logaritmo10_con_fma,
                                      potenciacion_con_fma<false>, potenciacion_con_fma<true>};

const Versiones& elegir_versiones();

bool exponencial_por_elegir(double x, double* respuesta) {
  return elegir_versiones().exponencial(x, respuesta);
}
bool logaritmo_por_elegir(double x, double* respuesta) {
  return elegir_versiones().logaritmo(x, respuesta);
}
bool logaritmo10_por_elegir(double x, double* respuesta) {
  return elegir_versiones().logaritmo10(x, respuesta);
}
bool potenciacion_por_elegir(double x, double y, double* respuesta) {
  return elegir_versiones().potenciacion(x, y, respuesta);
}
bool potenciacion_rapida_por_elegir(double x, double y, double* respuesta) {
  return elegir_versiones().potenciacion_rapida(x, y, respuesta);
}

constexpr Versiones versiones_por_elegir{exponencial_por_elegir, logaritmo_por_elegir,
                                         logaritmo10_por_elegir, potenciacion_por_elegir,
                                         potenciacion_rapida_por_elegir};

// Set when the program is loaded, with nothing run at start-up; two threads
// that ask at once store the same pointer.
std::atomic<const Versiones*> versiones{&versiones_por_elegir};

const Versiones& elegir_versiones() {
  const Versiones* elegidas = hay_fma() ? &versiones_con_fma : &versiones_sin_fma;
  versiones.store(elegidas, std::memory_order_relaxed);
  return *elegidas;
}

const Versiones& versiones_elegidas() { return *versiones.load(std::memory_order_relaxed); }
#endif

}  // namespace

PrimerNivelSinRedondear exponencial_sin_redondear(double x, bool con_fma) {
  return con_fma ? exponencial_sin_redondear_con_fma(x) : exponencial_sin_redondear_sin_fma(x);
}

PrimerNivelSinRedondear logaritmo_sin_redondear(double x, bool con_fma) {
  return con_fma ? logaritmo_sin_redondear_con_fma(x) : logaritmo_sin_redondear_sin_fma(x);
}

// potenciacion_rapida is the whole fast path of pow (rapidas.h), here so that
// the double-double tier is its last call, as for the other functions, and
// keeps no argument across a call.

#if defined(CALCULADORA_FMA_EN_X86_64)

bool exponencial_en_dobles(double x, double* respuesta) {
  return versiones_elegidas().exponencial(x, respuesta);
}

bool logaritmo_en_dobles(double x, double* respuesta) {
  return versiones_elegidas().logaritmo(x, respuesta);
}

bool logaritmo10_en_dobles(double x, double* respuesta) {
  return versiones_elegidas().logaritmo10(x, respuesta);
}

bool potenciacion_en_dobles(double x, double y, double* respuesta) {
  return versiones_elegidas().potenciacion(x, y, respuesta);
}

bool potenciacion_rapida(double x, double y, double* respuesta) {
  return versiones_elegidas().potenciacion_rapida(x, y, respuesta);
}

#else

bool exponencial_en_dobles(double x, double* respuesta) {
  return hay_fma() ? exponencial_con_fma(x, respuesta) : exponencial_sin_fma(x, respuesta);
}

bool logaritmo_en_dobles(double x, double* respuesta) {
  return hay_fma() ? logaritmo_con_fma(x, respuesta) : logaritmo_sin_fma(x, respuesta);
}

bool logaritmo10_en_dobles(double x, double* respuesta) {
  return hay_fma() ? logaritmo10_con_fma(x, respuesta) : logaritmo10_sin_fma(x, respuesta);
}

bool potenciacion_en_dobles(double x, double y, double* respuesta) {
  return hay_fma() ? potenciacion_con_fma<false>(x, y, respuesta)
                   : potenciacion_sin_fma<false>(x, y, respuesta);
}

bool potenciacion_rapida(double x, double y, double* respuesta) {
  return hay_fma() ? potenciacion_con_fma<true>(x, y, respuesta)
                   : potenciacion_sin_fma<true>(x, y, respuesta);
}

#endif

}  // namespace calculadora
