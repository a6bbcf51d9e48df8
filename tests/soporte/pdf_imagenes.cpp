// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_imagenes.h"

#include "pdf_prueba.h"

#include "perfil_de_salida.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_DCT.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {
using Objeto = QPDFObjectHandle;

// Builds a PDF object from its text syntax. Every dictionary literal in this file goes through
// here, so each one must be complete PDF syntax on its own.
Objeto parse(const std::string& texto)
{
    return Objeto::parse(texto);
}

// Los datos pasados por un codificador de libqpdf.
template <typename Codificador, typename Accion>
std::string codificar(const std::string& datos, Accion accion)
{
    Pl_Buffer salida("codificado");
    // The third constructor argument is the encoder's action. This lets one template serve both
    // Pl_Flate with a_deflate and Pl_RunLength with a_encode.
    Codificador codificador("codificador", &salida, accion);
    codificador.write(reinterpret_cast<const unsigned char*>(datos.data()), datos.size());
    // finish() flushes whatever the encoder still holds, such as Flate's last block. The buffer is
    // read only after it, or the output would be cut short.
    codificador.finish();
    auto bytes = salida.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
}

std::string flate(const std::string& datos)
{
    // Deflates data that is then stored with /FlateDecode as its declared filter. The bytes are
    // already compressed when they reach the stream.
    return codificar<Pl_Flate>(datos, Pl_Flate::a_deflate);
}

std::string runlength(const std::string& datos)
{
    // Produces the RunLength-encoded form used by the /RunLengthDecode case of
    // crear_pdf_con_forma.
    return codificar<Pl_RunLength>(datos, Pl_RunLength::a_encode);
}

std::string hexadecimal(const std::string& datos)
{
    std::string texto;
    for (unsigned char byte : datos) {
        // Writes two uppercase digits per byte, high nibble first. For example, byte 0xA7 gives
        // 'A' then '7', so the text is twice the input length plus one.
        texto += "0123456789ABCDEF"[byte >> 4];
        texto += "0123456789ABCDEF"[byte & 15];
    }
    // The trailing '>' is the ASCIIHexDecode end-of-data marker. It lets a decoder stop there,
    // which matters for the inline image whose data is followed by "EI".
    return texto + ">";
}

// Cada fila con el predictor PNG «ninguno» delante: lo que escribe un programa que lo pide.
std::string con_predictor_png(const std::string& muestras, size_t bytes_por_fila)
{
    std::string filas;
    // Each row is prefixed with a zero byte, PNG filter type None. With bytes_por_fila 3600 and a
    // 1200-row RGB image, the result is 1200 × 3601 bytes. If the size is not a multiple of the
    // row length, the last row is short.
    for (size_t inicio = 0; inicio < muestras.size(); inicio += bytes_por_fila)
        filas += '\0' + muestras.substr(inicio, bytes_por_fila);
    return filas;
}

std::string invertidos(std::string muestras)
{
    // Replaces each sample with 255 minus itself, so 0 becomes 255 and 200 becomes 55. The
    // cmyk_jpeg_invertido case pairs this with /Decode [1 0 …], which inverts the samples back
    // when drawn.
    for (char& muestra : muestras)
        muestra = static_cast<char>(255 - static_cast<unsigned char>(muestra));
    return muestras;
}

// Bytes que no son nada se guardan comprimidos a trozos: el tamaño sin comprimir no
// pasa nunca por la memoria.
std::string flate_de_ceros(size_t tamano)
{
    Pl_Buffer salida("flate");
    Pl_Flate flate("flate", &salida, Pl_Flate::a_deflate);
    // One 1 MiB zero buffer is reused for every write, so memory stays at one chunk plus the
    // compressed output.
    const std::string trozo(1 << 20, '\0');
    // The min() trims the final chunk. For tamano = 2.5 MiB the writes are 1, 1 and 0.5 MiB. For
    // tamano 0 the loop never runs and only an empty deflate stream is produced.
    for (size_t escrito = 0; escrito < tamano; escrito += trozo.size())
        flate.write(reinterpret_cast<const unsigned char*>(trozo.data()), std::min(trozo.size(), tamano - escrito));
    flate.finish();
    auto datos = salida.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(datos->getBuffer()), datos->getSize());
}

// Holds one QPDF under construction plus one indirect Helvetica font that every page it makes
// shares as /F1. Streams created here belong to that QPDF, pages are appended in call order, and
// escribir serialises everything built so far.
class Documento {
public:
    Documento()
    {
        // Starts from an empty document with an empty page tree, so pagina can append to it.
        pdf.emptyPDF();
        // Made indirect so each page's /F1 refers to this single object.
        fuente = pdf.makeIndirectObject(
            parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    }

    Objeto flujo(const std::string& datos, const std::string& diccionario = "<< >>")
    {
        // The data is stored as given, and the parsed dictionary's keys are then copied onto the
        // stream one by one. A /Filter passed this way only declares that the bytes are already
        // encoded, as with the bombs; nothing here encodes them.
        Objeto nuevo = Objeto::newStream(&pdf, datos);
        Objeto claves = parse(diccionario);
        for (const std::string& clave : claves.getKeys())
            nuevo.getDict().replaceKey(clave, claves.getKey(clave));
        return nuevo;
    }

    Objeto imagen(const std::string& datos, int ancho, int alto, const std::string& resto)
    {
        // resto is spliced into the dictionary text, so it must be whole key–value pairs. Callers
        // use it to supply /ColorSpace, /BitsPerComponent and, when the data is already encoded,
        // /Filter.
        return flujo(datos, "<< /Type /XObject /Subtype /Image /Width " + std::to_string(ancho) + " /Height "
                                + std::to_string(alto) + " " + resto + " >>");
    }

    Objeto foto_flate(int ancho, int alto)
    {
        // Raw 8-bit RGB samples, ancho × alto × 3 bytes, with no /Filter in the dictionary. Many
        // callers later swap the data or keys through replaceStreamData and getDict.
        return imagen(pixeles_foto(ancho, alto, 3), ancho, alto, "/ColorSpace /DeviceRGB /BitsPerComponent 8");
    }

    // Una página con /F1 (Helvetica) en sus recursos, más los que se den.
    Objeto pagina(double ancho, double alto, const std::string& contenido, Objeto recursos = Objeto::newDictionary())
    {
        // An existing /Font dictionary in recursos is reused. This way /F1 is added beside fonts
        // already there, such as /F3 in the Type 3 case, instead of replacing them.
        Objeto fuentes = recursos.getKey("/Font").isDictionary() ? recursos.getKey("/Font") : Objeto::newDictionary();
        fuentes.replaceKey("/F1", fuente);
        recursos.replaceKey("/Font", fuentes);
        // std::to_string on a double writes six decimals, so 612 becomes "612.000000", which PDF
        // reads as a real number.
        Objeto nueva = pdf.makeIndirectObject(parse("<< /Type /Page /MediaBox [0 0 " + std::to_string(ancho) + " "
                                                     + std::to_string(alto) + "] >>"));
        nueva.replaceKey("/Resources", recursos);
        nueva.replaceKey("/Contents", flujo(contenido));
        // false appends at the end, so pages keep the order of the pagina calls.
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(nueva), false);
        return nueva;
    }

