#include "core/consola/entrada.h"

#include <cstring>

namespace calculadora {

template <typename Traer>
[[gnu::hot]] bool Entrada::rellenar(std::size_t hacen_falta, Traer&& traer) {
  while (bytes_.pendientes() < hacen_falta) {
    if (acabada_) return false;
    if (bytes_.rellenar(traer) == 0) {
      acabada_ = true;
      return false;
    }
  }
  return true;
}

bool Entrada::rellenar_linea(std::size_t hacen_falta) {
  return rellenar(hacen_falta, [&](char* destino, std::size_t sitio) {
    return fuente_.traer_linea(destino, sitio);
  });
}

int Entrada::mirar_tras_rellenar(std::size_t distancia) {
  if (!rellenar_linea(distancia + 1)) return -1;
  return bytes_.byte(distancia);
}

int Entrada::tomar_tecla_tras_rellenar() {
  const bool hay = rellenar(
      1, [&](char* destino, std::size_t sitio) { return fuente_.traer_tecla(destino, sitio); });
  if (!hay) {
    fin_encontrado_ = true;
    return -1;
  }
  return tomar_tecla();
}

[[gnu::hot]] bool Entrada::saltar_blancos_uno_a_uno() {
  for (;;) {
    const int c = mirar(0);
    if (c < 0) {
      fin_encontrado_ = true;
      return false;
    }
    if (!es_blanco(c)) break;
    avanzar(1);
  }
  // Whatever happens now, the number stops somewhere on this line.
  linea_pendiente_ = true;
  return true;
}

[[gnu::hot]] void Entrada::descartar_pendiente() {
  if (!linea_pendiente_) return;
  linea_pendiente_ = false;
  for (;;) {
    if (bytes_.pendientes() == 0 && !rellenar_linea(1)) return;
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
