#pragma once

namespace calculadora {

// e2g: solves a X^2 + b X + c = 0, one equation a pass, until the answer n.
void ecuacion2grado();  // fixed name

}  // namespace calculadora
