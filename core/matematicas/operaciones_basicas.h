#pragma once

namespace calculadora {

// The four basic operations on two doubles as the program works them out:
// in the extended format (core/matematicas/extendido.h), the result rounded to double
// once. Most of the time the hardware's own double arithmetic proves that
// answer and no extended value is built (core/matematicas/operaciones_basicas.cc says
// when and why); the results are the same either way, to the bit.
double suma_extendida(double x, double y);
double resta_extendida(double x, double y);
double producto_extendido(double x, double y);
double cociente_extendido(double x, double y);

// The fast paths on their own: true, with *respuesta set, when the double
// arithmetic proves the extended result rounded to double; false when it
// cannot, and the extended format must work it out.
bool suma_directa(double x, double y, double* respuesta);
bool producto_directo(double x, double y, double* respuesta);
bool cociente_directo(double x, double y, double* respuesta);

}  // namespace calculadora
