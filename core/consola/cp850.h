#pragma once

namespace calculadora {

// The UTF-8 form of a byte from 0x80 to 0xFF of code page 850, so that a
// terminal shows the program's texts as they were meant (0xA1 is "í").
const char* cp850_a_utf8(unsigned char byte);

// The character a byte from 0x80 to 0xFF of code page 850 stands for.
char32_t punto_cp850(unsigned char byte);

// The other way round: the code page 850 byte of a character, or -1 when
// the code page lacks it. ASCII is itself.
int cp850_de(char32_t punto);

}  // namespace calculadora
