// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "pdf_rasgos.h"
#include "prueba_reduccion.h"
#include "trabajos_ventana.h"
#include "ventana_prueba.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {
using Estado = AvanceEscritorio::Estado;

// Progress out of 1000, the maximum the bar is checked to have; en_curso(500) is half way.
AvanceEscritorio en_curso(int valor)
{
    return {Estado::en_curso, valor, 1000};
}

// Default-constructed, it is what the desktop receives when nothing should be shown.
const AvanceEscritorio oculto{};
// An error is reported full, 1000 of 1000.
const AvanceEscritorio con_error{Estado::error, 1000, 1000};
}

// Lo que la ventana da al escritorio para quien no la mira: el avance fuera de ella y
// la notificación del final.
class TestAvisosVentana : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init() { preparar(); }

    // Each row gives a job to run, the exact list of desktop progress values it must send, and how
    // many notifications it must ask for.
    void el_avance_de_fuera_sigue_a_la_barra_data()
    {
        QTest::addColumn<std::function<bool(VentanaPrueba&)>>("trabajo");
        QTest::addColumn<QList<AvanceEscritorio>>("esperados");
        QTest::addColumn<int>("notificaciones");
        // Wraps a source-preparing step into a job that presses reduce and succeeds only when the
        // end page tab_3 is shown.
        const auto reducir = [this](std::function<void()> preparar_origen) {
            return std::function<bool(VentanaPrueba&)>([this, preparar_origen](VentanaPrueba& prueba) {
                preparar_origen();
                pulsar_reducir(prueba, origen_);
                return prueba.pagina_derecha() == Pagina::tab_3;
            });
        };
        // Two files step through 0, 500 and 1000, then hide once finished, with one notification.
        QTest::newRow("completo") << reducir([this] { escribir_dos_pdf(origen_); })
                                  << QList{en_curso(0), en_curso(500), en_curso(1000), oculto} << 1;
        // Un archivo sin copia: el error se queda hasta volver a empezar.
        QTest::newRow("con un archivo sin escribir") << reducir([this] {
            escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
            escribir_archivo(ruta_en(origen_, "sub/nota.txt"), "nota");
            // A plain file named sub in the destination stands where the sub folder must go, so
            // nota.txt cannot be written there.
            escribir_archivo(ruta_en(destino_, "sub"), "soy un archivo");
        }) << QList{en_curso(0), en_curso(1000), con_error} << 1;
        // A cancelled job returns to tab_1, hides the progress after 0 and 1000, and asks for no
        // notification.
        QTest::newRow("cancelado") << std::function<bool(VentanaPrueba&)>([this](VentanaPrueba& prueba) {
            return reducir_y_cancelar(prueba, origen_, destino_) && prueba.pagina_derecha() == Pagina::tab_1;
        }) << QList{en_curso(0), en_curso(1000), oculto} << 0;
    }

    void el_avance_de_fuera_sigue_a_la_barra()
    {
        QFETCH(std::function<bool(VentanaPrueba&)>, trabajo);
        QFETCH(QList<AvanceEscritorio>, esperados);
        VentanaPrueba prueba;
        QVERIFY(trabajo(prueba));
        QCOMPARE(prueba.avances, esperados);
        // Cada avance en curso es lo que la barra marcaba en ese momento.
        for (qsizetype n = 0; n < prueba.avances.size(); ++n) {
            if (prueba.avances[n].estado == Estado::en_curso)
                QCOMPARE(prueba.avances[n].valor, prueba.barra_en_cada_avance[n]);
        }
        QCOMPARE(prueba.ventana.widget_progressbar_estado->maximum(), 1000);
        // QTEST compares against the "notificaciones" column of the current row.
        QTEST(int(prueba.notificaciones.size()), "notificaciones");
        // Volver a empezar deja el escritorio sin nada, también tras un error.
        if (prueba.pagina_derecha() == Pagina::tab_3)
            QTest::mouseClick(prueba.ventana.widget_button_volver, Qt::LeftButton);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_1);
        // Holds for every row, including the one that ended in con_error.
        QCOMPARE(prueba.avances.last(), oculto);
    }

    void avisa_al_acabar_solo_si_no_se_mira_data()
    {
        QTest::addColumn<bool>("delante");
        QTest::addColumn<int>("avisos");
        QTest::newRow("la ventana está delante") << true << 0;
        QTest::newRow("la ventana está detrás de otra") << false << 1;
    }

    // One plain file and one with layers, which is not reduced. The notification text is then two
    // lines: the size line and a count of one failure.
    void avisa_al_acabar_solo_si_no_se_mira()
    {
        QFETCH(bool, delante);
        QFETCH(int, avisos);
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        // Uno con capas no se reduce: el aviso lo cuenta.
        Rasgos rasgos;
        rasgos.capas = true;
        escribir_archivo(ruta_en(origen_, "capas.pdf"), crear_pdf_con_rasgos(rasgos));
        VentanaPrueba prueba;
        QWidget otra;
        // With the window in front, both the notification count and the attention requests must
        // stay at 0.
        QVERIFY(delante ? dejar_delante(prueba) : dejar_detras(prueba, otra));
        pulsar_reducir(prueba, origen_);

        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QCOMPARE(prueba.notificaciones.size(), avisos);
        // Attention is requested exactly as often as a notification is.
        QCOMPARE(prueba.atenciones_pedidas, avisos);
        if (avisos == 0)
            return;
        QCOMPARE(prueba.notificaciones[0].first, QString::fromUtf8("Reducción terminada"));
        // La misma línea del tamaño que enseña la página del final.
        QCOMPARE(prueba.notificaciones[0].second.split('\n'),
                 (QStringList{prueba.ventana.widget_label_tamano->text(), "No se pudieron reducir: 1."}));
        QVERIFY(prueba.ventana.widget_label_tamano->text().startsWith(QString::fromUtf8("Tamaño: ")));
    }

    // A folder that does not exist makes reduce show one message and start no job, so neither
    // progress nor a notification goes to the desktop.
    void sin_trabajo_no_hay_aviso()
    {
        VentanaPrueba prueba;
        prueba.flujo->seleccionar_directorio(raiz_->filePath("no-existe"));
        QTest::mouseClick(prueba.ventana.widget_button_reducir, Qt::LeftButton);
        QCOMPARE(prueba.mensajes.size(), 1);
        QVERIFY(prueba.notificaciones.isEmpty());
        QVERIFY(prueba.avances.isEmpty());
    }
};

// QTEST_MAIN provides the QApplication the window widgets need.
QTEST_MAIN(TestAvisosVentana)
#include "test_avisos_ventana.moc"
