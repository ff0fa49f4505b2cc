#pragma once

namespace calculadora {

// sen cos tan (degrees) and ser cor tar (radians) of the accumulator.
void trigonometricas();  // fixed name

}  // namespace calculadora
