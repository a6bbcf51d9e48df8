// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <functional>

// Cómo acabó el paso de un flujo por trozos.
enum class FinFlujo { entero, pasa_del_tope, ilegible };

// Pasa los bytes de un flujo, quitados los filtros hasta `nivel`, a `recibir` trozo a
// trozo, sin guardarlos: lo que solo se resume o se cuenta no ocupa memoria. Para en
// cuanto pasa de `maximo` bytes. Ilegible si un filtro falla o, con un nivel distinto
// de qpdf_dl_none, si libqpdf no sabe quitar sus filtros.
FinFlujo pasar_flujo_por_partes(QPDFObjectHandle flujo, std::size_t maximo, qpdf_stream_decode_level_e nivel,
                                const std::function<void(const char*, std::size_t)>& recibir);
