// A witness for the console check: starts the program given on its command
// line in its own console and says how that console's modes were before
// and after the run, and how the run ended. A Windows program cannot see
// another's console modes after it ends, but the console outlives it, and
// so does this parent, which Ctrl-C leaves running.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI seguir(DWORD) { return TRUE; }

void contar_modos(const char* cuando) {
  DWORD entrada = 0, salida = 0;
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &entrada);
  GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &salida);
  std::printf("testigo %s: entrada=%lx salida=%lx\n", cuando, entrada, salida);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: testigo PROGRAMA\n");
    return 2;
  }
  SetConsoleCtrlHandler(seguir, TRUE);
  contar_modos("antes");
  std::string orden = std::string("\"") + argv[1] + "\"";
  STARTUPINFOA arranque = {};
  arranque.cb = sizeof arranque;
  PROCESS_INFORMATION proceso = {};
  if (!CreateProcessA(nullptr, orden.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &arranque, &proceso)) {
    std::fprintf(stderr, "testigo: CreateProcess %s: %lu\n", argv[1], GetLastError());
    return 2;
  }
  WaitForSingleObject(proceso.hProcess, INFINITE);
  DWORD codigo_de_salida = 0;
  GetExitCodeProcess(proceso.hProcess, &codigo_de_salida);
  std::printf("\n");
  contar_modos("despues");
  std::printf("testigo codigo_de_salida: %lu\n", codigo_de_salida);
  std::fflush(stdout);
  return 0;
}
