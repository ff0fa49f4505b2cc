#!/usr/bin/env python3
"""Speed and memory of calculadora, side by side with `bc -l`.

Builds calculadora in bench/out/ with the flags of the `bench` preset of
CMakePresets.json (Release, no tests), then prints, each figure the
median of several runs taken in turn with the programs it is compared with:

  1. start-up: an empty session against `bc -q </dev/null` and a C++
     program that only exits, and the Debian package's program against a
     C program that only exits;
  2. 100,000 chained operations (5, then + 3, * 1.0000001, - 2, / 1.0000001
     over and over), typed as keys to calculadora and as expressions
     chaining `last` to `bc -l`: time per operation and peak memory;
  3. the same at 1,000 operations;
  4. instructions per operation under callgrind;
  5. 100,000 chained elementary functions (cor, exp, pot 0.5, log, sen,
     lne over and over): instructions per operation under callgrind;
  6. the median instructions per call of each elementary function's fast
     path against the C library's (bench/elementales.cc); (6b) for sin and
     cos each range of arguments apart (degrees, radians, small, huge, near
     multiples of pi/2, around 1e6), against the C library's and against
     the ordinary range, with the share the fast path leaves to the slow
     path; (6c) exp's, log's, log10's and pow's first tiers' ratios and the
     cost at the edges: results near overflow and subnormal ones, arguments
     next to 1 and subnormal ones, pow's whole numbers to whole powers;
  7. instructions per operation side by side with the floor model (bench/suelo.cc: the same
     input and output bytes, one from_chars per number and one to_chars per
     result), for the mixed session and for `0` then `+1` chained;
  8. instructions per number in the mean section (`med`, mode 1);
  9. instructions per byte of a line pasted into a pseudo-terminal, 4,000
     digits against 1,000, which shows whether the line editor stays linear;
 10. the start-up's instructions and peak memory against their goals: the
     static program's, and the Debian package's program's against a C
     program that only exits and against the floor of what an empty session
     asks the C library for (bench/suelo_arranque.c), with the libraries it
     loads, and the memory each has resident as it ends, counted page by
     page (bench/residente.cc, Linux); and the median instructions of one
     "%.2f" against snprintf's (bench/impresion.cc).

The targets are printed for a person to read; nothing here fails on them.

    python3 bench/medir.py            # the whole benchmark, under a minute
    python3 bench/medir.py --rapido    # fewer runs, for a first look
    python3 bench/medir.py --solo-elementales   # sections 6 and 6b alone
"""

import argparse
import fcntl
import json
import os
import platform
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import termios
import time
from concurrent.futures import ThreadPoolExecutor

BENCH = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(BENCH)
SALIDA = os.path.join(BENCH, "out")

# The operations of the scripted session, as typed keys and as bc input.
PASOS_CALCULADORA = ["+3\n", "*1.0000001\n", "-2\n", "/1.0000001\n"]
PASOS_BC = ["last+3\n", "last*1.0000001\n", "last-2\n", "last/1.0000001\n"]
# The elementary functions, chained so that the accumulator stays on
# ordinary values (it settles on a cycle through 0.85, 2.35, 1.53, 0.185,
# 0.0032 and -5.73) rather than on 0 or 1.
PASOS_ELEMENTALES = ["cor", "exp", "pot0.5\n", "log", "sen", "lne"]
LARGA = 100_000
CORTA = 1_000

# How the calculator may be linked: the project's own way, or one of these
# with the project's own choice turned off.
ENLACES = {
    "proyecto": None,
    "dinamico": "",
    "runtime-estatico": "-static-libstdc++ -static-libgcc",
    "estatico": "-static",
    "pie-estatico": "-static-pie",
}

# The targets, as ratios measured in the same run.
OBJETIVO_ARRANQUE_SOBRE_VACIO = 1.2
OBJETIVO_OPERACION_SOBRE_BC = 0.5
OBJETIVO_INSTRUCCIONES = 8000
# Instructions per operation of the elementary-function workload with the C
# library's functions (glibc 2.36, x86-64), before the calculator had its
# own; its own may take up to 1.5 times as many.
INSTRUCCIONES_ELEMENTALES_LIBC = 2720
OBJETIVO_ELEMENTALES_SOBRE_LIBC = 1.5
FUNCIONES_ELEMENTALES = ["sin", "cos", "exp", "log", "log10", "pow"]
# The first tiers of exp, log, log10 and pow: each function's median on
# ordinary arguments at most 1.5 times the C library's, and no edge above
# twice that median. The edges (bench/elementales.cc's classes), each with
# what is measured: the fast path, or for pow's whole powers the whole
# function (their exact results are told apart after the fast path).
OBJETIVO_PRIMER_NIVEL_SOBRE_LIBC = 1.5
OBJETIVO_BORDE_SOBRE_ORDINARIA = 2.0
BORDES = [("exp", "desbordamiento", "propia"), ("exp", "subnormal", "propia"),
          ("log", "cerca_de_uno", "propia"), ("log", "subnormal", "propia"),
          ("log10", "cerca_de_uno", "propia"), ("log10", "subnormal", "propia"),
          ("pow", "desbordamiento", "propia"), ("pow", "subnormal", "propia"),
          ("pow", "enteros", "completa")]
LLAMADAS_POR_FUNCION = 201
OBJETIVO_MEMORIA_KIB = 2048
LOTE_DE_MEMORIA_KIB = 128
OBJETIVO_SOBRE_SUELO = 0.9
OBJETIVO_MEDIA_POR_NUMERO = 600
OBJETIVO_PEGADA = 2.0

# The line pasted at the first-value question, and the short one its cost
# is measured from.
CIFRAS_PEGADAS = (1, 1_000, 4_000)


# === Tools and builds ===

def ejecutar(orden, **opciones):
    return subprocess.run(orden, check=True, **opciones)


def asegurar_paquetes():
    """bc and valgrind are Debian packages; install them when missing."""
    faltan = [p for p, programa in (("bc", "bc"), ("valgrind", "valgrind"))
              if shutil.which(programa) is None]
    for programa in ("cmake", "c++"):
        if shutil.which(programa) is None:
            sys.exit(f"bench: {programa} is missing; install the packages the README lists")
    if not faltan:
        return
    orden = "apt-get update && apt-get install -y " + " ".join(faltan)
    if os.geteuid() != 0 or shutil.which("apt-get") is None:
        sys.exit(f"bench: {', '.join(faltan)} missing; install with: {orden}")
    print(f"bench: installing {', '.join(faltan)}: {orden}", flush=True)
    ejecutar(["sh", "-c", "DEBIAN_FRONTEND=noninteractive " + orden],
             stdout=subprocess.DEVNULL)


def opciones_del_preset(nombre):
    """The cache variables of a configure preset of this tree's CMakePresets.json,
    as -D options, so that another source tree is built the same way."""
    with open(os.path.join(RAIZ, "CMakePresets.json")) as f:
        presets = json.load(f)["configurePresets"]
    preset = next(p for p in presets if p["name"] == nombre)
    return [f"-D{clave}={valor}" for clave, valor in preset.get("cacheVariables", {}).items()]


