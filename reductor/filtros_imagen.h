// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/Buffer.hh>
#include <qpdf/Constants.h>
#include <qpdf/QPDFObjectHandle.hh>

#include <memory>

// Las muestras de una imagen salen de libqpdf, que deshace sus filtros sin pérdida
// (Flate, LZW, RunLength, los ASCII) a este nivel; un JPEG, no. Lo que se puede leer
// lo dice él, con los parámetros de cada filtro, y no una lista aparte.
constexpr qpdf_stream_decode_level_e nivel_sin_perdida = qpdf_dl_specialized;

// Verdadero si libqpdf sabe deshacer a ese nivel todos los filtros del flujo.
bool libqpdf_deshace(QPDFObjectHandle flujo);

// Un flujo aparte, del mismo documento, con los datos dados bajo los filtros que la
// imagen pone delante de su JPEG: nadie lo dibuja ni se escribe.
QPDFObjectHandle flujo_previo_al_jpeg(QPDFObjectHandle imagen, std::shared_ptr<Buffer> datos);
