// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class Cancelacion;

// Lo que dice el comprobador, el programa aparte que lee los PDF: este proceso no
// analiza nunca un PDF ajeno, así que uno dañado no lo cuelga ni lo tumba.
struct Comprobacion {
    enum class Estado {
        apto,       // el original se puede dar a Ghostscript
        protegido,  // cifrado, firmado o con formulario: no se toca
        conservar,  // Ghostscript perdería algo de él: se copia tal cual (motivo)
        fiel,       // el resultado puede sustituir al original
        infiel,     // no puede (motivo)
        fallo,      // el comprobador no dio veredicto (motivo)
        cancelado,
    };
    Estado estado = Estado::fallo;
    QString motivo;
};

// Antes de Ghostscript: qué es el original.
Comprobacion pedir_examen(const QString& comprobador, const QString& original, Cancelacion& cancelacion,
                          qint64 limite_ms);

// Después: si el resultado conserva todo lo que un lector ve, busca y usa del original.
Comprobacion pedir_comparacion(const QString& comprobador, const QString& original, const QString& resultado,
                               Cancelacion& cancelacion, qint64 limite_ms);
