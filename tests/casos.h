#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pruebas {

// One whole session: the bytes typed, the bytes that must come out, and the
// exit status.
struct Caso {
  std::string archivo;
  std::string nombre;
  int numero = 0;  // its place in its file, from 1
  std::string entrada;
  std::string salida;
  int estado = 0;
};

// Reads every case file (*.txt) of `carpeta`. The format, for people who
// add cases:
//
//   # a comment
//   == the name of the case
//   entrada: 5\n+3\nfinA
//   salida:
//   {bienvenida}\nEscriba el primer valor: 
//   ...
//   estado: 65
//
// A section runs from its keyword to the next keyword line; the line breaks
// of the file are not part of it, so every byte is written with escapes:
// \n \r \t \a \b \e \\ \{ \} \# \xHH. A line may not end in a blank (write
// \x20), so that no editor can change a case by trimming it. {name} stands
// for the text of the fragment "== {name}", a case-shaped block whose
// `salida:` is the text; fragments may use other fragments. The status is 0
// unless given.
std::vector<Caso> leer_casos(const std::string& carpeta);

// How GoogleTest names a case in its messages.
inline void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.archivo << ": " << caso.nombre; }

}  // namespace pruebas
