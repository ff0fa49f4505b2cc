#include "operations/trigonometria.h"

#include "core/estado.h"
#include "core/matematicas/elementales.h"
#include "core/matematicas/extendido.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

namespace {

constexpr double pi = 3.141592653589793;

// ((a + a) * pi) / 360, carried in extended precision and rounded to double
// once, as it is handed to sin or cos.
double en_radianes(double grados) {
  return static_cast<double>(((Extendido(grados) + grados) * pi) / 360.0);
}

double tangente(double x) { return static_cast<double>(Extendido(seno(x)) / coseno(x)); }

double en_multiplos_de_pi(double radianes) { return static_cast<double>(Extendido(radianes) / pi); }

}  // namespace

void trigonometricas() {
  pregunta_dato1 = 1;
  const bool en_grados = !(es_orden("ser") || es_orden("cor") || es_orden("tar"));
  const double x = en_grados ? en_radianes(a) : a;
  if (es_orden("sen") || es_orden("ser")) {
    const double v = seno(x);
    if (en_grados) {
      imprimir("\n\nEl seno de %.2f grados es: %g\n\n", a, v);
    } else {
      imprimir("\n\nEl seno de %g*PI radianes es: %g\n\n", en_multiplos_de_pi(a), v);
    }
    a = v;
  } else if (es_orden("cos") || es_orden("cor")) {
    const double v = coseno(x);
    if (en_grados) {
      imprimir("\n\nEl coseno de %.2f grados es: %g\n\n", a, v);
    } else {
      imprimir("\n\nEl coseno de %g*PI radianes es: %g\n\n", en_multiplos_de_pi(a), v);
    }
    a = v;
  } else if (es_orden("tan") || es_orden("tar")) {
    if (en_grados) {
      imprimir("\nCalculando la tangente de %.2lf grados...\n", a);
    } else {
      imprimir("\nCalculando la tangente de %g * PI radianes...\n", en_multiplos_de_pi(a));
    }
    resultado(tangente(x));
  }
}

}  // namespace calculadora
