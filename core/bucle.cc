#include "core/bucle.h"

#include <cstdint>
#include <cstdlib>

#include "core/estado.h"
#include "core/matematicas/azar.h"
#include "core/matematicas/elementales.h"
#include "core/pantallas.h"
#include "core/servicios_de_consola.h"
#include "core/teclas.h"
#include "operations/aritmetica.h"
#include "operations/conversores.h"
#include "operations/potencias.h"
#include "operations/trigonometria.h"
#include "sections/aleatorio.h"
#include "sections/ecuacion.h"
#include "sections/media.h"

namespace calculadora {

namespace {

// === The commands the loop carries out itself ===

void reseteo() {
  limpiar_pantalla();
  pregunta_dato1 = 0;
}

void exponencial_del_acumulador() {
  resultado(exponencial(a));
  pregunta_dato1 = 1;
}

void reloj() {
  limpiar_pantalla();
  hora();
  pregunta_dato1 = 1;
}

void despedida() { texto_estado(pantalla_despedida); }

struct Orden {
  char teclas[4];
  void (*accion)();
};

// The three-key commands, in the order they are compared.
constexpr Orden ordenes[] = {
    {"res", reseteo},
    {"lne", conversores_logaritmos},
    {"log", conversores_logaritmos},
    {"pts", conversores_logaritmos},
    {"ecu", conversores_logaritmos},
    {"sen", trigonometricas},
    {"ser", trigonometricas},
    {"cos", trigonometricas},
    {"cor", trigonometricas},
    {"tan", trigonometricas},
    {"tar", trigonometricas},
    {"e2g", ecuacion2grado},
    {"med", media},
    {"exp", exponencial_del_acumulador},
    {"pot", potencia},
    {"rai", raiz2},
    {"tmp", reloj},
    {"rnd", aleatorio},
    {"fin", despedida},
};

bool es_operacion_simple(char tecla) {
  return tecla == '+' || tecla == '-' || tecla == '*' || tecla == '/';
}

// The key of the command at `posicion`; false at the end of the input.
bool leer_operador(int posicion) {
  const int tecla = tecla_en_minuscula();
  if (tecla == fin_de_entrada) return false;
  operador[posicion] = static_cast<char>(tecla);
  return true;
}

void turno() {
  if (pregunta_dato1 == 0 && !valor1()) return;
  if (pregunta_ayuda == 0) {
    imprimir("\n\nPara ayuda escriba f1.\n");
  } else {
    pregunta_ayuda = 0;
  }
  descartar_pendiente();
  imprimir("Escriba el signo de operacion deseado: ");

  if (!leer_operador(0)) return;
  if (es_operacion_simple(operador[0])) {
    operacionsimple();
    return;
  }
  if (!leer_operador(1)) return;
  if (operador[0] == 'f' && operador[1] == '1') {
    texto_estado(pantalla_ayuda);
    return;
  }
  if (!leer_operador(2)) return;
  for (const Orden& orden : ordenes) {
    if (es_orden(orden.teclas)) {
      orden.accion();
      return;
    }
  }
  texto_estado(pantalla_error);
}

// The run ends at the end of the input with the status 0, wherever the
// input ended.
int al_acabar_la_entrada() {
  // Leave the shell's prompt on a line of its own.
  if (entrada_es_terminal()) nueva_linea_en_la_terminal();
  terminar_linea();
  return 0;
}

}  // namespace

[[gnu::hot]] int ejecutar_calculadora() {
  sembrar_azar(static_cast<std::uint32_t>(segundos_ahora()));
  texto_estado(pantalla_bienvenida);
  while (ejecucion == 0) {
    turno();
    if (entrada_acabada()) return al_acabar_la_entrada();
  }
  // The final key is the exit status, as typed: not lower-cased.
  const int tecla = leer_tecla();
  if (tecla == fin_de_entrada) return al_acabar_la_entrada();
  terminar_linea();
  return tecla;
}

}  // namespace calculadora
