/*
 * Checks how an accounting base record, DatiBaseConta, is built from creation options, written as
 * rows into a RigaList and read back. Single values travel as text rows found by key, section and
 * name, while four parameter groups each travel as one row of numbered fields. The two kinds
 * behave differently when read: a missing text row resets its value to empty, false or zero, but a
 * missing group row leaves the group as it was. kRighe fixes the expected text rows and their
 * order, and datiCompilati supplies the filled record for the round trip. Each test builds its own
 * records and stores, so the tests share only constants and may run in any order.
 */
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/cdecimal.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// First part of the row key. Rows with a different first part must be ignored by the reader, even
// when their section and name match; emptyStoreGivesEmptyValues checks this.
const QString kChiave = QStringLiteral("CONTADATIBASE");

// Holds plain pointers to string literals, so nothing is owned or freed and the table needs no
// QString construction at start-up. The names are ASCII, which makes fromLatin1 a correct
// conversion for them.
struct Riga
{
    const char* sezione;
    const char* nome;
};

// The rows of the key in the order the file keeps them.
const Riga kRighe[] = {
    { "CREAZIONE", "ConIndirizziInTabConti" },
    { "CREAZIONE", "ConCentriDiCosto" },
    { "CREAZIONE", "ConColonneDatev" },
    { "CREAZIONE", "ConDivisa2" },
    { "CREAZIONE", "ConTabBudget" },
    { "CREAZIONE", "ConContiMinuscolo" },
    { "CREAZIONE", "ConColonneQuantita" },
    { "PERIODOCONTA", "DataInizio" },
    { "PERIODOCONTA", "DataFine" },
    { "PERIODOCONTA", "BloccoRegistrazioni_ActualDate" },
    { "PERIODOCONTA", "BloccoRegistrazioni_Pw" },
    { "PERIODOCONTA", "DataRegistrazioneObbligatoria" },
    { "PERIODOCONTA", "segnoCCisSegnoImporto" },
    { "DIVISA", "DivisaBase" },
    { "DIVISA", "Divisa2" },
    { "DIVISA", "DecimaliImportiDivisa" },
    { "DIVISA", "DecimaliImportiDivisa2" },
    { "DIVISA", "ContoUtiliDiCambio" },
    { "DIVISA", "ContoPerditeDiCambio" },
    { "DIVISA", "Divisa2_Molt" },
    { "DIVISA", "Divisa2_Cambio" },
    { "DIVISA", "CambioValidoDivisaBase" },
    { "CONTAVALORI", "DifferenzaSaldiIniziali" },
    { "CONTAVALORI", "DifferenzaDareAvere" },
    { "CONTAVALORI", "BudgetDifferenzaDareAvere" },
    { "CONTAVALORI", "DifferenzaMovimenti" },
    { "CONTAVALORI", "DeveRicalcolareTotali" },
    { "CONTAVALORI", "DeveRicalcolareTutto" },
    { "CONTAVALORI", "DeveRicalcolareBudget" },
    { "CONTAVALORI", "RicalcoloManuale" },
    { "VARIA", "NomeFileAnnoPrecedente" },
    { "VARIA", "HashFileAnnoPrecedente" },
    { "VARIA", "RiprendiDesMovAnnoPrec" },
    { "VARIA", "ContoIva" },
    { "VARIA", "RoundingIva" },
    { "VARIA", "CC1_RegIva_usaImporto" },
    { "VARIA", "CC2_RegIva_usaImporto" },
    { "VARIA", "CC3_RegIva_usaImporto" },
    { "VARIA", "usaSegnoMenoComeSeparatoreSegmenti" },
    { "VARIA", "utenteModificaIvaImportoBaseIs" },
};

// The text starts empty and nothing tells the caller whether the row was found. An empty result
// therefore does not prove that the row exists; use SysKey_IsKeySet for that, as
// writerReplacesAndKeepsOtherRows does.
QString valore(const RigaList& store, const QString& sezione, const QString& nome)
{
    QString out;
    store.SysKey_GetValue(out, kChiave, sezione, nome);
    return out;
}