    // Con /ID fijo: el mismo documento da los mismos bytes. Cifrado, como lo deja una
    // copiadora: se abre sin contraseña, y la del propietario no deja copiar ni cambiar.
    QByteArray escribir(const char* version = "1.4", bool flujos_de_objetos = false, bool cifrado = false)
    {
        QPDFWriter escritor(pdf);
        escritor.setStaticID(true);
        // Sets a floor for the version in the written header, so it is at least this value.
        escritor.setMinimumPDFVersion(version);
        if (flujos_de_objetos)
            escritor.setObjectStreamMode(qpdf_o_generate);
        if (cifrado)
            escritor.setR6EncryptionParameters("", "propietario", true, false, false, false, false, false,
                                               qpdf_r3p_full, true);
        return escribir_en_memoria(escritor);
    }

    // Public, so the builder functions add catalog and trailer entries straight to the document.
    QPDF pdf;
    Objeto fuente;
};

std::string texto(const std::string& linea, int x = 72, int y = 740)
{
    // Each call opens and closes its own BT/ET block at an absolute position. linea goes into a
    // literal string unescaped, so it must keep any parentheses balanced, as "Un (BIG) BIEN" does.
    return "BT /F1 14 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + linea + ") Tj ET\n";
}

Objeto con_xobjetos(std::initializer_list<std::pair<const std::string, Objeto>> xobjetos)
{
    // Builds a fresh resources dictionary, << /XObject << name → object … >> >>. pagina later adds
    // /Font to it.
    return Objeto::newDictionary({{"/XObject", Objeto::newDictionary(xobjetos)}});
}

// Un formulario de 100 × 100 que dibuja /Foto en todo su cuadrado.
Objeto formulario_con_foto(Documento& documento, Objeto foto, const std::string& diccionario = "")
{
    // The cm scales the image's unit square up to the 100 × 100 BBox. diccionario is spliced into
    // the form dictionary, for example a /Group entry.
    Objeto formulario = documento.flujo("q 100 0 0 100 0 0 cm /Foto Do Q\n",
                                        "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] " + diccionario + " >>");
    // The resources sit on the form itself, so /Foto resolves inside the form whatever page draws
    // it.
    formulario.getDict().replaceKey("/Resources", con_xobjetos({{"/Foto", foto}}));
    return formulario;
}

// 288 points are 4 inches. A 1200-pixel-wide image drawn that wide is 1200 / 4 = 300 ppi, with its
// lower-left corner at (72, 400).
const std::string dibujo_a_300_ppp = "q 288 0 0 288 72 400 cm /Foto Do Q\n";
}

std::string pixeles_foto(int ancho, int alto, int componentes)
{
    // The size is computed in size_t. For example, 1500 × 1000 × 3 gives 4,500,000 bytes, and
    // larger dimensions cannot overflow int.
    std::string pixeles(static_cast<size_t>(ancho) * static_cast<size_t>(alto) * static_cast<size_t>(componentes), '\0');
    // A fixed seed gives the same grain, and so the same images and PDF bytes, on every run.
    std::uint32_t semilla = 2463534242u;
    size_t n = 0;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            for (int c = 0; c < componentes; ++c) {
                // One xorshift step per sample advances the 32-bit state. The loop order y, x, c
                // writes samples row by row, interleaved, as image streams expect.
                semilla ^= semilla << 13;
                semilla ^= semilla >> 17;
                semilla ^= semilla << 5;
                // Builds a diagonal gradient offset per channel. In a 1200-wide image at x = 600,
                // y = 0: c = 0 gives 600·1·160/1200 = 80, and c = 1 gives 600·2·160/1200 + 40 =
                // 200.
                const int base = (x * (c + 1) * 160 / ancho + y * 160 / alto + c * 40) % 256;
                // semilla % 33 is 0 to 32, so the grain runs from −16 to 16.
                const int grano = static_cast<int>(semilla % 33) - 16;
                // The clamp keeps each sample a byte. For example, base 250 plus grain 16 = 266
                // becomes 255.
                pixeles[n++] = static_cast<char>(std::clamp(base + grano, 0, 255));
            }
    return pixeles;
}

std::string jpeg(const std::string& pixeles, int ancho, int alto, int componentes)
{
    // Pl_DCT compresses raw interleaved samples, so pixeles must hold ancho × alto × componentes
    // bytes. The colour space follows the count: 1 is grayscale, 3 is RGB, and any other value is
    // CMYK.
    Pl_Buffer salida("jpeg");
    // En CMYK, libjpeg escribe la marca de Adobe.
    Pl_DCT dct("dct", &salida, static_cast<JDIMENSION>(ancho), static_cast<JDIMENSION>(alto), componentes,
               componentes == 1 ? JCS_GRAYSCALE : componentes == 3 ? JCS_RGB : JCS_CMYK);
    dct.write(reinterpret_cast<const unsigned char*>(pixeles.data()), pixeles.size());
    // finish() completes the JPEG before the buffer is read.
    dct.finish();
    auto datos = salida.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(datos->getBuffer()), datos->getSize());
}


