// SPDX-License-Identifier: GPL-3.0-or-later
#include "escaneo_prueba.h"

#include "carta_prueba.h"
#include "pdf_prueba.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_DCT.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {
using Objeto = QPDFObjectHandle;

// A4 a 300 ppp, como lo guarda un escáner (y lo envuelve img2pdf).
constexpr int ancho_px = 2480;
// A4 at 300 ppp: 3508 × 72 / 300 = 841.92 pt high and 2480 × 72 / 300 = 595.2 pt wide.
constexpr int alto_px = 3508;
constexpr double ppp = 300;
constexpr double alto_pt = alto_px * 72 / ppp;

// La página: Ghostscript la pasa a PDF con sus fuentes incrustadas (el de Windows solo
// escribe PDF) y Poppler la dibuja en color a 300 ppp, como la vería el escáner.
std::optional<PaginaDibujada> dibujar(const QString& ghostscript, const QTemporaryDir& carpeta, const std::string& postscript)
{
    // Each call reuses and overwrites the same two files in the folder, so the drawings must be
    // made one after another.
    const QString entrada = carpeta.filePath(QStringLiteral("pagina.ps"));
    const QString salida = carpeta.filePath(QStringLiteral("pagina.pdf"));
    QFile ps(entrada);
    if (!ps.open(QIODevice::WriteOnly) || ps.write(postscript.data(), static_cast<qint64>(postscript.size())) < 0)
        return std::nullopt;
    ps.close();
    QProcess gs;
    // The page size and FIXEDMEDIA force the scanned A4 size whatever the PostScript asks for. The
    // empty NeverEmbed set before -f makes pdfwrite embed every font, including the standard ones.
    gs.start(ghostscript, {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pdfwrite"),
                           QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(ancho_px * 72 / ppp),
                           QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(alto_pt), QStringLiteral("-dFIXEDMEDIA"),
                           QStringLiteral("-sOutputFile=") + salida, QStringLiteral("-c"),
                           QStringLiteral("<< /NeverEmbed [ ] >> setdistillerparams"), QStringLiteral("-f"), entrada});
    if (!gs.waitForFinished(-1) || gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0) {
        qWarning("Ghostscript no escribió la carta (%d): %s", gs.exitCode(), gs.readAllStandardError().constData());
        return std::nullopt;
    }
    // Both objects are owned by unique_ptr. A document that fails to load yields a null page and
    // therefore nullopt.
    const std::unique_ptr<poppler::document> documento(poppler::document::load_from_file(salida.toStdString()));
    const std::unique_ptr<poppler::page> pagina(documento ? documento->create_page(0) : nullptr);
    if (!pagina)
        return std::nullopt;
    poppler::page_renderer dibujante;
    dibujante.set_image_format(poppler::image::format_rgb24);
    dibujante.set_render_hint(poppler::page_renderer::antialiasing);
    dibujante.set_render_hint(poppler::page_renderer::text_antialiasing);
    // At 300 ppp on both axes, 595.2 × 841.92 pt must give exactly 2480 × 3508. Any other size is
    // rejected because the later code indexes with ancho_px and alto_px.
    const poppler::image imagen = dibujante.render_page(pagina.get(), ppp, ppp);
    if (imagen.width() != ancho_px || imagen.height() != alto_px) {
        qWarning("Poppler dibujó la carta de %d × %d", imagen.width(), imagen.height());
        return std::nullopt;
    }
    // Rows are copied one at a time because bytes_per_row may be larger than 2480 × 3 when the
    // renderer pads its rows.
    PaginaDibujada dibujada{ancho_px, alto_px, std::vector<unsigned char>(static_cast<size_t>(ancho_px) * alto_px * 3)};
    for (int y = 0; y < alto_px; ++y)
        std::copy_n(imagen.const_data() + static_cast<size_t>(y) * imagen.bytes_per_row(), ancho_px * 3,
                    reinterpret_cast<char*>(dibujada.rgb.data()) + static_cast<size_t>(y) * ancho_px * 3);
    return dibujada;
}

