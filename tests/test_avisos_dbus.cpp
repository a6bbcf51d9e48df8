// SPDX-License-Identifier: GPL-3.0-or-later
#include "aplicacion.h"
#include "entrada_lanzador.h"
#include "notificaciones_dbus.h"
#include "prueba_reduccion.h"
#include "puertas_escritorio.h"
#include "traer_al_frente.h"
#include "trabajos_ventana.h"
#include "ventana_prueba.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The application id every launcher entry must carry; each received Update signal's first argument
// is compared against it.
const QString aplicacion = QStringLiteral("application://quelmar.desktop");

// Un bus de sesión propio de la prueba, con su dbus-daemon: el escritorio de quien
// corre las pruebas no recibe nada, y nada en él (un servicio que se activa solo) responde.
class BusPrivado {
public:
    // Writes a session-bus configuration into the temporary directory, listening on a unix socket
    // there, with a policy that lets any connection send anywhere, eavesdrop and own any name.
    // This lets the test's connections register org.freedesktop.Notifications and receive
    // broadcast signals. If the file cannot be opened, the constructor returns at once and
    // direccion_ stays empty, which initTestCase reports as the daemon not starting.
    BusPrivado()
    {
        const QString configuracion = carpeta_.filePath("bus.conf");
        QFile archivo(configuracion);
        if (!archivo.open(QIODevice::WriteOnly))
            return;
        archivo.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>unix:dir="
                      + QFile::encodeName(carpeta_.path())
                      + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                        "<allow own=\"*\"/></policy></busconfig>\n");
        archivo.close();
        // --nofork keeps dbus-daemon as this QProcess child so the destructor's kill stops the bus
        // itself, and --print-address=1 writes the bus address to standard output, where it is
        // read below.
        demonio_.start(QStringLiteral("dbus-daemon"),
                       {"--config-file=" + configuracion, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // La dirección sale en cuanto el bus escucha.
        while (demonio_.waitForReadyRead(10000) && !demonio_.canReadLine()) {
        }
        // The loop ends once a whole line is buffered or a ten-second wait fails; when nothing
        // useful arrived, the trimmed address may be empty, and initTestCase checks for that.
        direccion_ = QString::fromUtf8(demonio_.readLine()).trimmed();
    }
    // Stops the daemon and waits for it, so no bus process outlives the test run.
    ~BusPrivado()
    {
        demonio_.kill();
        demonio_.waitForFinished();
    }

    QString direccion() const { return direccion_; }

    // Each call opens a separate connection to the private bus under the given name, which is the
    // name used to look it up or close it later.
    QDBusConnection conectar(const QString& nombre) const { return QDBusConnection::connectToBus(direccion_, nombre); }

private:
    // Declared first, so it exists before the constructor writes bus.conf into it and is destroyed
    // last, after the daemon has been killed.
    QTemporaryDir carpeta_;
    QProcess demonio_;
    QString direccion_;
};

// Quien escucha la señal del lanzador, como el gestor de tareas de Plasma.
class OyenteLanzador : public QObject {
    Q_OBJECT
public:
    // Every Update signal in arrival order, as (application id, properties) pairs; init empties it
    // before each test.
    QList<QPair<QString, QVariantMap>> recibidas;

public slots:
    // Connected in initTestCase to com.canonical.Unity.LauncherEntry Update from any sender and
    // any path.
    void recibir(const QString& app, const QVariantMap& propiedades) { recibidas.append({app, propiedades}); }
};

// Un servicio de notificaciones que anota lo que se le pide, como lo haría dunst.
class ServicioNotificaciones : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One Notify call as received, in the method's argument order; the final integer argument is
    // not kept.
    struct Pedida {
        QString aplicacion;
        uint sustituye;
        QString icono;
        QString titulo;
        QString texto;
        QStringList acciones;
        QVariantMap pistas;
    };
    QList<Pedida> pedidas;

