#include "core/entrada.h"

#include <cstring>

#include "core/caracteres.h"

namespace calculadora {

bool Entrada::rellenar(std::size_t hacen_falta, ModoLectura modo) {
  while (fin_ - inicio_ < hacen_falta) {
    if (acabada_) return false;
    if (inicio_ > 0) {
      std::memmove(bytes_, bytes_ + inicio_, fin_ - inicio_);
      fin_ -= inicio_;
      inicio_ = 0;
    }
    const std::size_t leidos = fuente_.traer(bytes_ + fin_, capacidad - fin_, modo);
    if (leidos == 0) {
      acabada_ = true;
      return false;
    }
    fin_ += leidos;
  }
  return true;
}

int Entrada::mirar_tras_rellenar(std::size_t distancia, ModoLectura modo) {
  if (!rellenar(distancia + 1, modo)) return -1;
  return static_cast<unsigned char>(bytes_[inicio_ + distancia]);
}

void Entrada::saltar_blancos() {
  for (;;) {
    const int c = mirar(0, ModoLectura::linea);
    if (c < 0) throw FinDeEntrada{};
    if (!es_blanco(c)) break;
    avanzar(1);
  }
  // Whatever happens now, the number stops somewhere on this line.
  linea_pendiente_ = true;
}

void Entrada::descartar_pendiente() {
  if (!linea_pendiente_) return;
  linea_pendiente_ = false;
  for (;;) {
    if (inicio_ == fin_ && !rellenar(1, ModoLectura::linea)) return;
    const void* salto = std::memchr(bytes_ + inicio_, '\n', fin_ - inicio_);
    if (salto != nullptr) {
      inicio_ = static_cast<std::size_t>(static_cast<const char*>(salto) - bytes_) + 1;
      return;
    }
    inicio_ = fin_;
  }
}

}  // namespace calculadora
