#include "core/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace calculadora {

namespace {

// === Terminal modes ===
// Kept at file scope because the signal handlers need them.

struct termios ajustes_originales;
struct termios ajustes_tecla;
struct termios ajustes_linea;
// Which settings the terminal has now: 0 its own, 1 keys, 2 lines.
volatile sig_atomic_t modo_actual = 0;
volatile sig_atomic_t terminal_guardada = 0;

constexpr int se_acaban[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void aplicar(int modo) {
  const struct termios* ajustes = modo == 1   ? &ajustes_tecla
                                  : modo == 2 ? &ajustes_linea
                                              : &ajustes_originales;
  // Retried, since a signal may interrupt it.
  while (tcsetattr(STDIN_FILENO, TCSANOW, ajustes) != 0 && errno == EINTR) {
  }
}

void poner_modo(int modo) {
  if (modo_actual == modo) return;
  modo_actual = modo;
  aplicar(modo);
}

void devolver_terminal(int cuando) {
  if (!terminal_guardada) return;
  while (tcsetattr(STDIN_FILENO, cuando, &ajustes_originales) != 0 && errno == EINTR) {
  }
}

// === Signal handlers: only async-signal-safe calls ===

// Lets `senal` do what it does by default (end or stop the process), now.
void accion_por_defecto(int senal) {
  struct sigaction por_defecto = {};
  por_defecto.sa_handler = SIG_DFL;
  sigemptyset(&por_defecto.sa_mask);
  sigaction(senal, &por_defecto, nullptr);
  sigset_t sola;
  sigemptyset(&sola);
  sigaddset(&sola, senal);
  sigprocmask(SIG_UNBLOCK, &sola, nullptr);
  raise(senal);
}

void morir_con(int senal) {
  devolver_terminal(TCSAFLUSH);
  accion_por_defecto(senal);
}

void suspender(int senal);

void instalar(int senal, void (*manejador)(int)) {
  struct sigaction accion = {};
  accion.sa_handler = manejador;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  sigaction(senal, &accion, nullptr);
}

void suspender(int senal) {
  const int guardado = errno;
  devolver_terminal(TCSANOW);
  accion_por_defecto(senal);
  // Stopped here until SIGCONT.
  instalar(senal, suspender);
  if (modo_actual != 0) aplicar(modo_actual);
  errno = guardado;
}

void continuar(int) {
  const int guardado = errno;
  if (modo_actual != 0) aplicar(modo_actual);
  errno = guardado;
}

}  // namespace

CanalTerminal::CanalTerminal()
    : entrada_terminal_(isatty(STDIN_FILENO) == 1), salida_terminal_(isatty(STDOUT_FILENO) == 1) {
  if (!entrada_terminal_ || tcgetattr(STDIN_FILENO, &ajustes_originales) != 0) {
    entrada_terminal_ = false;
    return;
  }
  ajustes_tecla = ajustes_originales;
  ajustes_tecla.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  ajustes_tecla.c_cc[VMIN] = 1;
  ajustes_tecla.c_cc[VTIME] = 0;
  ajustes_linea = ajustes_originales;
  ajustes_linea.c_lflag |= ICANON | ECHO;
  terminal_guardada = 1;
  for (int senal : se_acaban) instalar(senal, morir_con);
  instalar(SIGTSTP, suspender);
  instalar(SIGCONT, continuar);
}

CanalTerminal::~CanalTerminal() { restaurar(); }

void CanalTerminal::restaurar() {
  if (!terminal_guardada) return;
  devolver_terminal(TCSAFLUSH);
  modo_actual = 0;
}

void CanalTerminal::preparar(ModoLectura modo) {
  if (entrada_terminal_) poner_modo(modo == ModoLectura::tecla ? 1 : 2);
}

std::size_t CanalTerminal::leer(char* destino, std::size_t capacidad, ModoLectura modo) {
  if (entrada_terminal_) {
    poner_modo(modo == ModoLectura::tecla ? 1 : 2);
    // A key is taken the moment it is pressed, and no more than one.
    if (modo == ModoLectura::tecla) capacidad = 1;
  }
  for (;;) {
    ssize_t leidos = read(STDIN_FILENO, destino, capacidad);
    if (leidos >= 0) return static_cast<std::size_t>(leidos);
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      struct pollfd espera = {STDIN_FILENO, POLLIN, 0};
      poll(&espera, 1, -1);
      continue;
    }
    // A terminal that hangs up, or input that cannot be read, ends it.
    return 0;
  }
}

void CanalTerminal::escribir(const char* datos, std::size_t longitud) {
  while (longitud > 0) {
    ssize_t escritos = write(STDOUT_FILENO, datos, longitud);
    if (escritos > 0) {
      datos += escritos;
      longitud -= static_cast<std::size_t>(escritos);
      continue;
    }
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos < 0 && errno == EAGAIN) {
      struct pollfd espera = {STDOUT_FILENO, POLLOUT, 0};
      poll(&espera, 1, -1);
      continue;
    }
    throw ErrorDeEscritura{escritos < 0 ? errno : EIO};
  }
}

}  // namespace calculadora
