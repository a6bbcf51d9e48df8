// SPDX-License-Identifier: GPL-3.0-or-later
#include "consola.h"

#include <cstdio>

namespace {
void escribir_linea(std::FILE* destino, const QString& linea)
{
    const QByteArray bytes = linea.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), destino);
    std::fputc('\n', destino);
    // Se vacía en cada línea: el proceso puede quedar bloqueado esperando a un hijo.
    std::fflush(destino);
}
}

void escribir_salida_estandar(const QString& linea)
{
    escribir_linea(stdout, linea);
}

void escribir_error_estandar(const QString& linea)
{
    escribir_linea(stderr, linea);
}
