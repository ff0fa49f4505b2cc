#include "sections/ecuacion.h"

#include <cmath>

#include "core/estado.h"
#include "core/matematicas/elementales.h"
#include "core/matematicas/extendido.h"
#include "core/servicios_de_consola.h"
#include "core/teclas.h"

namespace calculadora {

namespace {

bool leer_coeficiente(const char* peticion, double& coeficiente) {
  imprimir("%s", peticion);
  if (!leer_real(coeficiente)) return false;
  descartar_pendiente();
  return true;
}

}  // namespace

void ecuacion2grado() {
  double dato[5];
  operador[0] = 's';
  while (operador[0] == 's') {
    for (double& d : dato) d = 0;
    limpiar_pantalla();
    imprimir_linea(
        "Esta seccion del programa despeja las ecuaciones de segundo grado que escriba\n");
    if (!leer_coeficiente("Escriba el dato que multiplica a X cuadrado:       ", dato[0]) ||
        !leer_coeficiente("Escriba el dato que multiplique a la X:            ", dato[1]) ||
        !leer_coeficiente("Escriba el termino independiente:                  ", dato[2])) {
      return;
    }
    limpiar_pantalla();

    if (dato[2] == 0) {
      imprimir("La ecuacion es: (%g * X + %g) * X = 0\n\n", dato[0], dato[1]);
    } else {
      imprimir("La ecuacion es: %g * XX + %g * X + %g = 0\n\n", dato[0], dato[1], dato[2]);
    }

    // Extended precision throughout; the discriminant is rounded to double
    // as it goes to sqrt, and each root as it is stored.
    const Extendido coef_a = dato[0];
    const Extendido coef_b = dato[1];
    const Extendido coef_c = dato[2];
    const double discriminante =
        static_cast<double>(potenciacion(dato[1], 2.0) - (coef_a * 4.0) * coef_c);
    const Extendido raiz = std::sqrt(discriminante);
    dato[3] = static_cast<double>((raiz - coef_b) / (2.0 * coef_a));
    dato[4] = static_cast<double>((-coef_b - raiz) / (2.0 * coef_a));

    if (dato[3] == dato[4]) {
      imprimir("La respuesta es unica y es: ---> \bX = %g\n\n", dato[3]);
    } else if (dato[3] > 0 || dato[3] <= 0) {
      imprimir("La respuesta (+) de despejar la ecuacion es: --> \tX = %g\n\n", dato[3]);
      imprimir("La otra respuesta (-) de la ecuacion es: ------> \tX = %g\n\n", dato[4]);
    } else {
      imprimir("La ecuacion planteada no tiene solucion...\n\n");
    }

    // The answer is kept in operador[0]; the loop reads the next command over it.
    const int respuesta =
        respuesta_si_no("Desea continuar en la seccion de ecuaciones de segundo grado?? (s/n)??");
    if (respuesta == fin_de_entrada) return;
    operador[0] = static_cast<char>(respuesta);
    imprimir_linea("\n\n");
  }
  pregunta_dato1 = 0;
}

}  // namespace calculadora
