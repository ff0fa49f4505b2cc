#include "core/terminal/decodificador_de_teclas.h"

#include <string_view>

#include "core/consola/caracteres.h"
#include "core/consola/cp850.h"
#include "core/consola/juego_de_caracteres.h"

namespace calculadora {

namespace {

constexpr int esc = 0x1b;

bool es_continuacion(int c) { return c >= 0x80 && c <= 0xbf; }

// ECMA-48: the bytes that may stand inside and at the end of a sequence.
bool es_parametro(int c) { return c >= 0x30 && c <= 0x3f; }
bool es_intermedio(int c) { return c >= 0x20 && c <= 0x2f; }
bool es_final(int c) { return c >= 0x40 && c <= 0x7e; }

Tecla caracter(int codigo) {
  return {Tecla::Tipo::caracter, static_cast<unsigned char>(codigo), Tecla::Accion::ninguna};
}

// The key an arrow, Home, End, Delete or F1 sends, in the forms of xterm,
// the VT220 and the Linux console, modifiers ignored: "[A", "OA", "[1;5D",
// "[3~", "[11~", "[[A".
Tecla::Accion accion_de(const char* cuerpo, std::size_t largo) {
  using A = Tecla::Accion;
  if (largo < 2) return A::ninguna;
  const char tipo = cuerpo[0];
  const char ultimo = cuerpo[largo - 1];
  if (tipo == '[' && largo == 3 && cuerpo[1] == '[') return ultimo == 'A' ? A::f1 : A::ninguna;
  if (tipo == '[' && ultimo == '~') {
    // Past two digits no key is meant; the count stops there, so that a
    // sequence of any length cannot overflow it.
    int numero = 0;
    for (std::size_t i = 1; i < largo && es_digito(cuerpo[i]) && numero < 100; ++i) {
      numero = numero * 10 + (cuerpo[i] - '0');
    }
    switch (numero) {
      case 1:
      case 7: return A::inicio;
      case 4:
      case 8: return A::fin;
      case 3: return A::suprimir;
      case 11: return A::f1;
      default: return A::ninguna;
    }
  }
  if (tipo != '[' && tipo != 'O') return A::ninguna;
  switch (ultimo) {
    case 'A': return A::arriba;
    case 'B': return A::abajo;
    case 'C': return A::derecha;
    case 'D': return A::izquierda;
    case 'H': return A::inicio;
    case 'F': return A::fin;
    case 'P': return A::f1;
    default: return A::ninguna;
  }
}

}  // namespace

bool DecodificadorDeTeclas::leer_mas() {
  if (acabado_ || reanudado_ || crudo_.lleno()) return false;
  Lectura lectura;
  crudo_.rellenar([&](char* destino, std::size_t sitio) {
    lectura = lector_.leer(destino, sitio);
    return lectura.bytes;
  });
  switch (lectura.tipo) {
    case Lectura::Tipo::datos: return true;
    case Lectura::Tipo::fin: acabado_ = true; break;
    case Lectura::Tipo::reanudacion:
    case Lectura::Tipo::reanudacion_tras_parada:
      reanudado_ = true;
      tras_parada_ = lectura.tipo == Lectura::Tipo::reanudacion_tras_parada;
      break;
  }
  return false;
}

int DecodificadorDeTeclas::mirar_pronto(std::size_t distancia) {
  while (crudo_.pendientes() <= distancia) {
    if (acabado_ || reanudado_ || !canal_.hay_entrada(espera_ms)) return -1;
    if (!leer_mas()) return -1;
  }
  return crudo_.byte(distancia);
}

Tecla DecodificadorDeTeclas::siguiente() {
  while (crudo_.pendientes() == 0 && !reanudado_) {
    if (!leer_mas() && acabado_) return {};
  }
  if (reanudado_) {
    reanudado_ = false;
    const Tecla::Tipo tipo =
        tras_parada_ ? Tecla::Tipo::reanudacion_tras_parada : Tecla::Tipo::reanudacion;
    return {tipo, 0, Tecla::Accion::ninguna};
  }
  const int primero = crudo_.byte(0);
  if (primero == esc) return secuencia();
  if (primero >= 0x80 && juego_ == JuegoDeCaracteres::utf8) return utf8(primero);
  crudo_.avanzar(1);
  if (primero >= 0x80) {
    const int codigo = cp850_de_byte(juego_, static_cast<unsigned char>(primero));
    return caracter(codigo < 0 ? '?' : codigo);
  }
  if (es_control(primero)) {
    return {Tecla::Tipo::control, static_cast<unsigned char>(primero), Tecla::Accion::ninguna};
  }
  return caracter(primero);
}

Tecla DecodificadorDeTeclas::secuencia() {
  // How many bytes after the Esc belong to the key.
  std::size_t largo = 0;
  const int segundo = mirar_pronto(1);
  if (segundo == '[' || segundo == 'O') {
    // CSI: parameters, intermediates, one final byte. SS3: one byte. The
    // Linux console sends its function keys as "[[" and a letter.
    largo = 1;
    if (segundo == '[' && mirar_pronto(2) == '[') {
      largo = mirar_pronto(3) >= 0 ? 3 : 2;
    } else if (segundo == 'O') {
      const int c = mirar_pronto(2);
      if (c >= 0x20 && c <= 0x7e) largo = 2;
    } else {
      for (;;) {
        const int c = mirar_pronto(largo + 1);
        if (c < 0 || largo >= max_secuencia) break;
        ++largo;
        if (es_final(c)) break;
        if (!es_parametro(c) && !es_intermedio(c)) {
          --largo;
          break;
        }
      }
      // The old mouse report, "[M" and three bytes of any value: the
      // button and the two coordinates.
      if (largo == 2 && crudo_.byte(2) == 'M') {
        while (largo < 5 && mirar_pronto(largo + 1) >= 0) ++largo;
      }
    }
  } else if (es_intermedio(segundo)) {
    // nF, as in Esc ( 0: intermediates, then one final byte.
    largo = 1;
    for (;;) {
      const int c = mirar_pronto(largo + 1);
      if (c < 0 || largo >= max_secuencia) break;
      if (es_intermedio(c)) {
        ++largo;
        continue;
      }
      if (c >= 0x30 && c <= 0x7e) ++largo;
      break;
    }
  } else if (segundo >= 0 && segundo != esc) {
    // Alt with a key: Esc and that key, a whole UTF-8 character included.
    largo = 1;
    if (juego_ == JuegoDeCaracteres::utf8 && segundo >= 0xc2 && segundo <= 0xf4) {
      const std::size_t seguidos = segundo < 0xe0 ? 1 : segundo < 0xf0 ? 2 : 3;
      while (largo <= seguidos && es_continuacion(mirar_pronto(largo + 1))) ++largo;
    }
  }
  const std::string_view cuerpo(crudo_.principio() + 1, largo);
  const Tecla::Accion accion = accion_de(cuerpo.data(), largo);
  crudo_.avanzar(1 + largo);
  if (cuerpo == "[200~" || cuerpo == "[201~") return {Tecla::Tipo::ignorada, esc, accion};
  return {Tecla::Tipo::secuencia, esc, accion};
}

Tecla DecodificadorDeTeclas::utf8(int primero) {
  // The bytes that must follow, and the range the first of them must be in
  // so that the character is neither overlong, a surrogate nor past U+10FFFF.
  std::size_t seguidos = 0;
  int menor = 0x80, mayor = 0xbf;
  char32_t punto = 0;
  if (primero >= 0xc2 && primero <= 0xdf) {
    seguidos = 1;
    punto = static_cast<char32_t>(primero & 0x1f);
  } else if (primero >= 0xe0 && primero <= 0xef) {
    seguidos = 2;
    punto = static_cast<char32_t>(primero & 0x0f);
    if (primero == 0xe0) menor = 0xa0;
    if (primero == 0xed) mayor = 0x9f;
  } else if (primero >= 0xf0 && primero <= 0xf4) {
    seguidos = 3;
    punto = static_cast<char32_t>(primero & 0x07);
    if (primero == 0xf0) menor = 0x90;
    if (primero == 0xf4) mayor = 0x8f;
  } else {
    crudo_.avanzar(1);
    return caracter('?');
  }
  for (std::size_t i = 1; i <= seguidos; ++i) {
    const int c = mirar_pronto(i);
    const bool en_rango = i == 1 ? (c >= menor && c <= mayor) : es_continuacion(c);
    if (!en_rango) {
      // What came so far is one bad character; the byte that broke it
      // starts the next key.
      crudo_.avanzar(i);
      return caracter('?');
    }
    punto = (punto << 6) | static_cast<char32_t>(c & 0x3f);
  }
  crudo_.avanzar(1 + seguidos);
  const int codigo = cp850_de(punto);
  return caracter(codigo < 0 ? '?' : codigo);
}

}  // namespace calculadora
