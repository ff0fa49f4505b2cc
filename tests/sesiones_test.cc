// Every case file under tests/sesiones: the whole program run through a
// pipe, its output compared byte for byte.
#include <gtest/gtest.h>

#include "tests/apoyo/casos.h"
#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/texto.h"

namespace pruebas {
namespace {

const Coleccion coleccion = leer_coleccion(CASOS_DIR);

class Sesion : public ::testing::TestWithParam<Caso> {};

TEST_P(Sesion, SalidaExacta) {
  const Caso& caso = GetParam();
  EXPECT_TRUE(como_el_caso(caso, ejecutar_por_tuberia(caso.entrada), coleccion));
}

std::string nombre_del_caso(const ::testing::TestParamInfo<Caso>& info) {
  return nombre_de_prueba(info.param.archivo.substr(0, info.param.archivo.find('.')) + "_" +
                          std::to_string(info.param.numero) + "_" + info.param.nombre);
}

INSTANTIATE_TEST_SUITE_P(Casos, Sesion, ::testing::ValuesIn(coleccion.casos), nombre_del_caso);

// What a failing session prints must be the same session once pasted into
// a case file: every case, written out with fragments and escapes and read
// back, gives the same bytes in and out and the same status.
TEST(Casos, UnCasoEscritoSeLeeIgual) {
  for (const Caso& caso : coleccion.casos) {
    const std::string texto = como_caso(caso, coleccion);
    const std::vector<Caso> leidos = leer_casos_de_texto(texto, coleccion);
    ASSERT_EQ(leidos.size(), 1u) << texto;
    EXPECT_EQ(legible(leidos[0].entrada), legible(caso.entrada)) << texto;
    EXPECT_EQ(legible(leidos[0].salida), legible(caso.salida)) << texto;
    EXPECT_EQ(leidos[0].estado, caso.estado) << texto;
    EXPECT_EQ(leidos[0].nombre, caso.nombre) << texto;
  }
}

}  // namespace
}  // namespace pruebas
