// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The QVERIFY and QCOMPARE macros return from this void helper on the first failed step and mark
// the running test as failed. The caller keeps executing, so it should check
// QTest::currentTestFailed() if it depends on the file.
void escribir_archivo(const QString& ruta, const QByteArray& contenido)
{
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    QFile archivo(ruta);
    QVERIFY2(archivo.open(QIODevice::WriteOnly), qPrintable(ruta));
    QCOMPARE(archivo.write(contenido), contenido.size());
}

// Object n of the list is written as "n+1 0 obj". Its byte offset is recorded before it is
// appended, so each xref entry points at its "obj" line. For example, two objects give "xref 0 3"
// and "/Size 3".
QByteArray montar_pdf(const QList<QByteArray>& objetos)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posiciones;
    for (qsizetype n = 0; n < objetos.size(); ++n) {
        posiciones.append(pdf.size());
        pdf += QByteArray::number(n + 1) + " 0 obj\n" + objetos[n] + "\nendobj\n";
    }
    const qsizetype inicio_xref = pdf.size();
    // Entry 0 is the free head with generation 65535. Each entry is ten-digit offset, five-digit
    // generation and a flag, followed by a space and a newline, giving the fixed 20 bytes per
    // line.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype posicion : posiciones)
        pdf += QByteArray::number(posicion).rightJustified(10, '0') + " 00000 n \n";
    // The trailer names object 1 as /Root, so the first element of the list must be the catalog.
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(inicio_xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray crear_pdf_sin_comprimir(int figuras)
{
    QByteArray dibujo;
    // Figure n gets red (n mod 7)/7 with two decimals, and a 40×30 rectangle at x = n mod 500, y =
    // n mod 800. For example, n = 8 writes "0.14 0.5 0.2 rg 8 8 40 30 re f".
    for (int n = 0; n < figuras; ++n)
        dibujo += QByteArray::number(n % 7 / 7.0, 'f', 2) + " 0.5 0.2 rg " + QByteArray::number(n % 500) + " "
                  + QByteArray::number(n % 800) + " 40 30 re f\n";
    // /Length is the exact byte count of the drawing, which already ends in a newline before
    // endstream.
    return montar_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(dibujo.size()) + " >>\nstream\n" + dibujo + "endstream",
    });
}

QByteArray crear_pdf_danado()
{
    // The catalog points to a /Pages object 9 that never appears. The file has no endobj, xref,
    // trailer or %%EOF, only 4000 bytes of filler.
    return QByteArray("%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 9 0 R >>\nbasura sin fin ") + QByteArray(4000, 'x');
}

QMap<QString, QByteArray> leer_arbol(const QString& raiz)
{
    QMap<QString, QByteArray> arbol;
    // Hidden and System are added so that dot files and special entries are compared too.
    // NoDotAndDotDot leaves out "." and "..".
    QDirIterator recorrido(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
    const QDir base(raiz);
    while (recorrido.hasNext()) {
        const QFileInfo info(recorrido.next());
        const QString relativa = base.relativeFilePath(info.filePath());
        if (info.isDir()) {
            // A folder is keyed with a trailing "/", so an empty folder still shows up in the
            // comparison and cannot be confused with a file of the same name.
            arbol.insert(relativa + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile archivo(info.filePath());
        // An unreadable file is kept with a marker instead of being skipped, so two trees still
        // differ if only one of them has it.
        arbol.insert(relativa, archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<ilegible>"));
    }
    return arbol;
}

QString crear_hijo_simulado(const QString& carpeta, const QString& nombre, const QString& cuerpo)
{
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    // The first loop leaves SALIDA with the text after the last -sOutputFile=. The second loop
    // ends with ENTRADA set to the last argument. The given body runs after both loops, with those
    // variables in scope.
    const QByteArray guion = "#!/bin/sh\n"
                             "for a in \"$@\"; do case \"$a\" in -sOutputFile=*) SALIDA=\"${a#-sOutputFile=}\";; esac; done\n"
                             "for a in \"$@\"; do ENTRADA=\"$a\"; done\n"
                             + cuerpo.toUtf8() + "\n";
    escribir_archivo(ruta, guion);
    // Only the owner gets read, write and execute, which is enough for the test to start the
    // script.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return ruta;
}

void RegistroOperaciones::establecer_estado_label(const QString& texto)
{
    estados.append(texto);
    // The callback runs after the value is stored, so it already sees the new entry, for example
    // to request cancellation after the nth state.
    if (al_informar)
        al_informar();
}

void RegistroOperaciones::establecer_estado_progressbar(double porcentaje)
{
    progresos.append(porcentaje);
    if (al_informar)
        al_informar();
}

void RegistroOperaciones::limpiar()
{
    estados.clear();
    progresos.clear();
    errores.clear();
    consola.clear();
    consola_error.clear();
    // The callback is dropped so that one left by the previous test does not fire in the next one.
    al_informar = nullptr;
    // A fresh object is built instead of resetting the old one, because the previous test may have
    // left it requested. Any reference taken earlier from cancelacion() must not be used after
    // this call.
    cancelacion_ = std::make_unique<Cancelacion>();
}