// Builds a one-page tagged document in which the marked content in the page and the structure tree
// point at each other.
QByteArray crear_pdf_etiquetado_con_foto()
{
    Documento documento;
    QPDF& pdf = documento.pdf;
    Objeto foto = documento.imagen(jpeg(pixeles_foto(1500, 1000, 3), 1500, 1000, 3), 1500, 1000,
                                   "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode");
    // The MCIDs 0 and 1 in the content are the values that the paragraph's and the figure's /K
    // name below.
    Objeto pagina = documento.pagina(612, 792,
                                     "/P << /MCID 0 >> BDC " + texto("Informe con una foto etiquetada")
                                         + "EMC\n/Figure << /MCID 1 >> BDC q 360 0 0 240 72 400 cm /Foto Do Q EMC\n",
                                     con_xobjetos({{"/Foto", foto}}));
    // /StructParents 0 is the page's key into /ParentTree. Entry 0 there lists the elements in
    // MCID order: index 0 is the paragraph and index 1 is the figure.
    pagina.replaceKey("/StructParents", Objeto::newInteger(0));
    Objeto arbol = pdf.makeIndirectObject(parse("<< /Type /StructTreeRoot >>"));
    Objeto raiz_documento = pdf.makeIndirectObject(parse("<< /Type /StructElem /S /Document >>"));
    Objeto parrafo = pdf.makeIndirectObject(parse("<< /Type /StructElem /S /P /K 0 >>"));
    Objeto figura = pdf.makeIndirectObject(parse("<< /Type /StructElem /S /Figure /K 1 /Alt (Una foto de prueba) >>"));
    // Each leaf element points to its parent and to the page that holds its marked content.
    for (Objeto elemento : {parrafo, figura}) {
        elemento.replaceKey("/P", raiz_documento);
        elemento.replaceKey("/Pg", pagina);
    }
    raiz_documento.replaceKey("/P", arbol);
    raiz_documento.replaceKey("/K", Objeto::newArray({parrafo, figura}));
    arbol.replaceKey("/K", Objeto::newArray({raiz_documento}));
    arbol.replaceKey("/ParentTree", Objeto::newDictionary(
                                        {{"/Nums", Objeto::newArray({Objeto::newInteger(0),
                                                                     Objeto::newArray({parrafo, figura})})}}));
    // The next key is one above the only key used so far, which is 0.
    arbol.replaceKey("/ParentTreeNextKey", Objeto::newInteger(1));
    Objeto raiz = pdf.getRoot();
    raiz.replaceKey("/StructTreeRoot", arbol);
    raiz.replaceKey("/MarkInfo", parse("<< /Marked true >>"));
    raiz.replaceKey("/Lang", Objeto::newString("es-ES"));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(parse("<< /Title (Informe etiquetado) >>")));
    return documento.escribir("1.7");
}

QByteArray crear_pdf_a_escaneado()
{
    // A 288 × 360-point page is 4 × 5 inches, so the 1200 × 1500 gray scan drawn over all of it is
    // 300 ppi both ways. The OCR text is invisible because of text render mode 3.
    Documento documento;
    QPDF& pdf = documento.pdf;
    // Con los parámetros que escribe tesseract: de Flate, que un JPEG no usa.
    Objeto escaneo = documento.imagen(jpeg(pixeles_foto(1200, 1500, 1), 1200, 1500, 1), 1200, 1500,
                                      "/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode"
                                      " /DecodeParms << /BitsPerComponent 8 /Colors 1 /Columns 1200 /Predictor 1 >>");
    // La capa de texto del OCR: invisible (3 Tr) sobre el escaneo.
    documento.pagina(288, 360,
                     "q 288 0 0 360 0 0 cm /Escaneo Do Q\nBT 3 Tr /F1 12 Tf 20 300 Td (Factura numero 2024 de prueba) Tj"
                     " 0 -20 Td (Importe total cien euros) Tj ET\n",
                     con_xobjetos({{"/Escaneo", escaneo}}));
    // The packet declares PDF/A part 2, conformance B, and is followed by 200 spaces of padding
    // before the closing processing instruction.
    const std::string xmp =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" pdfaid:part=\"2\""
        " pdfaid:conformance=\"B\"/>\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>application/pdf"
        "</dc:format></rdf:Description>\n</rdf:RDF></x:xmpmeta>\n" + std::string(200, ' ') + "\n<?xpacket end=\"w\"?>";
    Objeto raiz = pdf.getRoot();
    // /Type /Metadata with /Subtype /XML makes this stream the catalog's XMP.
    raiz.replaceKey("/Metadata", documento.flujo(xmp, "<< /Type /Metadata /Subtype /XML >>"));
    // /N 3 says the profile has three components, matching the sRGB output condition named in the
    // intent.
    Objeto perfil = documento.flujo(crear_perfil_icc_rgb().toStdString(), "<< /N 3 >>");
    Objeto intento = parse("<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) >>");
    intento.replaceKey("/DestOutputProfile", perfil);
    raiz.replaceKey("/OutputIntents", Objeto::newArray({intento}));
    // Written as version 1.6 with object streams.
    return documento.escribir("1.6", true);
}

QByteArray crear_pdf_con_capas_e_imagen()
{
    Documento documento;
    QPDF& pdf = documento.pdf;
    // Two optional content groups. The content refers to them only through the /Properties names
    // oc1 and oc2.
    Objeto fotos = pdf.makeIndirectObject(parse("<< /Type /OCG /Name (Fotos) >>"));
    Objeto notas = pdf.makeIndirectObject(parse("<< /Type /OCG /Name (Notas) >>"));
    Objeto recursos = con_xobjetos({{"/Foto", documento.foto_flate(1200, 900)}});
    // /Properties maps the names used after /OC in the content to the groups. Without it, the BDC
    // operators would name nothing.
    recursos.replaceKey("/Properties", Objeto::newDictionary({{"/oc1", fotos}, {"/oc2", notas}}));
    documento.pagina(612, 792,
                     texto("Plano con capas") + "/OC /oc1 BDC q 288 0 0 216 72 300 cm /Foto Do Q EMC\n/OC /oc2 BDC "
                         + texto("Nota en otra capa", 72, 200) + "EMC\n",
                     recursos);
    Objeto propiedades = Objeto::newDictionary({{"/OCGs", Objeto::newArray({fotos, notas})}});
    // The default configuration /D lists both groups in /Order and in /ON, so both are visible
    // when the document opens.
    propiedades.replaceKey("/D", Objeto::newDictionary({{"/Order", Objeto::newArray({fotos, notas})},
                                                        {"/ON", Objeto::newArray({fotos, notas})}}));
    pdf.getRoot().replaceKey("/OCProperties", propiedades);
    // Written as 1.5, the PDF version that introduced optional content.
    return documento.escribir("1.5");
}