// Números al azar repetibles: el mismo escaneo da siempre los mismos bytes.
class Azar {
public:
    // The multiplier spreads nearby seeds apart. The +1 turns seed 0 into state 1, since a
    // xorshift state of zero would stay zero for ever.
    explicit Azar(unsigned semilla) : estado_(semilla * 2654435761u + 1) {}
    unsigned siguiente()
    {
        // Three shifts and XORs of 13, 17 and 5 on a 32-bit unsigned value: the same sequence on
        // every platform.
        estado_ ^= estado_ << 13;
        estado_ ^= estado_ >> 17;
        estado_ ^= estado_ << 5;
        return estado_;
    }
    // El grano del papel: de media 0 y unos 7 niveles de desviación, la suma de dos
    // uniformes.
    int grano()
    {
        const unsigned n = siguiente();
        // The two lowest bytes add up to 0–510 with a peak at 255. Integer division by 12 gives
        // 0–42, and subtracting 21 leaves a range of −21 to 21 around 0.
        return static_cast<int>((n & 0xff) + ((n >> 8) & 0xff)) / 12 - 21;
    }

private:
    unsigned estado_;
};

// Rounds, then clamps to 0–255, so 255.6 gives 255 and −3 gives 0.
unsigned char byte(double valor)
{
    return static_cast<unsigned char>(std::clamp(std::lround(valor), 0L, 255L));
}

// The two pages are skewed in opposite directions, by 0.6° and −0.5°.
constexpr double grados_primera = 0.6;
constexpr double grados_segunda = -0.5;

// Lo que hace el escáner: la óptica desenfoca un poco, el papel tiñe y tiene grano, y
// la hoja entra torcida.
PaginaDibujada escanear(const PaginaDibujada& pagina, double grados, unsigned semilla)
{
    const int ancho = pagina.ancho;
    const int alto = pagina.alto;
    const size_t fila = static_cast<size_t>(ancho) * 3;
    const std::vector<unsigned char>& rgb = pagina.rgb;
    // Horizontal 1-2-1 blur on each channel: the neighbours are 3 bytes away, one pixel. At the
    // row edges the pixel stands in for the missing neighbour, and +2 rounds the division by 4.
    std::vector<unsigned char> horizontal(rgb.size());
    for (int y = 0; y < alto; ++y)
        for (size_t i = y * fila; i < (y + 1) * fila; ++i) {
            const size_t izquierda = i % fila < 3 ? i : i - 3;
            const size_t derecha = i % fila >= fila - 3 ? i : i + 3;
            horizontal[i] = static_cast<unsigned char>((rgb[izquierda] + 2 * rgb[i] + rgb[derecha] + 2) / 4);
        }
    // The paper tint: white on the page becomes this colour after scanning.
    constexpr int papel[3] = {245, 241, 228};
    std::vector<unsigned char> papel_escaneado(rgb.size());
    Azar azar(semilla);
    for (int y = 0; y < alto; ++y) {
        const size_t arriba = static_cast<size_t>(std::max(0, y - 1)) * fila;
        const size_t abajo = static_cast<size_t>(std::min(alto - 1, y + 1)) * fila;
        for (size_t x = 0; x < fila; ++x) {
            // Vertical 1-2-1 over the already blurred row, with rows repeated at the top and
            // bottom edges, for a total weight of 16. Dividing by 1020 = 4 × 255 scales white to
            // the tint. For example, a white red channel gives 4 × 255 × 245 / 1020 = 245, before
            // grain is added.
            const int suave = horizontal[arriba + x] + 2 * horizontal[y * fila + x] + horizontal[abajo + x];
            papel_escaneado[y * fila + x] = byte(suave * papel[x % 3] / 1020.0 + azar.grano());
        }
    }
    // The output starts fully white, so corners whose source falls outside the page stay at 255
    // instead of taking the paper colour.
    PaginaDibujada torcida{ancho, alto, std::vector<unsigned char>(rgb.size(), 255)};
    const double angulo = grados * 3.14159265358979 / 180;
    const double coseno = std::cos(angulo);
    const double seno = std::sin(angulo);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            const double dx = x - ancho / 2.0;
            const double dy = y - alto / 2.0;
            // Each output pixel samples the source rotated about the page centre, using the angle
            // converted to radians.
            const double sx = coseno * dx + seno * dy + ancho / 2.0;
            const double sy = -seno * dx + coseno * dy + alto / 2.0;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            // Bilinear sampling needs the pixel to the right and the one below, so the last row
            // and the last column of the source are never sampled.
            if (x0 < 0 || y0 < 0 || x0 + 1 >= ancho || y0 + 1 >= alto)
                continue;
            const double fx = sx - x0;
            const double fy = sy - y0;
            const unsigned char* p = &papel_escaneado[static_cast<size_t>(y0) * fila + static_cast<size_t>(x0) * 3];
            unsigned char* q = &torcida.rgb[static_cast<size_t>(y) * fila + static_cast<size_t>(x) * 3];
            // p[c + 3] is the pixel to the right, and p[fila + c] the one below. The four are
            // weighted by their distance fractions fx and fy.
            for (int c = 0; c < 3; ++c)
                q[c] = byte((1 - fy) * ((1 - fx) * p[c] + fx * p[c + 3]) + fy * ((1 - fx) * p[fila + c] + fx * p[fila + c + 3]));
        }
    return torcida;
}

