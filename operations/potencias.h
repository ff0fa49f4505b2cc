#pragma once

namespace calculadora {

// pot: the accumulator raised to a typed exponent; a zero base is refused
// and a new first value asked for.
void potencia();  // fixed name

// rai: the square root of the accumulator; for a negative one, the size of
// the imaginary root, shown with its "* i".
void raiz2();  // fixed name

}  // namespace calculadora
