// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_rasgos.h"

#include "pdf_prueba.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QList>

#include <string>

namespace {
using Objeto = QPDFObjectHandle;

// Las anotaciones de la página 1, en este orden.
enum EnlacePagina1 { enlace_uri, enlace_pagina_3, enlace_capitulo, enlace_anexo };

// The lines must contain no parentheses or backslashes, because contenido puts them between ( and
// ) without escaping, and they must stay in plain ASCII for the WinAnsi font. lineas_cambiadas has
// as many lines as page 1, so the replaced page keeps its layout.
const QList<QByteArray> lineas_pagina_1{"Informe de prueba del comprobador", "Este documento tiene enlaces y marcadores",
                                        "La primera pagina lleva varios enlaces", "Todo se escribe con libqpdf en memoria"};
const QList<QByteArray> lineas_cambiadas{"Otro texto distinto puesto encima", "Nadie reconoceria aqui lo escrito antes",
                                         "Cambian todas las palabras visibles", "Salvo que alguien las mire despacio"};
const QList<QByteArray> lineas_pagina_2{"Segunda pagina con una nota", "El capitulo empieza en esta pagina",
                                        "Ghostscript debe conservar sus palabras"};
const QList<QByteArray> lineas_pagina_3{"Tercera pagina girada y recortada", "El anexo esta en esta pagina",
                                        "Fin del documento de prueba"};

Objeto parse(const std::string& texto)
{
    return Objeto::parse(texto);
}

// El texto de una página; con etiquetas va en un contenido marcado con MCID 0, y con
// capas la página 1 lleva además una línea que solo se ve con la capa encendida.
std::string contenido(const QList<QByteArray>& lineas, double arriba, bool etiquetas, bool capa)
{
    std::string texto;
    // MCID 0 pairs with the /P element that construir gives each page, through its /K 0 and its
    // ParentTree entry.
    if (etiquetas)
        texto += "/P << /MCID 0 >> BDC\n";
    // Each line is drawn and then moves the pen 28 points down. Page 1, starting at 760, has
    // baselines at 760, 732, 704 and 676. arriba is truncated to int.
    texto += "BT /F1 16 Tf 60 " + std::to_string(static_cast<int>(arriba)) + " Td\n";
    for (const QByteArray& linea : lineas)
        texto += "(" + linea.toStdString() + ") Tj 0 -28 Td\n";
    texto += "ET\n";
    if (etiquetas)
        texto += "EMC\n";
    // /capa is a resource name, so only a page whose /Properties maps it may draw this line, which
    // means page 1 with capas on. The line sits at y 300, below the text.
    if (capa)
        texto += "/OC /capa BDC BT /F1 16 Tf 60 300 Td (Linea dentro de una capa) Tj ET EMC\n";
    return texto;
}

// The Dublin Core format entry is always written, so the packet is never empty even with both
// flags off. conformidad goes into the pdfaid attribute unchanged, and each claim can be left out
// on its own.
QByteArray xmp(bool pdfa, const char* conformidad, bool pdfua)
{
    QByteArray texto = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                       "<dc:format>application/pdf</dc:format></rdf:Description>\n";
    // PDF/A como atributos y PDF/UA como elemento: las dos formas que admite XMP.
    if (pdfa)
        texto += QByteArray("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\""
                            " pdfaid:part=\"2\" pdfaid:conformance=\"")
                 + conformidad + "\"/>\n";
    if (pdfua)
        texto += "<rdf:Description rdf:about=\"\" xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\">"
                 "<pdfuaid:part>1</pdfuaid:part></rdf:Description>\n";
    texto += "</rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return texto;
}

// The stream is created with unfiltered data. The keys of diccionario are then added one by one to
// the stream's own dictionary instead of replacing it, so diccionario must parse as a dictionary.
Objeto flujo(QPDF& pdf, const std::string& datos, const std::string& diccionario = "<< >>")
{
    Objeto nuevo = Objeto::newStream(&pdf, datos);
    Objeto claves = parse(diccionario);
    for (const std::string& clave : claves.getKeys())
        nuevo.getDict().replaceKey(clave, claves.getKey(clave));
    return nuevo;
}

Objeto destino(Objeto pagina)
{
    return Objeto::newArray({pagina, Objeto::newName("/Fit")});
}

// Rows are 30 points apart and 20 points high: fila 0 gives [60 140 300 160] and fila 3 gives [60
// 50 300 70]. Border [0 0 0] makes the link invisible, and resto supplies its action or
// destination.
Objeto enlace(QPDF& pdf, int fila, const std::string& resto)
{
    const std::string abajo = std::to_string(140 - fila * 30);
    const std::string arriba = std::to_string(160 - fila * 30);
    return pdf.makeIndirectObject(
        parse("<< /Type /Annot /Subtype /Link /Rect [60 " + abajo + " 300 " + arriba + "] /Border [0 0 0] " + resto + " >>"));
}

void construir(QPDF& pdf, const Rasgos& rasgos)
{
    // emptyPDF gives a catalog and an empty page tree; every later step hangs objects off them.
    pdf.emptyPDF();
    Objeto raiz = pdf.getRoot();
    // One font object and one OCG are shared. Every page's /F1 points at the same font, so
    // changing it through one page changes all of them.
    Objeto fuente = pdf.makeIndirectObject(
        parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    Objeto capa = pdf.makeIndirectObject(parse("<< /Type /OCG /Name (Notas) >>"));

    QPDFPageDocumentHelper ayudante(pdf);
    // Each page gets its own direct /Resources dictionary. addPage with false appends, so the
    // pages end up in call order and paginas[0..2] are pages 1 to 3.
    const auto nueva_pagina = [&](const std::string& caja, const std::string& contenido_pagina, bool con_capa) {
        Objeto recursos = parse("<< >>");
        recursos.replaceKey("/Font", Objeto::newDictionary({{"/F1", fuente}}));
        if (con_capa)
            recursos.replaceKey("/Properties", Objeto::newDictionary({{"/capa", capa}}));
        Objeto pagina = pdf.makeIndirectObject(parse("<< /Type /Page /MediaBox " + caja + " >>"));
        pagina.replaceKey("/Resources", recursos);
        pagina.replaceKey("/Contents", flujo(pdf, contenido_pagina));
        ayudante.addPage(QPDFPageObjectHelper(pagina), false);
    };
    nueva_pagina("[0 0 595 842]", contenido(lineas_pagina_1, 760, rasgos.etiquetas, rasgos.capas), rasgos.capas);
    nueva_pagina("[0 0 595 842]", contenido(lineas_pagina_2, 760, rasgos.etiquetas, false), false);
    // Page 3 is landscape, so its text starts lower, at 520.
    nueva_pagina("[0 0 842 595]", contenido(lineas_pagina_3, 520, rasgos.etiquetas, false), false);
    std::vector<Objeto> paginas = pdf.getAllPages();
    // The photo is 600 samples drawn 144 points wide, which is 2 inches, giving 300 samples per
    // inch. Each sample is (x + y) * 255 / 1200: 0 in one corner, 127 at the centre and 254 in the
    // far corner.
    if (rasgos.foto) {
        // Un degradado suave: a baja resolución se ve igual antes y después de reducirlo.
        constexpr int lado = 600;
        std::string pixeles(lado * lado, '\0');
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                pixeles[static_cast<size_t>(y * lado + x)] = static_cast<char>((x + y) * 255 / (2 * lado));
        Objeto imagen = Objeto::newStream(&pdf, pixeles);
        imagen.replaceDict(parse("<< /Type /XObject /Subtype /Image /Width 600 /Height 600 /ColorSpace /DeviceGray"
                                 " /BitsPerComponent 8 >>"));
        paginas[1].getKey("/Resources").replaceKey("/XObject", Objeto::newDictionary({{"/Foto", imagen}}));
        // Passing false appends the drawing after the text stream and leaves the page's text
        // untouched.
        QPDFPageObjectHelper(paginas[1]).addPageContents(flujo(pdf, "q 144 0 0 144 72 300 cm /Foto Do Q\n"), false);
    }
    // The CropBox trims 30 points from each edge of the 842 × 595 box. With /Rotate 90, page 3
    // tests both cropping and rotation.
    paginas[2].replaceKey("/CropBox", parse("[30 30 812 565]"));
    paginas[2].replaceKey("/Rotate", Objeto::newInteger(90));

    // The order of appendItem must follow EnlacePagina1, because alterar finds links by those
    // indices. The last two links exist only with enlace_con_nombre.
    Objeto enlaces = Objeto::newArray();
    enlaces.appendItem(enlace(pdf, 0, "/A << /S /URI /URI (https://example.org/quelmar) >>"));
    Objeto a_la_3 = enlace(pdf, 1, "");
    a_la_3.replaceKey("/Dest", destino(paginas[2]));
    enlaces.appendItem(a_la_3);
    Objeto nombres = parse("<< >>");
    // There are two kinds of named destination. capitulo is a string key in the /Names /Dests name
    // tree, a flat [key value] array with the value at index 1. anexo is a name key in the
    // catalog's /Dests dictionary.
    if (rasgos.enlace_con_nombre) {
        enlaces.appendItem(enlace(pdf, 2, "/A << /S /GoTo /D (capitulo) >>"));
        enlaces.appendItem(enlace(pdf, 3, "/Dest /anexo"));
        Objeto arbol = Objeto::newArray({Objeto::newUnicodeString("capitulo"), destino(paginas[1])});
        nombres.replaceKey("/Dests", pdf.makeIndirectObject(Objeto::newDictionary({{"/Names", arbol}})));
        raiz.replaceKey("/Dests", pdf.makeIndirectObject(Objeto::newDictionary({{"/anexo", destino(paginas[2])}})));
    }
    paginas[0].replaceKey("/Annots", enlaces);
    // Page 2 has no links, so this array holds only the note.
    if (rasgos.nota)
        paginas[1].replaceKey("/Annots", Objeto::newArray({pdf.makeIndirectObject(parse(
                                             "<< /Type /Annot /Subtype /Text /Rect [500 780 520 800]"
                                             " /Contents (Revisar esta pagina) /Open false >>"))}));

    // The bookmarks form a doubly linked list of two top-level entries. /First and /Last sit on
    // the root, /Next and /Prev link the two entries, and /Parent points back up. /Count 2 counts
    // both as visible.
    if (rasgos.marcadores) {
        Objeto esquema = pdf.makeIndirectObject(parse("<< /Type /Outlines /Count 2 >>"));
        Objeto primera = pdf.makeIndirectObject(parse("<< /Title (Introduccion) >>"));
        Objeto segunda = pdf.makeIndirectObject(parse("<< /Title (Capitulo primero) >>"));
        primera.replaceKey("/Parent", esquema);
        primera.replaceKey("/Next", segunda);
        primera.replaceKey("/Dest", destino(paginas[0]));
        segunda.replaceKey("/Parent", esquema);
        segunda.replaceKey("/Prev", primera);
        segunda.replaceKey("/Dest", destino(paginas[1]));
        esquema.replaceKey("/First", primera);
        esquema.replaceKey("/Last", segunda);
        raiz.replaceKey("/Outlines", esquema);
        raiz.replaceKey("/PageMode", Objeto::newName("/UseOutlines"));
    }
    if (rasgos.idioma)
        raiz.replaceKey("/Lang", Objeto::newString("es-ES"));
    // /Info goes in the trailer, not in the catalog.
    if (rasgos.datos)
        pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(parse(
                                                 "<< /Title (Informe de prueba) /Author (Ana Lopez)"
                                                 " /Subject (El comprobador) /Keywords (pdf prueba) >>")));
    // The attachment is listed in the /EmbeddedFiles name tree, again as [name filespec], with its
    // stream under /EF /F.
    if (rasgos.adjunto) {
        Objeto datos = flujo(pdf, "fecha;importe\n2024-01-02;15.30\n", "<< /Type /EmbeddedFile >>");
        Objeto especificacion = pdf.makeIndirectObject(parse("<< /Type /Filespec /F (datos.csv) /UF (datos.csv) >>"));
        especificacion.replaceKey("/EF", Objeto::newDictionary({{"/F", datos}}));
        nombres.replaceKey("/EmbeddedFiles",
                           Objeto::newDictionary(
                               {{"/Names", Objeto::newArray({Objeto::newUnicodeString("datos.csv"), especificacion})}}));
    }
    // nombres is attached only if it gained /Dests or /EmbeddedFiles, so a document with neither
    // has no /Names.
    if (!nombres.getKeys().empty())
        raiz.replaceKey("/Names", nombres);
    // Each page gets a /P element whose /K 0 is the MCID 0 in its content, and the page gets
    // /StructParents n. The ParentTree maps key n to an array indexed by MCID, here [parrafo].
    // ParentTreeNextKey is the page count, 3.
    if (rasgos.etiquetas) {
        Objeto arbol = pdf.makeIndirectObject(parse("<< /Type /StructTreeRoot >>"));
        Objeto documento = pdf.makeIndirectObject(parse("<< /Type /StructElem /S /Document >>"));
        documento.replaceKey("/P", arbol);
        Objeto hijos = Objeto::newArray();
        Objeto padres = Objeto::newArray();
        for (size_t n = 0; n < paginas.size(); ++n) {
            Objeto parrafo = pdf.makeIndirectObject(parse("<< /Type /StructElem /S /P /K 0 >>"));
            parrafo.replaceKey("/P", documento);
            parrafo.replaceKey("/Pg", paginas[n]);
            hijos.appendItem(parrafo);
            padres.appendItem(Objeto::newInteger(static_cast<long long>(n)));
            padres.appendItem(Objeto::newArray({parrafo}));
            paginas[n].replaceKey("/StructParents", Objeto::newInteger(static_cast<long long>(n)));
        }
        documento.replaceKey("/K", hijos);
        arbol.replaceKey("/K", Objeto::newArray({documento}));
        arbol.replaceKey("/ParentTree", Objeto::newDictionary({{"/Nums", padres}}));
        arbol.replaceKey("/ParentTreeNextKey", Objeto::newInteger(static_cast<long long>(paginas.size())));
        raiz.replaceKey("/StructTreeRoot", arbol);
    }
    // /MarkInfo is set apart from etiquetas, so a test can have a structure tree without it, or
    // the reverse.
    if (rasgos.marcado)
        raiz.replaceKey("/MarkInfo", parse("<< /Marked true >>"));
    // One XMP stream carries both claims, and the PDF/A conformance is fixed at B here.
    if (rasgos.pdfa || rasgos.pdfua)
        raiz.replaceKey("/Metadata", flujo(pdf, xmp(rasgos.pdfa, "B", rasgos.pdfua).toStdString(),
                                           "<< /Type /Metadata /Subtype /XML >>"));
    // The layer is listed once, in /Order, and starts switched on. The marked content on page 1
    // refers to it by its /capa resource name.
    if (rasgos.capas) {
        Objeto propiedades = Objeto::newDictionary({{"/OCGs", Objeto::newArray({capa})}});
        propiedades.replaceKey("/D", Objeto::newDictionary({{"/Order", Objeto::newArray({capa})},
                                                            {"/ON", Objeto::newArray({capa})}}));
        raiz.replaceKey("/OCProperties", propiedades);
    }
}

Objeto anotacion_de(QPDF& pdf, size_t pagina, int indice)
{
    Objeto objeto = pdf.getAllPages().at(pagina);
    return objeto.getKey("/Annots").getArrayItem(indice);
}

// Cambia una sola cosa de un documento ya construido, buscándola como la buscaría un lector.
void alterar(QPDF& pdf, const Rasgos& rasgos, Alteracion alteracion)
{
    // Each case assumes construir added what it touches. The nombre cases need enlace_con_nombre,
    // the marcador cases need marcadores, the metadata cases need pdfa or pdfua, the attachment
    // cases need adjunto, and the /Info cases need datos.
    Objeto raiz = pdf.getRoot();
    std::vector<Objeto> paginas = pdf.getAllPages();
    // This is fetched before the switch even when there are no bookmarks; only the marcador cases
    // use it.
    Objeto esquema = raiz.getKey("/Outlines");
    switch (alteracion) {
    case Alteracion::ninguna:
        break;
    case Alteracion::pagina_quitada:
        // Page 2 also holds the note and, with etiquetas, a structure element whose /Pg still
        // names this page.
        QPDFPageDocumentHelper(pdf).removePage(QPDFPageObjectHelper(paginas[1]));
        break;
    case Alteracion::giro_pagina_2:
        paginas[1].replaceKey("/Rotate", Objeto::newInteger(90));
        break;
    case Alteracion::caja_pagina_1:
        paginas[0].replaceKey("/MediaBox", parse("[0 0 612 792]"));
        break;
    case Alteracion::recorte_pagina_3:
        paginas[2].replaceKey("/CropBox", parse("[30 30 700 565]"));
        break;
    case Alteracion::uri_cambiada:
        anotacion_de(pdf, 0, enlace_uri).getKey("/A").replaceKey("/URI", Objeto::newString("https://example.org/otra"));
        break;
    case Alteracion::enlace_sin_destino:
        // With no /Dest and no /A, the link leads nowhere.
        anotacion_de(pdf, 0, enlace_pagina_3).removeKey("/Dest");
        break;
    case Alteracion::enlace_a_otra_pagina:
        anotacion_de(pdf, 0, enlace_pagina_3).replaceKey("/Dest", destino(paginas[1]));
        break;
    case Alteracion::enlace_quitado:
        // Erasing index 0 shifts the other links down by one.
        paginas[0].getKey("/Annots").eraseItem(enlace_uri);
        break;
    case Alteracion::nombre_a_otra_pagina:
        // Index 1 of the flat [key value] array is capitulo's destination.
        raiz.getKey("/Names").getKey("/Dests").getKey("/Names").setArrayItem(1, destino(paginas[2]));
        break;
    case Alteracion::nombre_borrado:
        // The name tree stays, but its array is now empty, so capitulo no longer resolves.
        raiz.getKey("/Names").getKey("/Dests").replaceKey("/Names", Objeto::newArray());
        break;
    case Alteracion::nombre_antiguo_cambiado:
        raiz.getKey("/Dests").replaceKey("/anexo", destino(paginas[0]));
        break;
    case Alteracion::nota_quitada:
        paginas[1].removeKey("/Annots");
        break;
    case Alteracion::marcador_quitado: {
        // Unlinks the first bookmark by making the second one /First and dropping its /Prev. /Last
        // already points at it, and /Count drops to 1.
        Objeto segunda = esquema.getKey("/First").getKey("/Next");
        segunda.removeKey("/Prev");
        esquema.replaceKey("/First", segunda);
        esquema.replaceKey("/Count", Objeto::newInteger(1));
        break;
    }
    case Alteracion::marcador_renombrado:
        esquema.getKey("/Last").replaceKey("/Title", Objeto::newString("Capitulo segundo"));
        break;
    case Alteracion::marcador_a_otra_pagina:
        esquema.getKey("/Last").replaceKey("/Dest", destino(paginas[2]));
        break;
    case Alteracion::sin_estructura:
        raiz.removeKey("/StructTreeRoot");
        break;
    case Alteracion::sin_marcado:
        raiz.replaceKey("/MarkInfo", parse("<< /Marked false >>"));
        break;
    case Alteracion::sin_idioma:
        raiz.removeKey("/Lang");
        break;
    case Alteracion::idioma_cambiado:
        raiz.replaceKey("/Lang", Objeto::newString("en-US"));
        break;
    case Alteracion::sin_pdfa:
        // Rewrites the XMP without pdfaid but keeps pdfuaid if it was there. The null filter and
        // decode parameters store the new data unfiltered.
        raiz.getKey("/Metadata").replaceStreamData(xmp(false, "", rasgos.pdfua).toStdString(), Objeto::newNull(),
                                                   Objeto::newNull());
        break;
    case Alteracion::conformidad_cambiada:
        raiz.getKey("/Metadata").replaceStreamData(xmp(rasgos.pdfa, "U", rasgos.pdfua).toStdString(),
                                                   Objeto::newNull(), Objeto::newNull());
        break;
    case Alteracion::sin_metadatos:
        raiz.removeKey("/Metadata");
        break;
    case Alteracion::sin_pdfua:
        raiz.getKey("/Metadata").replaceStreamData(xmp(rasgos.pdfa, "B", false).toStdString(), Objeto::newNull(),
                                                   Objeto::newNull());
        break;
    case Alteracion::sin_capas:
        raiz.removeKey("/OCProperties");
        break;
    case Alteracion::adjunto_cambiado:
        // Walks the same path a reader would: /Names, /EmbeddedFiles, the name array, index 1 (the
        // filespec), then its /EF /F stream. Only the amount in the data changes.
        raiz.getKey("/Names").getKey("/EmbeddedFiles").getKey("/Names").getArrayItem(1).getKey("/EF").getKey("/F")
            .replaceStreamData("fecha;importe\n2024-01-02;99.99\n", Objeto::newNull(), Objeto::newNull());
        break;
    case Alteracion::adjunto_quitado:
        raiz.getKey("/Names").removeKey("/EmbeddedFiles");
        break;
    case Alteracion::titulo_cambiado:
        pdf.getTrailer().getKey("/Info").replaceKey("/Title", Objeto::newString("Otro informe"));
        break;
    case Alteracion::autor_quitado:
        pdf.getTrailer().getKey("/Info").removeKey("/Author");
        break;
    case Alteracion::texto_cambiado:
        // Replaces the whole content with other words at the same start, with the same marked
        // content and layer, so only the text differs.
        paginas[0].replaceKey("/Contents", flujo(pdf, contenido(lineas_cambiadas, 760, rasgos.etiquetas, rasgos.capas)));
        break;
    case Alteracion::rectangulo_negro:
        // Appended after page 2's content, the 515 × 760 black box covers nearly all of the 595 ×
        // 842 page, text and photo included.
        QPDFPageObjectHelper(paginas[1]).addPageContents(flujo(pdf, "q 0 g 40 40 515 760 re f Q\n"), false);
        break;
    case Alteracion::letra_cambiada:
        // The font is one shared object, so this changes the letters on every page, not just on
        // page 1.
        paginas[0].getKey("/Resources").getKey("/Font").getKey("/F1").replaceKey("/BaseFont", Objeto::newName("/Courier"));
        break;
    case Alteracion::espaciado:
        // Prepended, so 0.3 Tc is set before BT. Character spacing belongs to the graphics state
        // and BT does not reset it, so it widens every line of page 1.
        QPDFPageObjectHelper(paginas[0]).addPageContents(flujo(pdf, "0.3 Tc\n"), true);
        break;
    case Alteracion::contenido_girado:
        // Prepends q and a half turn about the page centre, which maps (x, y) to (595 − x, 842 −
        // y). The first line, at (60, 760), lands near (535, 82). The appended Q balances the q.
        QPDFPageObjectHelper(paginas[0]).addPageContents(flujo(pdf, "q -1 0 0 -1 595 842 cm\n"), true);
        QPDFPageObjectHelper(paginas[0]).addPageContents(flujo(pdf, "\nQ\n"), false);
        break;
    }
}
}

