#pragma once

#include <string_view>

namespace calculadora {

// The character set a terminal's keys come in and its screen shows: the
// program's own text is code page 850 whatever the terminal takes.
enum class JuegoDeCaracteres { utf8, latin1, latin9, cp850 };

// The set the locale names (LC_ALL, LC_CTYPE, LANG, as nl_langinfo reports
// it): ISO-8859-1, ISO-8859-15 or code page 850 when it names one of them,
// UTF-8 otherwise, the C locale included, since most terminals today are
// UTF-8. A locale that is not installed is told by its name. The process's
// locale is left as C: the program's byte classes do not change with it.
JuegoDeCaracteres juego_del_entorno();

// How the terminal shows the code page 850 byte `byte` (0x80 to 0xFF): its
// bytes in the terminal's set, "?" where the set lacks the character. A
// character takes one column in every set.
std::string_view en_pantalla(JuegoDeCaracteres juego, unsigned char byte);

// The code page 850 byte of a byte from 0x80 to 0xFF that a terminal with an
// 8-bit set sends, or -1 when code page 850 lacks the character (or the byte
// is a control character of the set).
int cp850_de_byte(JuegoDeCaracteres juego, unsigned char byte);

}  // namespace calculadora
