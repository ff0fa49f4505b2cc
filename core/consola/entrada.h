#pragma once

#include <cstddef>

#include "core/consola/bloque_de_entrada.h"
#include "core/consola/canal.h"

namespace calculadora {

// Where the input blocks come from: the channel itself for a pipe or a
// file (core/consola/entrada_de_tuberia.h), the key decoder and the line editor for
// a terminal (core/terminal/entrada_de_terminal.h).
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
    if (bytes_.pendientes() > distancia) return bytes_.byte(distancia);
    return mirar_tras_rellenar(distancia, modo);
  }
  void avanzar(std::size_t cuantos) { bytes_.avanzar(cuantos); }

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
  bool rellenar(std::size_t hacen_falta, ModoLectura modo);
  int mirar_tras_rellenar(std::size_t distancia, ModoLectura modo);

  FuenteDeEntrada& fuente_;
  BloqueDeEntrada<1 << 16> bytes_;
  bool acabada_ = false;
  bool linea_pendiente_ = false;
};

}  // namespace calculadora
