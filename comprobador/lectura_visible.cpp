// SPDX-License-Identifier: GPL-3.0-or-later
#include "lectura_visible.h"

#include "dibujo_pagina.h"
#include "documento_poppler.h"
#include "nucleos_libres.h"
#include "paginas_de_hilo.h"
#include "presupuesto_memoria.h"
#include "reparto_paginas.h"
#include "vista_sin_perfil.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Las palabras de la página en forma NFKC (ligaduras y anchos como el texto llano);
// los espacios, de la clase que sean, solo separan, y los signos invisibles de
// formato (espacio de anchura cero, guion blando, marcas de dirección) no cuentan:
// Ghostscript los quita sin que cambie lo que se lee.
QHash<QString, int> obtener_palabras(const poppler::page& pagina)
{
    const poppler::ustring texto = pagina.text();
    const QString normal = QString::fromUtf16(reinterpret_cast<const char16_t*>(texto.data()),
                                              static_cast<qsizetype>(texto.size()))
                               .normalized(QString::NormalizationForm_KC);
    QHash<QString, int> palabras;
    QString palabra;
    for (const QChar c : normal) {
        if (c.isSpace()) {
            if (!palabra.isEmpty())
                ++palabras[palabra];
            palabra.clear();
        } else if (c.category() != QChar::Other_Format) {
            palabra += c;
        }
    }
    if (!palabra.isEmpty())
        ++palabras[palabra];
    return palabras;
}

qsizetype contar(const QHash<QString, int>& palabras)
{
    qsizetype total = 0;
    for (const int n : palabras)
        total += n;
    return total;
}

// Cuántas palabras sobran o faltan entre dos páginas, sin mirar el orden.
qsizetype contar_distintas(const QHash<QString, int>& origen, const QHash<QString, int>& resultado)
{
    qsizetype comunes = 0;
    for (auto it = origen.cbegin(); it != origen.cend(); ++it)
        comunes += std::min(it.value(), resultado.value(it.key()));
    return std::max(contar(origen), contar(resultado)) - comunes;
}

using Palabras = QHash<QString, int>;

// Lo que se guarda de antemano de los dibujos de un original: una página A4 a 60 ppp
// ocupa unos 350 kB, así que caben unas 180; las demás se dibujan al comparar.
constexpr size_t bytes_dibujos_maximos = 64u * 1024 * 1024;

// Lo más que ocupan a la vez los dibujos de las páginas que se comparan en todos los
// hilos: unas 45 páginas A4 (original y resultado) o una sola enorme.
constexpr size_t bytes_dibujando_maximos = 256u * 1024 * 1024;

// Todas las páginas, o nada si Poppler no puede crear alguna.
std::optional<Paginas> crear_paginas(poppler::document& documento)
{
    Paginas paginas;
    for (int i = 0; i < documento.pages(); ++i) {
        paginas.emplace_back(documento.create_page(i));
        if (!paginas.back())
            return std::nullopt;
    }
    return paginas;
}

// El dibujo guardado de la página i a ppp, o nada.
const DibujoPagina* dibujo_guardado(const std::vector<DibujoPagina>& dibujos, size_t i, double ppp)
{
    return i < dibujos.size() && dibujos[i].ppp == ppp ? &dibujos[i] : nullptr;
}

struct PalabrasPagina {
    qsizetype palabras = 0;   // las de la página que más tiene, el original o el resultado
    qsizetype distintas = 0;
};

