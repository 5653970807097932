#include "devtools/testunit/kivapp/contbase/cb_archiviato_parametri_test.h"

#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"

void TestCB_ArchiviaTo_parametri::initTestCase()
{
    const QString fileName = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/test_archivia_to.ac2");
    // Not verified: the class only holds the document while it runs.
    if (ToolMgr::cartMgr)
        kivCartella = ToolMgr::cartMgr->LeggiDaFile(fileName, QString(), false);
}

void TestCB_ArchiviaTo_parametri::archiviaExcel() { }

void TestCB_ArchiviaTo_parametri::cleanupTestCase()
{
    if (ToolMgr::cartMgr && kivCartella)
        ToolMgr::cartMgr->RilasciaKivCartella(kivCartella, false);
    kivCartella = nullptr;
}

KIVARA_REGISTER_SELFTEST(TestCB_ArchiviaTo_parametri)
