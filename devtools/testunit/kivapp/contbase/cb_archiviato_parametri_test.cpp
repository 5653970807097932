#include "devtools/testunit/kivapp/contbase/cb_archiviato_parametri_test.h"

#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/contbase.h"

#include <QTest>

void TestCB_ArchiviaTo_parametri::initTestCase()
{
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/test_archivia_to.ac2");
    // A document that is missing or cannot be opened fails the test: the
    // export test has nothing to work on then.
    if (ToolMgr::cartMgr)
        kivCartella = ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), false);
    QVERIFY2(kivCartella, qPrintable(fileName));
    QVERIFY(dynamic_cast<ContBase*>(kivCartella->GetKivAction()));
}

void TestCB_ArchiviaTo_parametri::archiviaExcel() { }

void TestCB_ArchiviaTo_parametri::cleanupTestCase()
{
    if (ToolMgr::cartMgr && kivCartella)
        ToolMgr::cartMgr->RilasciaKivCartella(kivCartella, false);
    kivCartella = nullptr;
}

KIVARA_REGISTER_SELFTEST(TestCB_ArchiviaTo_parametri)
