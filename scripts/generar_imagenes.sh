#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Dibuja las seis imágenes de la ventana a partir de sus fuentes SVG, a su tamaño y
# al doble ("@2x"), que Qt elige en las pantallas de densidad 2.
# Necesita rsvg-convert (paquete librsvg2-bin) y, para el logotipo, la fuente Carlito.
set -euo pipefail
cd "$(dirname "$0")/../images"

declare -A tamanos=(
    [xeb]="100 100"
    [seleccionar]="16 16"
    [volver]="16 16"
    [agregar]="60 60"
    [fin]="60 60"
    [ormika]="208 50"
)

for nombre in "${!tamanos[@]}"; do
    read -r ancho alto <<< "${tamanos[$nombre]}"
    rsvg-convert --width "$ancho" --height "$alto" --output "$nombre.png" "fuentes/$nombre.svg"
    rsvg-convert --width $((ancho * 2)) --height $((alto * 2)) --output "$nombre@2x.png" "fuentes/$nombre.svg"
done
