#include "core/consola.h"

#include "core/consola/numeros.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

namespace {

Consola* consola_instalada = nullptr;

constexpr int intro = 13;

}  // namespace

void instalar_consola(Consola* consola) { consola_instalada = consola; }

// === The services, on the console installed ===

int leer_tecla() { return consola_instalada->leer_tecla(); }
void leer_real(double& destino) { consola_instalada->leer_real(destino); }
void leer_entero(int& destino) { consola_instalada->leer_entero(destino); }
void descartar_pendiente() { consola_instalada->descartar_pendiente(); }
void limpiar_pantalla() { consola_instalada->limpiar_pantalla(); }
Salida& salida() { return consola_instalada->salida(); }
void imprimir_linea(const char* texto) { consola_instalada->imprimir_linea(texto); }
void terminar_linea() { consola_instalada->terminar_linea(); }
void nueva_linea_en_la_terminal() { consola_instalada->nueva_linea_en_la_terminal(); }
Canal::Momento ahora() { return consola_instalada->ahora(); }
bool entrada_es_terminal() { return consola_instalada->entrada_es_terminal(); }

// === The console ===

Consola::Consola(Canal& canal)
    : canal_(canal),
      entrada_terminal_(canal.entrada_es_terminal()),
      salida_(canal),
      tuberia_(canal, salida_),
      terminal_(canal, salida_),
      entrada_(entrada_terminal_ ? static_cast<FuenteDeEntrada&>(terminal_) : tuberia_) {}

int Consola::leer_tecla() {
  int tecla = entrada_.tomar_tecla();
  if (tecla < 0) throw FinDeEntrada{};
  if (tecla == '\n') tecla = intro;
  salida_.eco_de_tecla(tecla);
  return tecla;
}

void Consola::leer_real(double& destino) { calculadora::leer_real(entrada_, destino); }

void Consola::leer_entero(int& destino) { calculadora::leer_entero(entrada_, destino); }

}  // namespace calculadora
