// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "avance_escritorio.h"
#include "flujo_pasos.h"
#include "perfil_prueba.h"
#include "ventana_principal.h"

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <memory>

// Para que QCOMPARE diga qué página vio, o qué avance.
char* toString(Pagina pagina);
char* toString(const AvanceEscritorio& avance);

// La ventana con su flujo y el escritorio sustituido: el selector responde lo que
// se le diga y los mensajes y carpetas abiertas quedan anotados.
struct VentanaPrueba {
    explicit VentanaPrueba(const PerfilPlataforma& perfil = obtener_perfil_prueba());

    QString respuesta_selector;
    QStringList carpetas_abiertas;
    QList<QPair<QMessageBox::Icon, QString>> mensajes;
    QStringList detalles;  // el texto de detalle de cada mensaje, vacío si no lo tiene
    bool abrir_carpeta_funciona = true;
    std::function<void()> al_mostrar_mensaje;
    // Lo que se dio al escritorio fuera de la ventana, en orden, con lo que marcaba la
    // barra en ese momento; al_mostrar_avance lo lleva además a donde diga la prueba.
    QList<AvanceEscritorio> avances;
    QList<int> barra_en_cada_avance;
    std::function<void(const AvanceEscritorio&)> al_mostrar_avance;
    QList<QPair<QString, QString>> notificaciones;  // título y texto
    std::function<void(const QString& titulo, const QString& texto)> al_notificar;
    int atenciones_pedidas = 0;

    VentanaPrincipal ventana;
    std::unique_ptr<FlujoPasos> flujo;

    Pagina pagina_izquierda() const;
    Pagina pagina_derecha() const;
    QString estado() const;
    int progreso() const;
    QStringList textos_mensajes() const;
    // Arrastra las URL sobre un widget (la zona que invita a soltar, si no se dice
    // otro) y las suelta allí, como lo haría el explorador de archivos.
    void soltar(const QList<QUrl>& urls, QWidget* donde = nullptr);
};
