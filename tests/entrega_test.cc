// Every session of the case files, run inside the test process over the
// memory channel, handed over at once as from a pipe and key by key, line
// by line, as from a terminal: both must give the case's exact bytes.
#include <gtest/gtest.h>

#include "tests/apoyo/canal_memoria.h"
#include "tests/apoyo/casos.h"
#include "tests/apoyo/comprobaciones.h"

namespace pruebas {
namespace {

TEST(Entrega, CadaSesionDaLoMismoDeGolpeYComoUnTerminal) {
  const Coleccion coleccion = leer_coleccion(CASOS_DIR);
  for (const Caso& caso : coleccion.casos) {
    for (Entrega entrega : {Entrega::de_golpe, Entrega::como_terminal}) {
      SCOPED_TRACE(caso.archivo + ": " + caso.nombre +
                   (entrega == Entrega::de_golpe ? " (at once)" : " (as a terminal)"));
      OpcionesCanal opciones;
      opciones.entrega = entrega;
      if (caso.hora) opciones.hora = *caso.hora;
      EXPECT_TRUE(como_el_caso(caso, ejecutar_en_memoria(caso.entrada, opciones), coleccion));
    }
  }
}

}  // namespace
}  // namespace pruebas