// Dónde queda una caja de la segunda página una vez torcida, en píxeles, con dos de
// margen.
struct CajaPx {
    int x0, y0, x1, y1;
};
// The four corners are taken from points with y up to pixels with y down, then turned by the
// rotation that escanear samples from, and the bounding box of the result is kept. For example, x0
// = 100 pt is at 416.7 px before turning. The −2 and +3 make up for truncation and add the margin.
CajaPx en_la_segunda(const Caja& caja)
{
    const double angulo = grados_segunda * 3.14159265358979 / 180;
    CajaPx px{ancho_px, alto_px, 0, 0};
    for (const double x : {caja.x0, caja.x1})
        for (const double y : {caja.y0, caja.y1}) {
            // El escáner lleva cada punto del papel al giro inverso del que muestrea.
            const double dx = x * ppp / 72 - ancho_px / 2.0;
            // alto_pt − y turns the PDF height, measured from the bottom, into a distance from the
            // top of the page.
            const double dy = (alto_pt - y) * ppp / 72 - alto_px / 2.0;
            const double ox = std::cos(angulo) * dx - std::sin(angulo) * dy + ancho_px / 2.0;
            const double oy = std::sin(angulo) * dx + std::cos(angulo) * dy + alto_px / 2.0;
            px = {std::min(px.x0, static_cast<int>(ox) - 2), std::min(px.y0, static_cast<int>(oy) - 2),
                  std::max(px.x1, static_cast<int>(ox) + 3), std::max(px.y1, static_cast<int>(oy) + 3)};
        }
    return px;
}

// La caja, de blanco o de ruido: un agujero en la imagen escaneada.
void tapar(PaginaDibujada& pagina, const CajaPx& caja, bool con_ruido)
{
    // A fixed seed, so the noise is the same bytes on every run, independent of the scan seed.
    Azar azar(7);
    // The box is clipped to the page, so a box partly outside it only touches the pixels that
    // exist.
    for (int y = std::max(0, caja.y0); y < std::min(pagina.alto, caja.y1); ++y)
        for (int x = std::max(0, caja.x0); x < std::min(pagina.ancho, caja.x1); ++x)
            for (int c = 0; c < 3; ++c)
                pagina.rgb[(static_cast<size_t>(y) * pagina.ancho + x) * 3 + c] =
                    con_ruido ? static_cast<unsigned char>(azar.siguiente()) : 255;
}

