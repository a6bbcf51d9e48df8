#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Comprueba que cada programa de Windows de una carpeta (el de la ventana, el
# comprobador, el reductor y Ghostscript) lleva un manifiesto que declara rutas largas.
# wine no aplica el límite de 260 caracteres: se mira el recurso RT_MANIFEST (24) de
# cada .exe con wrestool (icoutils).
# Uso: comprobar_manifiestos.sh CARPETA
set -euo pipefail
carpeta=$1
command -v wrestool > /dev/null || { echo "Falta wrestool: instale icoutils (make dependencias-windows)." >&2; exit 1; }
estado=0
for programa in quelmar.exe quelmar-comprobador.exe quelmar-reductor.exe bin/gswin/gswin64c.exe; do
    manifiesto=$(wrestool -x --raw -t 24 "$carpeta/$programa" 2> /dev/null | tr -d '\r\n' || true)
    if [[ ! "$manifiesto" =~ \<longPathAware[^\>]*\>[[:space:]]*true[[:space:]]*\</longPathAware\> ]]; then
        echo "Manifiesto: $programa no declara longPathAware en $carpeta" >&2
        estado=1
    fi
done
exit "$estado"
