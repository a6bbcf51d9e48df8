// SPDX-License-Identifier: GPL-3.0-or-later
#include "ejecucion_gs.h"

QStringList obtener_argumentos_gs(const QString& ruta_salida, const QString& ruta_entrada)
{
    return {
        QStringLiteral("-sDEVICE=pdfwrite"),
        QStringLiteral("-dCompatibilityLevel=1.4"),
        QStringLiteral("-dPDFSETTINGS=/ebook"),
        QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dBATCH"),
        QStringLiteral("-dQUIET"),
        // Ghostscript lee un PDF ajeno: sin acceso a archivos ni órdenes fuera de los suyos.
        QStringLiteral("-dSAFER"),
        // Sin esto un PDF roto sale con código 0 y una página en blanco más pequeña.
        QStringLiteral("-dPDFSTOPONERROR"),
        // Sin esto Ghostscript gira las páginas según hacia dónde corre su texto.
        QStringLiteral("-dAutoRotatePages=/None"),
        QStringLiteral("-sOutputFile=") + ruta_salida,
        ruta_entrada,
    };
}
