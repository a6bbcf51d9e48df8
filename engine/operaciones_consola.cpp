// SPDX-License-Identifier: GPL-3.0-or-later
#include "operaciones_consola.h"

#include "consola.h"

// Console lines are passed on unchanged: normal ones to standard output, error ones to standard
// error.
void OperacionesConConsolaEstandar::escribir_consola(const QString& linea)
{
    escribir_salida_estandar(linea);
}

void OperacionesConConsolaEstandar::escribir_consola_error(const QString& linea)
{
    escribir_error_estandar(linea);
}

void OperacionesConsola::establecer_estado_label(const QString& texto)
{
    escribir_salida_estandar(QStringLiteral("estado: ") + texto);
}

void OperacionesConsola::establecer_estado_progressbar(double porcentaje)
{
    // Progress is printed with three decimals; for example, 12.5 becomes "progreso: 12.500".
    escribir_salida_estandar(QStringLiteral("progreso: ") + QString::number(porcentaje, 'f', 3));
}

void OperacionesConsola::mostrar_error(const QString& mensaje)
{
    // The error box becomes one line on standard output, prefixed "error: ".
    escribir_salida_estandar(QStringLiteral("error: ") + mensaje);
}
