// SPDX-License-Identifier: GPL-3.0-or-later
#include "juicio.h"

#include "veredicto.h"

#include <QFileInfo>

#include <new>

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

bool llegara_comparacion(const Respuesta& examen)
{
    return examen.palabra == Palabra::apto
           || (examen.palabra == Palabra::conservar && examen.motivo && examen.motivo->clave != Clave::original_ilegible
               && examen.motivo->clave != Clave::sin_memoria);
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
        original.detener_anticipo();
    if (!motivo || medir) {
        // Lo que se prueba igual byte a byte no se lee ni se dibuja.
        const std::vector<PaginaIgual> iguales = paginas_iguales(origen.huellas_paginas, resultado.huellas_paginas);
        const auto visible =
            comparar_lo_visible(original.visto(), ruta_resultado, solo_imagenes, medir, iguales, juicio.medida);
        if (!motivo)
            motivo = visible;
    }
    // Lo que se ve ya pasó: falta lo que no se nota al mirar.
    if (!motivo)
        motivo = comparar_imagenes(origen, resultado);
    juicio.respuesta = motivo ? Respuesta{Palabra::infiel, motivo} : Respuesta{Palabra::fiel, {}};
    return juicio;
}

namespace {
// Pide parar al hilo, si lo hay, y lo espera: acaba tras la página que dibuja.
template <typename Anticipo>
void parar_y_esperar(std::optional<Anticipo>& anticipo)
{
    if (!anticipo)
        return;
    anticipo->senales->parar = true;
    anticipo->hilo.join();
    anticipo.reset();
}
}

OriginalLeido::~OriginalLeido()
{
    parar_y_esperar(anticipo_);
    parar_y_esperar(abandonado_);
}

const HuellaPdf& OriginalLeido::obtener(const QString& ruta)
{
    const QFileInfo archivo(ruta);
    const QString sello = QString::number(archivo.size()) + QLatin1Char('@')
                          + QString::number(archivo.lastModified().toMSecsSinceEpoch());
    if (ruta != ruta_ || sello != sello_) {
        dejar_anticipo();
        visto_.reset();
        huella_ = leer_huella_pdf(ruta, LecturaPdf::original);
        ruta_ = ruta;
        sello_ = sello;
    }
    return huella_;
}

OriginalVisto& OriginalLeido::visto()
{
    if (anticipo_) {
        anticipo_->hilo.join();
        if (anticipo_->senales->sin_memoria)
            visto_.reset();
        anticipo_.reset();
    }
    if (!visto_)
        visto_ = std::make_shared<OriginalVisto>(ruta_, true);
    return *visto_;
}

void OriginalLeido::anticipar()
{
    // Un PDF pequeño se compara enseguida, y muchas veces Ghostscript no lo deja menor y
    // no hay nada que comparar: no vale la pena leerlo antes.
    constexpr qint64 tamano_minimo = 256 * 1024;
    if (anticipo_ || visto_ || !huella_.legible || QFileInfo(ruta_).size() < tamano_minimo)
        return;
    // Un solo hilo más: si el abandonado aún dibuja, este original se leerá al comparar.
    if (abandonado_) {
        if (!abandonado_->senales->acabado)
            return;
        abandonado_->hilo.join();
        abandonado_.reset();
    }
    visto_ = std::make_shared<OriginalVisto>(ruta_, true);
    Anticipo anticipo{std::make_shared<Anticipo::Senales>(), {}};
    anticipo.hilo = std::thread([visto = visto_, senales = anticipo.senales] {
        // Una excepción que sale de un hilo termina el proceso: la falta de memoria se
        // anota y la comparación vuelve a leer el original, con su propio motivo.
        try {
            visto->anticipar(UmbralesLectura{}.ppp, senales->parar);
        } catch (const std::bad_alloc&) {
            senales->sin_memoria = true;
        }
        senales->acabado = true;
    });
    anticipo_ = std::move(anticipo);
}

void OriginalLeido::detener_anticipo()
{
    parar_y_esperar(anticipo_);
}

void OriginalLeido::dejar_anticipo()
{
    if (!anticipo_)
        return;
    anticipo_->senales->parar = true;
    parar_y_esperar(abandonado_);
    abandonado_ = std::move(anticipo_);
    anticipo_.reset();
}
