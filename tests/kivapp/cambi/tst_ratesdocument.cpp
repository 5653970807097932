// A new exchange-rate document is made by the program's document manager
// with its rates table as its main table, and reads back with both from its
// file.
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QTest>

using namespace cartmgrtest;

class RatesDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentReopensWithItsRates();
};

void RatesDocumentTest::newDocumentReopensWithItsRates()
{
    ManagerFixture f;
    KivCartella* cartella
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(100, 200, 100)), false);
    QVERIFY(cartella);
    QVERIFY(qobject_cast<StoricoCambi*>(cartella->GetKivAction()));
    QVERIFY(cartella->GetTabDati(105));
    QCOMPARE(cartella->GetTabellaIniziale(), 105);
    const QString path = QDir(f.docs).filePath(QStringLiteral("rates.ac2"));
    QVERIFY(writeDocumentFile(*cartella, path));
    f.mgr->RilasciaKivCartella(cartella, false);

    KivCartella* letta = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(letta);
    QVERIFY(qobject_cast<StoricoCambi*>(letta->GetKivAction()));
    QVERIFY(letta->GetTabDati(105));
    // The window opens on the stored main table, so the file must carry it.
    QCOMPARE(letta->GetTabellaIniziale(), 105);
    f.mgr->RilasciaKivCartella(letta, false);
}

KIVARA_REGISTER_TEST(RatesDocumentTest)
#include "tst_ratesdocument.moc"
