#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Dibuja los iconos del programa a partir del SVG del menú: los PNG del escritorio
# (48, 64, 128 y 256 px) y el icono de Windows (16, 32, 48 y 256 px en un .ico).
# Necesita rsvg-convert (librsvg2-bin) y convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/../instalacion"
mkdir -p iconos
for lado in 48 64 128 256; do
    rsvg-convert --width "$lado" --height "$lado" --output "iconos/quelmar-$lado.png" quelmar.svg
done
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
for lado in 16 32; do
    rsvg-convert --width "$lado" --height "$lado" --output "$temporal/$lado.png" quelmar.svg
done
convert "$temporal/16.png" "$temporal/32.png" iconos/quelmar-48.png iconos/quelmar-256.png windows/quelmar.ico
