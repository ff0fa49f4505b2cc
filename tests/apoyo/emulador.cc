#include "tests/apoyo/emulador.h"

#include <vterm.h>

#include <stdexcept>

namespace pruebas {

namespace {

void anadir_utf8(std::string& destino, uint32_t punto) {
  if (punto < 0x80) {
    destino += static_cast<char>(punto);
  } else if (punto < 0x800) {
    destino += static_cast<char>(0xc0 | (punto >> 6));
    destino += static_cast<char>(0x80 | (punto & 0x3f));
  } else if (punto < 0x10000) {
    destino += static_cast<char>(0xe0 | (punto >> 12));
    destino += static_cast<char>(0x80 | ((punto >> 6) & 0x3f));
    destino += static_cast<char>(0x80 | (punto & 0x3f));
  } else {
    destino += static_cast<char>(0xf0 | (punto >> 18));
    destino += static_cast<char>(0x80 | ((punto >> 12) & 0x3f));
    destino += static_cast<char>(0x80 | ((punto >> 6) & 0x3f));
    destino += static_cast<char>(0x80 | (punto & 0x3f));
  }
}

}  // namespace

Emulador::Emulador() : vt_(vterm_new(filas, columnas)) {
  if (vt_ == nullptr) throw std::runtime_error("vterm_new");
  vterm_set_utf8(vt_, 1);
  vterm_screen_reset(vterm_obtain_screen(vt_), 1);
}

Emulador::~Emulador() { vterm_free(vt_); }

void Emulador::recibir(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string Emulador::fila(int n) const {
  VTermScreen* pantalla = vterm_obtain_screen(vt_);
  std::string texto;
  std::size_t sin_blancos = 0;
  for (int columna = 0; columna < columnas; ++columna) {
    VTermScreenCell celda;
    if (!vterm_screen_get_cell(pantalla, VTermPos{n, columna}, &celda)) break;
    if (celda.chars[0] == 0) {
      // The second half of a wide character has nothing of its own.
      if (celda.width == 0) continue;
      texto += ' ';
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && celda.chars[i] != 0; ++i) {
      anadir_utf8(texto, celda.chars[i]);
    }
    if (celda.chars[0] != ' ' || celda.chars[1] != 0) sin_blancos = texto.size();
  }
  texto.resize(sin_blancos);
  return texto;
}

int Emulador::fila_del_cursor() const {
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  return cursor.row;
}

int Emulador::columna_del_cursor() const {
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  return cursor.col;
}

std::string Emulador::pantalla() const {
  std::string todo;
  int ultima = filas - 1;
  while (ultima > 0 && fila(ultima).empty() && ultima > fila_del_cursor()) --ultima;
  for (int n = 0; n <= ultima; ++n) todo += fila(n) + "\n";
  return todo;
}

int Emulador::buscar(std::string_view texto) const {
  for (int n = filas - 1; n >= 0; --n) {
    if (fila(n).find(texto) != std::string::npos) return n;
  }
  return -1;
}

}  // namespace pruebas
