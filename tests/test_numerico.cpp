// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerico.h"

#include <QTest>

class TestNumerico : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a name with whether es_numerico must accept it. Besides ASCII digits and
    // leading zeros, numeric characters from other scripts count too, including one outside the
    // Basic Multilingual Plane, which QString holds as a UTF-16 surrogate pair.
    void reconoce_numeros_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("numerico");
        QTest::newRow("7") << "7" << true;
        QTest::newRow("123") << "123" << true;
        QTest::newRow("007") << "007" << true;
        QTest::newRow("superíndice") << QString::fromUtf8("²") << true;
        QTest::newRow("fracción") << QString::fromUtf8("½") << true;
        QTest::newRow("ideograma cinco") << QString::fromUtf8("五") << true;
        QTest::newRow("arábigo tres") << QString::fromUtf8("٣") << true;
        QTest::newRow("fuera del plano básico") << QString::fromUtf8("𝟕") << true;
        // One non-numeric character anywhere, such as a letter, dot, hyphen, space or suffix,
        // rejects the whole name, and so does the empty string.
        QTest::newRow("12a") << "12a" << false;
        QTest::newRow("1.5") << "1.5" << false;
        QTest::newRow("12-01") << "12-01" << false;
        QTest::newRow("con espacio") << "12 3" << false;
        QTest::newRow("vacío") << "" << false;
        QTest::newRow("_reduced") << "123_reduced" << false;
    }

    void reconoce_numeros()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, numerico);
        QCOMPARE(es_numerico(nombre), numerico);
    }
};

QTEST_GUILESS_MAIN(TestNumerico)
#include "test_numerico.moc"
