// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ventana_prueba.h"

#include <QString>
#include <QWidget>

// Trabajos de verdad lanzados desde la ventana, como los lanza una persona.

// Dos PDF, en la carpeta y en una subcarpeta: la barra pasa por la mitad antes de llenarse.
void escribir_dos_pdf(const QString& origen);

// Elige la carpeta y pulsa «Reducir»; vuelve cuando el trabajo acabó.
void pulsar_reducir(VentanaPrueba& prueba, const QString& origen);

// Con un PDF que Ghostscript no acaba nunca, pulsa «Cancelar» en cuanto Ghostscript
// abrió su temporal en el destino. Verdadero si se llegó a pulsar.
bool reducir_y_cancelar(VentanaPrueba& prueba, const QString& origen, const QString& destino);

// Muestra la ventana detrás de otra, que se queda con el foco, como cuando la persona
// se fue a su correo. Verdadero si la otra quedó activa y la ventana no.
bool dejar_detras(VentanaPrueba& prueba, QWidget& otra);

// Muestra la ventana activa. Verdadero si lo quedó.
bool dejar_delante(VentanaPrueba& prueba);
