// SPDX-License-Identifier: GPL-3.0-or-later
// Una copia en la que se puede confiar: cada archivo del origen acaba en un solo
// desenlace, nada queda a medias y nada se escribe en el origen.
#include "arbol_prueba.h"
#include "cancelacion.h"
#include "carpeta_trabajo.h"
#include "invariantes_copia.h"
#include "pdf_prueba.h"
#include "perfil_prueba.h"
#include "protocolo_comprobador.h"
#include "prueba_reduccion.h"
#include "reduccion_arbol.h"
#include "trabajo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#include <tlhelp32.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef Q_OS_LINUX
// Los archivos bajo raiz tal como los guarda el sistema: bytes del nombre → contenido.
QMap<QByteArray, QByteArray> leer_bytes(const fs::path& raiz)
{
    // Keys are paths relative to raiz, kept as raw bytes. Each directory gets its own key ending
    // in '/' with an empty value, so comparing two snapshots also catches a folder that was added
    // or removed, even an empty one.
    QMap<QByteArray, QByteArray> arbol;
    std::error_code error;
    // The walk reports problems through error instead of throwing. If an entry cannot be read, the
    // loop ends and the map holds whatever was gathered up to that point.
    for (fs::recursive_directory_iterator it(raiz, error), fin; !error && it != fin; it.increment(error)) {
        // On Linux, path::string() returns the native bytes without conversion. A name holding
        // invalid UTF-8 therefore keeps its exact bytes, which a QString key would replace.
        const QByteArray relativa = QByteArray::fromStdString(fs::relative(it->path(), raiz).string());
        if (it->is_directory()) {
            arbol.insert(relativa + '/', QByteArray());
            continue;
        }
        // c_str() gives the raw byte name, so files whose names are not text can still be opened.
        // If fopen fails, the file is still recorded, with an empty value.
        std::FILE* f = std::fopen(it->path().c_str(), "rb");
        QByteArray contenido;
        if (f) {
            // The file is read in 64 KiB blocks until fread returns 0, at end of file or on error.
            char bloque[65536];
            size_t n = 0;
            while ((n = std::fread(bloque, 1, sizeof(bloque), f)) > 0)
                contenido.append(bloque, static_cast<qsizetype>(n));
            std::fclose(f);
        }
        arbol.insert(relativa, contenido);
    }
    return arbol;
}

#endif

// Un Ghostscript de sustitución que deja constancia de cada llamada y luego llama al de verdad.
QString crear_gs_que_anota(const QString& carpeta, const QString& registro)
{
    // The script appends the value of ENTRADA to the log file, one line per call. It then uses
    // exec to replace itself with the real gs, which keeps the same arguments and process. As a
    // result, the number of lines in the log equals the number of times Ghostscript was started.
    return crear_hijo_simulado(carpeta, "gs_anota", "printf '%s\\n' \"$ENTRADA\" >> '" + registro + "'; exec gs \"$@\"");
}

#ifdef Q_OS_LINUX
// Un proceso muerto cuyo padre también murió puede quedar un rato como zombi.
bool proceso_terminado(pid_t pid)
{
    // Signal 0 only checks whether the pid can be signalled. Any failure is treated as the process
    // having ended.
    if (::kill(pid, 0) != 0)
        return true;
    // The file is read again each time because the state field changes as the process dies.
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return true;
    const QByteArray linea = estado.readAll();
    // The state letter follows the command name, which sits in parentheses and may itself contain
    // ')' or spaces. That is why the search uses the last ')'. For example, in "1234 (sleep) Z 1
    // …" the character two places past that ')' is 'Z'. Only the zombie state counts as ended;
    // running or sleeping states count as alive.
    return linea.mid(linea.lastIndexOf(')') + 2, 1) == "Z";
}
#endif

#ifdef Q_OS_WIN
// Los gswin64c.exe que son hijos del proceso dado.
QList<DWORD> obtener_ghostscripts_hijos(DWORD padre)
{
    // A snapshot of every process is taken, then filtered by parent pid and by executable name,
    // ignoring case. If the snapshot fails, the list comes back empty, which callers polling for a
    // child treat as not yet started.
    QList<DWORD> hijos;
    HANDLE foto = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (foto == INVALID_HANDLE_VALUE)
        return hijos;
    // dwSize must be set before Process32FirstW, or the enumeration will not fill the entry.
    PROCESSENTRY32W entrada{};
    entrada.dwSize = sizeof(entrada);
    for (BOOL hay = Process32FirstW(foto, &entrada); hay; hay = Process32NextW(foto, &entrada)) {
        if (entrada.th32ParentProcessID == padre && _wcsicmp(entrada.szExeFile, L"gswin64c.exe") == 0)
            hijos.append(entrada.th32ProcessID);
    }
    CloseHandle(foto);
    return hijos;
}

// If the pid can no longer be opened, it counts as ended. A wait with a zero timeout tests whether
// the process handle is already signalled, which happens once the process has exited.
bool proceso_terminado(DWORD pid)
{
    HANDLE proceso = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!proceso)
        return true;
    const bool terminado = WaitForSingleObject(proceso, 0) == WAIT_OBJECT_0;
    CloseHandle(proceso);
    return terminado;
}
#endif

