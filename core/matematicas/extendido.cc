#include "core/matematicas/extendido.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "core/matematicas/entero128.h"

namespace calculadora {

// Outside this format the program computes in double, and that must be
// double and nothing wider (on 32-bit x86, CMakeLists.txt asks for SSE2).
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double");

namespace {

using std::uint64_t;

constexpr uint64_t bit_alto = uint64_t{1} << 63;
constexpr uint64_t mitad_baja = 0xffffffffu;

// The double's fields.
constexpr int bits_fraccion_doble = 52;
constexpr uint64_t mascara_fraccion = (uint64_t{1} << bits_fraccion_doble) - 1;
constexpr int sesgo = 1023;
constexpr int exponente_maximo_doble = 1023;
constexpr int exponente_minimo_normal = -1022;
// The significand bits an extended value has beyond a double's 53.
constexpr int bits_sobrantes = 64 - (bits_fraccion_doble + 1);

// The arithmetic below is on 64-bit halves only, without the 128-bit
// integers that 32-bit targets lack: one way of working, the same on every
// platform, so that what the tests check on one holds on all.

// The whole 128-bit product, from four 32-bit by 32-bit ones.
Entero128 multiplicar_enteros(uint64_t x, uint64_t y) {
  const uint64_t x0 = x & mitad_baja, x1 = x >> 32;
  const uint64_t y0 = y & mitad_baja, y1 = y >> 32;
  const uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
  const uint64_t medio = (p00 >> 32) + (p01 & mitad_baja) + (p10 & mitad_baja);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (medio >> 32), (medio << 32) | (p00 & mitad_baja)};
}

// dividendo / divisor for a divisor with its top bit set and the
// dividend's high half below it, so that the quotient fits 64 bits: long
// division in base 2^32, each quotient digit guessed from the divisor's
// leading half and corrected, at most twice, against its other half.
uint64_t dividir_enteros(Entero128 dividendo, uint64_t divisor, uint64_t& resto) {
  const uint64_t alto = dividendo.alto, bajo = dividendo.bajo;
  const uint64_t d1 = divisor >> 32, d0 = divisor & mitad_baja;
  auto cifra = [&](uint64_t parcial, uint64_t siguiente) {
    uint64_t q = parcial / d1;
    uint64_t r = parcial - q * d1;
    while ((q >> 32) != 0 || q * d0 > ((r << 32) | siguiente)) {
      --q;
      r += d1;
      if ((r >> 32) != 0) break;
    }
    return q;
  };
  const uint64_t n1 = bajo >> 32, n0 = bajo & mitad_baja;
  const uint64_t q1 = cifra(alto, n1);
  // What is left is below the divisor, so the bits lost past 64 are zero.
  const uint64_t parcial = ((alto << 32) | n1) - q1 * divisor;
  const uint64_t q0 = cifra(parcial, n0);
  resto = ((parcial << 32) | n0) - q0 * divisor;
  return (q1 << 32) | q0;
}

}  // namespace

Extendido::Extendido(double valor)
    : cifras_(0), exponente_(0), clase_(Clase::cero), negativo_(false) {
  const uint64_t bits = std::bit_cast<uint64_t>(valor);
  negativo_ = (bits >> 63) != 0;
  const int campo = static_cast<int>((bits >> bits_fraccion_doble) & 0x7ff);
  const uint64_t fraccion = bits & mascara_fraccion;
  if (campo == 0x7ff) {
    clase_ = fraccion == 0 ? Clase::infinito : Clase::nan;
  } else if (campo != 0) {
    clase_ = Clase::finito;
    exponente_ = campo - sesgo;
    cifras_ = (fraccion | (uint64_t{1} << bits_fraccion_doble)) << bits_sobrantes;
  } else if (fraccion != 0) {
    // A subnormal: its leading digit moved to the top.
    const int ceros = std::countl_zero(fraccion);
    clase_ = Clase::finito;
    exponente_ = (63 - ceros) + exponente_minimo_normal - bits_fraccion_doble;
    cifras_ = fraccion << ceros;
  }
}

