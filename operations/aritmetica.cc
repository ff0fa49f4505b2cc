#include "operations/aritmetica.h"

#include "core/estado.h"

namespace calculadora {

void operacionsimple() {
  pregunta_dato1 = 1;
  // Evaluated in extended precision and rounded to double once, on the way
  // to resultado.
  const long double v = valor2();
  const long double acumulador = a;
  long double r = 0.0L;
  switch (operador[0]) {
    case '+':
      r = v + acumulador;
      break;
    case '-':
      r = acumulador - v;
      break;
    case '*':
      r = v * acumulador;
      break;
    case '/':
      r = acumulador / v;
      break;
    default:
      break;
  }
  resultado(static_cast<double>(r));
}

}  // namespace calculadora
