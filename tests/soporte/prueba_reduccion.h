// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arbol_prueba.h"
#include "invariantes_copia.h"
#include "perfil_prueba.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lo que comparten las pruebas de un trabajo: una carpeta temporal con el origen
// ("Informes" si no se dice otro) y su destino hermano, los hijos de verdad y un
// registro de lo que el trabajo comunica. Cada prueba empieza llamando a preparar()
// desde su init().
class PruebaReduccion : public QObject {
protected:
    void preparar(const QString& nombre_origen = QStringLiteral("Informes"))
    {
        raiz_.reset(new QTemporaryDir);
        QVERIFY(raiz_->isValid());
        origen_ = raiz_->filePath(nombre_origen);
        destino_ = origen_ + "_reduced";
        registro_.limpiar();
        perfil_ = obtener_perfil_prueba();
        limite_ = {};
    }

    // Reduce origen_ en destino_ y comprueba lo que vale tras cualquier reducción completa.
    ResultadoReduccion reducir(int contador)
    {
        return reducir_comprobando(destino_, origen_, contador, perfil_, registro_, registro_.cancelacion(), limite_);
    }

    std::unique_ptr<QTemporaryDir> raiz_;
    QString origen_;
    QString destino_;
    PerfilPlataforma perfil_ = obtener_perfil_prueba();
    RegistroOperaciones registro_;
    LimiteProceso limite_;
};