// Cada píxel de la caja en YCbCr: cambio recibe la luminosidad y el color (Cb, Cr) y los
// deja como quiera; si el color nuevo se sale de lo que cabe, se le devuelve la
// luminosidad que tenía.
template <typename Cambio>
void cambiar_color(PaginaDibujada& pagina, const CajaPx& caja, Cambio cambio)
{
    for (int y = std::max(0, caja.y0); y < std::min(pagina.alto, caja.y1); ++y)
        for (int x = std::max(0, caja.x0); x < std::min(pagina.ancho, caja.x1); ++x) {
            unsigned char* p = &pagina.rgb[(static_cast<size_t>(y) * pagina.ancho + x) * 3];
            // JPEG's full-range YCbCr (BT.601 weights), with Cb and Cr centred on 0 and no 128
            // offset.
            double luz = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            double cb = -0.168736 * p[0] - 0.331264 * p[1] + 0.5 * p[2];
            double cr = 0.5 * p[0] - 0.418688 * p[1] - 0.081312 * p[2];
            cambio(luz, cb, cr);
            double rgb[3] = {luz + 1.402 * cr, luz - 0.344136 * cb - 0.714136 * cr, luz + 1.772 * cb};
            for (double& c : rgb)
                c = std::clamp(c, 0.0, 255.0);
            // Clamping the channels changes the luminance. Adding the difference to all three
            // channels restores it, before byte clamps them again.
            const double falta = luz - (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]);
            for (int c = 0; c < 3; ++c)
                p[c] = byte(rgb[c] + falta);
        }
}

void danar_color(PaginaDibujada& pagina, DanoEscaneo dano)
{
    const CajaPx sello = en_la_segunda(caja_sello);
    const CajaPx toda{0, 0, pagina.ancho, pagina.alto};
    // Negating Cb and Cr keeps the luminance but moves each pixel to the opposite hue, so the red
    // ink turns to a blue-green.
    const auto girar = [](double&, double& cb, double& cr) {
        cb = -cb;
        cr = -cr;
    };
    // Each damage value matches at most one of these branches. Values that belong to danar_imagen
    // pass through without change.
    if (dano == DanoEscaneo::sello_otro_tono)
        cambiar_color(pagina, sello, girar);
    if (dano == DanoEscaneo::pagina_otro_tono)
        cambiar_color(pagina, toda, girar);
    if (dano == DanoEscaneo::sello_en_gris)
        cambiar_color(pagina, sello, [](double&, double& cb, double& cr) { cb = cr = 0; });
    const auto desvaer = [](double&, double& cb, double& cr) {
        cb /= 2;
        cr /= 2;
    };
    if (dano == DanoEscaneo::sello_desvaido)
        cambiar_color(pagina, sello, desvaer);
    if (dano == DanoEscaneo::firma_desvaida)
        cambiar_color(pagina, en_la_segunda(caja_firma), desvaer);
    if (dano == DanoEscaneo::sello_blanqueado)
        cambiar_color(pagina, sello, [](double& luz, double& cb, double& cr) {
            luz = (luz + 255) / 2;
            cb /= 2;
            cr /= 2;
        });
    // Swaps red and blue for every pixel of the page, with no box involved.
    if (dano == DanoEscaneo::rojo_azul)
        for (size_t i = 0; i < pagina.rgb.size(); i += 3)
            std::swap(pagina.rgb[i], pagina.rgb[i + 2]);
}

void danar_imagen(PaginaDibujada& pagina, DanoEscaneo dano)
{
    danar_color(pagina, dano);
    // The box is blanked after the colour changes, so it is never recoloured. For the ruido
    // variants, the fixed-seed noise covers the whole box.
    if (dano == DanoEscaneo::firma_en_blanco || dano == DanoEscaneo::firma_con_ruido)
        tapar(pagina, en_la_segunda(caja_firma), dano == DanoEscaneo::firma_con_ruido);
    if (dano == DanoEscaneo::sello_en_blanco || dano == DanoEscaneo::sello_con_ruido)
        tapar(pagina, en_la_segunda(caja_sello), dano == DanoEscaneo::sello_con_ruido);
    // Swapping the pixel triplets from both ends reverses the pixel order, which turns the page
    // 180°. With an odd pixel count the middle pixel stays put.
    if (dano == DanoEscaneo::girada)
        for (size_t i = 0, j = pagina.rgb.size() - 3; i < j; i += 3, j -= 3)
            for (int c = 0; c < 3; ++c)
                std::swap(pagina.rgb[i + c], pagina.rgb[j + c]);
    // Rows are contiguous, so the second half of the buffer is the lower half of the page, filled
    // with flat mid grey.
    if (dano == DanoEscaneo::imagen_rota)
        std::fill(pagina.rgb.begin() + static_cast<std::ptrdiff_t>(pagina.rgb.size() / 2), pagina.rgb.end(), 128);
}

