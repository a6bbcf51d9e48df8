// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Escaneos de oficina hechos en la prueba, como los deja un escáner: una carta A4 de
// dos páginas (carta_prueba.h) dibujada a 300 ppp, con el tono y el grano del papel, un
// poco de desenfoque, algo torcida (0,6° y 0,5°) y en JPEG, una imagen por página. La
// segunda página lleva una firma de 4,2 × 1,5 cm y un sello de 3 × 2 cm.

// Una página en color, tres bytes por píxel.
struct PaginaDibujada {
    int ancho = 0;
    int alto = 0;
    std::vector<unsigned char> rgb;
};

// Las páginas de la carta ya escaneadas; dibujarlas y escanearlas cuesta, así que se
// hace una vez. La segunda, también sin la firma y sin el sello.
struct CartaEscaneada {
    PaginaDibujada primera;
    PaginaDibujada segunda;
    PaginaDibujada segunda_sin_firma;
    PaginaDibujada segunda_sin_sello;
};

// Con el Ghostscript dado, que la escribe en PDF para que Poppler la dibuje; nada si falla.
std::optional<CartaEscaneada> escanear_carta(const QString& ghostscript);

// Lo que le falta o le pasa a la segunda página del escaneo.
enum class DanoEscaneo {
    ninguno,
    sin_firma,        // escaneada sin la firma: el papel sigue ahí
    firma_en_blanco,  // la firma, tapada de blanco
    firma_con_ruido,  // la firma, convertida en ruido
    sin_sello,
    sello_en_blanco,
    sello_con_ruido,
    girada,           // la imagen, del revés
    imagen_rota,      // la mitad de abajo, gris
    otro_papel,       // la misma imagen en una página carta
    // Otro color con la misma luminosidad, o casi: en gris no se ve.
    sello_otro_tono,   // el tono del sello, media vuelta (el rojo pasa a verde azulado)
    pagina_otro_tono,  // el de toda la página (el papel crema pasa a azulado)
    rojo_azul,         // rojo y azul cambiados en toda la página
    sello_en_gris,
    sello_desvaido,    // el color del sello, a medias hacia el gris
    sello_blanqueado,  // el sello, a medias hacia el blanco
    firma_desvaida,    // el azul de la firma, a medias hacia el gris: un trazo fino
};

struct Escaneo {
    bool color = false;
    bool texto_ocr = false;  // con una capa de texto invisible sobre cada línea, como la del OCR
    DanoEscaneo dano = DanoEscaneo::ninguno;
};

// La carta como PDF, una imagen JPEG por página.
QByteArray crear_escaneo(const CartaEscaneada& carta, const Escaneo& escaneo);
