// What a person sees: the built program in a pseudo-terminal of 80 by 24,
// its output shown by a real terminal emulator, and the screen read row by
// row. Keys come one at a time, in bursts, pasted, as escape sequences and
// as UTF-8, and the screen must show exactly what the program computes.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/emulador.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/terminal.h"
#include "tests/apoyo/texto.h"

namespace pruebas {
namespace {

// The screen as it stands after everything the terminal has been sent.
std::unique_ptr<Emulador> ver(const Terminal& t) {
  auto emulador = std::make_unique<Emulador>();
  emulador->recibir(t.pantalla());
  return emulador;
}

// Waits until some row of the screen shows `texto`.
::testing::AssertionResult en_pantalla(Terminal& t, const std::string& texto) {
  return t.esperar_hasta([&] { return ver(t)->buscar(texto) >= 0; },
                         "a row showing \"" + texto + "\"");
}

// A row as the emulator gives it: without its trailing blanks.
std::string como_fila(std::string texto) {
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return texto;
}

// Waits until the cursor stands on a row that reads exactly `fila`: the
// program is at that question with that much typed.
::testing::AssertionResult en_la_fila(Terminal& t, const std::string& fila) {
  return t.esperar_hasta([&] { return ver(t)->fila_actual() == como_fila(fila); },
                         "the cursor's row reading \"" + fila + "\"");
}

std::string con_pantalla(const Terminal& t) { return "\nThe screen:\n" + ver(t)->pantalla(); }

// Starts a run and answers the first value, leaving it at the operation
// prompt: each question read off the screen's row, as a person sees it,
// not off the bytes sent (terminal_test.cc's hasta_el_signo).
void hasta_el_signo_en_pantalla(Terminal& t, const std::string& primero = "100") {
  ASSERT_TRUE(en_la_fila(t, pregunta_primero));
  t.teclear(primero + intro);
  ASSERT_TRUE(en_la_fila(t, pregunta_signo));
}

// === Numbers: what is typed ahead is shown, and can be erased ===

// "+3" arrives in one burst, as from a paste or a slow link: the 3 is
// shown after the question it answers, and the number goes on from it.
TEST(pantalla_emulada, UnaRafagaMuestraLoQueSeCalcula) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+3");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "3"));
  t.teclear(std::string("3") + intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 133"));
  EXPECT_GE(ver(t)->buscar(pregunta_segundo + "33"), 0) << con_pantalla(t);
}

TEST(pantalla_emulada, LoTecleadoAntesSeBorraComoLoDeAhora) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+3");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "3"));
  t.teclear(std::string(borrar) + "4" + intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 104"));
  const auto pantalla = ver(t);
  EXPECT_GE(pantalla->buscar(pregunta_segundo + "4"), 0) << con_pantalla(t);
  EXPECT_LT(pantalla->buscar(pregunta_segundo + "3"), 0) << con_pantalla(t);
}

// A pasted script and the same keys typed one by one, each after the
// screen has shown the one before, leave the same screen.
TEST(pantalla_emulada, PegarEsComoTeclearDespacio) {
  const std::string guion = "+3\r*2\r/4\r";
  const std::string ultimo = "El resultado es: 51.5";
  Terminal pegado;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(pegado));
  pegado.teclear(guion);
  ASSERT_TRUE(en_pantalla(pegado, ultimo));
  ASSERT_TRUE(en_la_fila(pegado, pregunta_signo));

  Terminal tecleado;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(tecleado));
  for (char tecla : guion) {
    const std::size_t antes = tecleado.pantalla().size();
    tecleado.teclear(std::string(1, tecla));
    ASSERT_TRUE(tecleado.esperar_hasta([&] { return tecleado.pantalla().size() > antes; },
                                       "the echo of a key"));
  }
  ASSERT_TRUE(en_pantalla(tecleado, ultimo));
  ASSERT_TRUE(en_la_fila(tecleado, pregunta_signo));