// Every stored value differs from what a fresh record or an empty store gives.
DatiBaseConta datiCompilati()
{
    // The braces matter: with round ones this line would declare a function that returns a
    // DatiBaseConta instead of creating a record.
    DatiBaseConta d { OpzioniCreaCartella() };
    d.ConIndirizziInTabConti = true;
    d.ConCentriDiCosto = false;
    d.ConColonneDatev = true;
    d.ConDivisa2 = true;
    d.ConTabBudget = true;
    d.ConContiMinuscolo = true;
    d.ConColonneQuantita = true;
    d.DeveRicalcolareTotali = true;
    d.DeveRicalcolareTutto = true;
    d.DeveRicalcolareBudget = true;
    d.RicalcoloManuale = true;
    d.DataInizio = QStringLiteral("20240101");
    d.DataFine = QStringLiteral("20241231");
    d.ContoIva = QStringLiteral("2200");
    d.RoundingIva = QStringLiteral("0.05");
    // The three cost centre settings are not all equal (1, 2, 1), so a row read into its
    // neighbour's variable shows up in the round trip.
    d.CC1_RegIva_usaImporto = 1;
    d.CC2_RegIva_usaImporto = 2;
    d.CC3_RegIva_usaImporto = 1;
    d.utenteModificaIvaImportoBaseIs = false;
    d.BloccoRegistrazioni_ActualDate = QStringLiteral("20240630");
    d.BloccoRegistrazioni_Pw = QStringLiteral("salt:4f2a");
    d.DataRegistrazioneObbligatoria = true;
    d.segnoCCisSegnoImporto = true;
    d.NomeFileAnnoPrecedente = QStringLiteral("../2023/books.ac2");
    d.RiprendiDesMovAnnoPrec = true;
    d.HashFileAnnoPrecedente = QStringLiteral("ab12");
    d.DifferenzaSaldiIniziali = CDecimal(QStringLiteral("-0.01"));
    d.DifferenzaDareAvere = CDecimal(QStringLiteral("1234.5"));
    d.BudgetDifferenzaDareAvere = CDecimal(QStringLiteral("7"));
    d.DivisaBase = QStringLiteral("CHF");
    d.Divisa2 = QStringLiteral("EUR");
    // Four decimals here and three for ArrotondaDivisa below, so exchanging the two decimals rows
    // would be noticed. The half-even type differs from the one roundTrip gives its reader, which
    // shows that the type is not stored.
    d.ArrotondaDivisa2 = CArrotonda(4, CArrotonda::ARROT_HALF_EVEN);
    d.ContoUtiliDiCambio = QStringLiteral("6950");
    d.ContoPerditeDiCambio = QStringLiteral("6940");
    d.ArrotondaDivisa = CArrotonda(3, CArrotonda::ARROT_HALF_EVEN);
    d.Divisa2_Molt = QStringLiteral("100");
    d.Divisa2_Cambio = QStringLiteral("1.0512");
    d.usaSegnoMenoComeSeparatoreSegmenti = true;
    d.DifferenzaMovimenti = CDecimal(QStringLiteral("0.5"));

    d.Giornale.lastPage = 2;
    d.Giornale.periodoSpecificato = true;
    d.Giornale.csPeriodo_DataInizio = QStringLiteral("20240401");
    d.Giornale.csPeriodo_DataFine = QStringLiteral("20240630");
    d.Giornale.ncdCampoPerSort = 1001;
    // This and the period number below are filled only to show that they get lost: roundTrip
    // expects 0 and an empty text for them.
    d.Giornale.intFrequency = 3;
    d.Giornale.csPeriodID = QStringLiteral("2");

    d.SchedaContoTutte.csConto = QStringLiteral("1020");
    d.SchedaContoTutte.ancheSenzaMovimento = true;
    d.SchedaContoTutte.conFinePagina = false;
    d.SchedaContoTutte.stIntColSez = false;
    d.SchedaContoTutte.lineeMinSez = 7;
    d.SchedaContoTutte.ordinaAlfabetico = true;
    d.SchedaContoTutte.periodo.periodoSpecificato = true;
    d.SchedaContoTutte.periodo.csPeriodo_DataFine = QStringLiteral("20241231");
    // Set to values the rows do not bring back, as is tipoContiVisualizza below; roundTrip expects
    // 1 and 31, not 2 and 4.
    d.SchedaContoTutte.originType = 2;
    d.SchedaContoTutte.tipoContiVisualizza = 4;

    d.Clienti.csGruppo = QStringLiteral("DEB");
    d.Clienti.filtraSingoloConto = true;
    d.Clienti.csSingoloConto = QStringLiteral("1100");
    d.Clienti.csScadenzaFattureInGiorni = 10;
    // A term of zero days has to come back as 0 and must not be filled in with a default term.
    d.Clienti.csTerzoTermineRichiamoInGiorni = 0;
    d.Clienti.journalParam.includiAnnoPrecedente = false;
    d.Clienti.journalParam.maxNrAnniPrecedenti = 5;
    d.Clienti.csArrotondamentoFatturaDivisaBase = QStringLiteral("0.05");
    // Another value that does not travel: it is true here and false after the round trip, like
    // stampaEstratto of the suppliers.
    d.Clienti.soloFattureScadute = true;

    d.Fornitori.csGruppo = QStringLiteral("CRED");
    d.Fornitori.filtraSingoloDocumento = true;
    d.Fornitori.csSingoloDocumento = QStringLiteral("F-17");
    // Emptied on purpose, so that the round trip also covers an empty text inside a row that does
    // exist.
    d.Fornitori.csCommandLineOpenDocInvoice.clear();
    d.Fornitori.csTestoRegistrazioniPagamento = QStringLiteral("Paid %1");
    d.Fornitori.autoCompleteInvoiceDataIsDisabled = true;
    d.Fornitori.removeGroupbyCustomer = true;
    d.Fornitori.stampaEstratto = true;
    return d;
}

} // namespace

// Qt Test runs the private slots as tests. There is no common set-up or clean-up slot, so a new
// test must create the store and the record it needs.
class DatiBaseContaTest : public QObject
{
    Q_OBJECT

private slots:
    void creationDefaults();
    void freshRecordWritesEveryRow();
    void roundTrip();
    void emptyStoreGivesEmptyValues();
    // Qt Test pairs a table with its test by the _data suffix. Renaming one of the two without the
    // other leaves the test without its rows, and QFETCH then fails.
    void valueForms_data();
    void valueForms();
    void currencyAmountsStayNumbers_data();
    void currencyAmountsStayNumbers();
    void writerReplacesAndKeepsOtherRows();
    void recordRowsReadByNumber();
};

