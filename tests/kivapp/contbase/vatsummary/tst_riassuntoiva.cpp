/*
 * Runs the VAT summary of a small double-entry book through FaiRiassuntoIva and reads the finished
 * table back by description or group code. LibroIva builds the book and calculates it once; a test
 * then changes tables or options, recalculates where amounts depend on the change, and runs the
 * summary, which lands in tabRiassuntoIva. Rows hang together by codes: column 1136 of a row names
 * the group it counts into, and that group's own row has the name in 1135. Each test has a book of
 * its own.
 */
#include "base/document/kivcartella.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/vatsummary/riassuntoiva.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/scopedmanagers.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// A small double-entry file with VAT: a recoverable code V8 and a due code
// D8, both at 8% on account 2200; a purchase of 108 with V8 on 10 January
// and a sale of 216 with D8 on 20 February. Main thread.
struct LibroIva : LibroContabile
{
    // Many expected totals rest on this book. The VAT is contained in the amounts: 108.00 at 8%
    // holds 8.00 on 100.00, and 216.00 holds 16.00 on 200.00, so the balance is 8.00 - 16.00 =
    // -8.00.
    explicit LibroIva(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : LibroContabile(opzioni)
    {
        // Tests ask valido() before they touch motore, so a book without an engine only has to get
        // through this constructor.
        if (!motore)
            return;
        // Emptying the tables first puts V8 in row 0 and D8 in row 1 of the codes, row numbers
        // that other tests write to directly.
        for (KDTabDati* t : { motore->tabConti, motore->tabMov, motore->tabIvaCod })
            svuota(t);
        for (const char* conto : { "1000", "2200", "3000", "4000" })
            aggiungi(motore->tabConti, { { 1011, conto }, { 1012, QStringLiteral("A") + conto } });
        aggiungi(motore->tabIvaCod,
            { { 1011, "V8" }, { 1012, "Purchases" }, { 1016, "8.00" }, { 1017, "2200" } });
        aggiungi(motore->tabIvaCod,
            { { 1011, "D8" }, { 1012, "Sales" }, { 1015, "1" }, { 1016, "8.00" },
                { 1017, "2200" } });
        aggiungi(motore->tabMov,
            { { 1010, "20200110" }, { 1012, "purchase" }, { 1350, "4000" }, { 1351, "1000" },
                { 1352, "108.00" }, { 1111, "V8" } });
        aggiungi(motore->tabMov,
            { { 1010, "20200220" }, { 1012, "sale" }, { 1350, "1000" }, { 1351, "3000" },
                { 1352, "216.00" }, { 1111, "D8" } });
        // The summary takes the VAT amounts from the transactions, so they must be worked out
        // before it runs. A test that changes a rate, a currency setting or a blocking date
        // repeats this call.
        motore->RicalcolaTutto();
    }

    // The row whose field holds the value, or -1.
    int rowOf(int ncd, const QString& valore) const
    {
        int riga = -1;
        return motore->tabRiassuntoIva->GetRigheMap(KDTabDati::ListaBase)
                   ->GetNrRiga(ncd, valore, riga)
            ? riga
            : -1;
    }

    QString at(int riga, int ncd) const { return cella(motore->tabRiassuntoIva, riga, ncd); }
};

// A progress service whose clock runs fast enough that every step reports.
class EveryStepWaitTool : public WaitTool
{
protected:
    // Each reading is 1000 later than the one before, 1000, 2000, 3000, so the time since the last
    // report looks long at each step.
    qint64 clockMs() const override { return now += 1000; }

private:
    // Mutable because clockMs() is const and still has to move it on.
    mutable qint64 now = 0;
};

// A multi-currency book in base CHF of two decimals, its second currency
// EUR of three at 0.333, every account in CHF.
OpzioniCreaCartella twoCurrencyOptions()
{
    // Takes the double-entry VAT options and changes only the type, which gives the book its
    // exchange-rate table as well.
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(100, 130, 130);
    return opzioni;
}

void inTwoCurrencies(ContBase* m)
{
    // These settings must be in place before RicalcolaTutto, which makes the second-currency
    // amounts. LibroIva has already calculated once without them, so the caller has to do it
    // again.
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    m->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    m->datiBaseConta.ArrotondaDivisa2 = CArrotonda(3, CArrotonda::ARROT_HALF_UP);
    // A single rate is left, EUR against CHF at 0.333: 8.00 francs give 2.664, which needs the
    // three decimals set above.
    LibroContabile::svuota(m->tabCambi);
    LibroContabile::aggiungi(m->tabCambi, { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "0.333" } });
    // LibroIva adds its accounts without a currency, so it is written into each row here.
    for (int r = 0; r < m->tabConti->GetNrRighe(); ++r)
        m->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(r, 1050, "CHF");
}

} // namespace

// The VAT summary of a small file, run through the engine's entry point.
class RiassuntoIvaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slots in the order of this list, and a slot ending in _data supplies the
    // rows for the slot of the same name. With a book built anew in each test, moving an entry
    // changes no result.
    void predefinedLayout();
    void options_data();
    void options();
    void signs_data();
    void signs();
    void unknownCodeIsReportedAndLeftOut();
    void undatedRowsOnlyWithoutAStart();
    void rowsKeptFromPostingShowNoAmounts();
    void eachRowTotalsIntoItsOwnAccountsGroup();
    void secondCurrency();
    void balancesEqualThoseReadFromTheTexts();
    void transactionsCarryingTheSummarysCodeFields();
    void vatNumbersOfTheAccounts();
    void badCodesAreLeftOut_data();
    void badCodesAreLeftOut();
    void ratesThatAreNoNumbers();
    void groupLoopsAreReported();
    void thousandsOfListedCodes();
    void oneGroupKeepsItsCodesUnderIt();
    void ratesSortInDecimal();
    void incomeExpenseFile();
    void fileWithoutVatHasNoSummary();
    void rowStagesShowDataPreparation();
};

