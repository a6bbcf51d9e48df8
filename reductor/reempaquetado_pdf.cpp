// SPDX-License-Identifier: GPL-3.0-or-later
#include "reempaquetado_pdf.h"

#include "apertura_pdf.h"
#include "memoria_proceso.h"
#include "protocolo_reductor.h"
#include "reempaquetado_jpeg.h"
#include "salida_reductor.h"

#include <qpdf/QPDF.hh>

#include <exception>
#include <new>
#include <vector>

namespace {
using Objeto = QPDFObjectHandle;

// Una imagen cuyos datos son un JPEG y nada más.
bool es_jpeg_solo(Objeto objeto)
{
    if (!objeto.isStream() || !objeto.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
        return false;
    Objeto filtro = objeto.getDict().getKey("/Filter");
    if (filtro.isArray() && filtro.getArrayNItems() == 1)
        filtro = filtro.getArrayItem(0);
    return filtro.isNameAndEquals("/DCTDecode") || filtro.isNameAndEquals("/DCT");
}

// Lo que dice su /Length; 0 si no es un número.
long long largo_de(Objeto flujo)
{
    Objeto largo = flujo.getDict().getKey("/Length");
    return largo.isInteger() ? largo.getIntValue() : 0;
}

// Los JPEG del archivo y si ocupan la mitad o menos de sus flujos. En un archivo así
// (un documento con fotos) Ghostscript gasta casi todo en lo demás y el progresivo le
// cuesta poco. En uno casi todo de imágenes (un escaneo) la parte de Ghostscript por
// cada byte de JPEG es la menor: con progresivo, el paso pasaba del 8 al 28 % de su
// procesador en los escaneos de oficina, por un 5 % más de bytes ganados.
struct JpegDelArchivo {
    std::vector<Objeto> imagenes;
    bool minoria = false;
};

JpegDelArchivo buscar_jpeg(QPDF& pdf)
{
    JpegDelArchivo hallados;
    long long bytes_jpeg = 0;
    long long bytes_flujos = 0;
    for (Objeto& objeto : pdf.getAllObjects()) {
        if (!objeto.isStream())
            continue;
        const long long largo = largo_de(objeto);
        bytes_flujos += largo;
        if (es_jpeg_solo(objeto)) {
            hallados.imagenes.push_back(objeto);
            bytes_jpeg += largo;
        }
    }
    hallados.minoria = 2 * bytes_jpeg <= bytes_flujos;
    return hallados;
}

// Verdadero si la imagen quedó menor.
bool reempaquetar_imagen(Objeto imagen, bool progresivo_permitido)
{
    const std::shared_ptr<Buffer> crudo = imagen.getRawStreamData();
    const auto nuevo = reempaquetar_jpeg(std::string(reinterpret_cast<const char*>(crudo->getBuffer()), crudo->getSize()),
                                         progresivo_permitido);
    if (!nuevo)
        return false;
    // El mismo filtro y los mismos parámetros: solo cambia cómo se guardan los coeficientes.
    Objeto diccionario = imagen.getDict();
    imagen.replaceStreamData(*nuevo, diccionario.getKey("/Filter"), diccionario.getKey("/DecodeParms"));
    return true;
}
}

int ejecutar_reempaquetado(const std::string& origen, const std::string& salida)
{
    // El motor no lo arranca para un resultado cuyos bytes no nombran /DCT (nombre_dct.h).
    QPDF pdf;
    try {
        // Lo escribió Ghostscript: lo que habría que reparar es un fallo.
        abrir_pdf_acotado(pdf, origen, false);
        if (pdf.isEncrypted())
            return responder(protocolo_reductor::ilegible, "ilegible");
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return responder(protocolo_reductor::ilegible, "ilegible");
    }
    // Con memoria nueva para cada imagen, un escaneo de cinco páginas daba un 40 % más de
    // fallos de página y un 8 % más de procesador.
    conservar_memoria_liberada();
    int cambiadas = 0;
    try {
        JpegDelArchivo jpeg = buscar_jpeg(pdf);
        const bool progresivo = jpeg.minoria && admite_progresivo(pdf);
        for (Objeto& imagen : jpeg.imagenes)
            if (reempaquetar_imagen(imagen, progresivo))
                ++cambiadas;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return responder(protocolo_reductor::ilegible, "ilegible");
    }
    if (cambiadas == 0)
        return responder(protocolo_reductor::sin_imagenes, "sin_imagenes");
    if (!escribir_pdf(pdf, salida))
        return 1;
    return responder(protocolo_reductor::reducido, "reempaquetado\t" + std::to_string(cambiadas));
}
