// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombre_dct.h"

#include <QByteArray>
#include <QFile>

namespace {
constexpr char nombre[] = "/DCT";
constexpr qsizetype largo = sizeof(nombre) - 1;
// Se lee a trozos: un resultado de cientos de MB no se copia entero a memoria.
constexpr qint64 trozo = 64 * 1024;
}

bool nombra_dct(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return true;
    // Los últimos bytes de cada trozo pasan al siguiente: el nombre puede quedar partido.
    QByteArray arrastrados;
    while (true) {
        const QByteArray nuevos = archivo.read(trozo);
        if (nuevos.isEmpty())
            return archivo.error() != QFileDevice::NoError;
        const QByteArray juntos = arrastrados + nuevos;
        if (juntos.contains(nombre))
            return true;
        arrastrados = juntos.right(largo - 1);
    }
}
