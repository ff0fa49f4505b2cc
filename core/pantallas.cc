#include "core/pantallas.h"

#include <string_view>

#include "core/estado.h"
#include "core/servicios_de_consola.h"

namespace calculadora {

namespace {

constexpr double version = 1.33;

// Where the farewell screen sends people who want more.
constexpr char direccion_web[] = "http://www.example.org/calculadora \n";
constexpr char direccion_correo[] = "calculadora@example.org";

// The date the farewell screen signs with, whatever today is.
constexpr int dia_firma = 2;
constexpr int mes_firma = 5;
constexpr int anio_firma = 2004;

constexpr std::string_view textos_bienvenida[] = {
    ("Se trata de un sencillo programa con el cual podra realizar las operaciones mas sencillas "
     "como multiplicar, dividir, sumar o restar."),
    "Nueva edicion, con potencias, resolucion de ecuaciones de segundo grado",
    "con opcion de raices cuadradas y exponenciales...",
    "Tambien posee la opcion de convertir Euros a pesetas y viceversa...",
    "Con opcion de senos, cosenos y tangentes... y ademas dice la hora...",
    "Y ademas, Logaritmos en base 10 y Logaritmos Neperianos...",
    "Opcion de numeros aleatorios, realiza la media de una serie de numeros...",
    "Este programa esta configurado para pantalla completa",
    "Para pantalla completa pulse <Alt + Enter>\n",
};

constexpr std::string_view textos_ayuda[] = {
    "Esto es una relacion de las operaciones que hace el programa:\n\n",
    "pts --> Convierte Pesetas a Euros",
    "ecu --> Convierte Euros a Pesetas",
    "log --> Logaritmo en base 10 del numero",
    "lne --> Logaritmo Neperiano del numero",
    "ser --> Realiza el seno (en radianes)",
    "cor --> Realiza el coseno (en radianes)",
    "tar --> Realiza la tangente (en radianes)",
    "cos --> Realiza el coseno (en grados)",
    "sen --> Realiza el seno (en grados)",
    "tan --> Realiza la tangente (en grados)",
    "exp --> Devuelve la exponencial 'e' elevado a su numero",
    "rai --> Realiza la raiz cuadrada del numero anterior",
    "e2g --> Estudia la solucion de una ecuacion de segundo grado",
    "pot --> Eleva el numero a un exponente (Potencias)",
    "rnd --> Escoge un numero al azar entre 0 y el que usted elija",
    "tmp --> Escribe la hora actual en pantalla",
    "med --> Realiza la media de los datos que introduzca (F.Stat)",
    "\n\nOperaciones sencillas:\n",
    "+ --> Suma",
    "- --> resta",
    "* --> Producto",
    "/ --> Cociente",
    "\n\nReseteo y finalizacion del programa:\n",
    "res --> Pone a cero el calculador",
    "fin --> finaliza el programa\n\n",
};

void bienvenida() {
  imprimir("\nCalculadora %g\n", version);
  for (std::string_view texto : textos_bienvenida) imprimir_linea(texto);
  hora();
  pregunta_dato1 = 0;
}

void error() {
  imprimir(
      "\a\n\xA1\xA1"
      "ERROR!!\n\n");
  imprimir_linea("Caracter no valido para realizar la operacion...");
  imprimir_linea("Prueba de nuevo...\n");
  pregunta_dato1 = 1;
}

void despedida() {
  ejecucion = 1;
  limpiar_pantalla();
  imprimir("\n\n\n\nCalculadora %g\n", version);
  imprimir_linea(direccion_web);
  imprimir_linea(direccion_correo);
  imprimir("\n\n\n\n\n\n\n\n\n\n\n%02d/%02d/%d\n\n\n\nUn saludo\n\t\t\t\t\t\t\t\t\t", dia_firma,
           mes_firma, anio_firma);
}

void ayuda() {
  limpiar_pantalla();
  for (std::string_view texto : textos_ayuda) imprimir_linea(texto);
  pregunta_dato1 = 1;
  pregunta_ayuda = 1;
}

}  // namespace

[[gnu::hot]] void texto_estado(int opcion) {
  switch (opcion) {
    case pantalla_bienvenida: bienvenida(); break;
    case pantalla_error: error(); break;
    case pantalla_despedida: despedida(); break;
    case pantalla_ayuda: ayuda(); break;
    default: break;
  }
}

[[gnu::hot]] void hora() {
  const Canal::Momento momento = ahora();
  imprimir("Son las %d horas y %d minutos", momento.hora, momento.minuto);
  imprimir_linea("\n");
}

}  // namespace calculadora
