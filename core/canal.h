#pragma once

#include <cstddef>

namespace calculadora {

// How the next read wants its bytes. A terminal takes keys one at a time,
// unechoed and without Enter, and numbers as whole edited lines; a pipe or a
// file ignores the difference.
enum class ModoLectura { tecla, linea };

// The byte stream under the console: the real standard input and output, or
// memory when tests and the fuzzer drive the program. It is the one seam
// between the calculator and the outside world.
class Canal {
 public:
  virtual ~Canal() = default;

  // Reads at most `capacidad` bytes into `destino` and returns how many were
  // read; 0 means the input has ended. It may wait for the user.
  virtual std::size_t leer(char* destino, std::size_t capacidad, ModoLectura modo) = 0;

  // Gets ready for a read of `modo` that is about to come. Done before the
  // question is shown, so that an answer typed the moment it appears is
  // already taken the way the read wants it.
  virtual void preparar(ModoLectura /*modo*/) {}

  // Writes every byte or throws ErrorDeEscritura.
  virtual void escribir(const char* datos, std::size_t longitud) = 0;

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
