#include "sections/aleatorio.h"

#include <cstdint>

#include "core/estado.h"
#include "core/matematicas/azar.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

namespace {

// Each number in a column five characters wide, however many digits it has.
void imprimir_en_columna(int numero) {
  if (numero >= 10000) {
    imprimir("%d", numero);
  } else if (numero >= 1000) {
    imprimir("%d ", numero);
  } else if (numero >= 100) {
    imprimir("%d  ", numero);
  } else if (numero >= 10) {
    imprimir("%d   ", numero);
  } else {
    imprimir("%d    ", numero);
  }
}

}  // namespace

void aleatorio() {
  // A line without a number leaves the maximum or the count at 0.
  int dato = 0;
  int veces = 0;
  descartar_pendiente();
  imprimir("\nEscriba el valor maximo del numero aleatorio: ");
  if (!leer_entero(dato)) return;
  // The divisor is one more than the maximum; held wider, so that the
  // maximum 2147483647 gives 2147483648 instead of overflowing.
  const std::int64_t divisor = static_cast<std::int64_t>(dato) + 1;
  descartar_pendiente();
  imprimir("Cuantos numeros aleatorios desea generar??");
  if (!leer_entero(veces)) return;
  descartar_pendiente();
  limpiar_pantalla();

  int numero = 0;
  bool sorteado = false;
  for (int i = 0; i < veces; ++i) {
    // A number is drawn each time, even when the maximum -1 makes the
    // divisor 0, so the sequence goes on as usual; the number is then 0.
    const std::int64_t sacado = sacar_azar();
    numero = divisor == 0 ? 0 : static_cast<int>(sacado % divisor);
    sorteado = true;
    if (i == 0) {
      if (veces == 1) {
        imprimir("El numero aleatorio fue el: %d\n", numero);
        continue;
      }
      imprimir("Los %d numeros aleatorios estan entre 0 y %d y son los siguientes:\n", veces, dato);
    }
    imprimir_en_columna(numero);
  }
  pregunta_dato1 = 1;
  // With nothing drawn the accumulator keeps its value.
  if (sorteado) a = numero;
}

}  // namespace calculadora