QByteArray crear_exportacion_con_foto_flate()
{
    Documento documento;
    // The 1200 × 900 photo drawn at 288 × 216 points (4 × 3 inches) is 300 ppi.
    documento.pagina(612, 792,
                     texto("Memoria anual con una foto") + texto("Exportada por un procesador de textos", 72, 716)
                         + "q 288 0 0 216 72 400 cm /Foto Do Q\n",
                     con_xobjetos({{"/Foto", documento.foto_flate(1200, 900)}}));
    // The /Info dictionary carries a title, an author and a producer.
    documento.pdf.getTrailer().replaceKey(
        "/Info", documento.pdf.makeIndirectObject(parse("<< /Title (Memoria anual) /Author (Ana Lopez)"
                                                        " /Producer (Procesador de textos) >>")));
    return documento.escribir("1.5");
}

// Each variant starts from a 1200 × 1200 RGB photo drawn at 300 ppi and changes one thing. Most
// cases break to the shared page at the end. en_apariencia and bajo_crypt build their page
// themselves and return early.
QByteArray crear_pdf_con_imagen(VarianteImagen variante)
{
    Documento documento;
    QPDF& pdf = documento.pdf;
    Objeto foto = documento.foto_flate(1200, 1200);
    std::string dibujo = dibujo_a_300_ppp;
    Objeto recursos = con_xobjetos({{"/Foto", foto}});
    switch (variante) {
    case VarianteImagen::reducible:
        break;
    case VarianteImagen::un_bit:
        // 150 × 1200 × 1 = 180,000 bytes is exactly 1200 rows of 150 bytes, which is 1200 one-bit
        // samples per row. The null filter stores the data raw.
        foto.replaceStreamData(pixeles_foto(150, 1200, 1), Objeto::newNull(), Objeto::newNull());
        foto.getDict().replaceKey("/ColorSpace", Objeto::newName("/DeviceGray"));
        foto.getDict().replaceKey("/BitsPerComponent", Objeto::newInteger(1));
        break;
    case VarianteImagen::mascara_de_color:
        // A colour-key mask. Pixels whose three components all fall in 0 to 20 are not painted.
        foto.getDict().replaceKey("/Mask", parse("[0 20 0 20 0 20]"));
        break;
    case VarianteImagen::a_200_ppp:
        // 432 points are 6 inches, so the 1200-pixel photo is 1200 / 6 = 200 ppi.
        dibujo = "q 432 0 0 432 72 200 cm /Foto Do Q\n";
        break;
    case VarianteImagen::dos_tamanos:
        // 1200 píxeles en 3 pulgadas son 400 ppp; en 6,67 pulgadas, 180.
        dibujo = "q 216 0 0 216 72 560 cm /Foto Do Q\nq 480 0 0 480 72 40 cm /Foto Do Q\n";
        break;
    case VarianteImagen::en_patron: {
        // A colored tiling pattern whose 100 × 100 cell draws the photo. The rectangle filled with
        // it at (400, 50) shows one cell, beside the main 300-ppi draw.
        Objeto patron = documento.flujo("q 100 0 0 100 0 0 cm /Foto Do Q\n",
                                        "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1"
                                        " /BBox [0 0 100 100] /XStep 100 /YStep 100 >>");
        patron.getDict().replaceKey("/Resources", con_xobjetos({{"/Foto", foto}}));
        recursos.replaceKey("/Pattern", Objeto::newDictionary({{"/P1", patron}}));
        dibujo += "q /Pattern cs /P1 scn 400 50 100 100 re f Q\n";
        break;
    }
    case VarianteImagen::en_apariencia: {
        // A Stamp annotation whose normal appearance /N is a form drawing the photo. The page is
        // made here so that /Annots can be set on the page pagina returns.
        Objeto anotacion = pdf.makeIndirectObject(parse("<< /Type /Annot /Subtype /Stamp /Rect [400 50 500 150] >>"));
        anotacion.replaceKey("/AP", Objeto::newDictionary({{"/N", formulario_con_foto(documento, foto)}}));
        documento.pagina(612, 792, texto("Sello") + dibujo, recursos).replaceKey("/Annots",
                                                                                 Objeto::newArray({anotacion}));
        return documento.escribir();
    }
    case VarianteImagen::en_glifo_type3:
    case VarianteImagen::en_glifo_sin_recursos: {
        // d0 gives the glyph a width of 1000 glyph units, and /FontMatrix 0.001 maps those to one
        // text unit. At 72 Tf the glyph, and the photo inside it, covers 72 × 72 points, so 1200
        // pixels over 1 inch is 1200 ppi.
        Objeto glifo = documento.flujo("1000 0 d0 q 1000 0 0 1000 0 0 cm /Foto Do Q\n");
        Objeto fuente = pdf.makeIndirectObject(parse(
            "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
            " /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [1000] >>"));
        fuente.replaceKey("/CharProcs", Objeto::newDictionary({{"/a", glifo}}));
        // Only en_glifo_type3 gives the font its own /Resources. In en_glifo_sin_recursos, /Foto
        // can only be found in the page's resources, which do hold it.
        if (variante == VarianteImagen::en_glifo_type3)
            fuente.replaceKey("/Resources", con_xobjetos({{"/Foto", foto}}));
        // Sets /Font to hold just /F3. pagina then adds /F1 beside it.
        recursos.replaceKey("/Font", Objeto::newDictionary({{"/F3", fuente}}));
        dibujo += "BT /F3 72 Tf 400 50 Td (a) Tj ET\n";
        break;
    }
    case VarianteImagen::en_grupo_de_mascara: {
        // A luminosity soft mask whose group /G is a transparency form drawing the photo. The blue
        // rectangle drawn under /GS1 is masked by it.
        Objeto grupo = formulario_con_foto(documento, foto, "/Group << /S /Transparency /CS /DeviceRGB >>");
        Objeto estado = parse("<< /Type /ExtGState /SMask << /Type /Mask /S /Luminosity >> >>");
        estado.getKey("/SMask").replaceKey("/G", grupo);
        recursos.replaceKey("/ExtGState", Objeto::newDictionary({{"/GS1", estado}}));
        dibujo += "q /GS1 gs 0 0 1 rg 400 50 100 100 re f Q\n";
        break;
    }
    case VarianteImagen::demasiado_grande:
        // 13000 × 13000 one-byte gray samples make 169,000,000 zero bytes, compressed in chunks,
        // so /FlateDecode is declared for data that is already deflated. /BitsPerComponent stays 8
        // from foto_flate.
        foto.replaceStreamData(flate_de_ceros(13000ull * 13000ull), Objeto::newName("/FlateDecode"), Objeto::newNull());
        foto.getDict().replaceKey("/Width", Objeto::newInteger(13000));
        foto.getDict().replaceKey("/Height", Objeto::newInteger(13000));
        foto.getDict().replaceKey("/ColorSpace", Objeto::newName("/DeviceGray"));
        // 576 points are 8 inches, so the 13000-pixel image is 1625 ppi.
        dibujo = "q 576 0 0 576 18 100 cm /Foto Do Q\n";
        break;
    case VarianteImagen::cmyk:
        // Four components, so 1200 × 1200 × 4 = 5,760,000 bytes under /DeviceCMYK.
        foto.replaceStreamData(pixeles_foto(1200, 1200, 4), Objeto::newNull(), Objeto::newNull());
        foto.getDict().replaceKey("/ColorSpace", Objeto::newName("/DeviceCMYK"));
        break;
    case VarianteImagen::indexada: {
        foto.replaceStreamData(pixeles_foto(1200, 1200, 1), Objeto::newNull(), Objeto::newNull());
        std::string paleta;
        // A 256-entry palette of 3 bytes per entry, 768 bytes in all. Entry n is (n, 255 − n, n /
        // 2); for example, entry 10 is (10, 245, 5). The hival 255 matches the 256 entries.
        for (int n = 0; n < 256; ++n)
            paleta += {static_cast<char>(n), static_cast<char>(255 - n), static_cast<char>(n / 2)};
        foto.getDict().replaceKey("/ColorSpace", Objeto::newArray({Objeto::newName("/Indexed"),
                                                                    Objeto::newName("/DeviceRGB"),
                                                                    Objeto::newInteger(255), Objeto::newString(paleta)}));
        break;
    }
    case VarianteImagen::en_linea: {
        // En hexadecimal: ningún byte de la imagen puede parecer su final (EI).
        dibujo = "q 72 0 0 72 72 400 cm BI /W 300 /H 300 /CS /G /BPC 8 /F /AHx ID\n"
                 + hexadecimal(pixeles_foto(300, 300, 1)) + "\nEI Q\n";
        break;
    }
    case VarianteImagen::jpx:
        // 40,000 copies of one byte, declared as /JPXDecode. /ColorSpace and /BitsPerComponent
        // stay from foto_flate.
        foto.replaceStreamData(std::string(40000, '\x5a'), Objeto::newName("/JPXDecode"), Objeto::newNull());
        break;
    case VarianteImagen::mascara_con_matte: {
        // The photo gets a same-size gray soft mask. /Matte names the colour the photo's samples
        // are taken as already blended with.
        Objeto mascara = documento.imagen(pixeles_foto(1200, 1200, 1), 1200, 1200,
                                          "/ColorSpace /DeviceGray /BitsPerComponent 8 /Matte [0 0 0]");
        foto.getDict().replaceKey("/SMask", mascara);
        break;
    }
    case VarianteImagen::sin_dibujar:
        // The photo stays in the page resources, but the content never draws it.
        dibujo.clear();
        break;
    case VarianteImagen::jpeg_sin_transformacion:
        // /ColorTransform 0 in the DCT parameters tells a decoder not to convert the JPEG's
        // components from YCbCr to RGB.
        foto.replaceStreamData(jpeg(pixeles_foto(1200, 1200, 3), 1200, 1200, 3), Objeto::newName("/DCTDecode"),
                               parse("<< /ColorTransform 0 >>"));
        break;
    case VarianteImagen::datos_danados:
        // 40,000 repeated bytes declared as /FlateDecode; they do not form a zlib stream.
        foto.replaceStreamData(std::string(40000, '\x5a'), Objeto::newName("/FlateDecode"), Objeto::newNull());
        break;
    case VarianteImagen::predictor_desconocido:
        // Leídos sin deshacer, sus bytes pasarían por las muestras.
        foto.replaceStreamData(pixeles_foto(1200, 1200, 3), Objeto::newName("/FlateDecode"),
                               parse("<< /Predictor 3 >>"));
        break;
    case VarianteImagen::bajo_crypt: {
        // libqpdf quita el /Crypt al escribir: se escribe otro nombre del mismo largo, que
        // deja en su sitio la tabla de referencias, y se cambia después.
        foto.replaceStreamData(pixeles_foto(1200, 1200, 3), Objeto::newName("/Cxypt"), Objeto::newNull());
        // /Cxypt and /Crypt are both six characters. QByteArray::replace then swaps every
        // occurrence in the written bytes without moving any offset.
        documento.pagina(612, 792, texto("Una imagen en una pagina") + dibujo, recursos);
        return documento.escribir().replace("/Cxypt", "/Crypt");
    }
    case VarianteImagen::jpeg_mayor: {
        std::string datos = jpeg(pixeles_foto(1200, 1200, 1), 1200, 1200, 1);
        // Tras la marca SOF0 vienen su largo (2 bytes), la precisión (1), el alto y el ancho (2 y 2).
        const size_t sof = datos.find("\xFF\xC0");
        // Writes 40000 big-endian (0x9C, 0x40) into the height at sof + 5 and the width at sof +
        // 7. The header then claims 40000 × 40000 while the scan data still encodes 1200 × 1200.
        for (size_t n : {sof + 5, sof + 7}) {
            datos[n] = static_cast<char>(40000 >> 8);
            datos[n + 1] = static_cast<char>(40000 & 255);
        }
        foto.replaceStreamData(datos, Objeto::newName("/DCTDecode"), Objeto::newNull());
        foto.getDict().replaceKey("/ColorSpace", Objeto::newName("/DeviceGray"));
        break;
    }
    case VarianteImagen::jpeg_dos_inicios: {
        const std::string datos = jpeg(pixeles_foto(1200, 1200, 3), 1200, 1200, 3);
        // The first two bytes, the JPEG start-of-image marker, are prepended again, so the stream
        // begins with that marker twice.
        foto.replaceStreamData(datos.substr(0, 2) + datos, Objeto::newName("/DCTDecode"), Objeto::newNull());
        break;
    }
    case VarianteImagen::no_sale_menor: {
        // Con el predictor PNG «arriba», cada fila igual a la anterior es solo ceros:
        // en Flate no ocupa casi nada.
        std::string filas;
        // Each row is 1201 bytes: the PNG Up filter byte 2, then 1200 samples. Row 0 is a ramp (x
        // = 600 gives 127, x = 1199 gives 255), and every later row is zeros. /Predictor 12 with
        // /Columns 1200 and the default single 8-bit component undoes that.
        for (int y = 0; y < 1200; ++y) {
            filas += '\x02';
            for (int x = 0; x < 1200; ++x)
                filas += y == 0 ? static_cast<char>(x * 255 / 1199) : '\0';
        }
        foto.replaceStreamData(flate(filas), Objeto::newName("/FlateDecode"), parse("<< /Predictor 12 /Columns 1200 >>"));
        foto.getDict().replaceKey("/ColorSpace", Objeto::newName("/DeviceGray"));
        break;
    }
    }
    // The shared page for every variant that broke out of the switch, written at the default
    // version 1.4.
    documento.pagina(612, 792, texto("Una imagen en una pagina") + dibujo, recursos);
    return documento.escribir();
}

