#!/usr/bin/env bash
# Dibuja el icono de Windows (16, 32, 48 y 256 px en un .ico) a partir del SVG del menú.
# Necesita rsvg-convert (librsvg2-bin) y convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/../instalacion"
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
for lado in 16 32 48 256; do
    rsvg-convert --width "$lado" --height "$lado" --output "$temporal/$lado.png" quelmar.svg
done
convert "$temporal/16.png" "$temporal/32.png" "$temporal/48.png" "$temporal/256.png" windows/quelmar.ico
