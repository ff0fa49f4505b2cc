#include "core/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace calculadora {

namespace {

// === Terminal modes ===
// Kept at file scope because the signal handlers need them.

// The terminal as the shell left it, and as the program reads it.
struct termios ajustes_del_usuario;
struct termios ajustes_del_programa;
// 1 while the program's settings are meant to be on: from the start until
// the terminal is restored, stops aside.
volatile sig_atomic_t programa_al_mando = 0;
// 1 once the program has been continued after a stop, until the console
// has been told.
volatile sig_atomic_t reanudado_sin_avisar = 0;

constexpr int se_acaban[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void aplicar(const struct termios& ajustes, int cuando) {
  // Retried, since a signal may interrupt it.
  while (tcsetattr(STDIN_FILENO, cuando, &ajustes) != 0 && errno == EINTR) {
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
  if (programa_al_mando) aplicar(ajustes_del_usuario, TCSAFLUSH);
  accion_por_defecto(senal);
}

// Stop and continue interrupt a read that waits, rather than restart it,
// so that the console gets to show its line again.
void instalar(int senal, void (*manejador)(int), bool reanudar_llamadas) {
  struct sigaction accion = {};
  accion.sa_handler = manejador;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = reanudar_llamadas ? SA_RESTART : 0;
  sigaction(senal, &accion, nullptr);
}

void volver() {
  if (programa_al_mando) aplicar(ajustes_del_programa, TCSANOW);
  reanudado_sin_avisar = 1;
}

void suspender(int senal) {
  const int guardado = errno;
  if (programa_al_mando) aplicar(ajustes_del_usuario, TCSANOW);
  accion_por_defecto(senal);
  // Stopped here until SIGCONT.
  instalar(senal, suspender, false);
  volver();
  errno = guardado;
}

void continuar(int) {
  const int guardado = errno;
  volver();
  errno = guardado;
}

}  // namespace

CanalTerminal::CanalTerminal()
    : entrada_terminal_(isatty(STDIN_FILENO) == 1), salida_terminal_(isatty(STDOUT_FILENO) == 1) {
  if (!entrada_terminal_ || tcgetattr(STDIN_FILENO, &ajustes_del_usuario) != 0) {
    entrada_terminal_ = false;
    return;
  }
  ajustes_del_programa = ajustes_del_usuario;
  // IEXTEN goes too, so that Ctrl-V and Ctrl-O reach the program as keys
  // on every system.
  ajustes_del_programa.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  ajustes_del_programa.c_cc[VMIN] = 1;
  ajustes_del_programa.c_cc[VTIME] = 0;
  for (int senal : se_acaban) instalar(senal, morir_con, true);
  instalar(SIGTSTP, suspender, false);
  instalar(SIGCONT, continuar, false);
  // Keys typed before the program started are kept: they are its input.
  programa_al_mando = 1;
  aplicar(ajustes_del_programa, TCSANOW);
}

CanalTerminal::~CanalTerminal() { restaurar(); }

void CanalTerminal::restaurar() {
  if (!programa_al_mando) return;
  programa_al_mando = 0;
  aplicar(ajustes_del_usuario, TCSAFLUSH);
}

std::size_t CanalTerminal::leer(char* destino, std::size_t capacidad, ModoLectura) {
  for (;;) {
    // A stop that came while the program was busy is told before waiting.
    if (entrada_terminal_ && reanudado_sin_avisar) return 0;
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

bool CanalTerminal::hay_entrada(int milisegundos) {
  struct pollfd espera = {STDIN_FILENO, POLLIN, 0};
  return poll(&espera, 1, milisegundos) > 0;
}

bool CanalTerminal::reanudado() {
  if (!entrada_terminal_ || !reanudado_sin_avisar) return false;
  reanudado_sin_avisar = 0;
  return true;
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

void CanalTerminal::escribir_eco(const char* datos, std::size_t longitud) {
  if (!entrada_terminal_) return;
  if (eco_ == -1) {
    // The terminal is usually open for writing on standard input as well;
    // otherwise the process's own terminal is.
    const int modo = fcntl(STDIN_FILENO, F_GETFL);
    eco_ = modo >= 0 && (modo & O_ACCMODE) != O_RDONLY
               ? STDIN_FILENO
               : open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (eco_ < 0) eco_ = -2;
  }
  while (eco_ >= 0 && longitud > 0) {
    ssize_t escritos = write(eco_, datos, longitud);
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return;
    datos += escritos;
    longitud -= static_cast<std::size_t>(escritos);
  }
}

int CanalTerminal::columnas() const {
  struct winsize tamano = {};
  const int donde = salida_terminal_ ? STDOUT_FILENO : STDIN_FILENO;
  if (ioctl(donde, TIOCGWINSZ, &tamano) == 0 && tamano.ws_col > 0) return tamano.ws_col;
  return 80;
}

}  // namespace calculadora
