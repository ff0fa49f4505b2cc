#include "tests/apoyo/herramientas.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/apoyo/lanzamiento.h"

namespace pruebas {

Resultado ejecutar(const std::vector<std::string>& argumentos, const std::string& entrada,
                   int limite_segundos) {
  Lanzamiento lanzamiento;
  lanzamiento.programa = argumentos;
  lanzamiento.entrada = {Trozo{entrada}};
  lanzamiento.limite_segundos = limite_segundos;
  return lanzar(lanzamiento);
}

bool en_path(const std::string& programa) {
  const char* path = std::getenv("PATH");
  std::istringstream carpetas(path ? path : "/usr/bin:/bin");
  std::string carpeta;
  while (std::getline(carpetas, carpeta, ':')) {
    if (!carpeta.empty() &&
        access((std::filesystem::path(carpeta) / programa).string().c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

std::string informe(const Resultado& r) {
  return "status " + std::to_string(r.codigo_de_salida) + ", signal " + std::to_string(r.senal) +
         (r.colgado ? ", hung" : "") + (r.desbocado ? ", runaway output" : "") + "\n--- stdout\n" +
         r.salida + "\n--- stderr\n" + r.errores;
}

std::string leer_archivo(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::ostringstream texto;
  texto << archivo.rdbuf();
  return texto.str();
}

}  // namespace pruebas
