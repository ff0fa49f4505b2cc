#include "core/teclas.h"

#include "core/consola/caracteres.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

// tolower as the C locale has it, whatever locale the process runs in.
std::optional<char> tecla_en_minuscula() {
  const std::optional<int> tecla = leer_tecla();
  if (!tecla) return std::nullopt;
  return static_cast<char>(minuscula(*tecla));
}

std::optional<char> respuesta_si_no(const char* pregunta) {
  imprimir("%s", pregunta);
  std::optional<char> respuesta = '?';
  while (respuesta && *respuesta != 's' && *respuesta != 'n') respuesta = tecla_en_minuscula();
  return respuesta;
}

}  // namespace calculadora
