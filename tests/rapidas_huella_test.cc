// The fast paths of the elementary functions give the same answers, and
// decline the same arguments, on every platform: a digest of what they do
// with a million arguments of every kind (any bit pattern, degrees in
// radians, typed numbers, moderate exponents), the same as on x86-64,
// where rapidas_test checks every answer against MPFR. It needs no MPFR,
// so that the cross builds run it too; a compiler that fused a product and
// a sum, or a platform that rounded otherwise, would change it. A digest
// kept for each block of 10,000 arguments says where the answers first
// differ, and where MPFR is built in, the test names the first argument in
// that block whose answer is not the correctly rounded one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/apoyo/funciones_elementales.h"
#include "tests/apoyo/huella.h"
#include "tests/apoyo/numericas.h"

namespace pruebas {
namespace {

// The digest of every answer, and of each block's, as x86-64 gives them;
// a failure prints the blocks' new digests, to paste here when a change of
// answers is meant.
constexpr std::uint64_t huella_esperada = 0x7ad937966f46cb56;
constexpr long respuestas_esperadas = 5'993'129;
constexpr long argumentos = 1'000'000;
constexpr long argumentos_por_bloque = 10'000;
constexpr std::uint32_t bloques_esperados[] = {
    0x67dddd2a, 0xb8168696, 0x8e815d4d, 0xcacc8011, 0x032a1257, 0x9888bb30, 0xa427d111, 0xe9169ce0,
    0xe1fcacf5, 0x588ec1e2, 0xaa37eaca, 0x391d61a7, 0x40461f9b, 0x77d7725c, 0xebe4ef0d, 0x6878a6c1,
    0x786d5959, 0xdfd64780, 0xe1f5984f, 0x5f3fc619, 0xb87ecb77, 0xa564ba75, 0xcaa4a6e0, 0xd84a2b4f,
    0xbbc78857, 0x65df2732, 0xa1e8c89a, 0xf4ddd40a, 0xe2530a06, 0x59b19cee, 0x810ead0d, 0x089cc9ca,
    0xd88719a7, 0x66763ed4, 0x9f2631b7, 0x5d2272f6, 0x910d0f4a, 0x91ad1d10, 0x82d5a208, 0xc50cc5f6,
    0xe373d75b, 0x087f7868, 0x9672185d, 0xebbf4b07, 0x115d9089, 0x65c2a4e0, 0x937061c7, 0x268616d1,
    0x26a91b2a, 0x1a316755, 0x324f571d, 0x3d925d4b, 0xf1d17567, 0xea155280, 0x0eca347b, 0x87df88da,
    0xf124c89f, 0x1f1c0bb4, 0xeb83eb73, 0x9b602056, 0xa68c3069, 0x12cb207f, 0x643149d5, 0xcd09632e,
    0xe36ca292, 0x223b7e2f, 0x9562567e, 0x39d5a91f, 0x7c3de21f, 0xdd5acc50, 0x21a0acfb, 0xbcd9dea5,
    0x51158e91, 0x640aa78e, 0xcbc68ae3, 0x878f038c, 0x756eeb0e, 0xac6f5643, 0xea66c8b0, 0x649f6b03,
    0x2e6b0f36, 0x9ec6db88, 0xadb9fae3, 0xcb6414ed, 0x1b08a65b, 0xbf53287a, 0xec54bce1, 0x20f0700b,
    0x6f2ccaeb, 0xe17a234a, 0x3c706cc5, 0xa9c4198c, 0xd851cad8, 0x6e21969d, 0x241de71d, 0xf6b7c9ad,
    0x567c5286, 0x124a707b, 0x6c5bd371, 0x315b3347,
};

// SplitMix64: the same numbers everywhere, unlike the standard
// distributions.
struct Azar {
  std::uint64_t actual = 12345;
  std::uint64_t siguiente() {
    actual += 0x9e3779b97f4a7c15;
    std::uint64_t z = actual;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
};

double argumento(Azar& azar, int tipo) {
  const std::uint64_t r = azar.siguiente();
  switch (tipo) {
    case 0: return con_bits(r);
    case 1: return static_cast<double>(r % 100'000'000) / 1000.0 * (3.141592653589793 / 180.0);
    case 2: return static_cast<double>(r % 2'000'000) / 1000.0 - 1000.0 + 0.0001;
    default: {
      const std::uint64_t exponente = 1023 + (r >> 52) % 40 - 20;
      return con_bits((r & 0x800fffffffffffff) | (exponente << 52));
    }
  }
}

// One call of a fast path, and what it did.
struct Llamada {
  Funcion f;
  double x, y;
  bool respondida;
  double r;
};

std::string escrita(const Llamada& l) {
  return std::string(nombre(l.f)) + "(" + hexadecimal(l.x) +
         (l.f == Funcion::potenciacion ? ", " + hexadecimal(l.y) : "") + ")";
}

// Every call, in order, handed to visitar with its argument's number.
template <typename Visitar>
void recorrer(Visitar visitar) {
  Azar azar;
  // The fast path is called first, then its answer read (an argument list
  // would leave the order open).
  const auto llamar = [&](long i, Funcion f, double x, double y) {
    Llamada l = {f, x, y, false, 0};
    l.respondida = rapida(f, x, y, &l.r);
    visitar(i, l);
  };
  for (long i = 0; i < argumentos; ++i) {
    const double x = argumento(azar, static_cast<int>(i % 4));
    const double y = argumento(azar, static_cast<int>((i + 1) % 4)) / 64;
    if (std::isfinite(x) && x != 0) {
      llamar(i, Funcion::seno, x, 0);
    }
    if (std::isfinite(x)) {
      llamar(i, Funcion::coseno, x, 0);
      llamar(i, Funcion::exponencial, x, 0);
    }
    const double positivo = std::fabs(x);
    if (std::isfinite(positivo) && positivo > 0) {
      llamar(i, Funcion::logaritmo, positivo, 0);
      llamar(i, Funcion::logaritmo10, positivo, 0);
      if (positivo != 1 && std::isfinite(y) && y != 0) {
        llamar(i, Funcion::potenciacion, positivo, y);
      }
    }
  }
}

// Where the answers first depart, within the block that differs: the
// first answer there that is not MPFR's, where the test has MPFR.
std::string donde_difiere(long bloque) {
  const long desde = bloque * argumentos_por_bloque;
  const long hasta = desde + argumentos_por_bloque;
  std::string primera, erronea;
  recorrer([&](long i, const Llamada& l) {
    if (i < desde || i >= hasta) return;
    if (primera.empty()) primera = escrita(l);
#ifdef CALCULADORA_CON_MPFR
    if (erronea.empty() && l.respondida) {
      const double exacta = correctamente_redondeada(l.f, l.x, l.y);
      if (!iguales(l.r, exacta)) {
        erronea = escrita(l) + " answers " + hexadecimal(l.r) + ", correctly rounded " +
                  hexadecimal(exacta);
      }
    }
#endif
  });
  std::string texto = "the answers first differ in block " + std::to_string(bloque) +
                      ", arguments " + std::to_string(desde) + " to " + std::to_string(hasta - 1) +
                      ", from " + primera + " on: ";
#ifdef CALCULADORA_CON_MPFR
  texto += erronea.empty() ? "every answer there is MPFR's, so what differs is which arguments "
                             "a fast path declines"
                           : erronea;
#else
  texto +=
      "built without MPFR, the test cannot tell which answer there is wrong; the native build "
      "can, once the same change reaches it";
#endif
  return texto;
}

TEST(RapidasHuella, IgualEnTodasLasPlataformas) {
  Huella huella(argumentos_por_bloque);
  long respuestas = 0;
  // Each argument is a step, whether or not any fast path takes it.
  long pasos = 0;
  recorrer([&](long i, const Llamada& l) {
    for (; pasos < i; ++pasos) huella.paso();
    huella.mezclar(l.respondida ? bits_de(l.r) : 0x5555);
    respuestas += l.respondida ? 1 : 0;
  });
  for (; pasos < argumentos; ++pasos) huella.paso();
  EXPECT_EQ(respuestas, respuestas_esperadas);
  EXPECT_EQ(huella.total(), huella_esperada) << std::hex << "digest 0x" << huella.total();
  const long bloque = huella.primer_bloque_distinto(bloques_esperados);
  EXPECT_EQ(bloque, -1) << donde_difiere(bloque)
                        << "\nIf the change is meant, the blocks' digests are now:"
                        << huella.para_pegar();
}

}  // namespace
}  // namespace pruebas
