#pragma once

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

// Una ruta de entrada que empieza por "-" o "@" se pasa como "./ruta" para que
// Ghostscript no la tome por una opción o por un archivo de argumentos.
QString proteger_ruta_entrada(const QString& ruta);

// En -sOutputFile "%" es una plantilla de número de página; "%%" es un "%" literal.
QString escapar_plantilla_salida(const QString& ruta);
