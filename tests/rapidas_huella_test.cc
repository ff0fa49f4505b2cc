// The fast paths of the elementary functions give the same answers, and
// decline the same arguments, on every platform: a digest of what they do
// with a million arguments of every kind (any bit pattern, degrees in
// radians, typed numbers, moderate exponents), the same as on x86-64,
// where rapidas_test checks every answer against MPFR. It needs no MPFR,
// so that the cross builds run it too; a compiler that fused a product and
// a sum, or a platform that rounded otherwise, would change it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/matematicas/rapidas.h"

namespace pruebas {
namespace {

constexpr std::uint64_t huella_esperada = 0x40fec917ed125e8f;
constexpr long respuestas_esperadas = 5'993'129;

// SplitMix64: the same numbers everywhere, unlike the standard
// distributions.
struct Azar {
  std::uint64_t estado = 12345;
  std::uint64_t siguiente() {
    estado += 0x9e3779b97f4a7c15;
    std::uint64_t z = estado;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
};

double argumento(Azar& azar, int tipo) {
  const std::uint64_t r = azar.siguiente();
  switch (tipo) {
    case 0: return std::bit_cast<double>(r);
    case 1: return static_cast<double>(r % 100'000'000) / 1000.0 * (3.141592653589793 / 180.0);
    case 2: return static_cast<double>(r % 2'000'000) / 1000.0 - 1000.0 + 0.0001;
    default: {
      const std::uint64_t exponente = 1023 + (r >> 52) % 40 - 20;
      return std::bit_cast<double>((r & 0x800fffffffffffff) | (exponente << 52));
    }
  }
}

TEST(RapidasHuella, IgualEnTodasLasPlataformas) {
  Azar azar;
  std::uint64_t huella = 0;
  long respuestas = 0;
  double r = 0;
  // The fast path is called first, then its answer read (an argument list
  // would leave the order open).
  const auto mezclar = [&](bool respondida) {
    huella = (huella ^ (respondida ? std::bit_cast<std::uint64_t>(r) : 0x5555)) * 0x100000001b3;
    respuestas += respondida ? 1 : 0;
  };
  for (int i = 0; i < 1'000'000; ++i) {
    const double x = argumento(azar, i % 4);
    const double y = argumento(azar, (i + 1) % 4) / 64;
    if (std::isfinite(x) && x != 0) {
      mezclar(calculadora::seno_rapido(x, &r));
    }
    if (std::isfinite(x)) {
      mezclar(calculadora::coseno_rapido(x, &r));
      mezclar(calculadora::exponencial_rapida(x, &r));
    }
    const double positivo = std::fabs(x);
    if (std::isfinite(positivo) && positivo > 0) {
      mezclar(calculadora::logaritmo_rapido(positivo, &r));
      mezclar(calculadora::logaritmo10_rapido(positivo, &r));
      if (positivo != 1 && std::isfinite(y) && y != 0) {
        mezclar(calculadora::potenciacion_rapida(positivo, y, &r));
      }
    }
  }
  EXPECT_EQ(respuestas, respuestas_esperadas);
  EXPECT_EQ(huella, huella_esperada) << std::hex << "digest 0x" << huella;
}

}  // namespace
}  // namespace pruebas
