#pragma once

namespace calculadora {

// ecu pts (Euros and Pesetas) and log lne (logarithms) of the accumulator.
void conversores_logaritmos();  // fixed name

}  // namespace calculadora
