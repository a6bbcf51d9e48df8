// SPDX-License-Identifier: GPL-3.0-or-later
#include "trabajos_ventana.h"

#include "arbol_prueba.h"
#include "invariantes_copia.h"
#include "pdf_prueba.h"
#include "perfil_prueba.h"
#include "vigia.h"

#include <QPushButton>
#include <QTest>

void escribir_dos_pdf(const QString& origen)
{
    escribir_archivo(ruta_en(origen, "a.pdf"), crear_pdf_sin_comprimir());
    // ruta_en turns the "/" into the system separator, so b.pdf lands in a subfolder on every
    // platform.
    escribir_archivo(ruta_en(origen, "2024/b.pdf"), crear_pdf_sin_comprimir());
}

void pulsar_reducir(VentanaPrueba& prueba, const QString& origen)
{
    prueba.flujo->seleccionar_directorio(origen);
    QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
}

bool reducir_y_cancelar(VentanaPrueba& prueba, const QString& origen, const QString& destino)
{
    escribir_archivo(ruta_en(origen, "b.pdf"), crear_pdf_interminable());
    // The watcher has to exist before the click, because pulsar_reducir does not return until the
    // job ends; it polls every 10 ms for temporary files under destino.
    const Vigia vigia([&destino] { return hay_temporales(leer_arbol(destino)); },
                      [&prueba] { QTest::mouseClick(prueba.ventana.widget_button_cancelar, Qt::LeftButton); });
    pulsar_reducir(prueba, origen);
    // This is false when the job finished before any temporary file appeared, so Cancelar was
    // never clicked.
    return vigia.actuado();
}

bool dejar_detras(VentanaPrueba& prueba, QWidget& otra)
{
    prueba.ventana.root.show();
    // The main window must be exposed first, or the other window could take focus before there is
    // anything to leave behind.
    if (!QTest::qWaitForWindowExposed(&prueba.ventana.root))
        return false;
    otra.show();
    otra.activateWindow();
    return QTest::qWaitForWindowActive(&otra) && !prueba.ventana.root.isActiveWindow();
}

bool dejar_delante(VentanaPrueba& prueba)
{
    prueba.ventana.root.show();
    prueba.ventana.root.activateWindow();
    return QTest::qWaitForWindowActive(&prueba.ventana.root);
}