def construir(fuente, carpeta, opciones_enlace, objetivo):
    opciones = opciones_del_preset("bench") + ["--no-warn-unused-cli"]
    if opciones_enlace is not None:
        opciones += ["-DCALCULADORA_ESTATICO=OFF", "-DCMAKE_EXE_LINKER_FLAGS=" + opciones_enlace]
    ejecutar(["cmake", "-S", fuente, "-B", carpeta, *opciones], stdout=subprocess.DEVNULL)
    ejecutar(["cmake", "--build", carpeta, "--target", objetivo, "-j", "8"],
             stdout=subprocess.DEVNULL)
    return os.path.join(carpeta, objetivo)


def construir_paquete(carpeta):
    """The program of the Debian package, stripped as cpack strips it; None
    for a source tree that has none."""
    if subprocess.run(["cmake", "--build", carpeta, "--target", "calculadora_paquete", "-j", "8"],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        return None
    destino = os.path.join(carpeta, "instalado-como-el-paquete")
    ejecutar(["cmake", "--install", carpeta, "--component", "paquete", "--strip",
              "--prefix", destino], stdout=subprocess.DEVNULL)
    return os.path.join(destino, "bin", "calculadora")


def construir_todo(argumentos):
    print("bench: building (the bench preset: Release) in bench/out/ ...", flush=True)
    apoyo = os.path.join(SALIDA, "apoyo")
    ejecutar(["cmake", "-S", BENCH, "-B", apoyo, "-DCMAKE_BUILD_TYPE=Release"],
             stdout=subprocess.DEVNULL)
    ejecutar(["cmake", "--build", apoyo, "-j", "8"], stdout=subprocess.DEVNULL)
    enlaces = list(ENLACES) if argumentos.comparar_enlaces else [argumentos.enlace]
    if "proyecto" not in enlaces:
        enlaces.append("proyecto")
    calculadoras = {}
    for enlace in enlaces:
        # Another source tree gets build folders of its own.
        nombre = "calculadora" if argumentos.fuente == RAIZ else \
            "calculadora@" + os.path.basename(argumentos.fuente)
        carpeta = os.path.join(SALIDA, nombre if enlace == "proyecto" else nombre + "-" + enlace)
        calculadoras[enlace] = construir(argumentos.fuente, carpeta, ENLACES[enlace],
                                         "calculadora")
        if enlace == "proyecto":
            paquete = construir_paquete(carpeta)
    return (os.path.join(apoyo, "cronometro"), os.path.join(apoyo, "elementales"),
            os.path.join(apoyo, "vacio"),
            os.path.join(apoyo, "vacio_estatico"), os.path.join(apoyo, "vacio_c"),
            os.path.join(apoyo, "suelo"), calculadoras, paquete)


def como_esta_enlazado(programa):
    """Read from the ELF headers: a program without an interpreter is static."""
    with open(programa, "rb") as f:
        elf = f.read()
    tipo, = struct.unpack_from("<H", elf, 16)
    inicio, = struct.unpack_from("<Q", elf, 32)
    tamano, cuantas = struct.unpack_from("<HH", elf, 54)
    interprete = any(struct.unpack_from("<I", elf, inicio + i * tamano)[0] == 3  # PT_INTERP
                     for i in range(cuantas))
    if not interprete:
        return "static-pie" if tipo == 3 else "static"  # ET_DYN, ET_EXEC
    salida = subprocess.run(["ldd", programa], capture_output=True, text=True).stdout
    return "dynamic" if "libstdc++" in salida else "static C++ runtime"


# === Inputs ===

def escribir_entradas():
    carpeta = os.path.join(SALIDA, "entradas")
    os.makedirs(carpeta, exist_ok=True)
    entradas = {}
    for n in (CORTA, LARGA):
        for nombre, pasos in (("calculadora", PASOS_CALCULADORA), ("bc", PASOS_BC)):
            ruta = os.path.join(carpeta, f"{nombre}_{n}.txt")
            with open(ruta, "w") as f:
                f.write("5\n")
                f.write("".join(pasos[i % 4] for i in range(n)))
            entradas[nombre, n] = ruta
        ruta = os.path.join(carpeta, f"elementales_{n}.txt")
        with open(ruta, "w") as f:
            f.write("5\n")
            f.write("".join(PASOS_ELEMENTALES[i % 6] for i in range(n)))
        entradas["elementales", n] = ruta
        # The same operation over and over, and the mean section fed one
        # number a line until its zero.
        for nombre, texto in (("encadenada", "0\n" + "+1\n" * n),
                              ("media", "0\nmed1" + "1.5\n" * n + "0\nn")):
            ruta = os.path.join(carpeta, f"{nombre}_{n}.txt")
            with open(ruta, "w") as f:
                f.write(texto)
            entradas[nombre, n] = ruta
    return entradas


def ultimo_resultado_calculadora(salida):
    valores = re.findall(rb"El resultado es: (\S+)", salida)
    return float(valores[-1]) if valores else None


def comprobar_equivalencia(calculadora, bc, entradas):
    """Both programs must reach the same value, or the race is not fair."""
    for n in (CORTA, LARGA):
        with open(entradas["calculadora", n], "rb") as f:
            salida = subprocess.run([calculadora], stdin=f, capture_output=True).stdout
        propio = ultimo_resultado_calculadora(salida)
        with open(entradas["bc", n], "rb") as f:
            lineas = subprocess.run([bc, "-l"], stdin=f, capture_output=True).stdout.split()
        ajeno = float(lineas[-1]) if lineas else None
        if propio is None or ajeno is None or abs(propio - ajeno) > 1e-5 * abs(ajeno):
            print(f"bench: WARNING: after {n:,} operations calculadora gives {propio}"
                  f" and bc gives {ajeno}")
        else:
            print(f"bench: after {n:,} operations both give {propio:g}")


def comprobar_suelo(calculadora, suelo, entradas):
    """The floor model must write the calculator's very bytes from the
    first-value question on, or it is not the floor of the same work."""
    for sesion in ("calculadora", "encadenada"):
        with open(entradas[sesion, CORTA], "rb") as f:
            propio = subprocess.run([calculadora], stdin=f, capture_output=True).stdout
        with open(entradas[sesion, CORTA], "rb") as f:
            modelo = subprocess.run([suelo], stdin=f, capture_output=True).stdout
        desde = propio.find(b"\nEscriba el primer valor: ")
        if desde < 0 or propio[desde:] != modelo:
            print(f"bench: WARNING: the floor model's output differs from calculadora's"
                  f" ({sesion} session)")


# === Measuring ===

def cronometrar(cronometro, rondas, ordenes):
    """Runs the commands in turn, `rondas` times; for each, the medians of
    its wall time (s) and peak memory (KiB)."""
    argumentos = [cronometro, str(rondas)]
    for i, (entrada, orden) in enumerate(ordenes):
        if i:
            argumentos.append("--")
        argumentos += [entrada, *orden]
    salida = subprocess.run(argumentos, check=True, capture_output=True, text=True).stdout
    tiempos = [[] for _ in ordenes]
    memorias = [[] for _ in ordenes]
    for linea in salida.splitlines():
        numero, ns, kib, codigo_de_salida = (int(x) for x in linea.split())
        if codigo_de_salida != 0:
            sys.exit(f"bench: {' '.join(ordenes[numero][1])} ended with status {codigo_de_salida}")
        tiempos[numero].append(ns / 1e9)
        memorias[numero].append(kib)
    return [(statistics.median(t), statistics.median(m)) for t, m in zip(tiempos, memorias)]


# With address-space randomisation on, the pages the kernel maps around each
# first touch move with where each mapping lands, so a program's count varies
# from run to run: the median of this many.
RONDAS_RESIDENTE_ALEATORIO = 31


def residente_al_salir(ordenes, aleatorio=False):
    """For each (input, command), the KiB it has resident as it ends, counted
    page by page (bench/residente.cc): without address randomisation, the
    same on every run (the median of 3); with it, as a user runs it, the
    median of RONDAS_RESIDENTE_ALEATORIO. None where the helper is not built
    (it is Linux-only)."""
    residente = programa_de_apoyo("residente")
    if not os.path.exists(residente):
        return None
    rondas = RONDAS_RESIDENTE_ALEATORIO if aleatorio else 3
    medidas = []
    for entrada, orden in ordenes:
        kib = []
        for _ in range(rondas):
            salida = subprocess.run([residente, *(["--aleatorio"] if aleatorio else []), entrada,
                                     *orden], check=True, capture_output=True,
                                    text=True).stdout.split()
            if int(salida[1]) != 0:
                sys.exit(f"bench: {' '.join(orden)} ended with status {salida[1]} under residente")
            kib.append(int(salida[0]))
        medidas.append(statistics.median(kib))
    return medidas


def instrucciones(nombre, entrada, orden):
    """Instructions executed by one run under callgrind."""
    carpeta = os.path.join(SALIDA, "callgrind")
    os.makedirs(carpeta, exist_ok=True)
    fichero = os.path.join(carpeta, nombre + ".out")
    with open(entrada, "rb") as f:
        ejecutar(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + fichero, *orden],
                 stdin=f, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(fichero) as f:
        for linea in f:
            if linea.startswith(("summary:", "totals:")):
                return int(linea.split()[1])
    sys.exit(f"bench: no instruction count in {fichero}")


def mediana_de_las_llamadas(destino, orden):
    """The median of the counts a program dumps under callgrind, one for
    each call it measures (CALLGRIND_DUMP_STATS), collecting only where it
    says (--collect-atstart=no)."""
    shutil.rmtree(destino, ignore_errors=True)
    os.makedirs(destino)
    ejecutar(["valgrind", "--tool=callgrind", "--collect-atstart=no",
              "--callgrind-out-file=" + os.path.join(destino, "out"), *orden],
             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    cuentas = []
    for nombre in os.listdir(destino):
        if re.fullmatch(r"out\.\d+", nombre):
            with open(os.path.join(destino, nombre)) as f:
                cuentas += [int(l.split()[1]) for l in f if l.startswith("totals:")]
    return statistics.median(cuentas)


def mediana_por_llamada(elementales, funcion, cual, clase="comun", llamadas=None):
    """The median instructions of one call of bench/elementales.cc's FUNCION CUAL,
    over `llamadas` (LLAMADAS_POR_FUNCION unless given) arguments of the CLASE given."""
    llamadas = llamadas or LLAMADAS_POR_FUNCION
    return mediana_de_las_llamadas(
        os.path.join(SALIDA, "callgrind", "elementales", f"{funcion}-{cual}-{clase}-{llamadas}"),
        [elementales, funcion, cual, str(llamadas), clase])


def instrucciones_por_llamada(elementales):
    """The median instructions of one call of each elementary function, its
    fast path and the C library's, less those of a call that does nothing."""

    def mediana(funcion, cual):
        return mediana_por_llamada(elementales, funcion, cual)

    trabajos = [(f, c) for f in FUNCIONES_ELEMENTALES for c in ("propia", "libc", "nada")]
    with ThreadPoolExecutor(max_workers=max(1, min(len(trabajos), os.cpu_count() or 1))) as grupo:
        medianas = dict(zip(trabajos, grupo.map(lambda t: mediana(*t), trabajos)))
    return {f: (medianas[f, "propia"] - medianas[f, "nada"], medianas[f, "libc"] - medianas[f, "nada"])
            for f in FUNCIONES_ELEMENTALES}


# The ranges of sin's and cos's arguments measured apart (bench/elementales.cc,
# rango_de_seno), the first being the ordinary one the others are held to.
RANGOS_DE_SENO = ["grados", "radianes", "pequenos", "enormes", "cerca_de_pi_medios", "limite"]
LLAMADAS_POR_RANGO = 1001
# How many arguments of each range are run outside callgrind to count how
# often the fast path declines, which sends them to the slow path.
ARGUMENTOS_PARA_DECLINADAS = 1_000_000
OBJETIVO_SENO_SOBRE_LIBC = 1.5
OBJETIVO_SENO_ENORME_SOBRE_LIBC = 3.0
OBJETIVO_RANGO_SOBRE_ORDINARIO = 2.0


def instrucciones_de_seno_por_rango(elementales):
    """For sin and cos and each range: the median instructions per call of the
    fast path and of the C library's (less a call that does nothing), and
    the share of arguments the fast path declines."""
    def mediana(funcion, cual, rango):
        return mediana_por_llamada(elementales, funcion, cual, rango, LLAMADAS_POR_RANGO)

    def declinadas(funcion, rango):
        salida = subprocess.run([elementales, funcion, "propia", str(ARGUMENTOS_PARA_DECLINADAS),
                                 rango], check=True, capture_output=True, text=True).stdout
        return int(re.search(r"declinadas (\d+)", salida).group(1)) / ARGUMENTOS_PARA_DECLINADAS

    trabajos = [(f, c, r) for f in ("sin", "cos") for r in RANGOS_DE_SENO
                for c in ("propia", "libc", "nada")]
    with ThreadPoolExecutor(max_workers=max(1, min(len(trabajos), os.cpu_count() or 1))) as grupo:
        medianas = dict(zip(trabajos, grupo.map(lambda t: mediana(*t), trabajos)))
        cuotas = dict(zip([(f, r) for f in ("sin", "cos") for r in RANGOS_DE_SENO],
                          grupo.map(lambda t: declinadas(*t),
                                    [(f, r) for f in ("sin", "cos") for r in RANGOS_DE_SENO])))
    return {(f, r): (medianas[f, "propia", r] - medianas[f, "nada", r],
                     medianas[f, "libc", r] - medianas[f, "nada", r], cuotas[f, r])
            for f in ("sin", "cos") for r in RANGOS_DE_SENO}


def imprimir_seno_por_rango(por_rango):
    """The table of instrucciones_de_seno_por_rango, each range against the C
    library's and against the ordinary range, and the targets."""
    ordinario = RANGOS_DE_SENO[0]
    print(f"6b. sin and cos by range of arguments, instructions per call, median of"
          f" {LLAMADAS_POR_RANGO} (bench/elementales.cc)")
    fila("", "fast path", "C library", "fast / libc", "/ ordinary", "declined")
    for funcion in ("sin", "cos"):
        base = por_rango[funcion, ordinario][0]
        for rango in RANGOS_DE_SENO:
            propia, libc, cuota = por_rango[funcion, rango]
            fila(f"{funcion} {rango}", f"{propia:,.0f}", f"{libc:,.0f}", f"{propia / libc:.2f}x",
                 f"{propia / base:.2f}x", f"{cuota * 100:.4f} %")
    print("  (declined: the share of 1,000,000 arguments the fast path leaves to the slow path)")
    print("sin and cos targets")
    for funcion in ("sin", "cos"):
        propia, libc, _ = por_rango[funcion, ordinario]
        objetivo(propia <= OBJETIVO_SENO_SOBRE_LIBC * libc,
                 f"{funcion} ({ordinario}) at most {OBJETIVO_SENO_SOBRE_LIBC}x the C library's:"
                 f" {propia / libc:.2f}x")
        propia, libc, _ = por_rango[funcion, "enormes"]
        objetivo(propia <= OBJETIVO_SENO_ENORME_SOBRE_LIBC * libc,
                 f"{funcion} of huge arguments at most {OBJETIVO_SENO_ENORME_SOBRE_LIBC}x the C"
                 f" library's: {propia / libc:.2f}x")
        base = por_rango[funcion, ordinario][0]
        peor = max(RANGOS_DE_SENO, key=lambda r: por_rango[funcion, r][0])
        objetivo(por_rango[funcion, peor][0] <= OBJETIVO_RANGO_SOBRE_ORDINARIO * base,
                 f"{funcion}: no range above {OBJETIVO_RANGO_SOBRE_ORDINARIO}x the ordinary median:"
                 f" the dearest, {peor}, {por_rango[funcion, peor][0] / base:.2f}x")


def costes_en_los_bordes(elementales):
    """The median instructions of a call at each function's edges (BORDES), the
    fast path's and the C library's, less a call that does nothing: for each
    edge, (function, class, what is measured, ours, the C library's)."""
    trabajos = sorted({(f, cual, clase) for f, clase, propia in BORDES
                       for cual in (propia, "libc", "nada")})
    with ThreadPoolExecutor(max_workers=max(1, min(len(trabajos), os.cpu_count() or 1, 8))) as grupo:
        medianas = dict(zip(trabajos, grupo.map(
            lambda t: mediana_por_llamada(elementales, *t), trabajos)))
    return [(f, clase, propia, medianas[f, propia, clase] - medianas[f, "nada", clase],
             medianas[f, "libc", clase] - medianas[f, "nada", clase])
            for f, clase, propia in BORDES]


def imprimir_bordes(por_llamada, bordes):
    """Each function's ratio to the C library for ordinary arguments, and each
    edge's cost against that function's ordinary median, with the targets."""
    print("6c. the first tiers against the C library, and the cost at the edges"
          f" (median of {LLAMADAS_POR_FUNCION})")
    fila("", "ours", "C library", "ours / libc", "/ ordinary")
    for funcion in ("exp", "log", "log10", "pow"):
        propia, libc = por_llamada[funcion]
        fila(f"{funcion}, ordinary", f"{propia:,.0f}", f"{libc:,.0f}", f"{propia / libc:.2f}x", "")
        for f, clase, cual, nuestra, suya in bordes:
            if f == funcion:
                fila(f"  {clase}" + (" (whole pow)" if cual == "completa" else ""),
                     f"{nuestra:,.0f}", f"{suya:,.0f}", f"{nuestra / suya:.2f}x",
                     f"{nuestra / propia:.2f}x")
    for funcion in ("exp", "log", "log10", "pow"):
        propia, libc = por_llamada[funcion]
        objetivo(propia <= OBJETIVO_PRIMER_NIVEL_SOBRE_LIBC * libc,
                 f"{funcion} at most {OBJETIVO_PRIMER_NIVEL_SOBRE_LIBC}x the C library's"
                 f" instructions for ordinary arguments: {propia / libc:.2f}x")
    peor = max(bordes, key=lambda b: b[3] / por_llamada[b[0]][0])
    objetivo(peor[3] <= OBJETIVO_BORDE_SOBRE_ORDINARIA * por_llamada[peor[0]][0],
             f"no edge above {OBJETIVO_BORDE_SOBRE_ORDINARIA}x its function's ordinary median:"
             f" the worst, {peor[0]} {peor[1]}, {peor[3] / por_llamada[peor[0]][0]:.2f}x")


def instrucciones_en_terminal(nombre, programa, cifras):
    """Instructions of a run in a pseudo-terminal (80 columns) in which a
    line of `cifras` digits is pasted at the first-value question, then the
    program is ended with `fin` and one more key."""
    carpeta = os.path.join(SALIDA, "callgrind")
    os.makedirs(carpeta, exist_ok=True)
    fichero = os.path.join(carpeta, nombre + ".out")
    maestro, esclavo = os.openpty()
    fcntl.ioctl(esclavo, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))

    def terminal_propia():
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    proceso = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + fichero, programa],
        stdin=esclavo, stdout=esclavo, stderr=subprocess.DEVNULL, start_new_session=True,
        preexec_fn=terminal_propia)
    os.close(esclavo)
    # What to type once the program has shown each text.
    guion = [(b"primer valor: ", b"1" * cifras + b"\r"), (b"deseado: ", b"fin"),
             (b"Un saludo", b"x")]
    visto = b""
    pendiente = b""
    limite = time.monotonic() + 600
    try:
        while time.monotonic() < limite:
            if not pendiente and guion and guion[0][0] in visto:
                visto = visto[visto.find(guion[0][0]) + len(guion[0][0]):]
                pendiente = guion.pop(0)[1]
            escribir = [maestro] if pendiente else []
            legibles, escribibles, _ = select.select([maestro], escribir, [], 1)
            if escribibles:
                escritos = os.write(maestro, pendiente)
                pendiente = pendiente[escritos:]
            if legibles:
                try:
                    datos = os.read(maestro, 65536)
                except OSError:
                    break
                if not datos:
                    break
                # Only the texts waited for matter; keep enough to find them.
                visto = (visto + datos)[-4096:]
        else:
            proceso.kill()
            sys.exit(f"bench: the pasted line of {cifras} digits did not finish")
    finally:
        os.close(maestro)
        proceso.wait()
    with open(fichero) as f:
        for linea in f:
            if linea.startswith(("summary:", "totals:")):
                return int(linea.split()[1])
    sys.exit(f"bench: no instruction count in {fichero}")