// Stores the same 1200 × 1200 photo under one filter chain, sample depth or colour space per
// FormaGuardada value. The page and its 300-ppi draw are the same in every case.
QByteArray crear_pdf_con_forma(FormaGuardada forma)
{
    Documento documento;
    Objeto foto = documento.foto_flate(1200, 1200);
    Objeto diccionario = foto.getDict();
    const std::string rgb = pixeles_foto(1200, 1200, 3);
    const auto guardar = [&](const std::string& datos, const char* filtros, const char* parametros = "null") {
        // Filters are listed in decoding order. For [/FlateDecode /DCTDecode] a reader inflates
        // first, then decodes the JPEG, so the data is built the other way round: JPEG first, then
        // deflate.
        foto.replaceStreamData(datos, parse(filtros), parse(parametros));
    };
    switch (forma) {
    case FormaGuardada::jpeg_bajo_flate:
        guardar(flate(jpeg(rgb, 1200, 1200, 3)), "[/FlateDecode /DCTDecode]");
        break;
    case FormaGuardada::jpeg_bajo_hex_y_flate:
        // Three filters need three entries in /DecodeParms, all null. Hex is the outermost layer
        // and the first to be undone.
        guardar(hexadecimal(flate(jpeg(rgb, 1200, 1200, 3))), "[/ASCIIHexDecode /FlateDecode /DCTDecode]",
                "[null null null]");
        break;
    case FormaGuardada::flate_con_predictor:
        // 3600 bytes per row is 1200 columns × 3 components. /Predictor 15 lets each row carry its
        // own PNG filter byte, here always 0.
        guardar(flate(con_predictor_png(rgb, 3600)), "/FlateDecode",
                "<< /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns 1200 >>");
        break;
    case FormaGuardada::runlength_en_gris:
        guardar(runlength(pixeles_foto(1200, 1200, 1)), "/RunLengthDecode");
        // The gray samples, one byte per pixel, replace the RGB ones, so the colour space must
        // change to match.
        diccionario.replaceKey("/ColorSpace", Objeto::newName("/DeviceGray"));
        break;
    case FormaGuardada::cmyk_flate:
        guardar(flate(pixeles_foto(1200, 1200, 4)), "/FlateDecode");
        diccionario.replaceKey("/ColorSpace", Objeto::newName("/DeviceCMYK"));
        break;
    case FormaGuardada::cmyk_jpeg_invertido:
        guardar(jpeg(invertidos(pixeles_foto(1200, 1200, 4)), 1200, 1200, 4), "/DCTDecode");
        diccionario.replaceKey("/ColorSpace", Objeto::newName("/DeviceCMYK"));
        // A /Decode of [1 0] on each of the four components undoes the inversion done before
        // encoding.
        diccionario.replaceKey("/Decode", parse("[1 0 1 0 1 0 1 0]"));
        break;
    case FormaGuardada::icc_cmyk_jpeg: {
        guardar(jpeg(pixeles_foto(1200, 1200, 4), 1200, 1200, 4), "/DCTDecode");
        // Un perfil que ningún lector entiende: dibujan con su /Alternate.
        Objeto perfil = documento.flujo(std::string(128, '\0'), "<< /N 4 /Alternate /DeviceCMYK >>");
        // The colour space is [/ICCBased stream], with /N 4 matching the four CMYK samples per
        // pixel.
        diccionario.replaceKey("/ColorSpace", Objeto::newArray({Objeto::newName("/ICCBased"), perfil}));
        break;
    }
    case FormaGuardada::dieciseis_bits: {
        // Cada muestra de 8 bits como su valor de 16 (v × 257): al volver a 8 sale la misma.
        std::string muestras;
        // Each byte is doubled into a big-endian 16-bit sample. For example, 0x80 becomes 0x8080 =
        // 32896 = 128 × 257.
        for (char muestra : rgb)
            muestras += std::string(2, muestra);
        guardar(flate(muestras), "/FlateDecode");
        diccionario.replaceKey("/BitsPerComponent", Objeto::newInteger(16));
        break;
    }
    case FormaGuardada::cal_rgb:
        // Como la escriben los programas de oficina: los primarios de sRGB.
        diccionario.replaceKey("/ColorSpace", parse("[/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [2.2 2.2 2.2]"
                                                    " /Matrix [0.4124 0.2126 0.0193 0.3576 0.7152 0.1192"
                                                    " 0.1805 0.0722 0.9505] >>]"));
        break;
    case FormaGuardada::cal_gray:
        guardar(flate(pixeles_foto(1200, 1200, 1)), "/FlateDecode");
        diccionario.replaceKey("/ColorSpace", parse("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]"));
        break;
    // The data is unchanged. Encryption comes from the third argument to escribir below.
    case FormaGuardada::cifrada_sin_contrasena:
        break;
    }
    documento.pagina(612, 792, texto("Una imagen guardada a su manera") + dibujo_a_300_ppp,
                     con_xobjetos({{"/Foto", foto}}));
    return documento.escribir("1.7", false, forma == FormaGuardada::cifrada_sin_contrasena);
}