  EXPECT_EQ(sin_hora(ver(pegado)->pantalla()), sin_hora(ver(tecleado)->pantalla()));
  // The first of them has scrolled off the top by now.
  for (const char* numero : {"2", "4"}) {
    EXPECT_GE(ver(pegado)->buscar(pregunta_segundo + numero), 0) << con_pantalla(pegado);
  }
}

// Editing keys over a line typed all at once, then Enter: the row shows
// the line the number is read from.
struct CasoDeEdicion {
  const char* nombre;
  std::string teclas;
  std::string linea;
  const char* resultado;  // 100 plus the line's number
};
void PrintTo(const CasoDeEdicion& caso, std::ostream* os) { *os << caso.nombre; }

class Edicion : public ::testing::TestWithParam<CasoDeEdicion> {};

TEST_P(Edicion, LaFilaMuestraLaLineaQueSeLee) {
  const CasoDeEdicion& caso = GetParam();
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo));
  t.teclear(caso.teclas);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + caso.linea));
  t.teclear(intro);
  ASSERT_TRUE(en_pantalla(t, std::string("El resultado es: ") + caso.resultado));
  EXPECT_GE(ver(t)->buscar(como_fila(pregunta_segundo + caso.linea)), 0) << con_pantalla(t);
}

const std::string control_u = "\x15", control_w = "\x17", control_k = "\x0b", control_a = "\x01",
                  control_e = "\x05", control_h = "\x08";

INSTANTIATE_TEST_SUITE_P(
    pantalla_emulada, Edicion,
    ::testing::Values(
        CasoDeEdicion{"izquierda e insertar", "13" + std::string(izquierda) + "2", "123", "223"},
        CasoDeEdicion{"inicio y fin", "23" + std::string(inicio) + "1" + fin_de_linea + "4", "1234",
                      "1334"},
        CasoDeEdicion{"ctrl a y ctrl e", "23" + control_a + "1" + control_e + "4", "1234", "1334"},
        CasoDeEdicion{"suprimir", "91234" + std::string(inicio) + suprimir, "1234", "1334"},
        CasoDeEdicion{"retroceso en medio", "129" + std::string(izquierda) + borrar, "19", "119"},
        CasoDeEdicion{"ctrl h", "18" + control_h + "9", "19", "119"},
        CasoDeEdicion{"ctrl w borra la palabra", "5 77" + control_w, "5 ", "105"},
        CasoDeEdicion{"ctrl u borra hasta el cursor", "99" + std::string(izquierda) + control_u,
                      "9", "109"},
        CasoDeEdicion{"ctrl k borra desde el cursor",
                      "1299" + std::string(izquierda) + izquierda + control_k, "12", "112"},
        // A key the editor does not know only rings the bell.
        CasoDeEdicion{"f5 no escribe nada", "7\x1b[15~", "7", "107"},
        CasoDeEdicion{"utf8 se ve como se teclea", "8\xC3\xB1", "8\xC3\xB1", "108"},
        // What a terminal sends that is no key: the markers around a paste
        // (another program left them on), a mouse report of the old form.
        CasoDeEdicion{"pegado con marcas", "\x1b[200~12\x1b[201~", "12", "112"},
        CasoDeEdicion{"raton antiguo", "1\x1b[M !!2", "12", "112"}),
    PorNombre());

// Up and Down bring back the lines entered earlier in the run, and Down
// past the newest one the line being typed.
TEST(pantalla_emulada, ArribaYAbajoRecuerdanLasLineasDeLaSesion) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t, "5"));
  t.teclear(std::string("+7") + intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 12"));
  ASSERT_TRUE(en_la_fila(t, pregunta_signo));
  t.teclear(std::string("+") + arriba);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "7"));
  t.teclear(arriba);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "5"));
  t.teclear(abajo);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "7"));
  t.teclear(std::string("0") + intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 82"));
  ASSERT_TRUE(en_la_fila(t, pregunta_signo));
  t.teclear(std::string("+3") + arriba + abajo);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "3"));
  t.teclear(intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 85"));
}

