#pragma once

#include <cstddef>

#include "core/consola/canal.h"
#include "core/consola/entrada.h"
#include "core/consola/salida.h"

namespace calculadora {

// The input of a pipe or a file, for the number and key readers: its bytes
// as they are, so that a script is exactly the keys a person would press.
class EntradaDeTuberia final : public FuenteDeEntrada {
 public:
  EntradaDeTuberia(Canal& canal, Salida& salida) : canal_(canal), salida_(salida) {}

  std::size_t traer(char* destino, std::size_t capacidad, ModoLectura modo) override {
    // Whatever the user is about to answer must be on the screen first.
    salida_.volcar();
    return canal_.leer(destino, capacidad, modo);
  }

 private:
  Canal& canal_;
  Salida& salida_;
};

}  // namespace calculadora
