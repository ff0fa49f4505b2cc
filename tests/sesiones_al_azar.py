#!/usr/bin/env python3
"""Random whole sessions through two builds of the calculator: same bytes?

    sesiones_al_azar.py [--cuantas N] [--semilla S] [--sin-funciones] \\
        PROGRAM_A... -- PROGRAM_B...

Each session is made of the commands a person would type, with the numbers,
answers and stray keys that follow them, and ends with `fin` and a key, or
is cut anywhere. Every session is piped into both programs (each given as a
command line, such as `build/calculadora` and
`cmake/wine.sh PREFIX build-windows/calculadora.exe`), and their standard
output, standard error and exit status must be the same, byte for byte. The
clock line's digits are the only bytes left out, and `rnd` is never typed:
its numbers come from the clock too.

--sin-funciones leaves out the commands whose answers come from the
elementary functions (sen, ser, cos, cor, tan, tar, exp, pot, lne, log, e2g).
The calculator's own functions round correctly, so every build of it gives
the same answers and CI leaves them in; the option is for comparing with a
program whose functions are a C library's, which may round otherwise, such
as a build from before the calculator had its own.

Prints each differing session (its input, and the first difference) and a
summary; exits 0 when no session differs, 1 otherwise.
"""

import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys

CON_FUNCIONES = ["sen", "ser", "cos", "cor", "tan", "tar", "exp", "pot", "lne", "log", "e2g"]
SIN_FUNCIONES = ["+", "-", "*", "/", "f1", "res", "pts", "ecu", "med", "rai", "tmp"]

RELOJ = re.compile(rb"Son las [0-9]+ horas y [0-9]+ minutos")


def numero(azar):
    """A number's line as a person might type it, or something else."""
    forma = azar.randrange(14)
    if forma == 0:
        return str(azar.randint(-9, 99))
    if forma == 1:
        return str(azar.randint(-10**6, 10**6))
    if forma == 2:
        return "%.*f" % (azar.randrange(6), azar.uniform(-1000, 1000))
    if forma == 3:
        return "%.*g" % (azar.randrange(1, 18), azar.uniform(-1, 1) * 10 ** azar.randint(-320, 308))
    if forma == 4:
        return azar.choice(["0", "-0", "90", "180", "270", "360", "45", "3.141592653589793",
                            "1e308", "-1e308", "1e-320", "2147483647", "-2147483648",
                            "4294967296", "0.1", "166.386"])
    if forma == 5:
        return azar.choice(["", " ", "abc", "1,5", "--1", "+-2", ".", "-.", "1e", "1e+",
                            "0x1p3", "inf", "nan", "infinity", "  \t 7", "5 6", "1.5e3x"])
    if forma == 6:
        return "".join(azar.choice("0123456789.eE+- ") for _ in range(azar.randint(1, 30)))
    if forma == 7:
        return str(azar.randint(-5, 5)) + "." + "".join(azar.choice("0123456789")
                                                      for _ in range(azar.randint(1, 25)))
    if forma == 8:
        return "9" * azar.randint(1, 400)
    return "%g" % azar.uniform(-100, 100)


def linea(azar):
    # Enter as a pipe sends it, now and then a CR before it or blank lines.
    fin = azar.choice(["\n"] * 12 + ["\r\n", "\n\n", " \n"])
    return numero(azar) + fin


def tecla_suelta(azar):
    return azar.choice("abcxyz019 \n\r\t\b\x1b\x1a\x7f\xa1\xe9.,;?" + "sSnN")


def orden(azar, ordenes):
    """One command with what it asks for, maybe cut short or with extras."""
    nombre = azar.choice(ordenes + ["error"])
    if nombre == "error":
        texto = "".join(tecla_suelta(azar) for _ in range(3))
    elif azar.random() < 0.2:
        texto = "".join(c.upper() if azar.random() < 0.5 else c for c in nombre)
    else:
        texto = nombre
    if nombre in ("+", "-", "*", "/", "pot"):
        texto += linea(azar)
    elif nombre == "res":
        texto += linea(azar)
    elif nombre == "e2g":
        for _ in range(azar.randint(1, 3)):
            texto += linea(azar) + linea(azar) + linea(azar)
            texto += azar.choice("sSnNx")
        texto += "n"
    elif nombre == "med":
        for _ in range(azar.randint(1, 2)):
            modo = azar.choice("12x")
            texto += modo
            if modo == "1":
                for _ in range(azar.randint(0, 5)):
                    texto += linea(azar)
                texto += "0\n"
            elif modo == "2":
                cuantos = azar.randint(-1, 5)
                texto += str(cuantos) + "\n"
                for _ in range(max(cuantos, 0)):
                    texto += linea(azar)
            texto += azar.choice("sSnNx")
        texto += "n"
    if azar.random() < 0.05:
        texto += tecla_suelta(azar)
    return texto