// Las palabras de cada página del original (las que aún no se leyeron quedan
// guardadas) y del resultado, en hilos, y cuántas cambian en todo el documento. La que
// iguales sabe con las mismas palabras no se lee ni cuenta.
void comparar_palabras(std::vector<LectorDeHilo>& lectores, std::vector<std::optional<Palabras>>& palabras_antes,
                       const std::vector<PaginaIgual>& iguales, DiferenciaLectura& diferencia)
{
    const size_t paginas = palabras_antes.size();
    std::vector<PalabrasPagina> por_pagina(paginas);
    std::vector<char> leida(paginas, 0);
    repartir_paginas(static_cast<int>(paginas), static_cast<int>(lectores.size()), [&](int hilo, int i) {
        LectorDeHilo& lector = lectores[static_cast<size_t>(hilo)];
        const size_t pagina = static_cast<size_t>(i);
        if (iguales[pagina].mismas_palabras)
            return HechoPagina::vale;
        // Cada hilo escribe solo la de su página.
        if (!palabras_antes[pagina]) {
            poppler::page* antes = lector.antes.pagina(pagina);
            if (!antes)
                return HechoPagina::no_la_lee;
            palabras_antes[pagina] = obtener_palabras(*antes);
        }
        const Palabras& de_antes = *palabras_antes[pagina];
        // Una página sin texto no tiene nada que perder.
        if (de_antes.isEmpty())
            return HechoPagina::vale;
        poppler::page* despues = lector.despues.pagina(pagina);
        if (!despues)
            return HechoPagina::no_la_lee;
        const Palabras de_despues = obtener_palabras(*despues);
        por_pagina[pagina] = {std::max(contar(de_antes), contar(de_despues)), contar_distintas(de_antes, de_despues)};
        leida[pagina] = 1;
        return HechoPagina::vale;
    });
    qsizetype palabras = 0;
    qsizetype distintas = 0;
    for (size_t i = 0; i < paginas; ++i) {
        palabras += por_pagina[i].palabras;
        distintas += por_pagina[i].distintas;
        diferencia.paginas_leidas += leida[i];
        if (por_pagina[i].distintas > 0 && diferencia.pagina_con_otras_palabras == 0)
            diferencia.pagina_con_otras_palabras = static_cast<int>(i) + 1;
    }
    diferencia.palabras_distintas = palabras == 0 ? 0.0 : static_cast<double>(distintas) / palabras;
}

// Lo que se midió de una página dibujada y por qué falla, si falla.
struct AspectoDePagina {
    enum class Fallo { ninguno, enorme, aspecto, color };
    Fallo fallo = Fallo::ninguno;
    double aspecto = 0;
    double color = 0;  // sin medir si falla el aspecto
    bool dibujada = false;
};

AspectoDePagina medir_aspecto(const DibujoPagina& antes, const DibujoPagina& despues, double resolucion,
                              const UmbralesLectura& umbrales)
{
    AspectoDePagina medida;
    medida.aspecto = diferencia_de_aspecto(antes.gris, despues.gris, resolucion);
    if (medida.aspecto > umbral_de_aspecto(umbrales, resolucion)) {
        medida.fallo = AspectoDePagina::Fallo::aspecto;
        return medida;
    }
    medida.color = diferencia_de_color(antes.color, despues.color);
    if (medida.color > umbrales.color_pagina)
        medida.fallo = AspectoDePagina::Fallo::color;
    return medida;
}

// Cada página del original y del resultado dibujadas en hilos, sin pasar entre todos de
// bytes_dibujando_maximos, hasta la primera que falla; las mayores medidas, en orden
// hasta ella, como si se hubieran dibujado una tras otra.
void comparar_dibujos(std::vector<LectorDeHilo>& lectores, const Paginas& paginas_antes,
                      const std::vector<DibujoPagina>& guardados, const std::vector<PaginaIgual>& iguales,
                      const UmbralesLectura& umbrales, DiferenciaLectura& diferencia)
{
    const size_t paginas = paginas_antes.size();
    // A la resolución que cabe para la página del original, y la del resultado igual.
    std::vector<TamanoPagina> tamanos;
    std::vector<std::optional<double>> resoluciones;
    for (const auto& pagina : paginas_antes) {
        tamanos.push_back(tamano_de_pagina(*pagina));
        resoluciones.push_back(resolucion_de_dibujo(tamanos.back().ancho, tamanos.back().alto, umbrales.ppp));
    }
    std::vector<AspectoDePagina> medidas(paginas);
    PresupuestoMemoria presupuesto(bytes_dibujando_maximos);
    repartir_paginas(static_cast<int>(paginas), static_cast<int>(lectores.size()), [&](int hilo, int i) {
        LectorDeHilo& lector = lectores[static_cast<size_t>(hilo)];
        const size_t pagina = static_cast<size_t>(i);
        const std::optional<double> resolucion = resoluciones[pagina];
        if (!resolucion) {
            medidas[pagina].fallo = AspectoDePagina::Fallo::enorme;
            return HechoPagina::falla;
        }
        // La que no cabe se dice aunque se sepa igual: el veredicto no cambia por saberlo.
        if (iguales[pagina].mismo_dibujo)
            return HechoPagina::vale;
        const DibujoPagina* guardado = dibujo_guardado(guardados, pagina, *resolucion);
        const PresupuestoMemoria::Reserva reserva(
            presupuesto, bytes_al_dibujar(tamanos[pagina], *resolucion) * (guardado ? 1 : 2));
        DibujoPagina nuevo;
        if (!guardado) {
            poppler::page* antes = lector.antes.pagina(pagina);
            if (!antes)
                return HechoPagina::no_la_lee;
            nuevo = dibujar_pagina(*antes, *resolucion);
        }
        poppler::page* despues = lector.despues.pagina(pagina);
        if (!despues)
            return HechoPagina::no_la_lee;
        const DibujoPagina dibujo_despues = dibujar_pagina(*despues, *resolucion);
        medidas[pagina] = medir_aspecto(guardado ? *guardado : nuevo, dibujo_despues, *resolucion, umbrales);
        medidas[pagina].dibujada = true;
        return medidas[pagina].fallo == AspectoDePagina::Fallo::ninguno ? HechoPagina::vale : HechoPagina::falla;
    });
    using Fallo = AspectoDePagina::Fallo;
    for (size_t i = 0; i < paginas; ++i) {
        const AspectoDePagina& medida = medidas[i];
        const int numero = static_cast<int>(i) + 1;
        diferencia.paginas_dibujadas += medida.dibujada ? 1 : 0;
        if (medida.fallo == Fallo::enorme) {
            diferencia.pagina_enorme = numero;
            break;
        }
        diferencia.aspecto_maximo = std::max(diferencia.aspecto_maximo, medida.aspecto);
        if (medida.fallo == Fallo::aspecto) {
            diferencia.pagina_distinta = numero;
            break;
        }
        diferencia.color_maximo = std::max(diferencia.color_maximo, medida.color);
        if (medida.fallo == Fallo::color) {
            diferencia.pagina_otro_color = numero;
            break;
        }
    }
}

