// The Gappa scripts of core/matematicas/cotas/ prove the first tier's bounds
// with the constants the code uses: each constant a script defines by the
// name core/matematicas/tablas_seno.h gives it must be the header's value,
// and the intervals it takes for the reduced argument and for what the
// polynomials leave out must be the header's. The same holds for the
// exponential's and the logarithms' scripts and
// core/matematicas/tablas_exponencial_y_logaritmo.h, where each script's
// goal must also be the bound the code uses, and each interval it takes must
// cover the generator's. A bound or a coefficient changed in the generator
// without its script, or the other way round, fails here, while the script's
// own test (cota_<name>) only says whether it still proves what it says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "core/matematicas/tablas_exponencial_y_logaritmo.h"
#include "core/matematicas/tablas_rapidas.h"
#include "core/matematicas/tablas_seno.h"
#include "tests/apoyo/herramientas.h"

namespace pruebas {
namespace {

namespace ts = calculadora::tablas_seno;
namespace te = calculadora::tablas_exponencial_y_logaritmo;

const std::filesystem::path cotas = std::filesystem::path(FUENTES_DIR) / "core/matematicas/cotas";

struct Constante {
  const char* nombre;
  double valor;
};

// A number as Gappa writes it (decimal, hexadecimal, or m b e for m 2^e),
// read as a double.
double numero(const std::string& texto) {
  const std::size_t b = texto.find('b');
  if (texto.find('x') == std::string::npos && b != std::string::npos) {
    return std::ldexp(std::strtod(texto.substr(0, b).c_str(), nullptr),
                      std::atoi(texto.c_str() + b + 1));
  }
  return std::strtod(texto.c_str(), nullptr);
}

// The value the script defines for nombre (a line "nombre = valor;").
void comprobar_definicion(const std::string& guion, const std::string& texto, const Constante& c) {
  std::smatch partes;
  ASSERT_TRUE(std::regex_search(texto, partes,
                                std::regex("(^|\n)" + std::string(c.nombre) + " = ([^;]+);")))
      << guion << " does not define " << c.nombre;
  EXPECT_EQ(numero(partes[2]), c.valor) << guion << ": " << c.nombre << " = " << partes[2];
}

// The interval the script's hypotheses give a variable ("variable in [a, b]").
void comprobar_intervalo(const std::string& guion, const std::string& texto,
                         const std::string& variable, double menor, double mayor) {
  std::smatch partes;
  ASSERT_TRUE(std::regex_search(texto, partes,
                                std::regex("\\b" + variable + " in \\[([^,]+), ([^\\]]+)\\]")))
      << guion << " gives " << variable << " no interval";
  EXPECT_EQ(numero(partes[1]), menor) << guion << ": " << variable;
  EXPECT_EQ(numero(partes[2]), mayor) << guion << ": " << variable;
}

// The ends of the first interval the script's hypotheses give a variable (or
// an expression, written as the script writes it), where a hypothesis starts:
// after "{", "(", "/\" or "\/".
std::pair<double, double> intervalo(const std::string& guion, const std::string& texto,
                                    const std::string& variable) {
  std::smatch partes;
  const std::string escapada = std::regex_replace(variable, std::regex(R"([()*/+|.])"), R"(\$&)");
  if (!std::regex_search(
          texto, partes,
          std::regex(R"((\{|\(|/\\|\\/)\s*)" + escapada + R"( in \[([^,]+), ([^\]]+)\])"))) {
    ADD_FAILURE() << guion << " gives " << variable << " no interval";
    return {0, 0};
  }
  return {numero(partes[2]), numero(partes[3])};
}

// The interval a script takes for variable holds [-mayor, mayor]: what the
// generator proves of the code fits in what the script assumes.
void comprobar_cubre(const std::string& guion, const std::string& texto,
                     const std::string& variable, double mayor) {
  const auto [menor_del_guion, mayor_del_guion] = intervalo(guion, texto, variable);
  EXPECT_LE(menor_del_guion, -mayor) << guion << ": " << variable;
  EXPECT_GE(mayor_del_guion, mayor) << guion << ": " << variable;
}

// The bound a script's goal proves: the number after the last "<=", or the
// upper end of the last interval, before the goal's closing brace.
double meta(const std::string& guion, const std::string& texto) {
  const std::size_t fin = texto.find('}');
  const std::string objetivo = texto.substr(0, fin);
  std::smatch partes;
  const std::regex hasta(R"((?:<= |, )([-+0-9a-fA-Fx.p]+)\]?\)? *$)");
  if (!std::regex_search(objetivo, partes, hasta)) {
    ADD_FAILURE() << guion << ": no goal found";
    return 0;
  }
  return numero(partes[1]);
}

TEST(Cotas, LosGuionesUsanLasConstantesDelCodigo) {
  const Constante seno[] = {{"s3", ts::s3}, {"s5", ts::s5}, {"s7", ts::s7}};
  const Constante coseno[] = {{"c2", ts::c2}, {"c4", ts::c4}, {"c6", ts::c6}, {"c8", ts::c8}};

  const std::string tabla = leer_archivo(cotas / "seno_tabla.g");
  for (const Constante& c : seno) comprobar_definicion("seno_tabla.g", tabla, c);
  for (const Constante& c : coseno) comprobar_definicion("seno_tabla.g", tabla, c);
  comprobar_definicion("seno_tabla.g", tabla, {"cota_tabla", ts::cota_tabla});
  comprobar_intervalo("seno_tabla.g", tabla, "rh", -ts::mayor_r, ts::mayor_r);
  comprobar_intervalo("seno_tabla.g", tabla, "Es", -ts::deja_seno, ts::deja_seno);
  comprobar_intervalo("seno_tabla.g", tabla, "Ec", -ts::deja_coseno, ts::deja_coseno);

  const std::string cero = leer_archivo(cotas / "seno_cero.g");
  for (const Constante& c : seno) comprobar_definicion("seno_cero.g", cero, c);
  comprobar_definicion("seno_cero.g", cero, {"cota_cero_relativa", ts::cota_cero_relativa});
  comprobar_definicion("seno_cero.g", cero, {"cota_cero_absoluta", ts::cota_cero_absoluta});
  comprobar_intervalo("seno_cero.g", cero, "rh", ts::menor_r_en_cero, ts::mayor_r);
  comprobar_intervalo("seno_cero.g", cero, "Es", -ts::deja_seno, ts::deja_seno);
}

// The exponential's and the logarithms' scripts: the coefficients and the
// tables' constants, the reduced arguments' intervals and the polynomials'
// errors (relative in the header; a script that takes them as absolute ones
// multiplies them by the largest value of the function there), and each goal
// against the bound the code uses.
TEST(Cotas, LosGuionesDeLaExponencialYLosLogaritmos) {
  namespace tr = calculadora::tablas_rapidas;
  const Constante de_exponencial[] = {{"e2", te::exponencial_2}, {"e3", te::exponencial_3},
                                      {"e4", te::exponencial_4}, {"e5", te::exponencial_5},
                                      {"e6", te::exponencial_6}, {"c3", tr::ln2_128_3}};
  // The version in halves and the fused one prove the same bound.
  for (const char* nombre : {"exponencial.g", "exponencial_fusionada.g"}) {
    const std::string exponencial = leer_archivo(cotas / nombre);
    for (const Constante& c : de_exponencial) comprobar_definicion(nombre, exponencial, c);
    comprobar_cubre(nombre, exponencial, "R", te::radio_exponencial);
    const double mayor_exponencial = intervalo(nombre, exponencial, "ER").second;
    EXPECT_GE(mayor_exponencial, std::exp(te::radio_exponencial)) << nombre;
    comprobar_cubre(nombre, exponencial, "P - ER", te::deja_exponencial * mayor_exponencial);
    EXPECT_EQ(meta(nombre, exponencial), te::cota_exponencial) << nombre;
  }

  const Constante de_logaritmo[] = {{"l3", te::logaritmo_3}, {"l4", te::logaritmo_4},
                                    {"l5", te::logaritmo_5}, {"l6", te::logaritmo_6},
                                    {"l7", te::logaritmo_7}, {"l8", te::logaritmo_8}};
  // |ln(1 + z)| is largest at z = -radio.
  const double mayor_logaritmo = -std::log1p(-te::radio_logaritmo);
  struct Guion {
    const char* nombre;
    double cota;  // the code's bound its goal proves
    bool cerca_de_1;
    bool decimal;
  };
  const Guion guiones[] = {
      {"logaritmo.g", te::cota_logaritmo, false, false},
      {"logaritmo_cerca_de_1.g", te::cota_logaritmo, true, false},
      // ln x's own version where the processor fuses (log10 and pow take
      // the one in halves).
      {"logaritmo_fusionado.g", te::cota_logaritmo, false, false},
      {"logaritmo_cerca_de_1_fusionado.g", te::cota_logaritmo, true, false},
      {"logaritmo10.g", te::cota_logaritmo10, false, true},
      {"logaritmo10_cerca_de_1.g", te::cota_logaritmo10, true, true},
      // Where the exponent is not 0, ln x's bound for pow's exponent
      // (potenciacion_lejos_de_1.g below).
      {"logaritmo_exponente_negativo.g", 0, false, false},
      {"logaritmo_exponente_positivo.g", 0, false, false},
  };
  double lejos_de_1 = 0;
  for (const Guion& g : guiones) {
    const std::string texto = leer_archivo(cotas / g.nombre);
    for (const Constante& c : de_logaritmo) comprobar_definicion(g.nombre, texto, c);
    if (g.cerca_de_1) {
      // z from its smallest magnitude up to the radius, each sign.
      EXPECT_GE(intervalo(g.nombre, texto, "z").second, te::radio_logaritmo) << g.nombre;
      comprobar_cubre(g.nombre, texto, "(P - L1) / z", te::deja_logaritmo);
    } else {
      comprobar_cubre(g.nombre, texto, "z", te::radio_logaritmo);
      comprobar_cubre(g.nombre, texto, "P - L1", te::deja_logaritmo * mayor_logaritmo);
      if (g.decimal) {
        comprobar_definicion(g.nombre, texto, {"d2a", te::log10_de_2[0]});
        comprobar_definicion(g.nombre, texto, {"d2b", te::log10_de_2[1]});
      } else {
        comprobar_definicion(g.nombre, texto, {"ln2a", te::ln2[0]});
        comprobar_definicion(g.nombre, texto, {"ln2b", te::ln2[1]});
      }
    }
    if (g.decimal) {
      comprobar_definicion(g.nombre, texto, {"i1", te::inverso_de_ln10[0]});
      comprobar_definicion(g.nombre, texto, {"i2", te::inverso_de_ln10[1]});
    }
    if (g.cota != 0) {
      EXPECT_EQ(meta(g.nombre, texto), g.cota) << g.nombre;
    } else {
      lejos_de_1 = std::max(lejos_de_1, meta(g.nombre, texto));
    }
  }

  // pow's exponent: ln x's bound, times 1 + 2^-15 for its normalization, is
  // what each script takes; what it proves is below what the code adds.
  const std::string cerca = leer_archivo(cotas / "potenciacion.g");
  comprobar_cubre("potenciacion.g", cerca, "d / t", te::cota_logaritmo * (1 + 0x1p-15));
  EXPECT_LT(meta("potenciacion.g", cerca), te::cota_exponente_cerca_de_1);
  const std::string lejos = leer_archivo(cotas / "potenciacion_lejos_de_1.g");
  comprobar_cubre("potenciacion_lejos_de_1.g", lejos, "d / t", lejos_de_1 * (1 + 0x1p-15));
  EXPECT_LT(meta("potenciacion_lejos_de_1.g", lejos), te::cota_exponente_lejos_de_1);
}

}  // namespace
}  // namespace pruebas
