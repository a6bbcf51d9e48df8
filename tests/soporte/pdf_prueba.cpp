// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_prueba.h"

#include "arbol_prueba.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>

namespace {
// libqpdf lee de la memoria sin copiarla: los bytes viven junto al documento.
struct PdfEnMemoria {
    // Declared before pdf, so it is built first and destroyed last: the parsed document keeps
    // pointing into these bytes for as long as it exists.
    std::string bytes;
    QPDF pdf;

    // The figure count only passes through to crear_pdf_sin_comprimir; every writer in this file
    // starts from that base.
    explicit PdfEnMemoria(int figuras = 2000)
    {
        const QByteArray base = crear_pdf_sin_comprimir(figuras);
        bytes.assign(base.constData(), static_cast<size_t>(base.size()));
        pdf.processMemoryFile("base.pdf", bytes.data(), bytes.size());
    }
};

// Writes the base with R6 encryption. Of the permission flags only accessibility is granted;
// extraction, assembly, annotation, form filling and other changes are denied, printing is limited
// to low quality, and the metadata is encrypted too.
QByteArray escribir_cifrado(const char* usuario, const char* propietario)
{
    PdfEnMemoria documento;
    QPDFWriter escritor(documento.pdf);
    escritor.setR6EncryptionParameters(usuario, propietario, true, false, false, false, false, false,
                                       qpdf_r3p_low, true);
    return escribir_en_memoria(escritor);
}

// Parses campo as a widget dictionary and makes that one indirect object both the only annotation
// of page 1 and the only field of a new /AcroForm. /SigFlags 3 sets both signature flags,
// signatures exist and append only, whatever the field type.
QByteArray escribir_con_campo(const std::string& campo)
{
    PdfEnMemoria documento;
    QPDF& pdf = documento.pdf;
    QPDFObjectHandle pagina = pdf.getAllPages().at(0);
    QPDFObjectHandle widget = pdf.makeIndirectObject(QPDFObjectHandle::parse(campo));
    widget.replaceKey("/P", pagina);
    pagina.replaceKey("/Annots", QPDFObjectHandle::newArray({widget}));
    QPDFObjectHandle formulario = QPDFObjectHandle::newDictionary();
    formulario.replaceKey("/Fields", QPDFObjectHandle::newArray({widget}));
    formulario.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));
    pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(formulario));
    QPDFWriter escritor(pdf);
    return escribir_en_memoria(escritor);
}
}

// setOutputMemory has to come before write. The result is then copied out of the writer's shared
// buffer, so the QByteArray stays valid after the writer is gone.
QByteArray escribir_en_memoria(QPDFWriter& escritor)
{
    escritor.setOutputMemory();
    escritor.write();
    const auto buffer = escritor.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

QByteArray crear_pdf_con_contrasena_de_propietario()
{
    return escribir_cifrado("", "propietario");
}

QByteArray crear_pdf_con_contrasena_de_usuario()
{
    return escribir_cifrado("abrir", "propietario");
}

QByteArray crear_pdf_con_formulario()
{
    return escribir_con_campo("<< /Type /Annot /Subtype /Widget /FT /Tx /T (nombre) /V (Ana)"
                              " /Rect [50 50 250 80] >>");
}

QByteArray crear_pdf_firmado()
{
    return escribir_con_campo("<< /Type /Annot /Subtype /Widget /FT /Sig /T (firma) /Rect [0 0 0 0]"
                              " /V << /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached"
                              " /ByteRange [0 10 20 30] /Contents <0000> >> >>");
}

// Each extra page is a shallow copy of the first, so all pages share its content and resources.
// With paginas at 1 or less the loop adds nothing and the base page stays alone. Streams are
// written uncompressed, and any filters they had are decoded.
QByteArray crear_pdf_de_paginas(int paginas, int figuras)
{
    PdfEnMemoria documento(figuras);
    QPDFPageDocumentHelper ayudante(documento.pdf);
    QPDFPageObjectHelper primera = ayudante.getAllPages().at(0);
    for (int n = 1; n < paginas; ++n)
        ayudante.addPage(primera.shallowCopyPage(), false);
    QPDFWriter escritor(documento.pdf);
    escritor.setCompressStreams(false);
    escritor.setStreamDataMode(qpdf_s_uncompress);
    return escribir_en_memoria(escritor);
}

QByteArray crear_pdf_interminable()
{
    // Object k of the list, counting from 0, is referenced as k + 1. Form n therefore sits at 5 +
    // n and names its child /F(n+1) at 6 + n. /Length 6 in the page content is the size of "/F0
    // Do".
    constexpr int niveles = 40;
    QList<QByteArray> objetos{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R"
                              " /Resources << /XObject << /F0 5 0 R >> >> >>",
                              "<< /Length 6 >>\nstream\n/F0 Do\nendstream"};
    for (int n = 0; n < niveles; ++n) {
        // Every form except the last draws the next one twice, so the page asks for 2^40 draws of
        // the final rectangle.
        const bool ultimo = n == niveles - 1;
        const QByteArray siguiente = "/F" + QByteArray::number(n + 1);
        const QByteArray dibujo = ultimo ? "0 0 1 1 re f" : siguiente + " Do " + siguiente + " Do";
        const QByteArray recursos =
            ultimo ? "" : "/Resources << /XObject << " + siguiente + " " + QByteArray::number(6 + n) + " 0 R >> >> ";
        objetos.append("<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] " + recursos + "/Length "
                       + QByteArray::number(dibujo.size()) + " >>\nstream\n" + dibujo + "\nendstream");
    }
    return montar_pdf(objetos);
}

QByteArray con_relleno(const QByteArray& pdf, int bytes)
{
    QPDF documento;
    documento.processMemoryFile("relleno", pdf.constData(), static_cast<size_t>(pdf.size()));
    // Bytes que no se comprimen, en un flujo que nadie dibuja.
    std::string relleno(static_cast<size_t>(bytes), '\0');
    // A linear congruential step with a fixed seed gives the same padding on every call. Only the
    // top byte of each state is kept, because the low bits of such a generator repeat with short
    // periods.
    unsigned estado = 12345;
    for (char& byte : relleno) {
        estado = estado * 1103515245u + 12345u;
        byte = static_cast<char>(estado >> 24);
    }
    // The stream hangs from the catalog under a key that nothing draws. QPDFWriter compresses it
    // by default, but random bytes barely shrink, so the file grows by about bytes.
    documento.getRoot().replaceKey("/Relleno", documento.newStream(relleno));
    QPDFWriter escritor(documento);
    return escribir_en_memoria(escritor);
}

// The page has no /Resources, so contenido can only use operators that need none. /Length counts
// only the content bytes, not the newlines around them.
QByteArray crear_pdf_de_una_pagina(const std::string& caja, const std::string& contenido)
{
    return montar_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       QByteArray::fromStdString("<< /Type /Page /Parent 2 0 R /MediaBox [" + caja + "] /Contents 4 0 R >>"),
                       "<< /Length " + QByteArray::number(static_cast<qsizetype>(contenido.size())) + " >>\nstream\n"
                           + QByteArray::fromStdString(contenido) + "\nendstream"});
}
