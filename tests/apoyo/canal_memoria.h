#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/canal.h"

namespace pruebas {

// How the typed bytes reach the console.
enum class Entrega {
  // Everything asked for at once, as from a pipe or a file.
  de_golpe,
  // As a terminal hands them over: one byte for a key, one line (through
  // its line feed) for a number.
  como_terminal,
};

struct OpcionesCanal {
  Entrega entrega = Entrega::de_golpe;
  // What the console is told about its ends; a terminal output turns the
  // program's high bytes into UTF-8, a terminal input adds a line break at
  // the end of the input.
  bool entrada_terminal = false;
  bool salida_terminal = false;
  // Keep every byte written (salida()), or only count and fingerprint them.
  bool guardar_salida = true;
  // More than this written since the last read throws SalidaDesbocada;
  // 0 means no limit. Only a loop that prints without ever reading again
  // can get there.
  std::size_t limite_sin_leer = 0;
};

// Thrown by CanalMemoria when more than `limite_sin_leer` bytes have been
// written since the program last asked for input.
struct SalidaDesbocada {};

// A byte channel over memory, so that a whole run of the program can be
// driven inside the test or fuzzing process itself.
class CanalMemoria final : public calculadora::Canal {
 public:
  CanalMemoria(std::string_view entrada, OpcionesCanal opciones = {});

  std::size_t leer(char* destino, std::size_t capacidad, calculadora::ModoLectura modo) override;
  void escribir(const char* datos, std::size_t longitud) override;
  bool entrada_es_terminal() const override { return opciones_.entrada_terminal; }
  bool salida_es_terminal() const override { return opciones_.salida_terminal; }

  const std::string& salida() const { return salida_; }
  std::size_t bytes_escritos() const { return escritos_; }
  // FNV-1a of every byte written: equal outputs give equal fingerprints
  // without keeping them.
  std::uint64_t huella() const { return huella_; }
  // How many bytes of the input the program has taken so far.
  std::size_t bytes_leidos() const { return leidos_; }

 private:
  std::string_view entrada_;
  OpcionesCanal opciones_;
  std::size_t leidos_ = 0;
  std::size_t escritos_ = 0;
  std::size_t escritos_sin_leer_ = 0;
  std::uint64_t huella_ = 1469598103934665603ULL;
  std::string salida_;
};

// How a run in memory ended.
struct ResultadoMemoria {
  std::string salida;  // empty unless the output was kept
  std::uint64_t huella = 0;
  std::size_t bytes_escritos = 0;
  int estado = 0;
};

// One whole run of the calculator over `entrada`, from fresh state, through
// the same console and command loop as the real program. SalidaDesbocada
// is let through to the caller.
ResultadoMemoria ejecutar_en_memoria(std::string_view entrada, OpcionesCanal opciones = {});

}  // namespace pruebas
