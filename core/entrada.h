#pragma once

#include <cstddef>

#include "core/canal.h"

namespace calculadora {

// Where the input blocks come from: the channel itself for a pipe or a
// file, the key decoder and the line editor for a terminal.
class FuenteDeEntrada {
 public:
  // As Canal::leer: at most `capacidad` bytes, 0 at the end of the input.
  virtual std::size_t traer(char* destino, std::size_t capacidad, ModoLectura modo) = 0;

 protected:
  ~FuenteDeEntrada() = default;
};

// The input as the console's readers see it: a window onto the byte stream
// that they look ahead in and consume from, refilled a block at a time. No
// line is ever held whole, so memory stays the same however long a line is.
class Entrada {
 public:
  explicit Entrada(FuenteDeEntrada& fuente) : fuente_(fuente) {}
  Entrada(const Entrada&) = delete;
  Entrada& operator=(const Entrada&) = delete;

  // The byte `distancia` places ahead, reading more if needed; -1 when the
  // input ends first. Number scanning looks at every byte this way, so the
  // common case, a byte already here, stays inline.
  int mirar(std::size_t distancia, ModoLectura modo) {
    if (fin_ - inicio_ > distancia) return static_cast<unsigned char>(bytes_[inicio_ + distancia]);
    return mirar_tras_rellenar(distancia, modo);
  }
  void avanzar(std::size_t cuantos) { inicio_ += cuantos; }

  // The next byte as a key (-1 at the end). A key read ends any pending
  // line: the next discard drops nothing.
  int tomar_tecla() {
    const int tecla = mirar(0, ModoLectura::tecla);
    if (tecla >= 0) {
      avanzar(1);
      linea_pendiente_ = false;
    }
    return tecla;
  }
  // Skips white space, line breaks included, up to where a number may
  // start. Throws FinDeEntrada when the input ends first.
  void saltar_blancos();
  // Drops the rest of the line the last number was read from, once; after
  // a key, or a second time, it drops nothing.
  void descartar_pendiente();

 private:
  static constexpr std::size_t capacidad = 1 << 16;

  bool rellenar(std::size_t hacen_falta, ModoLectura modo);
  int mirar_tras_rellenar(std::size_t distancia, ModoLectura modo);

  FuenteDeEntrada& fuente_;
  char bytes_[capacidad];
  std::size_t inicio_ = 0;
  std::size_t fin_ = 0;
  bool acabada_ = false;
  bool linea_pendiente_ = false;
};

}  // namespace calculadora
