#pragma once

// How many random cases a test draws, and from which seed, for every test
// that draws them: CALCULADORA_CASOS_AL_AZAR and CALCULADORA_SEMILLA, each
// test giving its own default (what the suite runs in reasonable time).
// .ci/run sets larger counts, one test program at a time.

#include <cstdlib>

namespace pruebas {

inline long casos_al_azar(long por_defecto) {
  const char* texto = std::getenv("CALCULADORA_CASOS_AL_AZAR");
  return texto != nullptr && *texto != '\0' ? std::strtol(texto, nullptr, 10) : por_defecto;
}

inline long semilla_al_azar(long por_defecto) {
  const char* texto = std::getenv("CALCULADORA_SEMILLA");
  return texto != nullptr && *texto != '\0' ? std::strtol(texto, nullptr, 10) : por_defecto;
}

}  // namespace pruebas
