#pragma once

#include <optional>

namespace calculadora {

// === The keys commands and answers are read with ===

// The next key, echoed and lower-cased, as commands and answers take it;
// nothing at the end of the input.
std::optional<char> tecla_en_minuscula();
// Prints `pregunta`, then reads keys until one is s or n in either case and
// returns it in lower case; every other key is echoed and ignored, and the
// question is not repeated. Nothing at the end of the input.
std::optional<char> respuesta_si_no(const char* pregunta);

}  // namespace calculadora
