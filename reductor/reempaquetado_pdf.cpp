// SPDX-License-Identifier: GPL-3.0-or-later
#include "reempaquetado_pdf.h"

#include "apertura_pdf.h"
#include "memoria_proceso.h"
#include "nombre_dct.h"
#include "protocolo_reductor.h"
#include "reempaquetado_jpeg.h"
#include "salida_reductor.h"

#include <qpdf/QPDF.hh>

#include <exception>
#include <new>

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

// Verdadero si la imagen quedó menor.
bool reempaquetar_imagen(Objeto imagen)
{
    const std::shared_ptr<Buffer> crudo = imagen.getRawStreamData();
    const auto nuevo = reempaquetar_jpeg(std::string(reinterpret_cast<const char*>(crudo->getBuffer()), crudo->getSize()));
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
    // Un flujo nunca va dentro de un flujo de objetos: el /Filter de cada imagen está a
    // la vista en el archivo, y Ghostscript escribe el nombre tal cual. Sin él no hay
    // JPEG, y leer todos los objetos de un libro de texto costaría más que nada de lo
    // demás. Un nombre con #xx o tras una referencia se perdería solo la ganancia.
    if (!nombra_dct(origen))
        return responder(protocolo_reductor::sin_imagenes, "sin_imagenes");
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
        for (Objeto& objeto : pdf.getAllObjects())
            if (es_jpeg_solo(objeto) && reempaquetar_imagen(objeto))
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
