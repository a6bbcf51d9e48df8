// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reduccion_arbol.h"

#include <QString>

// La carpeta que se eligió, con las reglas de su sistema: las rutas de la caja se
// leen desde ella, que es lo que la persona conoce.
struct CarpetaElegida {
    QString ruta;
    bool reglas_windows = false;
};

// El aviso tras una reducción con archivos sin reducir, protegidos o sin escribir;
// vacío si no hubo ninguno. Cada ruta empieza por el nombre de la carpeta elegida
// ("Informes/2024/a.pdf").
QString componer_informe(const ResultadoReduccion& resultado, const CarpetaElegida& carpeta);

// Las mismas listas enteras, ordenadas y con su motivo, para el texto de detalle de la
// caja; arriba, una vez, la ruta entera de la carpeta elegida.
QString componer_detalle(const ResultadoReduccion& resultado, const CarpetaElegida& carpeta);

// Verdadero si algún archivo quedó sin copia: el aviso lleva entonces el icono de error.
bool hay_archivos_sin_escribir(const ResultadoReduccion& resultado);

// "Tamaño: " con lo leído y lo escrito en las unidades de un explorador de archivos.
QString componer_tamano(qint64 bytes_leidos, qint64 bytes_escritos);

// "Copiados sin cambios: N." bajo la línea del tamaño; vacío si no hubo ninguno.
QString componer_copiados(const ResultadoReduccion& resultado);

// El texto de la notificación del final: la línea del tamaño y, si los hay, cuántos
// archivos no se redujeron y cuántos no se escribieron.
QString componer_aviso_fin(const ResultadoReduccion& resultado);
