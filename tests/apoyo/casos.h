#pragma once

#include <ctime>
#include <map>
#include <optional>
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
  int codigo_de_salida = 0;
  // The time the clock gives the session, when the case fixes it.
  std::optional<std::time_t> hora;
};

// The case files of a folder: their cases, fully expanded, and their
// fragments as written (decoded, with the escapes of braces kept).
struct Coleccion {
  std::vector<Caso> casos;
  std::map<std::string, std::string> fragmentos;
};

// Reads every case file (*.txt) of `carpeta`. The format, for people who
// add cases:
//
//   # a comment
//   == the name of the case
//   hora: 1000000000
//   entrada: 5\n+3\nfinA
//   salida:
//   {bienvenida}\nEscriba el primer valor:
//   ...
//   codigo_de_salida: 65
//
// A section runs from its keyword to the next keyword line; the line breaks
// of the file are not part of it, so every byte is written with escapes:
// \n \r \t \a \b \e \\ \{ \} \# \xHH. One blank after the keyword, or at
// the start of a line that goes on a section, is dropped. A line may not
// end in a blank (write \x20), so that no editor can change a case by
// trimming it. {name} stands for the text of the fragment "== {name}", a
// case-shaped block whose `salida:` is the text; fragments may use other
// fragments. The status is 0 unless given.
//
// Without `hora:` the session runs at the real time, and the clock line's
// hour and minute are written as '#'. With it, the clock stands at that
// calendar time (seconds since 1970) and its local time is UTC, so the
// clock line and the random numbers, which are seeded from the clock, are
// written as they come out.
Coleccion leer_coleccion(const std::string& carpeta);

// Reads cases from `texto`, written as in a case file, with the fragments
// of `coleccion`.
std::vector<Caso> leer_casos_de_texto(const std::string& texto, const Coleccion& coleccion);

// `caso` written as a case file holds it, its output with the fragments of
// `coleccion` wherever they fit: what a failing session prints, ready to
// paste.
std::string como_caso(const Caso& caso, const Coleccion& coleccion);

// How GoogleTest names a case in its messages.
inline void PrintTo(const Caso& caso, std::ostream* os) {
  *os << caso.archivo << ": " << caso.nombre;
}

}  // namespace pruebas
