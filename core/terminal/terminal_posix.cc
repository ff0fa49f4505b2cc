#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/terminal/terminal.h"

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
// 1 once the program has been continued after a stop, or its window has
// changed size, until the console has been told.
volatile sig_atomic_t reanudado_sin_avisar = 0;
// 1 once the program has really been stopped (Ctrl-Z) since the console
// was last told: the shell has had the screen.
volatile sig_atomic_t hubo_parada = 0;

// Where the terminal's screen is written (the output, or the echo when the
// output goes elsewhere), -1 for nowhere, and the last byte sent there: a
// signal that ends the program ends the screen's line first.
volatile sig_atomic_t descriptor_de_pantalla = -1;
volatile sig_atomic_t ultimo_en_pantalla = '\n';

// The signals that end the process, and of them those after which the
// shell writes on the line the program was on.
constexpr int se_acaban[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int cierran_la_linea[] = {SIGINT, SIGQUIT, SIGTERM};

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

void escribir_en_pantalla(const char* datos, std::size_t longitud) {
  while (descriptor_de_pantalla >= 0 && longitud > 0) {
    const ssize_t escritos = write(descriptor_de_pantalla, datos, longitud);
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return;
    datos += escritos;
    longitud -= static_cast<std::size_t>(escritos);
  }
}

// Ctrl-C and Ctrl-\ show in caret form, as the terminal's own echo shows
// them, and the line ends there, so that whatever the shell writes next
// starts on a line of its own.
void cerrar_la_linea(int senal, const siginfo_t* info) {
  bool cierra = false;
  for (int s : cierran_la_linea) cierra = cierra || s == senal;
  if (!cierra || descriptor_de_pantalla < 0) return;
  char texto[3];
  std::size_t largo = 0;
#ifdef SI_KERNEL
  // Sent by the terminal for a key, not by kill.
  const bool por_tecla = info != nullptr && info->si_code == SI_KERNEL;
#else
  const bool por_tecla = info != nullptr && info->si_code > 0;
#endif
  const int tecla = senal == SIGINT ? VINTR : VQUIT;
  if (por_tecla && senal != SIGTERM) {
    texto[largo++] = '^';
    texto[largo++] = static_cast<char>(ajustes_del_usuario.c_cc[tecla] ^ 0x40);
  }
  if (largo > 0 || ultimo_en_pantalla != '\n') texto[largo++] = '\n';
  escribir_en_pantalla(texto, largo);
}

void morir_con(int senal, siginfo_t* info, void*) {
  if (programa_al_mando) {
    cerrar_la_linea(senal, info);
    aplicar(ajustes_del_usuario, TCSAFLUSH);
  }
  accion_por_defecto(senal);
}

// A signal the parent left ignored (nohup, trap '' in a shell, a
// background job of a shell without job control) stays ignored: the user
// asked for it, and its key at the terminal then does what the terminal
// driver makes of it, nothing.
bool ignorada(int senal) {
  struct sigaction actual = {};
  return sigaction(senal, nullptr, &actual) == 0 && (actual.sa_flags & SA_SIGINFO) == 0 &&
         actual.sa_handler == SIG_IGN;
}

// Stop and continue interrupt a read that waits, rather than restart it,
// so that the console gets to show its line again.
void instalar(int senal, void (*manejador)(int), bool reanudar_llamadas) {
  if (ignorada(senal)) return;
  struct sigaction accion = {};
  accion.sa_handler = manejador;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = reanudar_llamadas ? SA_RESTART : 0;
  sigaction(senal, &accion, nullptr);
}

void instalar_con_datos(int senal, void (*manejador)(int, siginfo_t*, void*)) {
  if (ignorada(senal)) return;
  struct sigaction accion = {};
  accion.sa_sigaction = manejador;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART | SA_SIGINFO;
  sigaction(senal, &accion, nullptr);
}

void volver() {
  if (programa_al_mando) aplicar(ajustes_del_programa, TCSANOW);
  reanudado_sin_avisar = 1;
}

void suspender(int senal) {
  const int guardado = errno;
  if (programa_al_mando) aplicar(ajustes_del_usuario, TCSANOW);
  hubo_parada = 1;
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

// A new size interrupts a read that waits, as a stop does, so that the
// line is laid out again for it at once.
void nuevo_tamano(int) { reanudado_sin_avisar = 1; }

}  // namespace

[[gnu::hot]] CanalTerminal::CanalTerminal()
    : entrada_terminal_(isatty(STDIN_FILENO) == 1), salida_terminal_(isatty(STDOUT_FILENO) == 1) {
  if (entrada_terminal_ || salida_terminal_) {
    juego_ = juego_del_entorno();
    // The name terminals that cannot move their cursor go by; without
    // terminfo it is the one that can be known for sure.
    const char* tipo = std::getenv("TERM");
    cursor_movil_ = tipo == nullptr || std::strcmp(tipo, "dumb") != 0;
  }
  if (!entrada_terminal_ || tcgetattr(STDIN_FILENO, &ajustes_del_usuario) != 0) {
    entrada_terminal_ = false;
    return;
  }
  if (salida_terminal_) {
    descriptor_de_pantalla = STDOUT_FILENO;
  } else {
    abrir_eco();
    descriptor_de_pantalla = descriptor_del_eco_;
  }
  ajustes_del_programa = ajustes_del_usuario;
  // IEXTEN goes too, so that Ctrl-V and Ctrl-O reach the program as keys
  // on every system.
  ajustes_del_programa.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  ajustes_del_programa.c_cc[VMIN] = 1;
  ajustes_del_programa.c_cc[VTIME] = 0;
  for (int senal : se_acaban) instalar_con_datos(senal, morir_con);
  instalar(SIGTSTP, suspender, false);
  instalar(SIGCONT, continuar, false);
  instalar(SIGWINCH, nuevo_tamano, false);
  // Keys typed before the program started are kept: they are its input.
  programa_al_mando = 1;
  aplicar(ajustes_del_programa, TCSANOW);
}

[[gnu::hot]] CanalTerminal::~CanalTerminal() { restaurar(); }

[[gnu::hot]] void CanalTerminal::restaurar() {
  if (!programa_al_mando) return;
  programa_al_mando = 0;
  aplicar(ajustes_del_usuario, TCSAFLUSH);
}

[[gnu::hot]] Lectura CanalTerminal::leer(char* destino, std::size_t capacidad) {
  for (;;) {
    // A stop that came while the program was busy is told before waiting.
    if (entrada_terminal_ && reanudado_sin_avisar) {
      reanudado_sin_avisar = 0;
      const bool parado = hubo_parada != 0;
      hubo_parada = 0;
      return {parado ? Lectura::Tipo::reanudacion_tras_parada : Lectura::Tipo::reanudacion, 0};
    }
    ssize_t leidos = read(STDIN_FILENO, destino, capacidad);
    if (leidos > 0) return {Lectura::Tipo::datos, static_cast<std::size_t>(leidos)};
    if (leidos == 0) return {};
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      struct pollfd espera = {STDIN_FILENO, POLLIN, 0};
      poll(&espera, 1, -1);
      continue;
    }
    // Anything else is a failure, and told as one, as a failed write is:
    // a closed descriptor, a folder, and a terminal that has hung up on a
    // program that ignores SIGHUP (Linux reads EIO there), which cannot
    // finish its session either.
    throw ErrorDeLectura{errno};
  }
}