// JPEG con la calidad por omisión de libjpeg (75), la de muchos escáneres de oficina;
// en gris, con la luminancia.
std::string jpeg(const PaginaDibujada& pagina, bool color)
{
    // Pl_DCT compresses everything written to it and hands the JPEG bytes to the buffer. The
    // components and colour space follow the colour flag.
    Pl_Buffer salida("jpeg");
    Pl_DCT compresor("escaneo", &salida, static_cast<JDIMENSION>(pagina.ancho), static_cast<JDIMENSION>(pagina.alto),
                     color ? 3 : 1, color ? JCS_RGB : JCS_GRAYSCALE);
    if (color) {
        compresor.write(pagina.rgb.data(), pagina.rgb.size());
    } else {
        std::vector<unsigned char> gris(pagina.rgb.size() / 3);
        // Grey uses the same luminance weights as cambiar_color, rounded and clamped by byte.
        for (size_t i = 0; i < gris.size(); ++i)
            gris[i] = byte(0.299 * pagina.rgb[3 * i] + 0.587 * pagina.rgb[3 * i + 1] + 0.114 * pagina.rgb[3 * i + 2]);
        compresor.write(gris.data(), gris.size());
    }
    // finish flushes the compressor. Only after it does the buffer hold the whole JPEG.
    compresor.finish();
    const auto buffer = salida.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

void anadir_pagina(QPDF& pdf, const std::string& imagen, bool color, const std::vector<Linea>* texto, bool carta)
{
    // replaceStreamData with /DCTDecode and null parameters stores the JPEG bytes as already
    // encoded, so readers decode them as JPEG.
    Objeto foto = Objeto::newStream(&pdf);
    foto.replaceStreamData(imagen, Objeto::newName("/DCTDecode"), Objeto::newNull());
    foto.getDict().replaceKey("/Type", Objeto::newName("/XObject"));
    foto.getDict().replaceKey("/Subtype", Objeto::newName("/Image"));
    foto.getDict().replaceKey("/Width", Objeto::newInteger(ancho_px));
    foto.getDict().replaceKey("/Height", Objeto::newInteger(alto_px));
    foto.getDict().replaceKey("/ColorSpace", Objeto::newName(color ? "/DeviceRGB" : "/DeviceGray"));
    foto.getDict().replaceKey("/BitsPerComponent", Objeto::newInteger(8));
    const double ancho_pt = ancho_px * 72 / ppp;
    // En carta la imagen se encaja entera, centrada, como lo hace img2pdf.
    const double escala = carta ? 792 / alto_pt : 1;
    const double margen = carta ? (612 - ancho_pt * escala) / 2 : 0;
    // cm stretches the unit square to the image size and moves it by the margin. q and Q keep that
    // matrix away from the text that follows.
    std::string contenido = "q " + std::to_string(ancho_pt * escala) + " 0 0 " + std::to_string(alto_pt * escala) + " "
                            + std::to_string(margen) + " 0 cm /Escaneo Do Q\n";
    if (texto)
        for (const Linea& linea : *texto)
            contenido += "BT 3 Tr /Texto " + std::to_string(linea.cuerpo) + " Tf " + std::to_string(linea.x) + " "
                         + std::to_string(linea.y) + " Td " + cadena(linea.texto) + " Tj ET\n";
    Objeto recursos = Objeto::parse("<< >>");
    recursos.replaceKey("/XObject", Objeto::newDictionary({{"/Escaneo", foto}}));
    // A standard Helvetica with WinAnsiEncoding, so the Latin-1 bytes from cadena come out as the
    // accented letters.
    recursos.replaceKey("/Font", Objeto::newDictionary({{"/Texto", pdf.makeIndirectObject(Objeto::parse(
                                                                         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica"
                                                                         " /Encoding /WinAnsiEncoding >>"))}}));
    // Letter is 612 × 792 pt. Otherwise the page has the A4 size of the scan in points.
    Objeto pagina = pdf.makeIndirectObject(Objeto::parse(
        carta ? "<< /Type /Page /MediaBox [0 0 612 792] >>"
              : "<< /Type /Page /MediaBox [0 0 " + std::to_string(ancho_pt) + " " + std::to_string(alto_pt) + "] >>"));
    pagina.replaceKey("/Resources", recursos);
    pagina.replaceKey("/Contents", Objeto::newStream(&pdf, contenido));
    // With false the page goes at the end, so the pages keep the order in which they are added.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pagina), false);
}
}

