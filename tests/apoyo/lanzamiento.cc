#include "tests/apoyo/lanzamiento.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "tests/apoyo/lanzamiento_comun.h"
#include "tests/apoyo/sistema.h"

extern char** environ;

namespace pruebas {

namespace {

// Hands out the input a block at a time, and keeps what a write left of
// the block.
class Escritor {
 public:
  explicit Escritor(const std::vector<Trozo>& trozos) : bloques_(trozos) {}

  // The next bytes to write; empty once everything has been written.
  std::string_view pendiente() {
    if (desde_ >= bloque_.size()) {
      bloque_ = bloques_.siguiente();
      desde_ = 0;
    }
    return std::string_view(bloque_).substr(desde_);
  }
  void escritos(std::size_t n) { desde_ += n; }

 private:
  Bloques bloques_;
  std::string bloque_;
  std::size_t desde_ = 0;
};

// Moves a descriptor to 3 or above, closed on exec. When the tests run
// with standard input (or another standard descriptor) closed, a new
// descriptor takes its number, and handing it to the child as one of its
// standard descriptors would then overwrite another.
int por_encima_de_los_estandar(int descriptor) {
  if (descriptor < 0) throw std::runtime_error(std::string("descriptor: ") + std::strerror(errno));
  if (descriptor > STDERR_FILENO) return descriptor;
  const int alto = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
  close(descriptor);
  if (alto < 0) throw std::runtime_error(std::string("F_DUPFD_CLOEXEC: ") + std::strerror(errno));
  return alto;
}

void tuberia(int extremos[2]) {
  if (abrir_tuberia(extremos) != 0) throw std::runtime_error("pipe");
  extremos[0] = por_encima_de_los_estandar(extremos[0]);
  extremos[1] = por_encima_de_los_estandar(extremos[1]);
}

// The environment the tests run in, with `extra` added over it.
std::vector<std::string> entorno_con(const std::vector<std::string>& extra) {
  std::vector<std::string> entorno;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view actual(*variable);
    bool sustituida = false;
    for (const std::string& nueva : extra) {
      const std::size_t igual = nueva.find('=');
      sustituida = sustituida || actual.substr(0, actual.find('=')) == nueva.substr(0, igual);
    }
    if (!sustituida) entorno.emplace_back(actual);
  }
  entorno.insert(entorno.end(), extra.begin(), extra.end());
  return entorno;
}

}  // namespace

