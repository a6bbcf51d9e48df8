// SPDX-License-Identifier: GPL-3.0-or-later
#include "original_leido.h"

#include "hilo_qt.h"
#include "nucleos_libres.h"

#include <QFileInfo>

#include <atomic>
#include <new>
#include <optional>

namespace {
// Un hilo que lee de antemano: el original leído va con él hasta que acaba o se le
// pide parar.
struct Anticipo {
    struct Senales {
        std::atomic<bool> parar{false};
        std::atomic<bool> acabado{false};
        // Lo leído a medias cuando faltó la memoria no sirve: se vuelve a leer.
        std::atomic<bool> sin_memoria{false};
    };
    std::shared_ptr<Senales> senales;
    HiloQt hilo;
};

struct Leido {
    QString ruta;
    QString sello;  // tamaño y fecha: si el archivo cambia, se vuelve a leer
    HuellaPdf huella;
    std::shared_ptr<OriginalVisto> visto;
    std::optional<Anticipo> anticipo;
    bool anticipo_pedido = false;  // espera a que acabe el hilo de otro
};

// La huella de uno que aún no se examinó, que lee otro hilo.
struct Siguiente {
    struct Lectura {
        HuellaPdf huella;
        bool sin_memoria = false;  // se vuelve a leer al examinarlo
    };
    QString ruta;
    QString sello;
    std::shared_ptr<Lectura> lectura;
    HiloQt hilo;
};

// Pide parar al hilo, si lo hay, y lo espera: acaba tras la página que dibuja.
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

struct OriginalLeido::Guardados {
    Guardados() = default;
    Guardados(const Guardados&) = delete;
    Guardados& operator=(const Guardados&) = delete;
    ~Guardados();

    const HuellaPdf& obtener(const QString& ruta);
    OriginalVisto& visto(const QString& ruta);
    void anticipar();
    void detener_anticipo(const QString& ruta);
    void leer_siguiente(const QString& ruta);

    Leido* buscar(const QString& ruta) const;
    // La huella de ruta leída de antemano, si es de ruta tal como está ahora.
    std::optional<HuellaPdf> tomar_siguiente(const QString& ruta, const QString& sello);
    // Deja el hilo de leido, si lo hay, sin esperarlo: acaba su página solo.
    void abandonar(Leido& leido);
    bool hay_hilo_leyendo() const;
    void lanzar_anticipo_pedido();

    std::unique_ptr<Leido> anterior;
    std::unique_ptr<Leido> ultimo;
    // Uno abandonado al dejar un archivo, que acaba su página sin que nadie lo espere.
    std::optional<Anticipo> abandonado;
    std::optional<Siguiente> siguiente;
};

OriginalLeido::OriginalLeido() : guardados_(std::make_unique<Guardados>()) {}

OriginalLeido::~OriginalLeido() = default;

const HuellaPdf& OriginalLeido::obtener(const QString& ruta)
{
    return guardados_->obtener(ruta);
}

OriginalVisto& OriginalLeido::visto(const QString& ruta)
{
    return guardados_->visto(ruta);
}

void OriginalLeido::anticipar()
{
    guardados_->anticipar();
}

void OriginalLeido::detener_anticipo(const QString& ruta)
{
    guardados_->detener_anticipo(ruta);
}

void OriginalLeido::leer_siguiente(const QString& ruta)
{
    guardados_->leer_siguiente(ruta);
}

OriginalLeido::Guardados::~Guardados()
{
    if (siguiente)
        siguiente->hilo.join();
    for (Leido* leido : {anterior.get(), ultimo.get()}) {
        if (leido)
            parar_y_esperar(leido->anticipo);
    }
    parar_y_esperar(abandonado);
}

Leido* OriginalLeido::Guardados::buscar(const QString& ruta) const
{
    for (Leido* leido : {ultimo.get(), anterior.get()}) {
        if (leido && leido->ruta == ruta)
            return leido;
    }
    return nullptr;
}

const HuellaPdf& OriginalLeido::Guardados::obtener(const QString& ruta)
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
    if (anterior)
        abandonar(*anterior);
    // El motor pide la comparación del último, si la hay, justo después de este examen,
    // y muchas veces no la hay: su hilo para tras su página, y lo leído queda para ella.
    if (ultimo && ultimo->anticipo)
        ultimo->anticipo->senales->parar = true;
    auto nuevo = std::make_unique<Leido>();
    std::optional<HuellaPdf> leida = tomar_siguiente(ruta, sello);
    nuevo->huella = leida ? std::move(*leida) : leer_huella_pdf(ruta, LecturaPdf::original);
    nuevo->ruta = ruta;
    nuevo->sello = sello;
    anterior = std::move(ultimo);
    ultimo = std::move(nuevo);
    return ultimo->huella;
}