// Builds one page that draws the photo with the caller's content. A 1 × 1 form /Marco, which draws
// the photo through the caller's matrix, is also available to that content. The photo is ancho ×
// alto RGB.
QByteArray crear_pdf_con_foto_dibujada(const QByteArray& contenido, int ancho, int alto, const QByteArray& matriz_marco)
{
    Documento documento;
    Objeto foto = documento.foto_flate(ancho, alto);
    Objeto marco = documento.flujo("/Foto Do\n", "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Matrix ["
                                                     + matriz_marco.toStdString() + "] >>");
    marco.getDict().replaceKey("/Resources", con_xobjetos({{"/Foto", foto}}));
    documento.pagina(612, 792, texto("Una foto") + contenido.toStdString(),
                     con_xobjetos({{"/Foto", foto}, {"/Marco", marco}}));
    return documento.escribir();
}

QByteArray crear_pdf_con_imagen_en_paginas(const QList<QByteArray>& contenidos, int ancho, int alto,
                                           ImagenDePrueba imagen)
{
    Documento documento;
    // Blanca sobre el papel blanco: ningún lector la dibuja distinta con más o menos
    // píxeles, ni en sus bordes.
    const std::string blanca(static_cast<size_t>(ancho) * static_cast<size_t>(alto), '\xff');
    const std::string gris = "/ColorSpace /DeviceGray /BitsPerComponent 8";
    // lisa gives an all-white gray image, and foto_gris gives the gray photo. Any other value
    // gives the RGB photo.
    Objeto foto = imagen == ImagenDePrueba::lisa        ? documento.imagen(blanca, ancho, alto, gris)
                  : imagen == ImagenDePrueba::foto_gris ? documento.imagen(pixeles_foto(ancho, alto, 1), ancho, alto, gris)
                                                        : documento.foto_flate(ancho, alto);
    Objeto marco = documento.flujo("/Foto Do\n", "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>");
    marco.getDict().replaceKey("/Resources", con_xobjetos({{"/Foto", foto}}));
    // One page per content string, all sharing the same photo and the same /Marco object. Page n
    // is labelled n + 1, so the first page reads "Pagina 1".
    for (qsizetype n = 0; n < contenidos.size(); ++n)
        documento.pagina(612, 792, texto("Pagina " + std::to_string(n + 1)) + contenidos[n].toStdString(),
                         con_xobjetos({{"/Foto", foto}, {"/Marco", marco}}));
    return documento.escribir();
}

