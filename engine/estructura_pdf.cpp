// SPDX-License-Identifier: GPL-3.0-or-later
#include "estructura_pdf.h"

#include "rutas_fs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>

#include <cstdio>
#include <exception>

namespace {
bool tiene_campos(QPDF& pdf)
{
    QPDFObjectHandle formulario = pdf.getRoot().getKey("/AcroForm");
    if (!formulario.isDictionary())
        return false;
    QPDFObjectHandle campos = formulario.getKey("/Fields");
    return campos.isArray() && campos.getArrayNItems() > 0;
}

bool tiene_firma_con_valor(QPDF& pdf)
{
    QPDFAcroFormDocumentHelper ayudante(pdf);
    for (QPDFFormFieldObjectHelper& campo : ayudante.getFormFields()) {
        if (campo.getFieldType() == "/Sig" && !campo.getValue().isNull())
            return true;
    }
    return false;
}
}

EstructuraPdf leer_estructura_pdf(const QString& ruta)
{
    EstructuraPdf estructura;
    // Se abre aquí para dar a libqpdf los bytes exactos del nombre.
    std::FILE* archivo = abrir_para_leer(ruta);
    if (!archivo)
        return estructura;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    try {
        pdf.processFile(ruta.toUtf8().constData(), archivo, true);
    } catch (const QPDFExc& fallo) {
        // Sin la contraseña de apertura no se puede leer, pero se sabe que está cifrado.
        estructura.cifrado = fallo.getErrorCode() == qpdf_e_password;
        return estructura;
    } catch (const std::exception&) {
        return estructura;
    }
    try {
        estructura.cifrado = pdf.isEncrypted();
        estructura.paginas = static_cast<int>(pdf.getAllPages().size());
        estructura.formulario = tiene_campos(pdf);
        // Una firma es un campo: sin campos no hay que recorrer las anotaciones.
        estructura.firmado = estructura.formulario && tiene_firma_con_valor(pdf);
        estructura.legible = true;
    } catch (const std::exception&) {
        return estructura;
    }
    estructura.con_avisos = pdf.anyWarnings();
    return estructura;
}
