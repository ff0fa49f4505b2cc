#pragma once

namespace calculadora {

// med: the mean of a series, typed until a zero or counted first, pass
// after pass until the answer n; the accumulator gets the last mean.
void media();  // fixed name

}  // namespace calculadora
