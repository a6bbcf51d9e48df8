// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Lo que la reducción necesita saber de la estructura de un PDF. Es el único
// sitio del programa que usa libqpdf.
struct EstructuraPdf {
    bool legible = false;     // libqpdf lo abrió, aunque fuera reparándolo
    bool con_avisos = false;  // tuvo que repararlo: no está completo
    bool cifrado = false;     // con contraseña de cualquier clase
    bool firmado = false;     // un campo de firma con valor
    bool formulario = false;  // un AcroForm con al menos un campo
    int paginas = 0;

    bool protegido() const { return cifrado || firmado || formulario; }
};

EstructuraPdf leer_estructura_pdf(const QString& ruta);
