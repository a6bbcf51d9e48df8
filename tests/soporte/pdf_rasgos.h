// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

// PDF de tres páginas con texto, hechos con libqpdf, con lo que un lector notaría si
// faltara. Siempre: enlace a una dirección, enlace a la página 3 y, en la 3, CropBox y
// /Rotate 90. Lo demás se elige, para saber qué se pierde por cada cosa.
struct Rasgos {
    bool enlace_con_nombre = false;  // a la página 2 por /Names /Dests y a la 3 por /Dests
    bool marcadores = false;         // dos entradas, a las páginas 1 y 2
    bool nota = false;               // una anotación /Text en la página 2
    bool idioma = false;             // /Lang
    bool datos = false;              // /Info con título, autor, asunto y palabras clave
    bool adjunto = false;            // un archivo en /Names /EmbeddedFiles
    bool etiquetas = false;          // /StructTreeRoot, con el contenido marcado
    bool marcado = false;            // /MarkInfo /Marked true
    bool pdfa = false;               // pdfaid en los metadatos XMP
    bool pdfua = false;              // pdfuaid en los metadatos XMP
    bool capas = false;              // /OCProperties, con una línea en la capa
    bool foto = false;               // una imagen en la página 2 a 300 ppp, sin comprimir:
                                     // lo que Ghostscript hace más pequeño

    static Rasgos todos();
};

// Lo que se cambia en el documento justo antes de escribirlo: el resto queda igual.
enum class Alteracion {
    ninguna,
    pagina_quitada,          // la 2
    giro_pagina_2,           // /Rotate 90
    caja_pagina_1,           // MediaBox de A4 a carta
    recorte_pagina_3,        // CropBox más estrecha
    uri_cambiada,
    enlace_sin_destino,      // el de la página 3 pierde /Dest
    enlace_a_otra_pagina,    // el de la página 3 va a la 2
    enlace_quitado,          // el de la dirección
    nombre_a_otra_pagina,    // "capitulo" del árbol /Dests va a la 3
    nombre_borrado,          // "capitulo" sale del árbol
    nombre_antiguo_cambiado, // /anexo del diccionario /Dests va a la 1
    nota_quitada,
    marcador_quitado,        // el primero
    marcador_renombrado,
    marcador_a_otra_pagina,
    sin_estructura,          // sin /StructTreeRoot
    sin_marcado,             // /MarkInfo /Marked false
    sin_idioma,
    idioma_cambiado,
    sin_pdfa,                // el XMP sin pdfaid
    conformidad_cambiada,    // de 2B a 2U
    sin_metadatos,           // sin /Metadata
    sin_pdfua,               // el XMP sin pdfuaid
    sin_capas,
    adjunto_cambiado,        // otros bytes en el flujo del adjunto
    adjunto_quitado,
    titulo_cambiado,
    autor_quitado,
    texto_cambiado,          // otras palabras en la página 1
    rectangulo_negro,        // la página 2 tapada por un rectángulo negro
    letra_cambiada,          // Courier en lugar de Helvetica: las mismas palabras con otros glifos
    espaciado,               // 0,3 pt más entre letras en la página 1
    contenido_girado,        // lo de la página 1, del revés dentro de la misma caja
};

QByteArray crear_pdf_con_rasgos(const Rasgos& rasgos, Alteracion alteracion = Alteracion::ninguna);

// Los títulos de los marcadores de un PDF, en orden, leídos con libqpdf: lo que
// Ghostscript dejó, sin pasar por el comprobador.
QStringList leer_titulos_de_marcadores(const QByteArray& pdf);
