#pragma once

#include <string>

namespace pruebas {

// How a run of the built program ended.
struct Resultado {
  std::string salida;   // every byte it wrote to standard output
  std::string errores;  // every byte it wrote to standard error
  int estado = -1;      // exit status, or -1 when it died of a signal
  int senal = 0;        // the signal it died of, if it did
  bool colgado = false; // true when it had to be killed for running too long
};

// Runs the calculator with `entrada` piped into standard input and both
// outputs captured. A run still going after `limite_segundos` is killed and
// marked as hung, so that a fault shows as a failure and never as a hang.
Resultado ejecutar_por_tuberia(const std::string& entrada, int limite_segundos = 60);

// The clock line shows the time of the run; this writes its hour and minute
// as '#', so that whole outputs compare equal on every run.
std::string sin_hora(const std::string& salida);

// Bytes written so that a person can read a difference: \n, \r, \t, \a,
// \b, \e and \xHH for the rest of the control and high bytes.
std::string legible(const std::string& bytes);

// Where the two differ, with some context, or "" when they are equal.
std::string diferencia(const std::string& esperado, const std::string& obtenido);

}  // namespace pruebas
