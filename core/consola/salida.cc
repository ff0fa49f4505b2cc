#include "core/consola/salida.h"

#include <cstring>
#include <string_view>

#include "core/consola/caracteres.h"
#include "core/consola/formato.h"
#include "core/consola/juego_de_caracteres.h"
#include "core/consola/secuencias.h"

namespace calculadora {

namespace {

constexpr int intro = 13;

}  // namespace

namespace detalle {

void formato_no_valido(const char*) {}

}  // namespace detalle

[[gnu::hot]] Salida::Salida(Canal& canal, LineaEnPantalla& linea)
    : canal_(canal),
      terminal_(canal.salida_es_terminal()),
      entrada_terminal_(canal.entrada_es_terminal()),
      juego_(canal.juego_de_caracteres()),
      cursor_movil_(canal.cursor_movil()),
      linea_(entrada_terminal_ && terminal_ ? &linea : nullptr) {}

[[gnu::hot]] void Salida::imprimir_valor(Conversion conversion, const Argumento& argumento) {
  if (conversion == Conversion::s) {
    anadir_texto(argumento.texto, std::strlen(argumento.texto));
    return;
  }
  // The numbers are ASCII: they go out as they are.
  char numero[max_largo_fijo];
  char* fin = numero;
  switch (conversion) {
    case Conversion::g: fin = escribir_g(numero, argumento.real); break;
    case Conversion::d: fin = escribir_entero(numero, argumento.entero, 0); break;
    case Conversion::d_dos_cifras: fin = escribir_entero(numero, argumento.entero, 2); break;
    case Conversion::f_sin_decimales: fin = escribir_fijo(numero, argumento.real, 0); break;
    case Conversion::f_dos_decimales: fin = escribir_fijo(numero, argumento.real, 2); break;
    case Conversion::texto:
    case Conversion::s: break;
  }
  anadir(numero, static_cast<std::size_t>(fin - numero));
}

[[gnu::hot]] void Salida::imprimir_linea(std::string_view texto) {
  anadir_texto(texto.data(), texto.size());
  anadir("\n", 1);
}

void Salida::eco_de_tecla(int tecla) {
  // Nothing echoed may drive a terminal: control characters are shown the
  // way terminals show them themselves, in caret form. A key of code page
  // 850 shows as the program's own text does.
  if (terminal_ && es_control(tecla) && tecla != intro && tecla != '\t' && tecla != '\b') {
    const char caret[2] = {'^', static_cast<char>(tecla ^ 0x40)};
    anadir(caret, 2);
    return;
  }
  const char eco = static_cast<char>(tecla);
  anadir_texto(&eco, 1);
}

void Salida::eco_del_editor(const char* datos, std::size_t longitud) {
  if (longitud == 0) return;
  if (!terminal_) {
    canal_.escribir_eco(datos, longitud);
    ultimo_eco_ = datos[longitud - 1];
    return;
  }
  // The editor knows where its own text stands; the screen's line is the
  // program's.
  poner(datos, longitud);
}

void Salida::nueva_linea_en_la_terminal() {
  if (terminal_) {
    imprimir_linea("");
  } else if (entrada_terminal_ && ultimo_eco_ != '\n') {
    ultimo_eco_ = '\n';
    canal_.escribir_eco("\n", 1);
  }
}

void Salida::limpiar_pantalla() {
  if (terminal_ && !cursor_movil_) {
    // A terminal that cannot clear its window gets the next screen on a
    // line of its own, below what it shows.
    if (ultimo_byte_ != '\n') anadir("\n", 1);
    return;
  }
  anadir(secuencia::cursor_a_la_esquina, sizeof secuencia::cursor_a_la_esquina - 1);
  anadir(secuencia::borrar_la_ventana, sizeof secuencia::borrar_la_ventana - 1);
  if (linea_ != nullptr) linea_->reiniciar();
}

[[gnu::hot]] void Salida::terminar_linea() {
  if (terminal_ && ultimo_byte_ != '\n') anadir("\n", 1);
  volcar();
}

[[gnu::hot]] void Salida::volcar() {
  if (ocupado_ == 0) return;
  const std::size_t longitud = ocupado_;
  ocupado_ = 0;
  canal_.escribir(bloque_, longitud);
}

void Salida::anadir_con_cuidado(const char* datos, std::size_t longitud) {
  if (longitud == 0) return;
  if (linea_ != nullptr) linea_->seguir(datos, longitud);
  poner(datos, longitud);
}

void Salida::poner(const char* datos, std::size_t longitud) {
  ultimo_byte_ = datos[longitud - 1];
  if (longitud > capacidad - ocupado_) {
    volcar();
    if (longitud > capacidad) {
      canal_.escribir(datos, longitud);
      return;
    }
  }
  std::memcpy(bloque_ + ocupado_, datos, longitud);
  ocupado_ += longitud;
}

void Salida::anadir_texto_con_cuidado(const char* texto, std::size_t longitud) {
  if (!terminal_) {
    anadir(texto, longitud);
    return;
  }
  // A terminal shows the program's code page 850 bytes in its own set.
  std::size_t desde = 0;
  for (std::size_t i = 0; i < longitud; ++i) {
    const unsigned char byte = static_cast<unsigned char>(texto[i]);
    if (byte < 0x80) continue;
    if (i > desde) anadir(texto + desde, i - desde);
    const std::string_view en_su_juego = en_pantalla(juego_, byte);
    anadir(en_su_juego.data(), en_su_juego.size());
    desde = i + 1;
  }
  if (longitud > desde) anadir(texto + desde, longitud - desde);
}

}  // namespace calculadora
