#pragma once

#include <optional>

namespace calculadora {

// === The calculator state ===
// Commands talk to each other only through these five variables.

// The accumulator: every operation reads its first operand here and leaves
// its result here, so that results chain.
extern double a;  // fixed name
// The keys of the command being read, lower-cased.
extern char operador[3];  // fixed name
// 0: the loop asks for a new first value before the next command.
extern int pregunta_dato1;  // fixed name
// 1: the loop leaves out its help hint once.
extern int pregunta_ayuda;  // fixed name
// 1: the loop ends at its next turn.
extern int ejecucion;  // fixed name

// Puts all five back to their start values, as at the start of a run.
void reiniciar_estado();

// Whether the three keys in `operador` are the command `teclas`. Every
// place that tells commands apart asks this, so that they all agree.
bool es_orden(const char (&teclas)[4]);

// === Operand entry and result display ===

// Reads the first value straight into the accumulator; false at the end of
// the input.
[[nodiscard]] bool valor1();  // fixed name
// Reads a second operand and returns it; nothing at the end of the input.
std::optional<double> valor2();  // fixed name
// Stores `salida` in the accumulator and shows the result line.
void resultado(double salida);  // fixed name

}  // namespace calculadora
