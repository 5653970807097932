// A new series of exchange rates copied from the current ones, and the
// rates of the program's standard exchange-rates file.
#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QTest>

using namespace cartmgrtest;

namespace {

// Carries no multiplier, so that field stays unset in the rows built from it.
struct Rate
{
    const char* currency;
    const char* reference;
    const char* rate;
    const char* date;
};

// A new rates document of the manager whose table holds the rows.
KivCartella* ratesDocument(ManagerFixture& f, std::initializer_list<Rate> rates)
{
    // The manager makes the document, and callers hand it back with RilasciaKivCartella when they
    // are done.
    KivCartella* cartella
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(100, 200, 100)), false);
    if (!cartella)
        return nullptr;
    RigaList& righe = *cartella->GetTabDati(105)->GetRigheMap(RigaList::ListaBase);
    // Drops the row a new table starts with, so that indexes and counts in the tests match the
    // rates passed in.
    righe = RigaList();
    for (const Rate& r : rates) {
        TipoRiga riga;
        riga.CampoDatiSet(1010, QString::fromLatin1(r.currency));
        riga.CampoDatiSet(1018, QString::fromLatin1(r.reference));
        riga.CampoDatiSet(1014, QString::fromLatin1(r.rate));
        riga.CampoDatiSet(1019, QString::fromLatin1(r.date));
        // The rows are protected on purpose: a copy that turns out unprotected then shows that the
        // new series resets the protection.
        riga.protezione = TipoRiga::Protetta;
        righe.AddRiga(riga, true);
    }
    // Set after the rows are in; the tests expect the undo count to cover just what they do
    // afterwards.
    cartella->GetStoriaUndo().SetNrMaxUndo(20);
    return cartella;
}

// Gives one column from top to bottom, so that a stretch of rows can be compared in one go.
QStringList column(const RigaList& righe, int ncd)
{
    QStringList testi;
    for (int i = 0; i < righe.count(); ++i)
        testi.append(righe.at(i)->CampoDatiGetString(ncd));
    return testi;
}

} // namespace

class StoricoCambiSerieTest : public QObject
{
    Q_OBJECT

private slots:
    void newSeriesCopiesTheCurrentRates();
    void withoutCurrentRatesNothingChanges();
    void newSeriesProgressSaysCopyRows();
    void standardFileGivesItsRates();
};

// Undated rows are the current rates, and a row with just a reference counts as one. USD and GBP
// are copied; the dated EUR row and the empty row are not.
void StoricoCambiSerieTest::newSeriesCopiesTheCurrentRates()
{
    ManagerFixture f;
    KivCartella* cartella = ratesDocument(f,
        { { "USD", "", "0.9", "" }, { "EUR", "", "1.1", "20240101" }, { "", "GBP", "0.85", "" },
            { "", "", "", "" } });
    QVERIFY(cartella);
    auto* storico = qobject_cast<StoricoCambi*>(cartella->GetKivAction());
    QVERIFY(storico);
    KDTabDati* tabella = cartella->GetTabDati(105);
    const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);

    storico->CreaNuovaSerieCambi(QStringLiteral("20250101"));

    // The four rows from before stay in place. Added below are an empty row (4), a title row (5)
    // and the two copies (6 and 7), the last three dated 20250101.
    QCOMPARE(righe.count(), 8);
    QCOMPARE(column(righe, 1010).mid(4), QStringList({ "", "", "USD", "" }));
    QCOMPARE(column(righe, 1018).mid(4), QStringList({ "", "", "", "GBP" }));
    QCOMPARE(column(righe, 1019).mid(4), QStringList({ "", "20250101", "20250101", "20250101" }));
    QCOMPARE(righe.at(5)->CampoDatiGetString(1011), QStringLiteral("New exchange rate series"));
    QCOMPARE(righe.at(5)->stileNr, StileRiga::StileNrGetDefaultBold());
    QVERIFY(righe.at(4)->IsRigaVuota());
    // The copies are free to edit and are rows of their own.
    QCOMPARE(righe.at(6)->protezione, TipoRiga::NonProtetta);
    // Each row has its own nrUnico; a copy that kept the source's number could not be told apart
    // from it.
    QVERIFY(righe.at(6)->nrUnico != righe.at(0)->nrUnico);
    QCOMPARE(righe.at(6)->CampoDatiGetString(1014), QStringLiteral("0.9"));

    // The four added rows form a single undo step, so one undo returns to 4 rows.
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 1);
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(righe.count(), 4);
    f.mgr->RilasciaKivCartella(cartella, false);
}