// Follows the rows up the layout: the purchase counts into "_c_V8" and that total into
// "_rec_8.00"; "_rec_" and "_due_" then gather the two sides, and "_tot_" closes the table.
void RiassuntoIvaTest::predefinedLayout()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    KivCartella* cartella = libro.motore->GetCartella();
    // Filling the book may have marked it as modified; with the mark cleared here, it can only
    // come from the summary.
    cartella->SetModified(false);
    RiassuntoIva_Parametri parametri;
    // The result is the engine's own table and not a copy, so a later run changes what this
    // pointer shows.
    KDTabDati* tabella = libro.motore->FaiRiassuntoIva(parametri);
    QCOMPARE(tabella, libro.motore->tabRiassuntoIva);
    // Its rows kept by an extraction, the table and the book have changed.
    QVERIFY(tabella->IsModified());
    QVERIFY(cartella->IsModified());

    const int acquisto = libro.rowOf(1012, QStringLiteral("purchase"));
    const int vendita = libro.rowOf(1012, QStringLiteral("sale"));
    // Both rows have to exist before their cells are read; QVERIFY leaves the function at once
    // when one is -1.
    QVERIFY(acquisto >= 0 && vendita >= 0);
    QCOMPARE(libro.at(acquisto, 1132), QStringLiteral("8.00"));
    // The VAT stands in one of two columns by the kind of code, 1132 for V8 and 1133 for D8, and
    // the other stays empty. 1134 is the first minus the second, so 8.00 for the purchase and
    // -16.00 for the sale.
    QVERIFY(libro.at(acquisto, 1133).isEmpty());
    QCOMPARE(libro.at(acquisto, 1134), QStringLiteral("8.00"));
    QCOMPARE(libro.at(acquisto, 1136), QStringLiteral("_c_V8"));
    QCOMPARE(libro.at(vendita, 1133), QStringLiteral("16.00"));
    QCOMPARE(libro.at(vendita, 1134), QStringLiteral("-16.00"));

    const int codice = libro.rowOf(1135, QStringLiteral("_c_V8"));
    QVERIFY(codice > acquisto);
    QCOMPARE(libro.at(codice, 1132), QStringLiteral("8.00"));
    QCOMPARE(libro.at(codice, 1136), QStringLiteral("_rec_8.00"));
    QVERIFY(libro.at(codice, 1012).contains(QStringLiteral("V8 Purchases")));
    const int recupero = libro.rowOf(1135, QStringLiteral("_rec_"));
    QCOMPARE(libro.at(recupero, 1134), QStringLiteral("8.00"));
    const int dovuto = libro.rowOf(1135, QStringLiteral("_due_"));
    QCOMPARE(libro.at(dovuto, 1133), QStringLiteral("16.00"));
    QCOMPARE(libro.at(dovuto, 1134), QStringLiteral("-16.00"));
    const int totale = libro.rowOf(1135, QStringLiteral("_tot_"));
    QCOMPARE(totale, tabella->GetNrRighe() - 1);
    QCOMPARE(libro.at(totale, 1132), QStringLiteral("8.00"));
    QCOMPARE(libro.at(totale, 1133), QStringLiteral("16.00"));
    QCOMPARE(libro.at(totale, 1134), QStringLiteral("-8.00"));
    // The taxable amount is left empty on the grand total, rather than setting the purchase's
    // 100.00 against the sale's 200.00.
    QVERIFY(libro.at(totale, 1100).isEmpty());

    // The table opens with the empty row of the overall total.
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    QVERIFY(righe->at(0)->CampoDatiGetString(1135).isEmpty());
    QVERIFY(righe->at(0)->CampoDatiGetString(1012).isEmpty());
    for (int i = 0; i < righe->count(); ++i)
        QCOMPARE(righe->at(i)->protezione, TipoRiga::Protetta);
    QVERIFY(tabella->GetHeader().startsWith(QStringLiteral("VAT report")));
}

void RiassuntoIvaTest::options_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<QStringList>("presenti");
    QTest::addColumn<QStringList>("assenti");

    // A single code gives its rows and its own total, without the totals of the two sides or the
    // grand total.
    QTest::newRow("one code") << "codice" << QStringList { "sale", "_c_D8" }
                              << QStringList { "purchase", "_c_V8", "_due_", "_rec_", "_tot_" };
    // The rate totals hang under "_due_" and "_rec_", which this mode never makes.
    QTest::newRow("two codes") << "dueCodici"
                               << QStringList { "sale", "purchase", "_c_D8", "_c_V8", "_due_8.00",
                                      "_rec_8.00" }
                               << QStringList { "_due_", "_rec_", "_tot_" };
    QTest::newRow("totals only") << "senzamov"
                                 << QStringList { "_c_V8", "_c_D8", "_rec_8.00", "_due_8.00",
                                        "_rec_", "_due_", "_tot_" }
                                 << QStringList { "purchase", "sale" };
    // The end of January shuts out the sale of 20 February, and the totals left without rows go
    // with it.
    QTest::newRow("January") << "periodo" << QStringList { "purchase", "_c_V8", "_tot_" }
                             << QStringList { "sale", "_c_D8", "_due_8.00" };
    // The same month, but "_c_D8" and "_due_8.00" stay although no row counts into them.
    QTest::newRow("January keeping empty totals")
        << "vuoti" << QStringList { "purchase", "_c_V8", "_c_D8", "_due_8.00" }
        << QStringList { "sale" };
    // The account total of a row is that of the account its VAT goes with.
    QTest::newRow("per account") << "conti" << QStringList { "_a_4000_c_V8", "purchase" }
                                 << QStringList { "_a_2200_c_V8" };
}

