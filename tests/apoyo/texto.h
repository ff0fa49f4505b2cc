#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pruebas {

// === Bytes written so that a person can read them ===
// Case files and failure messages share one way of writing a byte: a
// backslash and a letter for \n \r \t \a \b \e and \\, \xHH for the other
// control and high bytes, every other byte as it is.

// The byte that `\letra` stands for, if it is one of the lettered escapes.
std::optional<char> byte_de_escape(char letra);

// Appends `byte` as written above. `en_caso` also escapes what means
// something in a case file: braces (fragments) and '#' (comments).
void escapar(char byte, bool en_caso, std::string& destino);

// Appends `byte` as \xHH, whatever it is.
void escapar_en_hexadecimal(char byte, std::string& destino);

// The bytes as written above, each \n followed by a real line break.
std::string legible(std::string_view bytes);

// legible() of no more than a few hundred bytes from each end, for a
// message about an output that may be huge.
std::string extracto(std::string_view bytes);

// Where the two differ, with some context, or "" when they are equal.
std::string diferencia(const std::string& esperado, const std::string& obtenido);

// === Texts of a run that change from run to run ===

// The clock line shows the time of the run; this writes its hour and minute
// as '#', so that whole outputs compare equal on every run.
std::string sin_hora(const std::string& salida);

// === Names ===

// GoogleTest takes only letters, digits and '_' in a test's name.
std::string nombre_de_prueba(std::string_view texto);

// Names each case of a parameterised test after its `nombre`.
struct PorNombre {
  template <class Informacion>
  std::string operator()(const Informacion& caso) const {
    return nombre_de_prueba(caso.param.nombre);
  }
};

}  // namespace pruebas
