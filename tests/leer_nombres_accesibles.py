#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Lee, como un lector de pantalla, por AT-SPI, el nombre de cada etiqueta del programa
# cuyo número de proceso se da, una por línea. Espera a que el programa aparezca en
# el registro de AT-SPI; sale con 1 si no aparece en 30 s.
import sys
import time

import pyatspi


def leer_etiquetas(nodo, profundidad=0):
    if nodo is None or profundidad > 40:
        return
    if nodo.getRole() == pyatspi.ROLE_LABEL:
        print(nodo.name)
    for hijo in nodo:
        leer_etiquetas(hijo, profundidad + 1)


def main():
    proceso = int(sys.argv[1])
    escritorio = pyatspi.Registry.getDesktop(0)
    limite = time.monotonic() + 30
    while time.monotonic() < limite:
        for aplicacion in escritorio:
            if aplicacion is not None and aplicacion.get_process_id() == proceso:
                leer_etiquetas(aplicacion)
                return 0
        time.sleep(0.1)
    return 1


sys.exit(main())
