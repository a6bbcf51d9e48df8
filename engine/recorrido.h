// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// Recorre de arriba abajo y en profundidad desde raiz: cada carpeta antes que las
// de debajo. Las subcarpetas se listan antes de visitar, así lo que cree la visita
// no se recorre. Devuelve falso si la visita pidió detenerse.
bool recorrer_arbol(const QString& raiz, const QString& separador, const AvisosRecorrido& avisos);
