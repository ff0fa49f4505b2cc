#pragma once

#include <gtest/gtest.h>

#include "tests/apoyo/casos.h"
#include "tests/apoyo/resultado.h"

namespace pruebas {

// A clean ending: the run ended by itself, neither stopped for its time nor
// for its output, died of no signal, wrote nothing on standard error, and
// exited with `codigo_de_salida`. The message says every way in which it did not.
::testing::AssertionResult termino_limpio(const Resultado& r, int codigo_de_salida = 0);

// The session of `caso`, as `r` ran it, ended cleanly with the case's
// status and printed the case's very bytes (the clock's values aside,
// unless the case fixes the time). On failure the message shows the first
// difference, then the case as it really ran, in the syntax of the case
// files and with the fragments of `coleccion`, ready to paste once the new
// output is known to be right.
::testing::AssertionResult como_el_caso(const Caso& caso, const Resultado& r,
                                        const Coleccion& coleccion);

}  // namespace pruebas