Extendido::operator double() const {
  const uint64_t signo = negativo_ ? bit_alto : 0;
  switch (clase_) {
    case Clase::cero: return std::bit_cast<double>(signo);
    case Clase::infinito:
      return std::bit_cast<double>(signo | (uint64_t{0x7ff} << bits_fraccion_doble));
    case Clase::nan: return std::numeric_limits<double>::quiet_NaN();
    case Clase::finito: break;
  }
  const uint64_t infinito = signo | (uint64_t{0x7ff} << bits_fraccion_doble);
  if (exponente_ > exponente_maximo_doble) return std::bit_cast<double>(infinito);
  // Below the normal range fewer digits are kept, down to the last
  // subnormal's; a value under half of it rounds to zero.
  const std::int64_t descartados =
      bits_sobrantes +
      std::max<std::int64_t>(0, std::int64_t{exponente_minimo_normal} - exponente_);
  if (descartados > 64) return std::bit_cast<double>(signo);
  uint64_t cifras;
  uint64_t resto;
  uint64_t mitad;
  if (descartados == 64) {
    cifras = 0;
    resto = cifras_;
    mitad = bit_alto;
  } else {
    cifras = cifras_ >> descartados;
    resto = cifras_ & ((uint64_t{1} << descartados) - 1);
    mitad = uint64_t{1} << (descartados - 1);
  }
  if (resto > mitad || (resto == mitad && (cifras & 1) != 0)) ++cifras;
  // With the leading digit in the exponent field's lowest bit, a carry out
  // of the significand goes on into the exponent, and from the largest
  // double into infinity; a subnormal that rounds up to the smallest normal
  // number gets its exponent the same way.
  const uint64_t campo =
      exponente_ < exponente_minimo_normal ? 0 : static_cast<uint64_t>(exponente_ + sesgo - 1);
  return std::bit_cast<double>(signo | ((campo << bits_fraccion_doble) + cifras));
}

// alto and bajo are the digits of an exact result, alto's top bit set, its
// leading digit of weight 2^exponente; bajo's lowest bit is set as well
// when non-zero digits were dropped below it.
Extendido Extendido::redondear(bool negativo, std::int32_t exponente, uint64_t alto,
                               uint64_t bajo) {
  if (bajo > bit_alto || (bajo == bit_alto && (alto & 1) != 0)) {
    ++alto;
    if (alto == 0) {
      alto = bit_alto;
      ++exponente;
    }
  }
  return Extendido(Clase::finito, negativo, exponente, alto);
}

Extendido Extendido::sumar(Extendido x, Extendido y) {
  if (x.clase_ == Clase::nan || y.clase_ == Clase::nan) return Extendido(Clase::nan, false);
  if (x.clase_ == Clase::infinito) {
    if (y.clase_ == Clase::infinito && x.negativo_ != y.negativo_)
      return Extendido(Clase::nan, false);
    return x;
  }
  if (y.clase_ == Clase::infinito) return y;
  if (x.clase_ == Clase::cero) {
    // -0 only when both are -0.
    if (y.clase_ == Clase::cero) return Extendido(Clase::cero, x.negativo_ && y.negativo_);
    return y;
  }
  if (y.clase_ == Clase::cero) return x;

  // x the larger in magnitude, y shifted to its scale.
  if (y.exponente_ > x.exponente_ || (y.exponente_ == x.exponente_ && y.cifras_ > x.cifras_)) {
    const Extendido z = x;
    x = y;
    y = z;
  }
  const std::int64_t distancia = std::int64_t{x.exponente_} - y.exponente_;
  uint64_t y_alto = 0;
  uint64_t y_bajo = 0;
  bool perdidos = false;
  if (distancia == 0) {
    y_alto = y.cifras_;
  } else if (distancia < 64) {
    y_alto = y.cifras_ >> distancia;
    y_bajo = y.cifras_ << (64 - distancia);
  } else if (distancia == 64) {
    y_bajo = y.cifras_;
  } else if (distancia < 128) {
    y_bajo = y.cifras_ >> (distancia - 64);
    perdidos = (y.cifras_ << (128 - distancia)) != 0;
  } else {
    perdidos = true;
  }
  // Digits shifted out only matter as "something non-zero lies below": one
  // set bit at the bottom says so, far below where the result is rounded.
  if (perdidos) y_bajo |= 1;

  std::int32_t exponente = x.exponente_;
  uint64_t alto;
  uint64_t bajo;
  if (x.negativo_ == y.negativo_) {
    bajo = y_bajo;
    alto = x.cifras_ + y_alto;
    if (alto < y_alto) {
      // The carry out: one digit more. The digit shifted out of bajo is 0:
      // a carry needs y_alto non-zero, so y was shifted by less than 64,
      // and then y_bajo is y's digits moved up by at least one place, or
      // nothing; the mark of dropped digits is set only past 64.
      bajo = (bajo >> 1) | (alto << 63);
      alto = (alto >> 1) | bit_alto;
      ++exponente;
    }
  } else {
    bajo = 0 - y_bajo;
    alto = x.cifras_ - y_alto - (y_bajo != 0 ? 1 : 0);
    // An exact cancellation is +0.
    if (alto == 0 && bajo == 0) return Extendido(Clase::cero, false);
    // Leading zeros only where the two were close, and then nothing was
    // dropped: the shift is exact.
    const int ceros = alto != 0 ? std::countl_zero(alto) : 64 + std::countl_zero(bajo);
    if (ceros >= 64) {
      alto = bajo << (ceros - 64);
      bajo = 0;
    } else if (ceros > 0) {
      alto = (alto << ceros) | (bajo >> (64 - ceros));
      bajo <<= ceros;
    }
    exponente -= ceros;
  }
  return redondear(x.negativo_, exponente, alto, bajo);
}

