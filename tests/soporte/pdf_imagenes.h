// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

#include <string>

// PDF con imágenes hechos con libqpdf, para el reductor de imágenes y para el motor.
// Las fotos son de mentira pero se comportan como fotos: degradados con grano, que el
// JPEG comprime mucho mejor que Flate. Todas las páginas llevan además texto.

// Las muestras de una foto así (degradados con grano de una semilla fija: los mismos
// bytes cada vez), y esas muestras en JPEG con libjpeg (en CMYK, con la marca de Adobe).
std::string pixeles_foto(int ancho, int alto, int componentes);
std::string jpeg(const std::string& pixeles, int ancho, int alto, int componentes);

// Los que Ghostscript no puede reducir sin perder algo y el reductor sí:
// etiquetado (/StructTreeRoot con una figura, /MarkInfo, /Lang) con una foto JPEG
// de 1500 × 1000 a 300 ppp.
QByteArray crear_pdf_etiquetado_con_foto();
// PDF/A-2b (XMP con pdfaid, OutputIntent con su perfil), escaneo en gris JPEG de
// 1200 × 1500 a 300 ppp bajo una capa de texto invisible (3 Tr) como la de un OCR, en
// PDF 1.6 con flujos de objetos.
QByteArray crear_pdf_a_escaneado();
// Con capas (/OCProperties): una foto en Flate a 300 ppp dentro de una capa.
QByteArray crear_pdf_con_capas_e_imagen();
// Una exportación de procesador de textos: foto de color de 1200 × 900 guardada en
// Flate a 300 ppp, con /Info.
QByteArray crear_exportacion_con_foto_flate();

// Una sola imagen en una página, reducible (a 300 ppp) o no según la variante: cada
// una cambia de la reducible solo lo que dice su nombre.
enum class VarianteImagen {
    reducible,
    un_bit,              // 1 bit por muestra
    mascara_de_color,    // /Mask [claves]
    a_200_ppp,
    dos_tamanos,         // a 400 ppp pequeña y a 180 ppp grande: manda la grande
    en_patron,           // además de la página, la dibuja un patrón de mosaico
    en_apariencia,       // además, la apariencia de una anotación
    en_glifo_type3,      // además, un glifo de una fuente Type 3
    en_glifo_sin_recursos, // además, un glifo Type 3 sin recursos propios: usa los de la página
    en_grupo_de_mascara, // además, la máscara de transparencia de un estado gráfico
    demasiado_grande,    // 13000 × 13000 en gris, más muestras que el límite
    cmyk,
    indexada,
    en_linea,            // imagen en línea (BI ... EI), no un XObject
    jpx,
    mascara_con_matte,   // /SMask con /Matte
    sin_dibujar,         // en los recursos, pero ningún contenido la dibuja
    jpeg_sin_transformacion, // JPEG con /ColorTransform 0: sus colores se leen de otro modo
    datos_danados,       // su Flate no se puede deshacer
    predictor_desconocido, // Flate con /Predictor 3, que libqpdf no deshace, y tantos bytes como muestras
    bajo_crypt,          // /Filter /Crypt: el flujo elige su propio cifrado
    no_sale_menor,       // un degradado de filas iguales: en Flate ocupa menos que en JPEG
    jpeg_mayor,          // su JPEG dice en su cabecera 40000 × 40000, su diccionario 1200 × 1200
    jpeg_dos_inicios,    // su JPEG repite la marca de inicio, como tiff2pdf: ningún libjpeg lo lee
};
QByteArray crear_pdf_con_imagen(VarianteImagen variante);

// Cómo guardan sus imágenes los programas de verdad: cada una se reduce. Una foto de
// 1200 × 1200 a 300 ppp, como la reducible de arriba, guardada de otra forma.
enum class FormaGuardada {
    jpeg_bajo_flate,         // /Filter [/FlateDecode /DCTDecode], como un programa de OCR
    jpeg_bajo_hex_y_flate,   // /Filter [/ASCIIHexDecode /FlateDecode /DCTDecode]
    flate_con_predictor,     // Flate con predictor PNG
    runlength_en_gris,       // /RunLengthDecode
    cmyk_flate,              // DeviceCMYK en Flate
    cmyk_jpeg_invertido,     // JPEG CMYK de Adobe (APP14), guardado invertido, con /Decode [1 0 1 0 1 0 1 0]
    icc_cmyk_jpeg,           // ICCBased de 4 componentes con un JPEG CMYK
    dieciseis_bits,          // RGB de 16 bits por muestra
    cal_rgb,                 // CalRGB
    cal_gray,                // CalGray
    cifrada_sin_contrasena,  // en Flate, en un PDF cifrado que se abre sin contraseña y no deja copiar ni cambiar
};
QByteArray crear_pdf_con_forma(FormaGuardada forma);

// Una foto de color de ancho × alto, como /Foto, en una página de 612 × 792 que
// dibuja el contenido dado. Para dibujarla a través de un formulario, el contenido
// puede usar /Marco: un formulario con la matriz dada (seis números) cuyo contenido
// es "/Foto Do".
QByteArray crear_pdf_con_foto_dibujada(const QByteArray& contenido, int ancho, int alto,
                                       const QByteArray& matriz_marco = "1 0 0 1 0 0");

// Lisa, blanca, se ve igual con más o menos píxeles; la foto de color tiene saltos de
// color saturado en cada franja, que el JPEG de Ghostscript corre un poco; la gris, no.
enum class ImagenDePrueba { lisa, foto_gris, foto_color };

// Una imagen de ancho × alto como /Foto, y /Marco, un formulario de matriz identidad
// que la dibuja, en una página de 612 × 792 por contenido, con texto.
QByteArray crear_pdf_con_imagen_en_paginas(const QList<QByteArray>& contenidos, int ancho, int alto,
                                           ImagenDePrueba imagen);

// Una foto de color de 1200 × 1200 a 300 ppp con máscara suave en gris del mismo
// tamaño: la mitad izquierda con muestra 0 y la derecha con 255, y /Decode [1 0],
// como la escriben los procesadores de textos.
QByteArray crear_pdf_con_mascara_suave();
// Una página que dibuja (o no) un formulario cuyo contenido es una imagen en línea; el
// de la página no lleva el operador BI, solo palabras que lo contienen.
QByteArray crear_pdf_con_imagen_en_linea_en_formulario(bool dibujada);

// Formularios anidados tantos niveles como se pida, cada uno dibujado dos veces por el
// anterior (2^niveles dibujos), y una foto a 300 ppp en el último.
QByteArray crear_pdf_interminable_con_foto(int niveles = 40);
// Un formulario que dibuja la foto a 300 ppp y se dibuja a sí mismo a la mitad.
QByteArray crear_pdf_con_formulario_que_se_dibuja();
// Una página con 100 000 q, la foto a 300 ppp y 100 000 Q.
QByteArray crear_pdf_de_cien_mil_q();

// PDF hostiles de pocos KB: cada uno haría gastar a un lector ingenuo gigabytes de
// memoria o horas de trabajo.
enum class PdfHostil {
    contenido_bomba,      // el contenido de la página, bajo dos /FlateDecode, da 1 GiB
    adjunto_bomba,        // lo mismo en un archivo adjunto
    xmp_bomba,            // lo mismo en los metadatos XMP
    escala_no_finita,     // una foto de 300 × 300 a 75 pt tras un dibujo a escala infinita y otro a 5 pt
    formularios_costosos, // G dibujado a 190 escalas dibuja F a 100 escalas; F lleva 2 MB de q Q
};
QByteArray crear_pdf_hostil(PdfHostil clase);