// A missing or unreadable file gives an empty list. Tests rely on this to mean "Ghostscript never
// called" and "pid not written yet". Empty parts are dropped, so "a\nb\n" gives two lines, not
// three.
QStringList leer_lineas(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Un programa que la prueba mata de golpe no borra las carpetas temporales de sus hijos:
// que las deje dentro de la carpeta de la prueba y no en la del sistema.
void lanzar_con_temporal_propio(QProcess& programa, const QString& carpeta, const QStringList& argumentos)
{
    // The folder is created first, because the child's temporary variables will point at it.
    QDir().mkpath(carpeta);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // All three names are overridden so the child uses this folder whichever of the usual
    // temporary variables its platform reads.
    for (const QString& variable : {QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP")})
        entorno.insert(variable, QDir::toNativeSeparators(carpeta));
    programa.setProcessEnvironment(entorno);
    // start() does not wait, so callers follow it with waitForStarted().
    programa.start(QUELMAR_AYUDANTE, argumentos);
}
}

// Each test builds a source tree, runs the reduction, and checks two things. First, every file
// ends with exactly one outcome. Second, each copy in destino_ is either the original bytes or a
// complete reduced PDF, while the source stays byte-for-byte the same. init and cleanup bracket
// every test and every data row.
class TestCopiaFiel : public PruebaReduccion {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so no row sees files, fake programs or
    // profile changes from another.
    void init()
    {
        preparar();
    }

private:
    // Un comprobador de sustitución que saluda con el saludo dado y atiende una
    // petición por línea, como el de verdad.
    QString crear_comprobador_simulado(const QString& al_examinar, const QString& al_comparar,
                                       const QByteArray& saludo = protocolo_comprobador::saludo())
    {
        // The fake prints the greeting, trimmed and followed by one newline, then reads one
        // request per line. It dispatches on the prefix "examinar" or "comparar" to the given
        // shell fragments, which are inserted unquoted. Any other request gets no reply.
        return crear_hijo_simulado(raiz_->path(), "comprobador",
                                 "printf '%s\\n' '" + QString::fromUtf8(saludo.trimmed()) + "'; "
                                     "while IFS= read -r peticion; do case \"$peticion\" in examinar*) " + al_examinar
                                     + ";; comparar*) " + al_comparar + ";; esac; done");
    }

private slots:

    // Each row is a file that is not a PDF, including PostScript that Ghostscript itself would
    // accept and an empty file named .pdf. Every row must be copied untouched without Ghostscript
    // being started.
    void solo_los_pdf_van_a_ghostscript_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QByteArray numeros;
        // The loop stops once the text reaches 200 000 bytes. The last number appended may push it
        // a few bytes past that.
        for (int n = 0; numeros.size() < 200'000; ++n)
            numeros += QByteArray::number(n) + ' ';
        QTest::newRow("postscript") << "dibujo.ps" << QByteArray("%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\n72 72 moveto (hola) show showpage\n");
        QTest::newRow("eps") << "figura.eps" << QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n0 0 10 10 rectfill\n");
        QTest::newRow("postscript sin extensión") << "LEEME" << QByteArray("%!\n0 0 moveto 100 100 lineto stroke showpage\n");
        QTest::newRow("texto de números") << "datos.txt" << numeros;
        QTest::newRow("comentarios tex") << "notas.tex" << QByteArray("% comentario\n% otro comentario\n\\documentclass{article}\n");
        // The length is passed explicitly because the literal contains NUL bytes; without it, the
        // array would stop at the first one. Five thousand filler bytes follow.
        QTest::newRow("imagen") << "foto.jpg" << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11) + QByteArray(5000, 'j');
        // A .pdf name alone does not make an empty file a PDF, so this row is also expected among
        // the copied files.
        QTest::newRow("vacío") << "vacio.pdf" << QByteArray();
    }

    void solo_los_pdf_van_a_ghostscript()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        const QString llamadas = raiz_->filePath("llamadas.txt");
        perfil_.nombre_gs = crear_gs_que_anota(raiz_->path(), llamadas);
        // The row's file sits in sub/. Two real PDFs are added beside it, one with a different
        // extension and one with 600 newlines before its header, so PDFs must be recognised by
        // content, not by name or by the first bytes.
        escribir_archivo(ruta_en(origen_, "sub/") + nombre, contenido);
        // Un PDF con otro nombre sí es un PDF, y uno con basura delante también.
        escribir_archivo(ruta_en(origen_, "escaneo.dat"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen_, "cabecera tardía.pdf"), QByteArray(600, '\n') + crear_pdf_sin_comprimir());
        const auto resultado = reducir(3);

        // Only the row's file is copied, both PDFs are reduced, and nothing is left unreduced.
        QCOMPARE(resultado.rutas(Desenlace::copiado), QStringList{ruta_en(origen_, "sub/") + nombre});
        QCOMPARE(leer_arbol(destino_).value("sub/" + nombre), contenido);
        QCOMPARE(resultado.rutas(Desenlace::reducido).size(), 2);
        QVERIFY(!resultado.hay(Desenlace::sin_reducir));
        // Two log lines means Ghostscript was started once per PDF. None of those lines names the
        // row's file.
        QCOMPARE(leer_lineas(llamadas).size(), 2);
        QVERIFY(!leer_lineas(llamadas).join('\n').contains(nombre));
        // Se anuncia y se cuenta como cualquier otro.
        QVERIFY(registro_.estados.contains("Reduciendo archivo: " + ruta_en(origen_, "sub/") + nombre + "."));
        // Three progress reports, one for each of the three files, including the one that was only
        // copied.
        QCOMPARE(registro_.progresos.size(), 3);
    }

    // Each row gives a body for the fake Ghostscript, the page count of the original, and whether
    // the result may replace it.
    void un_resultado_incompleto_no_sustituye_al_original_data()
    {
        QTest::addColumn<QString>("cuerpo");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<bool>("reducido");
        // Lo que deja Ghostscript con el disco lleno: un PDF cortado, y sale con 0.
        QTest::newRow("cortado y sale con 0") << "gs \"$@\" && head -c 1500 \"$SALIDA\" > \"$SALIDA.x\" && mv \"$SALIDA.x\" \"$SALIDA\"" << 1 << false;
        // A one-page file is put in place of a result for a three-page original, so a page-count
        // mismatch must be rejected.
        QTest::newRow("una página de menos") << "cp '<una página>' \"$SALIDA\"" << 3 << false;
        QTest::newRow("sale con error") << "gs \"$@\"; exit 1" << 1 << false;
        // Only this row runs the real gs untouched, and only here is the original replaced.
        QTest::newRow("completo y fiel") << "exec gs \"$@\"" << 3 << true;
    }

    void un_resultado_incompleto_no_sustituye_al_original()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QString, cuerpo);
        QFETCH(int, paginas);
        QFETCH(bool, reducido);
        // una.pdf is the one-page file that the second row copies as its output. replace() changes
        // only the copy fetched for this row; bodies without the placeholder stay the same.
        const QString una_pagina = raiz_->filePath("una.pdf");
        escribir_archivo(una_pagina, crear_pdf_sin_comprimir(10));
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs_parcial", cuerpo.replace("<una página>", una_pagina));
        const QByteArray original = crear_pdf_de_paginas(paginas);
        escribir_archivo(ruta_en(origen_, "a.pdf"), original);
        const auto resultado = reducir(1);

        // The file has exactly one outcome: reduced in the last row, unreduced in every other row.
        QCOMPARE(resultado.rutas(Desenlace::reducido), reducido ? QStringList{ruta_en(origen_, "a.pdf")} : QStringList{});
        QCOMPARE(resultado.rutas(Desenlace::sin_reducir), reducido ? QStringList{} : QStringList{ruta_en(origen_, "a.pdf")});
        const QByteArray copia = leer_arbol(destino_).value("a.pdf");
        // An accepted result must be smaller than the original and start with a PDF header. A
        // rejected one must be the original, byte for byte.
        if (reducido)
            QVERIFY(copia.size() < original.size() && copia.startsWith("%PDF-"));
        else
            QCOMPARE(copia, original);
    }

    // The outcome is stored as an int column and cast back in the test, one row per kind of PDF
    // whose rewrite could damage it.
    void lo_que_una_reescritura_estropearia_se_copia_sin_tocar_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("desenlace");
        // Se abre sin contraseña: se prueba a reducir sus imágenes (no tiene), nunca con Ghostscript.
        QTest::newRow("contraseña de propietario") << crear_pdf_con_contrasena_de_propietario()
                                                   << static_cast<int>(Desenlace::sin_reducir);
        // A user password stops the file from being opened at all, so it is reported as protected
        // rather than tried.
        QTest::newRow("contraseña de usuario") << crear_pdf_con_contrasena_de_usuario()
                                               << static_cast<int>(Desenlace::protegido);
        QTest::newRow("formulario") << crear_pdf_con_formulario() << static_cast<int>(Desenlace::protegido);
        QTest::newRow("firmado") << crear_pdf_firmado() << static_cast<int>(Desenlace::protegido);
    }

    // In all four rows, Ghostscript's log must stay empty and the copy must equal the input,
    // whatever outcome the row expects.
    void lo_que_una_reescritura_estropearia_se_copia_sin_tocar()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QByteArray, contenido);
        const QString llamadas = raiz_->filePath("llamadas.txt");
        perfil_.nombre_gs = crear_gs_que_anota(raiz_->path(), llamadas);
        escribir_archivo(ruta_en(origen_, "protegido.pdf"), contenido);
        const auto resultado = reducir(1);
        QFETCH(int, desenlace);
        QCOMPARE(resultado.rutas(static_cast<Desenlace>(desenlace)), QStringList{ruta_en(origen_, "protegido.pdf")});
        QCOMPARE(leer_arbol(destino_).value("protegido.pdf"), contenido);
        QVERIFY(leer_lineas(llamadas).isEmpty());
    }

