#include "operations/potencias.h"

#include <cmath>
#include <optional>

#include "core/estado.h"
#include "core/matematicas/elementales.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

void potencia() {
  if (a == 0) {
    imprimir(
        "\a\n\n\xA1\xA1"
        "Error!!\n\n");
    imprimir_linea("No se puede elevar 0 a ningun numero...");
    imprimir_linea("Empieza otra vez...");
    pregunta_dato1 = 0;
    return;
  }
  const std::optional<double> leido = valor2();
  if (!leido) return;
  const double exponente = *leido;
  double r;
  if (exponente == 0) {
    r = 1;
  } else if (a == 1) {
    r = 1;
  } else {
    r = potenciacion(a, exponente);
  }
  resultado(r);
  pregunta_dato1 = 1;
}

void raiz2() {
  // Not-a-number fails the test and takes the imaginary branch.
  if (a >= 0) {
    resultado(std::sqrt(a));
  } else {
    a = std::sqrt(std::fabs(a));
    imprimir("\nLa solucion de una raiz negativa es: %g * i", a);
  }
  pregunta_dato1 = 1;
}

}  // namespace calculadora
