// The program's folders are layers: each folder's README says, on its line
// "May include:", which folders its files may include, and no include may
// run back up or close a circle. A newcomer reads the layers from the
// READMEs; this keeps the code to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apoyo/herramientas.h"

namespace pruebas {
namespace {

namespace fs = std::filesystem;

const fs::path fuentes = FUENTES_DIR;

// The folders of the program, as the paths its includes name them by.
const std::vector<std::string> carpetas = {
    "core", "core/consola", "core/terminal", "core/matematicas", "operations", "sections"};

// The folder a file of the program is in, as includes name it.
std::string carpeta_de(const std::string& archivo) { return archivo.substr(0, archivo.rfind('/')); }

// The folders the README of `carpeta` lets its files include.
std::set<std::string> permitidas(const std::string& carpeta) {
  const std::string texto = leer_archivo(fuentes / carpeta / "README.md");
  std::smatch linea;
  if (!std::regex_search(texto, linea, std::regex("\nMay include: ([^\n]*)\n"))) return {};
  std::set<std::string> nombradas;
  const std::string lista = linea[1];
  const std::regex nombre("`([^`]+)`");
  for (auto it = std::sregex_iterator(lista.begin(), lista.end(), nombre);
       it != std::sregex_iterator(); ++it) {
    nombradas.insert((*it)[1]);
  }
  return nombradas;
}

// Every source file of the program, by the path includes name it by, with
// the program's own headers it includes.
std::map<std::string, std::vector<std::string>> inclusiones() {
  std::map<std::string, std::vector<std::string>> grafo;
  const std::regex inclusion("^#include \"([^\"]+)\"");
  for (const std::string& carpeta : carpetas) {
    for (const fs::directory_entry& entrada : fs::directory_iterator(fuentes / carpeta)) {
      const std::string extension = entrada.path().extension().string();
      if (extension != ".cc" && extension != ".h") continue;
      const std::string archivo = carpeta + "/" + entrada.path().filename().string();
      std::vector<std::string>& incluidos = grafo[archivo];
      std::istringstream texto(leer_archivo(entrada.path()));
      std::smatch incluido;
      for (std::string linea; std::getline(texto, linea);) {
        if (std::regex_search(linea, incluido, inclusion)) incluidos.push_back(incluido[1]);
      }
    }
  }
  return grafo;
}

TEST(Capas, CadaCarpetaDiceQuePuedeIncluir) {
  for (const std::string& carpeta : carpetas) {
    const std::set<std::string> nombradas = permitidas(carpeta);
    EXPECT_TRUE(nombradas.contains(carpeta)) << carpeta << "/README.md has no line \"May include:\""
                                             << " naming its own folder";
    for (const std::string& nombrada : nombradas) {
      EXPECT_TRUE(fs::is_directory(fuentes / nombrada))
          << carpeta << "/README.md names " << nombrada << ", which is not a folder";
    }
  }
}

TEST(Capas, CadaArchivoIncluyeSoloLoQueSuCarpetaPermite) {
  const auto grafo = inclusiones();
  ASSERT_FALSE(grafo.empty());
  std::map<std::string, std::set<std::string>> permisos;
  for (const std::string& carpeta : carpetas) permisos[carpeta] = permitidas(carpeta);
  for (const auto& [archivo, incluidos] : grafo) {
    const std::set<std::string>& puede = permisos[carpeta_de(archivo)];
    for (const std::string& incluido : incluidos) {
      EXPECT_TRUE(grafo.contains(incluido))
          << archivo << " includes " << incluido << ", which is no file of the program";
      EXPECT_TRUE(puede.contains(carpeta_de(incluido)))
          << archivo << " includes " << incluido << ", but " << carpeta_de(archivo)
          << "/README.md does not let its files include " << carpeta_de(incluido);
    }
  }
}

// A circle of includes, found by a walk that stops at the first file it
// meets again on its own path; the path is the circle.
TEST(Capas, NingunaInclusionCierraUnCirculo) {
  const auto grafo = inclusiones();
  std::map<std::string, int> marca;  // 0 not yet met, 1 on the path, 2 done with
  std::vector<std::string> camino;
  std::string circulo;
  std::function<void(const std::string&)> visitar = [&](const std::string& archivo) {
    marca[archivo] = 1;
    camino.push_back(archivo);
    const auto encontrado = grafo.find(archivo);
    if (encontrado != grafo.end()) {
      for (const std::string& incluido : encontrado->second) {
        if (!circulo.empty()) break;
        if (marca[incluido] == 1) {
          for (auto it = std::find(camino.begin(), camino.end(), incluido); it != camino.end();
               ++it) {
            circulo += *it + " -> ";
          }
          circulo += incluido;
        } else if (marca[incluido] == 0) {
          visitar(incluido);
        }
      }
    }
    camino.pop_back();
    marca[archivo] = 2;
  };
  for (const auto& [archivo, incluidos] : grafo) {
    if (marca[archivo] == 0) visitar(archivo);
  }
  EXPECT_EQ(circulo, "");
}

}  // namespace
}  // namespace pruebas