def contar_instrucciones(trabajos):
    """Callgrind counts do not depend on the machine's load, so the runs go
    side by side. A job whose input is a number is a pasted line of that
    many digits."""
    with ThreadPoolExecutor(max_workers=max(1, min(len(trabajos), os.cpu_count() or 1, 8))) as grupo:
        futuros = {nombre: grupo.submit(instrucciones_en_terminal, nombre, orden[0], entrada)
                   if isinstance(entrada, int) else
                   grupo.submit(instrucciones, nombre, entrada, orden)
                   for nombre, (entrada, orden) in trabajos.items()}
        return {nombre: futuro.result() for nombre, futuro in futuros.items()}


# === Start-up and printing against their goals ===

OBJETIVO_ARRANQUE_ESTATICO = 85_000
OBJETIVO_ARRANQUE_PAQUETE_SOBRE_C = 1.2
OBJETIVO_MEMORIA_PAQUETE_SOBRE_C = 1.5
OBJETIVO_DOS_DECIMALES = 300
LLAMADAS_DE_IMPRESION = 201


def programa_de_apoyo(nombre):
    return os.path.join(SALIDA, "apoyo", nombre)


def trabajos_de_arranque(paquete):
    """The empty sessions counted under callgrind besides the calculator's:
    the package's program, the trivial C program and the floor of the C
    library's work."""
    if not paquete:
        return {}
    return {"paquete_0": (os.devnull, [paquete]),
            "vacio_c_0": (os.devnull, [programa_de_apoyo("vacio_c")]),
            "suelo_arranque_0": (os.devnull, [programa_de_apoyo("suelo_arranque")])}


