// SPDX-License-Identifier: GPL-3.0-or-later
#include "juicio.h"

#include "nucleos_libres.h"
#include "veredicto.h"

#include <QFileInfo>

#include <new>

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

Imagenes imagenes_del_original(const HuellaPdf& original)
{
    // Solo se sabe lo que se leyó entero.
    if (!original.legible || !original.imagenes_xobject)
        return Imagenes::alguna;
    if (!original.imagenes_xobject->alguna)
        return Imagenes::ninguna;
    return original.imagenes_xobject->bytes * 2 >= original.bytes_archivo ? Imagenes::mayoria : Imagenes::alguna;
}
}

Respuesta examinar_huella(const HuellaPdf& original)
{
    const Veredicto veredicto = examinar_original(original);
    const Imagenes imagenes = imagenes_del_original(original);
    switch (veredicto.examen) {
    case Examen::apto:
        return {Palabra::apto, {}, imagenes};
    case Examen::protegido:
        return {Palabra::protegido, {}};
    case Examen::conservar:
        break;
    }
    return {Palabra::conservar, veredicto.motivo, imagenes};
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

// Tamaño y fecha: si el archivo cambia, se vuelve a leer.
QString sello_de(const QString& ruta)
{
    const QFileInfo archivo(ruta);
    return QString::number(archivo.size()) + QLatin1Char('@') + QString::number(archivo.lastModified().toMSecsSinceEpoch());
}
}

OriginalLeido::~OriginalLeido()
{
    if (siguiente_)
        siguiente_->hilo.join();
    for (Leido* leido : {anterior_.get(), ultimo_.get()}) {
        if (leido)
            parar_y_esperar(leido->anticipo);
    }
    parar_y_esperar(abandonado_);
}

OriginalLeido::Leido* OriginalLeido::buscar(const QString& ruta) const
{
    for (Leido* leido : {ultimo_.get(), anterior_.get()}) {
        if (leido && leido->ruta == ruta)
            return leido;
    }
    return nullptr;
}

const HuellaPdf& OriginalLeido::obtener(const QString& ruta)
{
    const QString sello = sello_de(ruta);
    if (Leido* guardado = buscar(ruta)) {
        if (guardado->sello == sello)
            return guardado->huella;
        // Cambió: se lee de nuevo en su sitio.
        abandonar(*guardado);
        guardado->visto.reset();
        guardado->anticipo_pedido = false;
        guardado->huella = leer_huella_pdf(ruta, LecturaPdf::original);
        guardado->sello = sello;
        return guardado->huella;
    }
    // Sale el más antiguo: el motor ya no volverá a él.
    if (anterior_)
        abandonar(*anterior_);
    // El motor pide la comparación del último, si la hay, justo después de este examen,
    // y muchas veces no la hay: su hilo para tras su página, y lo leído queda para ella.
    if (ultimo_ && ultimo_->anticipo)
        ultimo_->anticipo->senales->parar = true;
    auto nuevo = std::make_unique<Leido>();
    std::optional<HuellaPdf> leida = tomar_siguiente(ruta, sello);
    nuevo->huella = leida ? std::move(*leida) : leer_huella_pdf(ruta, LecturaPdf::original);
    nuevo->ruta = ruta;
    nuevo->sello = sello;
    anterior_ = std::move(ultimo_);
    ultimo_ = std::move(nuevo);
    return ultimo_->huella;
}

OriginalVisto& OriginalLeido::visto(const QString& ruta)
{
    Leido& leido = *buscar(ruta);
    if (leido.anticipo) {
        // La comparación lee y dibuja en todos los núcleos: el hilo para tras su página y
        // lo que ya leyó le sirve.
        leido.anticipo->senales->parar = true;
        leido.anticipo->hilo.join();
        if (leido.anticipo->senales->sin_memoria)
            leido.visto.reset();
        leido.anticipo.reset();
    }
    // Con el hilo de este ya acabado, el del otro puede empezar mientras se compara.
    if (&leido != ultimo_.get())
        lanzar_anticipo_pedido();
    if (!leido.visto)
        leido.visto = std::make_shared<OriginalVisto>(leido.ruta, true);
    return *leido.visto;
}