// A line holds 4095 bytes, as a terminal's own does with its line feed:
// past them the keys are not taken, and the bell rings once for them all.
TEST(pantalla_emulada, UnaLineaLlenaNoTomaMasTeclas) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo));
  const std::size_t marca = t.marca();
  t.teclear(std::string(4094, ' ') + "789" + std::string(5000, '1'));
  ASSERT_TRUE(t.esperar("7\a"));
  t.teclear(intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 107"));
  const std::string eco = t.desde(marca);
  EXPECT_EQ(eco.find("8"), std::string::npos);
  EXPECT_EQ(std::count(eco.begin(), eco.end(), '\a'), 1) << "one bell for the keys dropped";
}

// A line longer than a row wraps, and the cursor still goes where the keys
// say, across rows.
TEST(pantalla_emulada, UnaLineaLargaPasaALaFilaSiguiente) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo));
  const std::string cifras = std::string(60, '1') + std::string(60, '2');
  t.teclear(cifras);
  const std::size_t en_la_primera = 80 - pregunta_segundo.size();
  ASSERT_TRUE(en_la_fila(t, cifras.substr(en_la_primera)));
  t.teclear(std::string(inicio) + "9");
  const std::string editadas = "9" + cifras;
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + editadas.substr(0, en_la_primera)));
  {
    const auto pantalla = ver(t);
    EXPECT_EQ(pantalla->columna_del_cursor(), static_cast<int>(pregunta_segundo.size()) + 1);
    EXPECT_EQ(pantalla->fila(pantalla->fila_del_cursor() + 1), editadas.substr(en_la_primera));
  }
  // Back over the row boundary from the end.
  t.teclear(std::string(fin_de_linea) + std::string(68, borrar[0]));
  const std::string cortas = editadas.substr(0, editadas.size() - 68);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + cortas));
  EXPECT_EQ(ver(t)->columna_del_cursor(),
            static_cast<int>(pregunta_segundo.size() + cortas.size()));
  EXPECT_EQ(ver(t)->fila(ver(t)->fila_del_cursor() + 1), "") << con_pantalla(t);
  t.teclear(intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 9.11111e+52"));
}

// === Keys: one press, one key, and none can drive the terminal ===

// Three presses at the operation prompt are three keys: no command, so the
// error screen comes after the third. The echo shows each in caret form,
// and the rows above stay as they were.
struct CasoDeTeclas {
  const char* nombre;
  std::string teclas;
  std::string eco;
};
void PrintTo(const CasoDeTeclas& caso, std::ostream* os) { *os << caso.nombre; }

class Teclas : public ::testing::TestWithParam<CasoDeTeclas> {};

TEST_P(Teclas, CadaPulsacionEsUnaTecla) {
  const CasoDeTeclas& caso = GetParam();
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear(caso.teclas);
  ASSERT_TRUE(en_pantalla(t,
                          "\xC3\xAD\xC3\xAD"
                          "ERROR!!"));
  ASSERT_TRUE(en_la_fila(t, pregunta_signo));
  const auto pantalla = ver(t);
  const int eco = pantalla->buscar(pregunta_signo + caso.eco);
  ASSERT_GE(eco, 0) << con_pantalla(t);
  EXPECT_EQ(pantalla->fila(eco + 1),
            "\xC3\xAD\xC3\xAD"
            "ERROR!!")
      << con_pantalla(t);
  EXPECT_GE(pantalla->buscar(pregunta_primero + "100"), 0) << con_pantalla(t);
  EXPECT_EQ(pantalla->buscar("ERROR"), eco + 1) << "only one error screen" << con_pantalla(t);
}

INSTANTIATE_TEST_SUITE_P(
    pantalla_emulada, Teclas,
    ::testing::Values(CasoDeTeclas{"flechas", std::string(arriba) + abajo + izquierda, "^[^[^["},
                      // Alt-c is Esc c, a full reset, if echoed raw.
                      CasoDeTeclas{"alt y esc sola",
                                   "\x1b"
                                   "c\x1b"
                                   "x\x1b",
                                   "^[^[^["},
                      CasoDeTeclas{"teclas de funcion", "\x1b[15~\x1bOQ\x1b[24;2~", "^[^[^["},
                      CasoDeTeclas{"control", "\x02\x7f\x07", "^B^?^G"},
                      // Code page 850 has ñ and á but no €: that is one '?' key.
                      CasoDeTeclas{"utf8", "\xC3\xB1\xC3\xA1\xE2\x82\xAC", "\xC3\xB1\xC3\xA1?"},
                      CasoDeTeclas{"utf8 roto",
                                   "\xC3"
                                   "a\xFF",
                                   "?a?"}),
    PorNombre());