void RiassuntoIvaTest::options()
{
    QFETCH(QString, opzione);
    QFETCH(QStringList, presenti);
    QFETCH(QStringList, assenti);

    LibroIva libro;
    QVERIFY(libro.valido());
    RiassuntoIva_Parametri parametri;
    // An option name without a branch here would run with the default parameters, so a new data
    // row needs its own branch.
    if (opzione == QLatin1String("codice")) {
        parametri.singoloCodice = true;
        parametri.csSingoloCodice = QStringLiteral("D8");
    } else if (opzione == QLatin1String("dueCodici")) {
        parametri.singoloCodice = true;
        parametri.csSingoloCodice = QStringLiteral("V8;D8");
    } else if (opzione == QLatin1String("senzamov")) {
        parametri.includiMov = false;
    } else if (opzione == QLatin1String("periodo") || opzione == QLatin1String("vuoti")) {
        // "periodo" and "vuoti" share the period and differ only in whether empty groups are kept.
        parametri.periodo.SetPeriodo(QStringLiteral("20200101"), QStringLiteral("20200131"));
        parametri.tieniGruppiVuoti = opzione == QLatin1String("vuoti");
    } else if (opzione == QLatin1String("conti")) {
        parametri.includiConti = true;
    }
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    // Looks in both columns, descriptions in 1012 and group codes in 1135, so the data can name
    // transactions and totals alike.
    const auto trovato = [&](const QString& testo) {
        return libro.rowOf(1012, testo) >= 0 || libro.rowOf(1135, testo) >= 0;
    };
    for (const QString& testo : presenti)
        QVERIFY2(trovato(testo), qPrintable(testo));
    for (const QString& testo : assenti)
        QVERIFY2(!trovato(testo), qPrintable(testo));
    // Without the VAT rows their totals stay.
    if (opzione == QLatin1String("senzamov"))
        QCOMPARE(
            libro.at(libro.rowOf(1135, QStringLiteral("_tot_")), 1134), QStringLiteral("-8.00"));
}

// With V8 the 100.00 contains 100 * 8 / 108 = 7.407, rounded to 7.41, which leaves 92.59 as
// taxable amount. For "-ZD" the minus and the due code each turn the sign, so the two cancel out
// and 100.00 stays positive.
void RiassuntoIvaTest::signs_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<int>("colonnaIva");
    QTest::addColumn<QString>("iva");
    QTest::addColumn<QString>("imponibile");

    // Z0 and ZD are 0% codes, recoverable and due; the amount is 100. A
    // non-zero VAT amount gives the taxable amount its sign; without one a
    // leading minus and a due code each turn it.
    QTest::newRow("recoverable") << "V8" << 1132 << "7.41"
                                 << "92.59";
    QTest::newRow("recoverable with minus") << "-V8" << 1132 << "-7.41"
                                            << "-92.59";
    QTest::newRow("zero rate, recoverable") << "Z0" << 1132 << ""
                                            << "100.00";
    QTest::newRow("zero rate, due") << "ZD" << 1133 << ""
                                    << "-100.00";
    QTest::newRow("zero rate, recoverable with minus") << "-Z0" << 1132 << ""
                                                       << "-100.00";
    QTest::newRow("zero rate, due with minus") << "-ZD" << 1133 << ""
                                               << "100.00";
}

void RiassuntoIvaTest::signs()
{
    QFETCH(QString, codice);
    QFETCH(int, colonnaIva);
    QFETCH(QString, iva);
    QFETCH(QString, imponibile);

    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // What makes ZD a due code is its 1015 set to "1", as with D8; Z0 leaves that field out.
    LibroContabile::aggiungi(m->tabIvaCod, { { 1011, "Z0" }, { 1016, "0" }, { 1017, "2200" } });
    LibroContabile::aggiungi(
        m->tabIvaCod, { { 1011, "ZD" }, { 1015, "1" }, { 1016, "0" }, { 1017, "2200" } });
    LibroContabile::aggiungi(m->tabMov,
        { { 1010, "20200301" }, { 1012, "case" }, { 1350, "4000" }, { 1351, "1000" },
            { 1352, "100.00" }, { 1111, codice } });
    m->RicalcolaTutto();
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));
    const int riga = libro.rowOf(1012, QStringLiteral("case"));
    QVERIFY(riga >= 0);
    QCOMPARE(libro.at(riga, colonnaIva), iva);
    // A code fills at most one of the two VAT columns, so the one not expected must be empty. At
    // zero rate both are, with no "0.00" written.
    QVERIFY(libro.at(riga, colonnaIva == 1132 ? 1133 : 1132).isEmpty());
    QCOMPARE(libro.at(riga, 1100), imponibile);
    // Counted under the code without its minus.
    QCOMPARE(libro.at(riga, 1136), QStringLiteral("_c_") + codice.mid(codice.startsWith('-')));
}