Resultado lanzar(const Lanzamiento& lanzamiento) {
  int hacia_hijo[2], desde_hijo[2], errores_hijo[2];
  tuberia(hacia_hijo);
  tuberia(desde_hijo);
  tuberia(errores_hijo);
  // Writing to a child that stopped reading must not kill the test.
  signal(SIGPIPE, SIG_IGN);

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, hacia_hijo[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acciones, errores_hijo[1], STDERR_FILENO);
  switch (lanzamiento.salida) {
    case DestinoSalida::tuberia:
      posix_spawn_file_actions_adddup2(&acciones, desde_hijo[1], STDOUT_FILENO);
      if (lanzamiento.leer_salida_hasta == 0) {
        close(desde_hijo[0]);
        desde_hijo[0] = -1;
      }
      break;
    case DestinoSalida::lleno:
      posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case DestinoSalida::cerrado: posix_spawn_file_actions_addclose(&acciones, STDOUT_FILENO); break;
  }

  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t senales;
  sigemptyset(&senales);
  posix_spawnattr_setsigmask(&atributos, &senales);
  if (!lanzamiento.ignorar_sigpipe) sigaddset(&senales, SIGPIPE);
  posix_spawnattr_setsigdefault(&atributos, &senales);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const std::vector<std::string> linea =
      lanzamiento.programa.empty() ? orden_calculadora() : lanzamiento.programa;
  std::vector<char*> argv;
  for (const std::string& argumento : linea) argv.push_back(const_cast<char*>(argumento.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entorno = entorno_con(lanzamiento.entorno);
  std::vector<char*> envp;
  for (std::string& variable : entorno) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t hijo;
  const int fallo = posix_spawnp(&hijo, argv[0], &acciones, &atributos, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acciones);
  posix_spawnattr_destroy(&atributos);
  if (fallo != 0) throw std::runtime_error("posix_spawn " + linea[0] + ": " + std::strerror(fallo));
  close(hacia_hijo[0]);
  close(desde_hijo[1]);
  close(errores_hijo[1]);

  Resultado resultado;
  Escritor escritor(lanzamiento.entrada);
  int escritura = hacia_hijo[1];
  // A blocking write could wait for the program to read while the program
  // waits for its output to be read: write only what fits.
  fcntl(escritura, F_SETFL, fcntl(escritura, F_GETFL) | O_NONBLOCK);
  bool salida_abierta = desde_hijo[0] >= 0, errores_abiertos = true;
  const auto limite =
      std::chrono::steady_clock::now() + std::chrono::seconds(lanzamiento.limite_segundos);
  char bloque[65536];
  while (salida_abierta || errores_abiertos) {
    if (escritura >= 0 && !lanzamiento.dejar_entrada_abierta && escritor.pendiente().empty()) {
      close(escritura);
      escritura = -1;
    }
    auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    if (queda.count() <= 0) {
      kill(hijo, SIGKILL);
      resultado.colgado = true;
      break;
    }
    const bool queda_entrada = escritura >= 0 && !escritor.pendiente().empty();
    pollfd esperas[3] = {{salida_abierta ? desde_hijo[0] : -1, POLLIN, 0},
                         {errores_abiertos ? errores_hijo[0] : -1, POLLIN, 0},
                         {queda_entrada ? escritura : -1, POLLOUT, 0}};
    if (poll(esperas, 3, static_cast<int>(queda.count())) < 0) continue;
    if (esperas[0].revents) {
      ssize_t n = read(desde_hijo[0], bloque, sizeof bloque);
      if (n > 0) resultado.salida.append(bloque, static_cast<std::size_t>(n));
      if (n <= 0 || resultado.salida.size() >= lanzamiento.leer_salida_hasta) {
        salida_abierta = false;
        close(desde_hijo[0]);
        desde_hijo[0] = -1;
      }
    }
    if (esperas[1].revents) {
      ssize_t n = read(errores_hijo[0], bloque, sizeof bloque);
      if (n > 0)
        resultado.errores.append(bloque, static_cast<std::size_t>(n));
      else
        errores_abiertos = false;
    }
    if (resultado.salida.size() + resultado.errores.size() > lanzamiento.limite_salida) {
      kill(hijo, SIGKILL);
      resultado.desbocado = true;
      break;
    }
    if (queda_entrada && esperas[2].revents) {
      const std::string_view pendiente = escritor.pendiente();
      ssize_t n = (esperas[2].revents & POLLOUT)
                      ? write(escritura, pendiente.data(), pendiente.size())
                      : -1;
      if (n > 0) {
        escritor.escritos(static_cast<std::size_t>(n));
      } else if (!(n < 0 && errno == EAGAIN)) {
        // The program has stopped reading: the rest of the input is lost.
        close(escritura);
        escritura = -1;
      }
    }
  }
  if (escritura >= 0) close(escritura);
  if (desde_hijo[0] >= 0) close(desde_hijo[0]);
  close(errores_hijo[0]);

  int espera = 0;
  struct rusage uso = {};
  while (wait4(hijo, &espera, 0, &uso) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(espera)) resultado.codigo_de_salida = WEXITSTATUS(espera);
  if (WIFSIGNALED(espera)) resultado.senal = WTERMSIG(espera);
  resultado.memoria_maxima_kib = memoria_maxima_kib(uso);
  return resultado;
}

}  // namespace pruebas
