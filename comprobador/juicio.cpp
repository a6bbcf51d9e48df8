// SPDX-License-Identifier: GPL-3.0-or-later
#include "juicio.h"

#include "original_leido.h"
#include "veredicto.h"

#include <optional>

using protocolo_comprobador::Imagenes;
using protocolo_comprobador::Palabra;
using protocolo_comprobador::Respuesta;
using Clave = Motivo::Clave;

namespace {
std::optional<Motivo> comparar_lo_visible(OriginalVisto& original, const QString& resultado, bool solo_imagenes,
                                          bool medir, const std::vector<PaginaIgual>& iguales, DiferenciaLectura& medida)
{
    UmbralesLectura umbrales;
    umbrales.cada_palabra = solo_imagenes;
    umbrales.medir_todo = medir;
    medida = comparar_lectura(original, resultado, umbrales, iguales);
    if (!medida.legible)
        return Motivo{Clave::resultado_danado};
    if (solo_imagenes && medida.pagina_con_otras_palabras != 0)
        return Motivo{Clave::cambia_palabras, medida.pagina_con_otras_palabras};
    if (medida.palabras_distintas > umbrales.palabras_distintas)
        return Motivo{Clave::pierde_texto};
    if (medida.pagina_distinta != 0)
        return Motivo{Clave::cambia_aspecto, medida.pagina_distinta};
    if (medida.pagina_otro_color != 0)
        return Motivo{Clave::cambia_color, medida.pagina_otro_color};
    if (medida.pagina_enorme != 0)
        return Motivo{Clave::pagina_enorme, medida.pagina_enorme};
    return std::nullopt;
}

// Desde esta parte de los bytes del archivo en imágenes, reducirlas solas deja el menor
// resultado: en los escaneos de oficina, entre un 3 y un 14 % menos que Ghostscript.
constexpr double parte_imagenes_primero = 0.5;

Imagenes imagenes_del_original(const HuellaPdf& original)
{
    // Solo se sabe lo que se leyó entero.
    if (!original.legible || !original.imagenes_xobject)
        return Imagenes::alguna;
    if (!original.imagenes_xobject->alguna)
        return Imagenes::ninguna;
    return original.imagenes_xobject->bytes >= parte_imagenes_primero * original.bytes_archivo ? Imagenes::mayoria
                                                                                                 : Imagenes::alguna;
}
}

Respuesta examinar_huella(const HuellaPdf& original)
{
    Respuesta respuesta = examinar_original(original);
    // Las imágenes solo le importan al reductor que las recibirá.
    if (protocolo_comprobador::ira_a_reductor(respuesta.palabra))
        respuesta.imagenes = imagenes_del_original(original);
    return respuesta;
}

Juicio juzgar_resultado(OriginalLeido& original, const QString& ruta_original, const QString& ruta_resultado,
                        bool solo_imagenes, bool medir)
{
    Juicio juicio;
    const HuellaPdf& origen = original.obtener(ruta_original);
    const HuellaPdf resultado = leer_huella_pdf(ruta_resultado, LecturaPdf::resultado);
    std::optional<Motivo> motivo = comparar_huellas(origen, resultado);
    // La estructura ya no vale: dibujar el original de antemano es gastar en balde.
    if (motivo && !medir)
        original.detener_anticipo(ruta_original);
    if (!motivo || medir) {
        // Lo que se prueba igual byte a byte no se lee ni se dibuja.
        const std::vector<PaginaIgual> iguales = paginas_iguales(origen.huellas_paginas, resultado.huellas_paginas);
        const auto visible =
            comparar_lo_visible(original.visto(ruta_original), ruta_resultado, solo_imagenes, medir, iguales,
                                juicio.medida);
        if (!motivo)
            motivo = visible;
    }
    // Lo que se ve ya pasó: falta lo que no se nota al mirar.
    if (!motivo)
        motivo = comparar_imagenes(origen, resultado);
    juicio.respuesta = motivo ? Respuesta{Palabra::infiel, motivo} : Respuesta{Palabra::fiel, {}};
    return juicio;
}
