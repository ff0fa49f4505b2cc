#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace calculadora {

// Room for one formatted message: short ones, every message but the
// longest, stay on the stack.
struct Formateado {
  char corto[1024];
  std::string largo;
};

// printf's text of `formato` in the C locale, written into `destino`. The
// plain %g and %d of every result line are written with to_chars, which
// gives printf's very bytes for a small part of its work. A not-a-number
// prints as "nan", with no sign.
std::string_view formatear(Formateado& destino, const char* formato, std::va_list argumentos)
    __attribute__((format(printf, 2, 0)));

}  // namespace calculadora
