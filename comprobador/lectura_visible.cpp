// SPDX-License-Identifier: GPL-3.0-or-later
#include "lectura_visible.h"

#include "bytes_en_memoria.h"
#include "dibujo_pagina.h"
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

using Paginas = std::vector<std::unique_ptr<poppler::page>>;
using Palabras = QHash<QString, int>;

// Lo que se guarda de antemano de los dibujos de un original: una página A4 a 60 ppp
// ocupa unos 350 kB, así que caben unas 180; las demás se dibujan al comparar.
constexpr size_t bytes_dibujos_maximos = 64u * 1024 * 1024;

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

// Con un perfil, sin él (ver vista_sin_perfil.h); si así no se abre, como está. De
// memoria si cabe (ver bytes_en_memoria.h).
std::unique_ptr<poppler::document> abrir(const QString& ruta, const PerfilDeSalida* sin_perfil = nullptr)
{
    std::unique_ptr<poppler::document> documento;
    if (sin_perfil) {
        if (std::optional<poppler::byte_array> bytes = bytes_sin_perfil(ruta, *sin_perfil))
            documento.reset(poppler::document::load_from_data(&*bytes));
    }
    // Lo que Poppler no abre de memoria tampoco lo abre del disco: solo se lee de allí lo
    // que no cabe.
    if (!documento) {
        if (std::optional<poppler::byte_array> bytes = leer_en_memoria(ruta))
            documento.reset(poppler::document::load_from_data(&*bytes));
        else
            documento.reset(poppler::document::load_from_file(ruta.toUtf8().toStdString()));
    }
    if (documento && documento->is_locked())
        return nullptr;
    return documento;
}
}

struct OriginalVisto::Lectura {
    QString ruta;
    std::optional<PerfilDeSalida> perfil;  // el que lleva el original, se quite o no
    bool sin_perfil = false;               // leído sin él
    std::unique_ptr<poppler::document> documento;
    std::optional<Paginas> paginas;        // nada si Poppler no lo lee
    std::vector<std::optional<Palabras>> palabras;  // las de cada página, cuando se leen
    bool palabras_anticipadas = false;
    std::vector<DibujoPagina> dibujos;     // los de las primeras páginas

    const Palabras& palabras_de(size_t i)
    {
        palabras.resize(paginas->size());
        if (!palabras[i])
            palabras[i] = obtener_palabras(*(*paginas)[i]);
        return *palabras[i];
    }

    // El dibujo de la página i a ppp: el guardado, o uno hecho ahora en nuevo.
    const DibujoPagina& dibujo(size_t i, double ppp, DibujoPagina& nuevo)
    {
        if (i < dibujos.size() && dibujos[i].ppp == ppp)
            return dibujos[i];
        nuevo = dibujar_pagina(*(*paginas)[i], ppp);
        return nuevo;
    }
};

OriginalVisto::OriginalVisto(const QString& ruta, bool quitar_perfil) : lectura_(std::make_unique<Lectura>())
{
    lectura_->ruta = ruta;
    lectura_->perfil = leer_perfil_de_salida(ruta);
    lectura_->sin_perfil = quitar_perfil && lectura_->perfil;
    lectura_->documento = abrir(ruta, lectura_->sin_perfil ? &*lectura_->perfil : nullptr);
    if (lectura_->documento)
        lectura_->paginas = crear_paginas(*lectura_->documento);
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
        lectura.palabras_de(i);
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
    const auto documento_despues = abrir(resultado, mismo_perfil ? &*perfil_despues : nullptr);
    if (!antes.paginas || !documento_despues || static_cast<int>(antes.paginas->size()) != documento_despues->pages())
        return diferencia;
    const std::optional<Paginas> despues = crear_paginas(*documento_despues);
    if (!despues)
        return diferencia;
    diferencia.legible = true;

    // Lo que se sabe igual, solo si es de estas mismas páginas.
    const auto igual = [&](size_t i) { return iguales.size() == despues->size() ? iguales[i] : PaginaIgual{}; };
    qsizetype palabras = 0;
    qsizetype distintas = 0;
    for (size_t i = 0; i < despues->size(); ++i) {
        if (igual(i).mismas_palabras)
            continue;
        const Palabras& palabras_antes = antes.palabras_de(i);
        // Una página sin texto no tiene nada que perder.
        if (palabras_antes.isEmpty())
            continue;
        const Palabras palabras_despues = obtener_palabras(*(*despues)[i]);
        ++diferencia.paginas_leidas;
        palabras += std::max(contar(palabras_antes), contar(palabras_despues));
        const qsizetype distintas_pagina = contar_distintas(palabras_antes, palabras_despues);
        distintas += distintas_pagina;
        if (distintas_pagina > 0 && diferencia.pagina_con_otras_palabras == 0)
            diferencia.pagina_con_otras_palabras = static_cast<int>(i) + 1;
    }
    diferencia.palabras_distintas = palabras == 0 ? 0.0 : static_cast<double>(distintas) / palabras;
    // Dibujar es lo que más cuesta: no se hace si el texto ya no vale.
    const bool texto_perdido = diferencia.palabras_distintas > umbrales.palabras_distintas
                               || (umbrales.cada_palabra && diferencia.pagina_con_otras_palabras != 0);
    if (texto_perdido && !umbrales.medir_todo)
        return diferencia;

    for (size_t i = 0; i < despues->size(); ++i) {
        // A la resolución que cabe para la página del original, y la del resultado igual.
        const TamanoPagina tamano = tamano_de_pagina(*(*antes.paginas)[i]);
        const std::optional<double> resolucion = resolucion_de_dibujo(tamano.ancho, tamano.alto, umbrales.ppp);
        if (!resolucion) {
            diferencia.pagina_enorme = static_cast<int>(i) + 1;
            break;
        }
        // La que no cabe se dice aunque se sepa igual: el veredicto no cambia por saberlo.
        if (igual(i).mismo_dibujo)
            continue;
        DibujoPagina nuevo;
        const DibujoPagina& dibujo_antes = antes.dibujo(i, *resolucion, nuevo);
        const DibujoPagina dibujo_despues = dibujar_pagina(*(*despues)[i], *resolucion);
        ++diferencia.paginas_dibujadas;
        const double aspecto = diferencia_de_aspecto(dibujo_antes.gris, dibujo_despues.gris, *resolucion);
        diferencia.aspecto_maximo = std::max(diferencia.aspecto_maximo, aspecto);
        if (aspecto > umbral_de_aspecto(umbrales, *resolucion)) {
            diferencia.pagina_distinta = static_cast<int>(i) + 1;
            break;
        }
        const double color = diferencia_de_color(dibujo_antes.color, dibujo_despues.color);
        diferencia.color_maximo = std::max(diferencia.color_maximo, color);
        if (color > umbrales.color_pagina) {
            diferencia.pagina_otro_color = static_cast<int>(i) + 1;
            break;
        }
    }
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
    const auto documento = abrir(ruta);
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
