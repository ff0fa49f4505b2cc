#pragma once

#include <cstddef>

#include "core/canal.h"

namespace calculadora {

// The real standard input and output. When the input is a terminal, keys
// are read one at a time without echo or Enter, and numbers as lines the
// terminal edits and echoes itself; the terminal's own settings come back
// on every way out: at exit, on the signals that end a process, and while
// the program is stopped with Ctrl-Z.
class CanalTerminal final : public Canal {
 public:
  CanalTerminal();
  ~CanalTerminal() override;
  CanalTerminal(const CanalTerminal&) = delete;
  CanalTerminal& operator=(const CanalTerminal&) = delete;

  std::size_t leer(char* destino, std::size_t capacidad, ModoLectura modo) override;
  void preparar(ModoLectura modo) override;
  void escribir(const char* datos, std::size_t longitud) override;
  bool entrada_es_terminal() const override { return entrada_terminal_; }
  bool salida_es_terminal() const override { return salida_terminal_; }

  // Puts the terminal back as it was found and drops any key still pending,
  // so that none reaches the shell. Safe to call more than once.
  void restaurar();

 private:
  bool entrada_terminal_;
  bool salida_terminal_;
};

}  // namespace calculadora
