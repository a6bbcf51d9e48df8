// SPDX-License-Identifier: GPL-3.0-or-later
#include "barra_tareas_windows.h"
#include "prueba_reduccion.h"
#include "trabajos_ventana.h"
#include "ventana_prueba.h"

#include <QTest>

namespace {
// El botón de la barra de tareas de Windows visto desde el programa: cada llamada, anotada.
class BotonAnotado : public BotonBarraTareas {
public:
    QStringList llamadas;

    void poner_estado(TBPFLAG estado) override
    {
        const char* nombre = estado == TBPF_NOPROGRESS ? "sin progreso"
                             : estado == TBPF_NORMAL   ? "normal"
                             : estado == TBPF_ERROR    ? "error"
                                                       : "otro";
        llamadas.append(QStringLiteral("estado ") + QLatin1String(nombre));
    }
    void poner_valor(ULONGLONG hecho, ULONGLONG total) override
    {
        llamadas.append(QStringLiteral("valor %1/%2").arg(hecho).arg(total));
    }
};
}

class TestBarraTareas : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init() { preparar(); }

    void cada_avance_da_sus_llamadas_data()
    {
        QTest::addColumn<AvanceEscritorio>("avance");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("oculto") << AvanceEscritorio{} << QStringList{"estado sin progreso"};
        QTest::newRow("en curso") << AvanceEscritorio{AvanceEscritorio::Estado::en_curso, 250, 1000}
                                  << QStringList{"estado normal", "valor 250/1000"};
        // En rojo y lleno: se ve aunque la barra de la ventana haya vuelto a cero.
        QTest::newRow("error") << AvanceEscritorio{AvanceEscritorio::Estado::error, 1000, 1000}
                               << QStringList{"estado error", "valor 1000/1000"};
    }

    void cada_avance_da_sus_llamadas()
    {
        QFETCH(AvanceEscritorio, avance);
        BotonAnotado boton;
        mostrar_en_boton(avance, boton);
        QTEST(boton.llamadas, "llamadas");
    }

    void un_trabajo_de_verdad_mueve_el_boton()
    {
        escribir_dos_pdf(origen_);
        BotonAnotado boton;
        VentanaPrueba prueba;
        prueba.al_mostrar_avance = [&boton](const AvanceEscritorio& avance) { mostrar_en_boton(avance, boton); };
        pulsar_reducir(prueba, origen_);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QCOMPARE(boton.llamadas, (QStringList{"estado normal", "valor 0/1000", "estado normal", "valor 500/1000",
                                              "estado normal", "valor 1000/1000", "estado sin progreso"}));
    }

    // Wine no tiene barra de tareas, pero sí el objeto COM que la gobierna: se crea y
    // sus llamadas vuelven sin romper nada.
    void el_boton_de_verdad_se_pide_por_com()
    {
        QWidget ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const std::unique_ptr<BotonBarraTareas> boton = crear_boton_barra_tareas(ventana);
        QVERIFY(boton);
        mostrar_en_boton({AvanceEscritorio::Estado::en_curso, 500, 1000}, *boton);
        mostrar_en_boton({}, *boton);
    }
};

QTEST_MAIN(TestBarraTareas)
#include "test_barra_tareas.moc"