def sesion(azar, ordenes):
    texto = linea(azar)
    for _ in range(azar.randint(0, 12)):
        texto += orden(azar, ordenes)
    if azar.random() < 0.8:
        texto += azar.choice(["fin", "FIN", "fIn"]) + tecla_suelta(azar)
    elif texto:
        texto = texto[: azar.randrange(len(texto))]
    return texto


def sin_rnd(texto):
    # The command loop takes keys in threes after any others, so rnd is kept
    # out wherever its letters stand together.
    return "rnd" not in texto.lower()


def correr(orden_de, entrada):
    r = subprocess.run(orden_de, input=entrada.encode("latin-1"), capture_output=True,
                       timeout=60)
    return RELOJ.sub(b"Son las # horas y # minutos", r.stdout), r.stderr, r.returncode


def primera_diferencia(a, b):
    n = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
    return "at byte %d: %r / %r" % (n, a[max(0, n - 60):n + 40], b[max(0, n - 60):n + 40])


def linea_de_la_diferencia(a, b):
    """The start of the output line where `a` and `b` part, up to its first
    digit: what was being printed (\"El seno de \", \"El resultado es: \")."""
    n = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
    inicio = a.rfind(b"\n", 0, n) + 1
    texto = a[inicio:n].decode("latin-1")
    return re.split(r"[-0-9]", texto, maxsplit=1)[0]


def main():
    argumentos = sys.argv[1:]
    if "--" not in argumentos:
        print(__doc__)
        return 2
    corte = argumentos.index("--")
    opciones = argparse.ArgumentParser()
    opciones.add_argument("--cuantas", type=int, default=3000)
    opciones.add_argument("--semilla", type=int, default=1)
    opciones.add_argument("--sin-funciones", action="store_true")
    opciones.add_argument("--hilos", type=int, default=min(8, os.cpu_count() or 1))
    opciones.add_argument("programa_a", nargs="+")
    hechas = opciones.parse_args(argumentos[:corte])
    programa_b = argumentos[corte + 1:]
    ordenes = SIN_FUNCIONES + ([] if hechas.sin_funciones else CON_FUNCIONES)

    azar = random.Random(hechas.semilla)
    sesiones = []
    while len(sesiones) < hechas.cuantas:
        texto = sesion(azar, ordenes)
        if sin_rnd(texto):
            sesiones.append(texto)

    def comparar(entrada):
        return entrada, correr(hechas.programa_a, entrada), correr(programa_b, entrada)

    distintas = 0
    por_orden = {}
    with concurrent.futures.ThreadPoolExecutor(hechas.hilos) as hilos:
        for entrada, a, b in hilos.map(comparar, sesiones):
            if a == b:
                continue
            distintas += 1
            donde = linea_de_la_diferencia(a[0], b[0]) if a[0] != b[0] else "(errors or status)"
            por_orden[donde] = por_orden.get(donde, 0) + 1
            if distintas <= 20 or a[0] == b[0]:
                print("=== session %r" % entrada)
                for nombre, x, y in (("output", a[0], b[0]), ("errors", a[1], b[1])):
                    if x != y:
                        print("  %s differs %s" % (nombre, primera_diferencia(x, y)))
                if a[1] != b[1]:
                    print("  errors: %r / %r" % (a[1][:300], b[1][:300]))
                if a[2] != b[2]:
                    print("  status %d / %d" % (a[2], b[2]))
    print("%d sessions, %d differ" % (len(sesiones), distintas))
    for usadas, cuantas in sorted(por_orden.items(), key=lambda x: -x[1]):
        print("  %5d first differ at a line that begins %r" % (cuantas, usadas))
    return 1 if distintas else 0


if __name__ == "__main__":
    sys.exit(main())
