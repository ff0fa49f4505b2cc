#include "core/terminal/entrada_de_terminal.h"

#include <string_view>

namespace calculadora {

[[gnu::hot]] EntradaDeTerminal::EntradaDeTerminal(Canal& canal, LectorDeCanal& lector,
                                                  Salida& salida, LineaEnPantalla& linea)
    : canal_(canal),
      salida_(salida),
      linea_(linea),
      salida_terminal_(canal.salida_es_terminal()),
      decodificador_(canal, lector),
      editor_(canal.juego_de_caracteres(), canal.cursor_movil()) {}

std::size_t EntradaDeTerminal::traer_tecla(char* destino, std::size_t capacidad) {
  for (;;) {
    const Tecla tecla = decodificador_.siguiente();
    switch (tecla.tipo) {
      case Tecla::Tipo::fin: return 0;
      case Tecla::Tipo::ignorada: continue;
      case Tecla::Tipo::reanudacion: redibujar(false, true); continue;
      case Tecla::Tipo::reanudacion_tras_parada: redibujar(false, false); continue;
      case Tecla::Tipo::secuencia:
        // F1 types the command that opens the help screen.
        if (tecla.accion == Tecla::Accion::f1 && capacidad >= 2) {
          destino[0] = 'f';
          destino[1] = '1';
          return 2;
        }
        [[fallthrough]];
      default: destino[0] = static_cast<char>(tecla.codigo); return 1;
    }
  }
}

std::size_t EntradaDeTerminal::traer_linea(char* destino, std::size_t capacidad) {
  if (linea_lista_) return entregar_linea(destino, capacidad);
  editor_.empezar(salida_terminal_ ? linea_.columna() : 0, canal_.columnas(), canal_.filas());
  prefijo_ = linea_.texto().size();
  for (;;) {
    const Tecla tecla = decodificador_.siguiente();
    if (tecla.tipo == Tecla::Tipo::ignorada) continue;
    if (tecla.tipo == Tecla::Tipo::reanudacion ||
        tecla.tipo == Tecla::Tipo::reanudacion_tras_parada) {
      redibujar(true, tecla.tipo == Tecla::Tipo::reanudacion);
      continue;
    }
    eco_.clear();
    const EditorDeLinea::Situacion situacion = editor_.tomar(tecla, eco_);
    mostrar_eco();
    if (situacion == EditorDeLinea::Situacion::sigue) continue;
    // The line the editor ended ends the screen's line too.
    if (situacion == EditorDeLinea::Situacion::terminada) linea_.reiniciar();
    // At the end of the input a line typed so far still counts, without
    // its line feed, as a terminal hands it over.
    if (situacion == EditorDeLinea::Situacion::fin_de_entrada && editor_.linea().empty()) {
      return 0;
    }
    linea_lista_ = true;
    entregado_ = 0;
    con_salto_ = situacion == EditorDeLinea::Situacion::terminada;
    return entregar_linea(destino, capacidad);
  }
}

std::size_t EntradaDeTerminal::entregar_linea(char* destino, std::size_t capacidad) {
  // The line, then its line feed if it has one.
  const std::string_view linea = editor_.linea();
  const std::size_t total = linea.size() + (con_salto_ ? 1 : 0);
  std::size_t n = 0;
  while (n < capacidad && entregado_ < total) {
    destino[n++] = entregado_ < linea.size() ? linea[entregado_] : '\n';
    ++entregado_;
  }
  if (entregado_ == total) linea_lista_ = false;
  return n;
}

void EntradaDeTerminal::mostrar_eco() { salida_.eco_del_editor(eco_.data(), eco_.size()); }

void EntradaDeTerminal::redibujar(bool con_editor, bool intacta) {
  // After the program was stopped and continued the shell has had the
  // screen: the current line is shown again, from its start. With the
  // output elsewhere, the terminal only ever showed the typed line. When
  // the screen is still the program's (the window changed size, or a
  // continue came without a stop), a line being typed is drawn over,
  // laid out for the window as it is now, and a key prompt is left alone.
  if (!con_editor && (intacta || !salida_terminal_)) return;
  eco_.clear();
  if (con_editor) {
    editor_.cambiar_tamano(canal_.columnas(), canal_.filas());
    editor_.redibujar(eco_, linea_.texto().substr(0, salida_terminal_ ? prefijo_ : 0), intacta);
  } else {
    eco_ += '\r';
    eco_.append(linea_.texto());
  }
  mostrar_eco();
}

}  // namespace calculadora
