// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motivo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Cómo hablan el motor y el comprobador con --servir: una línea por petición y una
// por respuesta, los campos separados por tabuladores y cada ruta en UTF-8 escapada
// con %, para que un tabulador o un salto de línea del nombre no partan la línea.
// Al arrancar, el comprobador dice su versión; el motor no habla con otra.
namespace protocolo_comprobador {

constexpr int version = 7;

// "quelmar-comprobador<TAB>versión".
QByteArray saludo();
bool es_saludo_valido(const QByteArray& linea);

enum class Verbo {
    examinar,           // ORIGEN: qué es el original
    // ORIGEN: el que se examinará después; se empieza a leer ya, en otro hilo. Sin respuesta.
    leer_siguiente,
    comparar,           // ORIGEN RESULTADO: un resultado de Ghostscript
    comparar_imagenes,  // ORIGEN RESULTADO: solo cambiaron las imágenes, así que ni una palabra cambia
};

struct Peticion {
    Verbo verbo = Verbo::examinar;
    QStringList rutas;
};

QByteArray escribir_peticion(const Peticion& peticion);
std::optional<Peticion> leer_peticion(const QByteArray& linea);

// Las palabras de las dos respuestas, el examen de un original y la comparación de un
// resultado: el comprobador decide qué se hace con cada archivo y el motor lo sigue.
enum class Palabra {
    apto,       // examinar: se puede dar a Ghostscript y, si no vale, reducir sus imágenes
    protegido,  // examinar: cifrado, firmado o con formulario; no se toca
    conservar,  // examinar, con motivo: Ghostscript lo perdería seguro; solo se reducen sus imágenes
    ilegible,   // examinar, con motivo (original_ilegible o sin_memoria): se copia tal cual
    fiel,       // comparar: el resultado puede sustituir al original
    infiel,     // comparar, con motivo
};

// Con esta palabra del examen el original va a un reductor y su resultado, a comparar.
bool ira_a_reductor(Palabra palabra);

// Lo que el examen sabe de las imágenes XObject del original; con apto y conservar va
// en un último campo, "sin_imagenes" o "imagenes_mayoria", salvo con alguna.
enum class Imagenes {
    alguna,   // alguna, o no se supo
    ninguna,  // ninguna: el reductor de imágenes no tendría nada que hacer con él
    mayoria,  // sus flujos son la mayor parte de los bytes del archivo
};

struct Respuesta {
    Palabra palabra = Palabra::infiel;
    std::optional<Motivo> motivo;  // con conservar, ilegible e infiel, y solo con ellas
    Imagenes imagenes = Imagenes::alguna;
};

QByteArray escribir_respuesta(const Respuesta& respuesta);

// Solo vale una respuesta que encaja con el verbo; cualquier otra cosa es nada.
std::optional<Respuesta> leer_respuesta(const QByteArray& linea, Verbo verbo);

}