Extendido operator+(Extendido x, Extendido y) { return Extendido::sumar(x, y); }

Extendido operator-(Extendido x, Extendido y) { return Extendido::sumar(x, -y); }

Extendido Extendido::operator-() const {
  Extendido opuesto = *this;
  opuesto.negativo_ = !negativo_;
  return opuesto;
}

Extendido operator*(Extendido x, Extendido y) {
  using Clase = Extendido::Clase;
  const bool negativo = x.negativo_ != y.negativo_;
  if (x.clase_ == Clase::nan || y.clase_ == Clase::nan) return Extendido(Clase::nan, false);
  if (x.clase_ == Clase::infinito || y.clase_ == Clase::infinito) {
    if (x.clase_ == Clase::cero || y.clase_ == Clase::cero) return Extendido(Clase::nan, false);
    return Extendido(Clase::infinito, negativo);
  }
  if (x.clase_ == Clase::cero || y.clase_ == Clase::cero) return Extendido(Clase::cero, negativo);
  // The product of two significands in [2^63, 2^64) is in [2^126, 2^128).
  Entero128 p = multiplicar_enteros(x.cifras_, y.cifras_);
  std::int32_t exponente = x.exponente_ + y.exponente_;
  if ((p.alto & bit_alto) != 0) {
    ++exponente;
  } else {
    p.alto = (p.alto << 1) | (p.bajo >> 63);
    p.bajo <<= 1;
  }
  return Extendido::redondear(negativo, exponente, p.alto, p.bajo);
}

Extendido operator/(Extendido x, Extendido y) {
  using Clase = Extendido::Clase;
  const bool negativo = x.negativo_ != y.negativo_;
  if (x.clase_ == Clase::nan || y.clase_ == Clase::nan) return Extendido(Clase::nan, false);
  if (x.clase_ == Clase::infinito) {
    if (y.clase_ == Clase::infinito) return Extendido(Clase::nan, false);
    return Extendido(Clase::infinito, negativo);
  }
  if (y.clase_ == Clase::infinito) return Extendido(Clase::cero, negativo);
  if (y.clase_ == Clase::cero) {
    if (x.clase_ == Clase::cero) return Extendido(Clase::nan, false);
    return Extendido(Clase::infinito, negativo);
  }
  if (x.clase_ == Clase::cero) return Extendido(Clase::cero, negativo);
  // The dividend's digits placed so that the quotient has exactly 64.
  std::int32_t exponente = x.exponente_ - y.exponente_;
  Entero128 dividendo;
  if (x.cifras_ >= y.cifras_) {
    dividendo = {x.cifras_ >> 1, x.cifras_ << 63};
  } else {
    dividendo = {x.cifras_, 0};
    --exponente;
  }
  uint64_t resto;
  const uint64_t cociente = dividir_enteros(dividendo, y.cifras_, resto);
  // The remainder against half the divisor is what the next digits would
  // say: above or below the halfway point. Never on it: a quotient of
  // exactly 64 digits and a half would have 65 significant digits, its
  // last one odd, and times the divisor's odd part that needs a dividend
  // of 65 digits or more, where the dividend has 64.
  const uint64_t falta = y.cifras_ - resto;
  uint64_t marca = 0;
  if (resto > falta) {
    marca = bit_alto | 1;
  } else if (resto != 0) {
    marca = 1;
  }
  return Extendido::redondear(negativo, exponente, cociente, marca);
}

}  // namespace calculadora