    // The id answered for the n-th recorded request, counting from one: the first Notify gets 41
    // and the second 42. Tests use it to know the id the program received.
    static uint id_de(qsizetype n) { return 40 + uint(n); }

public slots:
    // Becomes a D-Bus method because the object is registered with ExportAllSlots. Each call is
    // recorded and answered with id_de of the new count, so ids restart at 41 after init clears
    // the list.
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int)
    {
        pedidas.append({app_name, replaces_id, app_icon, summary, body, actions, hints});
        return id_de(pedidas.size());
    }
};

// La imagen de la notificación, "(iiibiiay)": ancho, alto y cuántos bytes trae.
struct ImagenRecibida {
    int ancho = 0;
    int alto = 0;
    qsizetype bytes = 0;
};

// Returns all zeros when the hint does not hold exactly that structure, so the size checks fail
// instead of reading garbage. The seven fields must be read in order because QDBusArgument
// demarshals sequentially; only width, height and the pixel array length are kept.
ImagenRecibida leer_imagen(const QVariant& pista)
{
    ImagenRecibida imagen;
    const auto argumento = pista.value<QDBusArgument>();
    if (argumento.currentSignature() != QLatin1String("(iiibiiay)"))
        return imagen;
    int paso = 0, bits = 0, canales = 0;
    bool alfa = false;
    QByteArray datos;
    argumento.beginStructure();
    argumento >> imagen.ancho >> imagen.alto >> paso >> alfa >> bits >> canales >> datos;
    argumento.endStructure();
    imagen.bytes = datos.size();
    return imagen;
}

// Broadcasts ActionInvoked on the notifications path and interface, as a notification server does,
// so any connection subscribed to it receives it; the id tells which notification the action
// belongs to.
void enviar_accion(QDBusConnection& conexion, uint id, const QString& accion)
{
    QDBusMessage senal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                    QStringLiteral("org.freedesktop.Notifications"),
                                                    QStringLiteral("ActionInvoked"));
    senal << id << accion;
    conexion.send(senal);
}
}

