#pragma once

namespace calculadora {

// + - * / (the first command key): the accumulator with a typed second
// operand, the accumulator always on the left of - and /.
void operacionsimple();  // fixed name

}  // namespace calculadora
