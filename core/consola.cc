#include "core/consola.h"

#include "core/consola/numeros.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

namespace {

Consola* consola_instalada = nullptr;

constexpr int intro = 13;

}  // namespace

Salida* salida_instalada = nullptr;

[[gnu::hot]] void instalar_consola(Consola* consola) {
  consola_instalada = consola;
  salida_instalada = consola != nullptr ? &consola->salida() : nullptr;
}

// === The services, on the console installed ===

int leer_tecla() { return consola_instalada->leer_tecla(); }
[[gnu::hot]] bool leer_real(double& destino) { return consola_instalada->leer_real(destino); }
bool leer_entero(int& destino) { return consola_instalada->leer_entero(destino); }
[[gnu::hot]] void descartar_pendiente() { consola_instalada->descartar_pendiente(); }
void limpiar_pantalla() { salida().limpiar_pantalla(); }
[[gnu::hot]] void imprimir_linea(std::string_view texto) { salida().imprimir_linea(texto); }
[[gnu::hot]] void terminar_linea() { salida().terminar_linea(); }
void nueva_linea_en_la_terminal() { salida().nueva_linea_en_la_terminal(); }
[[gnu::hot]] Canal::Momento ahora() { return consola_instalada->ahora(); }
[[gnu::hot]] std::time_t segundos_ahora() { return consola_instalada->segundos(); }
[[gnu::hot]] bool entrada_es_terminal() { return consola_instalada->entrada_es_terminal(); }
[[gnu::hot]] bool entrada_acabada() { return consola_instalada->entrada_acabada(); }

// === The console ===

[[gnu::hot]] Consola::Consola(Canal& canal)
    : canal_(canal),
      entrada_terminal_(canal.entrada_es_terminal()),
      linea_(canal.juego_de_caracteres()),
      salida_(canal, linea_),
      tuberia_(*this),
      terminal_(canal, *this, salida_, linea_),
      entrada_(entrada_terminal_ ? static_cast<FuenteDeEntrada&>(terminal_) : tuberia_) {}

int Consola::leer_tecla() {
  int tecla = entrada_.tomar_tecla();
  if (tecla < 0) return fin_de_entrada;
  if (tecla == '\n') tecla = intro;
  salida_.eco_de_tecla(tecla);
  return tecla;
}

bool Consola::leer_real(double& destino) { return calculadora::leer_real(entrada_, destino); }

bool Consola::leer_entero(int& destino) { return calculadora::leer_entero(entrada_, destino); }

}  // namespace calculadora