#ifdef Q_OS_LINUX
    // Linux only: file names there are arbitrary bytes, so the test writes them directly with
    // std::filesystem and fopen rather than through QString.
    void los_nombres_que_no_son_utf8_se_conservan()
    {
        // Dos nombres que solo se distinguen por bytes no válidos, y uno válido
        // igual a lo que daría descodificarlos con sustitución.
        const fs::path origen = origen_.toStdString();
        const QByteArray pdf = crear_pdf_sin_comprimir();
        // The last name puts the invalid byte in a folder, so the folder itself must also be
        // created and copied by bytes.
        const std::string nombres[] = {"a\xff.pdf", "a\xfe.pdf", "a\xef\xbf\xbd.pdf", "carpeta\xe9/b.pdf"};
        for (const std::string& nombre : nombres) {
            fs::create_directories((origen / nombre).parent_path());
            std::FILE* f = std::fopen((origen / nombre).c_str(), "wb");
            QVERIFY(f);
            std::fwrite(pdf.constData(), 1, static_cast<size_t>(pdf.size()), f);
            std::fclose(f);
        }
        // A byte-level snapshot of the source is taken before the run; comparing it afterwards
        // shows nothing in the source was renamed or rewritten.
        const auto antes = leer_bytes(origen);
        // Called directly, unlike reducir, so the returned result is checked for presence before
        // it is used.
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 4, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QCOMPARE(leer_bytes(origen), antes);

        const auto copia = leer_bytes(destino_.toStdString());
        for (const std::string& nombre : nombres)
            QVERIFY2(copia.contains(QByteArray::fromStdString(nombre)), nombre.c_str());
        // Five keys: the four files plus the folder, which leer_bytes lists with a trailing '/'.
        QCOMPARE(copia.size(), 5);  // cuatro archivos y una carpeta
        // Ghostscript no recibiría el nombre exacto: se copian tal cual y se dice.
        QCOMPARE(resultado->rutas(Desenlace::sin_reducir).size(), 3);
        QCOMPARE(resultado->rutas(Desenlace::reducido).size(), 1);
        QCOMPARE(copia.value("a\xff.pdf"), pdf);
        // The valid name's copy is smaller, so it really went through the reduction.
        QVERIFY(copia.value("a\xef\xbf\xbd.pdf").size() < pdf.size());
        // Four outcomes, one per file, even though three names look the same once decoded.
        QCOMPARE(obtener_desenlaces(*resultado).size(), 4);
        // Announcements use decoded names. "a\xff.pdf", "a\xfe.pdf" and the valid name all decode
        // to the same text, so that status line appears three times, once per file.
        QVERIFY(registro_.estados.contains("Reduciendo archivo: " + origen_ + QString::fromUtf8("/a\xef\xbf\xbd.pdf.")));
        QCOMPARE(registro_.estados.count("Reduciendo archivo: " + origen_ + QString::fromUtf8("/a\xef\xbf\xbd.pdf.")), 3);
    }
