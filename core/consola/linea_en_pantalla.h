#pragma once

#include <cstddef>
#include <string_view>

#include "core/consola/caracteres.h"
#include "core/consola/juego_de_caracteres.h"

namespace calculadora {

// What the screen's current line shows of the program's own text, and the
// column the cursor has reached on it. The output follows every byte it
// writes on a terminal the keys are typed at; the terminal's input reads it
// to start the line editor in the right column and to show the line again
// after a stop, and starts a new one when the editor ends its line.
class LineaEnPantalla {
 public:
  // How much of the line is kept to show it again.
  static constexpr std::size_t max_bytes = 512;

  explicit LineaEnPantalla(JuegoDeCaracteres juego) : juego_(juego) {}
  LineaEnPantalla(const LineaEnPantalla&) = delete;
  LineaEnPantalla& operator=(const LineaEnPantalla&) = delete;

  // The first max_bytes bytes of the line, and the column reached.
  std::string_view texto() const { return {bytes_, largo_}; }
  int columna() const { return columna_; }

  // Bytes written on the screen, as they move the cursor.
  void seguir(const char* datos, std::size_t longitud) {
    for (std::size_t i = 0; i < longitud; ++i) {
      const unsigned char byte = static_cast<unsigned char>(datos[i]);
      if (byte == '\n') {
        reiniciar();
        continue;
      }
      if (largo_ < max_bytes) bytes_[largo_++] = datos[i];
      if (byte == '\r') {
        columna_ = 0;
      } else if (byte == '\t') {
        columna_ = (columna_ / 8 + 1) * 8;
      } else if (byte == '\b') {
        if (columna_ > 0) --columna_;
      } else if (!es_control(byte) &&
                 (juego_ != JuegoDeCaracteres::utf8 || byte < 0x80 || byte >= 0xc0)) {
        // One column a character: UTF-8 continuation bytes add none.
        ++columna_;
      }
    }
  }
  // A new line starts, empty, in the first column.
  void reiniciar() {
    largo_ = 0;
    columna_ = 0;
  }

 private:
  const JuegoDeCaracteres juego_;
  char bytes_[max_bytes];
  std::size_t largo_ = 0;
  int columna_ = 0;
};

}  // namespace calculadora
