// SPDX-License-Identifier: GPL-3.0-or-later
// Marca un PDF como PDF/A-2b, como lo dejan los programas de OCR de oficina: metadatos
// XMP con pdfaid, un OutputIntent con su perfil de color y nada más cambiado. Solo
// hace muestras para el bench; no comprueba que el archivo cumpla la norma.
//   marcar_pdfa ENTRADA PERFIL.icc SALIDA
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

namespace {
const std::string xmp = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:pdfaid="http://www.aiim.org/pdfa/ns/id/">
   <pdfaid:part>2</pdfaid:part>
   <pdfaid:conformance>B</pdfaid:conformance>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("Uso: marcar_pdfa ENTRADA PERFIL.icc SALIDA\n", stderr);
        return 2;
    }
    try {
        QPDF pdf;
        pdf.processFile(argv[1]);
        QPDFObjectHandle raiz = pdf.getRoot();
        QPDFObjectHandle metadatos = QPDFObjectHandle::newStream(&pdf, xmp);
        metadatos.replaceDict(QPDFObjectHandle::parse("<< /Type /Metadata /Subtype /XML >>"));
        raiz.replaceKey("/Metadata", metadatos);
        std::ifstream archivo_perfil(argv[2], std::ios::binary);
        const std::string bytes_perfil((std::istreambuf_iterator<char>(archivo_perfil)), std::istreambuf_iterator<char>());
        QPDFObjectHandle perfil = QPDFObjectHandle::newStream(&pdf, bytes_perfil);
        perfil.replaceDict(QPDFObjectHandle::parse("<< /N 3 >>"));
        QPDFObjectHandle intento = QPDFObjectHandle::parse(
            "<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) >>");
        intento.replaceKey("/DestOutputProfile", perfil);
        raiz.replaceKey("/OutputIntents", QPDFObjectHandle::newArray({pdf.makeIndirectObject(intento)}));
        QPDFWriter escritor(pdf, argv[3]);
        escritor.write();
    } catch (const std::exception& fallo) {
        std::fprintf(stderr, "%s\n", fallo.what());
        return 1;
    }
    return 0;
}
