#pragma once

#include <cstddef>

#include "core/consola/bloque_de_entrada.h"
#include "core/consola/canal.h"
#include "core/consola/entrada.h"

namespace calculadora {

// One key as a person pressed it, however many bytes the terminal sent for
// it.
struct Tecla {
  enum class Tipo {
    caracter,                 // a character that can be shown: `codigo` is its code page 850 byte
    control,                  // a control character: `codigo` is the byte (0-31, 127)
    secuencia,                // an escape sequence or a lone Esc: `codigo` is 27
    fin,                      // the input has ended
    reanudacion,              // as Lectura::Tipo::reanudacion
    reanudacion_tras_parada,  // as Lectura::Tipo::reanudacion_tras_parada
    ignorada,                 // bytes a terminal sends that are no key: the paste markers
  };
  // What an escape sequence stands for, where it is a key the line editor
  // or the command loop knows.
  enum class Accion { ninguna, izquierda, derecha, inicio, fin, suprimir, arriba, abajo, f1 };

  Tipo tipo = Tipo::fin;
  unsigned char codigo = 0;
  Accion accion = Accion::ninguna;
};

// Turns the bytes a terminal sends into keys. A UTF-8 character is one key
// with the code the character has in code page 850 ('?' when the code page
// lacks it, or the bytes are no valid UTF-8); so is a byte of a terminal
// with an 8-bit character set. An escape sequence (arrows, function keys,
// Alt with a key, a character set switch, a mouse report in either form) is
// one key with the code of Esc, and so is a lone Esc. The markers a
// terminal puts around a paste are no keys: what is between them is taken
// as typed.
//
// A key's bytes usually arrive together. When one is cut short, the rest is
// waited for a moment (`espera_ms`); what has not come by then, or comes
// after the end of the input, is not part of the key. No read ever waits
// for bytes that cannot come.
class DecodificadorDeTeclas {
 public:
  static constexpr int espera_ms = 100;

  // Reads through `lector`; asks `canal` only whether more is coming.
  DecodificadorDeTeclas(Canal& canal, LectorDeCanal& lector)
      : canal_(canal), lector_(lector), juego_(canal.juego_de_caracteres()) {}
  DecodificadorDeTeclas(const DecodificadorDeTeclas&) = delete;
  DecodificadorDeTeclas& operator=(const DecodificadorDeTeclas&) = delete;

  Tecla siguiente();

 private:
  // Longer escape sequences than this are no key's: they are cut here.
  static constexpr std::size_t max_secuencia = 32;

  // The byte `distancia` places ahead, waiting for it only a moment; -1 if
  // it does not come.
  int mirar_pronto(std::size_t distancia);
  bool leer_mas();
  Tecla secuencia();
  Tecla utf8(int primero);

  Canal& canal_;
  LectorDeCanal& lector_;
  const JuegoDeCaracteres juego_;
  BloqueDeEntrada<4096> crudo_;
  bool acabado_ = false;
  // A read was interrupted by a resumption not yet told as a key, and
  // whether a stop came before it.
  bool reanudado_ = false;
  bool tras_parada_ = false;
};

}  // namespace calculadora
