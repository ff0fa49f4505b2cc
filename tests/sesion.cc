#include "tests/sesion.h"

#include <fcntl.h>
#include <poll.h>
#include <cerrno>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace pruebas {

Resultado ejecutar_por_tuberia(const std::string& entrada, int limite_segundos) {
  int hacia_hijo[2], desde_hijo[2], errores_hijo[2];
  if (pipe2(hacia_hijo, O_CLOEXEC) != 0 || pipe2(desde_hijo, O_CLOEXEC) != 0 ||
      pipe2(errores_hijo, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, hacia_hijo[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acciones, desde_hijo[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acciones, errores_hijo[1], STDERR_FILENO);
  // The program starts with SIGPIPE at its default, as a shell starts it,
  // whatever this process does with it.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t por_defecto;
  sigemptyset(&por_defecto);
  sigaddset(&por_defecto, SIGPIPE);
  posix_spawnattr_setsigdefault(&atributos, &por_defecto);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF);
  char programa[] = CALCULADORA_EJECUTABLE;
  char* argv[] = {programa, nullptr};
  pid_t hijo;
  if (posix_spawn(&hijo, programa, &acciones, &atributos, argv, environ) != 0) {
    throw std::runtime_error("posix_spawn " CALCULADORA_EJECUTABLE);
  }
  posix_spawn_file_actions_destroy(&acciones);
  posix_spawnattr_destroy(&atributos);
  close(hacia_hijo[0]);
  // A blocking write of the whole input would wait for the child to read it
  // while the child waits for us to read its output.
  fcntl(hacia_hijo[1], F_SETFL, fcntl(hacia_hijo[1], F_GETFL) | O_NONBLOCK);
  close(desde_hijo[1]);
  close(errores_hijo[1]);
  // The child may stop reading (it ended, or died): that must not kill us.
  signal(SIGPIPE, SIG_IGN);

  Resultado resultado;
  std::size_t enviado = 0;
  int escritura = hacia_hijo[1];
  if (entrada.empty()) {
    close(escritura);
    escritura = -1;
  }
  bool salida_abierta = true, errores_abiertos = true;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(limite_segundos);
  char bloque[65536];
  while (salida_abierta || errores_abiertos) {
    auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    if (queda.count() <= 0) {
      kill(hijo, SIGKILL);
      resultado.colgado = true;
      break;
    }
    pollfd esperas[3] = {{desde_hijo[0], POLLIN, 0},
                         {errores_hijo[0], POLLIN, 0},
                         {escritura, POLLOUT, 0}};
    const nfds_t cuantas = escritura >= 0 ? 3 : 2;
    if (!salida_abierta) esperas[0].fd = -1;
    if (!errores_abiertos) esperas[1].fd = -1;
    if (poll(esperas, cuantas, static_cast<int>(queda.count())) < 0) continue;
    if (esperas[0].revents) {
      ssize_t n = read(desde_hijo[0], bloque, sizeof bloque);
      if (n > 0) resultado.salida.append(bloque, static_cast<std::size_t>(n));
      else salida_abierta = false;
    }
    if (esperas[1].revents) {
      ssize_t n = read(errores_hijo[0], bloque, sizeof bloque);
      if (n > 0) resultado.errores.append(bloque, static_cast<std::size_t>(n));
      else errores_abiertos = false;
    }
    if (escritura >= 0 && esperas[2].revents) {
      ssize_t n = (esperas[2].revents & POLLOUT)
                      ? write(escritura, entrada.data() + enviado, entrada.size() - enviado)
                      : -1;
      if (n > 0) enviado += static_cast<std::size_t>(n);
      if (n < 0 && errno == EAGAIN) continue;
      if (n < 0 || enviado == entrada.size()) {
        close(escritura);
        escritura = -1;
      }
    }
  }
  if (escritura >= 0) close(escritura);
  close(desde_hijo[0]);
  close(errores_hijo[0]);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  if (WIFEXITED(estado)) resultado.estado = WEXITSTATUS(estado);
  if (WIFSIGNALED(estado)) resultado.senal = WTERMSIG(estado);
  return resultado;
}

std::string sin_hora(const std::string& salida) {
  static const std::regex reloj("Son las [0-9]+ horas y [0-9]+ minutos");
  return std::regex_replace(salida, reloj, "Son las # horas y # minutos");
}

std::string legible(const std::string& bytes) {
  std::string texto;
  for (char byte : bytes) {
    const unsigned char c = static_cast<unsigned char>(byte);
    switch (c) {
      case '\n': texto += "\\n\n"; break;
      case '\r': texto += "\\r"; break;
      case '\t': texto += "\\t"; break;
      case '\a': texto += "\\a"; break;
      case '\b': texto += "\\b"; break;
      case 0x1b: texto += "\\e"; break;
      case '\\': texto += "\\\\"; break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          texto += hex;
        } else {
          texto += static_cast<char>(c);
        }
    }
  }
  return texto;
}

std::string diferencia(const std::string& esperado, const std::string& obtenido) {
  if (esperado == obtenido) return "";
  std::size_t i = 0;
  while (i < esperado.size() && i < obtenido.size() && esperado[i] == obtenido[i]) ++i;
  const std::size_t desde = i > 80 ? i - 80 : 0;
  return "first difference at byte " + std::to_string(i) + " (expected " +
         std::to_string(esperado.size()) + " bytes, got " + std::to_string(obtenido.size()) +
         ")\n--- common context:\n" + legible(esperado.substr(desde, i - desde)) +
         "\n--- expected from there:\n" + legible(esperado.substr(i, 200)) +
         "\n--- got from there:\n" + legible(obtenido.substr(i, 200)) + "\n";
}

}  // namespace pruebas
