// Every case file under tests/sesiones: the whole program run through a
// pipe, its output compared byte for byte.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "tests/apoyo/canal_memoria.h"
#include "tests/apoyo/casos.h"
#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/texto.h"

namespace pruebas {
namespace {

const Coleccion coleccion = leer_coleccion(CASOS_DIR);

class Sesion : public ::testing::TestWithParam<Caso> {};

// A case that fixes the time runs inside the test process instead, over
// the memory channel and its clock, through the same library code the
// program runs: the real program reads the system's clock and nothing else,
// since a way to set it from outside (an environment variable, an option)
// would be a door into every user's run for the tests' sake. What the pipe
// adds, the real channel, is the same for every session, and those at the
// real time go through it; entrega_test runs every case in memory too, so
// the two ways are known to agree.
Resultado ejecutar(const Caso& caso) {
  if (!caso.hora) return ejecutar_por_tuberia(caso.entrada);
  OpcionesCanal opciones;
  opciones.hora = *caso.hora;
  return ejecutar_en_memoria(caso.entrada, opciones);
}

TEST_P(Sesion, SalidaExacta) {
  const Caso& caso = GetParam();
  EXPECT_TRUE(como_el_caso(caso, ejecutar(caso), coleccion));
}

std::string nombre_del_caso(const ::testing::TestParamInfo<Caso>& info) {
  return nombre_de_prueba(info.param.archivo.substr(0, info.param.archivo.find('.')) + "_" +
                          std::to_string(info.param.numero) + "_" + info.param.nombre);
}

INSTANTIATE_TEST_SUITE_P(Casos, Sesion, ::testing::ValuesIn(coleccion.casos), nombre_del_caso);

// What a failing session prints must be the same session once pasted into
// a case file: a case written out with fragments and escapes and read back
// gives the same bytes in and out, the same status and the same time.
void se_lee_igual(const Caso& caso) {
  const std::string texto = como_caso(caso, coleccion);
  const std::vector<Caso> leidos = leer_casos_de_texto(texto, coleccion);
  ASSERT_EQ(leidos.size(), 1u) << texto;
  EXPECT_EQ(legible(leidos[0].entrada), legible(caso.entrada)) << texto;
  EXPECT_EQ(legible(leidos[0].salida), legible(caso.salida)) << texto;
  EXPECT_EQ(leidos[0].codigo_de_salida, caso.codigo_de_salida) << texto;
  EXPECT_EQ(leidos[0].hora, caso.hora) << texto;
  EXPECT_EQ(leidos[0].nombre, caso.nombre) << texto;
}

TEST(Casos, UnCasoEscritoSeLeeIgual) {
  for (const Caso& caso : coleccion.casos) se_lee_igual(caso);
}

// The times no case file holds yet: before 1970, the last second a signed
// 32-bit count reaches, none at all; and lines typed or printed that start
// as the time's own line does, which must not be read as one.
TEST(Casos, LaHoraYLasLineasQueLaParecenSeLeenIgual) {
  struct Ejemplo {
    const char* nombre;
    std::string entrada;
    std::string salida;
    int codigo_de_salida;
    std::optional<std::time_t> hora;
  };
  const Ejemplo ejemplos[] = {
      {"before 1970", "tmp", "x\n", 0, -86'399},
      {"the last 32-bit second", "", "hora: 5\n", 0, 2'147'483'647},
      {"typed as a time", "1\nhora: 7\n", "a\nhora:\n", 3, std::nullopt},
      {"at 0", "hora:", "", 0, 0},
  };
  for (const Ejemplo& ejemplo : ejemplos) {
    SCOPED_TRACE(ejemplo.nombre);
    Caso caso;
    caso.nombre = ejemplo.nombre;
    caso.entrada = ejemplo.entrada;
    caso.salida = ejemplo.salida;
    caso.codigo_de_salida = ejemplo.codigo_de_salida;
    caso.hora = ejemplo.hora;
    se_lee_igual(caso);
  }
}

}  // namespace
}  // namespace pruebas
