#include "tests/apoyo/canal_memoria.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/bucle.h"
#include "core/consola.h"
#include "core/estado.h"

namespace pruebas {

CanalMemoria::CanalMemoria(std::string_view entrada, OpcionesCanal opciones)
    : entrada_(entrada),
      opciones_(opciones),
      limite_(std::chrono::steady_clock::now() + opciones.plazo),
      columnas_(opciones.columnas),
      filas_(opciones.filas) {}

void CanalMemoria::vigilar_el_plazo() const {
  if (opciones_.plazo.count() != 0 && std::chrono::steady_clock::now() > limite_) {
    throw Desbocada{true};
  }
}

calculadora::Lectura CanalMemoria::leer(char* destino, std::size_t capacidad) {
  using calculadora::Lectura;
  vigilar_el_plazo();
  escritos_sin_leer_ = 0;
  // A suceso interrupts the read that waits at its place, as its signal
  // would.
  if (marcas_.size() < opciones_.sucesos.size() &&
      opciones_.sucesos[marcas_.size()].tras_bytes <= leidos_) {
    const Suceso& suceso = opciones_.sucesos[marcas_.size()];
    marcas_.push_back(opciones_.salida_terminal ? salida_.size() : eco_.size());
    if (suceso.columnas > 0) columnas_ = suceso.columnas;
    if (suceso.filas > 0) filas_ = suceso.filas;
    return {suceso.tipo == Suceso::Tipo::parada ? Lectura::Tipo::reanudacion_tras_parada
                                                : Lectura::Tipo::reanudacion,
            0};
  }
  std::size_t cuantos = std::min(capacidad, entrada_.size() - leidos_);
  if (cuantos == 0) {
    if (!acabada_) al_acabar_ = opciones_.salida_terminal ? salida_.size() : eco_.size();
    acabada_ = true;
    return {};
  }
  if (opciones_.entrega == Entrega::byte_a_byte) {
    cuantos = 1;
  } else if (opciones_.entrega == Entrega::linea_a_linea) {
    const std::size_t salto = entrada_.find('\n', leidos_);
    if (salto != std::string_view::npos) cuantos = std::min(cuantos, salto + 1 - leidos_);
  }
  std::memcpy(destino, entrada_.data() + leidos_, cuantos);
  leidos_ += cuantos;
  return {Lectura::Tipo::datos, cuantos};
}

bool CanalMemoria::hay_entrada(int) {
  if (marcas_.size() < opciones_.sucesos.size() &&
      opciones_.sucesos[marcas_.size()].tras_bytes <= leidos_) {
    return true;
  }
  return std::find(opciones_.pausas.begin(), opciones_.pausas.end(), leidos_) ==
         opciones_.pausas.end();
}

void CanalMemoria::escribir(const char* datos, std::size_t longitud) {
  escritos_ += longitud;
  escritos_sin_leer_ += longitud;
  for (std::size_t i = 0; i < longitud; ++i) {
    huella_ = (huella_ ^ static_cast<unsigned char>(datos[i])) * 1099511628211ULL;
  }
  if (opciones_.guardar_salida) salida_.append(datos, longitud);
  const auto pasado = [](std::size_t escritos, std::size_t limite) {
    return limite != 0 && escritos > limite;
  };
  if (pasado(escritos_sin_leer_, opciones_.limite_sin_leer) ||
      pasado(escritos_, opciones_.limite_total)) {
    throw Desbocada{false};
  }
  vigilar_el_plazo();
}

calculadora::Canal::Momento CanalMemoria::ahora() const {
  std::time_t hora = opciones_.hora;
  for (const CambioDeHora& cambio : opciones_.cambios_de_hora) {
    if (cambio.tras_bytes <= leidos_) hora = cambio.hora;
  }
  // The seconds of the day, counted from midnight UTC, also before 1970.
  constexpr std::time_t dia = 24 * 60 * 60;
  const std::time_t del_dia = (hora % dia + dia) % dia;
  return {hora, static_cast<int>(del_dia / 3600), static_cast<int>(del_dia / 60 % 60)};
}

Resultado ejecutar_en_memoria(std::string_view entrada, OpcionesCanal opciones) {
  CanalMemoria canal(entrada, opciones);
  // The console holds its buffers inline, too big for a thread's stack and
  // big enough that a fresh allocation per run is a system call each time;
  // one place, reused run after run, suits the fuzzer's pace.
  alignas(calculadora::Consola) static unsigned char lugar[sizeof(calculadora::Consola)];
  struct Destruir {
    void operator()(calculadora::Consola* c) const { c->~Consola(); }
  };
  std::unique_ptr<calculadora::Consola, Destruir> consola(new (lugar) calculadora::Consola(canal));
  calculadora::reiniciar_estado();
  calculadora::instalar_consola(consola.get());
  Resultado resultado;
  try {
    resultado.codigo_de_salida = calculadora::ejecutar_calculadora();
  } catch (const Desbocada& desbocada) {
    (desbocada.por_el_plazo ? resultado.colgado : resultado.desbocado) = true;
  } catch (...) {
    calculadora::instalar_consola(nullptr);
    throw;
  }
  calculadora::instalar_consola(nullptr);
  resultado.salida = canal.salida();
  resultado.eco = canal.eco();
  resultado.marcas = canal.marcas();
  resultado.al_acabar_la_entrada = canal.al_acabar_la_entrada();
  resultado.huella = canal.huella();
  resultado.bytes_escritos = canal.bytes_escritos();
  return resultado;
}

}  // namespace pruebas
