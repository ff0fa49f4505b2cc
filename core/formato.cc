#include "core/formato.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace calculadora {

namespace {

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

// A not-a-number prints as "nan" whatever its sign bit says.
std::size_t sin_signo_en_nan(char* texto, std::size_t longitud) {
  if (std::string_view(texto, longitud).find("-nan") == std::string_view::npos) return longitud;
  std::size_t escritos = 0;
  for (std::size_t i = 0; i < longitud; ++i) {
    if (texto[i] == '-' && i + 3 < longitud && std::memcmp(texto + i + 1, "nan", 3) == 0) continue;
    texto[escritos++] = texto[i];
  }
  return escritos;
}

}  // namespace

std::string_view formatear(Formateado& destino, const char* formato, std::va_list argumentos) {
  char* texto = destino.corto;
  std::size_t longitud = 0;
  if (cabe_sin_printf(formato, sizeof destino.corto)) {
    longitud = formatear_sin_printf(destino.corto, formato, argumentos);
  } else {
    std::va_list copia;
    va_copy(copia, argumentos);
    const int escrito = std::vsnprintf(destino.corto, sizeof destino.corto, formato, argumentos);
    if (escrito < 0) {
      va_end(copia);
      return {};
    }
    longitud = static_cast<std::size_t>(escrito);
    if (longitud >= sizeof destino.corto) {
      destino.largo.resize(longitud + 1);
      std::vsnprintf(destino.largo.data(), destino.largo.size(), formato, copia);
      texto = destino.largo.data();
    }
    va_end(copia);
  }
  return {texto, sin_signo_en_nan(texto, longitud)};
}

}  // namespace calculadora