void StoricoCambiSerieTest::newSeriesProgressSaysCopyRows()
{
    ManagerFixture f;
    KivCartella* cartella
        = ratesDocument(f, { { "USD", "", "0.9", "" }, { "", "", "", "" } });
    QVERIFY(cartella);
    WaitTool attesa;
    // Declared after the wait tool and therefore destroyed before it, so the tool outlives the
    // object that installed it.
    ScopedManagers gestori;
    gestori.set(&attesa);
    QStringList stati;
    connect(&attesa, &WaitTool::stateChanged,
        [&](const QString& stato, int) { stati.append(stato); });
    qobject_cast<StoricoCambi*>(cartella->GetKivAction())
        ->CreaNuovaSerieCambi(QStringLiteral("20250101"));
    // The two rows at the start plus an empty row, a title and the USD copy.
    QCOMPARE(cartella->GetTabDati(105)->GetRigheMap(RigaList::ListaBase)->count(), 5);
    QVERIFY(!stati.isEmpty());
    QCOMPARE(stati.first(), QStringLiteral("Copy rows"));
    // The states are joined into one text so that the search covers every one reported and a
    // failure prints them all.
    QVERIFY2(!stati.join(QLatin1Char('|')).contains(QLatin1String("Preparing data")),
        qPrintable(stati.join(QLatin1Char('|'))));
    f.mgr->RilasciaKivCartella(cartella, false);
}

// With just a dated and an empty row there is no current rate to copy. Neither an empty row nor a
// title is added, and no undo step is left behind.
void StoricoCambiSerieTest::withoutCurrentRatesNothingChanges()
{
    ManagerFixture f;
    KivCartella* cartella
        = ratesDocument(f, { { "EUR", "", "1.1", "20240101" }, { "", "", "", "" } });
    QVERIFY(cartella);
    qobject_cast<StoricoCambi*>(cartella->GetKivAction())
        ->CreaNuovaSerieCambi(QStringLiteral("20250101"));
    QCOMPARE(cartella->GetTabDati(105)->GetRigheMap(RigaList::ListaBase)->count(), 2);
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 0);
    f.mgr->RilasciaKivCartella(cartella, false);
}

void StoricoCambiSerieTest::standardFileGivesItsRates()
{
    ManagerFixture f;
    // The program's examples folder is one of the test's own, so that the
    // file the build ships stays in place for other tests.
    const QDir examples(f.doc(QStringLiteral("Examples")));
    QVERIFY(QDir().mkpath(examples.path()));
    const QString path = examples.filePath(QStringLiteral("exchange.ac2"));
    Pr2App::SetStandardDirectoryForTest(2, examples.path());
    // The destructor resets the folder however the function ends, including the early return of a
    // failed check.
    struct Cleanup
    {
        ~Cleanup() { Pr2App::SetStandardDirectoryForTest(2, QString()); }
    } cleanup;
    const QString missing = QStringLiteral("File with currency list not found or not valid");

    RigaList righe;
    // The list goes in with a row to show that a failed call empties it.
    righe.AddRiga(TipoRiga(), true);
    QVERIFY(!StoricoCambi::GetFileCambiStandard(righe, false));
    QCOMPARE(righe.count(), 0);
    // The second argument decides whether a failure is reported: false stays silent, true posts
    // the message.
    QVERIFY(f.messageTexts().isEmpty());
    QVERIFY(!StoricoCambi::GetFileCambiStandard(righe, true));
    QCOMPARE(f.messageTexts(), QStringList({ missing }));

    KivCartella* rates
        = ratesDocument(f, { { "USD", "", "0.9", "" }, { "EUR", "", "1.1", "20240101" } });
    QVERIFY(rates);
    QVERIFY(writeDocumentFile(*rates, path));
    f.mgr->RilasciaKivCartella(rates, false);
    // The rows arrive in file order, and the dated EUR row comes along too.
    QVERIFY(StoricoCambi::GetFileCambiStandard(righe, true));
    QCOMPARE(column(righe, 1010), QStringList({ "USD", "EUR" }));
    QCOMPARE(column(righe, 1019), QStringList({ "", "20240101" }));
    // The file is released again.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);

    // A document of another type under that name is not a rates file.
    QVERIFY(writeDocument(path));
    // The list still holds the two rates read before, and this failure empties it.
    QVERIFY(!StoricoCambi::GetFileCambiStandard(righe, true));
    QCOMPARE(righe.count(), 0);
    // Texts accumulate over the test: one from the absent file and one from the wrong type, with
    // nothing added by the successful read between them.
    QCOMPARE(f.messageTexts(), QStringList({ missing, missing }));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

KIVARA_REGISTER_TEST(StoricoCambiSerieTest)
#include "tst_storicocambi_serie.moc"
