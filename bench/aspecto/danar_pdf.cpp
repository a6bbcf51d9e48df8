// SPDX-License-Identifier: GPL-3.0-or-later
// Daña un PDF de una sola manera, como una reescritura que sale mal, para medir si el
// comprobador lo ve. Se daña el original y se pasa después por Ghostscript: el daño
// llega con el remuestreo de una reducción de verdad.
//   danar_pdf DAÑO ENTRADA SALIDA
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {
using Objeto = QPDFObjectHandle;

// Más espacio entre letras en todo el texto, sin tocar las palabras.
class MasEspacio : public Objeto::TokenFilter {
public:
    // Each token is copied back unchanged. Only after a BT operator, which opens a text object,
    // does it add 0.3 Tc. That sets the character spacing at the start of every text object, while
    // the words stay the same tokens.
    void handleToken(QPDFTokenizer::Token const& token) override
    {
        writeToken(token);
        if (token.getType() == QPDFTokenizer::tt_word && token.getValue() == "BT")
            write(" 0.3 Tc ");
    }
};

// Runs the action on each page and then on each form XObject reachable from it. The true flag asks
// for nested forms as well. Text drawn through forms therefore gets the same damage as the page's
// own stream.
void en_cada_contenido(QPDF& pdf, const std::function<void(QPDFPageObjectHelper&)>& accion)
{
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        accion(pagina);
        pagina.forEachFormXObject(true, [&](Objeto& forma, Objeto&, const std::string&) {
            QPDFPageObjectHelper ayudante(forma);
            accion(ayudante);
        });
    }
}

// Images are deduplicated by object and generation number in vistas, so an image shared by several
// pages is changed only once. Without this, a change such as halving its data would be applied
// again for every page that uses it.
void en_cada_imagen(QPDF& pdf, const std::function<void(Objeto&)>& accion)
{
    std::set<QPDFObjGen> vistas;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        pagina.forEachImage(true, [&](Objeto& imagen, Objeto&, const std::string&) {
            if (vistas.insert(imagen.getObjGen()).second)
                accion(imagen);
        });
}

// Counts components only from a named color space: DeviceRGB gives 3, DeviceCMYK gives 4, and any
// other name gives 1. An array color space, or a missing key, also gives 1.
int componentes(Objeto imagen)
{
    Objeto espacio = imagen.getDict().getKey("/ColorSpace");
    if (espacio.isName())
        return espacio.getName() == "/DeviceRGB" ? 3 : espacio.getName() == "/DeviceCMYK" ? 4 : 1;
    return 1;
}

// Cada imagen RGB de 8 bits, píxel a píxel en YCbCr: el cambio recibe la luminosidad y
// el color (Cb, Cr, de -128 a 127) y los deja como quiera. Se escribe sin comprimir.
void cambiar_color(QPDF& pdf, const std::function<void(double&, double&, double&)>& cambio)
{
    // Only images with 8 bits per component and exactly three components are changed. That
    // excludes array color spaces, which componentes counts as 1.
    en_cada_imagen(pdf, [&](Objeto& imagen) {
        if (componentes(imagen) != 3 || !imagen.getDict().getKey("/BitsPerComponent").isInteger()
            || imagen.getDict().getKey("/BitsPerComponent").getIntValue() != 8)
            return;
        // The samples are read fully decoded, which is why the stream is written back later with a
        // null filter and null decode parameters.
        const auto datos = imagen.getStreamData(qpdf_dl_all);
        std::string pixeles(reinterpret_cast<const char*>(datos->getBuffer()), datos->getSize());
        // Clamps to the range 0 to 255, adds 0.5 and truncates. For example, 255.7 becomes 255 and
        // 12.5 becomes 13.
        const auto byte = [](double v) { return static_cast<char>(static_cast<unsigned char>(std::clamp(v, 0.0, 255.0) + 0.5)); };
        // Steps three bytes per pixel. The test i + 2 < size leaves any trailing partial pixel
        // untouched.
        for (size_t i = 0; i + 2 < pixeles.size(); i += 3) {
            const double r = static_cast<unsigned char>(pixeles[i]), g = static_cast<unsigned char>(pixeles[i + 1]),
                         b = static_cast<unsigned char>(pixeles[i + 2]);
            // Full-range YCbCr. Pure red (255,0,0) gives y = 76.2, cb = -43.0 and cr = 127.5.
            double y = 0.299 * r + 0.587 * g + 0.114 * b;
            double cb = -0.168736 * r - 0.331264 * g + 0.5 * b;
            double cr = 0.5 * r - 0.418688 * g - 0.081312 * b;
            cambio(y, cb, cr);
            // Inverse of the same transform, so unchanged cb and cr give back the input up to
            // rounding. Red with cb and cr negated gives r = 76.2 - 178.8, clamped to 0; g = 76.2
            // - 14.8 + 91.1 = 152.5, truncated to 152; and b = 76.2 + 76.2, truncated to 152.
            pixeles[i] = byte(y + 1.402 * cr);
            pixeles[i + 1] = byte(y - 0.344136 * cb - 0.714136 * cr);
            pixeles[i + 2] = byte(y + 1.772 * cb);
        }
        // Null filter and parameters store the samples uncompressed, matching the decoded data
        // read above.
        imagen.replaceStreamData(pixeles, Objeto::newNull(), Objeto::newNull());
    });
}

