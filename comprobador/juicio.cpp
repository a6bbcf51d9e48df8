// SPDX-License-Identifier: GPL-3.0-or-later
#include "juicio.h"

#include "veredicto.h"

#include <QFileInfo>

using protocolo_comprobador::Palabra;
using protocolo_comprobador::Respuesta;
using Clave = Motivo::Clave;

namespace {
std::optional<Motivo> comparar_lo_visible(const QString& original, const QString& resultado, bool solo_imagenes,
                                          bool medir, DiferenciaLectura& medida)
{
    UmbralesLectura umbrales;
    umbrales.cada_palabra = solo_imagenes;
    umbrales.medir_todo = medir;
    medida = comparar_lectura(original, resultado, umbrales);
    if (!medida.legible)
        return Motivo{Clave::resultado_danado};
    if (solo_imagenes && medida.pagina_con_otras_palabras != 0)
        return Motivo{Clave::cambia_palabras, medida.pagina_con_otras_palabras};
    if (medida.palabras_distintas > umbrales.palabras_distintas)
        return Motivo{Clave::pierde_texto};
    if (medida.pagina_distinta != 0)
        return Motivo{Clave::cambia_aspecto, medida.pagina_distinta};
    return std::nullopt;
}
}

Respuesta examinar_huella(const HuellaPdf& original)
{
    const Veredicto veredicto = examinar_original(original);
    switch (veredicto.examen) {
    case Examen::apto:
        return {Palabra::apto, {}};
    case Examen::protegido:
        return {Palabra::protegido, {}};
    case Examen::conservar:
        break;
    }
    return {Palabra::conservar, veredicto.motivo};
}

Juicio juzgar_resultado(const QString& ruta_original, const HuellaPdf& original, const QString& ruta_resultado,
                        bool solo_imagenes, bool medir)
{
    Juicio juicio;
    std::optional<Motivo> motivo = comparar_huellas(original, leer_huella_pdf(ruta_resultado, LecturaPdf::resultado));
    if (!motivo || medir) {
        const auto visible = comparar_lo_visible(ruta_original, ruta_resultado, solo_imagenes, medir, juicio.medida);
        if (!motivo)
            motivo = visible;
    }
    juicio.respuesta = motivo ? Respuesta{Palabra::infiel, motivo} : Respuesta{Palabra::fiel, {}};
    return juicio;
}

const HuellaPdf& OriginalLeido::obtener(const QString& ruta)
{
    const QFileInfo archivo(ruta);
    const QString sello = QString::number(archivo.size()) + QLatin1Char('@')
                          + QString::number(archivo.lastModified().toMSecsSinceEpoch());
    if (ruta != ruta_ || sello != sello_) {
        huella_ = leer_huella_pdf(ruta, LecturaPdf::original);
        ruta_ = ruta;
        sello_ = sello;
    }
    return huella_;
}
