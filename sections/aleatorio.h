#pragma once

namespace calculadora {

// rnd: draws a typed count of whole numbers from 0 to a typed maximum and
// lists them in columns five characters wide; the accumulator gets the last.
void aleatorio();  // fixed name

}  // namespace calculadora
