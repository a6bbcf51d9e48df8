// SPDX-License-Identifier: GPL-3.0-or-later
#include "plano_sin_dibujar.h"

#include "pdf_prueba.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <string>

namespace {
using Objeto = QPDFObjectHandle;

// Adds up the raw, still-encoded size of every image stream in the file, including images no page
// uses.
long long bytes_de_imagenes(QPDF& pdf)
{
    long long bytes = 0;
    for (Objeto& objeto : pdf.getAllObjects())
        if (objeto.isStream() && objeto.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            bytes += static_cast<long long>(objeto.getRawStreamData()->getSize());
    return bytes;
}

// Trazos en sitios de azar (siempre los mismos) hasta pasar de los bytes pedidos.
std::string trazos(long long bytes)
{
    std::string dibujo = "0.3 w 0.6 G\n";
    // A fixed seed makes the same trazos on every run, so the output size is repeatable.
    unsigned semilla = 12345;
    const auto coordenada = [&semilla] {
        semilla = semilla * 1103515245u + 12345u;
        // The integer part is 40 plus ((semilla >> 8) % 70000) / 100, so between 40 and 739,
        // followed by semilla % 100 after the point.
        return std::to_string(40 + (semilla >> 8) % 70000 / 100) + '.' + std::to_string(semilla % 100);
    };
    // The loop stops once the text is longer than bytes, so the result always exceeds the request.
    while (static_cast<long long>(dibujo.size()) <= bytes)
        dibujo += coordenada() + ' ' + coordenada() + " m " + coordenada() + ' ' + coordenada() + " l S\n";
    return dibujo;
}
}

QByteArray con_plano_sin_dibujar(const QByteArray& pdf)
{
    const std::string bytes(pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDF documento;
    documento.processMemoryFile("plano.pdf", bytes.data(), bytes.size());
    // Sin imágenes, lo bastante para que Ghostscript lo deje menor al quitarlo.
    constexpr long long minimo = 64 * 1024;
    // The size is one byte past all the images together, but never under 64 KB; for a file with
    // 100 KB of images that means trazos(102401).
    Objeto plano = Objeto::newStream(&documento, trazos(std::max(bytes_de_imagenes(documento) + 1, minimo)));
    plano.replaceDict(Objeto::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 842 842] >>"));
    // The document must have at least one page, since front() is taken with no check.
    Objeto pagina = documento.getAllPages().front();
    Objeto recursos = pagina.getKey("/Resources");
    if (!recursos.isDictionary()) {
        recursos = Objeto::newDictionary();
        pagina.replaceKey("/Resources", recursos);
    }
    Objeto formas = recursos.getKey("/XObject");
    if (!formas.isDictionary()) {
        formas = Objeto::newDictionary();
        recursos.replaceKey("/XObject", formas);
    }
    // The form is only named in the resources; no content stream calls it with Do, so it is never
    // drawn.
    formas.replaceKey("/PlanoSinDibujar", plano);
    QPDFWriter escritor(documento);
    // Uncompressed streams keep the form at its full size, and the static ID makes the same input
    // give the same bytes.
    escritor.setCompressStreams(false);
    escritor.setStaticID(true);
    return escribir_en_memoria(escritor);
}
