#include "operations/aritmetica.h"

#include <optional>

#include "core/estado.h"
#include "core/matematicas/operaciones_basicas.h"

namespace calculadora {

void operacionsimple() {
  pregunta_dato1 = 1;
  // Evaluated in extended precision and rounded to double once, on the way
  // to resultado.
  const std::optional<double> segundo = valor2();
  if (!segundo) return;
  const double v = *segundo;
  double r = 0.0;
  switch (operador[0]) {
    case '+': r = suma_extendida(v, a); break;
    case '-': r = resta_extendida(a, v); break;
    case '*': r = producto_extendido(v, a); break;
    case '/': r = cociente_extendido(a, v); break;
    default: break;
  }
  resultado(r);
}

}  // namespace calculadora
