// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Un PDF de cuatro páginas de 612 × 792 (la caja, heredada del árbol) hecho con libqpdf:
//   1: texto en una fuente Type 3 propia (sus glifos son flujos; solo la tienen sus
//      recursos) y en Helvetica;
//   2: texto y una foto de 200 × 200, /Foto;
//   3: texto, un formulario /Marco y una anotación /Square con su apariencia y su
//      /Popup (que vuelve a ella por /Parent: un ciclo);
//   4: texto, con /Rotate 0.
// Cada cambio toca solo lo que dice su nombre; como un resultado, el archivo se escribe
// además con otros números de objeto y con flujos de objetos. Con compartidos, las cuatro
// páginas usan unos mismos recursos con la foto y el formulario, como un procesador de
// textos.
enum class CambioPaginas {
    ninguno,
    foto_reducida,        // la foto, a 100 × 100: la misma, con menos muestras
    foto_negra,           // la foto, negra entera
    contenido_un_byte,    // "72 700 Td" pasa a "72 600 Td" en la página 1: el texto baja
    glifo_sin_verse,      // el flujo de un glifo, con un salto de línea más al final
    apariencia_sin_verse, // el de la apariencia de la nota, igual
    formulario_sin_verse, // el del formulario, igual
    girada,               // la página 4, con /Rotate 180
    caja_heredada,        // la caja del árbol, bajada 50 puntos: todas cambian
};

QByteArray crear_pdf_de_cuatro_paginas(CambioPaginas cambio, bool como_resultado, bool compartidos = false);