#endif

    // Each row is a source folder name, relative to the working folder, that looks like
    // Ghostscript device, option or argument-file syntax. The bool says whether reduction must
    // still succeed.
    void una_ruta_tecleada_no_llega_a_ghostscript_como_dispositivo_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<bool>("reducible");
        // Ghostscript rechaza por sí mismo cualquier ruta con "%pipe%" o "|": se copia sin cambios.
        QTest::newRow("tubería en la entrada") << "%pipe%touch HECHO;" << false;
        QTest::newRow("barra vertical en la salida") << "|touch HECHO;" << false;
        // "%d%s", a leading dash and a leading '@' must reach Ghostscript as plain file names, so
        // these rows must come out reduced.
        QTest::newRow("dispositivo") << "%d%s" << true;
        QTest::newRow("opción") << "-dNOSAFER" << true;
        QTest::newRow("archivo de argumentos") << "@lista" << true;
    }

    void una_ruta_tecleada_no_llega_a_ghostscript_como_dispositivo()
    {
        QFETCH(QString, origen);
        QFETCH(bool, reducible);
#ifdef Q_OS_WIN
        if (origen.contains('|'))
            QSKIP("Windows no admite \"|\" en un nombre");
#endif
        // The working folder becomes raiz_ so that the typed name is used as a relative path.
        // cambiada() confirms the change really happened before anything is written.
        GuardaCarpetaTrabajo guarda(raiz_->path());
        QVERIFY(guarda.cambiada());
        escribir_archivo(ruta_en(origen, "x.pdf"), crear_pdf_sin_comprimir());
        // The destination follows the row's name with the _reduced suffix, so both paths carry the
        // suspicious text.
        const auto resultado = reducir_archivos_pdf(origen + "_reduced", origen, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QCOMPARE(resultado->rutas(Desenlace::reducido), reducible ? QStringList{ruta_en(origen, "x.pdf")} : QStringList{});
        QCOMPARE(resultado->rutas(Desenlace::sin_reducir), reducible ? QStringList{} : QStringList{ruta_en(origen, "x.pdf")});
        // A HECHO file, with or without the semicolon, would appear only if the name had been run
        // as a command.
        QVERIFY(!QFileInfo::exists(raiz_->filePath("HECHO")));
        QVERIFY(!QFileInfo::exists(raiz_->filePath("HECHO;")));
        // Only the source and the destination folder exist in raiz_. For the row "%d%s", these are
        // "%d%s" and "%d%s_reduced"; any extra entry would be a file created from the name.
        QCOMPARE(QDir(raiz_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
        const qint64 tamano = QFileInfo(origen + "_reduced/x.pdf").size();
        // The expected size comes from building the same PDF again; unchanged means the copy has
        // exactly that size.
        QVERIFY(reducible ? tamano < crear_pdf_sin_comprimir().size() : tamano == crear_pdf_sin_comprimir().size());
    }

    // Each row builds its overlap through symbolic links, so the path strings do not reveal the
    // overlap and only the real targets do.
    void un_destino_que_se_solapa_con_el_origen_se_rechaza_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("el destino es el origen") << "igual";
        QTest::newRow("el destino está dentro del origen") << "dentro";
        QTest::newRow("el origen está dentro del destino") << "contiene";
    }

    void un_destino_que_se_solapa_con_el_origen_se_rechaza()
    {
        SALTAR_SIN_ENLACES();
        QFETCH(QString, caso);
        QString origen = origen_;
        if (caso == "igual") {
            escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
            // The destination is a link to the source itself.
            QVERIFY(QFile::link(origen_, destino_));
        } else if (caso == "dentro") {
            escribir_archivo(ruta_en(origen_, "interior/a.pdf"), crear_pdf_sin_comprimir());
            // The destination is a link to a subfolder of the source.
            QVERIFY(QFile::link(ruta_en(origen_, "interior"), destino_));
        } else {
            // The source is the link "enlace", which points at real/Informes. The destination
            // "enlace_reduced" points at real, which contains that folder.
            const QString real = raiz_->filePath("real");
            escribir_archivo(real + "/Informes/a.pdf", crear_pdf_sin_comprimir());
            origen = raiz_->filePath("enlace");
            QVERIFY(QFile::link(real + "/Informes", origen));
            QVERIFY(QFile::link(real, origen + "_reduced"));
        }
        // The whole raiz_ is snapshotted before the run. The run must fail, log only the overlap
        // error, announce no file, and leave every path under raiz_ as it was.
        const auto antes = leer_arbol(raiz_->path());
        const auto resultado = reducir_archivos_pdf(origen + "_reduced", origen, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(!resultado);
        QCOMPARE(registro_.errores, QStringList{"Error: la carpeta de destino se solapa con la de origen."});
        QVERIFY(registro_.estados.isEmpty());
        QCOMPARE(leer_arbol(raiz_->path()), antes);
    }

    // Inside the destination, sub is a link back to the source's sub folder, so writing through it
    // would write into the source. Files under sub are left unwritten with their reason, while
    // a.pdf, which sits beside the link, is still reduced.
    void una_carpeta_del_destino_que_lleva_al_origen_no_recibe_nada()
    {
        SALTAR_SIN_ENLACES();
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen_, "sub/b.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen_, "sub/hondo/c.txt"), "c");
        QVERIFY(QDir().mkpath(destino_));
        QVERIFY(QFile::link(ruta_en(origen_, "sub"), ruta_en(destino_, "sub")));
        const auto resultado = reducir(2);
        QCOMPARE(resultado.rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "a.pdf")});
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir).size(), 2);
        for (const ArchivoTratado& archivo : resultado.con_desenlace(Desenlace::sin_escribir))
            QCOMPARE(archivo.motivo, QStringLiteral("la carpeta de destino es un enlace"));
        // The unwritten files are listed in this order: b.pdf first, then hondo/c.txt.
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir)[0].ruta, ruta_en(origen_, "sub/b.pdf"));
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_escribir)[1].ruta, ruta_en(origen_, "sub/hondo/c.txt"));
    }

    // The first PDF never lets Ghostscript finish, and limite_ gives it 3000 ms, the "3 s" in the
    // expected reason. The second PDF, in its own folder, must still be reduced afterwards.
    void un_ghostscript_que_no_acaba_se_mata_a_tiempo()
    {
        escribir_archivo(ruta_en(origen_, "interminable.pdf"), crear_pdf_interminable());
        escribir_archivo(ruta_en(origen_, "z/despues.pdf"), crear_pdf_sin_comprimir(200));
        limite_ = {3000, 0};
        // Lo que Ghostscript deja en la carpeta temporal al morir matado se va con su carpeta propia.
        QTemporaryDir temporal_del_sistema;
        const QList<QByteArray> variables{"TMPDIR", "TEMP", "TMP"};
        // Each variable's prior state is kept as an optional, so a variable that was unset is
        // unset again afterwards instead of being set to an empty value.
        QList<std::optional<QByteArray>> antes;
        for (const QByteArray& variable : variables) {
            antes.append(qEnvironmentVariableIsSet(variable.constData()) ? std::optional(qgetenv(variable.constData()))
                                                                         : std::nullopt);
            qputenv(variable.constData(), QDir::toNativeSeparators(temporal_del_sistema.path()).toUtf8());
        }
        QElapsedTimer reloj;
        reloj.start();
        const auto resultado = reducir(2);
        // The environment is restored before any check, because a failing QVERIFY returns from the
        // test and would otherwise leave the variables pointing at a deleted folder.
        for (qsizetype i = 0; i < variables.size(); ++i) {
            if (antes[i])
                qputenv(variables[i].constData(), *antes[i]);
            else
                qunsetenv(variables[i].constData());
        }
        // Twenty seconds is well above the 3 s limit but far below a run that waited for
        // Ghostscript to finish.
        QVERIFY(reloj.elapsed() < 20000);
        QCOMPARE(QDir(temporal_del_sistema.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{});
        // value(0) returns an empty entry when nothing is unreduced, so the comparison fails
        // cleanly instead of indexing past the end.
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_reducir).value(0).ruta, ruta_en(origen_, "interminable.pdf"));
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_reducir).value(0).motivo,
                 QStringLiteral("Ghostscript tardó más de 3 s y no tiene imágenes que reducir"));
        QCOMPARE(resultado.rutas(Desenlace::sin_reducir), QStringList{ruta_en(origen_, "interminable.pdf")});
        // The endless PDF is copied back unchanged.
        QCOMPARE(leer_arbol(destino_).value("interminable.pdf"), crear_pdf_interminable());
        // El resto de la carpeta sigue.
        QCOMPARE(resultado.rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "z/despues.pdf")});
    }

    // Each row gives shell fragments for the examine and compare requests and the exact reason
    // expected. Only "apto" is accepted when examining and only "fiel" when comparing. An unknown
    // word, a reply at the wrong stage, an empty reason, a free-text reason or an extra page field
    // all read as "did not finish". In these rows, failures during comparison add the "no images
    // to reduce" suffix.
    void un_comprobador_que_falla_deja_el_original_con_su_motivo_data()
    {
        QTest::addColumn<QString>("al_examinar");
        QTest::addColumn<QString>("al_comparar");
        QTest::addColumn<QString>("motivo");
        const QString apto = "echo apto";
        QTest::newRow("cae al examinar") << "kill -SEGV $$" << "" << "la comprobación no terminó";
        QTest::newRow("cuelga al examinar") << "exec sleep 600" << "" << "la comprobación tardó más de 5 s";
        QTest::newRow("sale sin responder") << "exit 3" << "" << "la comprobación no terminó";
        QTest::newRow("responde a medias") << "printf apto; exec sleep 600" << "" << "la comprobación tardó más de 5 s";
        QTest::newRow("dice otra cosa") << "echo quizá" << "" << "la comprobación no terminó";
        QTest::newRow("conservar sin motivo") << "printf 'conservar\\t\\n'" << "" << "la comprobación no terminó";
        QTest::newRow("cae al comparar") << apto << "kill -SEGV $$"
                                         << "la comprobación no terminó y no tiene imágenes que reducir";
        QTest::newRow("cuelga al comparar") << apto << "exec sleep 600"
                                            << "la comprobación tardó más de 5 s y no tiene imágenes que reducir";
        QTest::newRow("fiel al examinar") << "echo fiel" << "" << "la comprobación no terminó";
        QTest::newRow("apto al comparar") << apto << "echo apto"
                                          << "la comprobación no terminó y no tiene imágenes que reducir";
        QTest::newRow("infiel con un motivo en palabras") << apto << "printf 'infiel\\tel resultado perdía texto\\n'"
                                                          << "la comprobación no terminó y no tiene imágenes que reducir";
        // The reason code pierde_texto becomes the sentence "el resultado perdía texto".
        QTest::newRow("infiel con motivo") << apto << "printf 'infiel\\tpierde_texto\\n'"
                                           << "el resultado perdía texto y no tiene imágenes que reducir";
        // cambia_aspecto with one page number names that page in the reason. With two numbers, as
        // in the next row, it is not accepted.
        QTest::newRow("infiel con página") << apto << "printf 'infiel\\tcambia_aspecto:2\\n'"
                                           << "la página 2 cambiaba de aspecto y no tiene imágenes que reducir";
        QTest::newRow("página de más") << apto << "printf 'infiel\\tcambia_aspecto:2:3\\n'"
                                       << "la comprobación no terminó y no tiene imágenes que reducir";
    }

    // El veredicto solo vale si llega entero: un comprobador que cae, cuelga o dice
    // algo que no toca nunca deja pasar un resultado.
    void un_comprobador_que_falla_deja_el_original_con_su_motivo()
    {
        // The 5000 ms limit matches the "5 s" in the expected reasons for checkers that hang.
        SALTAR_SIN_SHELL();
        QFETCH(QString, al_examinar);
        QFETCH(QString, al_comparar);
        const QByteArray pdf = crear_pdf_sin_comprimir(200);
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        perfil_.ruta_comprobador = crear_comprobador_simulado(al_examinar, al_comparar);
        limite_ = {5000, 0};
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir);
        QCOMPARE(sin_reducir.size(), 1);
        // QTEST compares against the row's motivo column. The copy must still be the original PDF.
        QTEST(sin_reducir[0].motivo, "motivo");
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), pdf);
    }

    // Un comprobador de otra versión del programa no juzga nada, aunque diga que todo vale.
    void un_comprobador_de_otra_version_no_juzga()
    {
        SALTAR_SIN_SHELL();
        const QByteArray pdf = crear_pdf_sin_comprimir(200);
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        // The greeting carries a different version from protocolo_comprobador::saludo(), so its
        // "apto" and "fiel" replies are never trusted.
        perfil_.ruta_comprobador = crear_comprobador_simulado("echo apto", "echo fiel", "quelmar-comprobador\t1");
        const auto resultado = reducir(1);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_reducir).value(0).motivo,
                 QStringLiteral("el comprobador no es de esta versión del programa"));
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), pdf);
    }

    // An empty al_examinar keeps the checker already in perfil_. The other rows answer the examine
    // request with "ilegible" and a reason code, which decides the message.
    void un_original_ilegible_se_copia_sin_arrancar_ningun_hijo_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("al_examinar");  // vacío: el comprobador de verdad
        QTest::addColumn<QString>("motivo");
        const QString no_se_lee = QStringLiteral("no se pudo leer el original para comprobar el resultado");
        QTest::newRow("dañado") << crear_pdf_danado() << QString() << no_se_lee;
        QTest::newRow("ilegible") << crear_pdf_sin_comprimir(200) << "printf 'ilegible\\toriginal_ilegible\\n'"
                                  << no_se_lee;
        QTest::newRow("sin memoria") << crear_pdf_sin_comprimir(200) << "printf 'ilegible\\tsin_memoria\\n'"
                                     << "necesitaba demasiada memoria";
    }

    // Lo que el comprobador no pudo leer se copia tal cual con su motivo: ni Ghostscript
    // ni el reductor de imágenes llegan a arrancar, aunque la comparación lo diera por fiel.
    void un_original_ilegible_se_copia_sin_arrancar_ningun_hijo()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QByteArray, pdf);
        QFETCH(QString, al_examinar);
        escribir_archivo(ruta_en(origen_, "a.pdf"), pdf);
        if (!al_examinar.isEmpty())
            perfil_.ruta_comprobador = crear_comprobador_simulado(al_examinar, "echo fiel");
        // A fake gs that logs calls and a fake reducer that leaves a marker file show whether
        // either was started. The fake comparison would answer "fiel", so only the examine verdict
        // can stop them.
        const QString llamadas = raiz_->filePath("llamadas.txt");
        perfil_.nombre_gs = crear_gs_que_anota(raiz_->path(), llamadas);
        const QString marca = raiz_->filePath("reductor_arrancado");
        perfil_.ruta_reductor = crear_hijo_simulado(raiz_->path(), "reductor", "touch '" + marca + "'; exit 3");
        const auto resultado = reducir(1);
        const QList<ArchivoTratado> sin_reducir = resultado.con_desenlace(Desenlace::sin_reducir);
        QCOMPARE(sin_reducir.size(), 1);
        QTEST(sin_reducir[0].motivo, "motivo");
        QCOMPARE(leer_arbol(destino_).value("a.pdf"), pdf);
        QVERIFY(leer_lineas(llamadas).isEmpty());
        QVERIFY(!QFile::exists(marca));
    }

    // Tras un fallo el comprobador se mata, y el archivo siguiente tiene uno nuevo.
    void tras_un_fallo_del_comprobador_sigue_otro()
    {
        SALTAR_SIN_SHELL();
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir(200));
        escribir_archivo(ruta_en(origen_, "b/c.pdf"), crear_pdf_sin_comprimir(200));
        const QString marca = raiz_->filePath("ya_cayo");
        perfil_.ruta_comprobador = crear_comprobador_simulado(
            "if [ ! -e '" + marca + "' ]; then touch '" + marca + "'; kill -SEGV $$; fi; echo apto", "echo fiel");
        const auto resultado = reducir(2);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_reducir).size(), 1);
        QCOMPARE(resultado.con_desenlace(Desenlace::sin_reducir)[0].motivo, QStringLiteral("la comprobación no terminó"));
        QCOMPARE(resultado.rutas(Desenlace::reducido).size(), 1);
    }

    // Each row picks which sibling program path points at nothing, and the name the error message
    // must use for it.
    void sin_un_programa_hermano_no_escribe_nada_data()
    {
        QTest::addColumn<bool>("reductor");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("comprobador") << false << "el comprobador de PDF";
        QTest::newRow("reductor") << true << "el reductor de imágenes";
    }

    void sin_un_programa_hermano_no_escribe_nada()
    {
        QFETCH(bool, reductor);
        QFETCH(QString, nombre);
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        // A reference into perfil_, so the assignment below changes the chosen field.
        QString& programa = reductor ? perfil_.ruta_reductor : perfil_.ruta_comprobador;
        programa = raiz_->filePath("no-existe/quelmar-programa");
        // The whole run refuses to start. The single error names the program and its path, and the
        // destination folder is never created.
        QVERIFY(!reducir_archivos_pdf(destino_, origen_, 1, perfil_, registro_, registro_.cancelacion()));
        QCOMPARE(registro_.errores,
                 QStringList{"Error: no se pudo ejecutar " + nombre + " (" + programa + ")."});
        QVERIFY(!QFileInfo::exists(destino_));
    }

