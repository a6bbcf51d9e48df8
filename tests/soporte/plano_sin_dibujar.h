// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// El mismo PDF con un plano de trazos sin comprimir en los recursos de su primera
// página, que no se dibuja y ocupa más que todas sus imágenes juntas (y 64 KB al
// menos): Ghostscript lo quita y el reductor de imágenes lo deja, así que Ghostscript
// se prueba primero.
QByteArray con_plano_sin_dibujar(const QByteArray& pdf);
