#include "tests/sesion.h"

#include <cstdio>
#include <regex>

#include "tests/apoyo/lanzamiento.h"

namespace pruebas {

Resultado ejecutar_por_tuberia(const std::string& entrada, int limite_segundos) {
  Lanzamiento lanzamiento;
  lanzamiento.entrada = {Trozo{entrada}};
  lanzamiento.limite_segundos = limite_segundos;
  return lanzar(lanzamiento);
}

std::string sin_hora(const std::string& salida) {
  static const std::regex reloj("Son las [0-9]+ horas y [0-9]+ minutos");
  return std::regex_replace(salida, reloj, "Son las # horas y # minutos");
}

std::string legible(const std::string& bytes) {
  std::string texto;
  for (char byte : bytes) {
    const unsigned char c = static_cast<unsigned char>(byte);
    switch (c) {
      case '\n': texto += "\\n\n"; break;
      case '\r': texto += "\\r"; break;
      case '\t': texto += "\\t"; break;
      case '\a': texto += "\\a"; break;
      case '\b': texto += "\\b"; break;
      case 0x1b: texto += "\\e"; break;
      case '\\': texto += "\\\\"; break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          texto += hex;
        } else {
          texto += static_cast<char>(c);
        }
    }
  }
  return texto;
}

std::string diferencia(const std::string& esperado, const std::string& obtenido) {
  if (esperado == obtenido) return "";
  std::size_t i = 0;
  while (i < esperado.size() && i < obtenido.size() && esperado[i] == obtenido[i]) ++i;
  const std::size_t desde = i > 80 ? i - 80 : 0;
  return "first difference at byte " + std::to_string(i) + " (expected " +
         std::to_string(esperado.size()) + " bytes, got " + std::to_string(obtenido.size()) +
         ")\n--- common context:\n" + legible(esperado.substr(desde, i - desde)) +
         "\n--- expected from there:\n" + legible(esperado.substr(i, 200)) +
         "\n--- got from there:\n" + legible(obtenido.substr(i, 200)) + "\n";
}

}  // namespace pruebas
