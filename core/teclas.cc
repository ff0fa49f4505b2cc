#include "core/teclas.h"

#include "core/consola/caracteres.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

// tolower as the C locale has it, whatever locale the process runs in.
char tecla_en_minuscula() { return static_cast<char>(minuscula(leer_tecla())); }

char respuesta_si_no(const char* pregunta) {
  imprimir("%s", pregunta);
  char respuesta = '?';
  while (respuesta != 's' && respuesta != 'n') respuesta = tecla_en_minuscula();
  return respuesta;
}

}  // namespace calculadora