// The program sends on programa_, while escucha_ plays both the task manager listening for
// launcher updates and the notification server, all on the private bus.
class TestAvisosDbus : public PruebaReduccion {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.direccion().isEmpty(), "no arrancó dbus-daemon");
        // El bus de sesión del programa es el de la prueba: nadie lo abrió aún.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_.direccion().toUtf8());
        // Runs after the address is exported, so anything it does with the session bus lands on
        // the private daemon.
        preparar_aplicacion(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        programa_ = bus_.conectar("programa");
        escucha_ = bus_.conectar("escucha");
        QVERIFY(programa_.isConnected() && escucha_.isConnected());
        QVERIFY(escucha_.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &oyente_,
                                 SLOT(recibir(QString, QVariantMap))));
        QVERIFY(escucha_.registerObject("/org/freedesktop/Notifications", &servicio_, QDBusConnection::ExportAllSlots));
        // Without this name, the program's Notify calls would have no destination on the bus.
        QVERIFY(escucha_.registerService("org.freedesktop.Notifications"));
    }

    // Resets both records so every count in a test starts from zero.
    void init()
    {
        preparar();
        oyente_.recibidas.clear();
        servicio_.pedidas.clear();
    }

    void la_entrada_del_lanzador_sigue_a_la_barra_data()
    {
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("completo") << false;
        QTest::newRow("cancelado") << true;
    }

    // Each desktop progress value the window produces goes to the launcher entry. The test waits
    // until as many Update signals arrived as values were produced. Every signal except the last
    // must be visible and carry the bar value at that moment divided by the bar maximum, so 500 of
    // 1000 becomes 0.5.
    void la_entrada_del_lanzador_sigue_a_la_barra()
    {
        QFETCH(bool, cancelar);
        EntradaLanzador entrada(programa_, aplicacion);
        VentanaPrueba prueba;
        prueba.al_mostrar_avance = [&entrada](const AvanceEscritorio& avance) { entrada.mostrar(avance); };
        if (cancelar) {
            QVERIFY(reducir_y_cancelar(prueba, origen_, destino_));
        } else {
            escribir_dos_pdf(origen_);
            pulsar_reducir(prueba, origen_);
            QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        }
        // At least a starting value, one step and the final hidden value.
        QVERIFY(prueba.avances.size() >= 3);
        QTRY_COMPARE(oyente_.recibidas.size(), prueba.avances.size());

        const int maximo = prueba.ventana.widget_progressbar_estado->maximum();
        QList<double> vistos;
        for (qsizetype n = 0; n < oyente_.recibidas.size(); ++n) {
            const auto& [app, propiedades] = oyente_.recibidas[n];
            QCOMPARE(app, aplicacion);
            QCOMPARE(propiedades.keys(), (QStringList{"progress", "progress-visible"}));
            QCOMPARE(propiedades["progress-visible"].typeId(), QMetaType::Bool);
            QCOMPARE(propiedades["progress"].typeId(), QMetaType::Double);
            const bool visible = propiedades["progress-visible"].toBool();
            // With four signals, n from 0 to 2 are visible and n equal to 3 is not.
            QCOMPARE(visible, n + 1 < oyente_.recibidas.size());
            if (visible) {
                // Lo que marcaba la barra cuando se envió.
                QCOMPARE(propiedades["progress"].toDouble(), double(prueba.barra_en_cada_avance[n]) / maximo);
                vistos.append(propiedades["progress"].toDouble());
            }
        }
        // Al acabar o al cancelar, la entrada deja de enseñar el avance.
        QVERIFY(!oyente_.recibidas.last().second["progress-visible"].toBool());
        // Both rows start at 0.0 and end at 1.0; the 0.5 step, half of the two files, is required
        // only for the completed run.
        QCOMPARE(vistos.first(), 0.0);
        QCOMPARE(vistos.last(), 1.0);
        if (!cancelar)
            QVERIFY(vistos.contains(0.5));
    }

    // The window is put behind another, so the finished job must send exactly one notification. It
    // carries the end page's size text, name, icon, desktop-entry hint, a 48 by 48 image with four
    // bytes per pixel, and "default" as its first action.
    void la_notificacion_dice_el_tamano_y_trae_la_ventana()
    {
        escribir_dos_pdf(origen_);
        int activaciones = 0;
        VentanaPrueba prueba;
        NotificacionesDbus notificaciones(programa_, [&] {
            ++activaciones;
            traer_al_frente(prueba.ventana.root);
        });
        prueba.al_notificar = [&](const QString& titulo, const QString& texto) {
            QVERIFY(notificaciones.notificar(titulo, texto));
        };
        QWidget otra;
        QVERIFY(dejar_detras(prueba, otra));
        pulsar_reducir(prueba, origen_);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);

        QTRY_COMPARE(servicio_.pedidas.size(), 1);
        const ServicioNotificaciones::Pedida pedida = servicio_.pedidas[0];
        QCOMPARE(pedida.titulo, QString::fromUtf8("Reducción terminada"));
        QCOMPARE(pedida.texto, prueba.ventana.widget_label_tamano->text());
        QCOMPARE(pedida.aplicacion, QStringLiteral("Quelmar"));
        QCOMPARE(pedida.sustituye, 0u);
        QCOMPARE(pedida.icono, QStringLiteral("quelmar"));
        QCOMPARE(pedida.pistas.value("desktop-entry").toString(), QStringLiteral("quelmar"));
        // El icono del programa va dentro: se ve aunque el tema de iconos no lo tenga.
        const ImagenRecibida imagen = leer_imagen(pedida.pistas.value("image-data"));
        QCOMPARE(imagen.ancho, 48);
        QCOMPARE(imagen.alto, 48);
        QCOMPARE(imagen.bytes, qsizetype(48 * 48 * 4));
        QVERIFY(pedida.acciones.size() == 2 && pedida.acciones[0] == "default");

        // Una acción de otra notificación no hace nada; la de esta trae la ventana al frente.
        const uint id = ServicioNotificaciones::id_de(1);
        enviar_accion(escucha_, id + 7, "default");
        enviar_accion(escucha_, id, "default");
        QVERIFY(QTest::qWaitForWindowActive(&prueba.ventana.root));
        QCOMPARE(activaciones, 1);

        // La siguiente sustituye a esta.
        QVERIFY(notificaciones.notificar("Otra", "texto"));
        QTRY_COMPARE(servicio_.pedidas.size(), 2);
        QCOMPARE(servicio_.pedidas[1].sustituye, id);
    }

    // The return value inside the callback is ignored because no notification is expected while
    // the window is in front.
    void con_la_ventana_delante_no_se_notifica()
    {
        escribir_dos_pdf(origen_);
        VentanaPrueba prueba;
        NotificacionesDbus notificaciones(programa_, [] {});
        prueba.al_notificar = [&](const QString& titulo, const QString& texto) {
            notificaciones.notificar(titulo, texto);
        };
        QVERIFY(dejar_delante(prueba));
        pulsar_reducir(prueba, origen_);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        // Una notificación pedida después llega sola: ninguna se pidió antes.
        QVERIFY(notificaciones.notificar("Marca", "texto"));
        QTRY_COMPARE(servicio_.pedidas.size(), 1);
        QCOMPARE(servicio_.pedidas[0].titulo, QStringLiteral("Marca"));
    }

    // Sin bus de sesión (una sesión sin D-Bus, un servicio de sistema) no se envía nada
    // y el trabajo acaba como siempre.
    void sin_bus_no_pasa_nada()
    {
        QTemporaryDir vacia;
        // The socket path lies inside an empty temporary directory, so nothing listens there and
        // the connection cannot open.
        QDBusConnection sin_bus = QDBusConnection::connectToBus("unix:path=" + vacia.filePath("no-hay-bus"), "sin bus");
        QVERIFY(!sin_bus.isConnected());
        EntradaLanzador entrada(sin_bus, aplicacion);
        NotificacionesDbus notificaciones(sin_bus, [] {});
        escribir_dos_pdf(origen_);
        VentanaPrueba prueba;
        // Starts true, so the final check proves notificar ran and returned false.
        bool notificada = true;
        prueba.al_mostrar_avance = [&](const AvanceEscritorio& avance) { entrada.mostrar(avance); };
        prueba.al_notificar = [&](const QString& titulo, const QString& texto) {
            notificada = notificaciones.notificar(titulo, texto);
        };
        pulsar_reducir(prueba, origen_);
        QCOMPARE(prueba.pagina_derecha(), Pagina::tab_3);
        QVERIFY(prueba.mensajes.isEmpty());
        // The window still asks for its one notification; only the D-Bus delivery fails.
        QCOMPARE(prueba.notificaciones.size(), 1);
        QVERIFY(!notificada);
        // Closes the named connection so its name does not stay registered in the process.
        QDBusConnection::disconnectFromBus("sin bus");
    }

    // Las puertas del programa hablan por el bus de sesión, con la entrada de escritorio del programa.
    void las_puertas_del_programa_usan_el_bus_de_sesion()
    {
        QWidget ventana;
        // The Update and Notify that reach oyente_ and servicio_ show these doors went through the
        // session bus, which initTestCase pointed at the private daemon.
        const PuertasEscritorio puertas = crear_puertas_escritorio(&ventana);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        puertas.mostrar_avance({AvanceEscritorio::Estado::en_curso, 250, 1000});
        QTRY_COMPARE(oyente_.recibidas.size(), 1);
        QCOMPARE(oyente_.recibidas[0].first, aplicacion);
        // 250 of 1000 arrives as 0.25.
        QCOMPARE(oyente_.recibidas[0].second["progress"].toDouble(), 0.25);
        puertas.notificar("Reducción terminada", "Tamaño");
        QTRY_COMPARE(servicio_.pedidas.size(), 1);
    }

private:
    // Members are destroyed in reverse order, so the bus and its daemon outlive the two
    // connections and the exported objects.
    BusPrivado bus_;
    QDBusConnection programa_{QString()};
    QDBusConnection escucha_{QString()};
    OyenteLanzador oyente_;
    ServicioNotificaciones servicio_;
};

// QTEST_MAIN creates the QApplication that initTestCase casts the instance to.
QTEST_MAIN(TestAvisosDbus)
#include "test_avisos_dbus.moc"