void DatiBaseContaTest::creationDefaults()
{
    OpzioniCreaCartella opzioni;
    // Two different numbers, 4 and 1, so the checks below can tell which option the currency
    // rounding was taken from.
    opzioni.decimaliDivisa = 4;
    opzioni.decimaliImporto = 1;
    opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4;
    opzioni.conIndirizziInTabConti = true;
    opzioni.conCentriDiCosto = false;
    opzioni.conColonneDatev = true;
    opzioni.conDivisa2 = true;
    opzioni.conTabBudget = true;
    opzioni.conContiMinuscolo = true;
    opzioni.conColonneQuantita = true;
    opzioni.utenteModificaIvaImportoBaseIs = false;
    opzioni.conTabArticoli = true;

    const DatiBaseConta d(opzioni);
    QVERIFY(d.ConIndirizziInTabConti);
    QVERIFY(!d.ConCentriDiCosto);
    QVERIFY(d.ConColonneDatev);
    QVERIFY(d.ConDivisa2);
    QVERIFY(d.ConTabBudget);
    QVERIFY(d.ConContiMinuscolo);
    QVERIFY(d.ConColonneQuantita);
    QVERIFY(!d.utenteModificaIvaImportoBaseIs);
    // The currency decimals, not the amount decimals, with the options' type.
    QCOMPARE(d.ArrotondaDivisa, CArrotonda(4, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4));
    // Both currencies start from the same pair of options; they can only differ once values are
    // assigned or read from rows.
    QCOMPARE(d.ArrotondaDivisa2, CArrotonda(4, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4));
    // No option is set for this one; it is true by construction. freshRecordWritesEveryRow relies
    // on it when it expects the text 1.
    QVERIFY(d.DataRegistrazioneObbligatoria);
    // This value and the next three have no rows. Construction leaves them false or 0, and
    // roundTrip checks that reading does not touch them.
    QVERIFY(!d.ConIva);
    QVERIFY(!d.ConMultidivisa);
    QCOMPARE(d.TipoContabilita, 0);
    QVERIFY(!d.Semplice);
    QVERIFY(!d.segnoCCisSegnoImporto);
    QVERIFY(!d.DeveRicalcolareTutto);
    QVERIFY(d.DataInizio.isEmpty());
    QVERIFY(d.DivisaBase.isEmpty());
    QVERIFY(d.DifferenzaDareAvere.IsZero());
    QCOMPARE(d.CC1_RegIva_usaImporto, 0);

    // Fresh options let the user edit the VAT taxable amount.
    QVERIFY(DatiBaseConta(OpzioniCreaCartella()).utenteModificaIvaImportoBaseIs);
}

// Checks the number of rows, their order and their texts for a record that was only constructed.
// Adding, removing or moving a row in the writer requires the same change in kRighe, because the
// rows are compared by position.
void DatiBaseContaTest::freshRecordWritesEveryRow()
{
    OpzioniCreaCartella opzioni;
    opzioni.conCentriDiCosto = true;
    opzioni.decimaliDivisa = 2;
    const DatiBaseConta d(opzioni);
    RigaList store;
    d.SysKey_SetSysKeyConValoriVariabili(store);

    // The table has 40 entries, so the store must hold 44 rows: the text rows at 0 to 39 and the
    // four group rows at 40 to 43.
    const int nRighe = int(sizeof(kRighe) / sizeof(kRighe[0]));
    const QStringList record = { QStringLiteral("SCHEDACONTOTUTTE"), QStringLiteral("GIORNALE"),
        QStringLiteral("CLIENTI"), QStringLiteral("FORNITORI") };
    // Has to come before the loops. QCOMPARE leaves the function when it fails, so the positions
    // used with at() below are known to exist.
    QCOMPARE(store.count(), nRighe + record.size());
    for (int i = 0; i < record.size(); ++i) {
        const ContCampo& campi = store.at(nRighe + i)->contDati;
        QCOMPARE(campi.CampoDatiGetString(RigaList::NcdSysKey1), kChiave);
        QCOMPARE(campi.CampoDatiGetString(RigaList::NcdSysKey2), record.at(i));
        // A group has no name of its own: its third key part is empty, and the lookups pass an
        // empty QString to find it.
        QVERIFY(campi.CampoDatiGetString(RigaList::NcdSysKey3).isEmpty());
    }
    // A fresh customers' record: the four terms, the invoice link and the
    // journal's previous years; nothing for empty texts and false flags.
    ContCampo clienti;
    QVERIFY(store.SysKey_ContCampoGet(clienti, kChiave, record.at(2), QString()));
    // The highest number in use is 31, so a field added after the journal's previous years changes
    // this check. The loop below then makes sure that 1 to 24 are not used at all, which is
    // stricter than finding them empty.
    QCOMPARE(clienti.QueryMaxNcdUsed(), 31);
    for (int ncd = 1; ncd < 25; ++ncd)
        QVERIFY2(!clienti.IsCampoDatiUsed(ncd), qPrintable(QString::number(ncd)));
    QCOMPARE(clienti.CampoDatiGetString(25), QStringLiteral("30"));
    QCOMPARE(clienti.CampoDatiGetString(28), QStringLiteral("30"));
    QCOMPARE(clienti.CampoDatiGetString(29), QStringLiteral("<DocInvoice>.pdf"));
    QCOMPARE(clienti.CampoDatiGetString(30), QStringLiteral("1"));
    QCOMPARE(clienti.CampoDatiGetString(31), QStringLiteral("2"));

    for (int i = 0; i < nRighe; ++i) {
        const ContCampo& campi = store.at(i)->contDati;
        QCOMPARE(campi.CampoDatiGetString(RigaList::NcdSysKey1), kChiave);
        QCOMPARE(
            campi.CampoDatiGetString(RigaList::NcdSysKey2), QString::fromLatin1(kRighe[i].sezione));
        QCOMPARE(
            campi.CampoDatiGetString(RigaList::NcdSysKey3), QString::fromLatin1(kRighe[i].nome));
    }

    const QString uno = QStringLiteral("1");
    for (int i = 0; i < nRighe; ++i) {
        const QString sezione = QString::fromLatin1(kRighe[i].sezione);
        const QString nome = QString::fromLatin1(kRighe[i].nome);
        // The default expectation is an empty text, because false flags, zero numbers and zero
        // amounts are written as empty and not as 0. Only true flags give 1. With decimaliDivisa
        // at 2, both decimals rows hold 2, and the common prefix of their names catches the two of
        // them.
        QString expected;
        if (nome == QLatin1String("ConCentriDiCosto")
            || nome == QLatin1String("CambioValidoDivisaBase")
            || nome == QLatin1String("DataRegistrazioneObbligatoria")
            || nome == QLatin1String("utenteModificaIvaImportoBaseIs"))
            expected = uno;
        else if (nome.startsWith(QLatin1String("DecimaliImportiDivisa")))
            expected = QStringLiteral("2");
        QCOMPARE(valore(store, sezione, nome), expected);
    }
}

