// Every session of the case files, run inside the test process over the
// memory channel, handed over at once as from a pipe, line by line as from
// a terminal in line mode, and byte by byte as typed: all must give the
// case's exact bytes.
#include <gtest/gtest.h>

#include "tests/apoyo/canal_memoria.h"
#include "tests/apoyo/casos.h"
#include "tests/apoyo/comprobaciones.h"

namespace pruebas {
namespace {

TEST(Entrega, CadaSesionDaLoMismoDeGolpeYComoUnTerminal) {
  const Coleccion coleccion = leer_coleccion(CASOS_DIR);
  for (const Caso& caso : coleccion.casos) {
    for (Entrega entrega : {Entrega::de_golpe, Entrega::linea_a_linea, Entrega::byte_a_byte}) {
      SCOPED_TRACE(caso.archivo + ": " + caso.nombre +
                   (entrega == Entrega::de_golpe        ? " (at once)"
                    : entrega == Entrega::linea_a_linea ? " (line by line)"
                                                        : " (byte by byte)"));
      OpcionesCanal opciones;
      opciones.entrega = entrega;
      if (caso.hora) opciones.hora = *caso.hora;
      EXPECT_TRUE(como_el_caso(caso, ejecutar_en_memoria(caso.entrada, opciones), coleccion));
    }
  }
}

}  // namespace
}  // namespace pruebas
