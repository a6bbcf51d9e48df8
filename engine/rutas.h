// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sistema.h"

#include <QString>

// Reglas de texto sobre rutas. Las rutas se guardan tal como llegaron: nunca se
// normalizan; solo se añade el separador donde falta.

// Verdadero si la ruta acaba en "/" o en el separador dado.
bool termina_en_separador(const QString& ruta, const QString& separador);

// carpeta + separador + nombre, sin duplicar un separador que ya esté.
QString unir_ruta(const QString& carpeta, const QString& nombre, const QString& separador);

// La carpeta del destino que refleja nombre_dir: solo se cambia el comienzo dir_origen.
QString obtener_carpeta_espejo(const QString& nombre_dir, const QString& dir_origen,
                               const QString& dir_destino);

// El último trozo de la ruta cortada por el separador (la ruta entera si no lo tiene).
QString obtener_ultimo_elemento(const QString& ruta, const QString& separador);

// El último elemento, contando "/" y la barra invertida como separadores.
QString obtener_ultimo_elemento_cualquier_barra(const QString& ruta);

// Carpeta padre de una ruta. En Windows cuentan "/" y la barra invertida, y la raíz
// de una unidad conserva su separador; en Linux solo "/". Vacía si no hay separador.
QString obtener_carpeta_padre(const QString& ruta, bool reglas_windows);

// Verdadero si la ruta no depende de la carpeta de trabajo: empieza por una barra
// o, con las reglas de Windows, por una unidad ("C:").
bool es_ruta_absoluta(const QString& ruta, bool reglas_windows);

// Toda ruta que se da a Ghostscript es absoluta o empieza por "./" (".\" en Windows):
// así "-", "@", "|" o "%dispositivo%" al comienzo son solo parte de un nombre.
QString proteger_ruta_para_gs(const QString& ruta, bool reglas_windows);

// Lo mismo con las reglas del sistema en que se ejecuta: así va toda ruta que recibe
// un hijo, Ghostscript, el comprobador o el reductor.
inline QString proteger_ruta_para_hijo(const QString& ruta)
{
    return proteger_ruta_para_gs(ruta, obtener_reglas_windows());
}

// En -sOutputFile "%" es una plantilla de número de página; "%%" es un "%" literal.
QString escapar_plantilla_salida(const QString& ruta);
