// SPDX-License-Identifier: GPL-3.0-or-later
#include "lectura_visible.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>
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

// La página en gris, con el suavizado de bordes de un lector de pantalla.
DibujoGris dibujar(poppler::page& pagina, double ppp)
{
    poppler::page_renderer dibujante;
    dibujante.set_image_format(poppler::image::format_gray8);
    dibujante.set_render_hint(poppler::page_renderer::antialiasing);
    dibujante.set_render_hint(poppler::page_renderer::text_antialiasing);
    const poppler::image imagen = dibujante.render_page(&pagina, ppp, ppp);
    if (!imagen.is_valid())
        return {};
    DibujoGris dibujo{imagen.width(), imagen.height(), {}};
    dibujo.pixeles.resize(static_cast<size_t>(dibujo.ancho) * dibujo.alto);
    for (int y = 0; y < dibujo.alto; ++y)
        std::copy_n(imagen.const_data() + static_cast<size_t>(y) * imagen.bytes_per_row(), dibujo.ancho,
                    reinterpret_cast<char*>(dibujo.pixeles.data()) + static_cast<size_t>(y) * dibujo.ancho);
    return dibujo;
}

std::unique_ptr<poppler::document> abrir(const QString& ruta)
{
    std::unique_ptr<poppler::document> documento(poppler::document::load_from_file(ruta.toUtf8().toStdString()));
    if (documento && documento->is_locked())
        return nullptr;
    return documento;
}
}

DiferenciaLectura comparar_lectura(const QString& origen, const QString& resultado, const UmbralesLectura& umbrales)
{
    DiferenciaLectura diferencia;
    const auto antes = abrir(origen);
    const auto despues = abrir(resultado);
    if (!antes || !despues || antes->pages() != despues->pages())
        return diferencia;
    std::vector<std::unique_ptr<poppler::page>> paginas_antes;
    std::vector<std::unique_ptr<poppler::page>> paginas_despues;
    for (int i = 0; i < antes->pages(); ++i) {
        paginas_antes.emplace_back(antes->create_page(i));
        paginas_despues.emplace_back(despues->create_page(i));
        if (!paginas_antes.back() || !paginas_despues.back())
            return diferencia;
    }
    diferencia.legible = true;

    qsizetype palabras = 0;
    qsizetype distintas = 0;
    for (size_t i = 0; i < paginas_antes.size(); ++i) {
        const QHash<QString, int> palabras_antes = obtener_palabras(*paginas_antes[i]);
        // Una página sin texto no tiene nada que perder.
        if (palabras_antes.isEmpty())
            continue;
        const QHash<QString, int> palabras_despues = obtener_palabras(*paginas_despues[i]);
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

    for (size_t i = 0; i < paginas_antes.size(); ++i) {
        const double aspecto = diferencia_de_aspecto(dibujar(*paginas_antes[i], umbrales.ppp),
                                                     dibujar(*paginas_despues[i], umbrales.ppp), umbrales.ppp);
        diferencia.aspecto_maximo = std::max(diferencia.aspecto_maximo, aspecto);
        if (aspecto > umbrales.aspecto_pagina) {
            diferencia.pagina_distinta = static_cast<int>(i) + 1;
            break;
        }
    }
    return diferencia;
}

std::vector<DibujoGris> dibujar_paginas(const QString& ruta, double ppp)
{
    std::vector<DibujoGris> dibujos;
    const auto documento = abrir(ruta);
    for (int i = 0; documento && i < documento->pages(); ++i) {
        const std::unique_ptr<poppler::page> pagina(documento->create_page(i));
        if (pagina)
            dibujos.push_back(dibujar(*pagina, ppp));
    }
    return dibujos;
}
