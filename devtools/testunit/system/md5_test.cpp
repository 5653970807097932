/*
 * Passes a stored file through TipoFile::ReadNextChar one char at a time into a running MD5, so
 * the digest depends on each byte and its order.
 */
#include "devtools/testunit/system/md5_test.h"

#include "base/files/tipofile.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"

#include <QCryptographicHash>
#include <QTest>

void TestMd5::testFile()
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/base/file_calcola_md5.ac2");
    TipoFile file(fileName);
    if (!file.Open(TipoFile::OpenRead))
        QFAIL(qPrintable(QStringLiteral("Test file '%1' not found").arg(fileName)));
    char c = 0;
    while (file.ReadNextChar(c))
        hash.addData(&c, 1);
    // toHex gives lowercase digits and the expected value is in capitals, so the case is changed
    // before comparing.
    QString csMD5 = QString::fromLatin1(hash.result().toHex()).toUpper();
    QCOMPARE(csMD5, QStringLiteral("945C34FDCFD4C07BCB9EEE9938366BF4"));
}

KIVARA_REGISTER_SELFTEST(TestMd5)
