#pragma once

#include <cstddef>

#include "core/canal.h"

namespace calculadora {

// The console services the program is written against: an echoed key
// without Enter, number entry in the manner of scanf, the discarding of
// pending input, clearing the window and formatted output. Input is one
// byte stream whatever its source, so a script piped in is exactly the keys
// a person would press.
class Consola {
 public:
  explicit Consola(Canal& canal);
  Consola(const Consola&) = delete;
  Consola& operator=(const Consola&) = delete;

  // _getche: the next byte, a line feed read as Enter (13), echoed at once.
  int leer_tecla();
  // scanf("%lf"): skips white space, then converts the longest prefix that
  // strtod would take. Without a number, `destino` keeps its value.
  void leer_real(double& destino);
  // scanf("%d"): skips white space, then an optional sign and digits, the
  // value clamped to the range of int. Without a number, `destino` is kept.
  void leer_entero(int& destino);
  // fflush(stdin): drops the rest of the line the last number was read
  // from, once; after a key, or a second time, it drops nothing.
  void descartar_pendiente();
  // system("cls"), done with escape codes.
  void limpiar_pantalla();
  // printf of the program's own text.
  void imprimir(const char* formato, ...) __attribute__((format(printf, 2, 3)));
  // puts.
  void imprimir_linea(const char* texto);
  // Sends what is buffered. Done before every read that may wait and at exit.
  void volcar();

  bool entrada_es_terminal() const { return entrada_terminal_; }

 private:
  // Input is read, and output gathered, in blocks of this size; no line is
  // ever held whole, so memory stays the same however long a line is.
  static constexpr std::size_t capacidad_bufer = 1 << 16;
  // How far a "nan(" is searched for its closing ")"; past it only the
  // "nan" is taken.
  static constexpr std::size_t limite_nan = 4096;

  int mirar(std::size_t distancia, ModoLectura modo);
  void avanzar(std::size_t cuantos) { inicio_ += cuantos; }
  bool rellenar(std::size_t hacen_falta, ModoLectura modo);
  void saltar_blancos();
  void anadir_salida(const char* datos, std::size_t longitud);
  void anadir_texto(const char* texto, std::size_t longitud);
  void convertir_real(double& destino);

  Canal& canal_;
  const bool entrada_terminal_;
  const bool salida_terminal_;

  char entrada_[capacidad_bufer];
  std::size_t inicio_ = 0;
  std::size_t fin_ = 0;
  bool entrada_acabada_ = false;
  bool linea_pendiente_ = false;

  char salida_[capacidad_bufer];
  std::size_t ocupado_ = 0;
};

// The console the program's procedures talk to. main installs the real one;
// tests and the fuzzer install theirs over memory.
void instalar_consola(Consola* consola);
Consola& consola();

}  // namespace calculadora