#ifdef Q_OS_LINUX
    // Three catchable closing signals, plus SIGKILL, which the program cannot handle.
    void una_senal_de_cierre_cancela_y_limpia_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }

    // The helper runs as a separate process with a slow fake Ghostscript. The test waits for
    // Ghostscript's pid, signals only the helper, then expects Ghostscript gone and the source
    // unchanged. For catchable signals, the helper must also exit normally with code 3 and leave
    // the destination empty.
    void una_senal_de_cierre_cancela_y_limpia()
    {
        SALTAR_SIN_SHELL();
        QFETCH(int, senal);
        const QString pid_gs = raiz_->filePath("pid_gs");
        const QString gs_lento = crear_hijo_simulado(
            // El pid se anuncia cuando la copia ya acabó: matar al guion no mata a un cp a medias.
            raiz_->path(), "gs_lento", "cp \"$ENTRADA\" \"$SALIDA\"; echo $$ > '" + pid_gs + "'; exec sleep 60");
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        const auto antes = leer_arbol(origen_);

        QProcess ayudante;
        lanzar_con_temporal_propio(ayudante, raiz_->filePath("temporal"),
                                   {origen_, gs_lento, perfil_.ruta_comprobador, perfil_.ruta_reductor});
        QVERIFY(ayudante.waitForStarted());
        // Polls for up to 10 s until the fake has written its pid, which is only after its copy
        // has finished.
        QTRY_VERIFY_WITH_TIMEOUT(!leer_lineas(pid_gs).isEmpty(), 10000);
        const pid_t gs = static_cast<pid_t>(leer_lineas(pid_gs).value(0).toInt());
        // The pid must be alive before the signal, otherwise the later check that it ended would
        // pass trivially.
        QVERIFY(gs > 0 && ::kill(gs, 0) == 0);
        ::kill(static_cast<pid_t>(ayudante.processId()), senal);
        QVERIFY(ayudante.waitForFinished(10000));
        // Ghostscript no sobrevive al programa, ni siquiera a un SIGKILL.
        QTRY_VERIFY_WITH_TIMEOUT(proceso_terminado(gs), 5000);
        QCOMPARE(leer_arbol(origen_), antes);

        if (senal != SIGKILL) {
            QCOMPARE(ayudante.exitStatus(), QProcess::NormalExit);
            QCOMPARE(ayudante.exitCode(), 3);
            QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{}));
            return;
        }
        // Matado sin poder limpiar, deja el temporal; la siguiente ejecución lo quita.
        QVERIFY(hay_temporales(leer_arbol(destino_)));
        const auto resultado = reducir(1);
        QCOMPARE(resultado.rutas(Desenlace::reducido), QStringList{ruta_en(origen_, "a.pdf")});
    }
