#include "core/matematicas/azar.h"

namespace calculadora {

namespace {

// An additive lagged Fibonacci generator with lags 31 and 3: each new
// element is the sum, modulo 2^32, of the elements 31 and 3 places back,
// and a number drawn is the new element without its lowest bit, the least
// random one. `estado` holds the last 31 elements as a ring: `delante` is
// where the next element goes (it holds the one 31 back) and `detras` the
// one 3 back.
constexpr int largo = 31;
constexpr int separacion = 3;

struct Generador {
  std::uint32_t estado[largo];
  int delante;
  int detras;
};

Generador generador;
// The seed given, until the first draw works its start out: stirring the
// start costs 310 steps of the generator, which a run that draws nothing
// need not pay.
std::uint32_t semilla_pendiente;
bool por_sembrar = false;

std::uint32_t siguiente(Generador& g) {
  const std::uint32_t nuevo = g.estado[g.delante] + g.estado[g.detras];
  g.estado[g.delante] = nuevo;
  g.delante = (g.delante + 1) % largo;
  g.detras = (g.detras + 1) % largo;
  return nuevo;
}

// The start: the seed (1 for 0), then 30 elements of the minimal standard
// generator x * 16807 mod (2^31 - 1), worked out with Schrage's method as
// the reference does, on the seed read as a signed 32-bit number; then
// the first 310 elements are thrown away, ten times the ring's length, so
// that the seed's simple start is stirred in.
Generador sembrado(std::uint32_t semilla) {
  Generador g{};
  // Seeds from 2^31 up are negative here, and the first step may then leave
  // a negative element, as the reference's does.
  std::int64_t palabra = semilla == 0 ? 1 : static_cast<std::int32_t>(semilla);
  g.estado[0] = static_cast<std::uint32_t>(palabra);
  for (int i = 1; i < largo; ++i) {
    const std::int64_t alto = palabra / 127773;
    const std::int64_t bajo = palabra % 127773;
    palabra = 16807 * bajo - 2836 * alto;
    if (palabra < 0) palabra += 2147483647;
    g.estado[i] = static_cast<std::uint32_t>(palabra);
  }
  g.delante = separacion;
  g.detras = 0;
  for (int i = 0; i < 10 * largo; ++i) siguiente(g);
  return g;
}

}  // namespace

[[gnu::hot]] void sembrar_azar(std::uint32_t semilla) {
  semilla_pendiente = semilla;
  por_sembrar = true;
}

std::int32_t sacar_azar() {
  if (por_sembrar) {
    generador = sembrado(semilla_pendiente);
    por_sembrar = false;
  }
  return static_cast<std::int32_t>(siguiente(generador) >> 1);
}

}  // namespace calculadora