// Writes the filled record, reads the rows into a second record and compares. The values are of
// three kinds: those that must come back equal, those the rows do not carry, and the document-type
// values that must stay as the reader had them.
void DatiBaseContaTest::roundTrip()
{
    const DatiBaseConta scritto = datiCompilati();
    RigaList store;
    scritto.SysKey_SetSysKeyConValoriVariabili(store);

    OpzioniCreaCartella opzioni;
    // Differs from the half-even type of the written record. If the type were stored, the rounding
    // checks below would find the writer's type.
    opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4;
    DatiBaseConta letto(opzioni);
    // These four are moved away from their constructed false or 0 before reading; otherwise a
    // reader that reset them would go unnoticed.
    letto.ConIva = true;
    letto.ConMultidivisa = true;
    letto.TipoContabilita = 2;
    letto.Semplice = true;
    letto.SysKey_SetVaribiliConValoriSysKey(store);

    QCOMPARE(letto.ConIndirizziInTabConti, scritto.ConIndirizziInTabConti);
    QCOMPARE(letto.ConCentriDiCosto, scritto.ConCentriDiCosto);
    QCOMPARE(letto.ConColonneDatev, scritto.ConColonneDatev);
    QCOMPARE(letto.ConDivisa2, scritto.ConDivisa2);
    QCOMPARE(letto.ConTabBudget, scritto.ConTabBudget);
    QCOMPARE(letto.ConContiMinuscolo, scritto.ConContiMinuscolo);
    QCOMPARE(letto.ConColonneQuantita, scritto.ConColonneQuantita);
    QCOMPARE(letto.DeveRicalcolareTotali, scritto.DeveRicalcolareTotali);
    QCOMPARE(letto.DeveRicalcolareTutto, scritto.DeveRicalcolareTutto);
    QCOMPARE(letto.DeveRicalcolareBudget, scritto.DeveRicalcolareBudget);
    QCOMPARE(letto.RicalcoloManuale, scritto.RicalcoloManuale);
    QCOMPARE(letto.DataInizio, scritto.DataInizio);
    QCOMPARE(letto.DataFine, scritto.DataFine);
    QCOMPARE(letto.ContoIva, scritto.ContoIva);
    QCOMPARE(letto.RoundingIva, scritto.RoundingIva);
    QCOMPARE(letto.CC1_RegIva_usaImporto, scritto.CC1_RegIva_usaImporto);
    QCOMPARE(letto.CC2_RegIva_usaImporto, scritto.CC2_RegIva_usaImporto);
    QCOMPARE(letto.CC3_RegIva_usaImporto, scritto.CC3_RegIva_usaImporto);
    QCOMPARE(letto.utenteModificaIvaImportoBaseIs, scritto.utenteModificaIvaImportoBaseIs);
    QCOMPARE(letto.BloccoRegistrazioni_ActualDate, scritto.BloccoRegistrazioni_ActualDate);
    QCOMPARE(letto.BloccoRegistrazioni_Pw, scritto.BloccoRegistrazioni_Pw);
    QCOMPARE(letto.DataRegistrazioneObbligatoria, scritto.DataRegistrazioneObbligatoria);
    QCOMPARE(letto.segnoCCisSegnoImporto, scritto.segnoCCisSegnoImporto);
    QCOMPARE(letto.NomeFileAnnoPrecedente, scritto.NomeFileAnnoPrecedente);
    QCOMPARE(letto.RiprendiDesMovAnnoPrec, scritto.RiprendiDesMovAnnoPrec);
    QCOMPARE(letto.HashFileAnnoPrecedente, scritto.HashFileAnnoPrecedente);
    QCOMPARE(letto.DifferenzaSaldiIniziali, scritto.DifferenzaSaldiIniziali);
    QCOMPARE(letto.DifferenzaDareAvere, scritto.DifferenzaDareAvere);
    QCOMPARE(letto.BudgetDifferenzaDareAvere, scritto.BudgetDifferenzaDareAvere);
    QCOMPARE(letto.DivisaBase, scritto.DivisaBase);
    QCOMPARE(letto.Divisa2, scritto.Divisa2);
    QCOMPARE(letto.ContoUtiliDiCambio, scritto.ContoUtiliDiCambio);
    QCOMPARE(letto.ContoPerditeDiCambio, scritto.ContoPerditeDiCambio);
    QCOMPARE(letto.Divisa2_Molt, scritto.Divisa2_Molt);
    QCOMPARE(letto.Divisa2_Cambio, scritto.Divisa2_Cambio);
    QCOMPARE(letto.usaSegnoMenoComeSeparatoreSegmenti, scritto.usaSegnoMenoComeSeparatoreSegmenti);
    QCOMPARE(letto.DifferenzaMovimenti, scritto.DifferenzaMovimenti);

    // Only the decimals travel; the reader's rounding types stay.
    QCOMPARE(letto.ArrotondaDivisa, CArrotonda(3, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4));
    QCOMPARE(letto.ArrotondaDivisa2, CArrotonda(4, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4));

    const DatiSelezionaPeriodo& g = letto.Giornale;
    QCOMPARE(g.lastPage, 2);
    QVERIFY(g.periodoSpecificato);
    QCOMPARE(g.csPeriodo_DataInizio, QStringLiteral("20240401"));
    QCOMPARE(g.csPeriodo_DataFine, QStringLiteral("20240630"));
    QCOMPARE(g.ncdCampoPerSort, 1001);
    // Frequency and period number have no numbered field.
    QCOMPARE(g.intFrequency, 0);
    QVERIFY(g.csPeriodID.isEmpty());

    const SchedaConto_Parametri& sc = letto.SchedaContoTutte;
    QCOMPARE(sc.csConto, QStringLiteral("1020"));
    QVERIFY(sc.ancheSenzaMovimento);
    QVERIFY(!sc.conFinePagina);
    QVERIFY(!sc.stIntColSez);
    QCOMPARE(sc.lineeMinSez, 7);
    QVERIFY(sc.ordinaAlfabetico);
    QVERIFY(sc.periodo.periodoSpecificato);
    // The written record has an end date but no start date here. The open start must stay empty
    // and not be filled in from the end.
    QVERIFY(sc.periodo.csPeriodo_DataInizio.isEmpty());
    QCOMPARE(sc.periodo.csPeriodo_DataFine, QStringLiteral("20241231"));
    // datiCompilati does not assign this one, so the check shows that the constructed value is
    // still there after the trip.
    QCOMPARE(sc.periodo.ncdCampoPerSort, 1010);
    // The written record held 2 and 4 for this and the next value. Neither comes back, so code
    // that needs these choices cannot take them from the rows.
    QCOMPARE(sc.originType, 1);
    QCOMPARE(sc.tipoContiVisualizza, 31);

    const Clienti_Parametri& cl = letto.Clienti;
    QCOMPARE(cl.csGruppo, QStringLiteral("DEB"));
    QVERIFY(cl.filtraSingoloConto);
    QCOMPARE(cl.csSingoloConto, QStringLiteral("1100"));
    QCOMPARE(cl.csScadenzaFattureInGiorni, 10);
    // Not assigned in datiCompilati: the constructed 30 days must still be there next to the
    // changed terms of 10 and 0.
    QCOMPARE(cl.csPrimoTermineRichiamoInGiorni, 30);
    QCOMPARE(cl.csTerzoTermineRichiamoInGiorni, 0);
    QVERIFY(!cl.journalParam.includiAnnoPrecedente);
    QCOMPARE(cl.journalParam.maxNrAnniPrecedenti, 5);
    QCOMPARE(cl.csArrotondamentoFatturaDivisaBase, QStringLiteral("0.05"));
    QCOMPARE(cl.csCommandLineOpenDocInvoice, QStringLiteral("<DocInvoice>.pdf"));
    // Was true in the written record; the choice does not survive storing.
    QVERIFY(!cl.soloFattureScadute);

    const Fornitori_Parametri& fo = letto.Fornitori;
    QCOMPARE(fo.csGruppo, QStringLiteral("CRED"));
    QVERIFY(!fo.filtraSingoloConto);
    QVERIFY(fo.filtraSingoloDocumento);
    QCOMPARE(fo.csSingoloDocumento, QStringLiteral("F-17"));
    QVERIFY(fo.csCommandLineOpenDocInvoice.isEmpty());
    QCOMPARE(fo.csTestoRegistrazioniPagamento, QStringLiteral("Paid %1"));
    QVERIFY(fo.autoCompleteInvoiceDataIsDisabled);
    QVERIFY(fo.removeGroupbyCustomer);
    // The customers' journal settings were changed to false and 5, while the suppliers' were left
    // alone. Finding true and 2 here shows that the two groups do not mix.
    QVERIFY(fo.journalParam.includiAnnoPrecedente);
    QCOMPARE(fo.journalParam.maxNrAnniPrecedenti, 2);
    QVERIFY(!fo.stampaEstratto);

    // The document-type values are never stored.
    QVERIFY(letto.ConIva);
    QVERIFY(letto.ConMultidivisa);
    QCOMPARE(letto.TipoContabilita, 2);
    QVERIFY(letto.Semplice);
}