void OriginalLeido::anticipar()
{
    // Un PDF pequeño se compara enseguida, y muchas veces Ghostscript no lo deja menor y
    // no hay nada que comparar: no vale la pena leerlo antes.
    constexpr qint64 tamano_minimo = 256 * 1024;
    if (!ultimo_ || ultimo_->anticipo || ultimo_->visto || !ultimo_->huella.legible
        || QFileInfo(ultimo_->ruta).size() < tamano_minimo || !hay_nucleo_para_anticipar())
        return;
    ultimo_->anticipo_pedido = true;
    lanzar_anticipo_pedido();
}

bool OriginalLeido::hay_hilo_leyendo() const
{
    if (abandonado_ && !abandonado_->senales->acabado)
        return true;
    return anterior_ && anterior_->anticipo && !anterior_->anticipo->senales->acabado;
}

void OriginalLeido::lanzar_anticipo_pedido()
{
    // Un solo hilo más: si otro aún dibuja, este original se leerá al comparar o cuando
    // se espere al otro.
    if (!ultimo_ || !ultimo_->anticipo_pedido || hay_hilo_leyendo())
        return;
    parar_y_esperar(abandonado_);
    ultimo_->anticipo_pedido = false;
    ultimo_->visto = std::make_shared<OriginalVisto>(ultimo_->ruta, true);
    Anticipo anticipo{std::make_shared<Anticipo::Senales>(), {}};
    anticipo.hilo = std::thread([visto = ultimo_->visto, senales = anticipo.senales] {
        // Una excepción que sale de un hilo termina el proceso: la falta de memoria se
        // anota y la comparación vuelve a leer el original, con su propio motivo.
        try {
            visto->anticipar(UmbralesLectura{}.ppp, senales->parar);
        } catch (const std::bad_alloc&) {
            senales->sin_memoria = true;
        }
        senales->acabado = true;
    });
    ultimo_->anticipo = std::move(anticipo);
}

void OriginalLeido::detener_anticipo(const QString& ruta)
{
    Leido& leido = *buscar(ruta);
    leido.anticipo_pedido = false;
    parar_y_esperar(leido.anticipo);
    if (&leido != ultimo_.get())
        lanzar_anticipo_pedido();
}

void OriginalLeido::leer_siguiente(const QString& ruta)
{
    // Uno que no llegó a examinarse ya no se examinará antes que este.
    if (siguiente_)
        siguiente_->hilo.join();
    siguiente_.emplace();
    siguiente_->ruta = ruta;
    siguiente_->sello = sello_de(ruta);
    siguiente_->lectura = std::make_shared<Siguiente::Lectura>();
    siguiente_->hilo = std::thread([ruta, lectura = siguiente_->lectura] {
        // Una excepción que sale de un hilo termina el proceso: sin memoria, el examen
        // vuelve a leerlo y dice su propio motivo.
        try {
            lectura->huella = leer_huella_pdf(ruta, LecturaPdf::original);
        } catch (const std::bad_alloc&) {
            lectura->sin_memoria = true;
        }
    });
}

std::optional<HuellaPdf> OriginalLeido::tomar_siguiente(const QString& ruta, const QString& sello)
{
    if (!siguiente_ || siguiente_->ruta != ruta)
        return std::nullopt;
    siguiente_->hilo.join();
    std::optional<HuellaPdf> huella;
    // Leída de otro archivo que el que hay ahora, no vale.
    if (siguiente_->sello == sello && sello_de(ruta) == sello && !siguiente_->lectura->sin_memoria)
        huella = std::move(siguiente_->lectura->huella);
    siguiente_.reset();
    return huella;
}

void OriginalLeido::abandonar(Leido& leido)
{
    leido.anticipo_pedido = false;
    if (!leido.anticipo)
        return;
    leido.anticipo->senales->parar = true;
    parar_y_esperar(abandonado_);
    abandonado_ = std::move(leido.anticipo);
    leido.anticipo.reset();
}
