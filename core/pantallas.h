#pragma once

namespace calculadora {

// The numbers of the four fixed screens that texto_estado shows.
enum Pantalla : int {
  pantalla_bienvenida = 0,
  pantalla_error = 1,
  pantalla_despedida = 2,
  pantalla_ayuda = 3,
};

// Shows screen `opcion` and sets the flags that go with it. Any other
// number shows nothing and changes nothing.
void texto_estado(int opcion);  // fixed name

// The clock line: the local hour and minute, then an empty line.
void hora();  // fixed name

}  // namespace calculadora
