#include "tests/apoyo/texto.h"

#include <cctype>
#include <cstdio>

namespace pruebas {

namespace {

struct Escape {
  char byte;
  char letra;
};

constexpr Escape escapes[] = {
    {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\a', 'a'}, {'\b', 'b'}, {'\x1b', 'e'}, {'\\', '\\'},
};

}  // namespace

std::optional<char> byte_de_escape(char letra) {
  for (const Escape& e : escapes) {
    if (e.letra == letra) return e.byte;
  }
  return std::nullopt;
}

void escapar_en_hexadecimal(char byte, std::string& destino) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(byte));
  destino += hex;
}

void escapar(char byte, bool en_caso, std::string& destino) {
  for (const Escape& e : escapes) {
    if (e.byte == byte) {
      destino += '\\';
      destino += e.letra;
      return;
    }
  }
  const unsigned char c = static_cast<unsigned char>(byte);
  if (c < 0x20 || c >= 0x7f) {
    escapar_en_hexadecimal(byte, destino);
    return;
  }
  if (en_caso && (byte == '{' || byte == '}' || byte == '#')) destino += '\\';
  destino += byte;
}

std::string legible(std::string_view bytes) {
  std::string texto;
  for (char byte : bytes) {
    escapar(byte, false, texto);
    if (byte == '\n') texto += '\n';
  }
  return texto;
}

std::string extracto(std::string_view bytes) {
  constexpr std::size_t cada_extremo = 300;
  if (bytes.size() <= 2 * cada_extremo) return legible(bytes);
  return legible(bytes.substr(0, cada_extremo)) + "\n[... " +
         std::to_string(bytes.size() - 2 * cada_extremo) + " bytes not shown ...]\n" +
         legible(bytes.substr(bytes.size() - cada_extremo));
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

std::string sin_hora(const std::string& salida) {
  // A plain scan rather than a regular expression: a runaway's output runs
  // to megabytes, and std::regex takes seconds over it.
  constexpr std::string_view inicio = "Son las ", medio = " horas y ", fin = " minutos";
  const auto tras_las_cifras = [&](std::size_t desde) {
    while (desde < salida.size() && std::isdigit(static_cast<unsigned char>(salida[desde]))) {
      ++desde;
    }
    return desde;
  };
  std::string texto;
  std::size_t copiado = 0;
  for (std::size_t i = salida.find(inicio); i != std::string::npos;
       i = salida.find(inicio, i + 1)) {
    const std::size_t hora = i + inicio.size();
    const std::size_t tras_hora = tras_las_cifras(hora);
    if (tras_hora == hora || salida.compare(tras_hora, medio.size(), medio) != 0) continue;
    const std::size_t minuto = tras_hora + medio.size();
    const std::size_t tras_minuto = tras_las_cifras(minuto);
    if (tras_minuto == minuto || salida.compare(tras_minuto, fin.size(), fin) != 0) continue;
    texto.append(salida, copiado, hora - copiado);
    texto.append("#").append(medio).append("#");
    copiado = tras_minuto;
  }
  return texto.append(salida, copiado);
}

std::string nombre_de_prueba(std::string_view texto) {
  std::string nombre;
  for (char c : texto) nombre += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return nombre;
}

}  // namespace pruebas
