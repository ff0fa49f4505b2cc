#pragma once

#include <cstddef>

#include "core/consola/canal.h"
#include "core/consola/entrada.h"

namespace calculadora {

// The input of a pipe or a file, for the number and key readers: its bytes
// as they are, so that a script is exactly the keys a person would press.
class EntradaDeTuberia final : public FuenteDeEntrada {
 public:
  explicit EntradaDeTuberia(LectorDeCanal& lector) : lector_(lector) {}

  [[gnu::hot]] std::size_t traer_linea(char* destino, std::size_t capacidad) override {
    return traer(destino, capacidad);
  }
  std::size_t traer_tecla(char* destino, std::size_t capacidad) override {
    return traer(destino, capacidad);
  }

 private:
  std::size_t traer(char* destino, std::size_t capacidad) {
    // A pipe or a file has no screen to show again.
    for (;;) {
      const Lectura lectura = lector_.leer(destino, capacidad);
      if (lectura.tipo == Lectura::Tipo::datos) return lectura.bytes;
      if (lectura.tipo == Lectura::Tipo::fin) return 0;
    }
  }

  LectorDeCanal& lector_;
};

}  // namespace calculadora