// Fills a record with values that are neither empty nor zero and then reads a store without any
// row of its key. Text-row values must all be reset, while the four groups must keep what they
// had.
void DatiBaseContaTest::emptyStoreGivesEmptyValues()
{
    OpzioniCreaCartella opzioni;
    opzioni.conCentriDiCosto = true;
    opzioni.decimaliDivisa = 4;
    opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_EVEN;
    DatiBaseConta d(opzioni);
    d.DivisaBase = QStringLiteral("CHF");
    d.DifferenzaDareAvere = CDecimal(QStringLiteral("3"));
    d.CC2_RegIva_usaImporto = 2;
    d.Giornale.csPeriodo_DataInizio = QStringLiteral("20240101");
    d.SchedaContoTutte.lineeMinSez = 9;
    d.Clienti.csGruppo = QStringLiteral("DEB");
    d.Fornitori.csScadenzaFattureInGiorni = 60;

    RigaList store;
    // Rows of other keys are not this record's.
    store.SysKey_SetValue(QStringLiteral("1"), QStringLiteral("CARTELLA"),
        QStringLiteral("PERIODOCONTA"), QStringLiteral("DataRegistrazioneObbligatoria"));
    d.SysKey_SetVaribiliConValoriSysKey(store);

    // The constructor's defaults do not survive a missing row.
    QVERIFY(!d.DataRegistrazioneObbligatoria);
    QVERIFY(!d.ConCentriDiCosto);
    QVERIFY(!d.utenteModificaIvaImportoBaseIs);
    // Without a decimals row the 4 from the options becomes 0, but the rounding type is kept,
    // since no row ever sets it.
    QCOMPARE(d.ArrotondaDivisa, CArrotonda(0, CArrotonda::ARROT_HALF_EVEN));
    QCOMPARE(d.ArrotondaDivisa2, CArrotonda(0, CArrotonda::ARROT_HALF_EVEN));
    QVERIFY(d.DivisaBase.isEmpty());
    QVERIFY(d.DifferenzaDareAvere.IsZero());
    QCOMPARE(d.CC2_RegIva_usaImporto, 0);

    // Records without a row stay as they were.
    QCOMPARE(d.Giornale.csPeriodo_DataInizio, QStringLiteral("20240101"));
    QCOMPARE(d.SchedaContoTutte.lineeMinSez, 9);
    QCOMPARE(d.Clienti.csGruppo, QStringLiteral("DEB"));
    QCOMPARE(d.Fornitori.csScadenzaFattureInGiorni, 60);
}

