#include <cstdio>
#include <cstring>

#include "core/bucle.h"
#include "core/consola.h"
#include "core/terminal/terminal.h"

int main() {
  using namespace calculadora;
  CanalTerminal terminal;
  static Consola real(terminal);
  instalar_consola(&real);
  try {
    const int codigo_de_salida = ejecutar_calculadora();
    terminal.restaurar();
    return codigo_de_salida;
  } catch (const ErrorDeEscritura& error) {
    terminal.restaurar();
    std::fprintf(stderr, "calculadora: no se puede escribir la salida: %s\n",
                 std::strerror(error.codigo));
    return 1;
  }
}
