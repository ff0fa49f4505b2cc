#pragma once

#include "core/consola/entrada.h"

namespace calculadora {

// scanf("%lf"): skips white space, then converts the longest prefix that
// strtod would take in the C locale. Without a number, `destino` keeps its
// value. False when the input ends before anything but blanks.
[[nodiscard]] bool leer_real(Entrada& entrada, double& destino);

// scanf("%d"): skips white space, then an optional sign and digits, the
// value clamped to the range of int. Without a number, `destino` is kept;
// false as for leer_real.
[[nodiscard]] bool leer_entero(Entrada& entrada, int& destino);

}  // namespace calculadora
