// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_imagen.h"

#include "compresion_jpeg.h"
#include "criterio_imagen.h"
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

struct Tamano {
    int ancho = 0;
    int alto = 0;
};

// El tamaño a la resolución objetivo, con la misma proporción; nada si ya no pasa del umbral.
std::optional<Tamano> tamano_reducido(const FormaImagen& forma, const UsoImagen& uso)
{
    if (uso.ancho <= 0 || uso.alto <= 0)
        return std::nullopt;
    // La resolución del lado que menos tiene: el otro no puede quedar por debajo del objetivo.
    const double resolucion = std::min(forma.ancho * 72.0 / uso.ancho, forma.alto * 72.0 / uso.alto);
    if (resolucion <= reglas_reduccion::resolucion_umbral)
        return std::nullopt;
    const double factor = reglas_reduccion::resolucion_objetivo / resolucion;
    return Tamano{std::max(1, static_cast<int>(std::lround(forma.ancho * factor))),
                  std::max(1, static_cast<int>(std::lround(forma.alto * factor)))};
}

std::optional<Muestras> reducir_muestras(Objeto imagen, const FormaImagen& forma, const Tamano& tamano)
{
    const auto leidas = leer_muestras(imagen, forma, tamano.ancho, tamano.alto);
    if (!leidas)
        return std::nullopt;
    return remuestrear(*leidas, tamano.ancho, tamano.alto);
}

std::string comprimir_flate(const Muestras& muestras)
{
    std::string comprimido;
    Pl_String salida("mascara", nullptr, comprimido);
    Pl_Flate flate("flate", &salida, Pl_Flate::a_deflate);
    flate.write(muestras.datos->getBuffer(), muestras.tamano());
    flate.finish();
    return comprimido;
}

size_t bytes_guardados(Objeto flujo)
{
    return flujo.isStream() ? flujo.getRawStreamData()->getSize() : 0;
}

void poner_tamano(Objeto diccionario, const Tamano& tamano)
{
    diccionario.replaceKey("/Width", Objeto::newInteger(tamano.ancho));
    diccionario.replaceKey("/Height", Objeto::newInteger(tamano.alto));
    diccionario.replaceKey("/BitsPerComponent", Objeto::newInteger(8));
    diccionario.removeKey("/DecodeParms");
}

// Una máscara nueva, con las claves de la vieja (/Decode incluida): la vieja puede
// ser también de otra imagen.
Objeto mascara_nueva(QPDF& pdf, Objeto vieja, const std::string& datos, const Tamano& tamano)
{
    Objeto nueva = Objeto::newStream(&pdf, datos);
    Objeto diccionario = nueva.getDict();
    for (auto& [clave, valor] : vieja.getDict().ditems())
        if (clave != "/Length" && clave != "/Filter")
            diccionario.replaceKey(clave, valor);
    diccionario.replaceKey("/Filter", Objeto::newName("/FlateDecode"));
    poner_tamano(diccionario, tamano);
    return nueva;
}
}

bool reducir_imagen(QPDF& pdf, QPDFObjectHandle imagen, const UsoImagen& uso)
{
    const auto forma = forma_reducible(imagen);
    if (!forma)
        return false;
    Objeto mascara = imagen.getDict().getKey("/SMask");
    std::optional<FormaImagen> forma_mascara;
    if (!mascara.isNull()) {
        forma_mascara = forma_mascara_reducible(mascara);
        if (!forma_mascara)
            return false;
    }
    const auto tamano = tamano_reducido(*forma, uso);
    if (!tamano)
        return false;
    std::string jpeg;
    {
        // Una imagen a la vez, y sus muestras se sueltan en cuanto hay JPEG.
        const auto reducidas = reducir_muestras(imagen, *forma, *tamano);
        if (!reducidas)
            return false;
        jpeg = comprimir_jpeg(*reducidas, reglas_reduccion::calidad_jpeg);
    }
    if (jpeg.empty())
        return false;
    std::string mascara_flate;
    if (forma_mascara) {
        const auto reducida = reducir_muestras(mascara, *forma_mascara, *tamano);
        if (!reducida)
            return false;
        mascara_flate = comprimir_flate(*reducida);
    }
    if (jpeg.size() + mascara_flate.size() >= bytes_guardados(imagen) + bytes_guardados(mascara))
        return false;
    imagen.replaceStreamData(jpeg, Objeto::newName("/DCTDecode"), Objeto::newNull());
    poner_tamano(imagen.getDict(), *tamano);
    if (forma_mascara)
        imagen.getDict().replaceKey("/SMask", mascara_nueva(pdf, mascara, mascara_flate, *tamano));
    return true;
}