#endif

#ifdef Q_OS_WIN
    // Windows counterpart of the signal test: the real gs runs on an endless PDF. The test finds
    // gs among the helper's children, polling for up to 30 s, kills the helper, and expects gs to
    // end within 10 s.
    void ghostscript_muere_con_el_programa_en_windows()
    {
        // El hijo va en un objeto de trabajo: si el programa muere de golpe, muere con él.
        escribir_archivo(ruta_en(origen_, "interminable.pdf"), crear_pdf_interminable());
        QProcess ayudante;
        lanzar_con_temporal_propio(ayudante, raiz_->filePath("temporal"),
                                   {origen_, perfil_.nombre_gs, perfil_.ruta_comprobador, perfil_.ruta_reductor});
        QVERIFY(ayudante.waitForStarted());
        const auto pid = static_cast<DWORD>(ayudante.processId());
        QTRY_VERIFY_WITH_TIMEOUT(!obtener_ghostscripts_hijos(pid).isEmpty(), 30000);
        const DWORD gs = obtener_ghostscripts_hijos(pid).first();
        QVERIFY(!proceso_terminado(gs));
        ayudante.kill();  // TerminateProcess: el programa no llega a limpiar nada
        QVERIFY(ayudante.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(proceso_terminado(gs), 10000);
    }
#endif

    // The temporary name embeds this test's own pid. Because that process is alive, the run must
    // treat the file as another reduction in progress and leave it in place.
    void el_temporal_de_una_ejecucion_viva_no_se_toca()
    {
        escribir_archivo(ruta_en(origen_, "a.pdf"), crear_pdf_sin_comprimir());
        // Un temporal de este mismo proceso, que sigue vivo, parece de otra reducción en curso.
        const QString vivo = ruta_en(destino_, ".quelmar-00000000-") + QString::number(QCoreApplication::applicationPid())
                             + "-0000000000000000.tmp";
        escribir_archivo(vivo, "en curso");
        const auto resultado = reducir_archivos_pdf(destino_, origen_, 1, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QVERIFY(QFileInfo::exists(vivo));
    }

#ifdef Q_OS_LINUX
    // An empty body keeps the real Ghostscript. The other two copy the first 9 bytes of the input
    // and then zeros until the disk is full; one of them forces exit status 0 even after the write
    // fails.
    void un_disco_lleno_para_la_reduccion_data()
    {
        QTest::addColumn<QString>("cuerpo");
        QTest::newRow("Ghostscript de verdad") << "";
        QTest::newRow("cortado y sale con 0") << "{ head -c 9 \"$ENTRADA\"; cat /dev/zero; } > \"$SALIDA\"; exit 0";
        QTest::newRow("falla por falta de espacio") << "{ head -c 9 \"$ENTRADA\"; cat /dev/zero; } > \"$SALIDA\"";
    }

    void un_disco_lleno_para_la_reduccion()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QString, cuerpo);
        // A 600 KiB tmpfs holds a few of the roughly 300 KB files. The 700 KiB file in folder 7
        // cannot fit even on an empty disk.
        montar_disco_pequeno(600 * 1024);
        if (!cuerpo.isEmpty())
            perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs_llena", cuerpo);
        // Archivos de unos 300 KB: los primeros caben; después, ni reducidos ni copiados.
        for (const QString nombre : {"1.pdf", "2.pdf", "3.pdf", "4.pdf", "5.pdf", "6.pdf"})
            escribir_archivo(ruta_en(origen_, nombre), crear_pdf_de_paginas(1, 10000));
        escribir_archivo(ruta_en(origen_, "7/grande.bin"), QByteArray(700 * 1024, 'g'));
        const auto antes = leer_arbol(origen_);

        // Runs the full job, not just the reduction. It must stop for lack of space, not be
        // cancelled, log exactly one error naming destino_, leave exactly one file unwritten, and
        // never print the "Creando directorios CE faltantes..." line.
        const auto resultado = ejecutar_trabajo(origen_, perfil_, registro_, registro_.cancelacion());
        QVERIFY(resultado);
        QVERIFY(resultado->sin_espacio);
        QVERIFY(!resultado->cancelado);
        QCOMPARE(registro_.errores, QStringList{"Error: no queda espacio en el disco de la carpeta " + destino_ + "."});
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir).size(), 1);
        QCOMPARE(resultado->con_desenlace(Desenlace::sin_escribir)[0].motivo, QStringLiteral("no queda espacio en el disco"));
        QVERIFY(!registro_.consola.contains("Creando directorios CE faltantes..."));
        QCOMPARE(leer_arbol(origen_), antes);
        // Lo que quedó está entero: cada archivo es el original o un PDF reducido completo.
        const auto copia = leer_arbol(destino_);
        QVERIFY(!hay_temporales(copia));
        // Every file with a final outcome must be present in the copy. Non-reduced files must
        // equal their originals, and reduced ones must end with %%EOF once trailing whitespace is
        // trimmed.
        for (const QString& ruta : resultado->rutas(Desenlace::reducido) + resultado->rutas(Desenlace::copiado) + resultado->rutas(Desenlace::sin_reducir)) {
            // Strips the source folder and its separator: with origen_ "/o", "/o/1.pdf" gives
            // "1.pdf".
            const QString relativa = ruta.mid(origen_.size() + 1);
            QVERIFY2(copia.contains(relativa), qPrintable(relativa));
            if (!resultado->rutas(Desenlace::reducido).contains(ruta))
                QCOMPARE(copia.value(relativa), antes.value(relativa));
            else
                QVERIFY(copia.value(relativa).trimmed().endsWith("%%EOF"));
        }
        // Tras el archivo que no cupo no se anuncia ninguno más.
        const QString ultimo = resultado->con_desenlace(Desenlace::sin_escribir)[0].ruta;
        // The last announcement is for the file that did not fit, so nothing after it was started.
        QCOMPARE(registro_.estados.last(), "Reduciendo archivo: " + ultimo + ".");
        // The folder holding the file that is too large is never created.
        QVERIFY(!copia.contains("7/"));
    }

    // El disco se llena mientras Ghostscript escribe el segundo y el primero espera su
    // veredicto: el primero, fiel, queda en su sitio; el segundo no se escribe, con su
    // motivo, y el tercero ni se empieza.
    void un_disco_lleno_con_el_anterior_por_juzgar()
    {
        // The first Ghostscript call runs the real gs and leaves a marker file. Every later call
        // fills the disk and exits with 1. Three files can be in progress at once.
        SALTAR_SIN_SHELL();
        montar_disco_pequeno(600 * 1024);
        const QString marca = raiz_->filePath("ya_hubo_uno");
        perfil_.nombre_gs = crear_hijo_simulado(
            raiz_->path(), "gs_llena",
            "if [ -e '" + marca + "' ]; then { head -c 9 \"$ENTRADA\"; cat /dev/zero; } > \"$SALIDA\"; exit 1; fi; "
            "touch '" + marca + "'; exec gs \"$@\"");
        for (const QString nombre : {"1/a.pdf", "2/b.pdf", "3/c.pdf"})
            escribir_archivo(ruta_en(origen_, nombre), crear_pdf_sin_comprimir());

        const auto resultado =
            reducir_archivos_pdf(destino_, origen_, 3, perfil_, registro_, registro_.cancelacion(), limite_);
        QVERIFY(resultado);
        QVERIFY(resultado->sin_espacio);
        QVERIFY(!resultado->cancelado);
        // Only two files are recorded: the third was never begun.
        QCOMPARE(resultado->archivos.size(), 2);
        const ArchivoTratado primero = resultado->archivos[0];
        const ArchivoTratado segundo = resultado->archivos[1];
        QCOMPARE(primero.desenlace, Desenlace::reducido);
        QCOMPARE(segundo.desenlace, Desenlace::sin_escribir);
        QCOMPARE(segundo.motivo, QStringLiteral("no queda espacio en el disco"));
        // Cada uno se anunció antes de que Ghostscript lo empezara, y ninguno más.
        QCOMPARE(registro_.estados, (QStringList{"Reduciendo archivo: " + primero.ruta + ".",
                                                 "Reduciendo archivo: " + segundo.ruta + "."}));
        const auto copia = leer_arbol(destino_);
        QVERIFY(!hay_temporales(copia));
        const QString relativa = primero.ruta.mid(origen_.size() + 1);
        QVERIFY(copia.value(relativa).startsWith("%PDF-"));
        QVERIFY(copia.value(relativa).trimmed().endsWith("%%EOF"));
        QVERIFY(!copia.contains(segundo.ruta.mid(origen_.size() + 1)));
        // bytes_escritos counts only the first file's reduced copy, the only file written.
        QCOMPARE(resultado->bytes_escritos, copia.value(relativa).size());
    }
