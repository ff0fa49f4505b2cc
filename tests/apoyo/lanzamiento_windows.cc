// Running the program on Windows: the same Lanzamiento as on POSIX systems,
// with pipes a thread each. A thread writes the input, blocking, while two
// others read the output and the errors, so that no end waits for another.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/lanzamiento_comun.h"
#include "tests/apoyo/sistema.h"

namespace pruebas {

namespace {

void cerrar(HANDLE& manejador) {
  if (manejador != nullptr && manejador != INVALID_HANDLE_VALUE) CloseHandle(manejador);
  manejador = nullptr;
}

// A pipe whose end `heredado` (0 the reading end, 1 the writing end) the
// program inherits, and whose other end stays the test's alone.
void tuberia(HANDLE extremos[2], int heredado) {
  SECURITY_ATTRIBUTES atributos = {sizeof atributos, nullptr, TRUE};
  if (!CreatePipe(&extremos[0], &extremos[1], &atributos, 0)) {
    throw std::runtime_error("CreatePipe: " + std::to_string(GetLastError()));
  }
  SetHandleInformation(extremos[1 - heredado], HANDLE_FLAG_INHERIT, 0);
}

// The program's path as Windows takes it: under wine the build's paths are
// the Linux ones, and drive Z: is the Linux root.
std::string ruta_de_windows(std::string ruta) {
  if (!ruta.empty() && ruta[0] == '/') ruta = "Z:" + ruta;
  for (char& c : ruta) {
    if (c == '/') c = '\\';
  }
  return ruta;
}

// One argument as the C runtime splits a command line: quoted, with the
// backslashes before a quote doubled.
std::string citado(const std::string& argumento) {
  std::string texto = "\"";
  std::size_t barras = 0;
  for (char c : argumento) {
    if (c == '\\') {
      ++barras;
      continue;
    }
    texto.append(c == '"' ? barras * 2 + 1 : barras, '\\');
    barras = 0;
    texto += c;
  }
  texto.append(barras * 2, '\\');
  return texto + "\"";
}

// The environment the tests run in with `extra` over it, as the block
// CreateProcess takes: "NAME=value" strings, each ended by a zero, and one
// more zero.
std::string entorno_con(const std::vector<std::string>& extra) {
  std::string bloque;
  char* propio = GetEnvironmentStringsA();
  for (const char* variable = propio; *variable != '\0'; variable += std::strlen(variable) + 1) {
    const std::string_view actual(variable);
    bool sustituida = false;
    for (const std::string& nueva : extra) {
      // Windows compares names without regard to case.
      const std::string_view nombre = actual.substr(0, actual.find('=', 1));
      const std::string_view otro = std::string_view(nueva).substr(0, nueva.find('='));
      sustituida = sustituida || (nombre.size() == otro.size() &&
                                  _strnicmp(nombre.data(), otro.data(), nombre.size()) == 0);
    }
    if (!sustituida) bloque.append(actual).push_back('\0');
  }
  FreeEnvironmentStringsA(propio);
  for (const std::string& nueva : extra) bloque.append(nueva).push_back('\0');
  bloque.push_back('\0');
  return bloque;
}

}  // namespace

Resultado lanzar(const Lanzamiento& lanzamiento) {
  if (lanzamiento.salida == DestinoSalida::lleno) {
    throw std::runtime_error("Windows has no full disk to write to");
  }
  HANDLE hacia_hijo[2], desde_hijo[2], errores_hijo[2];
  tuberia(hacia_hijo, 0);
  tuberia(desde_hijo, 1);
  tuberia(errores_hijo, 1);
  if (lanzamiento.salida == DestinoSalida::tuberia && lanzamiento.leer_salida_hasta == 0) {
    cerrar(desde_hijo[0]);
  }

  STARTUPINFOA arranque = {};
  arranque.cb = sizeof arranque;
  arranque.dwFlags = STARTF_USESTDHANDLES;
  arranque.hStdInput = hacia_hijo[0];
  arranque.hStdOutput =
      lanzamiento.salida == DestinoSalida::tuberia ? desde_hijo[1] : INVALID_HANDLE_VALUE;
  arranque.hStdError = errores_hijo[1];

  const std::vector<std::string> linea =
      lanzamiento.programa.empty() ? orden_calculadora() : lanzamiento.programa;
  std::string orden;
  for (const std::string& argumento : linea) {
    if (!orden.empty()) orden += ' ';
    orden += citado(&argumento == &linea[0] ? ruta_de_windows(argumento) : argumento);
  }
  std::string entorno = entorno_con(lanzamiento.entorno);
  PROCESS_INFORMATION proceso = {};
  if (!CreateProcessA(nullptr, orden.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      entorno.data(), nullptr, &arranque, &proceso)) {
    throw std::runtime_error("CreateProcess " + orden + ": " + std::to_string(GetLastError()));
  }
  CloseHandle(proceso.hThread);
  cerrar(hacia_hijo[0]);
  cerrar(desde_hijo[1]);
  cerrar(errores_hijo[1]);

  Resultado resultado;
  std::atomic<std::size_t> recibidos{0};
  std::atomic<bool> desbocado{false};
  auto leer = [&](HANDLE& extremo, std::string& destino, std::size_t hasta) {
    char bloque[65536];
    DWORD n = 0;
    while (extremo != nullptr && ReadFile(extremo, bloque, sizeof bloque, &n, nullptr) && n > 0) {
      destino.append(bloque, n);
      if (recibidos += n; recibidos > lanzamiento.limite_salida) {
        desbocado = true;
        TerminateProcess(proceso.hProcess, 1);
        break;
      }
      if (destino.size() >= hasta) break;
    }
    cerrar(extremo);
  };
  std::thread salida(leer, std::ref(desde_hijo[0]), std::ref(resultado.salida),
                     lanzamiento.leer_salida_hasta);
  std::thread errores(leer, std::ref(errores_hijo[0]), std::ref(resultado.errores), SIZE_MAX);
  std::thread entrada([&] {
    Bloques bloques(lanzamiento.entrada);
    for (std::string bloque = bloques.siguiente(); !bloque.empty(); bloque = bloques.siguiente()) {
      std::size_t hecho = 0;
      while (hecho < bloque.size()) {
        DWORD n = 0;
        // The program has stopped reading: the rest of the input is lost.
        if (!WriteFile(hacia_hijo[1], bloque.data() + hecho,
                       static_cast<DWORD>(bloque.size() - hecho), &n, nullptr)) {
          return;
        }
        hecho += n;
      }
    }
    if (!lanzamiento.dejar_entrada_abierta) cerrar(hacia_hijo[1]);
  });

  // The peak of its memory is asked for while it runs: wine knows nothing of
  // a process that has ended. The peak only grows, so a look every few
  // milliseconds misses only what the last moments add.
  long pico_kib = 0;
  const auto limite =
      std::chrono::steady_clock::now() + std::chrono::seconds(lanzamiento.limite_segundos);
  while (WaitForSingleObject(proceso.hProcess, 10) == WAIT_TIMEOUT) {
    PROCESS_MEMORY_COUNTERS memoria = {};
    if (GetProcessMemoryInfo(proceso.hProcess, &memoria, sizeof memoria)) {
      const long kib = static_cast<long>(memoria.PeakWorkingSetSize / 1024);
      if (kib > pico_kib) pico_kib = kib;
    }
    if (std::chrono::steady_clock::now() >= limite) {
      TerminateProcess(proceso.hProcess, 1);
      resultado.colgado = true;
      WaitForSingleObject(proceso.hProcess, INFINITE);
      break;
    }
  }
  salida.join();
  errores.join();
  // Its process gone, a write that waited for the program fails and ends the
  // writer.
  entrada.join();
  cerrar(hacia_hijo[1]);
  resultado.desbocado = desbocado;

  DWORD codigo = 0;
  GetExitCodeProcess(proceso.hProcess, &codigo);
  // An exception such as an access violation ends a process with its
  // NTSTATUS code, the nearest thing Windows has to a signal.
  if (codigo >= 0xc0000000u) {
    resultado.senal = static_cast<int>(codigo);
  } else {
    resultado.codigo_de_salida = static_cast<int>(codigo);
  }
  PROCESS_MEMORY_COUNTERS memoria = {};
  if (GetProcessMemoryInfo(proceso.hProcess, &memoria, sizeof memoria)) {
    const long kib = static_cast<long>(memoria.PeakWorkingSetSize / 1024);
    if (kib > pico_kib) pico_kib = kib;
  }
  resultado.memoria_maxima_kib = pico_kib;
  CloseHandle(proceso.hProcess);
  return resultado;
}

}  // namespace pruebas
