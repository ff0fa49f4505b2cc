#!/usr/bin/env python3
"""The Windows console channel, checked by hand's way under wine.

    consola_wine.py CALCULADORA.EXE TESTIGO.EXE EMULATOR...

Runs the Windows calculator under wine in a tmux pane, as a person would in
a console window, under the witness program (testigo.exe), which tells the
console's modes before and after the run and how it ended. Keys are sent one
press at a time and the pane is read as the person would see it: keys taken
without Enter, the line editor (arrows, Home, End, Backspace, the recalled
line), F1, a character of code page 850 and one it lacks, the exit status of
the final key, and Ctrl-C ending the run with the console's modes put back.

wine's console on a Linux terminal knows Home and End by xterm's "Esc [ H"
and "Esc [ F" only (tmux's own Home key sends "Esc [ 1 ~"), so those two are
sent as xterm sends them. Exits 0 when every check holds, 1 otherwise.
"""

import os
import subprocess
import sys
import time

LIMITE_ARRANQUE = 60.0  # wine's first start in a new prefix is slow
LIMITE = 10.0


class Panel:
    abiertos = 0

    def __init__(self, orden):
        # A server of its own for each pane, so that nothing else's tmux is
        # touched.
        Panel.abiertos += 1
        self.socket = "calculadora-consola-%d-%d" % (os.getpid(), Panel.abiertos)
        self.tmux(
            "-f", "/dev/null", "new-session", "-d", "-s", "c", "-x", "100", "-y", "40",
            " ".join("'%s'" % parte.replace("'", "'\\''") for parte in orden)
            + "; echo FIN-DEL-PANEL; sleep 600")

    def tmux(self, *argumentos):
        return subprocess.run(["tmux", "-L", self.socket] + list(argumentos),
                              check=True, capture_output=True, text=True).stdout

    # The pane as text; tmux drops the blanks at the end of every line.
    def texto(self):
        return self.tmux("capture-pane", "-p", "-J", "-S", "-500", "-t", "c")

    def linea_del_cursor(self):
        fila = int(self.tmux("display", "-p", "-t", "c", "#{cursor_y}"))
        return self.tmux("capture-pane", "-p", "-t", "c").split("\n")[fila].rstrip()

    def tecla(self, nombre):
        self.tmux("send-keys", "-t", "c", nombre)

    def teclear(self, texto):
        # One press at a time, as a person types.
        for caracter in texto:
            self.tmux("send-keys", "-t", "c", "-l", caracter)
            time.sleep(0.05)

    def esperar(self, condicion, que, limite=LIMITE):
        hasta = time.monotonic() + limite
        while time.monotonic() < hasta:
            if condicion():
                return True
            time.sleep(0.1)
        return False

    def cerrar(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


class Comprobacion:
    def __init__(self):
        self.fallos = 0

    def que(self, bien, texto, panel):
        print(("ok    " if bien else "FALLO ") + texto)
        if not bien:
            self.fallos += 1
            print("--- the pane:\n" + panel.texto().rstrip() + "\n---")
        return bien


def modos(texto, cuando):
    for linea in texto.split("\n"):
        if linea.startswith("testigo %s:" % cuando):
            return linea.split(":", 1)[1].strip()
    return None


def codigo_de_salida(texto):
    for linea in texto.split("\n"):
        if linea.startswith("testigo codigo_de_salida:"):
            return int(linea.split(":", 1)[1])
    return None


def sesion_con_ctrl_c(orden, c):
    panel = Panel(orden)
    try:
        ve = lambda t: (lambda: t in panel.texto())
        cursor_termina = lambda t: (lambda: panel.linea_del_cursor().endswith(t))
        if not c.que(panel.esperar(ve("Escriba el primer valor:"), "start", LIMITE_ARRANQUE),
                     "the program starts and asks for the first value", panel):
            return
        # Editing a number's line: typed, moved over, erased, inserted into.
        panel.teclear("12.5")
        panel.tecla("Left")
        panel.tecla("Left")
        panel.tecla("BSpace")
        panel.teclear("7")
        panel.teclear("\x1b[H")
        panel.teclear("9")
        panel.teclear("\x1b[F")
        panel.teclear("0")
        c.que(panel.esperar(cursor_termina("Escriba el primer valor: 917.50"), "edit"),
              "Left, Backspace, Home and End edit the line in place", panel)
        panel.tecla("Enter")
        c.que(panel.esperar(cursor_termina("Escriba el signo de operacion deseado:"), "prompt"),
              "Enter ends the line and the operation prompt follows", panel)
        # A command key is taken as it is pressed.
        panel.teclear("+")
        c.que(panel.esperar(cursor_termina("Escriba el segundo valor:"), "key"),
              "+ is taken without Enter", panel)
        panel.teclear("2.5")
        panel.tecla("Enter")
        c.que(panel.esperar(ve("El resultado es: 920\n"), "sum"),
              "the edited line was read as 917.5: 917.5 + 2.5 is 920", panel)
        # Up recalls the line entered before.
        panel.teclear("-")
        panel.esperar(cursor_termina("Escriba el segundo valor:"), "minus")
        panel.tecla("Up")
        c.que(panel.esperar(cursor_termina("Escriba el segundo valor: 2.5"), "up"),
              "Up recalls the earlier line", panel)
        panel.tecla("Enter")
        c.que(panel.esperar(ve("El resultado es: 917.5\n"), "minus"),
              "the recalled line is read: 920 - 2.5 is 917.5", panel)
        # F1 types the help command.
        panel.esperar(cursor_termina("Escriba el signo de operacion deseado:"), "prompt")
        panel.tecla("F1")
        c.que(panel.esperar(ve("tmp --> Escribe la hora actual en pantalla"), "help"),
              "F1 opens the help screen", panel)
        panel.esperar(cursor_termina("Escriba el signo de operacion deseado:"), "prompt")
        # A code page 850 character is echoed as itself, one it lacks as ?.
        panel.teclear("\u00e1")
        panel.teclear("\u20ac")
        c.que(panel.esperar(cursor_termina("deseado: \u00e1?"), "accents"),
              "\u00e1 is echoed as itself and \u20ac, which code page 850 lacks, as ?", panel)
        panel.teclear("x")
        c.que(panel.esperar(ve("\u00ed\u00edERROR!!"), "error"),
              "a third key ends the command: the error screen, in code page 850", panel)
        panel.esperar(cursor_termina("Escriba el signo de operacion deseado:"), "prompt")
        panel.tecla("C-c")
        c.que(panel.esperar(ve("testigo codigo_de_salida:"), "ctrl-c"), "Ctrl-C ends the run", panel)
        texto = panel.texto()
        c.que(codigo_de_salida(texto) == 0xC000013A,
              "its status is STATUS_CONTROL_C_EXIT (0xC000013A): %r" % codigo_de_salida(texto), panel)
        c.que(modos(texto, "antes") is not None and modos(texto, "antes") == modos(texto, "despues"),
              "the console's modes are as they were before the run: %s, then %s"
              % (modos(texto, "antes"), modos(texto, "despues")), panel)
    finally:
        panel.cerrar()


def sesion_hasta_el_final(orden, c):
    panel = Panel(orden)
    try:
        ve = lambda t: (lambda: t in panel.texto())
        if not c.que(panel.esperar(ve("Escriba el primer valor:"), "start", LIMITE_ARRANQUE),
                     "the program starts again", panel):
            return
        # Keys typed ahead, or pasted, all at once: each is taken in its
        # turn, the line of a number through its Enter.
        panel.tmux("send-keys", "-t", "c", "-l", "1\r*3\r")
        c.que(panel.esperar(ve("El resultado es: 3\n"), "paste"),
              "a paste of \"1, Enter, *, 3, Enter\" is taken as typed: 1 * 3 is 3", panel)
        panel.teclear("fin")
        panel.esperar(ve("Un saludo"), "farewell")
        panel.teclear("A")
        c.que(panel.esperar(ve("testigo codigo_de_salida:"), "end"), "fin and a key end the run", panel)
        texto = panel.texto()
        c.que(codigo_de_salida(texto) == 65, "the status is the final key's code, 65: %r" % codigo_de_salida(texto),
              panel)
        c.que(modos(texto, "antes") is not None and modos(texto, "antes") == modos(texto, "despues"),
              "the console's modes are back after a normal end: %s, then %s"
              % (modos(texto, "antes"), modos(texto, "despues")), panel)
    finally:
        panel.cerrar()


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    calculadora, testigo, emulador = sys.argv[1], sys.argv[2], sys.argv[3:]
    # The witness starts the calculator as Windows does, by a Windows path:
    # under wine, drive Z: is the Linux root.
    orden = emulador + [testigo, "Z:" + os.path.abspath(calculadora).replace("/", "\\")]
    c = Comprobacion()
    sesion_con_ctrl_c(orden, c)
    sesion_hasta_el_final(orden, c)
    print("%d checks failed" % c.fallos if c.fallos else "every check holds")
    return 1 if c.fallos else 0


if __name__ == "__main__":
    sys.exit(main())
