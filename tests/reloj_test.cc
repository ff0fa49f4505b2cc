// The clock line's values: the local hour and minute of the moment it was
// printed, on the welcome screen and after tmp. The real program, through a
// pipe, shows the system's time in the time zone of the tests and in fixed
// ones; in memory, the clock the channel is given, every byte known.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/apoyo/canal_memoria.h"
#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/texto.h"

namespace pruebas {
namespace {

using HoraYMinuto = std::pair<int, int>;

#ifdef _WIN32
// The C runtime of Windows has neither setenv nor localtime_r; its TZ takes
// the POSIX form the zones below are written in.
void poner_tz(const std::string& valor) { _putenv_s("TZ", valor.c_str()); }
void quitar_tz() { _putenv_s("TZ", ""); }
void partir(std::time_t momento, std::tm& partes) { localtime_s(&partes, &momento); }
#else
void poner_tz(const std::string& valor) { setenv("TZ", valor.c_str(), 1); }
void quitar_tz() { unsetenv("TZ"); }
void partir(std::time_t momento, std::tm& partes) { localtime_r(&momento, &partes); }
#endif

// The hour and minute of `momento` in the zone `tz` (as the TZ variable
// gives it), or in the zone of the tests when there is none.
HoraYMinuto hora_local(std::time_t momento, const std::optional<std::string>& tz) {
  const char* antes = std::getenv("TZ");
  const std::optional<std::string> guardada =
      antes ? std::optional<std::string>(antes) : std::nullopt;
  if (tz) poner_tz(*tz);
  tzset();
  std::tm partes{};
  partir(momento, partes);
  if (tz) {
    if (guardada) {
      poner_tz(*guardada);
    } else {
      quitar_tz();
    }
    tzset();
  }
  return {partes.tm_hour, partes.tm_min};
}

struct Zona {
  const char* nombre;
  std::optional<std::string> tz;
};
void PrintTo(const Zona& zona, std::ostream* os) { *os << zona.nombre; }

class Reloj : public ::testing::TestWithParam<Zona> {};

// Every second from just before the run to just after it is a moment the
// program may have read, so a run across the turn of a minute accepts
// either minute. Swapped hour and minute pass only when the two are equal
// in every zone, which never happens at once in zones 5:45 apart.
TEST_P(Reloj, MuestraLaHoraYElMinutoLocales) {
  const Zona& zona = GetParam();
  Lanzamiento lanzamiento;
  lanzamiento.entrada = {{"0\ntmp"}};
  if (zona.tz) lanzamiento.entorno = {"TZ=" + *zona.tz};
  const std::time_t antes = std::time(nullptr);
  const Resultado r = lanzar(lanzamiento);
  const std::time_t despues = std::time(nullptr);
  ASSERT_TRUE(termino_limpio(r));

  std::set<HoraYMinuto> posibles;
  for (std::time_t momento = antes; momento <= despues; ++momento) {
    posibles.insert(hora_local(momento, zona.tz));
  }
  std::string aceptadas;
  for (const auto& [hora, minuto] : posibles) {
    aceptadas += ' ';
    aceptadas += std::to_string(hora) + ":" + std::to_string(minuto);
  }

  static const std::regex linea("Son las ([0-9]+) horas y ([0-9]+) minutos\n\n");
  int vistas = 0;
  for (auto it = std::sregex_iterator(r.salida.begin(), r.salida.end(), linea);
       it != std::sregex_iterator(); ++it) {
    ++vistas;
    const HoraYMinuto mostrada = {std::stoi((*it)[1]), std::stoi((*it)[2])};
    EXPECT_EQ(posibles.count(mostrada), 1u)
        << "clock line " << vistas << " shows " << legible(it->str()) << "; the local time was"
        << aceptadas;
  }
  // One on the welcome screen, one after tmp.
  EXPECT_EQ(vistas, 2) << extracto(r.salida);
}

INSTANTIATE_TEST_SUITE_P(reloj, Reloj,
                         ::testing::Values(Zona{"la_zona_de_las_pruebas", std::nullopt},
                                           Zona{"UTC", "UTC0"},
                                           // POSIX zones, which need no time zone database: five
                                           // hours and 45 minutes east of UTC, and 3:30 west.
                                           Zona{"cinco_y_45_al_este", "XYZ-5:45"},
                                           Zona{"tres_y_media_al_oeste", "ABC+3:30"}),
                         [](const ::testing::TestParamInfo<Zona>& zona) {
                           return std::string(zona.param.nombre);
                         });

// The output of the real program for `entrada`, with its clock lines,
// which the real time wrote, showing these hours and minutes instead, in
// order. A line too many or too few is left as it is, and shows as a
// difference.
std::string con_las_horas(const std::string& entrada, const std::vector<HoraYMinuto>& horas) {
  const std::string salida = sin_hora(ejecutar_por_tuberia(entrada).salida);
  const std::string sin_valores = "Son las # horas y # minutos";
  std::string texto;
  std::size_t copiado = 0;
  for (const auto& [hora, minuto] : horas) {
    const std::size_t linea = salida.find(sin_valores, copiado);
    if (linea == std::string::npos) break;
    texto.append(salida, copiado, linea - copiado);
    texto += "Son las " + std::to_string(hora) + " horas y " + std::to_string(minuto) + " minutos";
    copiado = linea + sin_valores.size();
  }
  return texto.append(salida, copiado);
}

struct MomentoFijo {
  const char* nombre;
  std::time_t segundos;
  HoraYMinuto local;  // in UTC, the memory channel's local time
};
void PrintTo(const MomentoFijo& momento, std::ostream* os) {
  *os << momento.nombre << " (" << momento.segundos << ")";
}

class RelojFijo : public ::testing::TestWithParam<MomentoFijo> {};

// The session is the real program's, byte for byte, with the clock's values
// those of the moment: the hour before the minute, each a plain number.
TEST_P(RelojFijo, MuestraLaHoraYElMinutoDelCanal) {
  const MomentoFijo& momento = GetParam();
  const std::string entrada = "0\ntmp";
  OpcionesCanal opciones;
  opciones.hora = momento.segundos;
  const Resultado r = ejecutar_en_memoria(entrada, opciones);
  ASSERT_TRUE(termino_limpio(r));
  // One on the welcome screen, one after tmp.
  EXPECT_EQ(legible(r.salida), legible(con_las_horas(entrada, {momento.local, momento.local})));
}

INSTANTIATE_TEST_SUITE_P(
    reloj, RelojFijo,
    ::testing::Values(MomentoFijo{"la_medianoche_de_1970", 0, {0, 0}},
                      MomentoFijo{"mil_millones_de_segundos", 1'000'000'000, {1, 46}},
                      MomentoFijo{"las_doce_y_cinco", 43'500, {12, 5}},
                      MomentoFijo{"el_ultimo_minuto_del_dia", 86'399, {23, 59}},
                      MomentoFijo{"el_segundo_antes_de_1970", -1, {23, 59}},
                      MomentoFijo{"el_ultimo_segundo_de_32_bits", 2'147'483'647, {3, 14}}),
    [](const ::testing::TestParamInfo<MomentoFijo>& momento) {
      return std::string(momento.param.nombre);
    });

// Each clock line reads the clock as it prints: time that passes while the
// user types shows on the next tmp. The keys come one a read, so that the
// clock moves on between the two tmp, with the error screen of xyz as room
// for a key read ahead.
TEST(reloj, CadaLineaLeeElRelojAlEscribirse) {
  const std::string entrada = "0\ntmpxyztmp";
  OpcionesCanal opciones;
  opciones.entrega = Entrega::byte_a_byte;
  opciones.hora = 1'000'000'000;                             // 01:46
  opciones.cambios_de_hora = {{3, 1'000'003'600},            // 02:46, once the first t is read
                              {9, 1'000'003'600 + 7 * 60}};  // 02:53, once the second is
  const Resultado r = ejecutar_en_memoria(entrada, opciones);
  ASSERT_TRUE(termino_limpio(r));
  EXPECT_EQ(legible(r.salida), legible(con_las_horas(entrada, {{1, 46}, {2, 46}, {2, 53}})));
}

}  // namespace
}  // namespace pruebas
