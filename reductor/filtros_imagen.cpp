// SPDX-License-Identifier: GPL-3.0-or-later
#include "filtros_imagen.h"

#include <qpdf/QPDF.hh>

namespace {
using Objeto = QPDFObjectHandle;

// Los filtros de una imagen, sin el JPEG del final, con sus parámetros, uno por
// filtro, como un PDF los pone.
struct FiltrosPrevios {
    Objeto filtros;     // un nombre o una lista de nombres
    Objeto parametros;  // nulo, un diccionario o una lista
};

FiltrosPrevios filtros_previos_al_jpeg(Objeto imagen)
{
    Objeto diccionario = imagen.getDict();
    Objeto filtro = diccionario.getKey("/Filter");
    Objeto parametros = diccionario.getKey("/DecodeParms");
    FiltrosPrevios previos{Objeto::newArray(), Objeto::newNull()};
    if (!filtro.isArray())
        return previos;
    const int cuantos = filtro.getArrayNItems() - 1;
    for (int n = 0; n < cuantos; ++n)
        previos.filtros.appendItem(filtro.getArrayItem(n));
    if (parametros.isArray()) {
        previos.parametros = Objeto::newArray();
        for (int n = 0; n < cuantos && n < parametros.getArrayNItems(); ++n)
            previos.parametros.appendItem(parametros.getArrayItem(n));
    }
    return previos;
}
}

bool libqpdf_deshace(QPDFObjectHandle flujo)
{
    // Sin destino, libqpdf solo dice si los deshace, sin leer los datos.
    bool deshace = false;
    flujo.pipeStreamData(nullptr, &deshace, 0, nivel_sin_perdida, true);
    return deshace;
}

QPDFObjectHandle flujo_previo_al_jpeg(QPDFObjectHandle imagen, std::shared_ptr<Buffer> datos)
{
    const FiltrosPrevios previos = filtros_previos_al_jpeg(imagen);
    Objeto aparte = Objeto::newStream(imagen.getOwningQPDF());
    aparte.replaceStreamData(std::move(datos), previos.filtros, previos.parametros);
    return aparte;
}
