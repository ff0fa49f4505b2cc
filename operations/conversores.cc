#include "operations/conversores.h"

#include "core/estado.h"
#include "core/matematicas/elementales.h"
#include "core/matematicas/extendido.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

namespace {

// Pesetas to the Euro.
constexpr double tasa = 166.386;

}  // namespace

void conversores_logaritmos() {
  pregunta_dato1 = 1;
  const double antes = a;
  if (es_orden("ecu")) {
    const double v = static_cast<double>(Extendido(antes) * tasa);
    imprimir("\n\n%.2f Euros son %.0f Pesetas\n\n", antes, v);
    a = v;
  } else if (es_orden("pts")) {
    const double v = static_cast<double>(Extendido(antes) / tasa);
    imprimir("\n\n%.0f Pesetas son %.2f Euros\n\n", antes, v);
    a = v;
  } else if (es_orden("log")) {
    const double v = logaritmo10(antes);
    imprimir("\n\nEl logaritmo en base 10 de %g es: %g", antes, v);
    a = v;
  } else if (es_orden("lne")) {
    const double v = logaritmo(antes);
    imprimir("\n\nEl Logaritmo Neperiano de %g es: %g", antes, v);
    a = v;
  }
}

}  // namespace calculadora
