#include "core/consola/entrada.h"

#include <cstring>

#include "core/consola/caracteres.h"

namespace calculadora {

bool Entrada::rellenar(std::size_t hacen_falta, ModoLectura modo) {
  while (bytes_.pendientes() < hacen_falta) {
    if (acabada_) return false;
    const auto traer = [&](char* destino, std::size_t sitio) {
      return fuente_.traer(destino, sitio, modo);
    };
    if (bytes_.rellenar(traer) == 0) {
      acabada_ = true;
      return false;
    }
  }
  return true;
}

int Entrada::mirar_tras_rellenar(std::size_t distancia, ModoLectura modo) {
  if (!rellenar(distancia + 1, modo)) return -1;
  return bytes_.byte(distancia);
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
    if (bytes_.pendientes() == 0 && !rellenar(1, ModoLectura::linea)) return;
    const char* principio = bytes_.principio();
    const void* salto = std::memchr(principio, '\n', bytes_.pendientes());
    if (salto != nullptr) {
      bytes_.avanzar(static_cast<std::size_t>(static_cast<const char*>(salto) - principio) + 1);
      return;
    }
    bytes_.vaciar();
  }
}

}  // namespace calculadora
