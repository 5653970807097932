#include "devtools/testunit/kivapp/contbase/cb_archiviato_parametri_test.h"

#include "base/app/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"

void TestCB_ArchiviaTo_parametri::initTestCase()
{
    // Outside the program there is no document manager, and nothing to open.
    if (!ToolMgr::cartMgr)
        return;
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/test_archivia_to.ac2");
    kivCartella = ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), false);
}

void TestCB_ArchiviaTo_parametri::archiviaExcel() { }

void TestCB_ArchiviaTo_parametri::cleanupTestCase()
{
    if (ToolMgr::cartMgr && kivCartella)
        ToolMgr::cartMgr->RilasciaKivCartella(kivCartella, false);
    kivCartella = nullptr;
}

KIVARA_REGISTER_TEST(TestCB_ArchiviaTo_parametri)
