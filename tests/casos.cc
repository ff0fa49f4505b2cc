#include "tests/casos.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace pruebas {

namespace {

std::string decodificar(const std::string& linea, const std::string& donde) {
  std::string texto;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    if (linea[i] != '\\') {
      texto += linea[i];
      continue;
    }
    if (++i == linea.size()) throw std::runtime_error(donde + ": a lone \\ at the end of a line");
    switch (linea[i]) {
      case 'n': texto += '\n'; break;
      case 'r': texto += '\r'; break;
      case 't': texto += '\t'; break;
      case 'a': texto += '\a'; break;
      case 'b': texto += '\b'; break;
      case 'e': texto += '\x1b'; break;
      // Kept escaped, so that fragment names can be told from literal braces.
      case '{': texto += "\\{"; break;
      case '}': texto += "\\}"; break;
      case '\\': texto += "\\\\"; break;
      case '#': texto += '#'; break;
      case 'x': {
        if (i + 2 >= linea.size())
          throw std::runtime_error(donde + ": \\x needs two hex digits");
        texto += static_cast<char>(std::stoi(linea.substr(i + 1, 2), nullptr, 16));
        i += 2;
        break;
      }
      default:
        throw std::runtime_error(donde + ": unknown escape \\" + linea[i]);
    }
  }
  return texto;
}

// Replaces {name} by its fragment and drops the escapes kept for braces and
// backslashes.
std::string expandir(const std::string& texto, const std::map<std::string, std::string>& fragmentos,
                     const std::string& donde, int profundidad = 0) {
  if (profundidad > 20) throw std::runtime_error(donde + ": fragments nest too deep");
  std::string salida;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\\' && i + 1 < texto.size()) {
      salida += texto[++i];
    } else if (texto[i] == '{') {
      std::size_t cierre = texto.find('}', i);
      if (cierre == std::string::npos) throw std::runtime_error(donde + ": unclosed {");
      std::string nombre = texto.substr(i + 1, cierre - i - 1);
      auto fragmento = fragmentos.find(nombre);
      if (fragmento == fragmentos.end())
        throw std::runtime_error(donde + ": no fragment {" + nombre + "}");
      salida += expandir(fragmento->second, fragmentos, donde, profundidad + 1);
      i = cierre;
    } else {
      salida += texto[i];
    }
  }
  return salida;
}

}  // namespace

std::vector<Caso> leer_casos(const std::string& carpeta) {
  std::vector<std::filesystem::path> archivos;
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
    if (entrada.path().extension() == ".txt") archivos.push_back(entrada.path());
  }
  std::sort(archivos.begin(), archivos.end());

  std::vector<Caso> casos;
  std::map<std::string, std::string> fragmentos;
  for (const auto& ruta : archivos) {
    std::ifstream archivo(ruta, std::ios::binary);
    std::string linea;
    int numero = 0;
    int en_el_archivo = 0;
    std::string* seccion = nullptr;
    auto cerrar = [&]() {
      if (!casos.empty() && casos.back().nombre.front() == '{') {
        const Caso& fragmento = casos.back();
        const std::string nombre = fragmento.nombre.substr(1, fragmento.nombre.size() - 2);
        // One file must not quietly change what another file's cases expect.
        if (!fragmentos.emplace(nombre, fragmento.salida).second)
          throw std::runtime_error(fragmento.archivo + ": fragment {" + nombre + "} defined twice");
        casos.pop_back();
      }
    };
    while (std::getline(archivo, linea)) {
      ++numero;
      const std::string donde = ruta.filename().string() + ":" + std::to_string(numero);
      if (!linea.empty() && (linea.back() == ' ' || linea.back() == '\t'))
        throw std::runtime_error(donde + ": a line ends in a blank; write it as \\x20");
      if (linea.empty() || linea[0] == '#') continue;
      if (linea.rfind("== ", 0) == 0) {
        cerrar();
        Caso caso;
        caso.archivo = ruta.filename().string();
        caso.nombre = linea.substr(3);
        caso.numero = ++en_el_archivo;
        casos.push_back(caso);
        seccion = nullptr;
        continue;
      }
      if (casos.empty()) throw std::runtime_error(donde + ": text before the first == line");
      Caso& caso = casos.back();
      std::string resto;
      if (linea.rfind("entrada:", 0) == 0) {
        seccion = &caso.entrada;
        resto = linea.substr(8);
      } else if (linea.rfind("salida:", 0) == 0) {
        seccion = &caso.salida;
        resto = linea.substr(7);
      } else if (linea.rfind("estado:", 0) == 0) {
        caso.estado = std::stoi(linea.substr(7));
        seccion = nullptr;
        continue;
      } else if (seccion != nullptr) {
        resto = linea;
      } else {
        throw std::runtime_error(donde + ": text outside a section");
      }
      if (!resto.empty() && resto[0] == ' ') resto.erase(0, 1);
      *seccion += decodificar(resto, donde);
    }
    cerrar();
  }
  for (Caso& caso : casos) {
    const std::string donde = caso.archivo + ": " + caso.nombre;
    caso.entrada = expandir(caso.entrada, fragmentos, donde);
    caso.salida = expandir(caso.salida, fragmentos, donde);
  }
  return casos;
}

}  // namespace pruebas
