// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Por qué un archivo no se redujo o no se escribió: un código, que viaja entre el
// comprobador y el motor, y su texto en español, que se escribe solo aquí.
struct Motivo {
    enum class Clave {
        // Del examen del original.
        original_ilegible,
        gs_pierde_etiquetas,
        gs_pierde_pdfa,
        gs_pierde_pdfua,
        gs_pierde_capas,
        gs_pierde_cifrado,
        // De la comparación de un resultado con el original.
        resultado_danado,
        otras_paginas,
        cambia_tamano,       // con la página
        cambia_orientacion,  // con la página
        cambia_aspecto,      // con la página
        cambia_color,        // con la página: el mismo aspecto en gris, otro color
        pagina_enorme,       // con la página: no cabe en lo que se dibuja de una página
        pierde_imagen,       // con la página: menos imágenes, o que cubren menos
        baja_resolucion,     // con la página: una imagen por debajo de la que se promete
        imagen_original_danada,
        cambia_palabras,     // con la página: la reducción de imágenes no toca el texto
        pierde_texto,
        pierde_enlaces,
        pierde_anotaciones,  // con la página
        pierde_marcadores,
        pierde_etiquetas,
        pierde_idioma,
        pierde_pdfa,
        pierde_pdfua,
        pierde_capas,
        pierde_cifrado,
        pierde_adjuntos,
        pierde_datos,
        // De la comprobación misma.
        comprobacion_agotada,  // con los segundos
        comprobacion_inacabada,
        comprobacion_no_ejecutada,
        comprobador_ajeno,
        // De las reducciones.
        nombre_inexacto,
        gs_ilegible,
        gs_agotado,           // con los segundos
        gs_no_ejecutado,
        gs_no_reduce,
        imagenes_ausentes,
        imagenes_ilegibles,
        imagenes_fallidas,
        imagenes_agotado,     // con los segundos
        imagenes_no_ejecutado,
        imagenes_no_reduce,
        // Lo que dejó como estaban las imágenes que se ven con más resolución de la que hace falta.
        imagenes_jpeg2000,
        imagenes_un_bit,
        imagenes_pocos_bits,
        imagenes_indexadas,
        imagenes_otro_color,
        imagenes_transparencia,
        imagenes_demasiado_grandes,
        imagenes_danadas,
        imagenes_aparte,
        imagenes_inabarcables,
        // El tiempo del archivo se acabó antes de este paso.
        sin_tiempo_reducir,
        sin_tiempo_comprobar,
        // Un hijo (el comprobador, el reductor) llegó a su límite de memoria.
        sin_memoria,
        // De la escritura de la copia.
        archivo_ilegible,
        copia_fallida,
        salida_fallida,
        sin_espacio,
        carpeta_no_creada,
        carpeta_enlace,
        carpeta_ilegible,
    };

    Clave clave = Clave::comprobacion_inacabada;
    qint64 numero = 0;  // la página o los segundos, en las claves que los llevan

    QString texto() const;

    // En una línea del protocolo: "clave" o "clave:número".
    QByteArray codificar() const;
    static std::optional<Motivo> descodificar(const QByteArray& codigo);

    bool operator==(const Motivo&) const = default;
};

// Lo que dijeron los dos caminos, en una frase: el de Ghostscript primero y, tras
// "y", el de la reducción de solo las imágenes.
QString unir_motivos(const Motivo& ghostscript, const Motivo& imagenes);