// Whether an undated row counts hangs on the start of the period: with no start it is listed, with
// a start and an open end it is not, while the dated sale stays in both runs.
void RiassuntoIvaTest::undatedRowsOnlyWithoutAStart()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    LibroContabile::aggiungi(libro.motore->tabMov,
        { { 1012, "undated" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "54.00" },
            { 1111, "V8" } });
    libro.motore->RicalcolaTutto();
    RiassuntoIva_Parametri parametri;
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    QVERIFY(libro.rowOf(1012, QStringLiteral("undated")) >= 0);
    QVERIFY(libro.rowOf(1012, QStringLiteral("sale")) >= 0);

    // The same book is summarised again without a recalculation, and the row now absent shows that
    // rows of the first run do not linger.
    parametri.periodo.SetPeriodo(QStringLiteral("20200101"), QString());
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    QCOMPARE(libro.rowOf(1012, QStringLiteral("undated")), -1);
    QVERIFY(libro.rowOf(1012, QStringLiteral("sale")) >= 0);
}

// Rows of one code on accounts in turn: each row names its own account's
// group, and each group totals its own rows alone.
void RiassuntoIvaTest::eachRowTotalsIntoItsOwnAccountsGroup()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // The rows alternate between 4000 and 3000, so a group carried over from the row before would
    // show at once. At 8% they contain 0.80, 1.60, 2.40 and 3.20, all different, so a row counted
    // into the wrong group changes its sum.
    const char* righe[][3] = { { "20200111", "4000", "10.80" }, { "20200112", "3000", "21.60" },
        { "20200113", "4000", "32.40" }, { "20200114", "3000", "43.20" } };
    for (const auto& r : righe)
        LibroContabile::aggiungi(m->tabMov,
            { { 1010, r[0] }, { 1350, r[1] }, { 1351, "1000" }, { 1352, r[2] }, { 1111, "V8" } });
    m->RicalcolaTutto();
    RiassuntoIva_Parametri parametri;
    parametri.includiConti = true;
    QVERIFY(m->FaiRiassuntoIva(parametri));
    const RigaList& lista = *m->tabRiassuntoIva->GetRigheMap(KDTabDati::ListaBase);
    // The expected totals are added up from the listed rows instead of being written down, so the
    // check follows whichever account 1123 names.
    QMap<QString, CDecimal> somme;
    QSet<QString> conti;
    for (int r = 0; r < lista.count(); ++r) {
        const TipoRiga& riga = *lista.at(r);
        if (riga.CampoDatiGetString(1111) != QLatin1String("V8"))
            continue;
        const QString conto = riga.CampoDatiGetString(1123);
        conti.insert(conto);
        QCOMPARE(
            riga.CampoDatiGetString(1136), QStringLiteral("_a_") + conto + QStringLiteral("_c_V8"));
        // A group not met before starts from a default CDecimal, which QMap::operator[] inserts.
        somme[riga.CampoDatiGetString(1136)] += CDecimal(riga.CampoDatiGetString(1117));
    }
    // Rows on more than one account, or the case is not reached.
    QVERIFY(conti.size() >= 2);
    for (auto it = somme.cbegin(); it != somme.cend(); ++it) {
        const int gruppo = libro.rowOf(1135, it.key());
        QVERIFY2(gruppo >= 0, qPrintable(it.key()));
        QCOMPARE(CDecimal(libro.at(gruppo, 1117)), it.value());
    }
}

// A row dated up to the blocking date, and an undated one while dates are
// required, post nothing: they stay listed without amounts; rows after the
// blocking date keep theirs.
void RiassuntoIvaTest::rowsKeptFromPostingShowNoAmounts()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    LibroContabile::aggiungi(libro.motore->tabMov,
        { { 1012, "undated" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "54.00" },
            { 1111, "V8" } });
    // The blocking date of 31 January catches the purchase of 10 January and not the sale of 20
    // February. Both settings must come before RicalcolaTutto, as the book's first calculation has
    // already given the purchase its 8.00.
    libro.motore->datiBaseConta.DataRegistrazioneObbligatoria = true;
    libro.motore->datiBaseConta.BloccoRegistrazioni_ActualDate = QStringLiteral("20200131");
    libro.motore->RicalcolaTutto();
    RiassuntoIva_Parametri parametri;
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    for (const char* bloccata : { "purchase", "undated" }) {
        const int riga = libro.rowOf(1012, QLatin1String(bloccata));
        QVERIFY2(riga >= 0, bloccata);
        for (const int ncd : { 1100, 1115, 1132, 1133, 1134 })
            QVERIFY2(libro.at(riga, ncd).isEmpty(), bloccata);
    }
    const int vendita = libro.rowOf(1012, QStringLiteral("sale"));
    QCOMPARE(libro.at(vendita, 1133), QStringLiteral("16.00"));
    // Only the sale counts now, so the balance is -16.00 and not the usual -8.00.
    QCOMPARE(libro.at(libro.rowOf(1135, QStringLiteral("_tot_")), 1134), QStringLiteral("-16.00"));
}

// A VAT row without a VAT number of its own takes that of its first account
// that has one; without any account's number no row gets one.
void RiassuntoIvaTest::vatNumbersOfTheAccounts()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    LibroContabile::aggiungi(m->tabMov,
        { { 1010, "20200305" }, { 1012, "own" }, { 1350, "3000" }, { 1351, "1000" },
            { 1352, "54.00" }, { 1111, "V8" }, { 1118, "OWN-1" } });
    m->RicalcolaTutto();
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));
    for (const char* riga : { "purchase", "sale" })
        QVERIFY2(libro.at(libro.rowOf(1012, QLatin1String(riga)), 1118).isEmpty(), riga);
    QCOMPARE(libro.at(libro.rowOf(1012, QStringLiteral("own")), 1118), QStringLiteral("OWN-1"));

    int conto = -1;
    QVERIFY(m->tabConti->GetNrRiga(1011, QStringLiteral("3000"), conto));
    // Written after the recalculation and not followed by another, so the summary has to look up
    // the account's number when it runs.
    m->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(conto, 1040, "CHE-3000");
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));
    // The purchase touches 4000 and 1000 and gets nothing. The sale names 1000 first, which has no
    // number, and so takes that of 3000. The row "own" is on 3000 as well but keeps OWN-1.
    QVERIFY(libro.at(libro.rowOf(1012, QStringLiteral("purchase")), 1118).isEmpty());
    QCOMPARE(libro.at(libro.rowOf(1012, QStringLiteral("sale")), 1118), QStringLiteral("CHE-3000"));
    QCOMPARE(libro.at(libro.rowOf(1012, QStringLiteral("own")), 1118), QStringLiteral("OWN-1"));
}

