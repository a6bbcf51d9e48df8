// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <string>

class QPDFWriter;

// Lo que escribe escritor, en memoria.
QByteArray escribir_en_memoria(QPDFWriter& escritor);

// PDFs de prueba hechos con libqpdf a partir de uno sin comprimir.

// Con contraseña de propietario y de usuario vacía: se abre sin pedir nada.
QByteArray crear_pdf_con_contrasena_de_propietario();
// Con contraseña para abrirlo.
QByteArray crear_pdf_con_contrasena_de_usuario();
// Con un campo de texto rellenable.
QByteArray crear_pdf_con_formulario();
// Con un campo de firma que tiene valor.
QByteArray crear_pdf_firmado();
// Con tantas páginas como se pidan, todas con dibujos sin comprimir.
QByteArray crear_pdf_de_paginas(int paginas, int figuras = 2000);
// Formularios anidados que se dibujan dos veces cada uno: Ghostscript no acaba nunca.
QByteArray crear_pdf_interminable();
// Una sola página con esa MediaBox ("x0 y0 x1 y1") y ese contenido.
QByteArray crear_pdf_de_una_pagina(const std::string& caja, const std::string& contenido);
// El mismo PDF con tantos bytes más como se pidan en un flujo que no se dibuja.
QByteArray con_relleno(const QByteArray& pdf, int bytes);