// The column testo is the text put in the store, and letto is the text written again after reading
// it. An empty letto stands for false, zero or an empty text, since all of these are written the
// same way. The column warns says that the reading must log a warning.
void DatiBaseContaTest::valueForms_data()
{
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("letto");
    QTest::addColumn<bool>("warns");

    const QString periodo = QStringLiteral("PERIODOCONTA");
    const QString divisa = QStringLiteral("DIVISA");
    const QString valori = QStringLiteral("CONTAVALORI");
    const QString varia = QStringLiteral("VARIA");
    const QString obbligatoria = QStringLiteral("DataRegistrazioneObbligatoria");
    const QString decimali = QStringLiteral("DecimaliImportiDivisa");
    const QString usaImporto = QStringLiteral("CC1_RegIva_usaImporto");
    const QString differenza = QStringLiteral("DifferenzaDareAvere");

    // For these rows a flag is true when the text is not empty, whatever it says, so 0 and no are
    // both read as true and written back as 1. The numbered flags of the groups follow another
    // rule, see recordRowsReadByNumber.
    QTest::newRow("bool 0 is true") << periodo << obbligatoria << "0"
                                    << "1" << false;
    QTest::newRow("bool any text is true") << periodo << obbligatoria << "no"
                                           << "1" << false;
    QTest::newRow("bool empty is false") << periodo << obbligatoria << ""
                                         << "" << false;
    // Integers are read from the leading digits and the rest is dropped: 2x gives 2. With no
    // digits at all the value is 0, which is written back as an empty text.
    QTest::newRow("decimals leading digits") << divisa << decimali << "2x"
                                             << "2" << false;
    QTest::newRow("decimals no digits") << divisa << decimali << "x"
                                        << "" << false;
    // Decimals are not limited to a sensible range when read: -3 and 99 are kept as they are. The
    // rounding must cope with them, which currencyAmountsStayNumbers checks.
    QTest::newRow("decimals negative") << divisa << decimali << "-3"
                                       << "-3" << false;
    QTest::newRow("decimals many") << divisa << decimali << "99"
                                   << "99" << false;
    // A space before the digits is skipped, so this gives 2 and not 0.
    QTest::newRow("int leading digits") << varia << usaImporto << " 2abc"
                                        << "2" << false;
    QTest::newRow("int no digits") << varia << usaImporto << "abc"
                                   << "" << false;
    // The trailing zero must survive. Passing the amount through a floating-point number would
    // give -12.5 and fail here.
    QTest::newRow("decimal kept exactly") << valori << differenza << "-12.50"
                                          << "-12.50" << false;
    // The comma is not accepted as a decimal separator. The whole text is refused, not cut to 12:
    // the amount becomes zero and a warning is logged.
    QTest::newRow("decimal not a number") << valori << differenza << "12,5"
                                          << "" << true;
    // Names of special values must not enter the amounts. This one and infinity below end as zero,
    // and no warning is required for them.
    QTest::newRow("decimal nan") << valori << differenza << "nan"
                                 << "" << false;
    QTest::newRow("decimal infinity") << valori << differenza << "inf"
                                      << "" << false;
    // Dates are kept as plain text: neither the spaces nor the incomplete form is corrected.
    QTest::newRow("text unchanged") << periodo << QStringLiteral("DataInizio") << " 2024-1 "
                                    << " 2024-1 " << false;
}

