#pragma once

#include "core/consola/canal.h"
#include "core/consola/entrada.h"
#include "core/consola/entrada_de_tuberia.h"
#include "core/consola/salida.h"
#include "core/terminal/entrada_de_terminal.h"

namespace calculadora {

// The console behind the services of core/servicios_de_consola.h, which
// say what each does, put together for its channel. Input goes one way:
// the channel's bytes, as they are from a pipe or a file
// (core/consola/entrada_de_tuberia.h) or as keys and edited lines from a terminal
// (core/terminal/entrada_de_terminal.h), into the block the number and key readers
// take them from (core/consola/entrada.h). Output goes the other way, all of it
// through core/consola/salida.h: the program's text, the echo and the terminal's
// current line.
class Consola final {
 public:
  explicit Consola(Canal& canal);
  Consola(const Consola&) = delete;
  Consola& operator=(const Consola&) = delete;

  int leer_tecla();
  void leer_real(double& destino);
  void leer_entero(int& destino);
  void descartar_pendiente() { entrada_.descartar_pendiente(); }
  void limpiar_pantalla() { salida_.limpiar_pantalla(); }
  template <typename... Argumentos>
  void imprimir(FormatoDe<Argumentos...> formato, Argumentos... argumentos) {
    salida_.imprimir<Argumentos...>(formato, argumentos...);
  }
  void imprimir_linea(const char* texto) { salida_.imprimir_linea(texto); }
  void terminar_linea() { salida_.terminar_linea(); }
  void nueva_linea_en_la_terminal() { salida_.nueva_linea_en_la_terminal(); }
  // Sends what is buffered. Done before every read that may wait and at exit.
  void volcar() { salida_.volcar(); }

  Canal::Momento ahora() const { return canal_.ahora(); }
  bool entrada_es_terminal() const { return entrada_terminal_; }
  Salida& salida() { return salida_; }

 private:
  const Canal& canal_;
  const bool entrada_terminal_;
  Salida salida_;
  EntradaDeTuberia tuberia_;
  EntradaDeTerminal terminal_;
  Entrada entrada_;
};

// The console the services act on. main installs the real one; tests and
// the fuzzer install theirs over memory.
void instalar_consola(Consola* consola);

}  // namespace calculadora
