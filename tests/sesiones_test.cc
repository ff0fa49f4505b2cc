// Every case file under tests/sesiones: the whole program run through a
// pipe, its output compared byte for byte.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/casos.h"
#include "tests/sesion.h"

namespace pruebas {
namespace {

class Sesion : public ::testing::TestWithParam<Caso> {};

TEST_P(Sesion, SalidaExacta) {
  const Caso& caso = GetParam();
  Resultado r = ejecutar_por_tuberia(caso.entrada);
  ASSERT_FALSE(r.colgado) << "the program hung";
  ASSERT_EQ(r.senal, 0) << "the program died of signal " << r.senal;
  EXPECT_EQ(r.errores, "");
  const std::string salida = sin_hora(r.salida);
  EXPECT_TRUE(salida == caso.salida) << diferencia(caso.salida, salida);
  EXPECT_EQ(r.estado, caso.estado);
}

std::string nombre_de_prueba(const ::testing::TestParamInfo<Caso>& info) {
  std::string nombre = info.param.archivo.substr(0, info.param.archivo.find('.')) + "_" +
                       std::to_string(info.param.numero) + "_";
  for (char c : info.param.nombre) {
    nombre += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return nombre;
}

INSTANTIATE_TEST_SUITE_P(Casos, Sesion, ::testing::ValuesIn(leer_casos(CASOS_DIR)),
                         nombre_de_prueba);

}  // namespace
}  // namespace pruebas