// Las fuentes incrustadas se quitan (se dibujan con otra, con los mismos códigos) y
// las estándar pasan a Courier: el texto se extrae igual, los glifos son otros.
void cambiar_glifos(QPDF& pdf)
{
    // Walks every object in the file, not only those reached from pages. Removing the FontFile
    // keys leaves the font and its descriptor in place. A Type1 font without a descriptor is
    // treated as a standard font and renamed to Courier.
    for (Objeto& objeto : pdf.getAllObjects()) {
        if (!objeto.isDictionary())
            continue;
        if (objeto.getKey("/Type").isNameAndEquals("/FontDescriptor")) {
            for (const char* clave : {"/FontFile", "/FontFile2", "/FontFile3"})
                objeto.removeKey(clave);
        } else if (objeto.getKey("/Type").isNameAndEquals("/Font") && objeto.getKey("/Subtype").isNameAndEquals("/Type1")
                   && !objeto.hasKey("/FontDescriptor")) {
            objeto.replaceKey("/BaseFont", Objeto::newName("/Courier"));
        }
    }
}

// El contenido de cada página dentro de una matriz (a b c d e f) sobre su MediaBox.
void transformar(QPDF& pdf, const std::function<std::string(double, double, double, double)>& matriz)
{
    // The matrix stream is prepended and the closing Q appended. All of the original content then
    // runs inside q, cm and Q, so the added state ends with it.
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        Objeto caja = pagina.getMediaBox();
        const double x0 = caja.getArrayItem(0).getNumericValue(), y0 = caja.getArrayItem(1).getNumericValue();
        const double x1 = caja.getArrayItem(2).getNumericValue(), y1 = caja.getArrayItem(3).getNumericValue();
        // The second argument of addPageContents puts the stream first when true and last when
        // false.
        pagina.addPageContents(Objeto::newStream(&pdf, "q " + matriz(x0, y0, x1, y1) + " cm\n"), true);
        pagina.addPageContents(Objeto::newStream(&pdf, "\nQ\n"), false);
    }
}

// std::to_string prints six decimals, so {-1, 0} gives "-1.000000 0.000000 ". The trailing space
// separates the last number from cm.
std::string numeros(std::initializer_list<double> valores)
{
    std::string texto;
    for (const double valor : valores)
        texto += std::to_string(valor) + " ";
    return texto;
}

