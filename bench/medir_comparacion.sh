#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lo que cuesta comparar un PDF de texto largo (unas 370 páginas de manual, hechas con
# groff) con su resultado /ebook y con una copia de sí mismo (todas sus páginas se
# dibujan), en un núcleo (taskset -c 0) y en todos: tiempo de reloj, de CPU y memoria.
# Con COMPROBADOR=RUTA, el de otra compilación (para medir antes y después).
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
comprobador=${COMPROBADOR:-$raiz_proyecto/build/ui/quelmar-comprobador}
[[ -x "$comprobador" ]] || { echo "Falta $comprobador: compile antes (make compilar)." >&2; exit 1; }
for programa in groff man gs taskset /usr/bin/time; do
    command -v "$programa" > /dev/null || { echo "Falta $programa." >&2; exit 1; }
done

temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

paginas_man=()
for pagina in bash git-config curl gpg tmux; do
    ruta=$(man -w "$pagina" 2> /dev/null) && paginas_man+=("$ruta")
done
[[ ${#paginas_man[@]} -gt 0 ]] || { echo "No hay páginas de manual que imprimir." >&2; exit 1; }
for ruta in "${paginas_man[@]}"; do zcat -f "$ruta"; done | groff -man -Tpdf -P-pa4 > "$temporal/manual.pdf" 2> /dev/null
gs -q -dSAFER -sDEVICE=pdfwrite -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -o "$temporal/ebook.pdf" "$temporal/manual.pdf"
cp "$temporal/manual.pdf" "$temporal/copia.pdf"

for resultado in ebook copia; do
    for nucleos in uno todos; do
        prefijo=()
        [[ $nucleos == uno ]] && prefijo=(taskset -c 0)
        /usr/bin/time -f "$resultado, $nucleos: %e s de reloj, %U s de usuario, %S s de sistema, %M kB" \
            "${prefijo[@]}" "$comprobador" comparar "$temporal/manual.pdf" "$temporal/$resultado.pdf" --medir > /dev/null
    done
done
