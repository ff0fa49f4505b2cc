// The four basic operations' fast paths against the extended format they
// stand in for: on random operands, on the ties and near-ties where the
// double rounding of the extended result differs from one rounding (sums a
// hair from half a unit away, products of short significands, quotients of
// midpoints), near the ranges where the error terms stop being exact, and
// on any bit pattern at all. CALCULADORA_CASOS_AL_AZAR sets how many
// operations each group checks (a few hundred thousand unless told).
#include "core/matematicas/operaciones_basicas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>

#include "core/matematicas/extendido.h"
#include "tests/apoyo/al_azar.h"
#include "tests/apoyo/numericas.h"

namespace pruebas {
namespace {

using calculadora::Extendido;

long long operaciones_por_grupo() { return casos_al_azar(300000); }

// A whole number of exactly `cifras` binary digits, times 2^exponente.
double corto(std::mt19937_64& azar, int cifras, int exponente) {
  const std::uint64_t alto = std::uint64_t{1} << (cifras - 1);
  const std::uint64_t entero = alto | (azar() & (alto - 1)) | 1;
  const double x = std::ldexp(static_cast<double>(entero), exponente);
  return (azar() & 1) != 0 ? -x : x;
}

// A normal double of any significand, its exponent from -a to a.
double operando_cualquiera(std::mt19937_64& azar, int a) {
  const std::uint64_t fraccion = azar() & ((std::uint64_t{1} << 52) - 1);
  const int exponente = static_cast<int>(azar() % static_cast<std::uint64_t>(2 * a + 1)) - a;
  const std::uint64_t signo = azar() & (std::uint64_t{1} << 63);
  return con_bits(signo | (static_cast<std::uint64_t>(exponente + 1023) << 52) | fraccion);
}

struct Cuenta {
  long long hechas = 0;
  long long directas = 0;
  int fallos = 0;
};

// One operation both ways. Stops reporting after a few failures.
void comprobar_operacion(char operacion, double x, double y, Cuenta& cuenta) {
  double esperado = 0;
  double hecho = 0;
  double directo = 0;
  bool por_directo = false;
  switch (operacion) {
    case '+':
      esperado = static_cast<double>(Extendido(x) + y);
      hecho = calculadora::suma_extendida(x, y);
      por_directo = calculadora::suma_directa(x, y, &directo);
      break;
    case '-':
      esperado = static_cast<double>(Extendido(x) - y);
      hecho = calculadora::resta_extendida(x, y);
      por_directo = calculadora::suma_directa(x, -y, &directo);
      break;
    case '*':
      esperado = static_cast<double>(Extendido(x) * y);
      hecho = calculadora::producto_extendido(x, y);
      por_directo = calculadora::producto_directo(x, y, &directo);
      break;
    default:
      esperado = static_cast<double>(Extendido(x) / y);
      hecho = calculadora::cociente_extendido(x, y);
      por_directo = calculadora::cociente_directo(x, y, &directo);
      break;
  }
  ++cuenta.hechas;
  if (por_directo) ++cuenta.directas;
  if ((!iguales(hecho, esperado) || (por_directo && !iguales(directo, esperado))) &&
      cuenta.fallos++ < 5) {
    ADD_FAILURE() << std::hexfloat << x << " " << operacion << " " << y << " gives " << hecho
                  << ", the extended format gives " << esperado;
  }
}

void informar(const char* grupo, const Cuenta& cuenta) {
  std::cout << grupo << ": " << cuenta.hechas << " operations, "
            << (cuenta.hechas > 0 ? 100.0 * static_cast<double>(cuenta.directas) /
                                        static_cast<double>(cuenta.hechas)
                                  : 0.0)
            << " % by the fast path\n";
}

constexpr char operaciones[] = {'+', '-', '*', '/'};

TEST(OperacionesBasicas, OperandosAlAzar) {
  std::mt19937_64 azar(1);
  Cuenta cuenta;
  for (long long i = 0; i < operaciones_por_grupo(); ++i) {
    comprobar_operacion(operaciones[i % 4], operando_cualquiera(azar, 60),
                        operando_cualquiera(azar, 60), cuenta);
  }
  informar("random", cuenta);
}

// x plus something near half a unit of x's last place, or near a quarter
// (below a power of two), or anywhere in the 64 digits past x's 53.
TEST(OperacionesBasicas, SumasJuntoAUnPuntoMedio) {
  std::mt19937_64 azar(2);
  Cuenta cuenta;
  for (long long i = 0; i < operaciones_por_grupo(); ++i) {
    const double x = (i % 8) == 0 ? std::ldexp(1.0, static_cast<int>(azar() % 80) - 40)
                                  : operando_cualquiera(azar, 40);
    const int e = std::ilogb(x);
    double y;
    if ((i % 3) == 0) {
      // Half (or a quarter of) a unit, moved by a few extended units and a
      // little more.
      const int k = static_cast<int>(azar() % 9) - 4;
      const double unidad = std::ldexp(1.0, e - 52 - static_cast<int>(azar() % 2));
      y = unidad / 2 + k * std::ldexp(unidad, -11) +
          static_cast<double>(static_cast<int>(azar() % 5) - 2) * std::ldexp(unidad, -64);
    } else {
      y = corto(azar, static_cast<int>(azar() % 53) + 1, e - 53 - static_cast<int>(azar() % 16));
    }
    if ((azar() & 1) != 0) y = -y;
    comprobar_operacion((i & 1) != 0 ? '+' : '-', x, y, cuenta);
  }
  informar("sums near a midpoint", cuenta);
}

// Short significands whose product has 50 to 70 digits: exact ties of
// 54 digits, and products that end a few extended units from a midpoint.
TEST(OperacionesBasicas, ProductosDeCifrasCortas) {
  std::mt19937_64 azar(3);
  Cuenta cuenta;
  for (long long i = 0; i < operaciones_por_grupo(); ++i) {
    const int total = 50 + static_cast<int>(azar() % 21);
    const int a = 1 + static_cast<int>(azar() % 53);
    const int b = total - a < 1 ? 1 : (total - a > 53 ? 53 : total - a);
    const double x = corto(azar, a, static_cast<int>(azar() % 100) - 50);
    const double y = corto(azar, b, static_cast<int>(azar() % 100) - 50 - b);
    comprobar_operacion('*', x, y, cuenta);
  }
  informar("products of short significands", cuenta);
}

// Quotients near a midpoint: x is within 2^-52 of M * y for a midpoint M,
// so x / y is within a few units of M's 64th digit now and then; and exact
// quotients of short significands.
TEST(OperacionesBasicas, CocientesJuntoAUnPuntoMedio) {
  std::mt19937_64 azar(4);
  Cuenta cuenta;
  for (long long i = 0; i < operaciones_por_grupo(); ++i) {
    const double y =
        corto(azar, 1 + static_cast<int>(azar() % 20), static_cast<int>(azar() % 60) - 30);
    double x;
    if ((i & 1) != 0) {
      // M = m + half of m's unit, which no double holds: x = m * y + y / 2
      // times that unit, rounded twice, is still within 2^-52 of M * y.
      const int unidad = static_cast<int>(azar() % 60) - 82;
      const double m = corto(azar, 53, unidad);
      x = m * y + std::copysign(std::ldexp(y, unidad - 1), m);
    } else {
      x = corto(azar, 1 + static_cast<int>(azar() % 33), static_cast<int>(azar() % 60) - 30) * y;
    }
    comprobar_operacion('/', x, y, cuenta);
  }
  informar("quotients near a midpoint", cuenta);
}

// Where the error terms stop being exact: results and operands around
// 2^-1000, 2^-900, the subnormals and the overflow; and any bit pattern,
// infinities, NaNs and zeros included.
TEST(OperacionesBasicas, LimitesYCualquierPatron) {
  std::mt19937_64 azar(5);
  Cuenta cuenta;
  for (long long i = 0; i < operaciones_por_grupo(); ++i) {
    double x;
    double y;
    switch (i % 3) {
      case 0:
        x = con_bits(azar());
        y = con_bits(azar());
        break;
      case 1: {
        // Exponents that put the result near the edges.
        const int borde = (azar() & 1) != 0 ? 1023 : -1074;
        const int ex = static_cast<int>(azar() % 1100) - 550;
        x = std::ldexp(operando_cualquiera(azar, 0), ex);
        y = std::ldexp(operando_cualquiera(azar, 0),
                       borde - ex + static_cast<int>(azar() % 200) - 100);
        break;
      }
      default:
        x = operando_cualquiera(azar, 1023);
        y = operando_cualquiera(azar, 1023);
        break;
    }
    comprobar_operacion(operaciones[(i / 3) % 4], x, y, cuenta);
  }
  informar("edges and any pattern", cuenta);
}

}  // namespace
}  // namespace pruebas
