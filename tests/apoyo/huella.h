#pragma once

// A digest of many results, for the tests whose expected results are those
// the native x86-64 build gives: FNV-1a over 64-bit words, of the whole
// run, and of each block of a fixed number of steps, so that a failure
// can say where the results first differ, and the test can then look in
// that block alone for the first argument whose result departs from the
// reference it has.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace pruebas {

class Huella {
 public:
  // FNV-1a's 64-bit offset basis and prime.
  static constexpr std::uint64_t base = 0xcbf29ce484222325u;
  static constexpr std::uint64_t primo = 0x100000001b3u;

  explicit Huella(long pasos_por_bloque) : pasos_por_bloque_(pasos_por_bloque) {}

  void mezclar(std::uint64_t palabra) {
    total_ = (total_ ^ palabra) * primo;
    bloque_ = (bloque_ ^ palabra) * primo;
  }

  // Ends a step (an argument, an operand triple); every pasos_por_bloque
  // steps, a block. A block's digest is the top half of its FNV-1a: the
  // whole run's digest is kept in full.
  void paso() {
    if (++pasos_ == pasos_por_bloque_) {
      bloques_.push_back(static_cast<std::uint32_t>(bloque_ >> 32));
      bloque_ = base;
      pasos_ = 0;
    }
  }

  std::uint64_t total() const { return total_; }
  long pasos_por_bloque() const { return pasos_por_bloque_; }

  // The first block whose digest is not the expected one (a missing block
  // counts as different), or -1.
  long primer_bloque_distinto(std::span<const std::uint32_t> esperados) const {
    for (std::size_t i = 0; i < bloques_.size() || i < esperados.size(); ++i) {
      if (i >= bloques_.size() || i >= esperados.size() || bloques_[i] != esperados[i]) {
        return static_cast<long>(i);
      }
    }
    return -1;
  }

  // The blocks' digests as the C++ that holds the expected ones, to paste
  // in once a change of results is meant.
  std::string para_pegar() const {
    std::string texto;
    for (std::size_t i = 0; i < bloques_.size(); ++i) {
      char palabra[16];
      std::snprintf(palabra, sizeof palabra, "0x%08x,", static_cast<unsigned>(bloques_[i]));
      texto += (i % 8 == 0 ? "\n    " : " ") + std::string(palabra);
    }
    return texto;
  }

 private:
  long pasos_por_bloque_;
  long pasos_ = 0;
  std::uint64_t total_ = base;
  std::uint64_t bloque_ = base;
  std::vector<std::uint32_t> bloques_;
};

}  // namespace pruebas
