#pragma once

namespace calculadora {

// The calculator's elementary functions: each answer is the exact value
// rounded to the nearest double (ties to even), subnormal results and
// overflow included, the same on every platform. The special cases are
// those of the C standard's annex F: NaN in gives NaN, sin(+-0) = +-0,
// cos(+-0) = exp(+-0) = 1, sin and cos of an infinity are NaN, exp(-inf) =
// +0, log and log10 of +-0 are -inf, of a negative number NaN, of 1 +0; and
// pow's whole list (potenciacion).
double seno(double x);
double coseno(double x);
double exponencial(double x);
double logaritmo(double x);
double logaritmo10(double x);
// x raised to y: pow. (`potencia` is the pot command's handler, which calls it.)
double potenciacion(double x, double y);

}  // namespace calculadora
