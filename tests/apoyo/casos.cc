#include "tests/apoyo/casos.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "tests/apoyo/texto.h"

namespace pruebas {

namespace {

using Fragmentos = std::map<std::string, std::string>;

std::string decodificar(const std::string& linea, const std::string& donde) {
  std::string texto;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    if (linea[i] != '\\') {
      texto += linea[i];
      continue;
    }
    if (++i == linea.size()) throw std::runtime_error(donde + ": a lone \\ at the end of a line");
    const char letra = linea[i];
    if (letra == '\\' || letra == '{' || letra == '}') {
      // Kept escaped, so that fragment names can be told from literal braces.
      texto += '\\';
      texto += letra;
    } else if (letra == '#') {
      texto += '#';
    } else if (letra == 'x') {
      if (i + 2 >= linea.size()) throw std::runtime_error(donde + ": \\x needs two hex digits");
      texto += static_cast<char>(std::stoi(linea.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (const auto byte = byte_de_escape(letra)) {
      texto += *byte;
    } else {
      throw std::runtime_error(donde + ": unknown escape \\" + letra);
    }
  }
  return texto;
}

// Replaces {name} by its fragment and drops the escapes kept for braces and
// backslashes.
std::string expandir(const std::string& texto, const Fragmentos& fragmentos,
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

// Reads the cases of one file onto `casos`, and its fragments into
// `fragmentos`, all still unexpanded.
void leer_archivo(std::istream& archivo, const std::string& nombre_de_archivo,
                  std::vector<Caso>& casos, Fragmentos& fragmentos) {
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
  const std::size_t ya_habia = casos.size();
  while (std::getline(archivo, linea)) {
    ++numero;
    const std::string donde = nombre_de_archivo + ":" + std::to_string(numero);
    if (!linea.empty() && (linea.back() == ' ' || linea.back() == '\t'))
      throw std::runtime_error(donde + ": a line ends in a blank; write it as \\x20");
    if (linea.empty() || linea[0] == '#') continue;
    if (linea.rfind("== ", 0) == 0) {
      cerrar();
      Caso caso;
      caso.archivo = nombre_de_archivo;
      caso.nombre = linea.substr(3);
      caso.numero = ++en_el_archivo;
      casos.push_back(caso);
      seccion = nullptr;
      continue;
    }
    if (casos.size() == ya_habia) {
      throw std::runtime_error(donde + ": text before the first == line");
    }
    Caso& caso = casos.back();
    std::string resto;
    if (linea.rfind("entrada:", 0) == 0) {
      seccion = &caso.entrada;
      resto = linea.substr(8);
    } else if (linea.rfind("salida:", 0) == 0) {
      seccion = &caso.salida;
      resto = linea.substr(7);
    } else if (linea.rfind("codigo_de_salida:", 0) == 0) {
      caso.codigo_de_salida = std::stoi(linea.substr(17));
      seccion = nullptr;
      continue;
    } else if (linea.rfind("hora:", 0) == 0) {
      // Seconds and nothing else: "hora: 10:30" must not pass for 10.
      const std::string segundos = linea.substr(5);
      std::size_t usados = 0;
      const long long valor = std::stoll(segundos, &usados);
      if (usados != segundos.size()) {
        throw std::runtime_error(donde + ": hora: takes seconds since 1970, as digits");
      }
      caso.hora = static_cast<std::time_t>(valor);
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

void expandir_casos(std::vector<Caso>& casos, const Fragmentos& fragmentos) {
  for (Caso& caso : casos) {
    const std::string donde = caso.archivo + ": " + caso.nombre;
    caso.entrada = expandir(caso.entrada, fragmentos, donde);
    caso.salida = expandir(caso.salida, fragmentos, donde);
  }
}

using FragmentosExpandidos = std::vector<std::pair<std::string, std::string>>;

// Writes `bytes` as the lines of a section, a line of the file ending where
// a line of the screen does, so that the case reads as the screen does.
// What the reader would take for something else is escaped: a blank at
// either end of a line, and a line that starts like a keyword.
void escribir_seccion(std::string_view bytes, const FragmentosExpandidos& fragmentos,
                      std::string& destino) {
  std::string linea;
  auto terminar_linea = [&]() {
    if (linea.empty()) return;
    if (linea.back() == ' ') linea.replace(linea.size() - 1, 1, "\\x20");
    destino += linea;
    destino += '\n';
    linea.clear();
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const auto encaja = std::find_if(fragmentos.begin(), fragmentos.end(), [&](const auto& f) {
      return !f.second.empty() && bytes.substr(i).starts_with(f.second);
    });
    if (encaja != fragmentos.end()) {
      linea += "{" + encaja->first + "}";
      i += encaja->second.size();
      continue;
    }
    const char byte = bytes[i++];
    const std::string_view desde_aqui = bytes.substr(i - 1);
    const bool como_clave = desde_aqui.starts_with("== ") || desde_aqui.starts_with("entrada:") ||
                            desde_aqui.starts_with("salida:") ||
                            desde_aqui.starts_with("codigo_de_salida:") ||
                            desde_aqui.starts_with("hora:");
    if (linea.empty() && (byte == ' ' || como_clave)) {
      escapar_en_hexadecimal(byte, linea);
    } else {
      escapar(byte, true, linea);
    }
    // A run of line breaks stays on one line, as people write it: "= 0\n\n".
    if (byte == '\n' && (i == bytes.size() || bytes[i] != '\n')) terminar_linea();
  }
  terminar_linea();
}

}  // namespace

Coleccion leer_coleccion(const std::string& carpeta) {
  std::vector<std::filesystem::path> archivos;
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
    if (entrada.path().extension() == ".txt") archivos.push_back(entrada.path());
  }
  std::sort(archivos.begin(), archivos.end());

  Coleccion coleccion;
  for (const auto& ruta : archivos) {
    std::ifstream archivo(ruta, std::ios::binary);
    leer_archivo(archivo, ruta.filename().string(), coleccion.casos, coleccion.fragmentos);
  }
  expandir_casos(coleccion.casos, coleccion.fragmentos);
  return coleccion;
}

std::vector<Caso> leer_casos_de_texto(const std::string& texto, const Coleccion& coleccion) {
  std::istringstream archivo(texto);
  std::vector<Caso> casos;
  Fragmentos fragmentos = coleccion.fragmentos;
  leer_archivo(archivo, "(text)", casos, fragmentos);
  expandir_casos(casos, fragmentos);
  return casos;
}

std::string como_caso(const Caso& caso, const Coleccion& coleccion) {
  // The longest fragment first, so that one that holds others wins.
  FragmentosExpandidos fragmentos;
  for (const auto& [nombre, texto] : coleccion.fragmentos) {
    fragmentos.emplace_back(nombre, expandir(texto, coleccion.fragmentos, "{" + nombre + "}"));
  }
  std::stable_sort(fragmentos.begin(), fragmentos.end(),
                   [](const auto& x, const auto& y) { return x.second.size() > y.second.size(); });
  std::string texto = "== " + caso.nombre + "\n";
  if (caso.hora) texto += "hora: " + std::to_string(*caso.hora) + "\n";
  texto += "entrada:";
  texto += caso.entrada.empty() ? "\n" : " ";
  escribir_seccion(caso.entrada, {}, texto);
  // A runaway's output is cut: only its start is worth reading.
  constexpr std::size_t mostrado = 16 * 1024;
  texto += caso.salida.empty() ? "salida:\n" : "salida: ";
  escribir_seccion(std::string_view(caso.salida).substr(0, mostrado), fragmentos, texto);
  if (caso.salida.size() > mostrado) {
    texto += "# ... and " + std::to_string(caso.salida.size() - mostrado) + " bytes more\n";
  }
  if (caso.codigo_de_salida != 0)
    texto += "codigo_de_salida: " + std::to_string(caso.codigo_de_salida) + "\n";
  return texto;
}

}  // namespace pruebas