// Esc ( 0 switches a terminal to drawing lines. As a key it only shows
// "^[": the error screen is in letters, and so is what the shell prints
// after the program has gone.
TEST(pantalla_emulada, ElCambioDeJuegoDeCaracteresNoLlegaALaTerminal) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("\x1b(0qx");
  ASSERT_TRUE(en_pantalla(t,
                          "\xC3\xAD\xC3\xAD"
                          "ERROR!!"));
  ASSERT_GE(ver(t)->buscar(pregunta_signo + "^[qx"), 0) << con_pantalla(t);
  ASSERT_TRUE(en_la_fila(t, pregunta_signo));
  t.teclear("finA");
  EXPECT_TRUE(termino_limpio(t.esperar_fin(), 65));
  t.escribir_en_pantalla("qx lk\r\n");
  ASSERT_TRUE(en_pantalla(t, "qx lk")) << "the terminal draws lines instead of letters";
}

// F1, in each form terminals send it, types f1: the help screen.
class TeclaF1 : public ::testing::TestWithParam<const char*> {};

TEST_P(TeclaF1, AbreLaAyuda) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear(GetParam());
  ASSERT_TRUE(en_pantalla(t, "fin --> finaliza el programa"));
  ASSERT_TRUE(en_la_fila(t, pregunta_signo));
  EXPECT_LT(ver(t)->buscar("ERROR"), 0) << con_pantalla(t);
}

INSTANTIATE_TEST_SUITE_P(pantalla_emulada, TeclaF1,
                         ::testing::Values("\x1bOP", "\x1b[11~", "\x1b[[A"),
                         [](const ::testing::TestParamInfo<const char*>& caso) {
                           return "forma_" + std::to_string(caso.index);
                         });

// === Ways out ===

// fin, then ñ: one key, whose code page 850 code is the exit status. The
// echo shows it, and the shell's prompt starts on a line of its own.
TEST(pantalla_emulada, FinYUnaTeclaUtf8) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("fin");
  ASSERT_TRUE(en_pantalla(t, "Un saludo"));
  t.teclear("\xC3\xB1");
  const Resultado fin = t.esperar_fin();
  EXPECT_TRUE(termino_limpio(fin, 164));
  const auto pantalla = ver(t);
  EXPECT_EQ(pantalla->columna_del_cursor(), 0) << con_pantalla(t);
  const std::string eco = pantalla->fila(pantalla->fila_del_cursor() - 1);
  EXPECT_EQ(eco.substr(eco.size() - 2), "\xC3\xB1") << con_pantalla(t);
  EXPECT_EQ(legible(t.teclas_sobrantes()), "");
}

// At the end of the input, as at the end of a run, the cursor is at the
// start of a line of its own.
TEST(pantalla_emulada, ElFinDeLaEntradaDejaLaLineaLibre) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+12");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "12"));
  t.teclear(std::string("\x15") + "\x04");
  const Resultado fin = t.esperar_fin();
  EXPECT_TRUE(termino_limpio(fin, 0));
  const auto pantalla = ver(t);
  EXPECT_EQ(pantalla->columna_del_cursor(), 0) << con_pantalla(t);
  EXPECT_EQ(pantalla->fila(pantalla->fila_del_cursor() - 1), como_fila(pregunta_segundo))
      << con_pantalla(t);
}

