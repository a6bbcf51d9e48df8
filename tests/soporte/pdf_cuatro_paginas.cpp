// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_cuatro_paginas.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>

namespace {
using Objeto = QPDFObjectHandle;

// Un degradado suave: reducido a la mitad se ve igual.
std::string pixeles_degradado(int lado)
{
    std::string pixeles;
    // The buffer holds interleaved RGB, three bytes per pixel, in lado × lado pixels.
    pixeles.reserve(static_cast<size_t>(lado) * static_cast<size_t>(lado) * 3);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            // Red grows with x and green with y, from 0 to 255. For lado 400, x = 399 gives
            // 399·255/399 = 255 and x = 200 gives 127. Blue stays at 160. lado must be at least 2,
            // because lado − 1 is the divisor.
            pixeles += static_cast<char>(x * 255 / (lado - 1));
            pixeles += static_cast<char>(y * 255 / (lado - 1));
            pixeles += static_cast<char>(160);
        }
    return pixeles;
}

Objeto foto(QPDF& pdf, CambioPaginas cambio)
{
    // 400 píxeles en 100 puntos son 288 ppp; reducida, 158: lo que deja el reductor.
    const int lado = cambio == CambioPaginas::foto_reducida ? 220 : 400;
    // foto_negra never selects the reduced size, so lado stays 400 and the all-zero buffer still
    // matches /Width and /Height.
    const std::string pixeles = cambio == CambioPaginas::foto_negra ? std::string(400 * 400 * 3, '\0')
                                                                     : pixeles_degradado(lado);
    // The stream has no /Filter, so its data is the raw samples. Its length must equal Width ×
    // Height × 3 for 8-bit DeviceRGB.
    Objeto imagen = Objeto::newStream(&pdf, pixeles);
    imagen.getDict().replaceKey("/Type", Objeto::newName("/XObject"));
    imagen.getDict().replaceKey("/Subtype", Objeto::newName("/Image"));
    imagen.getDict().replaceKey("/Width", Objeto::newInteger(lado));
    imagen.getDict().replaceKey("/Height", Objeto::newInteger(lado));
    imagen.getDict().replaceKey("/ColorSpace", Objeto::newName("/DeviceRGB"));
    imagen.getDict().replaceKey("/BitsPerComponent", Objeto::newInteger(8));
    return imagen;
}

Objeto flujo(QPDF& pdf, const std::string& datos, const std::string& diccionario = "<< >>")
{
    Objeto nuevo = Objeto::newStream(&pdf, datos);
    // The dictionary text is parsed, and each of its keys is copied into the new stream's
    // dictionary. The default "<< >>" adds none.
    Objeto claves = Objeto::parse(diccionario);
    for (const std::string& clave : claves.getKeys())
        nuevo.getDict().replaceKey(clave, claves.getKey(clave));
    return nuevo;
}

// Dos glifos: "a", un rectángulo; "b", un triángulo. Poppler lee sus nombres como letras.
Objeto fuente_type3(QPDF& pdf, CambioPaginas cambio)
{
    // The d1 operator gives width 600 and the bounding box 0 0 500 700, and the rectangle fills
    // that box. The extra newline for glifo_sin_verse changes the stream's bytes but not what it
    // draws.
    std::string glifo_a = "600 0 0 0 500 700 d1\n0 0 500 700 re f\n";
    if (cambio == CambioPaginas::glifo_sin_verse)
        glifo_a += "\n";
    // FontMatrix 0.001 turns glyph units into text space, so a width of 600 advances 0.6 of the
    // font size. Differences maps codes 97 and 98 to /a and /b, the same names as the /CharProcs
    // keys.
    Objeto fuente = Objeto::parse("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 700]"
                                  " /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 97 /LastChar 98 /Widths [600 600]"
                                  " /Encoding << /Type /Encoding /Differences [97 /a /b] >> /Resources << >> >>");
    Objeto glifos = Objeto::newDictionary();
    glifos.replaceKey("/a", flujo(pdf, glifo_a));
    glifos.replaceKey("/b", flujo(pdf, "600 0 0 0 500 700 d1\n0 0 m 500 0 l 250 700 l f\n"));
    fuente.replaceKey("/CharProcs", glifos);
    return pdf.makeIndirectObject(fuente);
}

