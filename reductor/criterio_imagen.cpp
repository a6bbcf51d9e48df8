// SPDX-License-Identifier: GPL-3.0-or-later
#include "criterio_imagen.h"

#include "filtros_imagen.h"
#include "reglas_reduccion.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {
using Objeto = QPDFObjectHandle;
using Criterio = std::variant<FormaImagen, Impedimento>;

bool es_jpeg(const std::string& filtro)
{
    return filtro == "/DCTDecode" || filtro == "/DCT";
}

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

// Los componentes de un espacio de color que se reduce, o lo que lo impide.
std::variant<int, Impedimento> componentes_de(Objeto espacio)
{
    if (espacio.isNameAndEquals("/DeviceGray"))
        return 1;
    if (espacio.isNameAndEquals("/DeviceRGB"))
        return 3;
    if (espacio.isNameAndEquals("/DeviceCMYK"))
        return 4;
    if (espacio.isNameAndEquals("/Indexed"))
        return Impedimento::indexada;
    if (!espacio.isArray() || espacio.getArrayNItems() < 1)
        return Impedimento::otro_color;
    Objeto familia = espacio.getArrayItem(0);
    if (familia.isNameAndEquals("/Indexed") || familia.isNameAndEquals("/I"))
        return Impedimento::indexada;
    // Los de calibración llevan un diccionario y nada más; su número de componentes es fijo.
    if (espacio.getArrayNItems() == 2 && espacio.getArrayItem(1).isDictionary()) {
        if (familia.isNameAndEquals("/CalGray"))
            return 1;
        if (familia.isNameAndEquals("/CalRGB"))
            return 3;
    }
    if (espacio.getArrayNItems() == 2 && familia.isNameAndEquals("/ICCBased")) {
        Objeto perfil = espacio.getArrayItem(1);
        Objeto n = perfil.isStream() ? perfil.getDict().getKey("/N") : Objeto::newNull();
        if (n.isInteger() && (n.getIntValue() == 1 || n.getIntValue() == 3 || n.getIntValue() == 4))
            return static_cast<int>(n.getIntValue());
    }
    return Impedimento::otro_color;
}

// Los parámetros del último filtro: un diccionario solo, o el último de la lista.
Objeto parametros_del_ultimo(Objeto diccionario, size_t filtros)
{
    Objeto parametros = diccionario.getKey("/DecodeParms");
    if (parametros.isArray())
        return parametros.getArrayNItems() == static_cast<int>(filtros) ? parametros.getArrayItem(static_cast<int>(filtros) - 1)
                                                                        : Objeto::newBool(false);
    return filtros == 1 ? parametros : Objeto::newNull();
}

// Lo que dicen los filtros: de cuáles se sacan las muestras, o lo que lo impide.
std::optional<Impedimento> revisar_filtros(Objeto imagen, FormaImagen& forma)
{
    Objeto diccionario = imagen.getDict();
    const auto nombres = filtros(diccionario);
    if (!nombres)
        return Impedimento::ilegible;
    for (const std::string& nombre : *nombres) {
        if (nombre == "/JPXDecode")
            return Impedimento::jpeg2000;
        if (nombre == "/JBIG2Decode" || nombre == "/CCITTFaxDecode" || nombre == "/CCF")
            return Impedimento::un_bit;
    }
    // Un /Crypt elige el cifrado de ese flujo: reescrito sin él, se perdería.
    if (std::count(nombres->begin(), nombres->end(), "/Crypt") > 0)
        return Impedimento::ilegible;
    const bool jpeg = !nombres->empty() && es_jpeg(nombres->back());
    // De los parámetros del JPEG solo cuenta /ColorTransform, que cambiaría cómo se
    // leen sus colores; los demás no son de JPEG y ningún lector los mira (los
    // programas de OCR escriben /Predictor y /Columns).
    Objeto parametros = jpeg ? parametros_del_ultimo(diccionario, nombres->size()) : Objeto::newNull();
    if (!parametros.isNull() && !parametros.isDictionary())
        return Impedimento::ilegible;
    // Los filtros de delante del JPEG, o todos si no lo hay: los deshace libqpdf al leer.
    const bool bajo_filtros = nombres->size() > (jpeg ? 1u : 0u);
    if (bajo_filtros && !libqpdf_deshace(jpeg ? flujo_previo_al_jpeg(imagen, std::make_shared<Buffer>()) : imagen))
        return Impedimento::ilegible;
    if (!jpeg)
        return std::nullopt;
    if (parametros.isDictionary() && parametros.hasKey("/ColorTransform"))
        return Impedimento::otro_color;
    forma.jpeg = true;
    forma.bajo_filtros = bajo_filtros;
    return std::nullopt;
}

