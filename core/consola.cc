#include "core/consola.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/cp850.h"

namespace calculadora {

namespace {

Consola* consola_instalada = nullptr;

// The console's own escape codes for "clear the window, cursor home".
constexpr char borrar_pantalla[] = "\x1b[H\x1b[2J";

// Significant digits kept of a decimal number. Any double is told apart
// from its rounding neighbours' midpoints within 768 digits, so digits past
// these only count as "some non-zero digit follows".
constexpr std::size_t max_cifras_decimales = 800;
constexpr std::size_t max_cifras_hex = 32;
// Exponents beyond this give zero or infinity anyway.
constexpr long long max_exponente = 1'000'000'000LL;

bool es_blanco(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool es_digito(int c) { return c >= '0' && c <= '9'; }
bool es_hex(int c) {
  return es_digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool es_alfanumerico(int c) {
  return es_digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
int minuscula(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// How a decimal and a hexadecimal number are spelled: which bytes are
// digits, how many are kept, what one digit weighs in the exponent, and the
// letter of the exponent.
struct FormaNumero {
  bool (*es_cifra)(int);
  std::size_t max_cifras;
  int paso;
  char letra_exponente;
};
constexpr FormaNumero forma_decimal = {es_digito, max_cifras_decimales, 1, 'e'};
constexpr FormaNumero forma_hexadecimal = {es_hex, max_cifras_hex, 4, 'p'};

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

// The room a %g or a %d may take: "-2.22507e-308", "-2147483648".
constexpr std::size_t max_largo_conversion = 16;

// Whether `formato` converts nothing but plain %g and %d, as the result of
// every operation does, and its text fits `capacidad` bytes.
bool cabe_sin_printf(const char* formato, std::size_t capacidad) {
  std::size_t conversiones = 0;
  for (const char* p = std::strchr(formato, '%'); p != nullptr; p = std::strchr(p + 2, '%')) {
    if (p[1] != 'g' && p[1] != 'd') return false;
    ++conversiones;
  }
  return std::strlen(formato) + conversiones * max_largo_conversion < capacidad;
}

// The text of such a format, written with to_chars: in the C locale it gives
// printf's very bytes (%g is the general form with six significant digits),
// for a small part of vsnprintf's work. Returns the length written.
std::size_t formatear_sin_printf(char* destino, const char* formato, va_list argumentos) {
  char* p = destino;
  for (;;) {
    const char* conversion = std::strchr(formato, '%');
    const std::size_t literal = conversion != nullptr
                                    ? static_cast<std::size_t>(conversion - formato)
                                    : std::strlen(formato);
    std::memcpy(p, formato, literal);
    p += literal;
    if (conversion == nullptr) break;
    if (conversion[1] == 'g') {
      const double valor = va_arg(argumentos, double);
      // printf writes "nan" or "-nan"; some C++ libraries' to_chars write
      // "nan(ind)" or "nan(snan)" instead.
      if (std::isnan(valor)) {
        std::memcpy(p, "nan", 3);
        p += 3;
      } else {
        p = std::to_chars(p, p + max_largo_conversion, valor, std::chars_format::general, 6).ptr;
      }
    } else {
      p = std::to_chars(p, p + max_largo_conversion, va_arg(argumentos, int)).ptr;
    }
    formato = conversion + 2;
  }
  return static_cast<std::size_t>(p - destino);
}

}  // namespace

void instalar_consola(Consola* consola) { consola_instalada = consola; }

Consola& consola() { return *consola_instalada; }

Consola::Consola(Canal& canal)
    : canal_(canal),
      entrada_terminal_(canal.entrada_es_terminal()),
      salida_terminal_(canal.salida_es_terminal()) {}

// === Input ===

bool Consola::rellenar(std::size_t hacen_falta, ModoLectura modo) {
  while (fin_ - inicio_ < hacen_falta) {
    if (entrada_acabada_) return false;
    if (inicio_ > 0) {
      std::memmove(entrada_, entrada_ + inicio_, fin_ - inicio_);
      fin_ -= inicio_;
      inicio_ = 0;
    }
    // The terminal is set for the answer before the question shows, and
    // whatever the user is about to answer must be on the screen first.
    canal_.preparar(modo);
    volcar();
    std::size_t leidos = canal_.leer(entrada_ + fin_, capacidad_bufer - fin_, modo);
    if (leidos == 0) {
      entrada_acabada_ = true;
      return false;
    }
    fin_ += leidos;
  }
  return true;
}

int Consola::mirar(std::size_t distancia, ModoLectura modo) {
  if (fin_ - inicio_ <= distancia && !rellenar(distancia + 1, modo)) return -1;
  return static_cast<unsigned char>(entrada_[inicio_ + distancia]);
}

int Consola::leer_tecla() {
  int tecla = mirar(0, ModoLectura::tecla);
  if (tecla < 0) throw FinDeEntrada{};
  avanzar(1);
  linea_pendiente_ = false;
  if (tecla == '\n') tecla = 13;
  const char eco = static_cast<char>(tecla);
  anadir_salida(&eco, 1);
  return tecla;
}

void Consola::saltar_blancos() {
  for (;;) {
    int c = mirar(0, ModoLectura::linea);
    if (c < 0) throw FinDeEntrada{};
    if (!es_blanco(c)) break;
    avanzar(1);
  }
  // Whatever happens now, the number stops somewhere on this line.
  linea_pendiente_ = true;
}

void Consola::leer_real(double& destino) {
  saltar_blancos();
  convertir_real(destino);
}

void Consola::convertir_real(double& destino) {
  constexpr ModoLectura modo = ModoLectura::linea;
  std::size_t k = 0;
  int c = mirar(0, modo);
  const bool negativo = c == '-';
  if (c == '+' || c == '-') k = 1;
  c = minuscula(mirar(k, modo));

  auto sigue = [&](std::size_t desde, const char* palabra) {
    for (std::size_t i = 0; palabra[i] != '\0'; ++i) {
      if (minuscula(mirar(desde + i, modo)) != palabra[i]) return false;
    }
    return true;
  };

  if (c == 'i') {
    if (!sigue(k, "inf")) return;
    avanzar(sigue(k + 3, "inity") ? k + 8 : k + 3);
    destino = negativo ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
    return;
  }
  if (c == 'n') {
    if (!sigue(k, "nan")) return;
    std::size_t fin = k + 3;
    if (mirar(fin, modo) == '(') {
      std::size_t j = fin + 1;
      while (j - fin < limite_nan) {
        int d = mirar(j, modo);
        if (!es_alfanumerico(d) && d != '_') break;
        ++j;
      }
      if (mirar(j, modo) == ')') fin = j + 1;
    }
    avanzar(fin);
    destino = std::numeric_limits<double>::quiet_NaN();
    return;
  }

  // The digits kept, then strtod on a short canonical form, so that a line
  // of a million digits needs no more memory than a short one.
  const bool hexadecimal =
      c == '0' && minuscula(mirar(k + 1, modo)) == 'x' &&
      (es_hex(mirar(k + 2, modo)) || (mirar(k + 2, modo) == '.' && es_hex(mirar(k + 3, modo))));
  if (!hexadecimal && !es_digito(c) && !(c == '.' && es_digito(mirar(k + 1, modo)))) return;
  const FormaNumero& forma = hexadecimal ? forma_hexadecimal : forma_decimal;

  char texto[max_cifras_decimales + 40];
  std::size_t n = 0;
  if (hexadecimal) {
    std::memcpy(texto, "0x", 2);
    n = 2;
    k += 2;
  }
  avanzar(k);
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
  while (forma.es_cifra(c = mirar(0, modo))) cifra(c, false), avanzar(1);
  if (c == '.') {
    avanzar(1);
    while (forma.es_cifra(c = mirar(0, modo))) cifra(c, true), avanzar(1);
  }
  if (minuscula(c) == forma.letra_exponente) {
    std::size_t j = 1;
    const int signo = mirar(1, modo);
    if (signo == '+' || signo == '-') j = 2;
    if (es_digito(mirar(j, modo))) {
      avanzar(j);
      long long e = 0;
      while (es_digito(c = mirar(0, modo))) {
        if (e < max_exponente) e = e * 10 + (c - '0');
        avanzar(1);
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
    for (std::size_t i = 0; i < n; ++i) entero = entero * 10 + static_cast<unsigned>(texto[i] - '0');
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

void Consola::leer_entero(int& destino) {
  constexpr ModoLectura modo = ModoLectura::linea;
  saltar_blancos();
  std::size_t k = 0;
  int c = mirar(0, modo);
  const bool negativo = c == '-';
  if (c == '+' || c == '-') k = 1;
  if (!es_digito(mirar(k, modo))) return;
  avanzar(k);
  // Past 2^32 the value is clamped whatever follows, so stop growing there.
  constexpr long long tope = 1LL << 32;
  long long valor = 0;
  while (es_digito(c = mirar(0, modo))) {
    if (valor < tope) valor = valor * 10 + (c - '0');
    avanzar(1);
  }
  if (negativo) valor = -valor;
  if (valor > INT_MAX) valor = INT_MAX;
  if (valor < INT_MIN) valor = INT_MIN;
  destino = static_cast<int>(valor);
}

void Consola::descartar_pendiente() {
  if (!linea_pendiente_) return;
  linea_pendiente_ = false;
  for (;;) {
    if (inicio_ == fin_ && !rellenar(1, ModoLectura::linea)) return;
    const void* salto = std::memchr(entrada_ + inicio_, '\n', fin_ - inicio_);
    if (salto != nullptr) {
      inicio_ = static_cast<std::size_t>(static_cast<const char*>(salto) - entrada_) + 1;
      return;
    }
    inicio_ = fin_;
  }
}

// === Output ===

void Consola::anadir_salida(const char* datos, std::size_t longitud) {
  if (longitud > capacidad_bufer - ocupado_) {
    volcar();
    if (longitud > capacidad_bufer) {
      canal_.escribir(datos, longitud);
      return;
    }
  }
  std::memcpy(salida_ + ocupado_, datos, longitud);
  ocupado_ += longitud;
}

void Consola::anadir_texto(const char* texto, std::size_t longitud) {
  if (!salida_terminal_) {
    anadir_salida(texto, longitud);
    return;
  }
  std::size_t desde = 0;
  for (std::size_t i = 0; i < longitud; ++i) {
    const unsigned char byte = static_cast<unsigned char>(texto[i]);
    if (byte < 0x80) continue;
    anadir_salida(texto + desde, i - desde);
    const char* utf8 = cp850_a_utf8(byte);
    anadir_salida(utf8, std::strlen(utf8));
    desde = i + 1;
  }
  anadir_salida(texto + desde, longitud - desde);
}

void Consola::imprimir(const char* formato, ...) {
  if (std::strchr(formato, '%') == nullptr) {
    anadir_texto(formato, std::strlen(formato));
    return;
  }
  char corto[1024];
  std::string largo;
  char* texto = corto;
  std::size_t longitud = 0;
  va_list argumentos;
  va_start(argumentos, formato);
  if (cabe_sin_printf(formato, sizeof corto)) {
    longitud = formatear_sin_printf(corto, formato, argumentos);
    va_end(argumentos);
  } else {
    const int escrito = std::vsnprintf(corto, sizeof corto, formato, argumentos);
    va_end(argumentos);
    if (escrito < 0) return;
    longitud = static_cast<std::size_t>(escrito);
    if (longitud >= sizeof corto) {
      largo.resize(longitud + 1);
      va_start(argumentos, formato);
      std::vsnprintf(largo.data(), largo.size(), formato, argumentos);
      va_end(argumentos);
      texto = largo.data();
    }
  }
  // A not-a-number prints as "nan" whatever its sign bit says.
  if (std::string_view(texto, longitud).find("-nan") != std::string_view::npos) {
    std::size_t escritos = 0;
    for (std::size_t i = 0; i < longitud; ++i) {
      if (texto[i] == '-' && i + 3 < longitud && std::memcmp(texto + i + 1, "nan", 3) == 0) continue;
      texto[escritos++] = texto[i];
    }
    longitud = escritos;
  }
  anadir_texto(texto, longitud);
}

void Consola::imprimir_linea(const char* texto) {
  anadir_texto(texto, std::strlen(texto));
  anadir_salida("\n", 1);
}

void Consola::limpiar_pantalla() { anadir_salida(borrar_pantalla, sizeof borrar_pantalla - 1); }

void Consola::volcar() {
  if (ocupado_ == 0) return;
  const std::size_t longitud = ocupado_;
  ocupado_ = 0;
  canal_.escribir(salida_, longitud);
}

}  // namespace calculadora
