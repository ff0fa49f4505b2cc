#include "core/terminal/entrada_de_terminal.h"

#include <string_view>

namespace calculadora {

EntradaDeTerminal::EntradaDeTerminal(Canal& canal, Salida& salida)
    : canal_(canal),
      salida_(salida),
      salida_terminal_(canal.salida_es_terminal()),
      decodificador_(canal),
      editor_(canal.juego_de_caracteres()) {}

std::size_t EntradaDeTerminal::traer(char* destino, std::size_t capacidad, ModoLectura modo) {
  return modo == ModoLectura::tecla ? traer_tecla(destino) : traer_linea(destino, capacidad);
}

void EntradaDeTerminal::esperar_si_hace_falta() {
  // The screen is brought up to date only when the next key has to be
  // waited for: a paste is echoed in one write, not one per byte.
  if (!decodificador_.hay_pendiente()) salida_.volcar();
}

std::size_t EntradaDeTerminal::traer_tecla(char* destino) {
  for (;;) {
    esperar_si_hace_falta();
    const Tecla tecla = decodificador_.siguiente(ModoLectura::tecla);
    switch (tecla.tipo) {
      case Tecla::Tipo::fin: return 0;
      case Tecla::Tipo::ignorada: continue;
      case Tecla::Tipo::reanudacion: redibujar(false); continue;
      case Tecla::Tipo::secuencia:
        // F1 types the command that opens the help screen.
        if (tecla.accion == Tecla::Accion::f1) {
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
  editor_.empezar(salida_terminal_ ? salida_.columna() : 0, canal_.columnas(), canal_.filas());
  prefijo_ = salida_.largo_linea();
  for (;;) {
    esperar_si_hace_falta();
    const Tecla tecla = decodificador_.siguiente(ModoLectura::linea);
    if (tecla.tipo == Tecla::Tipo::ignorada) continue;
    if (tecla.tipo == Tecla::Tipo::reanudacion) {
      redibujar(true);
      continue;
    }
    eco_.clear();
    const EditorDeLinea::Estado estado = editor_.tomar(tecla, eco_);
    mostrar_eco();
    if (estado == EditorDeLinea::Estado::sigue) continue;
    if (estado == EditorDeLinea::Estado::terminada) salida_.nueva_linea_en_pantalla();
    // At the end of the input a line typed so far still counts, without
    // its line feed, as a terminal hands it over.
    if (estado == EditorDeLinea::Estado::fin_de_entrada && editor_.linea().empty()) return 0;
    linea_lista_ = true;
    entregado_ = 0;
    con_salto_ = estado == EditorDeLinea::Estado::terminada;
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

void EntradaDeTerminal::redibujar(bool con_editor) {
  // After the program was stopped and continued the shell has had the
  // screen: the current line is shown again, from its start. With the
  // output elsewhere, the terminal only ever showed the typed line. When
  // the screen is still the program's (the window changed size, or a
  // continue came without a stop), a line being typed is drawn over,
  // laid out for the window as it is now, and a key prompt is left alone.
  const bool intacta = canal_.pantalla_intacta();
  if (!con_editor && (intacta || !salida_terminal_)) return;
  eco_.clear();
  if (con_editor) {
    editor_.cambiar_tamano(canal_.columnas(), canal_.filas());
    const std::string_view prefijo(salida_.linea_en_pantalla(), salida_terminal_ ? prefijo_ : 0);
    editor_.redibujar(eco_, prefijo, intacta);
  } else {
    eco_ += '\r';
    eco_.append(salida_.linea_en_pantalla(), salida_.largo_linea());
  }
  mostrar_eco();
}

}  // namespace calculadora