// Each value is read from its stored text and written back; the written text
// shows what the reader made of it.
void DatiBaseContaTest::valueForms()
{
    QFETCH(QString, sezione);
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    QFETCH(QString, letto);
    QFETCH(bool, warns);

    RigaList store;
    // Writes a complete set of rows first, so that only the row replaced on the next line differs
    // from a fresh record.
    DatiBaseConta(OpzioniCreaCartella()).SysKey_SetSysKeyConValoriVariabili(store);
    store.SysKey_SetValue(testo, kChiave, sezione, nome);

    // Must be announced before the reading that logs it. Qt Test fails the test if an announced
    // message does not arrive, so the warning itself is checked, under either of the two
    // beginnings.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^(Accounting base|CDecimal invalid)")));
    DatiBaseConta d { OpzioniCreaCartella() };
    d.SysKey_SetVaribiliConValoriSysKey(store);

    // A new store, so the text compared below can only come from this writing and not from the one
    // put in above.
    RigaList riscritto;
    d.SysKey_SetSysKeyConValoriVariabili(riscritto);
    QCOMPARE(valore(riscritto, sezione, nome), letto);
}

// An empty stored column means that the decimals come from the creation options; otherwise the
// stored text replaces them and created is only the starting value.
void DatiBaseContaTest::currencyAmountsStayNumbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("created");
    QTest::newRow("file: many decimals") << "99" << 2;
    QTest::newRow("file: past the digits of an amount") << "34" << 2;
    QTest::newRow("file: negative decimals") << "-3" << 2;
    QTest::newRow("file: largest int") << "2147483647" << 2;
    // The smallest int has no positive counterpart, so rounding code that simply changes the sign
    // of negative decimals would overflow here.
    QTest::newRow("file: smallest int") << "-2147483648" << 2;
    // A null QString, not merely an empty one, marks the rows that do not go through a store; the
    // test asks isNull.
    QTest::newRow("options: many decimals") << QString() << 40;
    QTest::newRow("options: negative decimals") << QString() << -3;
}

// The currency decimals come from the file or the creation options as they
// are; whatever they say, an amount rounded by them stays a number, keeps its
// whole units, and a zero shown with them stays a short text.
void DatiBaseContaTest::currencyAmountsStayNumbers()
{
    QFETCH(QString, stored);
    QFETCH(int, created);

    OpzioniCreaCartella opzioni;
    opzioni.decimaliDivisa = created;
    DatiBaseConta d(opzioni);
    int attesi = created;
    if (!stored.isNull()) {
        RigaList store;
        d.SysKey_SetSysKeyConValoriVariabili(store);
        // Both currencies get the same text, because the loop at the end expects the same number
        // of decimals from the two rules.
        for (const char* nome : { "DecimaliImportiDivisa", "DecimaliImportiDivisa2" })
            store.SysKey_SetValue(stored, kChiave, QStringLiteral("DIVISA"), QLatin1String(nome));
        d.SysKey_SetVaribiliConValoriSysKey(store);
        attesi = stored.toInt();
    }
    // Fourteen whole digits and two decimals: large enough to run out of digits when many decimals
    // are asked for, and with a fraction that rounding can change.
    const CDecimal importo(QStringLiteral("98765432101234.56"));
    for (const CArrotonda& regola : { d.ArrotondaDivisa, d.ArrotondaDivisa2 }) {
        // The rule itself keeps the extreme number unchanged; the limits must therefore be applied
        // where an amount is rounded or shown.
        QCOMPARE(regola.decimals(), attesi);
        const CDecimal arrotondato = importo.Arrotonda(regola);
        QVERIFY(arrotondato.IsFinite());
        // Less than one unit may be lost. With -3 decimals, rounding to thousands would give
        // 98765432101000, which is 234.56 away, and would fail.
        QVERIFY2((arrotondato - importo).Abs() < CDecimal(1),
            qPrintable(arrotondato.GetAsQString(false)));
        QVERIFY(!importo.GetAsQString(regola).isEmpty());
        // Padding a zero with every decimal requested would need about two thousand million
        // characters for the largest int, so the length must be bounded.
        QVERIFY(CDecimal(0).GetAsQString(regola, true).size() < 5000);
    }
}

