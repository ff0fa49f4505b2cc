#pragma once

namespace calculadora {

// sen cos tan (degrees) and ser cor tar (radians) of the accumulator.
void trigonometricas();

}  // namespace calculadora
