// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <variant>

// Cómo guarda sus muestras una imagen que se puede reducir.
struct FormaImagen {
    int ancho = 0;
    int alto = 0;
    int componentes = 0;     // 1 (gris), 3 (color) o 4 (CMYK)
    int bits = 8;            // 8 o 16 por muestra; un JPEG siempre 8
    bool jpeg = false;       // sus datos son un JPEG, quizá bajo filtros sin pérdida
    bool bajo_filtros = false;  // el JPEG va dentro de otros filtros (Flate, ASCII85...)
};

// Por qué una imagen que se ve con más resolución de la que hace falta se deja como
// está. Cada una acaba en un motivo para la persona que lee el informe.
enum class Impedimento {
    jpeg2000,
    un_bit,            // 1 bit por muestra: también JBIG2, CCITT y máscaras de imagen
    pocos_bits,        // 2 o 4 bits por muestra
    indexada,
    otro_color,        // Lab, DeviceN, Separation y lo que no se conoce
    transparencia,     // máscara suave con /Matte o máscara de color por claves
    demasiado_grande,  // más muestras (o más memoria de JPEG) que el límite
    ilegible,          // datos dañados o filtros que no se saben deshacer
    uso_aparte,        // la dibuja también un patrón, un glifo, una apariencia o una máscara
    no_sale_menor,
};

// La forma de una imagen XObject si es de las que se reducen: 8 o 16 bits por muestra
// en DeviceGray, DeviceRGB, DeviceCMYK, CalGray, CalRGB o ICCBased de 1, 3 o 4
// componentes, con filtros sin pérdida que libqpdf sabe deshacer y, si acaso, un JPEG
// al final; sin máscara de color por claves y sin pasar del límite de muestras. Si no,
// lo que la deja como está.
std::variant<FormaImagen, Impedimento> forma_reducible(QPDFObjectHandle imagen);

// Lo mismo para la máscara suave de una imagen: gris y sin /Matte (sus colores están
// premultiplicados por ella y no se pueden remuestrear por separado).
std::variant<FormaImagen, Impedimento> forma_mascara_reducible(QPDFObjectHandle mascara);

// Un /Width o un /Height que se puede creer (de 1 a un millón); 0 si no.
int lado_imagen(QPDFObjectHandle valor);
