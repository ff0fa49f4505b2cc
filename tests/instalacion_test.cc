// Installing: `cmake --install` into a temporary prefix, and the Debian
// package built by cpack and unpacked with dpkg-deb. In both cases the
// installed program must be the calculator itself, with its manual page
// beside it. Also checks the manual page: that it renders without warnings
// and names every command of the help screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apoyo/comprobaciones.h"
#include "tests/apoyo/lanzamiento.h"
#include "tests/apoyo/texto.h"

#ifndef CONSTRUCCION_DIR
#error "cmake/instalacion.cmake defines CONSTRUCCION_DIR, CPACK_EJECUTABLE and VERSION_PAQUETE"
#endif


namespace pruebas {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed with
// everything in it when the test ends, whatever the outcome.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla = (fs::temp_directory_path() / "calculadora-instalacion-XXXXXX").string();
    if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp " + plantilla);
    ruta_ = plantilla;
  }
  ~CarpetaTemporal() {
    std::error_code ignorado;
    fs::remove_all(ruta_, ignorado);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const fs::path& ruta() const { return ruta_; }

 private:
  fs::path ruta_;
};

std::string leer_archivo(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::ostringstream texto;
  texto << archivo.rdbuf();
  return texto.str();
}

// Runs any program (looked up on PATH when its name has no slash) with
// `entrada` on standard input, closed after its last byte, so that the
// program never sees the terminal the tests were started from, if any.
Resultado ejecutar(const std::vector<std::string>& argumentos, const std::string& entrada = "",
                   int limite_segundos = 90) {
  Lanzamiento lanzamiento;
  lanzamiento.programa = argumentos;
  lanzamiento.entrada = {Trozo{entrada}};
  lanzamiento.limite_segundos = limite_segundos;
  return lanzar(lanzamiento);
}

// A statically linked program needs no shared library, so no package of one.
bool enlazado_estaticamente(const std::string& programa) {
  const Resultado ldd = ejecutar({"ldd", programa});
  return (ldd.salida + ldd.errores).find("statically linked") != std::string::npos ||
         (ldd.salida + ldd.errores).find("not a dynamic executable") != std::string::npos;
}