QByteArray crear_pdf_con_imagen_en_linea_en_formulario(bool dibujada)
{
    Documento documento;
    // Blanca sobre el papel blanco: solo el recuento de imágenes ve que falta.
    Objeto formulario = documento.flujo("BI /W 2 /H 2 /CS /G /BPC 8 ID " + std::string(4, '\xff') + " EI\n",
                                        "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>");
    // The text holds "BI" inside a string, where it is not an operator. When dibujada is false,
    // the form with its inline image is in the resources but never invoked.
    documento.pagina(612, 792, texto("Un (BIG) BIEN") + (dibujada ? "q 300 0 0 300 100 100 cm /F Do Q\n" : ""),
                     con_xobjetos({{"/F", formulario}}));
    return documento.escribir();
}

QByteArray crear_pdf_con_mascara_suave()
{
    Documento documento;
    Objeto foto = documento.foto_flate(1200, 1200);
    std::string muestras;
    for (int y = 0; y < 1200; ++y)
        muestras += std::string(600, '\0') + std::string(600, '\xff');
    foto.getDict().replaceKey("/SMask", documento.imagen(muestras, 1200, 1200,
                                                         "/ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]"));
    documento.pagina(612, 792, texto("Una foto con transparencia") + dibujo_a_300_ppp,
                     con_xobjetos({{"/Foto", foto}}));
    return documento.escribir();
}

QByteArray crear_pdf_interminable_con_foto(int niveles)
{
    Documento documento;
    Objeto siguiente = formulario_con_foto(documento, documento.foto_flate(1200, 1200));
    // El último dibuja la foto en 100 × 100; cada nivel de encima, dos veces su siguiente.
    for (int n = 0; n < niveles; ++n) {
        // The two /F Do calls have no cm between them, so every level draws its child twice at the
        // same place and size.
        Objeto formulario = documento.flujo("/F Do /F Do\n", "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>");
        formulario.getDict().replaceKey("/Resources", con_xobjetos({{"/F", siguiente}}));
        siguiente = formulario;
    }
    // 100 puntos de formulario son 4 pulgadas: 1200 píxeles a 300 ppp.
    documento.pagina(612, 792, texto("Formularios sin fin") + "q 2.88 0 0 2.88 72 300 cm /F Do Q\n",
                     con_xobjetos({{"/F", siguiente}}));
    return documento.escribir();
}

QByteArray crear_pdf_con_formulario_que_se_dibuja()
{
    Documento documento;
    // The form draws the photo, then itself at half scale. Nothing in the content stops the
    // recursion, so each nesting level is half the size of the one above.
    Objeto formulario = documento.flujo("q 100 0 0 100 0 0 cm /Foto Do Q q 0.5 0 0 0.5 0 0 cm /F Do Q\n",
                                        "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>");
    Objeto recursos = con_xobjetos({{"/Foto", documento.foto_flate(1200, 1200)}});
    // /F is added to the same /XObject dictionary that the form and the page share, so /F inside
    // the form resolves to the form itself.
    recursos.getKey("/XObject").replaceKey("/F", formulario);
    formulario.getDict().replaceKey("/Resources", recursos);
    documento.pagina(612, 792, texto("Un formulario que se dibuja a si mismo") + "q 2.88 0 0 2.88 72 300 cm /F Do Q\n",
                     recursos);
    return documento.escribir();
}

