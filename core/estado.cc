#include "core/estado.h"

#include <cstring>

#include "core/servicios_de_consola.h"

namespace calculadora {

double a = 0.0;
char operador[3] = {0, 0, 0};
int pregunta_dato1 = 0;
int pregunta_ayuda = 0;
int ejecucion = 0;

void reiniciar_estado() {
  a = 0.0;
  operador[0] = operador[1] = operador[2] = 0;
  pregunta_dato1 = 0;
  pregunta_ayuda = 0;
  ejecucion = 0;
}

bool es_orden(const char (&teclas)[4]) { return std::memcmp(operador, teclas, 3) == 0; }

[[gnu::hot]] bool valor1() {
  descartar_pendiente();
  imprimir("\nEscriba el primer valor: ");
  if (!leer_real(a)) return false;
  descartar_pendiente();
  return true;
}

std::optional<double> valor2() {
  // A line without a number leaves the operand at 0.
  double dato = 0.0;
  descartar_pendiente();
  imprimir("\nEscriba el segundo valor: ");
  if (!leer_real(dato)) return std::nullopt;
  descartar_pendiente();
  return dato;
}

void resultado(double salida) {
  a = salida;
  imprimir("\n\nEl resultado es: %g\n\n", salida);
}

}  // namespace calculadora
