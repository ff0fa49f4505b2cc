#pragma once

#include <cstddef>
#include <ctime>

#include "core/consola/juego_de_caracteres.h"

namespace calculadora {

// What the next read is for: a key or a number's line. A terminal hands a
// key over as soon as it is pressed; a channel in memory uses this to hand
// bytes over as a terminal would; a pipe or a file ignores it.
enum class ModoLectura { tecla, linea };

// The byte stream under the console: the real standard input and output, or
// memory when tests and the fuzzer drive the program. It is the one seam
// between the calculator and the outside world.
class Canal {
 public:
  virtual ~Canal() = default;

  // Reads at most `capacidad` bytes into `destino` and returns how many were
  // read; 0 means the input has ended, unless reanudado() says otherwise.
  // It may wait for the user.
  virtual std::size_t leer(char* destino, std::size_t capacidad, ModoLectura modo) = 0;

  // Whether input comes within `milisegundos`: bytes, or the end of it.
  // Used only to finish a key whose bytes were split.
  virtual bool hay_entrada(int /*milisegundos*/) { return true; }

  // True once after a read returned 0 because the program was stopped and
  // then continued while it waited, or the terminal's window changed size:
  // the screen wants its line again.
  virtual bool reanudado() { return false; }

  // After reanudado() said true: whether the screen still shows what the
  // program left on it (the window was resized, or the program was
  // continued without a stop), rather than what the shell wrote meanwhile.
  virtual bool pantalla_intacta() { return false; }

  // Writes every byte or throws ErrorDeEscritura.
  virtual void escribir(const char* datos, std::size_t longitud) = 0;

  // Shows the echo of a typed line on the terminal the input comes from,
  // when the output goes elsewhere. Failing to show it is not an error.
  virtual void escribir_eco(const char* /*datos*/, std::size_t /*longitud*/) {}

  // The width and height of the terminal the echo is shown on.
  virtual int columnas() const { return 80; }
  virtual int filas() const { return 24; }

  // The character set of that terminal's keys and screen.
  virtual JuegoDeCaracteres juego_de_caracteres() const { return JuegoDeCaracteres::utf8; }

  // The time now: the calendar time, which seeds the random numbers, and
  // its hour and minute on the local clock, which the clock line shows (0
  // and 0 when the system cannot tell them). Behind the channel like the
  // rest of the outside world, so that tests and the fuzzer fix it.
  struct Momento {
    std::time_t segundos;
    int hora;
    int minuto;
  };
  virtual Momento ahora() const = 0;

  virtual bool entrada_es_terminal() const = 0;
  virtual bool salida_es_terminal() const = 0;
};

// Thrown by any read that meets the end of the input: the run ends at once.
struct FinDeEntrada {};

// Thrown when the output cannot be written; `codigo` is the errno.
struct ErrorDeEscritura {
  int codigo;
};

}  // namespace calculadora