// Each damage name on the command line maps to its function. main checks the name against these
// keys, and the usage message lists them in key order.
const std::map<std::string, std::function<void(QPDF&)>> danos{
    {"espaciado",
     [](QPDF& pdf) {
         en_cada_contenido(pdf, [](QPDFPageObjectHelper& contenido) {
             contenido.addContentTokenFilter(std::make_shared<MasEspacio>());
         });
     }},
    {"glifos", cambiar_glifos},
    {"girada",
     [](QPDF& pdf) {
         // Rotates 180 degrees about the box centre, sending (x, y) to (x0 + x1 - x, y0 + y1 - y).
         // With a 0 0 612 792 box, the corner (0,0) lands on (612,792).
         transformar(pdf, [](double x0, double y0, double x1, double y1) { return numeros({-1, 0, 0, -1, x0 + x1, y0 + y1}); });
     }},
    {"encogida",
     [](QPDF& pdf) {
         // Scales by 0.97 about the box centre. For a 612-wide box, the centre 306 maps to 0.97 ×
         // 306 + 9.18 = 306.
         transformar(pdf, [](double x0, double y0, double x1, double y1) {
             const double f = 0.97;
             return numeros({f, 0, 0, f, (x0 + x1) / 2 * (1 - f), (y0 + y1) / 2 * (1 - f)});
         });
     }},
    {"otro_papel",
     [](QPDF& pdf) {
         for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
             // Only the top coordinate is checked. A box whose top is below 800 becomes A4, and
             // any taller box becomes Letter. The CropBox is removed so the old crop cannot hide
             // the change.
             const bool carta = pagina.getMediaBox().getArrayItem(3).getNumericValue() < 800;
             pagina.getObjectHandle().replaceKey("/MediaBox", Objeto::parse(carta ? "[0 0 595 842]" : "[0 0 612 792]"));
             pagina.getObjectHandle().removeKey("/CropBox");
         }
     }},
    {"imagen_invertida",
     [](QPDF& pdf) {
         // One "1 0" pair per component inverts every sample without touching the data. Three
         // components give [1 0 1 0 1 0 ].
         en_cada_imagen(pdf, [](Objeto& imagen) {
             std::string decode = "[";
             for (int i = 0; i < componentes(imagen); ++i)
                 decode += "1 0 ";
             imagen.getDict().replaceKey("/Decode", Objeto::parse(decode + "]"));
         });
     }},
    {"imagen_cortada",
     [](QPDF& pdf) {
         en_cada_imagen(pdf, [](Objeto& imagen) {
             // The raw data is still encoded. Keeping its first half with the same Filter and
             // DecodeParms leaves a stream that can be decoded only up to the cut.
             const auto datos = imagen.getRawStreamData();
             const std::string mitad(reinterpret_cast<const char*>(datos->getBuffer()), datos->getSize() / 2);
             imagen.replaceStreamData(mitad, imagen.getDict().getKey("/Filter"), imagen.getDict().getKey("/DecodeParms"));
         });
     }},
    // El tono, media vuelta, con la misma luminosidad: un sello rojo pasa a verde azulado.
    {"tono_girado",
     [](QPDF& pdf) {
         cambiar_color(pdf, [](double&, double& cb, double& cr) {
             cb = -cb;
             cr = -cr;
         });
     }},
    {"imagenes_grises", [](QPDF& pdf) { cambiar_color(pdf, [](double&, double& cb, double& cr) { cb = cr = 0; }); }},
    {"imagenes_desvaidas",
     [](QPDF& pdf) {
         // Halving Cb and Cr halves the saturation while keeping the luminance.
         cambiar_color(pdf, [](double&, double& cb, double& cr) {
             cb /= 2;
             cr /= 2;
         });
     }},
    {"imagenes_blanqueadas",
     [](QPDF& pdf) {
         // Moves luminance halfway to white, so y = 100 becomes 177.5, and also halves the
         // saturation.
         cambiar_color(pdf, [](double& y, double& cb, double& cr) {
             y = (y + 255) / 2;
             cb /= 2;
             cr /= 2;
         });
     }},
    {"colores",
     [](QPDF& pdf) {
         // On three-component images, Decode [0 1 1 0 0 1] keeps red and blue and inverts only
         // green.
         en_cada_imagen(pdf, [](Objeto& imagen) {
             if (componentes(imagen) == 3)
                 imagen.getDict().replaceKey("/Decode", Objeto::parse("[0 1 1 0 0 1]"));
         });
     }},
};
}

int main(int argc, char** argv)
{
    // A wrong argument count or an unknown damage name prints the valid names and exits with 2.
    if (argc != 4 || !danos.count(argv[1])) {
        std::fputs("Uso: danar_pdf DAÑO ENTRADA SALIDA, con DAÑO uno de:", stderr);
        for (const auto& [nombre, accion] : danos)
            std::fprintf(stderr, " %s", nombre.c_str());
        std::fputs("\n", stderr);
        return 2;
    }
    QPDF pdf;
    pdf.processFile(argv[2]);
    // The name was checked above, so at always finds it.
    danos.at(argv[1])(pdf);
    QPDFWriter escritor(pdf, argv[3]);
    escritor.write();
    return 0;
}
