#pragma once

namespace calculadora {

// === The escape codes the program writes ===
//
// ECMA-48 control sequences, which every terminal takes; an older Windows
// console, which shows them as text, has them carried out through its API
// instead (core/terminal/terminal_windows.cc). These are all the program
// sends: the output clears the window with them, and the line editor moves
// the cursor over the line being typed.
namespace secuencia {

// What every sequence starts with: Esc and '[' (the Control Sequence
// Introducer).
constexpr char inicio[] = "\x1b[";

// CUU, CUD, CUF and CUB: written after inicio and a count, move the cursor
// that many rows up or down, or columns forward (right) or back (left),
// stopping at the window's edge.
constexpr char arriba = 'A';
constexpr char abajo = 'B';
constexpr char adelante = 'C';
constexpr char atras = 'D';

// CUB with no count: the cursor one column back.
constexpr char una_columna_atras[] = "\x1b[D";
// CUP with no count: the cursor to the top left corner of the window.
constexpr char cursor_arriba_a_la_izquierda[] = "\x1b[H";
// ED 2: blanks the whole window; the cursor stays where it is.
constexpr char borrar_la_ventana[] = "\x1b[2J";
// ED with no count: blanks from the cursor to the end of the window.
constexpr char borrar_hasta_el_final[] = "\x1b[J";

}  // namespace secuencia

}  // namespace calculadora