bool en_path(const std::string& programa) {
  const char* path = std::getenv("PATH");
  std::istringstream carpetas(path ? path : "/usr/bin:/bin");
  std::string carpeta;
  while (std::getline(carpetas, carpeta, ':')) {
    if (!carpeta.empty() && access((fs::path(carpeta) / programa).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// What a tool said, for the message of a failed assertion.
std::string informe(const Resultado& r) {
  return "status " + std::to_string(r.estado) + ", signal " + std::to_string(r.senal) +
         (r.colgado ? ", hung" : "") + "\n--- stdout\n" + r.salida + "\n--- stderr\n" + r.errores;
}

// The logs cpack leaves under its working folder, whole.
std::string registros_de_cpack(const fs::path& carpeta) {
  std::string texto;
  std::error_code ignorado;
  for (auto it = fs::recursive_directory_iterator(carpeta / "_CPack_Packages", ignorado);
       it != fs::recursive_directory_iterator(); it.increment(ignorado)) {
    if (it->path().extension() == ".log") {
      texto += "\n--- " + it->path().string() + "\n" + leer_archivo(it->path());
    }
  }
  return texto;
}

// A short session: 5, Enter, +, 3, Enter, fin and the final key A.
constexpr char sesion_corta[] = "5\n+3\nfinA";

// The installed program at `programa` must behave exactly as the program
// of this build: same bytes out, nothing on standard error, and the exit
// status of the final key.
void comprobar_programa_instalado(const fs::path& programa) {
  ASSERT_TRUE(fs::is_regular_file(programa)) << programa;
  ASSERT_EQ(access(programa.c_str(), X_OK), 0) << programa << " is not executable";
  const Resultado instalado = ejecutar({programa.string()}, sesion_corta, 30);
  ASSERT_TRUE(termino_limpio(instalado, 65)) << "the installed program";
  EXPECT_NE(instalado.salida.find("\n\nEl resultado es: 8\n\n"), std::string::npos)
      << extracto(instalado.salida);
  const std::string fin = "Un saludo\n\t\t\t\t\t\t\t\t\tA";
  EXPECT_TRUE(instalado.salida.ends_with(fin)) << extracto(instalado.salida);

  const Resultado construido = ejecutar_por_tuberia(sesion_corta);
  const std::string esperado = sin_hora(construido.salida);
  const std::string obtenido = sin_hora(instalado.salida);
  EXPECT_TRUE(obtenido == esperado) << diferencia(esperado, obtenido);
}

TEST(Instalacion, CmakeInstallPoneElProgramaYSuManualBajoElPrefijo) {
  CarpetaTemporal prefijo;
  const Resultado instalacion =
      ejecutar({CMAKE_EJECUTABLE, "--install", CONSTRUCCION_DIR, "--prefix", prefijo.ruta().string()});
  ASSERT_FALSE(instalacion.colgado);
  ASSERT_EQ(instalacion.estado, 0) << informe(instalacion);

  comprobar_programa_instalado(prefijo.ruta() / "bin" / "calculadora");
  // The manual page goes in plain, as written; only the Debian package
  // compresses it.
  const fs::path manual = prefijo.ruta() / "share" / "man" / "man1" / "calculadora.1";
  ASSERT_TRUE(fs::is_regular_file(manual)) << manual;
  EXPECT_EQ(leer_archivo(manual), leer_archivo(fs::path(FUENTES_DIR) / "doc" / "calculadora.1"));
  EXPECT_TRUE(fs::is_regular_file(prefijo.ruta() / "share" / "doc" / "calculadora" / "copyright"));
}

TEST(Instalacion, PaqueteDebianSeDesempaquetaYFunciona) {
  if (!en_path("dpkg-deb") || !en_path("dpkg")) GTEST_SKIP() << "dpkg-deb is not installed";
  CarpetaTemporal carpeta;
  const Resultado empaquetado =
      ejecutar({CPACK_EJECUTABLE, "-G", "DEB", "--config",
                (fs::path(CONSTRUCCION_DIR) / "CPackConfig.cmake").string(), "-B",
                carpeta.ruta().string()});
  ASSERT_FALSE(empaquetado.colgado);
  // cpack first brings the build up to date (its "preinstall" step) and
  // keeps what the build said in a log of the folder about to be removed.
  ASSERT_EQ(empaquetado.estado, 0) << informe(empaquetado) << registros_de_cpack(carpeta.ruta());

  const Resultado arquitectura = ejecutar({"dpkg", "--print-architecture"});
  ASSERT_EQ(arquitectura.estado, 0) << informe(arquitectura);
  const std::string nombre = std::string("calculadora_") + VERSION_PAQUETE + "_" +
                             arquitectura.salida.substr(0, arquitectura.salida.find('\n')) + ".deb";
  const fs::path paquete = carpeta.ruta() / nombre;
  ASSERT_TRUE(fs::is_regular_file(paquete)) << "no " << nombre << "\n" << informe(empaquetado);

  const Resultado campos = ejecutar({"dpkg-deb", "-f", paquete.string(), "Package", "Version"});
  ASSERT_EQ(campos.estado, 0) << informe(campos);
  EXPECT_EQ(campos.salida, std::string("Package: calculadora\nVersion: ") + VERSION_PAQUETE + "\n");
  // Without dpkg-shlibdeps (package dpkg-dev) cpack cannot work out the
  // dependencies; with it, the C library must be among them, unless the
  // program is linked statically.
  if (en_path("dpkg-shlibdeps") && !enlazado_estaticamente(CALCULADORA_EJECUTABLE)) {
    const Resultado dependencias = ejecutar({"dpkg-deb", "-f", paquete.string(), "Depends"});
    EXPECT_NE(dependencias.salida.find("libc6"), std::string::npos) << informe(dependencias);
  }

  const fs::path raiz = carpeta.ruta() / "raiz";
  const Resultado desempaquetado = ejecutar({"dpkg-deb", "-x", paquete.string(), raiz.string()});
  ASSERT_EQ(desempaquetado.estado, 0) << informe(desempaquetado);
  comprobar_programa_instalado(raiz / "usr" / "bin" / "calculadora");

  const fs::path manual = raiz / "usr" / "share" / "man" / "man1" / "calculadora.1.gz";
  ASSERT_TRUE(fs::is_regular_file(manual)) << manual;
  const Resultado descomprimido = ejecutar({"gzip", "-dc", manual.string()});
  ASSERT_EQ(descomprimido.estado, 0) << informe(descomprimido);
  EXPECT_EQ(descomprimido.salida, leer_archivo(fs::path(FUENTES_DIR) / "doc" / "calculadora.1"));
  const fs::path documentos = raiz / "usr" / "share" / "doc" / "calculadora";
  EXPECT_TRUE(fs::is_regular_file(documentos / "copyright"));
  EXPECT_TRUE(fs::is_regular_file(documentos / "changelog.gz"));
}

const fs::path pagina_de_manual = fs::path(FUENTES_DIR) / "doc" / "calculadora.1";

TEST(Manual, SeComponeSinAvisos) {
  if (!en_path("groff")) GTEST_SKIP() << "groff is not installed";
  // Both the terminal devices man uses: UTF-8, and ASCII in the C locale.
  for (const char* dispositivo : {"-Tutf8", "-Tascii"}) {
    const Resultado r = ejecutar({"groff", "-man", "-ww", "-z", dispositivo, pagina_de_manual.string()});
    EXPECT_EQ(r.estado, 0) << dispositivo << "\n" << informe(r);
    EXPECT_EQ(r.errores, "") << dispositivo;
  }
}

// Every command that the help screen lists, and f1 itself, has an entry of
// its own in the manual's command list (".B key" on a line of its own).
TEST(Manual, NombraCadaOrdenDeLaAyuda) {
  const Resultado ayuda = ejecutar_por_tuberia("0\nf1");
  ASSERT_EQ(ayuda.estado, 0) << legible(ayuda.salida);
  const std::regex linea_de_orden("\n([^ \n]+) --> ");
  std::vector<std::string> ordenes = {"f1"};
  for (auto it = std::sregex_iterator(ayuda.salida.begin(), ayuda.salida.end(), linea_de_orden);
       it != std::sregex_iterator(); ++it) {
    ordenes.push_back((*it)[1]);
  }
  // The help screen has 23 command lines; fewer means they were not found.
  ASSERT_GE(ordenes.size(), 24u) << legible(ayuda.salida);

  const std::string manual = leer_archivo(pagina_de_manual);
  for (const std::string& orden : ordenes) {
    // roff spells the minus sign \- .
    const std::string entrada = "\n.B " + (orden == "-" ? std::string("\\-") : orden) + "\n";
    EXPECT_NE(manual.find(entrada), std::string::npos) << "the manual has no entry for " << orden;
  }
}

}  // namespace
}  // namespace pruebas
