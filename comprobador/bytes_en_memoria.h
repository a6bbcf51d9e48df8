// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <poppler-global.h>

#include <QByteArray>
#include <QString>

#include <optional>

// Poppler lee un archivo a trozos de unos cientos de bytes, con una llamada al sistema
// cada uno; leído antes en memoria, cada página cuesta bastante menos. Más que esto no
// se copia: se lee del disco.
constexpr qint64 bytes_maximos_en_memoria = 128LL * 1024 * 1024;

// Los bytes del archivo con cola detrás, para Poppler; nada si no se pueden leer,
// pasan de bytes_maximos_en_memoria o el archivo no mide tamano_esperado (si se da).
std::optional<poppler::byte_array> leer_en_memoria(const QString& ruta, const QByteArray& cola = {},
                                                    std::optional<qint64> tamano_esperado = std::nullopt);