bool CanalTerminal::hay_entrada(int milisegundos) {
  struct pollfd espera = {STDIN_FILENO, POLLIN, 0};
  return poll(&espera, 1, milisegundos) > 0;
}

[[gnu::hot]] void CanalTerminal::escribir(const char* datos, std::size_t longitud) {
  while (longitud > 0) {
    ssize_t escritos = write(STDOUT_FILENO, datos, longitud);
    if (escritos > 0) {
      if (salida_terminal_) ultimo_en_pantalla = datos[escritos - 1];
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

void CanalTerminal::abrir_eco() {
  // The terminal is usually open for writing on standard input as well;
  // otherwise the process's own terminal is.
  const int modo = fcntl(STDIN_FILENO, F_GETFL);
  if (modo >= 0 && (modo & O_ACCMODE) != O_RDONLY) {
    descriptor_del_eco_ = STDIN_FILENO;
    return;
  }
  int abierto = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  // With standard output or error closed it would be given their number,
  // and what the program writes there would reach the terminal instead of
  // failing: it is moved past them.
  if (abierto >= 0 && abierto <= STDERR_FILENO) {
    const int apartado = fcntl(abierto, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(abierto);
    abierto = apartado;
  }
  descriptor_del_eco_ = abierto >= 0 ? abierto : -2;
}

void CanalTerminal::escribir_eco(const char* datos, std::size_t longitud) {
  if (!entrada_terminal_ || longitud == 0) return;
  if (descriptor_del_eco_ == -1) abrir_eco();
  while (descriptor_del_eco_ >= 0 && longitud > 0) {
    ssize_t escritos = write(descriptor_del_eco_, datos, longitud);
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return;
    ultimo_en_pantalla = datos[escritos - 1];
    datos += escritos;
    longitud -= static_cast<std::size_t>(escritos);
  }
}

namespace {

struct winsize tamano_de(bool salida_terminal) {
  struct winsize tamano = {};
  const int donde = salida_terminal ? STDOUT_FILENO : STDIN_FILENO;
  if (ioctl(donde, TIOCGWINSZ, &tamano) != 0) tamano = {};
  return tamano;
}

}  // namespace

int CanalTerminal::columnas() const {
  const int columnas = tamano_de(salida_terminal_).ws_col;
  return columnas > 0 ? columnas : 80;
}

int CanalTerminal::filas() const {
  const int filas = tamano_de(salida_terminal_).ws_row;
  return filas > 0 ? filas : 24;
}

// === The clock ===

[[gnu::hot]] std::time_t CanalTerminal::segundos() const { return std::time(nullptr); }

[[gnu::hot]] Canal::Momento CanalTerminal::ahora() const {
  const std::time_t segundos = std::time(nullptr);
  std::tm local;
  // Without a local time the clock line still prints, at midnight.
  if (localtime_r(&segundos, &local) == nullptr) return {segundos, 0, 0};
  return {segundos, local.tm_hour, local.tm_min};
}

}  // namespace calculadora
