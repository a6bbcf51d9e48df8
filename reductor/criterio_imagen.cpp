// SPDX-License-Identifier: GPL-3.0-or-later
#include "criterio_imagen.h"

#include "reglas_reduccion.h"

#include <set>
#include <string>
#include <vector>

namespace {
using Objeto = QPDFObjectHandle;

// Los filtros sin pérdida que libqpdf deshace; con ellos las muestras salen tal cual.
const std::set<std::string> filtros_sin_perdida{"/FlateDecode", "/Fl", "/LZWDecode", "/LZW", "/ASCIIHexDecode",
                                                 "/AHx", "/ASCII85Decode", "/A85", "/RunLengthDecode", "/RL"};

std::optional<std::vector<std::string>> filtros(Objeto diccionario)
{
    Objeto filtro = diccionario.getKey("/Filter");
    if (filtro.isNull())
        return std::vector<std::string>{};
    if (filtro.isName())
        return std::vector<std::string>{filtro.getName()};
    if (!filtro.isArray())
        return std::nullopt;
    std::vector<std::string> nombres;
    for (Objeto& uno : filtro.aitems()) {
        if (!uno.isName())
            return std::nullopt;
        nombres.push_back(uno.getName());
    }
    return nombres;
}

int componentes_de(Objeto espacio)
{
    if (espacio.isNameAndEquals("/DeviceGray"))
        return 1;
    if (espacio.isNameAndEquals("/DeviceRGB"))
        return 3;
    if (espacio.isArray() && espacio.getArrayNItems() == 2 && espacio.getArrayItem(0).isNameAndEquals("/ICCBased")) {
        Objeto perfil = espacio.getArrayItem(1);
        Objeto n = perfil.isStream() ? perfil.getDict().getKey("/N") : Objeto::newNull();
        if (n.isInteger() && (n.getIntValue() == 1 || n.getIntValue() == 3))
            return static_cast<int>(n.getIntValue());
    }
    return 0;
}

int entero_positivo(Objeto valor)
{
    if (!valor.isInteger() || valor.getIntValue() <= 0 || valor.getIntValue() > 1'000'000)
        return 0;
    return static_cast<int>(valor.getIntValue());
}

// Lo que comparten una imagen y su máscara suave: tamaño, 8 bits y filtros.
std::optional<FormaImagen> forma_comun(Objeto imagen, int componentes)
{
    if (!imagen.isStream() || componentes == 0)
        return std::nullopt;
    Objeto diccionario = imagen.getDict();
    Objeto mascara_de_imagen = diccionario.getKey("/ImageMask");
    if (mascara_de_imagen.isBool() && mascara_de_imagen.getBoolValue())
        return std::nullopt;
    if (!diccionario.getKey("/BitsPerComponent").isInteger() || diccionario.getKey("/BitsPerComponent").getIntValue() != 8)
        return std::nullopt;
    FormaImagen forma;
    forma.ancho = entero_positivo(diccionario.getKey("/Width"));
    forma.alto = entero_positivo(diccionario.getKey("/Height"));
    forma.componentes = componentes;
    if (forma.ancho == 0 || forma.alto == 0
        || static_cast<long long>(forma.ancho) * forma.alto * componentes > reglas_reduccion::muestras_maximas)
        return std::nullopt;
    const auto nombres = filtros(diccionario);
    if (!nombres)
        return std::nullopt;
    // Un JPEG solo. De sus parámetros solo cuenta /ColorTransform, que cambiaría cómo
    // se leen sus colores; los demás no son de JPEG y ningún lector los mira (los
    // programas de OCR escriben /Predictor y /Columns).
    if (nombres->size() == 1 && ((*nombres)[0] == "/DCTDecode" || (*nombres)[0] == "/DCT")) {
        Objeto parametros = diccionario.getKey("/DecodeParms");
        if (!parametros.isNull() && (!parametros.isDictionary() || parametros.hasKey("/ColorTransform")))
            return std::nullopt;
        forma.jpeg = true;
        return forma;
    }
    for (const std::string& nombre : *nombres)
        if (!filtros_sin_perdida.count(nombre))
            return std::nullopt;
    return forma;
}
}

std::optional<FormaImagen> forma_reducible(QPDFObjectHandle imagen)
{
    if (!imagen.isStream())
        return std::nullopt;
    Objeto diccionario = imagen.getDict();
    // Las claves de una máscara de color se refieren a las muestras exactas.
    if (diccionario.getKey("/Mask").isArray())
        return std::nullopt;
    return forma_comun(imagen, componentes_de(diccionario.getKey("/ColorSpace")));
}

std::optional<FormaImagen> forma_mascara_reducible(QPDFObjectHandle mascara)
{
    if (!mascara.isStream() || mascara.getDict().hasKey("/Matte"))
        return std::nullopt;
    Objeto espacio = mascara.getDict().getKey("/ColorSpace");
    return forma_comun(mascara, espacio.isNull() || espacio.isNameAndEquals("/DeviceGray") ? 1 : 0);
}
