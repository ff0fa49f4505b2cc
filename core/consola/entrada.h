#pragma once

#include <cstddef>

#include "core/consola/bloque_de_entrada.h"
#include "core/consola/canal.h"
#include "core/consola/caracteres.h"

namespace calculadora {

// How the input side reads the channel. A read may wait for the user, so
// whatever he is about to answer must be on the screen first: the console,
// which puts the input and the output together, sends the output before
// each read (core/consola.h).
class LectorDeCanal {
 public:
  virtual Lectura leer(char* destino, std::size_t capacidad) = 0;

 protected:
  ~LectorDeCanal() = default;
};

// Where the input blocks come from: the channel itself for a pipe or a
// file (core/consola/entrada_de_tuberia.h), the key decoder and the line
// editor for a terminal (core/terminal/entrada_de_terminal.h). Each puts at
// most `capacidad` bytes in `destino` and returns how many; 0 only at the
// end of the input.
class FuenteDeEntrada {
 public:
  // Bytes for a number: from a terminal, the line typed at the editor.
  virtual std::size_t traer_linea(char* destino, std::size_t capacidad) = 0;
  // Bytes for a key: from a terminal, those one key press types.
  virtual std::size_t traer_tecla(char* destino, std::size_t capacidad) = 0;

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

  // The byte `distancia` places ahead, reading more of a number's line if
  // needed; -1 when the input ends first. Number scanning looks at every
  // byte this way, so the common case, a byte already here, stays inline.
  int mirar(std::size_t distancia) {
    if (bytes_.pendientes() > distancia) return bytes_.byte(distancia);
    return mirar_tras_rellenar(distancia);
  }
  void avanzar(std::size_t cuantos) { bytes_.avanzar(cuantos); }

  // The next byte as a key, -1 at the end of the input. A key read ends
  // any pending line: the next discard drops nothing. Every command's keys
  // come this way, so a key already here is taken inline.
  int tomar_tecla() {
    if (bytes_.pendientes() == 0) return tomar_tecla_tras_rellenar();
    const int tecla = bytes_.byte(0);
    avanzar(1);
    linea_pendiente_ = false;
    return tecla;
  }
  // Skips white space, line breaks included, up to where a number may
  // start; false when the input ends first. A number typed at once, its
  // first byte here already, is the common case and stays inline.
  [[nodiscard]] bool saltar_blancos() {
    if (bytes_.pendientes() == 0 || es_blanco(bytes_.byte(0))) return saltar_blancos_uno_a_uno();
    // Whatever happens now, the number stops somewhere on this line.
    linea_pendiente_ = true;
    return true;
  }
  // Whether a read has met the end of the input: a key asked for, or a
  // number, and none came.
  bool fin_encontrado() const { return fin_encontrado_; }
  // The service of this name (core/servicios_de_consola.h).
  void descartar_pendiente();

 private:
  template <typename Traer>
  bool rellenar(std::size_t hacen_falta, Traer&& traer);
  bool rellenar_linea(std::size_t hacen_falta);
  int mirar_tras_rellenar(std::size_t distancia);
  int tomar_tecla_tras_rellenar();
  bool saltar_blancos_uno_a_uno();

  FuenteDeEntrada& fuente_;
  BloqueDeEntrada<1 << 16> bytes_;
  bool acabada_ = false;
  bool fin_encontrado_ = false;
  bool linea_pendiente_ = false;
};

}  // namespace calculadora