// The second-currency columns follow the base ones at 0.333: the sale's 16.00 gives 5.328 and its
// taxable 200.00 gives 66.600, the latter with a minus because D8 is a due code.
void RiassuntoIvaTest::secondCurrency()
{
    // Base CHF with two decimals; the second currency EUR keeps three.
    LibroIva libro(twoCurrencyOptions());
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // inTwoCurrencies() empties and fills tabCambi, so the table has to be there first.
    QVERIFY(m->datiBaseConta.ConMultidivisa && m->tabCambi);
    inTwoCurrencies(m);
    m->RicalcolaTutto();
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));

    const int acquisto = libro.rowOf(1012, QStringLiteral("purchase"));
    const int vendita = libro.rowOf(1012, QStringLiteral("sale"));
    QVERIFY(acquisto >= 0 && vendita >= 0);
    QCOMPARE(libro.at(acquisto, 1132), QStringLiteral("8.00"));
    QCOMPARE(libro.at(acquisto, 1138), QStringLiteral("2.664"));
    QCOMPARE(libro.at(acquisto, 1137), QStringLiteral("33.300"));
    QVERIFY(libro.at(acquisto, 1139).isEmpty());
    QCOMPARE(libro.at(acquisto, 1140), QStringLiteral("2.664"));
    QCOMPARE(libro.at(vendita, 1139), QStringLiteral("5.328"));
    QCOMPARE(libro.at(vendita, 1137), QStringLiteral("-66.600"));
    QCOMPARE(libro.at(vendita, 1140), QStringLiteral("-5.328"));

    const int dovuto = libro.rowOf(1135, QStringLiteral("_due_"));
    QCOMPARE(libro.at(dovuto, 1139), QStringLiteral("5.328"));
    QCOMPARE(libro.at(dovuto, 1137), QStringLiteral("-66.600"));
    const int totale = libro.rowOf(1135, QStringLiteral("_tot_"));
    QCOMPARE(libro.at(totale, 1138), QStringLiteral("2.664"));
    QCOMPARE(libro.at(totale, 1139), QStringLiteral("5.328"));
    // The balance in the second currency keeps that currency's decimals.
    QCOMPARE(libro.at(totale, 1140), QStringLiteral("-2.664"));
    QVERIFY(libro.at(totale, 1137).isEmpty());
    QCOMPARE(libro.at(totale, 1134), QStringLiteral("-8.00"));
}

// An empty message column means that the row is left out in silence. "--V8" loses one minus, as
// "-V8" would, and the "-V8" that remains matches no code; the message shows this remainder, just
// as "[x]" is reported without its brackets.
void RiassuntoIvaTest::badCodesAreLeftOut_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("messaggio");

    QTest::newRow("minus alone") << "-"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("brackets") << "[x]"
                              << "x";
    QTest::newRow("minus twice") << "--V8"
                                 << "-V8";
}

void RiassuntoIvaTest::badCodesAreLeftOut()
{
    QFETCH(QString, codice);
    QFETCH(QString, messaggio);

    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    const int movimento = LibroContabile::aggiungi(m->tabMov,
        { { 1010, "20200301" }, { 1012, "odd" }, { 1350, "4000" }, { 1351, "1000" },
            { 1352, "10.00" }, { 1111, codice } });
    m->RicalcolaTutto();
    // Cleared after the recalculation, so that its messages are not counted with those of the
    // summary.
    libro.messaggi.ClearList();
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));
    QCOMPARE(libro.rowOf(1012, QStringLiteral("odd")), -1);
    const QList<TipoMessaggio> messaggi = libro.messaggiDi(m->tabMov, movimento);
    if (messaggio.isEmpty()) {
        QCOMPARE(messaggi.count(), 0);
    } else {
        QCOMPARE(messaggi.count(), 1);
        QCOMPARE(messaggi.first().valore, messaggio);
    }
    // The rest of the summary is untouched.
    QCOMPARE(libro.at(libro.rowOf(1135, QStringLiteral("_tot_")), 1134), QStringLiteral("-8.00"));
}

// E0 has no rate and NN has "abc". Such codes still get their rows and a rate group, named after
// the text as it stands, and neither moves the balance from -8.00.
void RiassuntoIvaTest::ratesThatAreNoNumbers()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    LibroContabile::aggiungi(m->tabIvaCod, { { 1011, "E0" }, { 1017, "2200" } });
    LibroContabile::aggiungi(m->tabIvaCod, { { 1011, "NN" }, { 1016, "abc" }, { 1017, "2200" } });
    for (const char* codice : { "E0", "NN" })
        LibroContabile::aggiungi(m->tabMov,
            { { 1010, "20200301" }, { 1012, codice }, { 1350, "4000" }, { 1351, "1000" },
                { 1352, "10.00" }, { 1111, codice } });
    m->RicalcolaTutto();
    RiassuntoIva_Parametri parametri;
    // Empty groups are kept so that the check does not depend on whether these codes bring any
    // amounts.
    parametri.tieniGruppiVuoti = true;
    QVERIFY(m->FaiRiassuntoIva(parametri));
    // An empty rate totals as "0.0"; both sort as zero.
    for (const char* gruppo : { "_rec_0.0", "_rec_abc" }) {
        const int riga = libro.rowOf(1135, QLatin1String(gruppo));
        QVERIFY2(riga >= 0, gruppo);
        QCOMPARE(libro.at(riga, 902), QStringLiteral("0"));
    }
    QVERIFY(libro.rowOf(1012, QStringLiteral("E0")) >= 0);
    QVERIFY(libro.rowOf(1012, QStringLiteral("NN")) >= 0);
    QCOMPARE(libro.at(libro.rowOf(1135, QStringLiteral("_tot_")), 1134), QStringLiteral("-8.00"));
}

