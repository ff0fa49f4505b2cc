#pragma once

#include <cstddef>
#include <cstring>

namespace calculadora {

// Bytes read ahead of the one reading them, refilled a block at a time. The
// number and key readers keep their input in one, and the key decoder its
// terminal's bytes in another: both look ahead and consume from the front,
// and make room at the back only when they need more.
template <std::size_t capacidad>
class BloqueDeEntrada {
 public:
  BloqueDeEntrada() = default;
  BloqueDeEntrada(const BloqueDeEntrada&) = delete;
  BloqueDeEntrada& operator=(const BloqueDeEntrada&) = delete;

  // Bytes read and not yet consumed, from principio() on.
  std::size_t pendientes() const { return fin_ - inicio_; }
  const char* principio() const { return bytes_ + inicio_; }
  // The byte `distancia` places ahead; it must be pending.
  int byte(std::size_t distancia) const {
    return static_cast<unsigned char>(bytes_[inicio_ + distancia]);
  }
  void avanzar(std::size_t cuantos) { inicio_ += cuantos; }
  void vaciar() { inicio_ = fin_; }
  bool lleno() const { return fin_ - inicio_ == capacidad; }

  // Moves the pending bytes to the front, then reads after them with
  // `leer(destino, sitio)`, which returns how many bytes it put there.
  // Returns that count: 0 when nothing came, or when there was no room.
  template <typename Leer>
  std::size_t rellenar(Leer&& leer) {
    if (inicio_ > 0) {
      std::memmove(bytes_, bytes_ + inicio_, fin_ - inicio_);
      fin_ -= inicio_;
      inicio_ = 0;
    }
    if (fin_ == capacidad) return 0;
    const std::size_t leidos = leer(bytes_ + fin_, capacidad - fin_);
    fin_ += leidos;
    return leidos;
  }

 private:
  char bytes_[capacidad];
  std::size_t inicio_ = 0;
  std::size_t fin_ = 0;
};

}  // namespace calculadora
