/*
 * Checks how a folder and a file name are joined, exchanged, extracted and stripped, using literal
 * paths with forward slashes and static calls, so the slots share no state.
 */
#include "devtools/testunit/system/cfile_test.h"

#include "base/files/tipofile.h"
#include "devtools/testregistry.h"

#include <QTest>

// Without a file name the closing slash of the folder is dropped; with one, a single slash stands
// between the two.
void TestCFile::testAggiungiPath()
{
    QCOMPARE(
        TipoFile::AggiungiPath(QString(), QStringLiteral("C:/Temp/")), QStringLiteral("C:/Temp"));
    QCOMPARE(
        TipoFile::AggiungiPath(QStringLiteral("test.ac2"), QString()), QStringLiteral("test.ac2"));
    QCOMPARE(TipoFile::AggiungiPath(QStringLiteral("temp.ac2"), QStringLiteral("C:/Temp/")),
        QStringLiteral("C:/Temp/temp.ac2"));
}

// An empty new folder leaves the path as it is instead of removing its folder.
void TestCFile::testCambiaPath()
{
    QCOMPARE(TipoFile::CambiaPath(QString(), QString()), QString());
    QCOMPARE(
        TipoFile::CambiaPath(QStringLiteral("temp.ac2"), QString()), QStringLiteral("temp.ac2"));
    QCOMPARE(TipoFile::CambiaPath(QStringLiteral("C:/Temp/temp.ac2"), QString()),
        QStringLiteral("C:/Temp/temp.ac2"));
    QCOMPARE(TipoFile::CambiaPath(QStringLiteral("C:/Temp/temp.ac2"), QStringLiteral("C:/Test")),
        QStringLiteral("C:/Test/temp.ac2"));
}

// The folder comes back with its closing slash; a bare file name gives an empty text.
void TestCFile::testEstraiPath()
{
    QCOMPARE(TipoFile::EstraiPath(QString()), QString());
    QCOMPARE(TipoFile::EstraiPath(QStringLiteral("temp.ac2")), QString());
    QCOMPARE(
        TipoFile::EstraiPath(QStringLiteral("C:/Temp x1/temp.ac2")), QStringLiteral("C:/Temp x1/"));
    QCOMPARE(TipoFile::EstraiPath(QStringLiteral("C:/Temp/temp.ac2")), QStringLiteral("C:/Temp/"));
}

// The folder is removed together with its slash, but only if the path starts with it: C:/Test does
// not match, so the whole path comes back.
void TestCFile::testRimuoviPath()
{
    QCOMPARE(TipoFile::RimuoviPath(QString(), QString()), QString());
    QCOMPARE(
        TipoFile::RimuoviPath(QStringLiteral("temp.ac2"), QString()), QStringLiteral("temp.ac2"));
    QCOMPARE(TipoFile::RimuoviPath(QStringLiteral("C:/Temp/temp.ac2"), QStringLiteral("C:/Temp")),
        QStringLiteral("temp.ac2"));
    QCOMPARE(TipoFile::RimuoviPath(QStringLiteral("C:/Temp/temp.ac2"), QStringLiteral("C:/Test")),
        QStringLiteral("C:/Temp/temp.ac2"));
}

KIVARA_REGISTER_SELFTEST(TestCFile)
