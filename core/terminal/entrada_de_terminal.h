#pragma once

#include <cstddef>
#include <string>

#include "core/consola/canal.h"
#include "core/consola/entrada.h"
#include "core/consola/linea_en_pantalla.h"
#include "core/consola/salida.h"
#include "core/terminal/decodificador_de_teclas.h"
#include "core/terminal/editor_linea.h"

namespace calculadora {

// The input of a terminal, for the number and key readers: when a key is
// asked for, the next key the terminal sends (one press, one key, whatever
// bytes it takes; core/terminal/decodificador_de_teclas.h); when a number
// is, the line typed at the program's own line editor
// (core/terminal/editor_linea.h). Every key's echo goes out through the
// output the moment the key is taken, so that the screen shows what is
// read even when keys come faster than they are asked for.
class EntradaDeTerminal final : public FuenteDeEntrada {
 public:
  EntradaDeTerminal(Canal& canal, LectorDeCanal& lector, Salida& salida, LineaEnPantalla& linea);
  EntradaDeTerminal(const EntradaDeTerminal&) = delete;
  EntradaDeTerminal& operator=(const EntradaDeTerminal&) = delete;

  std::size_t traer_linea(char* destino, std::size_t capacidad) override;
  std::size_t traer_tecla(char* destino, std::size_t capacidad) override;

 private:
  std::size_t entregar_linea(char* destino, std::size_t capacidad);
  void mostrar_eco();
  // `intacta`: the screen still shows what the program left on it.
  void redibujar(bool con_editor, bool intacta);

  Canal& canal_;
  Salida& salida_;
  LineaEnPantalla& linea_;
  // The output goes to the terminal too: the screen's current line then
  // holds the program's text, which the editor starts after and which is
  // shown again after a stop.
  const bool salida_terminal_;

  DecodificadorDeTeclas decodificador_;
  EditorDeLinea editor_;
  std::string eco_;
  // A finished line not yet handed over whole, and how much of it was.
  bool linea_lista_ = false;
  bool con_salto_ = false;
  std::size_t entregado_ = 0;
  // What the program wrote on the screen's current line before the editor
  // started on it.
  std::size_t prefijo_ = 0;
};

}  // namespace calculadora
