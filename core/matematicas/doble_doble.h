#pragma once

// Double-double arithmetic: a value held as the unevaluated sum of two
// doubles, and the error-free transformations it rests on. Each is exact,
// with no fused multiply-add (the build turns contraction off), as long as
// nothing overflows and the low parts do not fall into the subnormals: the
// callers keep their arguments far inside that range.

namespace calculadora {

struct DobleDoble {
  double alto;
  double bajo;
};

// a + b exactly, for |a| >= |b| or a == 0 (Dekker).
inline DobleDoble suma_rapida(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly, whatever their order (Knuth).
inline DobleDoble suma_exacta(double a, double b) {
  const double s = a + b;
  const double a_prima = s - b;
  const double b_prima = s - a_prima;
  return {s, (a - a_prima) + (b - b_prima)};
}

// a split into two halves of 26 bits at most, a = alto + bajo (Veltkamp),
// for |a| < 2^995.
inline DobleDoble partir(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double alto = c - (c - a);
  return {alto, a - alto};
}

// a * b exactly (Dekker), for |a|, |b| < 2^995 and a product whose low part
// is not subnormal (|a * b| > 2^-969). Beyond 2^995 a step may overflow,
// and then the low part is an infinity or a NaN, never a wrong finite
// value: the basic operations' fast path
// (core/matematicas/operaciones_basicas.cc) relies on it.
inline DobleDoble producto_exacto(double a, double b) {
  const double p = a * b;
  const DobleDoble x = partir(a);
  const DobleDoble y = partir(b);
  const double e = ((x.alto * y.alto - p) + x.alto * y.bajo + x.bajo * y.alto) + x.bajo * y.bajo;
  return {p, e};
}

// x * y, both normalized (|bajo| <= ulp(alto)), with a relative error below
// 2^-102: the exact product of the high parts, the cross products rounded,
// the product of the low parts (below 2^-104 of the whole) left out.
inline DobleDoble producto(DobleDoble x, DobleDoble y) {
  const DobleDoble p = producto_exacto(x.alto, y.alto);
  return suma_rapida(p.alto, p.bajo + (x.alto * y.bajo + x.bajo * y.alto));
}

// x * b, x normalized, relative error below 2^-103.
inline DobleDoble producto(DobleDoble x, double b) {
  const DobleDoble p = producto_exacto(x.alto, b);
  return suma_rapida(p.alto, p.bajo + x.bajo * b);
}

// x + y, each normalized, with an error below 2^-104 (|x| + |y|): the high
// parts added exactly, the low parts and that sum's error with two roundings
// of values below 2^-52 (|x| + |y|). The last sum is Knuth's, not Dekker's:
// when the high parts cancel, the low parts may be the larger.
inline DobleDoble suma(DobleDoble x, DobleDoble y) {
  const DobleDoble s = suma_exacta(x.alto, y.alto);
  return suma_exacta(s.alto, s.bajo + (x.bajo + y.bajo));
}

}  // namespace calculadora
