// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_imagen.h"

#include "compresion_jpeg.h"
#include "muestras_imagen.h"
#include "reglas_reduccion.h"
#include "remuestreo.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>

#include <algorithm>
#include <cmath>
#include <string>

namespace {
using Objeto = QPDFObjectHandle;
using Tipo = ResultadoImagen::Tipo;

// Target size in pixels that an image and its soft mask are resampled to.
struct Tamano {
    int ancho = 0;
    int alto = 0;
};

// El tamaño a la resolución objetivo, con la misma proporción; nada si ya no pasa del umbral.
std::optional<Tamano> tamano_reducido(int ancho, int alto, const UsoImagen& uso)
{
    // A use with no width or height, or an image with no valid side, gives nothing, so no division
    // by zero follows.
    if (uso.ancho <= 0 || uso.alto <= 0 || ancho <= 0 || alto <= 0)
        return std::nullopt;
    // La resolución del lado que menos tiene: el otro no puede quedar por debajo del objetivo.
    const double resolucion = std::min(ancho * 72.0 / uso.ancho, alto * 72.0 / uso.alto);
    // At or below the threshold the image is left alone; only strictly higher resolutions are
    // reduced.
    if (resolucion <= reglas_reduccion::resolucion_umbral)
        return std::nullopt;
    // Example: a 3000×2000 image drawn at 720×480 points has a resolution of min(300, 300) = 300;
    // with an objective of 150 the factor is 0.5, giving 1500×1000.
    const double factor = reglas_reduccion::resolucion_objetivo / resolucion;
    // Rounding can reach zero for a very thin image, so each side is kept at one pixel at least.
    return Tamano{std::max(1, static_cast<int>(std::lround(ancho * factor))),
                  std::max(1, static_cast<int>(std::lround(alto * factor)))};
}

// Only a stream can be an image; anything else is never reduced.
std::optional<Tamano> tamano_reducido(Objeto imagen, const UsoImagen& uso)
{
    if (!imagen.isStream())
        return std::nullopt;
    return tamano_reducido(lado_imagen(imagen.getDict().getKey("/Width")), lado_imagen(imagen.getDict().getKey("/Height")), uso);
}

std::optional<MuestrasLeidas> reducir_muestras(Objeto imagen, const FormaImagen& forma, const Tamano& tamano)
{
    // The samples are read with the target size passed in, then resampled to exactly that size.
    auto leidas = leer_muestras(imagen, forma, tamano.ancho, tamano.alto);
    if (!leidas)
        return std::nullopt;
    auto remuestreadas = remuestrear(leidas->muestras, tamano.ancho, tamano.alto);
    if (!remuestreadas)
        return std::nullopt;
    // Only the samples are swapped, so the rest of what was read (such as the Adobe mark used for
    // the JPEG) is kept.
    leidas->muestras = std::move(*remuestreadas);
    return leidas;
}

std::string comprimir_flate(const Muestras& muestras)
{
    std::string comprimido;
    Pl_String salida("mascara", nullptr, comprimido);
    Pl_Flate flate("flate", &salida, Pl_Flate::a_deflate);
    flate.write(muestras.datos->getBuffer(), muestras.tamano());
    // finish flushes the compressor into the string; without it the mask data would be cut short.
    flate.finish();
    return comprimido;
}

size_t bytes_guardados(Objeto flujo)
{
    // Counts the stored, still-encoded bytes; a missing mask counts as zero.
    return flujo.isStream() ? flujo.getRawStreamData()->getSize() : 0;
}

void poner_tamano(Objeto diccionario, const Tamano& tamano)
{
    diccionario.replaceKey("/Width", Objeto::newInteger(tamano.ancho));
    diccionario.replaceKey("/Height", Objeto::newInteger(tamano.alto));
    diccionario.replaceKey("/BitsPerComponent", Objeto::newInteger(8));
    // The old decode parameters belonged to the old filter and would not fit the new data.
    diccionario.removeKey("/DecodeParms");
}

// Una máscara nueva, con las claves de la vieja (/Decode incluida): la vieja puede
// ser también de otra imagen.
Objeto mascara_nueva(QPDF& pdf, Objeto vieja, const std::string& datos, const Tamano& tamano)
{
    Objeto nueva = Objeto::newStream(&pdf, datos);
    Objeto diccionario = nueva.getDict();
    // Length and Filter come from the new data, so they are not copied from the old mask.
    for (auto& [clave, valor] : vieja.getDict().ditems())
        if (clave != "/Length" && clave != "/Filter")
            diccionario.replaceKey(clave, valor);
    diccionario.replaceKey("/Filter", Objeto::newName("/FlateDecode"));
    poner_tamano(diccionario, tamano);
    return nueva;
}

ResultadoImagen impedida(Impedimento impedimento)
{
    return {Tipo::impedida, impedimento};
}
}

bool supera_umbral(QPDFObjectHandle imagen, const UsoImagen& uso)
{
    // True exactly when a reduced size can be computed.
    return tamano_reducido(imagen, uso).has_value();
}

ResultadoImagen reducir_imagen(QPDF& pdf, QPDFObjectHandle imagen, const UsoImagen& uso, bool progresivo_permitido)
{
    // Size, image form and mask form are all checked before any sample is decoded.
    const auto tamano = tamano_reducido(imagen, uso);
    if (!tamano)
        return {Tipo::sin_exceso};
    const auto forma = forma_reducible(imagen);
    if (const Impedimento* impedimento = std::get_if<Impedimento>(&forma))
        return impedida(*impedimento);
    Objeto mascara = imagen.getDict().getKey("/SMask");
    std::optional<FormaImagen> forma_mascara;
    if (!mascara.isNull()) {
        const auto criterio = forma_mascara_reducible(mascara);
        if (const Impedimento* impedimento = std::get_if<Impedimento>(&criterio))
            return impedida(*impedimento);
        forma_mascara = std::get<FormaImagen>(criterio);
    }
    std::string jpeg;
    {
        // Una imagen a la vez, y sus muestras se sueltan en cuanto hay JPEG.
        const auto reducidas = reducir_muestras(imagen, std::get<FormaImagen>(forma), *tamano);
        if (!reducidas)
            return impedida(Impedimento::ilegible);
        // Compressed inside the block so the decoded samples are freed before the mask is read.
        jpeg = comprimir_jpeg(reducidas->muestras,
                              {reglas_reduccion::calidad_jpeg, reducidas->marca_adobe, progresivo_permitido});
    }
    // An empty JPEG means compression failed and is reported like an unreadable image.
    if (jpeg.empty())
        return impedida(Impedimento::ilegible);
    std::string mascara_flate;
    if (forma_mascara) {
        const auto reducida = reducir_muestras(mascara, *forma_mascara, *tamano);
        if (!reducida)
            return impedida(Impedimento::ilegible);
        mascara_flate = comprimir_flate(reducida->muestras);
    }
    // Image and mask are weighed together; an equal size also counts as not smaller.
    if (jpeg.size() + mascara_flate.size() >= bytes_guardados(imagen) + bytes_guardados(mascara))
        return impedida(Impedimento::no_sale_menor);
    // The stream gets new data and filter first; its size keys are then rewritten to match.
    imagen.replaceStreamData(jpeg, Objeto::newName("/DCTDecode"), Objeto::newNull());
    poner_tamano(imagen.getDict(), *tamano);
    if (forma_mascara)
        imagen.getDict().replaceKey("/SMask", mascara_nueva(pdf, mascara, mascara_flate, *tamano));
    return {Tipo::reducida};
}
