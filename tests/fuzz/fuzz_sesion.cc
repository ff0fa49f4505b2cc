// Arbitrary bytes typed into the calculator: the same console and the same
// command loop that a user reaches, over a channel in memory. Each input is
// run five times: one byte a read, so that every key the console takes is
// a read; all at once, as a pipe does; all at once behind a block of
// blanks; and twice more byte by byte with the input taken for a terminal,
// the output too and not.
// The first three must print the same bytes and end with the same status,
// since neither how the input arrives nor blanks before the first number
// change what the program does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "core/estado.h"
#include "tests/apoyo/canal_memoria.h"

namespace {

using pruebas::Entrega;
using pruebas::OpcionesCanal;
using pruebas::Resultado;

// Between two reads of a terminal the program handles at most one key or
// one line, and nothing but the list of random numbers prints more than a
// few kilobytes for that (the help screen is the longest). Past this, a
// loop prints without reading. The list is cut here too: thirteen thousand
// numbers show all it does, and the two billion it may be asked for would
// only slow the search down.
constexpr std::size_t limite_sin_leer = 1 << 16;

// The size of the console's input block.
constexpr std::size_t bloque_de_entrada = 1 << 16;

// Inputs longer than this add nothing that a shorter one would not reach.
constexpr std::size_t longitud_maxima = 1 << 20;

// The channel's clock, fixed, so that the seed of the random numbers and the
// clock line are the same on every run and a finding replays exactly as it
// was found.
constexpr std::time_t momento = 1'000'000'000;

bool es_la_lista_aleatoria() { return calculadora::es_orden("rnd"); }

[[noreturn]] void fallo(const char* que) {
  std::fprintf(stderr, "fuzz_sesion: %s\n", que);
  std::abort();
}

// Runs the input; false when it was cut short in the list of random
// numbers, whose length the user chooses (up to 2^31 numbers).
bool correr(std::string_view entrada, const OpcionesCanal& opciones, Resultado& r) {
  r = pruebas::ejecutar_en_memoria(entrada, opciones);
  if (r.desbocado) {
    if (es_la_lista_aleatoria()) return false;
    fallo("more than 64 KiB printed without reading any input");
  }
  if (r.codigo_de_salida < 0 || r.codigo_de_salida > 255) fallo("exit status outside 0..255");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  if (tamano > longitud_maxima) return 0;
  const std::string_view entrada(reinterpret_cast<const char*>(datos), tamano);

  OpcionesCanal tecleo;
  tecleo.entrega = Entrega::byte_a_byte;
  tecleo.guardar_salida = false;
  tecleo.hora = momento;
  tecleo.limite_sin_leer = limite_sin_leer;
  // An input may print without end by design (f1 over and over), and
  // -timeout catches a run that never ends.
  tecleo.limite_total = 0;
  tecleo.plazo = {};
  Resultado byte_a_byte;
  if (!correr(entrada, tecleo, byte_a_byte)) return 0;

  // The byte-by-byte run ended by itself, so this one prints no more than it
  // did.
  OpcionesCanal tuberia = tecleo;
  tuberia.entrega = Entrega::de_golpe;
  tuberia.limite_sin_leer = 0;
  Resultado por_tuberia;
  correr(entrada, tuberia, por_tuberia);
  if (por_tuberia.huella != byte_a_byte.huella ||
      por_tuberia.bytes_escritos != byte_a_byte.bytes_escritos) {
    fallo("the output depends on how the input was handed over");
  }
  if (por_tuberia.codigo_de_salida != byte_a_byte.codigo_de_salida) {
    fallo("the exit status depends on how the input was handed over");
  }

  // Behind a block of blanks, which the first number read skips, the same
  // input must give the same session. The blanks push it across the end of
  // the console's first 64 KiB block, so that what is being read when the
  // block is refilled varies with the input: no short input gets there
  // otherwise.
  std::string tras_blancos(bloque_de_entrada - 1 - tamano % 64, ' ');
  tras_blancos.append(entrada);
  Resultado por_bloques;
  correr(tras_blancos, tuberia, por_bloques);
  if (por_bloques.huella != por_tuberia.huella ||
      por_bloques.codigo_de_salida != por_tuberia.codigo_de_salida) {
    fallo("blanks before the first value changed the session");
  }

  // Typed at a terminal, the keys go through the key decoder and the
  // numbers through the line editor, with the echo shown on the same
  // terminal, and with the output going elsewhere. The bytes still come one
  // a read, as typed, so that every key the console takes is a read: keys
  // read ahead would let commands print past the bound without a read.
  OpcionesCanal en_terminal = tecleo;
  en_terminal.entrada_terminal = true;
  en_terminal.salida_terminal = true;
  Resultado en_la_terminal;
  correr(entrada, en_terminal, en_la_terminal);
  en_terminal.salida_terminal = false;
  correr(entrada, en_terminal, en_la_terminal);
  return 0;
}
