#pragma once

namespace calculadora {

// Byte classes as the C locale has them, whatever locale the process runs
// in: the program's texts and its input are single bytes, and 0x80-0xFF are
// never letters, digits or blanks.

constexpr bool es_blanco(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool es_digito(int c) { return c >= '0' && c <= '9'; }
constexpr bool es_hex(int c) {
  return es_digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool es_alfanumerico(int c) {
  return es_digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr int minuscula(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
// The control characters: what a terminal acts on instead of showing.
constexpr bool es_control(int c) { return (c >= 0 && c < 0x20) || c == 0x7f; }

}  // namespace calculadora
