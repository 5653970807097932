/*
 * Writes two double-entry documents with rates and transactions to disk and reads them back
 * through ContDoppia. The constant arrays hold the content, scrivi turns a pair of them into a
 * document file, and two small functions fix which pair goes together. Each test names its file
 * and its writer twice, once in the _data function that adds the rows with the paths and once
 * where the document is opened, so the two places have to agree.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/support/documentfile.h"

#include <QTest>

// The two documents of the exchange-rate self-test: double-entry files
// with foreign currencies, base currency CHF, whose transactions carry the
// rate and multiplier the look-ups give.
namespace {

// One row of the rates table. An empty string is a blank field; without a date the row is the
// current rate.
struct Cambio
{
    const char* divisa;
    const char* riferimento;
    const char* cambio;
    const char* molt;
    const char* data;
};

// One transaction, with the rate and multiplier that a look-up on its date and currency gives.
struct Movimento
{
    const char* data;
    const char* divisa;
    const char* cambio;
    const char* molt;
};

// Direct rows without reference and against the base, inverse rows with and
// without multiplier, a base-currency and a domestic transaction.
const Cambio cambiDirettoInverso[] = {
    { "EUR", "", "0.95", "", "" },
    { "USD", "CHF", "0.9", "1", "" },
    { "CHF", "GBP", "0.85", "", "" },
    { "CHF", "JPY", "160", "100", "" },
};
// Inverse rates change the sign of the multiplier: CHF quoted in GBP without one gives -1, CHF
// quoted in JPY with 100 gives -100. The base currency has rate 1, and the domestic transaction
// leaves all three fields blank.
const Movimento movDirettoInverso[] = {
    { "20240110", "EUR", "0.95", "" },
    { "20240111", "USD", "0.9", "1" },
    { "20240112", "GBP", "0.85", "-1" },
    { "20240113", "JPY", "160", "-100" },
    { "20240114", "CHF", "1", "" },
    { "20240115", "", "", "" },
};

// Several dates per currency; transactions before, on and between them.
const Cambio cambiStorico[] = {
    { "EUR", "CHF", "1.0", "", "" },
    { "EUR", "CHF", "1.1", "", "20240301" },
    { "EUR", "CHF", "1.2", "", "20240601" },
    { "USD", "CHF", "0.9", "1", "" },
    { "USD", "CHF", "0.95", "1", "20240501" },
    { "CHF", "GBP", "0.85", "", "" },
    { "CHF", "GBP", "0.86", "", "20240401" },
};
// The latest rate dated on or before the transaction applies, otherwise the undated one. EUR on
// 20240415 takes the 1.1 of 20240301 because 20240601 is still ahead; GBP on 20240301 comes before
// 20240401 and takes 0.85.
const Movimento movStorico[] = {
    { "20240101", "EUR", "1.0", "" },
    { "20240301", "EUR", "1.1", "" },
    { "20240415", "EUR", "1.1", "" },
    { "20240701", "EUR", "1.2", "" },
    { "20240101", "USD", "0.9", "1" },
    { "20240601", "USD", "0.95", "1" },
    { "20240301", "GBP", "0.85", "-1" },
    { "20240501", "GBP", "0.86", "-1" },
    { "20240101", "CHF", "1", "" },
};

// The array lengths are deduced, so a row can be added above without changing a count. Returns
// false if the document's tables cannot be made or the action is not a ContDoppia with both
// tables.
template <std::size_t NC, std::size_t NM>
bool scrivi(const QString& percorso, const Cambio (&cambi)[NC], const Movimento (&mov)[NM])
{
    OpzioniCreaCartella o(CartellaAppDes(100, 120, 100));
    o.lingua = QLocale(QLocale::English);
    KivCartella cartella(o);
    // The action comes from the program's own factory and follows from the options; the cast below
    // confirms that they lead to a ContDoppia.
    cartella.SetKivAction(GruppiApplicazioni::CreaKivAction(&cartella, o));
    if (!cartella.CreateAllDataUnits(o))
        return false;
    auto* conta = dynamic_cast<ContDoppia*>(cartella.GetKivAction());
    if (!conta || !conta->tabCambi || !conta->tabMov)
        return false;
    conta->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    RigaList* righeCambi = conta->tabCambi->GetRigheMap(RigaList::ListaBase);
    for (const Cambio& c : cambi) {
        TipoRiga r;
        r.CampoDatiSet(1010, QLatin1String(c.divisa));
        r.CampoDatiSet(1018, QLatin1String(c.riferimento));
        r.CampoDatiSet(1014, QLatin1String(c.cambio));
        r.CampoDatiSet(1013, QLatin1String(c.molt));
        r.CampoDatiSet(1019, QLatin1String(c.data));
        righeCambi->AddRiga(r, true);
    }
    RigaList* righeMov = conta->tabMov->GetRigheMap(RigaList::ListaBase);
    for (const Movimento& m : mov) {
        TipoRiga r;
        // Field numbers belong to their table: 1010 is the currency in the rates table above but
        // the date here.
        r.CampoDatiSet(1010, QLatin1String(m.data));
        r.CampoDatiSet(1370, QLatin1String(m.divisa));
        r.CampoDatiSet(1372, QLatin1String(m.cambio));
        r.CampoDatiSet(1373, QLatin1String(m.molt));
        righeMov->AddRiga(r, true);
    }
    cartella.SysKey_SetSysKeyConValoriVariabili();
    return writeDocumentFile(cartella, percorso);
}

bool scriviDirettoInverso(const QString& percorso)
{
    return scrivi(percorso, cambiDirettoInverso, movDirettoInverso);
}

bool scriviStorico(const QString& percorso)
{
    return scrivi(percorso, cambiStorico, movStorico);
}

} // namespace

class StoricoCambiTestDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void directAndInverse_data();
    void directAndInverse();
    void history_data();
    void history();
};

void StoricoCambiTestDocumentsTest::directAndInverse_data()
{
    addTestDocumentRows(QStringLiteral("test_cambi_diretto_inverso.ac2"), scriviDirettoInverso);
}

void StoricoCambiTestDocumentsTest::directAndInverse()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(
        path, QStringLiteral("test_cambi_diretto_inverso.ac2"), scriviDirettoInverso);
    // A document that did not open gives a null pointer here, which QVERIFY reports before conta
    // is used.
    auto* conta
        = documento.get() ? dynamic_cast<ContDoppia*>(documento.get()->GetKivAction()) : nullptr;
    QVERIFY(conta);
    QCOMPARE(conta->datiBaseConta.DivisaBase, QStringLiteral("CHF"));
    QVERIFY(conta->tabCambi);
    // The written rows follow the one a new table starts with: 1 + 6 = 7 transactions.
    QCOMPARE(conta->tabMov->GetRigheMap(RigaList::ListaBase)->count(),
        1 + int(std::size(movDirettoInverso)));
}

void StoricoCambiTestDocumentsTest::history_data()
{
    addTestDocumentRows(QStringLiteral("test_cambi_storico.ac2"), scriviStorico);
}

void StoricoCambiTestDocumentsTest::history()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(
        path, QStringLiteral("test_cambi_storico.ac2"), scriviStorico);
    auto* conta
        = documento.get() ? dynamic_cast<ContDoppia*>(documento.get()->GetKivAction()) : nullptr;
    QVERIFY(conta);
    QVERIFY(conta->tabCambi);
    // 1 + 7 = 8 rates, again with the starting row included.
    QCOMPARE(conta->tabCambi->GetRigheMap(RigaList::ListaBase)->count(),
        1 + int(std::size(cambiStorico)));
}

KIVARA_REGISTER_TEST(StoricoCambiTestDocumentsTest)
#include "tst_storicocambi_documents.moc"