// Lo que comparten una imagen y su máscara suave: tamaño, bits, espacio y filtros.
Criterio forma_comun(Objeto imagen, const std::variant<int, Impedimento>& espacio)
{
    if (!imagen.isStream())
        return Impedimento::ilegible;
    Objeto diccionario = imagen.getDict();
    Objeto mascara_de_imagen = diccionario.getKey("/ImageMask");
    if (mascara_de_imagen.isBool() && mascara_de_imagen.getBoolValue())
        return Impedimento::un_bit;
    FormaImagen forma;
    if (const auto impedimento = revisar_filtros(imagen, forma))
        return *impedimento;
    if (const Impedimento* impedimento = std::get_if<Impedimento>(&espacio))
        return *impedimento;
    forma.componentes = std::get<int>(espacio);
    Objeto bits = diccionario.getKey("/BitsPerComponent");
    if (!bits.isInteger())
        return forma.jpeg ? Impedimento::ilegible : Impedimento::otro_color;
    if (bits.getIntValue() == 1)
        return Impedimento::un_bit;
    if (bits.getIntValue() == 2 || bits.getIntValue() == 4)
        return Impedimento::pocos_bits;
    // Un JPEG de PDF es siempre de 8 bits; 16 bits solo sin él.
    if (bits.getIntValue() != 8 && (bits.getIntValue() != 16 || forma.jpeg))
        return Impedimento::ilegible;
    forma.bits = static_cast<int>(bits.getIntValue());
    forma.ancho = lado_imagen(diccionario.getKey("/Width"));
    forma.alto = lado_imagen(diccionario.getKey("/Height"));
    if (forma.ancho == 0 || forma.alto == 0)
        return Impedimento::ilegible;
    if (static_cast<long long>(forma.ancho) * forma.alto * forma.componentes > reglas_reduccion::muestras_maximas)
        return Impedimento::demasiado_grande;
    return forma;
}
}

int lado_imagen(QPDFObjectHandle valor)
{
    if (!valor.isInteger() || valor.getIntValue() <= 0 || valor.getIntValue() > 1'000'000)
        return 0;
    return static_cast<int>(valor.getIntValue());
}

std::variant<FormaImagen, Impedimento> forma_reducible(QPDFObjectHandle imagen)
{
    if (!imagen.isStream())
        return Impedimento::ilegible;
    Objeto diccionario = imagen.getDict();
    // Las claves de una máscara de color se refieren a las muestras exactas.
    if (diccionario.getKey("/Mask").isArray())
        return Impedimento::transparencia;
    return forma_comun(imagen, componentes_de(diccionario.getKey("/ColorSpace")));
}

std::variant<FormaImagen, Impedimento> forma_mascara_reducible(QPDFObjectHandle mascara)
{
    if (!mascara.isStream())
        return Impedimento::ilegible;
    if (mascara.getDict().hasKey("/Matte"))
        return Impedimento::transparencia;
    Objeto espacio = mascara.getDict().getKey("/ColorSpace");
    if (espacio.isNull() || espacio.isNameAndEquals("/DeviceGray"))
        return forma_comun(mascara, 1);
    return forma_comun(mascara, Impedimento::transparencia);
}