#endif

    // The tmpfs is detached lazily, so unmounting does not fail while something still uses it.
    // raiz_ is then removed by its encoded bytes.
    void cleanup()
    {
#ifdef Q_OS_LINUX
        if (!montado_.isEmpty())
            ::umount2(QFile::encodeName(montado_).constData(), MNT_DETACH);
        montado_.clear();
#endif
        // QTemporaryDir no sabe borrar nombres que no son texto; sus bytes, sí.
        std::error_code error;
        // The check protects against raiz_ being unset. error collects failures, so cleanup never
        // throws.
        if (raiz_)
            fs::remove_all(fs::path(QFile::encodeName(raiz_->path()).toStdString()), error);
    }

private:
#ifdef Q_OS_LINUX
    // Un disco de verdad que se llena: un tmpfs pequeño montado como destino.
    void montar_disco_pequeno(qint64 bytes)
    {
        // The mount point must exist before mount().
        QVERIFY(QDir().mkpath(destino_));
        const QByteArray opciones = "size=" + QByteArray::number(bytes);
        // The size option is in bytes: 600 * 1024 gives "size=614400". Without the needed
        // privileges, the test is skipped.
        if (::mount("tmpfs", QFile::encodeName(destino_).constData(), "tmpfs", 0, opciones.constData()) != 0)
            QSKIP("montar un tmpfs necesita privilegios de administrador");
        // Recorded only after a successful mount, so cleanup unmounts exactly what was mounted.
        montado_ = destino_;
    }
#endif

    // Mount point of the small tmpfs, empty whenever nothing is mounted.
    QString montado_;
};

// Runs the tests under QCoreApplication without a GUI, which QProcess and applicationPid use.
QTEST_GUILESS_MAIN(TestCopiaFiel)
#include "test_copia_fiel.moc"
