// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Un perfil ICC de pantalla RGB como el sRGB de los PDF/A: matriz y curvas de 1024
// puntos (las que cuestan de invertir, como las de verdad).
QByteArray crear_perfil_icc_rgb(double gamma = 2.2);

// El PDF con tantos OutputIntents como se pidan en el catálogo, todos con el perfil dado
// (vacío: sin DestOutputProfile), reescrito por libqpdf; con flujos de objetos, su tabla
// de referencias es también un flujo.
QByteArray con_perfil_de_salida(const QByteArray& pdf, const QByteArray& perfil, int intenciones = 1,
                                bool flujos_de_objetos = false);
