#include "core/consola/numeros.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/consola/caracteres.h"

namespace calculadora {

namespace {

// Significant digits kept of a decimal number. Any double is told apart
// from its rounding neighbours' midpoints within 768 digits, so digits past
// these only count as "some non-zero digit follows".
constexpr std::size_t max_cifras_decimales = 800;
constexpr std::size_t max_cifras_hex = 32;
// How far a "nan(" is searched for its closing ")"; past it only the
// "nan" is taken.
constexpr std::size_t limite_nan = 4096;
// Exponents beyond this give zero or infinity anyway.
constexpr long long max_exponente = 1'000'000'000LL;

// How a decimal and a hexadecimal number are spelled: which bytes are
// digits, how many are kept, what one digit weighs in the exponent, and the
// letter of the exponent.
struct FormaNumero {
  bool hexadecimal;
  std::size_t max_cifras;
  int paso;
  char letra_exponente;
};
constexpr FormaNumero forma_decimal = {false, max_cifras_decimales, 1, 'e'};
constexpr FormaNumero forma_hexadecimal = {true, max_cifras_hex, 4, 'p'};

// A test, not a call through a pointer: every digit typed passes here.
bool es_cifra(const FormaNumero& forma, int c) {
  return forma.hexadecimal ? es_hex(c) : es_digito(c);
}

// The sign a number may start with, at the first byte ahead: how many
// bytes it takes (0 or 1), and whether it is a minus.
std::size_t signo(Entrada& entrada, bool& negativo) {
  const int c = entrada.mirar(0);
  negativo = c == '-';
  return c == '+' || c == '-' ? 1 : 0;
}

// The powers of ten a double holds exactly.
constexpr double potencias_exactas[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long long max_potencia_exacta = 22;
// Whole numbers of up to this many digits are below 2^53, so exact too.
constexpr std::size_t max_cifras_exactas = 15;

long long sumar_saturado(long long x, long long y) {
  long long suma = x + y;
  if (suma > max_exponente) return max_exponente;
  if (suma < -max_exponente) return -max_exponente;
  return suma;
}

void convertir_real(Entrada& entrada, double& destino) {
  bool negativo = false;
  std::size_t k = signo(entrada, negativo);
  int c = minuscula(entrada.mirar(k));

  auto sigue = [&](std::size_t desde, const char* palabra) {
    for (std::size_t i = 0; palabra[i] != '\0'; ++i) {
      if (minuscula(entrada.mirar(desde + i)) != palabra[i]) return false;
    }
    return true;
  };

  if (c == 'i') {
    if (!sigue(k, "inf")) return;
    entrada.avanzar(sigue(k + 3, "inity") ? k + 8 : k + 3);
    destino = negativo ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
    return;
  }
  if (c == 'n') {
    if (!sigue(k, "nan")) return;
    std::size_t fin = k + 3;
    if (entrada.mirar(fin) == '(') {
      std::size_t j = fin + 1;
      while (j - fin < limite_nan) {
        int d = entrada.mirar(j);
        if (!es_alfanumerico(d) && d != '_') break;
        ++j;
      }
      if (entrada.mirar(j) == ')') fin = j + 1;
    }
    entrada.avanzar(fin);
    destino = std::numeric_limits<double>::quiet_NaN();
    return;
  }

  // The digits kept, then strtod on a short canonical form, so that a line
  // of a million digits needs no more memory than a short one.
  const bool hexadecimal = c == '0' && minuscula(entrada.mirar(k + 1)) == 'x' &&
                           (es_hex(entrada.mirar(k + 2)) ||
                            (entrada.mirar(k + 2) == '.' && es_hex(entrada.mirar(k + 3))));
  if (!hexadecimal && !es_digito(c) && !(c == '.' && es_digito(entrada.mirar(k + 1)))) return;
  const FormaNumero& forma = hexadecimal ? forma_hexadecimal : forma_decimal;

  char texto[max_cifras_decimales + 40];
  std::size_t n = 0;
  if (hexadecimal) {
    std::memcpy(texto, "0x", 2);
    n = 2;
    k += 2;
  }
  entrada.avanzar(k);
  const std::size_t primera_cifra = n;
  bool resto_no_cero = false;
  long long exponente = 0;
  auto cifra = [&](int d, bool fraccion) {
    if (n == primera_cifra && d == '0') {
      if (fraccion) exponente -= forma.paso;
    } else if (n < primera_cifra + forma.max_cifras) {
      texto[n++] = static_cast<char>(d);
      if (fraccion) exponente -= forma.paso;
    } else {
      if (!fraccion) exponente += forma.paso;
      if (d != '0') resto_no_cero = true;
    }
  };
  while (es_cifra(forma, c = entrada.mirar(0))) cifra(c, false), entrada.avanzar(1);
  if (c == '.') {
    entrada.avanzar(1);
    while (es_cifra(forma, c = entrada.mirar(0))) cifra(c, true), entrada.avanzar(1);
  }
  if (minuscula(c) == forma.letra_exponente) {
    std::size_t j = 1;
    const int signo = entrada.mirar(1);
    if (signo == '+' || signo == '-') j = 2;
    if (es_digito(entrada.mirar(j))) {
      entrada.avanzar(j);
      long long e = 0;
      while (es_digito(c = entrada.mirar(0))) {
        if (e < max_exponente) e = e * 10 + (c - '0');
        entrada.avanzar(1);
      }
      exponente = sumar_saturado(exponente, signo == '-' ? -e : e);
    }
  }
  if (n == primera_cifra) {
    destino = negativo ? -0.0 : 0.0;
    return;
  }
  // Most numbers typed have few digits and a small exponent. Then the
  // digits as a whole number and the power of ten are both exact, and one
  // correctly rounded multiplication or division gives what strtod would.
  if (!hexadecimal && n <= max_cifras_exactas && exponente >= -max_potencia_exacta &&
      exponente <= max_potencia_exacta) {
    unsigned long long entero = 0;
    for (std::size_t i = 0; i < n; ++i)
      entero = entero * 10 + static_cast<unsigned>(texto[i] - '0');
    const double cifras = static_cast<double>(entero);
    const double valor = exponente < 0 ? cifras / potencias_exactas[-exponente]
                                       : cifras * potencias_exactas[exponente];
    destino = negativo ? -valor : valor;
    return;
  }
  if (resto_no_cero) {
    texto[n++] = '1';
    exponente -= forma.paso;
  }
  std::snprintf(texto + n, sizeof texto - n, "%c%lld", forma.letra_exponente,
                sumar_saturado(exponente, 0));
  double valor = std::strtod(texto, nullptr);
  destino = negativo ? -valor : valor;
}

}  // namespace

[[gnu::hot]] bool leer_real(Entrada& entrada, double& destino) {
  if (!entrada.saltar_blancos()) return false;
  convertir_real(entrada, destino);
  return true;
}

bool leer_entero(Entrada& entrada, int& destino) {
  if (!entrada.saltar_blancos()) return false;
  bool negativo = false;
  const std::size_t k = signo(entrada, negativo);
  if (!es_digito(entrada.mirar(k))) return true;
  entrada.avanzar(k);
  // Past 2^32 the value is clamped whatever follows, so stop growing there.
  constexpr long long tope = 1LL << 32;
  long long valor = 0;
  int c;
  while (es_digito(c = entrada.mirar(0))) {
    if (valor < tope) valor = valor * 10 + (c - '0');
    entrada.avanzar(1);
  }
  if (negativo) valor = -valor;
  if (valor > INT_MAX) valor = INT_MAX;
  if (valor < INT_MIN) valor = INT_MIN;
  destino = static_cast<int>(valor);
  return true;
}

}  // namespace calculadora