// Aggregate initialization sets the members in declaration order. A member with no true here keeps
// its default.
Rasgos Rasgos::todos()
{
    return {true, true, true, true, true, true, true, true, true, true, true, true};
}

// The alteration is applied to the built objects before writing. Two outputs from the same Rasgos
// therefore differ only in what that alteration changes.
QByteArray crear_pdf_con_rasgos(const Rasgos& rasgos, Alteracion alteracion)
{
    QPDF pdf;
    construir(pdf, rasgos);
    alterar(pdf, rasgos, alteracion);
    QPDFWriter escritor(pdf);
    // Sin comprimir y con /ID fijo: el mismo documento da los mismos bytes.
    escritor.setCompressStreams(false);
    escritor.setStaticID(true);
    return escribir_en_memoria(escritor);
}

QStringList leer_titulos_de_marcadores(const QByteArray& pdf)
{
    // bytes is declared before documento, so the memory that QPDF reads outlives it.
    const std::string bytes(pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDF documento;
    documento.processMemoryFile("marcadores.pdf", bytes.data(), bytes.size());
    QStringList titulos;
    QList<QPDFOutlineObjectHelper> pendientes;
    for (QPDFOutlineObjectHelper& entrada : QPDFOutlineDocumentHelper(documento).getTopLevelOutlines())
        pendientes.append(entrada);
    // Walks depth first, parents before children: each entry's kids are put at the front in
    // reverse order, so the first kid comes next. With top level [A, B] and A's kids [A1, A2], the
    // order is A, A1, A2, B.
    while (!pendientes.isEmpty()) {
        QPDFOutlineObjectHelper entrada = pendientes.takeFirst();
        titulos.append(QString::fromStdString(entrada.getTitle()));
        const std::vector<QPDFOutlineObjectHelper> hijas = entrada.getKids();
        for (auto it = hijas.rbegin(); it != hijas.rend(); ++it)
            pendientes.prepend(*it);
    }
    return titulos;
}
