// "%g" as the console writes it, against snprintf("%g") on many values:
// every magnitude the integer rounding takes, the exact ties it must round
// to even, the doubles a hair either side of a tie or of a power of ten,
// and any bit pattern at all. CALCULADORA_CASOS_AL_AZAR sets how many values
// each group checks (a few hundred thousand unless told).
#include "core/consola/formato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "tests/apoyo/al_azar.h"
#include "tests/apoyo/numericas.h"

namespace pruebas {
namespace {

long long valores_por_grupo() { return casos_al_azar(300000); }

std::string con_printf(double x) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%g", x);
  return texto;
}

std::string con_escribir_g(double x) {
  char texto[calculadora::max_largo_g];
  return std::string(texto, calculadora::escribir_g(texto, x));
}

// Checks `cuantos` values from `generar`; stops at the first few that
// differ, so that a fault shows as a short list.
template <typename Generar>
void comparar(const char* grupo, long long cuantos, Generar generar) {
  std::mt19937_64 azar(20261222);
  int fallos = 0;
  for (long long i = 0; i < cuantos && fallos < 5; ++i) {
    const double x = generar(azar);
    if (std::isnan(x)) continue;
    const std::string esperado = con_printf(x);
    const std::string hecho = con_escribir_g(x);
    if (hecho != esperado) {
      ++fallos;
      ADD_FAILURE() << grupo << ": " << std::hexfloat << x << " gives " << hecho
                    << ", printf gives " << esperado;
    }
  }
}

// A double from 1e-6 to 1e16, every magnitude alike, either sign.
double en_el_rango(std::mt19937_64& azar) {
  const double exponente = std::uniform_real_distribution<double>(-6.0, 16.0)(azar);
  const double x = std::pow(10.0, exponente);
  return (azar() & 1) != 0 ? -x : x;
}

TEST(FormatoG, TodasLasMagnitudes) { comparar("range", valores_por_grupo(), en_el_rango); }

TEST(FormatoG, CualquierPatronDeBits) {
  comparar("bits", valores_por_grupo(), [](std::mt19937_64& azar) { return con_bits(azar()); });
}

// Dyadic fractions with many digits: among them every kind of exact tie
// at the seventh digit (123456.5, 12345.25, 1234565, 0.0001234565 when it
// is exact), which printf rounds to even.
TEST(FormatoG, EmpatesExactos) {
  comparar("ties", valores_por_grupo(), [](std::mt19937_64& azar) {
    const std::uint64_t bits = azar();
    const double entero = static_cast<double>(bits % 4000000000u);
    return std::ldexp(entero, static_cast<int>((bits >> 40) % 72) - 60);
  });
}

// Six digits and a half, times a power of ten, and the doubles next to it
// on both sides; and the doubles around every power of ten, where the
// exponent changes.
TEST(FormatoG, JuntoAUnEmpateOAUnaPotencia) {
  comparar("near ties", valores_por_grupo(), [](std::mt19937_64& azar) {
    const std::uint64_t bits = azar();
    const int potencia = static_cast<int>((bits >> 32) % 26) - 11;
    double x = (bits >> 60) < 4
                   ? std::pow(10.0, potencia)
                   : (static_cast<double>(bits % 900000 + 100000) + 0.5) * std::pow(10.0, potencia);
    const int pasos = static_cast<int>((bits >> 20) % 5) - 2;
    for (int i = 0; i < pasos; ++i) x = std::nextafter(x, INFINITY);
    for (int i = 0; i > pasos; --i) x = std::nextafter(x, -INFINITY);
    return x;
  });
}

TEST(FormatoG, Fronteras) {
  const double casos[] = {0.0,
                          -0.0,
                          INFINITY,
                          -INFINITY,
                          1e-5,
                          std::nextafter(1e-5, 0.0),
                          9.999995e-5,
                          0.0001,
                          999999.5,
                          std::nextafter(999999.5, 0.0),
                          9999995.0,
                          1e15,
                          std::nextafter(1e15, 0.0),
                          999999.5e9,
                          123456.5,
                          123457.5,
                          12345.25,
                          1234565.0,
                          5e-324,
                          1.7976931348623157e308};
  for (const double x : casos) EXPECT_EQ(con_escribir_g(x), con_printf(x)) << std::hexfloat << x;
  EXPECT_EQ(con_escribir_g(NAN), "nan");
  EXPECT_EQ(con_escribir_g(-NAN), "nan");
}

}  // namespace
}  // namespace pruebas
