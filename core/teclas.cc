#include "core/teclas.h"

#include "core/consola/caracteres.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

// tolower as the C locale has it, whatever locale the process runs in.
// minuscula leaves fin_de_entrada as it is.
int tecla_en_minuscula() { return minuscula(leer_tecla()); }

int respuesta_si_no(const char* pregunta) {
  imprimir("%s", pregunta);
  int respuesta = '?';
  while (respuesta != fin_de_entrada && respuesta != 's' && respuesta != 'n') {
    respuesta = tecla_en_minuscula();
  }
  return respuesta;
}

}  // namespace calculadora