// V8 sits under G1 and D8 under G2, and each group names the other as the one above it, so a walk
// upwards goes G1, G2, G1 and finds no top.
void RiassuntoIvaTest::groupLoopsAreReported()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    RigaList* codici = m->tabIvaCod->GetRigheMap(KDTabDati::ListaBase);
    codici->CampoDatiSet(0, 1013, QStringLiteral("G1"));
    codici->CampoDatiSet(1, 1013, QStringLiteral("G2"));
    LibroContabile::aggiungi(m->tabIvaCod, { { 1010, "G1" }, { 1013, "G2" } });
    LibroContabile::aggiungi(m->tabIvaCod, { { 1010, "G2" }, { 1013, "G1" } });
    RiassuntoIva_Parametri parametri;
    parametri.gruppiUtente = true;
    libro.messaggi.ClearList();
    QVERIFY(m->FaiRiassuntoIva(parametri));
    // The loop is reported on the summary, which still lists the VAT rows
    // (the group totals are refused as a whole).
    const QList<TipoMessaggio> messaggi = libro.messaggiDi(m->tabRiassuntoIva, -1);
    QCOMPARE(messaggi.count(), 1);
    // Which group of the loop is met first is left open, so either name passes.
    QVERIFY(messaggi.first().valore == QLatin1String("G1")
        || messaggi.first().valore == QLatin1String("G2"));
    QVERIFY(libro.rowOf(1012, QStringLiteral("purchase")) >= 0);
    QVERIFY(libro.rowOf(1012, QStringLiteral("sale")) >= 0);

    // A chosen group inside the loop ends too.
    parametri.gruppiUtente = false;
    parametri.singoloGruppo = true;
    parametri.csSingoloGruppo = QStringLiteral("G1");
    // Coming back at all is part of the check: a walk round the loop without a stop would hang
    // here.
    QVERIFY(m->FaiRiassuntoIva(parametri));
    QVERIFY(libro.rowOf(1135, QStringLiteral("G1")) >= 0);
}

// A long list must not cost a row its match: V8 stands at index 2500 among 5000 codes that the
// book does not have. D8 is not listed, so the sale stays out.
void RiassuntoIvaTest::thousandsOfListedCodes()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    QStringList codici;
    for (int i = 0; i < 5000; ++i)
        codici << QStringLiteral("K%1").arg(i);
    codici.insert(2500, QStringLiteral("V8"));
    RiassuntoIva_Parametri parametri;
    parametri.singoloCodice = true;
    parametri.csSingoloCodice = codici.join(QLatin1Char(';'));
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    QVERIFY(libro.rowOf(1012, QStringLiteral("purchase")) >= 0);
    QCOMPARE(libro.rowOf(1012, QStringLiteral("sale")), -1);
}

// V8 is put under G1 while D8 has no group, so the sale is left out. The code total and the group
// total both read 8.00 because G1 holds a single code.
void RiassuntoIvaTest::oneGroupKeepsItsCodesUnderIt()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    RigaList* codici = libro.motore->tabIvaCod->GetRigheMap(KDTabDati::ListaBase);
    codici->CampoDatiSet(0, 1013, QStringLiteral("G1"));
    LibroContabile::aggiungi(libro.motore->tabIvaCod, { { 1010, "G1" }, { 1012, "Group one" } });
    // Emptied here so that a message found at the end can only come from the summary.
    libro.messaggi.ClearList();
    RiassuntoIva_Parametri parametri;
    parametri.singoloGruppo = true;
    parametri.csSingoloGruppo = QStringLiteral("G1");
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    QVERIFY(libro.rowOf(1012, QStringLiteral("purchase")) >= 0);
    QCOMPARE(libro.rowOf(1012, QStringLiteral("sale")), -1);
    const int codice = libro.rowOf(1135, QStringLiteral("_c_V8"));
    QVERIFY(codice >= 0);
    QCOMPARE(libro.at(codice, 1132), QStringLiteral("8.00"));
    // The chosen group totals the codes kept under it.
    const int gruppo = libro.rowOf(1135, QStringLiteral("G1"));
    QVERIFY(gruppo >= 0);
    QCOMPARE(libro.at(gruppo, 1132), QStringLiteral("8.00"));
    // Nothing hangs under groups this mode never makes.
    QCOMPARE(libro.messaggi.GetListaMessaggi().size(), 0);
}

// The sort value in 902 is the rate times 100. In binary floating point 2.30 * 100 comes out as
// 229.99999999999997, which cut to an integer is 229, so the product has to be taken in decimal to
// give 230.
void RiassuntoIvaTest::ratesSortInDecimal()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    libro.motore->tabIvaCod->GetRigheMap(KDTabDati::ListaBase)
        ->CampoDatiSet(0, 1016, QStringLiteral("2.30"));
    // The rate of a code in use has changed, so the purchase's VAT has to be worked out anew
    // before the summary.
    libro.motore->RicalcolaTutto();
    RiassuntoIva_Parametri parametri;
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    const int aliquota = libro.rowOf(1135, QStringLiteral("_rec_2.30"));
    QVERIFY(aliquota >= 0);
    QCOMPARE(libro.at(aliquota, 902), QStringLiteral("230"));
}

