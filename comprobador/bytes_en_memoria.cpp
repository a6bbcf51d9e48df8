// SPDX-License-Identifier: GPL-3.0-or-later
#include "bytes_en_memoria.h"

#include <QFile>

#include <algorithm>

// Reads the whole file into one buffer sized for the file plus the tail, then copies the tail
// after the file's bytes: a 100-byte file with a 4-byte tail gives 104 bytes. It returns nothing
// if the file cannot be opened, is too large, does not have the expected size, or gives fewer
// bytes than its size.
std::optional<poppler::byte_array> leer_en_memoria(const QString& ruta, const QByteArray& cola,
                                                    std::optional<qint64> tamano_esperado)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 tamano = archivo.size();
    if (tamano > bytes_maximos_en_memoria || (tamano_esperado && tamano != *tamano_esperado))
        return std::nullopt;
    poppler::byte_array bytes(static_cast<size_t>(tamano) + static_cast<size_t>(cola.size()));
    if (archivo.read(bytes.data(), tamano) != tamano)
        return std::nullopt;
    std::copy(cola.cbegin(), cola.cend(), bytes.begin() + static_cast<std::ptrdiff_t>(tamano));
    return bytes;
}
