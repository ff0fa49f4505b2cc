#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pruebas {

// A session of the calculator ends in milliseconds, and the longest output
// any test asks for is about ten megabytes (a list of random numbers): past
// this much output, whichever way it runs, a run is a runaway, stopped and
// marked `desbocado` before it fills the machine's memory.
inline constexpr std::size_t limite_de_salida = std::size_t{32} << 20;

// How a run ended, whichever way the tests ran it: through pipes, in a
// pseudo-terminal or in memory. A runner fills in what it can see.
struct Resultado {
  std::string salida;         // every byte it wrote to standard output, up to the runner's bound
  std::string errores;        // every byte it wrote to standard error
  int codigo_de_salida = -1;  // exit status, or -1 when it died of a signal or was stopped
  int senal = 0;              // the signal it died of, if it did
  // The runner stopped it: `colgado` past its time limit, `desbocado` past
  // its bound on output. Either way a fault shows as a quick, small failure
  // and never as a hang or a test that eats the machine's memory.
  bool colgado = false;
  bool desbocado = false;
  // Through pipes: the most memory the program held at once (its maximum
  // resident set).
  long memoria_maxima_kib = 0;
  // In memory: how many bytes were written, and their FNV-1a fingerprint,
  // so that equal outputs compare equal without keeping them.
  std::size_t bytes_escritos = 0;
  std::uint64_t huella = 0;
  // In memory, with the output elsewhere than the terminal: the echo the
  // terminal showed. And where in the output (the echo, when the output
  // goes elsewhere) each of the channel's sucesos happened.
  std::string eco = {};
  std::vector<std::size_t> marcas = {};
  // And how much had been written when the program met the end of its input.
  std::size_t al_acabar_la_entrada = 0;
};

}  // namespace pruebas
