// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sistema.h"

#include <QString>
#include <QStringList>
#include <functional>

// Una carpeta tal como la da el recorrido: su ruta y los nombres que tiene dentro,
// en el orden en que los lista el sistema de archivos.
struct CarpetaRecorrida {
    QString nombre_dir;
    QStringList subcarpetas;  // carpetas reales; los enlaces a carpetas no se siguen
    QStringList archivos;     // todo lo que no es carpeta, enlaces a archivos incluidos
};

struct AvisosRecorrido {
    // Devuelve falso para detener el recorrido.
    std::function<bool(const CarpetaRecorrida&)> visitar;
    // Una carpeta que no se pudo listar; el recorrido sigue sin ella.
    std::function<void(const QString& nombre_dir)> carpeta_ilegible;
};

// Dos recorridos del mismo árbol con reglas opuestas, a propósito:
//
//                          recorrer_arbol (la copia)    contar_archivos_pdf (la barra)
// enlaces a carpetas       no los sigue                 los sigue, cada carpeta real una vez
// nombres con "." delante  los copia                    no los cuenta
// qué es un PDF            lo dice el contenido         el nombre acaba en ".pdf"
// carpetas "x.pdf"         se recorren, no cuentan      cuentan como un PDF
// qué avanza la barra      cada archivo, PDF o no       (da el total: solo los ".pdf")
//
// La copia decide qué se escribe: tiene que ser completa (un nombre con punto es
// un archivo más) y no puede salir del árbol ni dar vueltas (un enlace a carpeta
// llevaría fuera o a un bucle). El recuento solo da la escala de la barra de
// progreso, con las reglas de siempre del programa; como no coincide con lo que se
// recorre, la barra se queda llena si hay más archivos que recuento.

// Recorre de arriba abajo y en profundidad desde raiz: cada carpeta antes que las
// de debajo. Las subcarpetas se listan antes de visitar, así lo que cree la visita
// no se recorre. Devuelve falso si la visita pidió detenerse.
bool recorrer_arbol(const QString& raiz, const QString& separador, const AvisosRecorrido& avisos);

// Cuenta las entradas cuyo nombre acaba en ".pdf" en todo el árbol, sin mirar los
// nombres que empiezan por "."; sigue enlaces a carpetas, pero cada carpeta real una vez.
int contar_archivos_pdf(const QString& dir_origen,
                        Qt::CaseSensitivity sensibilidad = obtener_sensibilidad_nombres());
