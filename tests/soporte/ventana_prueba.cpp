// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventana_prueba.h"

#include "etiqueta_recortada.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QStackedWidget>

char* toString(Pagina pagina)
{
    // QTest frees the returned copy, so it must come from qstrdup.
    return qstrdup(qPrintable(obtener_nombre_pagina(pagina)));
}

char* toString(const AvanceEscritorio& avance)
{
    // The enum value is used as an index, so the order here must follow the order of the states in
    // AvanceEscritorio; an avance in progress prints like "en curso 1/2".
    const char* estados[] = {"oculto", "en curso", "error"};
    return qstrdup(qPrintable(QStringLiteral("%1 %2/%3")
                                  .arg(QLatin1String(estados[static_cast<int>(avance.estado)]))
                                  .arg(avance.valor)
                                  .arg(avance.maximo)));
}

VentanaPrueba::VentanaPrueba(const PerfilPlataforma& perfil)
{
    PuertasEscritorio puertas;
    // Every door keeps this, so the object must stay at the same address for as long as flujo can
    // call them.
    puertas.elegir_carpeta = [this] { return respuesta_selector; };
    puertas.abrir_carpeta = [this](const QString& carpeta) {
        carpetas_abiertas.append(carpeta);
        return abrir_carpeta_funciona;
    };
    // The icon and text go in mensajes and the detail in detalles at the same index, before the
    // test's hook runs.
    puertas.mostrar_mensaje = [this](QMessageBox::Icon icono, const QString& mensaje, const QString& detalle) {
        mensajes.append({icono, mensaje});
        detalles.append(detalle);
        if (al_mostrar_mensaje)
            al_mostrar_mensaje();
    };
    puertas.mostrar_avance = [this](const AvanceEscritorio& avance) {
        avances.append(avance);
        // The bar value is read while the avance is being shown, which lets a test see whether the
        // bar and the desktop report agree at that moment.
        barra_en_cada_avance.append(progreso());
        if (al_mostrar_avance)
            al_mostrar_avance(avance);
    };
    puertas.notificar = [this](const QString& titulo, const QString& texto) {
        notificaciones.append({titulo, texto});
        if (al_notificar)
            al_notificar(titulo, texto);
    };
    puertas.pedir_atencion = [this] { ++atenciones_pedidas; };
    // ventana is declared before flujo, so it is already built when the flow receives it.
    flujo = std::make_unique<FlujoPasos>(ventana, perfil, puertas);
}

Pagina VentanaPrueba::pagina_izquierda() const
{
    return VentanaPrincipal::obtener_pagina(ventana.widget_tabview_izquierda);
}

Pagina VentanaPrueba::pagina_derecha() const
{
    return VentanaPrincipal::obtener_pagina(ventana.widget_tabview_derecha);
}

QString VentanaPrueba::estado() const
{
    return ventana.widget_label_estado->text();
}

int VentanaPrueba::progreso() const
{
    return ventana.widget_progressbar_estado->value();
}

QStringList VentanaPrueba::textos_mensajes() const
{
    QStringList textos;
    // Only the text of each message is returned, in the order shown, without its icon.
    for (const auto& mensaje : mensajes)
        textos.append(mensaje.second);
    return textos;
}

void VentanaPrueba::soltar(const QList<QUrl>& urls, QWidget* donde)
{
    QMimeData datos;
    datos.setUrls(urls);
    QWidget* destino = donde ? donde : ventana.widget_frame_soltar;
    // The drag-enter event goes first so the widget can accept the drag before the drop arrives,
    // as a real drag would do.
    QDragEnterEvent entrar(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &entrar);
    QDropEvent soltado(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers both events at once, so the drop has been handled when soltar returns and
    // datos is still alive for both.
    QCoreApplication::sendEvent(destino, &soltado);
}