Objeto helvetica(QPDF& pdf)
{
    return pdf.makeIndirectObject(
        Objeto::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
}

std::string texto(const std::string& frase, int y)
{
    // The text is set in Helvetica (/F2) at 18 points, starting at x = 72. frase is placed between
    // the parentheses exactly as given.
    return "BT /F2 18 Tf 72 " + std::to_string(y) + " Td (" + frase + ") Tj ET\n";
}

Objeto pagina(QPDF& pdf, const std::string& contenido, Objeto recursos)
{
    // The page gets no /MediaBox of its own, so it inherits the one set on /Pages further down.
    Objeto nueva = pdf.makeIndirectObject(Objeto::parse("<< /Type /Page >>"));
    nueva.replaceKey("/Contents", flujo(pdf, contenido));
    nueva.replaceKey("/Resources", recursos);
    return nueva;
}

// Un recuadro rojo con su nota emergente, que vuelve a él por /Parent.
Objeto nota(QPDF& pdf, CambioPaginas cambio)
{
    // The red stroke is 4 wide and inset by 2 on each side, so it stays inside the 100 × 50 BBox,
    // which matches the size of /Rect.
    std::string apariencia = "1 0 0 RG 4 w 2 2 96 46 re S\n";
    if (cambio == CambioPaginas::apariencia_sin_verse)
        apariencia += "\n";
    Objeto recuadro = pdf.makeIndirectObject(
        Objeto::parse("<< /Type /Annot /Subtype /Square /Rect [100 100 200 150] /C [1 0 0] /F 4 >>"));
    Objeto normal = flujo(pdf, apariencia, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 50] >>");
    recuadro.replaceKey("/AP", Objeto::parse("<< >>"));
    recuadro.getKey("/AP").replaceKey("/N", normal);
    Objeto emergente = pdf.makeIndirectObject(
        Objeto::parse("<< /Type /Annot /Subtype /Popup /Rect [300 100 400 200] /Open false >>"));
    // The popup and its square point at each other through /Parent and /Popup.
    emergente.replaceKey("/Parent", recuadro);
    recuadro.replaceKey("/Popup", emergente);
    return Objeto::newArray({recuadro, emergente});
}

std::string escribir(QPDF& pdf, bool como_resultado)
{
    QPDFWriter escritor(pdf);
    escritor.setOutputMemory();
    // When written as a result, the objects are packed into object streams. Otherwise every object
    // is written on its own.
    escritor.setObjectStreamMode(como_resultado ? qpdf_o_generate : qpdf_o_disable);
    escritor.write();
    auto datos = escritor.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(datos->getBuffer()), datos->getSize());
}
}

QByteArray crear_pdf_de_cuatro_paginas(CambioPaginas cambio, bool como_resultado, bool compartidos)
{
    QPDF pdf;
    // The document starts with just a catalog and an empty page tree.
    pdf.emptyPDF();
    Objeto tipo3 = fuente_type3(pdf, cambio);
    Objeto f2 = helvetica(pdf);
    // La fuente Type 3 solo está en los recursos de la primera.
    const auto recursos = [&](bool con_type3) {
        // Each call parses a new direct dictionary. r1 to r4 are therefore separate unless
        // compartidos joins them below.
        Objeto r = Objeto::parse("<< /XObject << >> /Font << >> >>");
        if (con_type3)
            r.getKey("/Font").replaceKey("/F1", tipo3);
        r.getKey("/Font").replaceKey("/F2", f2);
        return r;
    };
    std::string marco = "0.2 0.4 0.8 rg 0 0 100 100 re f\n";
    if (cambio == CambioPaginas::formulario_sin_verse)
        marco += "\n";
    Objeto r1 = recursos(true);
    Objeto r2 = recursos(compartidos);
    Objeto r3 = recursos(false);
    Objeto r4 = recursos(false);
    r2.getKey("/XObject").replaceKey("/Foto", foto(pdf, cambio));
    r3.getKey("/XObject").replaceKey("/Marco",
                                    flujo(pdf, marco, "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>"));
    // Como un procesador de textos: unos mismos recursos, con todo, para cada página.
    if (compartidos) {
        // The /Foto image and the /Marco form are gathered into one indirect dictionary. Every
        // page then points to that same object.
        r1 = pdf.makeIndirectObject(r2);
        r1.getKey("/XObject").replaceKey("/Marco", r3.getKey("/XObject").getKey("/Marco"));
        r2 = r3 = r4 = r1;
    }
    // "600" and "700" have the same length, so contenido_un_byte changes a single byte of the
    // first page's content, yet it moves the Type 3 line down 100 points.
    const std::string primera_y = cambio == CambioPaginas::contenido_un_byte ? "600" : "700";
    Objeto p1 = pagina(pdf, "BT /F1 24 Tf 72 " + primera_y + " Td (abbabaab) Tj ET\n" + texto("Primera hoja", 650), r1);
    // The cm operator scales the unit image to 100 × 100 points at (150, 300), which is where the
    // 288 ppi for 400 pixels comes from.
    Objeto p2 = pagina(pdf, texto("Segunda hoja con foto", 700) + "q 100 0 0 100 150 300 cm /Foto Do Q\n", r2);
    Objeto p3 = pagina(pdf, texto("Tercera hoja", 700) + "q 1 0 0 1 300 400 cm /Marco Do Q\n", r3);
    p3.replaceKey("/Annots", nota(pdf, cambio));
    Objeto p4 = pagina(pdf, texto("Cuarta hoja", 700), r4);
    // /Rotate is always written: 180 for girada, 0 otherwise.
    p4.replaceKey("/Rotate", Objeto::newInteger(cambio == CambioPaginas::girada ? 180 : 0));

    QPDFPageDocumentHelper paginas(pdf);
    // Passing false appends each page at the end, so the order is p1 to p4.
    for (const Objeto& p : {p1, p2, p3, p4})
        paginas.addPage(QPDFPageObjectHelper(p), false);
    // La anotación dice en qué página está: vuelve a ella.
    for (Objeto& anotacion : p3.getKey("/Annots").aitems())
        anotacion.replaceKey("/P", p3);
    // caja_heredada moves the box down 50 points but keeps the 612 × 792 size. No page has a box
    // of its own, so all four inherit it.
    const char* caja = cambio == CambioPaginas::caja_heredada ? "[0 -50 612 742]" : "[0 0 612 792]";
    pdf.getRoot().getKey("/Pages").replaceKey("/MediaBox", Objeto::parse(caja));
    // Quien escribe numera primero lo de /Info: los demás objetos llevan otros números.
    if (como_resultado)
        pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(Objeto::parse("<< /Producer (otro) >>")));
    // The same flag that added /Info also turns on object streams.
    const std::string bytes = escribir(pdf, como_resultado);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