// A code missing from the codes table gives exactly one message, placed on the transaction and not
// on the summary. Its value is the code and its column 1111, which together point at the cell to
// correct.
void RiassuntoIvaTest::unknownCodeIsReportedAndLeftOut()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    const int movimento = LibroContabile::aggiungi(
        m->tabMov, { { 1010, "20200301" }, { 1012, "stray" }, { 1352, "10.00" }, { 1111, "XX" } });
    libro.messaggi.ClearList();
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));
    QCOMPARE(libro.rowOf(1012, QStringLiteral("stray")), -1);
    const QList<TipoMessaggio> messaggi = libro.messaggiDi(m->tabMov, movimento);
    QCOMPARE(messaggi.count(), 1);
    QCOMPARE(messaggi.first().valore, QStringLiteral("XX"));
    QCOMPARE(messaggi.first().nrColonna, 1111);
}

// Uses LibroContabile directly because the transactions are laid out differently from LibroIva's:
// the account is in 1357, the category in 1350 and the amount in 1351, where double entry has two
// accounts and the amount in 1352.
void RiassuntoIvaTest::incomeExpenseFile()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(110, 110, 110);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // tabCategorie is checked here because the loop below uses the pointer as it is.
    QVERIFY(m->IsCassaOSemplice() && m->tabRiassuntoIva && m->tabCategorie);
    for (KDTabDati* t : { m->tabConti, m->tabCategorie, m->tabMov, m->tabIvaCod })
        LibroContabile::svuota(t);
    LibroContabile::aggiungi(m->tabConti, { { 1011, "1000" } });
    LibroContabile::aggiungi(m->tabCategorie, { { 1011, "3000" } });
    LibroContabile::aggiungi(m->tabIvaCod, { { 1011, "D8" }, { 1015, "1" }, { 1016, "8.00" } });
    // The VAT columns as the row's VAT calculation leaves them.
    LibroContabile::aggiungi(m->tabMov,
        { { 1010, "20200105" }, { 1012, "shop" }, { 1357, "1000" }, { 1350, "3000" },
            { 1351, "108.00" }, { 1111, "D8" }, { 1100, "100.00" }, { 1115, "8.00" },
            { 1117, "8.00" }, { 1130, "1" } });
    // There is no RicalcolaTutto before this call: the VAT columns were written by hand, and a
    // recalculation could replace them.
    QVERIFY(m->FaiRiassuntoIva(RiassuntoIva_Parametri()));
    KDTabDati* tabella = m->tabRiassuntoIva;
    int riga = -1;
    QVERIFY(tabella->GetNrRiga(1012, QStringLiteral("shop"), riga));
    QCOMPARE(libro.cella(tabella, riga, 1133), QStringLiteral("8.00"));
    QCOMPARE(libro.cella(tabella, riga, 1100), QStringLiteral("100.00"));
    int totale = -1;
    QVERIFY(tabella->GetNrRiga(1135, QStringLiteral("_tot_"), totale));
    // Income is totalled in income-and-expense files.
    QCOMPARE(libro.cella(tabella, totale, 1351), QStringLiteral("108.00"));
    QCOMPARE(libro.cella(tabella, totale, 1134), QStringLiteral("-8.00"));
}

// A book of a type without VAT has no summary table, and the call then returns null instead of
// building one, so a caller must check the result before using it.
void RiassuntoIvaTest::fileWithoutVatHasNoSummary()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(100, 100, 100);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    QVERIFY(!libro.motore->tabRiassuntoIva);
    QVERIFY(!libro.motore->FaiRiassuntoIva(RiassuntoIva_Parametri()));
}

void RiassuntoIvaTest::balancesEqualThoseReadFromTheTexts()
{
    // The summary runs its balances on the amounts it read; running them
    // again from the table's texts must change nothing. Zero, minus and due
    // rows, in both currencies, per account and per code.
    LibroIva libro(twoCurrencyOptions());
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    inTwoCurrencies(m);
    LibroContabile::aggiungi(m->tabIvaCod, { { 1011, "Z0" }, { 1016, "0" }, { 1017, "2200" } });
    // The rows are chosen where signs, zeros and rounding could go astray: a minus with each kind
    // of code, an amount of 0.00, and 77.77, whose VAT of 5.7607 is rounded to 5.76.
    const char* righe[][4] = { { "20200115", "4000", "32.40", "-V8" },
        { "20200116", "3000", "0.00", "Z0" }, { "20200117", "3000", "54.00", "D8" },
        { "20200118", "4000", "10.00", "-D8" }, { "20200119", "4000", "77.77", "V8" } };
    for (const auto& r : righe)
        LibroContabile::aggiungi(m->tabMov,
            { { 1010, r[0] }, { 1350, r[1] }, { 1351, "1000" }, { 1352, r[2] }, { 1111, r[3] } });
    m->RicalcolaTutto();
    // A flat picture of the table, each cell as "column=text" with "|" closing each row, so that a
    // cell moved to another row also counts as a difference.
    const auto celle = [m] {
        QStringList out;
        const RigaList& lista = *m->tabRiassuntoIva->GetRigheMap(KDTabDati::ListaBase);
        for (int r = 0; r < lista.count(); ++r) {
            for (const auto campo : lista.at(r)->contDati)
                out << QString::number(campo.ncd) + QLatin1Char('=') + campo.valore;
            out << QStringLiteral("|");
        }
        return out;
    };
    for (const bool conti : { false, true }) {
        RiassuntoIva_Parametri parametri;
        parametri.includiConti = conti;
        QVERIFY(m->FaiRiassuntoIva(parametri));
        // The copy has to be taken before the second pass, which works on the same table.
        const QStringList fatte = celle();
        // Balances in both currencies are there to be compared.
        for (const char* saldo : { "1134=", "1140=" })
            QVERIFY(std::any_of(fatte.cbegin(), fatte.cend(),
                [saldo](const QString& c) { return c.startsWith(QLatin1String(saldo)); }));
        // A second RiassuntoIva on the same engine and parameters calls the balance step alone, on
        // the rows already in the table.
        RiassuntoIva(m, parametri, QString()).FaiTotaliFinali_CalcolaRiportoMov();
        QCOMPARE(celle(), fatte);
    }
}

