#pragma once

namespace calculadora {

// === The keys commands and answers are read with ===

// The next key, echoed and lower-cased, as commands and answers take it;
// fin_de_entrada (core/servicios_de_consola.h) at the end of the input.
int tecla_en_minuscula();
// Prints `pregunta`, then reads keys until one is s or n in either case and
// returns it in lower case; every other key is echoed and ignored, and the
// question is not repeated. fin_de_entrada at the end of the input.
int respuesta_si_no(const char* pregunta);

}  // namespace calculadora
