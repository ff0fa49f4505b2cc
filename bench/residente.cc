// Runs a command once and prints how much of it is resident in memory as it
// ends, in KiB, counted page by page: the Rss of /proc/PID/smaps_rollup,
// read while the process is stopped on its way out (PTRACE_O_TRACEEXIT),
// after its last instruction and before the kernel takes its memory apart.
//
//   residente [--aleatorio] ENTRADA PROGRAMA [ARG...]
//
// The peak memory the kernel reports for a child (ru_maxrss) is the same
// count taken from counters it keeps per CPU and adds up only in batches of
// 32 pages or more, so one and the same run reads 128 KiB or more either
// way. This is the count itself: the same figure on every run of the same
// program, as long as its file stays in the page cache in the same pieces.
// A program that ends on its own peaks as it ends, unless it gave memory
// back on the way, which the programs measured here do not.
//
// As the stopwatch does, it turns address-space randomisation off, so that
// the pages the kernel maps around each first touch are the same on every
// run; --aleatorio leaves it on, as a user runs the program, where those
// pages vary from run to run with where each mapping lands. Linux only.
//
// Output: "<KiB resident> <exit status>".

#include <fcntl.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fallar(const char* que, const char* detalle) {
  std::fprintf(stderr, "residente: %s: %s\n", que, detalle);
  std::exit(2);
}

// The Rss line of smaps_rollup, in KiB; -1 if it cannot be read.
long residente(pid_t proceso) {
  char ruta[64];
  std::snprintf(ruta, sizeof ruta, "/proc/%d/smaps_rollup", static_cast<int>(proceso));
  std::FILE* f = std::fopen(ruta, "r");
  if (f == nullptr) return -1;
  char linea[256];
  long kib = -1;
  while (std::fgets(linea, sizeof linea, f) != nullptr) {
    if (std::sscanf(linea, "Rss: %ld kB", &kib) == 1) break;
  }
  std::fclose(f);
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  const bool aleatorio = argc > 1 && std::strcmp(argv[1], "--aleatorio") == 0;
  if (aleatorio) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "uso: residente [--aleatorio] ENTRADA PROGRAMA [ARG...]\n");
    return 2;
  }
  const int personalidad = personality(0xffffffff);
  if (!aleatorio && personalidad != -1) {
    personality(static_cast<unsigned long>(personalidad) | ADDR_NO_RANDOMIZE);
  }

  const pid_t hijo = fork();
  if (hijo < 0) fallar("fork", std::strerror(errno));
  if (hijo == 0) {
    const int entrada = open(argv[1], O_RDONLY);
    const int nulo = open("/dev/null", O_WRONLY);
    if (entrada < 0 || nulo < 0) _exit(127);
    dup2(entrada, STDIN_FILENO);
    dup2(nulo, STDOUT_FILENO);
    // Stopped until the parent has asked to see the exit, then the program.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(127);
    raise(SIGSTOP);
    execv(argv[2], argv + 2);
    _exit(127);
  }

  int espera = 0;
  if (waitpid(hijo, &espera, 0) < 0) fallar("waitpid", std::strerror(errno));
  if (ptrace(PTRACE_SETOPTIONS, hijo, nullptr, PTRACE_O_TRACEEXIT) != 0) {
    fallar("ptrace", std::strerror(errno));
  }
  ptrace(PTRACE_CONT, hijo, nullptr, nullptr);
  long kib = -1;
  for (;;) {
    if (waitpid(hijo, &espera, 0) < 0) {
      if (errno == EINTR) continue;
      fallar("waitpid", std::strerror(errno));
    }
    if (WIFEXITED(espera) || WIFSIGNALED(espera)) break;
    int senal = 0;
    if (espera >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      kib = residente(hijo);
    } else if (WIFSTOPPED(espera) && WSTOPSIG(espera) != SIGTRAP) {
      senal = WSTOPSIG(espera);  // a signal of its own, passed on
    }
    ptrace(PTRACE_CONT, hijo, nullptr, senal);
  }
  if (kib < 0) fallar(argv[2], "no se pudo leer su memoria al salir");
  const int final = WIFEXITED(espera) ? WEXITSTATUS(espera) : 128 + WTERMSIG(espera);
  std::printf("%ld %d\n", kib, final);
  return 0;
}