QByteArray crear_pdf_de_cien_mil_q()
{
    Documento documento;
    std::string contenido;
    // 100,000 "q\n" plus 100,000 "Q\n" come to 400,000 bytes, so the 500,000 reserved also covers
    // the drawing.
    contenido.reserve(500'000);
    // The draw sits 100,000 graphics-state saves deep. Every save is restored afterwards.
    for (int n = 0; n < 100'000; ++n)
        contenido += "q\n";
    contenido += dibujo_a_300_ppp;
    for (int n = 0; n < 100'000; ++n)
        contenido += "Q\n";
    documento.pagina(612, 792, texto("Cien mil q") + contenido, con_xobjetos({{"/Foto", documento.foto_flate(1200, 1200)}}));
    return documento.escribir();
}

namespace {
// Same as flate, but the whole input goes through a single write.
std::string flate_de(const std::string& datos)
{
    Pl_Buffer salida("flate");
    Pl_Flate flate("flate", &salida, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(datos.data()), datos.size());
    flate.finish();
    auto comprimidos = salida.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(comprimidos->getBuffer()), comprimidos->getSize());
}

// 1 GiB de ceros bajo dos /FlateDecode: unos pocos KB.
std::string bomba_de_ceros()
{
    // 1,073,741,824 zero bytes are deflated in chunks, and the result is deflated again. The two
    // layers match the two filters in doble_flate.
    return flate_de(flate_de_ceros(std::size_t{1024} * 1024 * 1024));
}

// Both layers are Flate, so a reader must inflate twice to reach the zeros.
const std::string doble_flate = "/Filter [/FlateDecode /FlateDecode]";

// Sin descomprimir nada al escribir: la bomba queda como se hizo.
QByteArray escribir_tal_cual(QPDF& pdf)
{
    QPDFWriter escritor(pdf);
    escritor.setStaticID(true);
    // qpdf_dl_none and disabled compression leave each stream's stored bytes and declared filters
    // as they were built.
    escritor.setDecodeLevel(qpdf_dl_none);
    escritor.setCompressStreams(false);
    return escribir_en_memoria(escritor);
}

// Un número que libqpdf lee como 10^300: dos veces seguidas no caben en un double.
const std::string enorme = "1" + std::string(300, '0') + ".0";

// Draws nombre cuantas times at scales 1 + n × paso. With paso 0.01 and 190 draws, the scales run
// from 1.00 to 2.89. std::to_string writes six decimals, so 0.0001 steps still show, as in
// 1.000100.
std::string escalas(const std::string& nombre, int cuantas, double paso)
{
    std::string contenido;
    for (int n = 0; n < cuantas; ++n) {
        const std::string escala = std::to_string(1 + n * paso);
        contenido += "q " + escala + " 0 0 " + escala + " 0 0 cm " + nombre + " Do Q\n";
    }
    return contenido;
}
}

QByteArray crear_pdf_hostil(PdfHostil clase)
{
    // Two cm operators of 10^300 each multiply to 10^600, above the largest double. A zero matrix
    // follows, then two ordinary draws of a 300 × 300 photo. The first ordinary draw spans 5
    // points, about 4320 ppi, and the second 75 points, 288 ppi.
    if (clase == PdfHostil::escala_no_finita) {
        const std::string infinita = enorme + " 0 0 " + enorme + " 0 0 cm ";
        return crear_pdf_con_foto_dibujada(QByteArray::fromStdString("q " + infinita + infinita
                                                                     + "0 0 0 0 0 0 cm /Foto Do Q\n"
                                                                       "q 5 0 0 5 10 10 cm /Foto Do Q\n"
                                                                       "q 75 0 0 75 100 100 cm /Foto Do Q\n"),
                                           300, 300);
    }
    Documento documento;
    if (clase == PdfHostil::formularios_costosos) {
        std::string llano;
        // Adds 4-byte "q Q\n" pieces until 2 MiB is reached: exactly 524,288 of them.
        while (llano.size() < 2 * 1024 * 1024)
            llano += "q Q\n";
        Objeto f = documento.flujo(flate_de(llano), "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Filter /FlateDecode >>");
        Objeto g = documento.flujo(escalas("/F", 100, 0.0001), "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>");
        // Con una foto, que el reductor tenga que recorrer el contenido para saber su uso.
        f.getDict().replaceKey("/Resources", con_xobjetos({{"/Foto", documento.foto_flate(40, 40)}}));
        g.getDict().replaceKey("/Resources", con_xobjetos({{"/F", f}}));
        // The page draws /G 190 times, and /G draws /F 100 times. That is 19,000 visits to 2 MiB
        // of content, about 37 GiB of operators to read if each visit is parsed again.
        documento.pagina(612, 792, texto("Formularios costosos") + escalas("/G", 190, 0.01), con_xobjetos({{"/G", g}}));
        return documento.escribir();
    }
    // Built once and shared by the remaining cases.
    const std::string bomba = bomba_de_ceros();
    if (clase == PdfHostil::contenido_bomba) {
        Objeto pagina = documento.pagina(612, 792, "", con_xobjetos({{"/Foto", documento.foto_flate(40, 40)}}));
        // The page's content stream is replaced with the bomb. The 40 × 40 photo is only in its
        // resources.
        pagina.replaceKey("/Contents", documento.flujo(bomba, "<< " + doble_flate + " >>"));
        return escribir_tal_cual(documento.pdf);
    }
    // Every class that has not returned yet gets an ordinary page. The bomb then goes either into
    // the catalog's /Metadata or into an embedded file.
    documento.pagina(612, 792, texto("Un documento corriente"));
    Objeto flujo = documento.flujo(bomba, "<< " + doble_flate + " >>");
    if (clase == PdfHostil::xmp_bomba) {
        // Sin /Type /Metadata: libqpdf descomprimiría la bomba al escribirla.
        documento.pdf.getRoot().replaceKey("/Metadata", flujo);
    } else {
        Objeto especificacion = documento.pdf.makeIndirectObject(parse("<< /Type /Filespec /F (ceros.bin) >>"));
        especificacion.replaceKey("/EF", Objeto::newDictionary());
        especificacion.getKey("/EF").replaceKey("/F", flujo);
        Objeto nombres = Objeto::newDictionary();
        // The name tree is parsed with a null placeholder, and setArrayItem puts the file
        // specification at index 1, right after its name "ceros.bin".
        nombres.replaceKey("/EmbeddedFiles", parse("<< /Names [(ceros.bin) null] >>"));
        nombres.getKey("/EmbeddedFiles").getKey("/Names").setArrayItem(1, especificacion);
        documento.pdf.getRoot().replaceKey("/Names", nombres);
    }
    // Written without decoding, so the doubly deflated bytes reach the file as they were built.
    return escribir_tal_cual(documento.pdf);
}
