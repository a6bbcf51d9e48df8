// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagenes_xobject.h"
#include "paginas_iguales.h"
#include "uso_imagen.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// Lo que libqpdf sabe de un PDF y un lector notaría si se perdiera.
struct PaginaPdf {
    double ancho = 0;  // la caja visible (CropBox, si no MediaBox) tras /Rotate
    double alto = 0;
    QStringList enlaces;     // el destino de cada anotación /Link, ordenados
    QStringList anotaciones; // los subtipos de anotación que hay, sin repetir
    int imagenes = 0;          // cuántas veces dibuja una imagen su contenido
    double area_imagenes = 0;  // lo que cubren todas, en puntos cuadrados
    std::vector<UsoImagen> usos_imagenes;  // cada vez que dibuja una, en su orden
};

struct HuellaPdf {
    bool legible = false;  // libqpdf lo abrió
    bool entero = false;   // leído entero (solo si se pidió) sin un solo aviso
    bool cifrado = false;     // pide una contraseña para abrirlo
    // Cifrado, pero se abre sin contraseña (solo restringe permisos): el filtro, la
    // versión, la revisión, los permisos y la longitud de la clave.
    QString cifrado_abierto;
    bool firmado = false;     // un campo de firma con valor
    bool formulario = false;  // un AcroForm con al menos un campo
    QList<PaginaPdf> paginas;
    QStringList marcadores;   // nivel, título y destino de cada entrada, en orden
    bool etiquetas = false;   // /StructTreeRoot
    bool marcado = false;     // /MarkInfo /Marked true
    QString idioma;           // /Lang
    QString pdfa;             // parte y conformidad PDF/A de los metadatos XMP
    QString pdfua;            // parte PDF/UA
    bool capas = false;       // /OCProperties
    QStringList adjuntos;     // SHA-256 de cada archivo incrustado, ordenados
    QMap<QString, QString> datos;  // Title, Author, Subject y Keywords con valor
    // Se sabe qué imágenes dibuja cada página: el recorrido acabó dentro de su presupuesto.
    bool imagenes_medidas = false;
    // Y cada vez que las dibuja, con su tamaño y su sitio: no pasó del tope de usos.
    bool resoluciones_medidas = false;
    bool imagen_danada = false;  // del original: una imagen dibujada no se descodifica
    // Del original: sus imágenes XObject (ver imagenes_xobject.h); nada si no se supo.
    std::optional<ImagenesXObject> imagenes_xobject;
    qint64 bytes_archivo = 0;  // lo que ocupa el archivo
    // Lo que dibuja cada página, para saber cuáles del resultado no hace falta mirar
    // (ver huellas_paginas.h); nada si no se supo.
    std::optional<std::vector<HuellaPagina>> huellas_paginas;

    bool protegido() const { return cifrado || firmado || formulario; }
};

// Cuánto se lee: un original, una vez, para examinarlo y compararlo; un resultado,
// además, se escribe entero a ninguna parte, como hace qpdf --check, y sin repararlo.
enum class LecturaPdf { original, resultado };

HuellaPdf leer_huella_pdf(const QString& ruta, LecturaPdf lectura);