// Writes the same record twice into a store that already has rows. Existing rows of the record
// must be replaced and not added again, and rows of sections it does not use must stay.
void DatiBaseContaTest::writerReplacesAndKeepsOtherRows()
{
    RigaList store;
    const QString indirizzo = QStringLiteral("ADDRESS");
    // Has the same first key part as the record, so the writer must not clear the whole key before
    // it writes.
    store.SysKey_SetValue(QStringLiteral("Main St"), kChiave, indirizzo, QStringLiteral("Street"));
    store.SysKey_SetValue(
        QStringLiteral("old"), kChiave, QStringLiteral("DIVISA"), QStringLiteral("DivisaBase"));

    DatiBaseConta d { OpzioniCreaCartella() };
    d.DivisaBase = QStringLiteral("EUR");
    d.SysKey_SetSysKeyConValoriVariabili(store);
    const int dopoPrima = store.count();
    // An emptied value must also replace the old one. If the writer skipped empty texts, EUR would
    // remain in the store.
    d.DivisaBase.clear();
    d.SysKey_SetSysKeyConValoriVariabili(store);

    QCOMPARE(store.count(), dopoPrima);
    // The address row, 40 text rows and 4 group rows make 45. The old DivisaBase row is one of the
    // 40, so a duplicate would give 46.
    QCOMPARE(store.count(), 1 + int(sizeof(kRighe) / sizeof(kRighe[0])) + 4);
    QCOMPARE(valore(store, indirizzo, QStringLiteral("Street")), QStringLiteral("Main St"));
    // Checked apart from the text, since valore alone cannot tell an empty row from one that was
    // removed.
    QVERIFY(store.SysKey_IsKeySet(
        kChiave, QStringLiteral("DIVISA"), QStringLiteral("DivisaBase"), QString()));
    QVERIFY(valore(store, QStringLiteral("DIVISA"), QStringLiteral("DivisaBase")).isEmpty());
}

// Unlike the keyed values, a record's flags are integers: "0" is false.
void DatiBaseContaTest::recordRowsReadByNumber()
{
    RigaList store;
    ContCampo giornale;
    // Fields are addressed by number: 20 is the start date of the period, 22 the flag for a chosen
    // period and 23 the sort field. Changing these numbers would make rows already stored
    // unreadable.
    giornale.CampoDatiSet(20, QStringLiteral("20240101"));
    giornale.CampoDatiSet(22, QStringLiteral("0"));
    giornale.CampoDatiSet(23, QStringLiteral("abc"));
    QVERIFY(store.SysKey_ContCampoSet(giornale, kChiave, QStringLiteral("GIORNALE"), QString()));
    ContCampo clienti;
    // Any number other than 0 makes a flag true, not only 1.
    clienti.CampoDatiSet(21, QStringLiteral("2"));
    clienti.CampoDatiSet(25, QStringLiteral("x"));
    QVERIFY(store.SysKey_ContCampoSet(clienti, kChiave, QStringLiteral("CLIENTI"), QString()));

    DatiBaseConta d { OpzioniCreaCartella() };
    // Set to true beforehand, so the check proves that the stored 0 clears it.
    d.Giornale.periodoSpecificato = true;
    d.SysKey_SetVaribiliConValoriSysKey(store);

    QCOMPARE(d.Giornale.csPeriodo_DataInizio, QStringLiteral("20240101"));
    QVERIFY(!d.Giornale.periodoSpecificato);
    QCOMPARE(d.Giornale.ncdCampoPerSort, 0);
    QVERIFY(d.Clienti.filtraSingoloConto);
    // A text without digits gives 0 and does not fall back to the constructed 30.
    QCOMPARE(d.Clienti.csScadenzaFattureInGiorni, 0);
    // Absent numbered fields read as empty, false or 0.
    QCOMPARE(d.Clienti.csPrimoTermineRichiamoInGiorni, 0);
    // Once a group has a row, the whole group is taken from it: the constructed link text is
    // replaced by an empty one because field 29 is absent.
    QVERIFY(d.Clienti.csCommandLineOpenDocInvoice.isEmpty());
    QCOMPARE(d.Clienti.journalParam.maxNrAnniPrecedenti, 0);
    // The suppliers' record has no row and keeps its defaults.
    QCOMPARE(d.Fornitori.csPrimoTermineRichiamoInGiorni, 30);
}

// Makes the class known to the test registry. The moc file is included after it because the class
// is declared in a source file; without that include the functions behind Q_OBJECT would have no
// definition.
KIVARA_REGISTER_TEST(DatiBaseContaTest)

#include "tst_datibaseconta.moc"
