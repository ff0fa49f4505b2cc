#include "tests/apoyo/comprobaciones.h"

#include <string.h>

#include <cstdio>
#include <string>

#include "tests/apoyo/texto.h"

namespace pruebas {

namespace {

// What ended the process: a signal on POSIX systems, an exception's
// NTSTATUS code on Windows.
std::string causa_de_muerte(int senal) {
#ifdef _WIN32
  char codigo[16];
  std::snprintf(codigo, sizeof codigo, "0x%08X", static_cast<unsigned>(senal));
  return std::string("exception ") + codigo;
#else
  return "signal " + std::to_string(senal) + " (" + strsignal(senal) + ")";
#endif
}

}  // namespace

::testing::AssertionResult termino_limpio(const Resultado& r, int codigo_de_salida) {
  std::string fallos;
  if (r.colgado) fallos += "\n- it ran past its time limit and was stopped";
  if (r.desbocado) {
    fallos += "\n- it printed " + std::to_string(r.salida.size() + r.errores.size()) +
              " bytes, past the bound on a run's output, and was stopped";
  }
  if (r.senal != 0) {
    fallos += "\n- it died of " + causa_de_muerte(r.senal);
  }
  if (!r.errores.empty()) fallos += "\n- it wrote on standard error: " + extracto(r.errores);
  if (!r.colgado && !r.desbocado && r.codigo_de_salida != codigo_de_salida) {
    fallos += "\n- its exit status is " + std::to_string(r.codigo_de_salida) + ", not " +
              std::to_string(codigo_de_salida);
  }
  if (fallos.empty()) return ::testing::AssertionSuccess();
  if (r.colgado || r.desbocado) fallos += "\n--- its output:\n" + extracto(r.salida);
  return ::testing::AssertionFailure() << "the run did not end cleanly:" << fallos;
}

::testing::AssertionResult como_el_caso(const Caso& caso, const Resultado& r,
                                        const Coleccion& coleccion) {
  // At the real time only the clock's values are unknown; at a fixed one
  // every byte is.
  const std::string salida = caso.hora ? r.salida : sin_hora(r.salida);
  const ::testing::AssertionResult limpio = termino_limpio(r, caso.codigo_de_salida);
  if (limpio && salida == caso.salida) return ::testing::AssertionSuccess();
  Caso tal_como_corrio = caso;
  tal_como_corrio.salida = salida;
  tal_como_corrio.codigo_de_salida = r.codigo_de_salida;
  ::testing::AssertionResult fallo = ::testing::AssertionFailure();
  if (!limpio) fallo << limpio.message() << "\n";
  if (salida != caso.salida) fallo << diferencia(caso.salida, salida);
  return fallo << "--- the case as it ran (" << caso.archivo << "):\n"
               << como_caso(tal_como_corrio, coleccion);
}

}  // namespace pruebas
