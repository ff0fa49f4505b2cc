// Runs several commands in turn, round after round, and prints one line per
// run: which command, its wall time in nanoseconds, its peak memory in KiB
// and how it ended. Taking the commands in turn spreads the machine's drift
// evenly over all of them.
//
// Linked statically and kept small on purpose: the kernel reports a child's
// peak memory as at least the resident size of the process it was started
// from, so a large parent (an interpreter) would hide the figure we want.
//
//   cronometro RONDAS ENTRADA PROGRAMA [ARG...] [-- ENTRADA PROGRAMA [ARG...]]...
//
// Address-space randomisation is turned off for the commands: with it, the
// peak memory of one and the same run moves by 64 KiB or more from one run
// to the next, as the random placement decides how many neighbouring pages
// the kernel maps in with each page fault.
//
// Each command reads ENTRADA as its standard input and writes its standard
// output to /dev/null. Output lines: "<command> <ns> <max_rss_kib> <status>",
// the status being the exit code, or 128 plus the signal that ended it.

#include <fcntl.h>
#include <spawn.h>
#if __has_include(<sys/personality.h>)
#include <sys/personality.h>
#endif
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct Orden {
  const char* entrada;
  std::vector<char*> argumentos;  // ends in nullptr, as execve wants
};

long long ahora_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

[[noreturn]] void fallar(const char* que, const char* detalle) {
  std::fprintf(stderr, "cronometro: %s: %s\n", que, detalle);
  std::exit(2);
}

void ejecutar(std::size_t numero, const Orden& orden) {
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, orden.entrada, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  const long long antes = ahora_ns();
  pid_t hijo;
  const int error =
      posix_spawn(&hijo, orden.argumentos[0], &acciones, nullptr, orden.argumentos.data(), environ);
  if (error != 0) fallar(orden.argumentos[0], std::strerror(error));
  int espera = 0;
  rusage uso = {};
  while (wait4(hijo, &espera, 0, &uso) < 0) {
    if (errno != EINTR) fallar("wait4", std::strerror(errno));
  }
  const long long despues = ahora_ns();
  posix_spawn_file_actions_destroy(&acciones);

  const int final = WIFEXITED(espera) ? WEXITSTATUS(espera) : 128 + WTERMSIG(espera);
#ifdef __APPLE__
  const long kib = uso.ru_maxrss / 1024;  // macOS counts bytes, the others KiB
#else
  const long kib = uso.ru_maxrss;
#endif
  std::printf("%zu %lld %ld %d\n", numero, despues - antes, kib, final);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "uso: cronometro RONDAS ENTRADA PROGRAMA [ARG...] [-- ENTRADA PROGRAMA "
                 "[ARG...]]...\n");
    return 2;
  }
  // Inherited by every child. Where it is refused, the figures are only
  // noisier.
#ifdef ADDR_NO_RANDOMIZE
  const int personalidad = personality(0xffffffff);
  if (personalidad != -1) personality(static_cast<unsigned long>(personalidad) | ADDR_NO_RANDOMIZE);
#endif

  const long rondas = std::strtol(argv[1], nullptr, 10);
  std::vector<Orden> ordenes;
  for (int i = 2; i < argc;) {
    if (i + 1 >= argc) fallar("orden incompleta", argv[i]);
    Orden orden;
    orden.entrada = argv[i++];
    while (i < argc && std::strcmp(argv[i], "--") != 0) orden.argumentos.push_back(argv[i++]);
    orden.argumentos.push_back(nullptr);
    ordenes.push_back(orden);
    if (i < argc) ++i;  // the "--"
  }
  for (long ronda = 0; ronda < rondas; ++ronda) {
    for (std::size_t n = 0; n < ordenes.size(); ++n) ejecutar(n, ordenes[n]);
  }
  return 0;
}
