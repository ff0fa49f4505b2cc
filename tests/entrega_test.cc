// Every session of the case files, run inside the test process over the
// memory channel, handed over at once as from a pipe and key by key, line
// by line, as from a terminal: both must give the case's exact bytes.
#include <gtest/gtest.h>

#include "tests/apoyo/canal_memoria.h"
#include "tests/casos.h"
#include "tests/sesion.h"

namespace pruebas {
namespace {

TEST(Entrega, CadaSesionDaLoMismoDeGolpeYComoUnTerminal) {
  for (const Caso& caso : leer_casos(CASOS_DIR)) {
    for (Entrega entrega : {Entrega::de_golpe, Entrega::como_terminal}) {
      SCOPED_TRACE(caso.archivo + ": " + caso.nombre +
                   (entrega == Entrega::de_golpe ? " (at once)" : " (as a terminal)"));
      OpcionesCanal opciones;
      opciones.entrega = entrega;
      const ResultadoMemoria r = ejecutar_en_memoria(caso.entrada, opciones);
      const std::string salida = sin_hora(r.salida);
      EXPECT_TRUE(salida == caso.salida) << diferencia(caso.salida, salida);
      EXPECT_EQ(r.estado, caso.estado);
    }
  }
}

}  // namespace
}  // namespace pruebas