// Ctrl-Z, the shell's lines, then fg: the question and the half-typed
// number are shown again, the cursor where it was in it, and the number
// goes on from there.
TEST(pantalla_emulada, TrasUnaParadaSeVuelveAVerLaLinea) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+12" + std::string(izquierda));
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "12"));
  t.teclear(std::string(1, static_cast<char>(t.ajustes_de_partida().c_cc[VSUSP])));
  ASSERT_EQ(t.esperar_parada(), SIGTSTP);
  t.escribir_en_pantalla("\r\n[1]+  Detenido    calculadora\r\n$ fg\r\ncalculadora\r\n");
  ASSERT_TRUE(en_pantalla(t, "$ fg"));
  t.enviar_senal(SIGCONT);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "12"));
  {
    const auto pantalla = ver(t);
    EXPECT_EQ(pantalla->fila(pantalla->fila_del_cursor() - 1), "calculadora") << con_pantalla(t);
    EXPECT_EQ(pantalla->columna_del_cursor(), static_cast<int>(pregunta_segundo.size()) + 1);
  }
  t.teclear(std::string("5") + intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 252"));
  t.enviar_senal(SIGTERM);
  EXPECT_EQ(t.esperar_fin().senal, SIGTERM);
}

// With the output going to a file, the typed numbers are still shown on
// the terminal, and the file gets exactly what a pipe gets.
TEST(pantalla_emulada, ConLaSalidaAUnArchivoLosNumerosSeVenEnLaTerminal) {
  Terminal t({.salida_por_tuberia = true});
  // Typed before the program has set the terminal, the keys would be
  // echoed by the terminal itself.
  ASSERT_TRUE(t.esperar_ajustes_del_programa());
  t.teclear("5\r+3\rfinA");
  const Resultado fin = t.esperar_fin();
  EXPECT_TRUE(termino_limpio(fin, 65));
  const Resultado por_tuberia = ejecutar_por_tuberia("5\n+3\nfinA");
  EXPECT_EQ(sin_hora(t.salida()), sin_hora(por_tuberia.salida));
  const auto pantalla = ver(t);
  EXPECT_EQ(pantalla->fila(0), "5") << con_pantalla(t);
  EXPECT_EQ(pantalla->fila(1), "3") << con_pantalla(t);
}

// Ctrl-C, Ctrl-\\ and SIGTERM at a half-typed number: the line ends, with
// the key in caret form as the terminal's own echo shows it, so that the
// shell's next lines start on a line of their own; the program dies of
// the signal all the same.
struct CasoDeSenal {
  const char* nombre;
  int senal;
  int tecla_de_control;  // index into c_cc, or -1 to send it with kill
  std::string fila;      // the question's row at the end
};
void PrintTo(const CasoDeSenal& caso, std::ostream* os) { *os << caso.nombre; }

class SenalEnUnNumero : public ::testing::TestWithParam<CasoDeSenal> {};

TEST_P(SenalEnUnNumero, TerminaLaLineaAntesDeMorir) {
  const CasoDeSenal& caso = GetParam();
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  t.teclear("+12");
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + "12"));
  if (caso.tecla_de_control >= 0) {
    t.teclear(
        std::string(1, static_cast<char>(t.ajustes_de_partida().c_cc[caso.tecla_de_control])));
  } else {
    t.enviar_senal(caso.senal);
  }
  const Resultado fin = t.esperar_fin();
  EXPECT_EQ(fin.senal, caso.senal);
  const auto pantalla = ver(t);
  EXPECT_EQ(pantalla->columna_del_cursor(), 0) << con_pantalla(t);
  EXPECT_EQ(pantalla->fila_actual(), "") << con_pantalla(t);
  EXPECT_EQ(pantalla->fila(pantalla->fila_del_cursor() - 1), pregunta_segundo + caso.fila)
      << con_pantalla(t);
}

INSTANTIATE_TEST_SUITE_P(pantalla_emulada, SenalEnUnNumero,
                         ::testing::Values(CasoDeSenal{"ctrl c", SIGINT, VINTR, "12^C"},
                                           CasoDeSenal{"ctrl barra", SIGQUIT, VQUIT, "12^\\"},
                                           CasoDeSenal{"sigterm", SIGTERM, -1, "12"},
                                           CasoDeSenal{"sigint por kill", SIGINT, -1, "12"}),
                         PorNombre());

