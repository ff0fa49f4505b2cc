#include "sections/media.h"

#include <cstdint>

#include "core/estado.h"
#include "core/matematicas/extendido.h"
#include "core/matematicas/operaciones_basicas.h"
#include "core/pantallas.h"
#include "core/servicios_de_consola.h"
#include "core/teclas.h"

namespace calculadora {

namespace {

constexpr char peticion_primero[] = "Escriba un numero:          ";
constexpr char peticion_otro[] = "Escriba otro numero:        ";
constexpr char peticion_ultimo[] = "Escriba el ultimo numero:   ";

struct Serie {
  std::uint32_t numero_elementos = 0;  // fixed name
  std::uint32_t cont_estat = 0;        // fixed name
  double datos_estat = 0;              // fixed name
  double acum_estat = 0;               // fixed name
};

bool leer_numero(const char* peticion, Serie& serie) {
  imprimir("%s", peticion);
  descartar_pendiente();
  if (!leer_real(serie.datos_estat)) return false;
  // The running sum is kept as a double, rounded after every addition.
  serie.acum_estat = suma_extendida(serie.acum_estat, serie.datos_estat);
  return true;
}

// Mode 1: numbers until a zero, which is added but not counted. False at
// the end of the input, as for mode 2.
bool hasta_un_cero(Serie& serie) {
  char bucle1 = 's';  // fixed name
  imprimir("Escriba los elementos que va a utilizar y al final introduzca un cero.\n");
  while (bucle1 == 's') {
    if (!leer_numero(serie.cont_estat == 0 ? peticion_primero : peticion_otro, serie)) return false;
    if (serie.datos_estat != 0) {
      ++serie.cont_estat;
    } else {
      bucle1 = 'n';
    }
  }
  serie.numero_elementos = serie.cont_estat;
  return true;
}

// Mode 2: the count first, then exactly that many numbers.
bool contados(Serie& serie) {
  imprimir("Escriba el numero de elementos que va a utilizar: ");
  descartar_pendiente();
  // Typed as a signed number and held as the unsigned count: -1 asks for
  // 4294967295 numbers. A line without a number leaves the count at 0.
  int tecleado = 0;
  if (!leer_entero(tecleado)) return false;
  serie.numero_elementos = static_cast<std::uint32_t>(tecleado);
  while (serie.cont_estat != serie.numero_elementos) {
    const char* peticion = peticion_otro;
    if (serie.cont_estat == 0) {
      peticion = peticion_primero;
    } else if (serie.cont_estat == serie.numero_elementos - 1) {
      peticion = peticion_ultimo;
    }
    if (!leer_numero(peticion, serie)) return false;
    ++serie.cont_estat;
  }
  return true;
}

}  // namespace

void media() {
  char repetir_estat = 's';  // fixed name
  char error_estat = 'n';    // fixed name
  double media_estat = 0;    // fixed name
  while (repetir_estat == 's') {
    Serie serie;
    media_estat = 0;
    limpiar_pantalla();
    if (error_estat == 's') {
      texto_estado(pantalla_error);
      error_estat = 'n';
    }
    imprimir_linea(
        "Esta seccion del programa realiza la media de un numero determinado de elementos");
    imprimir("\t1 --> Introduce datos hasta encontrar un cero y realiza la media.\n");
    imprimir("\t2 --> Pregunta el numero de datos que va a introducir.\n");
    descartar_pendiente();
    const int tecla = leer_tecla();
    if (tecla == fin_de_entrada) return;
    const char operacion_estat = static_cast<char>(tecla);  // fixed name
    limpiar_pantalla();
    if (operacion_estat == '1') {
      if (!hasta_un_cero(serie)) return;
    } else if (operacion_estat == '2') {
      if (!contados(serie)) return;
    } else {
      error_estat = 's';
    }
    if (error_estat == 'n') {
      media_estat = static_cast<double>(Extendido(serie.acum_estat) /
                                        static_cast<double>(serie.numero_elementos));
      imprimir("\n\nLa media de todos los numeros escritos fue:  %g\n\n", media_estat);
      descartar_pendiente();
      const int respuesta = respuesta_si_no("Desea seguir en la seccion de medias?? (s/n) ");
      if (respuesta == fin_de_entrada) return;
      repetir_estat = static_cast<char>(respuesta);
    }
  }
  pregunta_dato1 = 1;
  a = media_estat;
}

}  // namespace calculadora
