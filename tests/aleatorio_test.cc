// The random numbers dialogue, rnd, through whole sessions. Most run in
// memory with the channel's clock fixed, so the seed is known: each list is
// checked by its shape (the header, the five-character column of every
// number, the range and the count) and then, number for number, against the
// generator replayed from that seed. One runs the real program through a
// pipe, whose seed is the system's time: the generator is replayed from
// every second the run may have started in.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/matematicas/azar.h"
#include "tests/apoyo/canal_memoria.h"
#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/texto.h"

namespace pruebas {
namespace {

const std::string borrado = "\x1b[H\x1b[2J";
const std::string turno = "\n\nPara ayuda escriba f1.\nEscriba el signo de operacion deseado: ";
// The two questions of the section, up to the clear after the count.
const std::string preguntas =
    "rnd\nEscriba el valor maximo del numero aleatorio: "
    "Cuantos numeros aleatorios desea generar??" +
    borrado;
// The first value of every session: rnd can never draw it, so a result
// line that shows it proves the accumulator was left alone.
const std::string primer_valor = "0.5";

std::string cabecera(int veces, const std::string& maximo) {
  return "Los " + std::to_string(veces) + " numeros aleatorios estan entre 0 y " + maximo +
         " y son los siguientes:\n";
}

std::string con_g(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%g", valor);
  return texto;
}

// The maximum and the count typed for each rnd of a session.
using Pedidos = std::vector<std::pair<std::string, std::string>>;

// What each rnd of a session printed after its clear, up to the help hint of
// the next turn, and what the final "+" with 0 showed; and the calendar
// times between which the program seeded its generator: the fixed time
// twice, or the system's time just before and just after the run.
struct Sesion_rnd {
  std::vector<std::string> listas;
  std::string resultado;
  std::time_t antes = 0;
  std::time_t despues = 0;
};

// The clock of most sessions here: 2001-09-09 01:46:40 UTC.
OpcionesCanal a_hora_fija() {
  OpcionesCanal opciones;
  opciones.hora = 1'000'000'000;
  return opciones;
}

// Runs the first value, one rnd for each pair of typed lines (maximum,
// count), then "+" with 0, and cuts the output into its parts: in memory
// over `en_memoria`, whose clock gives the seed, or without it through the
// real program at the real time. Every byte from the first-value question
// on, outside the lists, is checked here: the questions, the help hints and
// the result line, up to the end of the input.
std::optional<Sesion_rnd> ejecutar_rnd(
    const Pedidos& pedidos, const std::optional<OpcionesCanal>& en_memoria = a_hora_fija()) {
  std::string entrada = primer_valor + "\n";
  for (const auto& [maximo, veces] : pedidos) entrada += "rnd" + maximo + "\n" + veces + "\n";
  entrada += "+0\n";
  Sesion_rnd sesion;
  Resultado r;
  if (en_memoria) {
    // The clock when the run starts; any change comes after.
    sesion.antes = sesion.despues = en_memoria->hora;
    r = ejecutar_en_memoria(entrada, *en_memoria);
  } else {
    sesion.antes = std::time(nullptr);
    r = ejecutar_por_tuberia(entrada);
    sesion.despues = std::time(nullptr);
  }
  EXPECT_TRUE(termino_limpio(r));

  const std::string& salida = r.salida;
  const std::string inicio = "\nEscriba el primer valor: " + turno;
  std::size_t pos = salida.find(inicio);
  if (pos == std::string::npos) {
    ADD_FAILURE() << "no first-value question and turn in " << extracto(salida);
    return std::nullopt;
  }
  pos += inicio.size();
  for (std::size_t i = 0; i < pedidos.size(); ++i) {
    if (salida.compare(pos, preguntas.size(), preguntas) != 0) {
      ADD_FAILURE() << "rnd number " << i + 1
                    << " does not start with its questions: " << extracto(salida.substr(pos));
      return std::nullopt;
    }
    pos += preguntas.size();
    const std::size_t fin = salida.find(turno, pos);
    if (fin == std::string::npos) {
      ADD_FAILURE() << "no turn after rnd number " << i + 1 << ": " << extracto(salida.substr(pos));
      return std::nullopt;
    }
    sesion.listas.push_back(salida.substr(pos, fin - pos));
    pos = fin + turno.size();
  }
  const std::string antes = "+\nEscriba el segundo valor: \n\nEl resultado es: ";
  const std::string despues = "\n\n" + turno;
  const std::string resto = salida.substr(pos);
  if (resto.size() < antes.size() + despues.size() || resto.compare(0, antes.size(), antes) != 0 ||
      resto.compare(resto.size() - despues.size(), despues.size(), despues) != 0) {
    ADD_FAILURE() << "the addition after rnd is not as expected: " << extracto(resto);
    return std::nullopt;
  }
  sesion.resultado = resto.substr(antes.size(), resto.size() - antes.size() - despues.size());
  return sesion;
}

// Splits a list body into its five-character columns. Each column is the
// number's digits, with no leading zero, then blanks up to five characters;
// a number of five digits has no blank.
std::vector<int> columnas(const std::string& cuerpo) {
  std::vector<int> numeros;
  EXPECT_EQ(cuerpo.size() % 5, 0u) << "not whole columns: " << extracto(cuerpo);
  for (std::size_t i = 0; i + 5 <= cuerpo.size(); i += 5) {
    const std::string columna = cuerpo.substr(i, 5);
    std::size_t cifras = 0;
    while (cifras < 5 && std::isdigit(static_cast<unsigned char>(columna[cifras]))) ++cifras;
    const bool bien = cifras >= 1 && (cifras == 1 || columna[0] != '0') &&
                      columna.find_first_not_of(' ', cifras) == std::string::npos;
    if (!bien) {
      ADD_FAILURE() << "column " << i / 5 + 1 << " is \"" << legible(columna) << "\" in "
                    << extracto(cuerpo.substr(i >= 100 ? i - 100 : 0, 400));
      return numeros;
    }
    numeros.push_back(std::stoi(columna.substr(0, cifras)));
  }
  return numeros;
}

// The column of one number, as the list prints it.
std::string en_columna(int numero) {
  std::string texto = std::to_string(numero);
  if (texto.size() < 5) texto.append(5 - texto.size(), ' ');
  return texto;
}

// The program seeds its generator once with the calendar time at its start, and only
// rnd draws from it. Replaying the generator from each second the run may
// have started in tells what every list must hold, byte for byte, and so
// the count and the accumulator too: each number is the drawn one modulo the
// maximum plus one, the maximum -1 still draws one value for each
// of its zeros, the maximum 2147483647 takes it whole, and later runs of
// the section go on along the same sequence.
::testing::AssertionResult de_la_secuencia(const Sesion_rnd& sesion, const Pedidos& pedidos) {
  std::vector<std::string> ultima_prueba;
  for (std::time_t semilla = sesion.antes; semilla <= sesion.despues; ++semilla) {
    calculadora::sembrar_azar(static_cast<std::uint32_t>(semilla));
    std::vector<std::string> esperadas;
    int ultimo = 0;
    for (const auto& [maximo, veces_texto] : pedidos) {
      const long long divisor = std::stoll(maximo) + 1;
      const int veces = std::stoi(veces_texto);
      std::string lista = veces == 1 ? "" : cabecera(veces, maximo);
      for (int i = 0; i < veces; ++i) {
        const long long sacado = calculadora::sacar_azar();
        ultimo = divisor == 0 ? 0 : static_cast<int>(sacado % divisor);
        lista += veces == 1 ? "El numero aleatorio fue el: " + std::to_string(ultimo) + "\n"
                            : en_columna(ultimo);
      }
      esperadas.push_back(lista);
    }
    if (esperadas == sesion.listas) {
      if (sesion.resultado == con_g(ultimo)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure()
             << "the lists are those of the seed " << semilla << ", but the accumulator shows "
             << sesion.resultado << " where the last number drawn is " << ultimo;
    }
    ultima_prueba = esperadas;
  }
  std::string mostradas;
  for (std::size_t i = 0; i < sesion.listas.size(); ++i) {
    mostradas += "\n  got:      " + extracto(sesion.listas[i]) +
                 "\n  expected: " + extracto(ultima_prueba.at(i));
  }
  return ::testing::AssertionFailure()
         << "no seed from " << sesion.antes << " to " << sesion.despues
         << " gives these lists (expected shown for the last seed):" << mostradas;
}

// A list of two numbers or more: the header with the count and the maximum
// as typed, then one column per number.
struct CasoLista {
  const char* nombre;
  std::string maximo;           // the line typed for the maximum
  int veces;                    // the count typed
  std::string maximo_mostrado;  // the maximum the header shows
  int mayor;                    // the largest number that may be drawn
  bool salen_todos;             // whether so many draws must show every number from 0 to mayor
};

// How GoogleTest shows a case in its messages.
void PrintTo(const CasoLista& caso, std::ostream* os) {
  *os << caso.nombre << ": maximum \"" << caso.maximo << "\", count " << caso.veces;
}

class Lista : public ::testing::TestWithParam<CasoLista> {};

TEST_P(Lista, CabeceraColumnasRangoYCuenta) {
  const CasoLista& caso = GetParam();
  const auto sesion = ejecutar_rnd({{caso.maximo, std::to_string(caso.veces)}});
  ASSERT_TRUE(sesion.has_value());
  const std::string& lista = sesion->listas.at(0);
  const std::string esperada = cabecera(caso.veces, caso.maximo_mostrado);
  ASSERT_EQ(lista.substr(0, esperada.size()), esperada) << extracto(lista);

  const std::vector<int> numeros = columnas(lista.substr(esperada.size()));
  ASSERT_EQ(numeros.size(), static_cast<std::size_t>(caso.veces)) << extracto(lista);
  std::set<int> distintos;
  for (int numero : numeros) {
    EXPECT_GE(numero, 0);
    EXPECT_LE(numero, caso.mayor);
    distintos.insert(numero);
  }
  if (caso.salen_todos) {
    EXPECT_EQ(distintos.size(), static_cast<std::size_t>(caso.mayor) + 1)
        << "some number from 0 to " << caso.mayor << " never came out of " << caso.veces
        << " draws: " << extracto(lista);
  }
  // The accumulator holds the last number listed.
  EXPECT_EQ(sesion->resultado, std::to_string(numeros.back()));
  // And each number is the one the seed draws.
  EXPECT_TRUE(de_la_secuencia(*sesion, {{caso.maximo_mostrado, std::to_string(caso.veces)}}));
}

// The lists with salen_todos are long enough that a missing number has a
// chance below 1e-20: with the maximum m, at most (m + 1) e^(-draws / (m + 1)).
// The maxima 10, 100, 1000 and 10000 put both sides of every change of
// column format in one list: 9 and 10, 99 and 100, 999 and 1000, 9999 and
// 10000, the last one the five digits that fill a column alone.
INSTANTIATE_TEST_SUITE_P(
    aleatorio, Lista,
    ::testing::Values(CasoLista{"tres_de_0_a_9", "9", 3, "9", 9, false},
                      CasoLista{"todos_de_0_a_9_salen", "9", 600, "9", 9, true},
                      CasoLista{"todos_de_0_a_10_salen", "10", 600, "10", 10, true},
                      CasoLista{"todos_de_0_a_100_salen", "100", 6'000, "100", 100, true},
                      CasoLista{"todos_de_0_a_1000_salen", "1000", 60'000, "1000", 1000, true},
                      CasoLista{"todos_de_0_a_10000_salen", "10000", 600'000, "10000", 10000, true},
                      CasoLista{"dos_cifras", "99", 20, "99", 99, false},
                      CasoLista{"cinco_cifras", "99999", 200, "99999", 99999, false},
                      CasoLista{"maximo_0_solo_ceros", "0", 30, "0", 0, true},
                      CasoLista{"maximo_menos_5_de_0_a_3", "-5", 300, "-5", 3, true},
                      CasoLista{"maximo_menos_1_solo_ceros", "-1", 30, "-1", 0, true},
                      CasoLista{"maximo_sin_numero_es_0", "xyz", 5, "0", 0, true},
                      CasoLista{"solo_el_primer_numero_de_la_linea", "9 99999", 50, "9", 9, false}),
    [](const ::testing::TestParamInfo<CasoLista>& caso) { return std::string(caso.param.nombre); });

TEST(aleatorio, UnSoloNumeroSinCabeceraNiColumna) {
  for (const std::string maximo : {"9", "0", "-1"}) {
    SCOPED_TRACE("maximum " + maximo);
    const auto sesion = ejecutar_rnd({{maximo, "1"}});
    ASSERT_TRUE(sesion.has_value());
    const std::string& lista = sesion->listas.at(0);
    const std::string texto = "El numero aleatorio fue el: ";
    ASSERT_EQ(lista.substr(0, texto.size()), texto) << extracto(lista);
    ASSERT_EQ(lista.back(), '\n') << extracto(lista);
    const std::string numero = lista.substr(texto.size(), lista.size() - texto.size() - 1);
    ASSERT_TRUE(numero.size() == 1 && std::isdigit(static_cast<unsigned char>(numero[0])))
        << extracto(lista);
    if (maximo != "9") {
      EXPECT_EQ(numero, "0");
    }
    EXPECT_EQ(sesion->resultado, numero);
    EXPECT_TRUE(de_la_secuencia(*sesion, {{maximo, "1"}}));
  }
}

TEST(aleatorio, SinNumerosQueSacarSoloSeBorraLaPantalla) {
  for (const std::string veces : {"0", "-3", "x", "-2147483648"}) {
    SCOPED_TRACE("count " + veces);
    const auto sesion = ejecutar_rnd({{"9", veces}});
    ASSERT_TRUE(sesion.has_value());
    EXPECT_EQ(sesion->listas.at(0), "");
    EXPECT_EQ(sesion->resultado, primer_valor) << "the accumulator changed";
  }
}

// Numbers past 99999 fill their column and more, so the list runs them
// together: only the replayed sequence tells how many there are and which
// one is last.
TEST(aleatorio, MaximoMayorQueCabeEnUnEntero) {
  const Pedidos pedidos = {{"2147483647", "4"}};
  const auto sesion = ejecutar_rnd(pedidos);
  ASSERT_TRUE(sesion.has_value());
  const std::string& lista = sesion->listas.at(0);
  const std::string esperada = cabecera(4, "2147483647");
  ASSERT_EQ(lista.substr(0, esperada.size()), esperada) << extracto(lista);
  const std::string cuerpo = lista.substr(esperada.size());
  EXPECT_FALSE(cuerpo.empty());
  EXPECT_EQ(cuerpo.find_first_not_of("0123456789 "), std::string::npos) << extracto(cuerpo);
  EXPECT_TRUE(de_la_secuencia(*sesion, pedidos));
}

const Pedidos varios = {{"-1", "3"}, {"2147483647", "3"}, {"99", "5"}, {"9", "1"}, {"-5", "4"}};

// The seed is the time when the run starts, though the clock has moved on
// by the first rnd: once the first value is typed, it shows a day later.
TEST(aleatorio, LosNumerosSonLaSecuenciaDeRandDesdeLaHoraDelPrincipio) {
  OpcionesCanal opciones = a_hora_fija();
  opciones.cambios_de_hora = {{1, opciones.hora + 86'400}};
  const auto sesion = ejecutar_rnd(varios, opciones);
  ASSERT_TRUE(sesion.has_value());
  EXPECT_TRUE(de_la_secuencia(*sesion, varios));
}

// The real program through a pipe: its channel seeds the generator with the
// system's time.
TEST(aleatorio, LosNumerosSonLaSecuenciaDeRandDesdeLaHora) {
  const auto sesion = ejecutar_rnd(varios, std::nullopt);
  ASSERT_TRUE(sesion.has_value());
  EXPECT_TRUE(de_la_secuencia(*sesion, varios));
}

}  // namespace
}  // namespace pruebas