// Uno por hilo: el del que llama lee las páginas ya creadas; sin los bytes de los dos
// en memoria (un archivo muy grande) no se abre otro documento y no hay más hilos.
std::vector<LectorDeHilo> crear_lectores(const DocumentoPoppler& antes, const Paginas& paginas_antes,
                                         const DocumentoPoppler& despues, const Paginas& paginas_despues,
                                         const UmbralesLectura& umbrales)
{
    int hilos = umbrales.hilos > 0 ? umbrales.hilos : contar_hilos_de_comparacion();
    if (!antes.bytes || !despues.bytes)
        hilos = 1;
#ifdef Q_OS_WIN
    // Con el Poppler de Windows, páginas dibujadas a la vez en varios hilos salían
    // distintas de dibujadas una a una (se vio bajo wine): allí, un solo hilo.
    hilos = 1;
#endif
    hilos = std::clamp(hilos, 1, std::max<int>(1, static_cast<int>(paginas_antes.size())));
    std::vector<LectorDeHilo> lectores;
    lectores.reserve(static_cast<size_t>(hilos));
    lectores.push_back({PaginasDeHilo(paginas_antes), PaginasDeHilo(paginas_despues)});
    for (int hilo = 1; hilo < hilos; ++hilo)
        lectores.push_back({PaginasDeHilo(antes), PaginasDeHilo(despues)});
    return lectores;
}
}

struct OriginalVisto::Lectura {
    QString ruta;
    std::optional<PerfilDeSalida> perfil;  // el que lleva el original, se quite o no
    bool sin_perfil = false;               // leído sin él
    DocumentoPoppler abierto;
    std::optional<Paginas> paginas;        // nada si Poppler no lo lee
    std::vector<std::optional<Palabras>> palabras;  // las de cada página, cuando se leen
    bool palabras_anticipadas = false;
    std::vector<DibujoPagina> dibujos;     // los de las primeras páginas
};

OriginalVisto::OriginalVisto(const QString& ruta, bool quitar_perfil) : lectura_(std::make_unique<Lectura>())
{
    lectura_->ruta = ruta;
    lectura_->perfil = leer_perfil_de_salida(ruta);
    lectura_->sin_perfil = quitar_perfil && lectura_->perfil;
    lectura_->abierto = abrir_con_poppler(ruta, lectura_->sin_perfil ? &*lectura_->perfil : nullptr);
    if (lectura_->abierto.documento)
        lectura_->paginas = crear_paginas(*lectura_->abierto.documento);
    if (lectura_->paginas)
        lectura_->palabras.resize(lectura_->paginas->size());
}

OriginalVisto::~OriginalVisto() = default;

const QString& OriginalVisto::ruta() const
{
    return lectura_->ruta;
}

