#pragma once

namespace calculadora {

// One whole run over the installed console: seeds the generator, shows the
// welcome screen, runs the command loop until `fin`, and returns the code
// of the key pressed after the farewell screen. End of input at any read
// ends the run at once with 0.
int ejecutar_calculadora();

}  // namespace calculadora
