// SPDX-License-Identifier: GPL-3.0-or-later
#include "motivo.h"

#include <iterator>

namespace {
using Clave = Motivo::Clave;

// Each row ties a key to its wire code and its human text. Whether texto contains "%1" also
// decides whether the key carries a number, both in texto() and in the encoded form.
struct Fila {
    Clave clave;
    const char* codigo;  // lo que viaja en el protocolo
    const char* texto;   // lo que lee una persona; "%1" es el número
};

// Una fila por clave, en el orden de la enumeración.
constexpr Fila filas[] = {
    {Clave::original_ilegible, "original_ilegible", "no se pudo leer el original para comprobar el resultado"},
    {Clave::gs_pierde_etiquetas, "gs_pierde_etiquetas", "Ghostscript no conserva las etiquetas de accesibilidad"},
    {Clave::gs_pierde_pdfa, "gs_pierde_pdfa", "Ghostscript no conserva la identificación PDF/A"},
    {Clave::gs_pierde_pdfua, "gs_pierde_pdfua", "Ghostscript no conserva la identificación PDF/UA"},
    {Clave::gs_pierde_capas, "gs_pierde_capas", "Ghostscript no conserva las capas"},
    {Clave::gs_pierde_cifrado, "gs_pierde_cifrado", "Ghostscript no conserva el cifrado ni los permisos"},
    {Clave::resultado_danado, "resultado_danado", "el resultado estaba dañado"},
    {Clave::otras_paginas, "otras_paginas", "el resultado no tenía las mismas páginas"},
    {Clave::cambia_tamano, "cambia_tamano", "la página %1 cambiaba de tamaño"},
    {Clave::cambia_orientacion, "cambia_orientacion", "la página %1 cambiaba de orientación"},
    {Clave::cambia_aspecto, "cambia_aspecto", "la página %1 cambiaba de aspecto"},
    {Clave::cambia_color, "cambia_color", "la página %1 cambiaba de color"},
    {Clave::pagina_enorme, "pagina_enorme", "la página %1 era demasiado grande para comprobarla"},
    {Clave::pierde_imagen, "pierde_imagen", "la página %1 perdía una imagen"},
    {Clave::baja_resolucion, "baja_resolucion", "la página %1 bajaba una imagen de resolución"},
    {Clave::imagen_original_danada, "imagen_original_danada", "una imagen del original está dañada"},
    {Clave::cambia_palabras, "cambia_palabras", "la página %1 cambiaba palabras"},
    {Clave::pierde_texto, "pierde_texto", "el resultado perdía texto"},
    {Clave::pierde_enlaces, "pierde_enlaces", "el resultado perdía enlaces"},
    {Clave::pierde_anotaciones, "pierde_anotaciones", "el resultado perdía anotaciones de la página %1"},
    {Clave::pierde_marcadores, "pierde_marcadores", "el resultado perdía marcadores"},
    {Clave::pierde_etiquetas, "pierde_etiquetas", "el resultado perdía las etiquetas de accesibilidad"},
    {Clave::pierde_idioma, "pierde_idioma", "el resultado perdía el idioma del documento"},
    {Clave::pierde_pdfa, "pierde_pdfa", "el resultado perdía la identificación PDF/A"},
    {Clave::pierde_pdfua, "pierde_pdfua", "el resultado perdía la identificación PDF/UA"},
    {Clave::pierde_capas, "pierde_capas", "el resultado perdía capas"},
    {Clave::pierde_cifrado, "pierde_cifrado", "el resultado no tenía el mismo cifrado y los mismos permisos"},
    {Clave::pierde_adjuntos, "pierde_adjuntos", "el resultado perdía adjuntos"},
    {Clave::pierde_datos, "pierde_datos", "el resultado perdía el título, el autor, el asunto o las palabras clave"},
    {Clave::comprobacion_agotada, "comprobacion_agotada", "la comprobación tardó más de %1 s"},
    {Clave::comprobacion_inacabada, "comprobacion_inacabada", "la comprobación no terminó"},
    {Clave::comprobacion_no_ejecutada, "comprobacion_no_ejecutada", "no se pudo ejecutar la comprobación"},
    {Clave::comprobador_ajeno, "comprobador_ajeno", "el comprobador no es de esta versión del programa"},
    {Clave::nombre_inexacto, "nombre_inexacto", "su nombre no se puede pasar tal cual a Ghostscript"},
    {Clave::gs_ilegible, "gs_ilegible", "Ghostscript no pudo leerlo"},
    {Clave::gs_agotado, "gs_agotado", "Ghostscript tardó más de %1 s"},
    {Clave::gs_no_ejecutado, "gs_no_ejecutado", "no se pudo ejecutar Ghostscript"},
    {Clave::gs_no_reduce, "gs_no_reduce", "Ghostscript no lo hizo más pequeño"},
    {Clave::imagenes_ausentes, "imagenes_ausentes", "no tiene imágenes que reducir"},
    {Clave::imagenes_ilegibles, "imagenes_ilegibles", "la reducción de imágenes no pudo leerlo"},
    {Clave::imagenes_fallidas, "imagenes_fallidas", "la reducción de imágenes falló"},
    {Clave::imagenes_agotado, "imagenes_agotado", "la reducción de imágenes tardó más de %1 s"},
    {Clave::imagenes_no_ejecutado, "imagenes_no_ejecutado", "no se pudo ejecutar la reducción de imágenes"},
    {Clave::imagenes_no_reduce, "imagenes_no_reduce", "la reducción de imágenes no lo hizo más pequeño"},
    {Clave::imagenes_jpeg2000, "imagenes_jpeg2000", "sus imágenes son JPEG 2000, que no se reducen"},
    {Clave::imagenes_un_bit, "imagenes_un_bit", "sus imágenes son de 1 bit, que no se reducen"},
    {Clave::imagenes_pocos_bits, "imagenes_pocos_bits", "sus imágenes son de 2 o 4 bits, que no se reducen"},
    {Clave::imagenes_indexadas, "imagenes_indexadas", "sus imágenes son de colores indexados, que no se reducen"},
    {Clave::imagenes_otro_color, "imagenes_otro_color", "sus imágenes tienen un espacio de color que no se reduce"},
    {Clave::imagenes_transparencia, "imagenes_transparencia", "sus imágenes tienen una transparencia que no se reduce"},
    {Clave::imagenes_demasiado_grandes, "imagenes_demasiado_grandes", "sus imágenes son demasiado grandes para reducirlas"},
    {Clave::imagenes_danadas, "imagenes_danadas", "sus imágenes no se pueden leer"},
    {Clave::imagenes_aparte, "imagenes_aparte",
     "sus imágenes se usan también en patrones, glifos, apariencias o máscaras, que no se reducen"},
    {Clave::imagenes_inabarcables, "imagenes_inabarcables", "su contenido es demasiado complejo para medir sus imágenes"},
    {Clave::sin_tiempo_reducir, "sin_tiempo_reducir", "no quedó tiempo para reducir sus imágenes"},
    {Clave::sin_tiempo_comprobar, "sin_tiempo_comprobar", "no quedó tiempo para comprobar sus imágenes reducidas"},
    {Clave::sin_memoria, "sin_memoria", "necesitaba demasiada memoria"},
    {Clave::archivo_ilegible, "archivo_ilegible", "no se pudo leer el archivo"},
    {Clave::copia_fallida, "copia_fallida", "no se pudo copiar el archivo"},
    {Clave::salida_fallida, "salida_fallida", "no se pudo escribir el archivo de salida"},
    {Clave::sin_espacio, "sin_espacio", "no queda espacio en el disco"},
    {Clave::carpeta_no_creada, "carpeta_no_creada", "no se pudo crear la carpeta"},
    {Clave::carpeta_enlace, "carpeta_enlace", "la carpeta de destino es un enlace"},
    {Clave::carpeta_ilegible, "carpeta_ilegible", "no se pudo leer la carpeta"},
};
// Only the count is checked: one row per key up to the last, carpeta_ilegible. The order is not
// checked, and fila() relies on it, so keeping each row at its key's position is up to whoever
// edits the table.
static_assert(std::size(filas) == static_cast<size_t>(Clave::carpeta_ilegible) + 1);

const Fila& fila(Clave clave)
{
    // A direct index by the key's numeric value, with no search. It returns the right row only
    // while the table follows the enumeration order.
    return filas[static_cast<size_t>(clave)];
}

// Lo que dice el comprobador de un resultado, no de un paso de la reducción.
bool es_de_comparacion(Clave clave)
{
    // The test relies on the declaration order. Every key from resultado_danado through the three
    // comprobacion_ keys to comprobador_ajeno counts, including all the pierde_ ones. Keys before
    // the range, such as original_ilegible and the gs_pierde_ group, and keys after it, do not. A
    // key inserted inside the range joins it.
    return clave >= Clave::resultado_danado && clave <= Clave::comprobador_ajeno;
}
}

