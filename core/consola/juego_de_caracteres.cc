#include "core/consola/juego_de_caracteres.h"

#ifndef _WIN32
#include <langinfo.h>
#endif

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/consola/cp850.h"

namespace calculadora {

namespace {

// ISO-8859-15 is ISO-8859-1 but for these eight bytes.
struct Cambio {
  unsigned char byte;
  char32_t punto;
};
constexpr Cambio cambios_latin9[] = {
    {0xa4, 0x20ac}, {0xa6, 0x0160}, {0xa8, 0x0161}, {0xb4, 0x017d},
    {0xb8, 0x017e}, {0xbc, 0x0152}, {0xbd, 0x0153}, {0xbe, 0x0178},
};

// The character a byte from 0x80 to 0xFF stands for in an 8-bit set; 0 for
// the control characters 0x80 to 0x9F.
char32_t punto_en(JuegoDeCaracteres juego, unsigned char byte) {
  if (juego == JuegoDeCaracteres::cp850) return punto_cp850(byte);
  if (byte < 0xa0) return 0;
  if (juego == JuegoDeCaracteres::latin9) {
    for (const Cambio& cambio : cambios_latin9) {
      if (cambio.byte == byte) return cambio.punto;
    }
  }
  return byte;
}

// The byte of `punto` in an 8-bit set, or '?'.
char byte_en(JuegoDeCaracteres juego, char32_t punto) {
  for (int byte = 0x80; byte <= 0xff; ++byte) {
    if (punto_en(juego, static_cast<unsigned char>(byte)) == punto) return static_cast<char>(byte);
  }
  return '?';
}

// Each code page 850 byte as one byte of each 8-bit set, worked out once.
struct Tablas {
  char bytes[3][128];
  Tablas() {
    constexpr JuegoDeCaracteres juegos[] = {JuegoDeCaracteres::latin1, JuegoDeCaracteres::latin9,
                                            JuegoDeCaracteres::cp850};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 128; ++i) {
        bytes[j][i] = byte_en(juegos[j], punto_cp850(static_cast<unsigned char>(0x80 + i)));
      }
    }
  }
};

const Tablas& tablas() {
  static const Tablas hechas;
  return hechas;
}

// The locale is how a POSIX terminal's character set is told; a Windows
// console is written in UTF-16 and needs none of this.
#ifndef _WIN32
// "ISO-8859-15", "iso885915" and "ISO_8859-15" are one name.
std::string normalizado(const char* nombre) {
  std::string hecho;
  for (const char* c = nombre; *c != '\0'; ++c) {
    if (*c == '-' || *c == '_') continue;
    hecho += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
  }
  return hecho;
}

// The codeset part of a locale's name, "es_ES.ISO-8859-15@euro".
std::string codigo_del_nombre() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* nombre = std::getenv(variable);
    if (nombre == nullptr || *nombre == '\0') continue;
    const char* punto = std::strchr(nombre, '.');
    if (punto == nullptr) return "";
    std::string codigo(punto + 1);
    return codigo.substr(0, codigo.find('@'));
  }
  return "";
}
#endif

}  // namespace

#ifndef _WIN32
JuegoDeCaracteres juego_del_entorno() {
  std::string codigo;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    codigo = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
  } else {
    codigo = codigo_del_nombre();
  }
  const std::string nombre = normalizado(codigo.c_str());
  if (nombre == "ISO88591" || nombre == "LATIN1") return JuegoDeCaracteres::latin1;
  if (nombre == "ISO885915" || nombre == "LATIN9") return JuegoDeCaracteres::latin9;
  if (nombre == "CP850" || nombre == "IBM850" || nombre == "850") return JuegoDeCaracteres::cp850;
  return JuegoDeCaracteres::utf8;
}
#endif

std::string_view en_pantalla(JuegoDeCaracteres juego, unsigned char byte) {
  if (juego == JuegoDeCaracteres::utf8) return cp850_a_utf8(byte);
  const int j = juego == JuegoDeCaracteres::latin1 ? 0 : juego == JuegoDeCaracteres::latin9 ? 1 : 2;
  return {&tablas().bytes[j][byte - 0x80], 1};
}

int cp850_de_byte(JuegoDeCaracteres juego, unsigned char byte) {
  const char32_t punto = punto_en(juego, byte);
  return punto == 0 ? -1 : cp850_de(punto);
}

}  // namespace calculadora
