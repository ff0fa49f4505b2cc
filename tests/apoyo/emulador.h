#pragma once

#include <string>
#include <string_view>

struct VTerm;

namespace pruebas {

// A real terminal emulator (libvterm) fed with what the program sent to its
// terminal: the tests read the screen as a person sees it, row by row, and
// the emulator's state, instead of raw bytes.
class Emulador {
 public:
  static constexpr int filas = 24;
  static constexpr int columnas = 80;

  Emulador();
  ~Emulador();
  Emulador(const Emulador&) = delete;
  Emulador& operator=(const Emulador&) = delete;

  // Shows these bytes, as the terminal would on receiving them.
  void recibir(std::string_view bytes);

  // Row `n` (0 at the top) in UTF-8, without its trailing blanks.
  std::string fila(int n) const;
  // The row the cursor is on, and the cursor's column.
  int fila_del_cursor() const;
  int columna_del_cursor() const;
  std::string fila_actual() const { return fila(fila_del_cursor()); }
  // Every row, each followed by a line feed, without the empty rows at
  // the bottom: the whole screen, to print when a test fails.
  std::string pantalla() const;
  // The lowest row that contains `texto`, or -1.
  int buscar(std::string_view texto) const;

 private:
  VTerm* vt_;
};

}  // namespace pruebas
