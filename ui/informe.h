// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reduccion_arbol.h"

#include <QString>

// El aviso tras una reducción con archivos sin reducir, protegidos o sin escribir;
// vacío si no hubo ninguno.
QString componer_informe(const ResultadoReduccion& resultado);

// Las mismas listas enteras, ordenadas y con su motivo, para el texto de detalle de la caja.
QString componer_detalle(const ResultadoReduccion& resultado);

// Verdadero si algún archivo quedó sin copia: el aviso lleva entonces el icono de error.
bool hay_archivos_sin_escribir(const ResultadoReduccion& resultado);

// "Tamaño: " con lo leído y lo escrito en las unidades de un explorador de archivos.
QString componer_tamano(qint64 bytes_leidos, qint64 bytes_escritos);

// "Copiados sin cambios: N." bajo la línea del tamaño; vacío si no hubo ninguno.
QString componer_copiados(const ResultadoReduccion& resultado);