def instrucciones_de_dos_decimales():
    """The median instructions of one "%.2f", the calculator's and
    snprintf's, less those of a call that does nothing; None without the
    program (no valgrind/callgrind.h)."""
    impresion = programa_de_apoyo("impresion")
    if not os.path.exists(impresion):
        return None
    carpeta = os.path.join(SALIDA, "callgrind", "impresion")
    cuales = ("propia", "libc", "nada")
    with ThreadPoolExecutor(max_workers=len(cuales)) as grupo:
        propia, libc, nada = grupo.map(
            lambda cual: mediana_de_las_llamadas(os.path.join(carpeta, cual),
                                                 [impresion, cual, str(LLAMADAS_DE_IMPRESION)]),
            cuales)
    return propia - nada, libc - nada


def bibliotecas_pedidas(programa):
    """The shared libraries a program names itself (readelf -d), or None."""
    if shutil.which("readelf") is None:
        return None
    salida = subprocess.run(["readelf", "-d", programa], capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)[^\[]*\[([^\]]*)\]", salida)


def imprimir_arranque_y_dos_decimales(cuentas, dos_decimales, paquete, mem_paquete, mem_vacio_c,
                                      mem_suelo, residentes):
    """Section 10; returns its goals, as (met, text), for the list of targets."""
    metas = []
    print("10. start-up and %.2f against their goals")
    fila("", "measured", "against", "ratio", "goal")
    if cuentas:
        estatico = cuentas["calculadora_0"]
        fila("static program, instructions", f"{estatico:,}", "", "",
             f"{OBJETIVO_ARRANQUE_ESTATICO:,}")
        metas.append((estatico <= OBJETIVO_ARRANQUE_ESTATICO,
                      f"the static program starts in at most {OBJETIVO_ARRANQUE_ESTATICO:,}"
                      f" instructions: {estatico:,}"))
    if paquete:
        if cuentas and "paquete_0" in cuentas:
            propio, vacio, suelo = (cuentas[n] for n in ("paquete_0", "vacio_c_0", "suelo_arranque_0"))
            fila("package's program, instructions", f"{propio:,}", f"{vacio:,}",
                 f"{propio / vacio:.3f}x", f"{OBJETIVO_ARRANQUE_PAQUETE_SOBRE_C}x trivial C")
            fila("  against the floor", "", f"{suelo:,}", f"{propio / suelo:.3f}x",
                 "(bench/suelo_arranque.c)")
            fila("  floor against trivial C", "", "", f"{suelo / vacio:.3f}x", "")
            metas.append((propio <= OBJETIVO_ARRANQUE_PAQUETE_SOBRE_C * vacio,
                          f"the package's program starts in at most"
                          f" {OBJETIVO_ARRANQUE_PAQUETE_SOBRE_C}x the instructions of the trivial C"
                          f" program: {propio / vacio:.3f}x (the floor of its C library's work"
                          f" {suelo / vacio:.3f}x)"))
        fila("package's program, peak memory", kib(mem_paquete), kib(mem_vacio_c),
             f"{mem_paquete / mem_vacio_c:.2f}x", f"{OBJETIVO_MEMORIA_PAQUETE_SOBRE_C}x trivial C")
        # The floor's peak is the C library's own pages for an empty
        # session's work, with next to nothing of a program around them.
        fila("  the floor, peak memory", kib(mem_suelo), kib(mem_vacio_c),
             f"{mem_suelo / mem_vacio_c:.2f}x", "(bench/suelo_arranque.c)")
        fila("  package against the floor", "", "", f"{mem_paquete / mem_suelo:.2f}x", "")
        texto_del_pico = (f"the package's program peaks at most {OBJETIVO_MEMORIA_PAQUETE_SOBRE_C}x"
                          f" the trivial C program's memory")
        if residentes:
            # The same pages counted one by one as each program ends (where
            # it peaks: none gives memory back), which the kernel's batches
            # blur by 128 KiB or more either way: about an eighth of the
            # trivial program's, too coarse to judge the goal by. Judged
            # instead on the exact count with randomisation on, as users run
            # it, the dearer of the two.
            (propio, vacio, suelo), (propio_a, vacio_a, suelo_a) = residentes
            fila("  resident at exit, exactly", kib(propio), kib(vacio), f"{propio / vacio:.2f}x",
                 "(bench/residente.cc)")
            fila("  the floor, at exit", kib(suelo), kib(vacio), f"{suelo / vacio:.2f}x", "")
            fila("  the same, randomised", kib(propio_a), kib(vacio_a),
                 f"{propio_a / vacio_a:.2f}x", f"(median of {RONDAS_RESIDENTE_ALEATORIO})")
            fila("  the floor, randomised", kib(suelo_a), kib(vacio_a),
                 f"{suelo_a / vacio_a:.2f}x", "")
            peor = max(propio / vacio, propio_a / vacio_a)
            metas.append((peor <= OBJETIVO_MEMORIA_PAQUETE_SOBRE_C,
                          f"{texto_del_pico}, counted page by page: {propio_a / vacio_a:.2f}x"
                          f" randomised, {propio / vacio:.2f}x not (the floor of its C library's"
                          f" work {suelo_a / vacio_a:.2f}x and {suelo / vacio:.2f}x; the kernel's"
                          f" batched peak reads {mem_paquete / mem_vacio_c:.2f}x, to 128 KiB)"))
        else:
            metas.append((mem_paquete <= OBJETIVO_MEMORIA_PAQUETE_SOBRE_C * mem_vacio_c,
                          f"{texto_del_pico}: {mem_paquete / mem_vacio_c:.2f}x (the floor of its"
                          f" C library's work {mem_suelo / mem_vacio_c:.2f}x)"))
        pedidas = bibliotecas_pedidas(paquete)
        if pedidas is not None:
            fila("package's program loads", " ".join(pedidas))
            metas.append((all(b == "libc.so.6" or b.startswith("ld-linux") for b in pedidas),
                          "the package's program loads the C library and the loader alone: "
                          + " ".join(pedidas)))
    if dos_decimales:
        propia, libc = dos_decimales
        fila(f"%.2f, median of {LLAMADAS_DE_IMPRESION}", f"{propia:,.0f}", f"{libc:,.0f}",
             f"{propia / libc:.2f}x", f"{OBJETIVO_DOS_DECIMALES} instructions")
        print("  (against: snprintf's, the way the console wrote it before)")
        metas.append((propia <= OBJETIVO_DOS_DECIMALES,
                      f"%.2f in at most {OBJETIVO_DOS_DECIMALES} instructions a call:"
                      f" {propia:,.0f}"))
    return metas