void OriginalVisto::anticipar(double ppp, const std::atomic<bool>& parar)
{
    Lectura& lectura = *lectura_;
    if (!lectura.paginas || lectura.palabras_anticipadas)
        return;
    for (size_t i = 0; i < lectura.paginas->size(); ++i) {
        if (parar)
            return;
        if (!lectura.palabras[i])
            lectura.palabras[i] = obtener_palabras(*(*lectura.paginas)[i]);
    }
    lectura.palabras_anticipadas = true;
    size_t bytes = 0;
    for (const auto& pagina : *lectura.paginas) {
        if (parar || bytes > bytes_dibujos_maximos)
            return;
        // La que no cabe queda sin dibujar: la comparación dirá por qué.
        const TamanoPagina tamano = tamano_de_pagina(*pagina);
        const std::optional<double> resolucion = resolucion_de_dibujo(tamano.ancho, tamano.alto, ppp);
        lectura.dibujos.push_back(resolucion ? dibujar_pagina(*pagina, *resolucion) : DibujoPagina{});
        bytes += lectura.dibujos.back().gris.pixeles.size();
    }
}

double umbral_de_aspecto(const UmbralesLectura& umbrales, double ppp)
{
    return ppp >= umbrales.ppp ? umbrales.aspecto_pagina : umbrales.aspecto_pagina_menor;
}

DiferenciaLectura comparar_lectura(OriginalVisto& original, const QString& resultado, const UmbralesLectura& umbrales,
                                   const std::vector<PaginaIgual>& iguales)
{
    DiferenciaLectura diferencia;
    const std::optional<PerfilDeSalida>& perfil_antes = original.lectura_->perfil;
    const std::optional<PerfilDeSalida> perfil_despues = perfil_antes ? leer_perfil_de_salida(resultado) : std::nullopt;
    const bool mismo_perfil = perfil_antes && perfil_despues && perfil_antes->huella == perfil_despues->huella;
    // Leído sin su perfil y el resultado no lleva el mismo: se lee como está.
    std::optional<OriginalVisto> tal_cual;
    if (original.lectura_->sin_perfil && !mismo_perfil)
        tal_cual.emplace(original.ruta(), false);
    OriginalVisto::Lectura& antes = *(tal_cual ? *tal_cual : original).lectura_;
    const DocumentoPoppler despues = abrir_con_poppler(resultado, mismo_perfil ? &*perfil_despues : nullptr);
    if (!antes.paginas || !despues.documento || static_cast<int>(antes.paginas->size()) != despues.documento->pages())
        return diferencia;
    const std::optional<Paginas> paginas_despues = crear_paginas(*despues.documento);
    if (!paginas_despues)
        return diferencia;
    diferencia.legible = true;
    // Lo que se sabe igual, solo si es de estas mismas páginas.
    const std::vector<PaginaIgual> sabido =
        iguales.size() == paginas_despues->size() ? iguales : std::vector<PaginaIgual>(paginas_despues->size());

    std::vector<LectorDeHilo> lectores =
        crear_lectores(antes.abierto, *antes.paginas, despues, *paginas_despues, umbrales);
    comparar_palabras(lectores, antes.palabras, sabido, diferencia);
    // Dibujar es lo que más cuesta: no se hace si el texto ya no vale.
    const bool texto_perdido = diferencia.palabras_distintas > umbrales.palabras_distintas
                               || (umbrales.cada_palabra && diferencia.pagina_con_otras_palabras != 0);
    if (texto_perdido && !umbrales.medir_todo)
        return diferencia;
    comparar_dibujos(lectores, *antes.paginas, antes.dibujos, sabido, umbrales, diferencia);
    return diferencia;
}

DiferenciaLectura comparar_lectura(const QString& origen, const QString& resultado, const UmbralesLectura& umbrales)
{
    OriginalVisto original(origen, true);
    return comparar_lectura(original, resultado, umbrales, {});
}

std::vector<DibujoPagina> dibujar_paginas(const QString& ruta, double ppp)
{
    std::vector<DibujoPagina> dibujos;
    const DocumentoPoppler abierto = abrir_con_poppler(ruta);
    const poppler::document* documento = abierto.documento.get();
    for (int i = 0; documento && i < documento->pages(); ++i) {
        const std::unique_ptr<poppler::page> pagina(documento->create_page(i));
        if (!pagina)
            continue;
        const TamanoPagina tamano = tamano_de_pagina(*pagina);
        const std::optional<double> resolucion = resolucion_de_dibujo(tamano.ancho, tamano.alto, ppp);
        dibujos.push_back(resolucion ? dibujar_pagina(*pagina, *resolucion) : DibujoPagina{});
    }
    return dibujos;
}