OriginalVisto& OriginalLeido::Guardados::visto(const QString& ruta)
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
    if (&leido != ultimo.get())
        lanzar_anticipo_pedido();
    if (!leido.visto)
        leido.visto = std::make_shared<OriginalVisto>(leido.ruta, true);
    return *leido.visto;
}

void OriginalLeido::Guardados::anticipar()
{
    // Un PDF pequeño se compara enseguida, y muchas veces Ghostscript no lo deja menor y
    // no hay nada que comparar: no vale la pena leerlo antes.
    constexpr qint64 tamano_minimo = 256 * 1024;
    if (!ultimo || ultimo->anticipo || ultimo->visto || !ultimo->huella.legible
        || QFileInfo(ultimo->ruta).size() < tamano_minimo || !hay_nucleo_para_anticipar())
        return;
    ultimo->anticipo_pedido = true;
    lanzar_anticipo_pedido();
}

bool OriginalLeido::Guardados::hay_hilo_leyendo() const
{
    if (abandonado && !abandonado->senales->acabado)
        return true;
    return anterior && anterior->anticipo && !anterior->anticipo->senales->acabado;
}

void OriginalLeido::Guardados::lanzar_anticipo_pedido()
{
    // Un solo hilo más: si otro aún dibuja, este original se leerá al comparar o cuando
    // se espere al otro.
    if (!ultimo || !ultimo->anticipo_pedido || hay_hilo_leyendo())
        return;
    parar_y_esperar(abandonado);
    ultimo->anticipo_pedido = false;
    ultimo->visto = std::make_shared<OriginalVisto>(ultimo->ruta, true);
    Anticipo anticipo{std::make_shared<Anticipo::Senales>(), {}};
    anticipo.hilo = HiloQt([visto = ultimo->visto, senales = anticipo.senales] {
        // Una excepción que sale de un hilo termina el proceso: la falta de memoria se
        // anota y la comparación vuelve a leer el original, con su propio motivo.
        try {
            visto->anticipar(UmbralesLectura{}.ppp, senales->parar);
        } catch (const std::bad_alloc&) {
            senales->sin_memoria = true;
        }
        senales->acabado = true;
    });
    ultimo->anticipo = std::move(anticipo);
}

void OriginalLeido::Guardados::detener_anticipo(const QString& ruta)
{
    Leido& leido = *buscar(ruta);
    leido.anticipo_pedido = false;
    parar_y_esperar(leido.anticipo);
    if (&leido != ultimo.get())
        lanzar_anticipo_pedido();
}

void OriginalLeido::Guardados::leer_siguiente(const QString& ruta)
{
    // Uno que no llegó a examinarse ya no se examinará antes que este.
    if (siguiente)
        siguiente->hilo.join();
    siguiente.emplace();
    siguiente->ruta = ruta;
    siguiente->sello = sello_de(ruta);
    siguiente->lectura = std::make_shared<Siguiente::Lectura>();
    siguiente->hilo = HiloQt([ruta, lectura = siguiente->lectura] {
        // Una excepción que sale de un hilo termina el proceso: sin memoria, el examen
        // vuelve a leerlo y dice su propio motivo.
        try {
            lectura->huella = leer_huella_pdf(ruta, LecturaPdf::original);
        } catch (const std::bad_alloc&) {
            lectura->sin_memoria = true;
        }
    });
}

std::optional<HuellaPdf> OriginalLeido::Guardados::tomar_siguiente(const QString& ruta, const QString& sello)
{
    if (!siguiente || siguiente->ruta != ruta)
        return std::nullopt;
    siguiente->hilo.join();
    std::optional<HuellaPdf> huella;
    // Leída de otro archivo que el que hay ahora, no vale.
    if (siguiente->sello == sello && sello_de(ruta) == sello && !siguiente->lectura->sin_memoria)
        huella = std::move(siguiente->lectura->huella);
    siguiente.reset();
    return huella;
}

void OriginalLeido::Guardados::abandonar(Leido& leido)
{
    leido.anticipo_pedido = false;
    if (!leido.anticipo)
        return;
    leido.anticipo->senales->parar = true;
    parar_y_esperar(abandonado);
    abandonado = std::move(leido.anticipo);
    leido.anticipo.reset();
}