std::optional<CartaEscaneada> escanear_carta(const QString& ghostscript)
{
    // The folder and the intermediate PostScript and PDF are deleted when the function returns,
    // whatever its result.
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return std::nullopt;
    // Four drawings: the first page, and the second page complete, without the signature and
    // without the seal. If any fails, the whole letter fails.
    const auto primera = dibujar(ghostscript, carpeta, pagina_postscript(lineas_primera(), false, false));
    const auto segunda = dibujar(ghostscript, carpeta, pagina_postscript(lineas_segunda(), true, true));
    const auto sin_firma = dibujar(ghostscript, carpeta, pagina_postscript(lineas_segunda(), false, true));
    const auto sin_sello = dibujar(ghostscript, carpeta, pagina_postscript(lineas_segunda(), true, false));
    if (!primera || !segunda || !sin_firma || !sin_sello)
        return std::nullopt;
    // La misma semilla para las tres segundas: solo cambia lo que falta.
    return CartaEscaneada{escanear(*primera, grados_primera, 1), escanear(*segunda, grados_segunda, 2),
                          escanear(*sin_firma, grados_segunda, 2), escanear(*sin_sello, grados_segunda, 2)};
}

QByteArray crear_escaneo(const CartaEscaneada& carta, const Escaneo& escaneo)
{
    const DanoEscaneo dano = escaneo.dano;
    // Only the missing-signature and missing-seal damages pick another drawing. Every other damage
    // starts from the complete second page.
    PaginaDibujada segunda_escaneada = dano == DanoEscaneo::sin_firma   ? carta.segunda_sin_firma
                                       : dano == DanoEscaneo::sin_sello ? carta.segunda_sin_sello
                                                                        : carta.segunda;
    // The damage is applied to this copy only. The first page and the scans stored in carta stay
    // as they are.
    danar_imagen(segunda_escaneada, dano);
    const PaginaDibujada& primera_escaneada = carta.primera;

    QPDF pdf;
    pdf.emptyPDF();
    const std::vector<Linea> texto_primera = lineas_primera();
    const std::vector<Linea> texto_segunda = lineas_segunda();
    // The colour flag decides both the JPEG components and /ColorSpace. Only the second page can
    // be laid out on Letter, and only with otro_papel.
    anadir_pagina(pdf, jpeg(primera_escaneada, escaneo.color), escaneo.color, escaneo.texto_ocr ? &texto_primera : nullptr,
                  false);
    anadir_pagina(pdf, jpeg(segunda_escaneada, escaneo.color), escaneo.color, escaneo.texto_ocr ? &texto_segunda : nullptr,
                  dano == DanoEscaneo::otro_papel);
    QPDFWriter escritor(pdf);
    // A static /ID makes the same scan and damage give the same bytes on every run.
    escritor.setStaticID(true);
    return escribir_en_memoria(escritor);
}
