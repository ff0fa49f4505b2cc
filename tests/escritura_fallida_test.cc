// Output that cannot be written: a full disk, no standard output at all, a
// reader that goes away. The program must not report success for output
// that was lost, nor hang, and it says what went wrong in one line.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <string>

#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/texto.h"

namespace pruebas {
namespace {

// A session that would end with status 65 had its output gone through.
const std::string sesion = "5\n+3\nfinA";

// Many help screens: far more output than a pipe holds.
std::string mucha_salida() {
  std::string entrada = "1\n";
  for (int i = 0; i < 2000; ++i) entrada += "f1";
  return entrada + "finA";
}

// A full disk is /dev/full, which Linux and FreeBSD have and macOS and
// Windows lack.
bool hay_disco_lleno() {
#ifdef _WIN32
  return false;
#else
  return access("/dev/full", W_OK) == 0;
#endif
}

void espera_un_mensaje_y_un_fallo(const Resultado& r) {
  ASSERT_FALSE(r.colgado) << "the program hung";
  EXPECT_EQ(r.senal, 0) << "the program died of signal " << r.senal;
  EXPECT_NE(r.codigo_de_salida, 0) << "lost output reported as success";
  EXPECT_NE(r.codigo_de_salida, 65) << "lost output reported as the final key";
  ASSERT_FALSE(r.errores.empty()) << "nothing said on standard error";
  EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << legible(r.errores);
  EXPECT_EQ(r.errores.back(), '\n') << legible(r.errores);
  EXPECT_EQ(r.errores.rfind("calculadora: ", 0), 0u) << legible(r.errores);
}

TEST(EscrituraFallida, SinDondeEscribirDaUnMensajeYUnFallo) {
  for (DestinoSalida destino : {DestinoSalida::lleno, DestinoSalida::cerrado}) {
    if (destino == DestinoSalida::lleno && !hay_disco_lleno()) continue;
    SCOPED_TRACE(destino == DestinoSalida::lleno ? "/dev/full" : "no standard output");
    Lanzamiento l;
    l.entrada = {{sesion}};
    l.salida = destino;
    espera_un_mensaje_y_un_fallo(lanzar(l));
  }
}

// The first output is sent before the first read, so the failure is seen
// before the program ever waits for a key: it stops even though nobody
// types and the input never ends.
TEST(EscrituraFallida, UnDiscoLlenoNoEsperaALaEntrada) {
  if (!hay_disco_lleno()) GTEST_SKIP() << "no /dev/full here";
  Lanzamiento l;
  l.salida = DestinoSalida::lleno;
  l.dejar_entrada_abierta = true;
  l.limite_segundos = 20;
  espera_un_mensaje_y_un_fallo(lanzar(l));
}

// A reader that stops early, as `calculadora | head -c 100` does. From a
// shell SIGPIPE ends the program, as it does any other; with SIGPIPE
// ignored the write fails instead, and that is a write error like the rest.
TEST(EscrituraFallida, UnLectorQueSeVaTerminaConSigpipe) {
  for (std::size_t leidos : {std::size_t{0}, std::size_t{100}}) {
    SCOPED_TRACE("the reader closes after " + std::to_string(leidos) + " bytes");
    Lanzamiento l;
    l.entrada = {{mucha_salida()}};
    l.leer_salida_hasta = leidos;
    const Resultado r = lanzar(l);
    ASSERT_FALSE(r.colgado);
#ifdef _WIN32
    // Windows has no SIGPIPE: the write fails, and the run ends at once
    // with the message and status of any write error.
    EXPECT_EQ(r.senal, 0);
    EXPECT_EQ(r.codigo_de_salida, 1);
    EXPECT_EQ(r.errores, "calculadora: no se puede escribir la salida: Broken pipe\n");
#else
    EXPECT_EQ(r.senal, SIGPIPE);
    EXPECT_EQ(r.errores, "");
#endif
  }
}

TEST(EscrituraFallida, UnLectorQueSeVaConSigpipeIgnoradaDaUnMensajeYUnFallo) {
  for (std::size_t leidos : {std::size_t{0}, std::size_t{100}}) {
    SCOPED_TRACE("the reader closes after " + std::to_string(leidos) + " bytes");
    Lanzamiento l;
    l.entrada = {{mucha_salida()}};
    l.leer_salida_hasta = leidos;
    l.ignorar_sigpipe = true;
    espera_un_mensaje_y_un_fallo(lanzar(l));
  }
}

// The other way round: a reader that takes everything sees every byte and
// the status of the final key, so the cases above fail for their output
// alone.
TEST(EscrituraFallida, UnLectorQueLoLeeTodoVeLaSesionEntera) {
  Lanzamiento l;
  l.entrada = {{mucha_salida()}};
  const Resultado r = lanzar(l);
  EXPECT_TRUE(termino_limpio(r, 65));
  EXPECT_EQ(sin_hora(r.salida), sin_hora(ejecutar_por_tuberia(mucha_salida()).salida));
}

}  // namespace
}  // namespace pruebas