# === Printing ===

def ms(segundos):
    return f"{segundos * 1e3:.3f} ms"


def us(segundos):
    return f"{segundos * 1e6:.3f} us"


def kib(valor):
    return f"{valor / 1024:.2f} MiB"


def fila(titulo, *celdas):
    print(f"  {titulo:<28}" + "".join(f"{c:>16}" if len(c) < 16 else " " + c for c in celdas))


def objetivo(cumplido, texto):
    print(f"  [{'met' if cumplido else 'MISSED'}] {texto}")


def describir_maquina():
    modelo = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for linea in f:
                if linea.startswith("model name"):
                    modelo = linea.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    cpus = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    compilador = subprocess.run(["c++", "--version"], capture_output=True,
                                text=True).stdout.splitlines()[0]
    bc = subprocess.run(["bc", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    print(f"machine: {modelo}, {cpus} CPUs (nproc), Linux {platform.release()}")
    print(f"tools:   {compilador}; {bc}")


# === The benchmark ===

def solo_elementales():
    """Builds bench/elementales.cc alone and prints sections 6 and 6c."""
    apoyo = os.path.join(SALIDA, "apoyo")
    ejecutar(["cmake", "-S", BENCH, "-B", apoyo, "-DCMAKE_BUILD_TYPE=Release"],
             stdout=subprocess.DEVNULL)
    ejecutar(["cmake", "--build", apoyo, "--target", "elementales", "-j", "4"],
             stdout=subprocess.DEVNULL)
    elementales = os.path.join(apoyo, "elementales")
    por_llamada = instrucciones_por_llamada(elementales)
    bordes = costes_en_los_bordes(elementales)
    print(f"6. instructions per call, median of {LLAMADAS_POR_FUNCION} (bench/elementales.cc)")
    fila("", "fast path", "C library", "", "fast / libc")
    for funcion, (propia, libc) in por_llamada.items():
        fila(funcion, f"{propia:,.0f}", f"{libc:,.0f}", "", f"{propia / libc:.2f}x")
    imprimir_bordes(por_llamada, bordes)


def main():
    analizador = argparse.ArgumentParser(description=__doc__,
                                         formatter_class=argparse.RawDescriptionHelpFormatter)
    analizador.add_argument("--rapido", action="store_true", help="fewer runs")
    analizador.add_argument("--fuente", default=RAIZ,
                            help="the calculadora source tree to build (default: this one)")
    analizador.add_argument("--enlace", choices=ENLACES, default="proyecto",
                            help="how to link the calculator (default: the project's flags)")
    analizador.add_argument("--comparar-enlaces", action="store_true",
                            help="also time the start-up of every way of linking")
    analizador.add_argument("--sin-callgrind", action="store_true",
                            help="skip the instruction counts")
    analizador.add_argument("--solo-elementales", action="store_true",
                            help="only the elementary functions' instructions per call and edges")
    analizador.add_argument("--perfil", action="store_true",
                            help="show where calculadora's instructions go (callgrind_annotate)")
    argumentos = analizador.parse_args()
    argumentos.fuente = os.path.abspath(argumentos.fuente)

    asegurar_paquetes()
    if argumentos.solo_elementales:
        solo_elementales()
        return
    cronometro, elementales, vacio, vacio_estatico, vacio_c, suelo, calculadoras, paquete = \
        construir_todo(argumentos)
    calculadora = calculadoras[argumentos.enlace]
    bc = shutil.which("bc")
    entradas = escribir_entradas()
    comprobar_equivalencia(calculadora, bc, entradas)
    comprobar_suelo(calculadora, suelo, entradas)

    rondas_arranque, rondas_corta, rondas_larga = (51, 21, 5) if argumentos.rapido else (301, 51, 11)
    nulo = os.devnull
    print(f"bench: timing start-up ({rondas_arranque} runs each) ...", flush=True)
    (arranque_calc, mem_arranque_calc), (arranque_bc, mem_arranque_bc), (arranque_bc_l, _), \
        (arranque_vacio, mem_arranque_vacio), (arranque_paquete, mem_arranque_paquete), \
        (arranque_vacio_c, mem_arranque_vacio_c), (_, mem_arranque_suelo) = cronometrar(
            cronometro, rondas_arranque, [
                (nulo, [calculadora]), (nulo, [bc, "-q"]), (nulo, [bc, "-q", "-l"]),
                (nulo, [vacio]), (nulo, [paquete or vacio_c]), (nulo, [vacio_c]),
                (nulo, [programa_de_apoyo("suelo_arranque")])])
    de_arranque = [(nulo, [paquete]), (nulo, [vacio_c]),
                   (nulo, [programa_de_apoyo("suelo_arranque")])]
    residentes = None
    if paquete:
        exactos = residente_al_salir(de_arranque)
        if exactos:
            residentes = (exactos, residente_al_salir(de_arranque, aleatorio=True))
    print(f"bench: timing {CORTA:,} operations ({rondas_corta} runs each) ...", flush=True)
    (corta_calc, mem_corta_calc), (corta_bc, mem_corta_bc) = cronometrar(
        cronometro, rondas_corta, [(entradas["calculadora", CORTA], [calculadora]),
                                   (entradas["bc", CORTA], [bc, "-l"])])
    print(f"bench: timing {LARGA:,} operations ({rondas_larga} runs each) ...", flush=True)
    (larga_calc, mem_larga_calc), (larga_bc, mem_larga_bc) = cronometrar(
        cronometro, rondas_larga, [(entradas["calculadora", LARGA], [calculadora]),
                                   (entradas["bc", LARGA], [bc, "-l"])])

    enlaces = {}
    if argumentos.comparar_enlaces:
        print(f"bench: timing start-up of each way of linking ({rondas_arranque} runs each) ...",
              flush=True)
        nombres = list(calculadoras)
        medidas = cronometrar(cronometro, rondas_arranque,
                              [(nulo, [calculadoras[n]]) for n in nombres] +
                              [(nulo, [vacio]), (nulo, [vacio_estatico])])
        enlaces = {n: m for n, m in zip(nombres + ["vacio", "vacio_estatico"], medidas)}

    cuentas = None
    if not argumentos.sin_callgrind:
        print("bench: counting instructions under callgrind ...", flush=True)
        cuentas = contar_instrucciones({
            "calculadora_0": (nulo, [calculadora]),
            "calculadora_corta": (entradas["calculadora", CORTA], [calculadora]),
            "calculadora_larga": (entradas["calculadora", LARGA], [calculadora]),
            "bc_0": (nulo, [bc, "-q"]),
            "bc_corta": (entradas["bc", CORTA], [bc, "-l"]),
            "bc_larga": (entradas["bc", LARGA], [bc, "-l"]),
            "vacio_0": (nulo, [vacio]),
            "elementales_corta": (entradas["elementales", CORTA], [calculadora]),
            "elementales_larga": (entradas["elementales", LARGA], [calculadora]),
            "suelo_corta": (entradas["calculadora", CORTA], [suelo]),
            "suelo_larga": (entradas["calculadora", LARGA], [suelo]),
            "calculadora_encadenada_corta": (entradas["encadenada", CORTA], [calculadora]),
            "calculadora_encadenada_larga": (entradas["encadenada", LARGA], [calculadora]),
            "suelo_encadenada_corta": (entradas["encadenada", CORTA], [suelo]),
            "suelo_encadenada_larga": (entradas["encadenada", LARGA], [suelo]),
            "calculadora_media_corta": (entradas["media", CORTA], [calculadora]),
            "calculadora_media_larga": (entradas["media", LARGA], [calculadora]),
            **{f"pegada_{n}": (n, [calculadora]) for n in CIFRAS_PEGADAS},
            **trabajos_de_arranque(paquete),
        })
        por_llamada = instrucciones_por_llamada(elementales) if os.path.exists(elementales) \
            else None
        seno_por_rango = instrucciones_de_seno_por_rango(elementales) \
            if os.path.exists(elementales) else None
        bordes = costes_en_los_bordes(elementales) if por_llamada else None
    dos_decimales = instrucciones_de_dos_decimales() if cuentas else None

    # An operation's time is the session's less that of the same program
    # meeting the end of its input at once.
    por_op = lambda total, vacia, n: (total - vacia) / n
    op_larga_calc = por_op(larga_calc, arranque_calc, LARGA)
    op_larga_bc = por_op(larga_bc, arranque_bc_l, LARGA)
    op_corta_calc = por_op(corta_calc, arranque_calc, CORTA)
    op_corta_bc = por_op(corta_bc, arranque_bc_l, CORTA)

    print()
    describir_maquina()
    print(f"build:   {os.path.relpath(calculadora, RAIZ)} ({como_esta_enlazado(calculadora)})")
    print()
    fila("", "calculadora", "bc", "trivial C++", "calc / bc")
    print(f"1. start-up, stdin at its end (median of {rondas_arranque})")
    fila("wall time", ms(arranque_calc), ms(arranque_bc), ms(arranque_vacio),
         f"{arranque_calc / arranque_bc:.2f}x")
    fila("  (bc -l, math library)", "", ms(arranque_bc_l), "", "")
    fila("  calc / trivial", f"{arranque_calc / arranque_vacio:.2f}x", "", "", "")
    if paquete:
        fila("Debian package's program", ms(arranque_paquete), "", "", como_esta_enlazado(paquete))
        fila("  trivial C", ms(arranque_vacio_c), "", "", "")
        fila("  package / trivial C", f"{arranque_paquete / arranque_vacio_c:.2f}x", "", "", "")
    fila("peak memory (max RSS)", kib(mem_arranque_calc), kib(mem_arranque_bc),
         kib(mem_arranque_vacio), f"{mem_arranque_calc / mem_arranque_bc:.2f}x")
    if cuentas:
        fila("instructions", f"{cuentas['calculadora_0']:,}", f"{cuentas['bc_0']:,}",
             f"{cuentas['vacio_0']:,}", f"{cuentas['calculadora_0'] / cuentas['bc_0']:.2f}x")
    for titulo, n, rondas, total_calc, total_bc, op_calc, op_bc, m_calc, m_bc in (
            (f"2. {LARGA:,} operations", LARGA, rondas_larga, larga_calc, larga_bc,
             op_larga_calc, op_larga_bc, mem_larga_calc, mem_larga_bc),
            (f"3. {CORTA:,} operations", CORTA, rondas_corta, corta_calc, corta_bc,
             op_corta_calc, op_corta_bc, mem_corta_calc, mem_corta_bc)):
        print(f"{titulo} (median of {rondas}; bc -l)")
        fila("session time", ms(total_calc), ms(total_bc), "", f"{total_calc / total_bc:.2f}x")
        fila("time per operation", us(op_calc), us(op_bc), "", f"{op_calc / op_bc:.2f}x")
        fila("peak memory (max RSS)", kib(m_calc), kib(m_bc), "", f"{m_calc / m_bc:.2f}x")
    if cuentas:
        extra = LARGA - CORTA
        ins_calc = (cuentas["calculadora_larga"] - cuentas["calculadora_corta"]) / extra
        ins_bc = (cuentas["bc_larga"] - cuentas["bc_corta"]) / extra
        print(f"4. instructions per operation (callgrind: ({LARGA:,} ops - {CORTA:,} ops)"
              f" / {extra:,})")
        fila("per operation", f"{ins_calc:,.0f}", f"{ins_bc:,.0f}", "",
             f"{ins_calc / ins_bc:.2f}x")
        fila(f"whole {LARGA:,} session", f"{cuentas['calculadora_larga']:,}",
             f"{cuentas['bc_larga']:,}", "", "")
        ins_elementales = (cuentas["elementales_larga"] - cuentas["elementales_corta"]) / extra
        print(f"5. {LARGA:,} chained elementary functions ({', '.join(p.strip() for p in PASOS_ELEMENTALES)}),"
              " instructions per operation")
        fila("", "calculadora", "C library's", "", "calc / libc")
        fila("per operation", f"{ins_elementales:,.0f}", f"{INSTRUCCIONES_ELEMENTALES_LIBC:,}", "",
             f"{ins_elementales / INSTRUCCIONES_ELEMENTALES_LIBC:.2f}x")
        if por_llamada:
            print(f"6. instructions per call, median of {LLAMADAS_POR_FUNCION}"
                  " (bench/elementales.cc)")
            fila("", "fast path", "C library", "", "fast / libc")
            for funcion, (propia, libc) in por_llamada.items():
                fila(funcion, f"{propia:,.0f}", f"{libc:,.0f}", "", f"{propia / libc:.2f}x")
        if seno_por_rango:
            imprimir_seno_por_rango(seno_por_rango)
        if por_llamada:
            imprimir_bordes(por_llamada, bordes)
    if cuentas:
        por_op_de = lambda nombre: (cuentas[nombre + "_larga"] - cuentas[nombre + "_corta"]) / extra
        ins_suelo = por_op_de("suelo")
        ins_encadenada = por_op_de("calculadora_encadenada")
        ins_suelo_encadenada = por_op_de("suelo_encadenada")
        ins_media = por_op_de("calculadora_media")
        print("7. instructions per operation against the floor model (bench/suelo.cc)")
        fila("", "calculadora", "floor", "", "calc / floor")
        fila("mixed (+3 *1.0000001 ...)", f"{ins_calc:,.0f}", f"{ins_suelo:,.0f}", "",
             f"{ins_calc / ins_suelo:.2f}x")
        fila("0, then +1 chained", f"{ins_encadenada:,.0f}", f"{ins_suelo_encadenada:,.0f}", "",
             f"{ins_encadenada / ins_suelo_encadenada:.2f}x")
        print("8. mean section (med, mode 1), per number typed")
        fila("instructions per number", f"{ins_media:,.0f}", "", "", "")
        corto, *largos = CIFRAS_PEGADAS
        por_byte = {n: (cuentas[f"pegada_{n}"] - cuentas[f"pegada_{corto}"]) / (n - corto)
                    for n in largos}
        print(f"9. a line pasted in a terminal, instructions per byte (over a {corto}-digit line)")
        for n in largos:
            fila(f"{n:,} digits", f"{por_byte[n]:,.0f}", "", "",
                 f"{por_byte[n] / por_byte[largos[0]]:.2f}x")
    if enlaces:
        print(f"start-up by way of linking (median of {rondas_arranque}; trivial C++"
              f" {ms(enlaces['vacio'][0])})")
        for nombre in calculadoras:
            tiempo, memoria = enlaces[nombre]
            fila(nombre, ms(tiempo), kib(memoria), f"{tiempo / enlaces['vacio'][0]:.2f}x trivial",
                 como_esta_enlazado(calculadoras[nombre]))
        tiempo, memoria = enlaces["vacio_estatico"]
        fila("trivial C++, static-pie", ms(tiempo), kib(memoria),
             f"{tiempo / enlaces['vacio'][0]:.2f}x trivial", "")

    metas = imprimir_arranque_y_dos_decimales(cuentas, dos_decimales, paquete,
                                              mem_arranque_paquete, mem_arranque_vacio_c,
                                              mem_arranque_suelo, residentes)

    print("  (max RSS is the kernel's own count, kept in per-CPU batches of 32 pages or more:\n"
          f"   figures closer than {LOTE_DE_MEMORIA_KIB} KiB may not be told apart)")
    print()
    print("targets")
    objetivo(arranque_calc <= OBJETIVO_ARRANQUE_SOBRE_VACIO * arranque_vacio,
             f"start-up within {OBJETIVO_ARRANQUE_SOBRE_VACIO}x of the trivial program:"
             f" {arranque_calc / arranque_vacio:.2f}x")
    if paquete:
        objetivo(arranque_paquete <= OBJETIVO_ARRANQUE_SOBRE_VACIO * arranque_vacio_c,
                 f"the package's program starts within {OBJETIVO_ARRANQUE_SOBRE_VACIO}x of the"
                 f" trivial C program: {arranque_paquete / arranque_vacio_c:.2f}x")
    objetivo(arranque_calc < arranque_bc,
             f"start-up below bc -q: {arranque_calc / arranque_bc:.2f}x")
    objetivo(op_larga_calc <= OBJETIVO_OPERACION_SOBRE_BC * op_larga_bc,
             f"time per operation at most {OBJETIVO_OPERACION_SOBRE_BC}x bc -l's:"
             f" {op_larga_calc / op_larga_bc:.2f}x")
    if cuentas:
        objetivo(ins_calc <= OBJETIVO_INSTRUCCIONES,
                 f"at most {OBJETIVO_INSTRUCCIONES:,} instructions per operation:"
                 f" {ins_calc:,.0f}")
    if cuentas:
        objetivo(ins_elementales <= OBJETIVO_ELEMENTALES_SOBRE_LIBC * INSTRUCCIONES_ELEMENTALES_LIBC,
                 f"elementary functions within {OBJETIVO_ELEMENTALES_SOBRE_LIBC}x of the C"
                 f" library's {INSTRUCCIONES_ELEMENTALES_LIBC:,} instructions per operation:"
                 f" {ins_elementales / INSTRUCCIONES_ELEMENTALES_LIBC:.2f}x")
        objetivo(ins_encadenada <= OBJETIVO_SOBRE_SUELO * ins_suelo_encadenada,
                 f"chained +1 at most {OBJETIVO_SOBRE_SUELO}x the floor model's instructions"
                 f" per operation: {ins_encadenada / ins_suelo_encadenada:.2f}x")
        objetivo(ins_calc <= OBJETIVO_SOBRE_SUELO * ins_suelo,
                 f"mixed workload at most {OBJETIVO_SOBRE_SUELO}x the floor model's:"
                 f" {ins_calc / ins_suelo:.2f}x")
        objetivo(ins_media <= OBJETIVO_MEDIA_POR_NUMERO,
                 f"mean section at most {OBJETIVO_MEDIA_POR_NUMERO} instructions per number:"
                 f" {ins_media:,.0f}")
        objetivo(por_byte[largos[-1]] <= OBJETIVO_PEGADA * por_byte[largos[0]],
                 f"a {largos[-1]:,}-digit pasted line at most {OBJETIVO_PEGADA}x the"
                 f" instructions per byte of a {largos[0]:,}-digit one:"
                 f" {por_byte[largos[-1]] / por_byte[largos[0]]:.2f}x")
    for cumplido, texto in metas:
        objetivo(cumplido, texto)
    objetivo(max(mem_corta_calc, mem_larga_calc) < OBJETIVO_MEMORIA_KIB,
             f"peak memory below {OBJETIVO_MEMORIA_KIB // 1024} MiB: {kib(mem_larga_calc)}")
    # The kernel counts resident pages in per-CPU batches of 32 or more, so
    # two figures closer than 128 KiB are the same as far as it can tell.
    objetivo(abs(mem_corta_calc - mem_larga_calc) < LOTE_DE_MEMORIA_KIB,
             f"same peak memory at {CORTA:,} and {LARGA:,} operations, within a batch:"
             f" {mem_corta_calc:.0f} KiB and {mem_larga_calc:.0f} KiB")

    if argumentos.perfil and cuentas:
        print()
        print(f"where calculadora's instructions go ({LARGA:,} operations):")
        fichero = os.path.join(SALIDA, "callgrind", "calculadora_larga.out")
        informe = subprocess.run(["callgrind_annotate", "--inclusive=no", fichero],
                                 capture_output=True, text=True).stdout
        lineas = [l for l in informe.splitlines() if re.match(r"\s*[\d,]+ \(", l)]
        print("\n".join(re.sub(r" \[[^]]*\]$", "", l) for l in lineas[:25]))


if __name__ == "__main__":
    main()