// Transactions may carry fields of the summary's own numbers: a group code
// makes the VAT row a group row, which loses its amounts, and a keep marker
// of its own, even one reading as zero, keeps it without includiMov.
void RiassuntoIvaTest::transactionsCarryingTheSummarysCodeFields()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    KDTabDati* movimenti = m->tabMov;
    RigaList* righe = movimenti->GetRigheMap(KDTabDati::ListaBase);
    int acquisto = -1;
    int vendita = -1;
    QVERIFY(righe->GetNrRiga(1012, QStringLiteral("purchase"), acquisto) && acquisto >= 0);
    QVERIFY(righe->GetNrRiga(1012, QStringLiteral("sale"), vendita) && vendita >= 0);
    righe->CampoDatiSet(acquisto, 1135, QStringLiteral("X"));
    // The text is "0" on purpose: having the field is what keeps the row later, not its value.
    righe->CampoDatiSet(vendita, 904, QStringLiteral("0"));
    m->RicalcolaTutto();

    RiassuntoIva_Parametri parametri;
    QVERIFY(m->FaiRiassuntoIva(parametri));
    const int gruppo = libro.rowOf(1012, QStringLiteral("purchase"));
    QVERIFY(gruppo >= 0);
    QCOMPARE(libro.at(gruppo, 1135), QStringLiteral("X"));
    // Although it has a group code of its own, the row still names the total of its VAT code as
    // the group above it.
    QCOMPARE(libro.at(gruppo, 1136), QStringLiteral("_c_V8"));
    for (const int ncd : { 1100, 1117, 1132, 1134 })
        QVERIFY2(libro.at(gruppo, ncd).isEmpty(), qPrintable(QString::number(ncd)));
    // Its code total stays, marked by the group row's own marker, with
    // nothing to total.
    const int codice = libro.rowOf(1135, QStringLiteral("_c_V8"));
    QVERIFY(codice > gruppo);
    QVERIFY(libro.at(codice, 1132).isEmpty());
    const int totale = libro.rowOf(1135, QStringLiteral("_tot_"));
    // The purchase's 8.00 no longer reaches the grand total, which leaves only the sale's -16.00.
    QVERIFY(libro.at(totale, 1132).isEmpty());
    QCOMPARE(libro.at(totale, 1133), QStringLiteral("16.00"));
    QCOMPARE(libro.at(totale, 1134), QStringLiteral("-16.00"));

    parametri.includiMov = false;
    QVERIFY(m->FaiRiassuntoIva(parametri));
    const int tenuta = libro.rowOf(1012, QStringLiteral("sale"));
    QVERIFY(tenuta >= 0);
    QCOMPARE(libro.at(tenuta, 904), QStringLiteral("0"));
    QCOMPARE(libro.at(tenuta, 1134), QStringLiteral("-16.00"));
    // The group row keeps no marker of its own without includiMov.
    QCOMPARE(libro.rowOf(1012, QStringLiteral("purchase")), -1);
}

// Watches the states reported during a run. The fast clock makes the result steady: with a real
// one, a book this small could be finished before a step is due to report.
void RiassuntoIvaTest::rowStagesShowDataPreparation()
{
    LibroIva libro;
    QVERIFY(libro.valido());
    EveryStepWaitTool attesa;
    attesa.SetShowStatusDetails(true);
    // Declared after attesa and so destroyed before it, which keeps the pointer set on the next
    // line from outliving the tool.
    ScopedManagers managers;
    managers.set(&attesa);
    QStringList stati;
    // Connected before the run, as a state sent earlier would be lost.
    connect(&attesa, &WaitTool::stateChanged, this,
        [&stati](const QString& stato, int) { stati << stato; });
    RiassuntoIva_Parametri parametri;
    QVERIFY(libro.motore->FaiRiassuntoIva(parametri));
    QVERIFY2(stati.filter(QStringLiteral("Data preparation")).size() >= 3,
        qPrintable(stati.join(QLatin1Char('\n'))));
    // The running balances, after the group totals, show it as well.
    int totali = -1;
    // Keeps the last match and not the first, so that a "Data preparation" found behind it cannot
    // belong to the stages before the group totals.
    for (int i = 0; i < stati.size(); ++i) {
        if (stati.at(i).contains(QStringLiteral("Recalculation in progress")))
            totali = i;
    }
    QVERIFY2(totali >= 0, qPrintable(stati.join(QLatin1Char('\n'))));
    QVERIFY2(!stati.mid(totali + 1).filter(QStringLiteral("Data preparation")).isEmpty(),
        qPrintable(stati.join(QLatin1Char('\n'))));
}

// The moc output is included below for the Q_OBJECT class defined in this source file.
KIVARA_REGISTER_TEST(RiassuntoIvaTest)

#include "tst_riassuntoiva.moc"