QString Motivo::texto() const
{
    const QString texto = QString::fromUtf8(fila(clave).texto);
    // Only texts containing "%1" take the number. For example, cambia_tamano with numero 3 gives
    // "la página 3 cambiaba de tamaño", while resultado_danado ignores numero.
    return texto.contains(QLatin1String("%1")) ? texto.arg(numero) : texto;
}

QByteArray Motivo::codificar() const
{
    const QByteArray codigo(fila(clave).codigo);
    // A number travels only when the text has "%1", the same test texto() uses, so the code and
    // the text always agree. For example, cambia_tamano with 3 encodes as "cambia_tamano:3", and
    // otras_paginas encodes as "otras_paginas" alone.
    return QString::fromUtf8(fila(clave).texto).contains(QLatin1String("%1")) ? codigo + ':' + QByteArray::number(numero)
                                                                              : codigo;
}

std::optional<Motivo> Motivo::descodificar(const QByteArray& codigo)
{
    const qsizetype dos_puntos = codigo.indexOf(':');
    // Only the first colon splits. The name is everything before it, and without a colon the whole
    // input is the name.
    const QByteArray nombre = dos_puntos < 0 ? codigo : codigo.left(dos_puntos);
    for (const Fila& candidata : filas) {
        if (nombre != candidata.codigo)
            continue;
        // The number rule comes from the row's text, as in codificar, so descodificar accepts
        // exactly the forms codificar produces.
        const bool con_numero = QByteArray(candidata.texto).contains("%1");
        // The colon must be present exactly when the key takes a number. "otras_paginas:2" and a
        // bare "cambia_tamano" are both rejected.
        if (con_numero != (dos_puntos >= 0))
            return std::nullopt;
        if (!con_numero)
            return Motivo{candidata.clave};
        bool valido = false;
        // The whole remainder must parse as an integer. "cambia_tamano:", "cambia_tamano:x" and
        // "cambia_tamano:-1" all give nothing, the last one through the negative check.
        const qint64 numero = codigo.mid(dos_puntos + 1).toLongLong(&valido);
        if (!valido || numero < 0)
            return std::nullopt;
        return Motivo{candidata.clave, numero};
    }
    // An unknown name gives nothing. It never falls back to any default key.
    return std::nullopt;
}

QString unir_motivos(const Motivo& ghostscript, const Motivo& imagenes)
{
    // When the images reason is a comparison verdict, it is introduced as applying to the
    // images-only result; any other reason just follows a space. For example, gs_no_reduce with
    // pierde_texto gives "Ghostscript no lo hizo más pequeño y, reducidas solo sus imágenes, el
    // resultado perdía texto". With imagenes_ausentes it gives "Ghostscript no lo hizo más pequeño
    // y no tiene imágenes que reducir".
    const QString de_imagenes = es_de_comparacion(imagenes.clave)
                                    ? QStringLiteral(", reducidas solo sus imágenes, ") + imagenes.texto()
                                    : QStringLiteral(" ") + imagenes.texto();
    // The Ghostscript reason always comes first and is used as is. Only the images reason is
    // checked with es_de_comparacion.
    return ghostscript.texto() + QStringLiteral(" y") + de_imagenes;
}