// With the output in a pipe, Ctrl-C ends the line on the terminal, and the
// pipe gets nothing of it.
TEST(pantalla_emulada, CtrlCConLaSalidaAUnaTuberia) {
  Terminal t({.salida_por_tuberia = true});
  ASSERT_TRUE(t.esperar_ajustes_del_programa());
  t.teclear("5\r+12");
  // The pipe and the terminal are read as their bytes come, in either order.
  ASSERT_TRUE(t.esperar_hasta(
      [&] { return ver(t)->fila(1) == "12" && t.salida().ends_with(pregunta_segundo); },
      "the echo of 12, and the question in the pipe"));
  const std::string antes = t.salida();
  t.teclear(std::string(1, static_cast<char>(t.ajustes_de_partida().c_cc[VINTR])));
  EXPECT_EQ(t.esperar_fin().senal, SIGINT);
  EXPECT_EQ(t.salida(), antes);
  EXPECT_EQ(ver(t)->fila(1), "12^C") << con_pantalla(t);
  EXPECT_EQ(ver(t)->fila_del_cursor(), 2) << con_pantalla(t);
}

// The screen as a terminal that re-flows its rows shows it, the window
// resized once `marca` bytes had come.
std::unique_ptr<Emulador> ver_con_cambio(const Terminal& t, std::size_t marca, int filas,
                                         int columnas) {
  auto emulador = std::make_unique<Emulador>();
  emulador->recibir(t.pantalla().substr(0, marca));
  emulador->redimensionar(filas, columnas);
  emulador->recibir(t.pantalla().substr(marca));
  return emulador;
}

// The window narrowed while a number is typed: the line is laid out again
// for the new width at once, and an insert at Home leaves the rows showing
// exactly the digits read.
TEST(pantalla_emulada, AlCambiarElTamanoLaLineaSeRehace) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  const std::string treinta = "123456789012345678901234567890";
  t.teclear("+" + treinta);
  ASSERT_TRUE(en_la_fila(t, pregunta_segundo + treinta));
  const std::size_t marca = t.pantalla().size();
  t.redimensionar(24, 40);
  // Drawn over, and whatever was below cleared.
  ASSERT_TRUE(t.esperar("\x1b[J"));
  t.teclear(std::string(inicio) + "9" + intro);
  ASSERT_TRUE(t.esperar("El resultado es: 9.12346e+30"));
  const auto pantalla = ver_con_cambio(t, marca, 24, 40);
  const std::string linea = pregunta_segundo + "9" + treinta;
  const int fila = pantalla->buscar(linea.substr(0, 40));
  ASSERT_GE(fila, 0) << pantalla->pantalla();
  EXPECT_EQ(pantalla->fila(fila + 1), linea.substr(40)) << pantalla->pantalla();
  EXPECT_EQ(pantalla->fila(fila + 2), "") << pantalla->pantalla();
}

// SIGCONT with no stop before it (kill -CONT): the screen is as it was, so
// a wrapped line is drawn over from its first row, not once more.
TEST(pantalla_emulada, ContinuarSinPararNoRepiteLaLinea) {
  Terminal t;
  ASSERT_NO_FATAL_FAILURE(hasta_el_signo_en_pantalla(t));
  const std::string cifras = std::string(60, '1') + std::string(60, '2');
  t.teclear("+" + cifras + izquierda);
  ASSERT_TRUE(en_la_fila(t, cifras.substr(80 - pregunta_segundo.size())));
  t.enviar_senal(SIGCONT);
  ASSERT_TRUE(t.esperar("\x1b[J"));
  t.teclear(std::string("5") + intro);
  ASSERT_TRUE(en_pantalla(t, "El resultado es: 1.11111e+120"));
  const auto pantalla = ver(t);
  const std::string linea = pregunta_segundo + cifras.substr(0, 119) + "52";
  const int fila = pantalla->buscar(linea.substr(0, 80));
  ASSERT_GE(fila, 0) << con_pantalla(t);
  EXPECT_EQ(pantalla->fila(fila + 1), linea.substr(80)) << con_pantalla(t);
  EXPECT_EQ(pantalla->fila(fila - 1), pregunta_signo + "+") << con_pantalla(t);
}

}  // namespace
}  // namespace pruebas
