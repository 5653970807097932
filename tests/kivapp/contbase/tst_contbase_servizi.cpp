/*
 * Drives a ContBase engine through its services with Qt Test and compares the tables, headers and
 * journals it gives with literal values. Most tests build a fresh LibroContabile, stop if valido()
 * fails, fill the engine's tables with rows of column numbers and texts, call a service and read
 * the result back as text. Tests with several inputs are split into a _data slot that lists the
 * cases and a slot that runs once for each of them. Rows are often added out of order, so that
 * sorting and the origin of a row show in the result. The tests of the journal cache also depend
 * on the engine's semaphore, on the calling thread and on the order of the requests.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/waittool.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>
#include <QThread>

namespace {

// With both texts empty SetPeriodo is not called and the period stays as constructed, which is
// what the "no period" cases need. A single empty bound is still passed on: "" with "20200131"
// gives a period with an open start.
DatiSelezionaPeriodo periodOf(const QString& inizio, const QString& fine)
{
    DatiSelezionaPeriodo periodo;
    if (!inizio.isEmpty() || !fine.isEmpty())
        periodo.SetPeriodo(inizio, fine);
    return periodo;
}

// Returns one text for each row, so a single comparison checks the values, their order and the
// number of rows. A table without rows gives an empty list, a table with one empty row gives { ""
// }.
QStringList column(KDTabDati* tabella, int ncd)
{
    QStringList valori;
    for (int i = 0; i < tabella->GetNrRighe(); ++i) {
        // Declared inside the loop so that a row for which CampoDatiGet writes nothing gives an
        // empty text and not the value of the row before.
        QString valore;
        tabella->CampoDatiGet(i, ncd, valore);
        valori << valore;
    }
    return valori;
}

// A double-entry file with VAT whose transactions table holds the rows given
// as (date, description) and nothing else.
struct Movimenti : LibroContabile
{
    // An empty date or description leaves its cell out of the row, so { "", "" } appends a row
    // with no cell set at all.
    explicit Movimenti(const QList<QPair<QString, QString>>& righe,
        const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : LibroContabile(opzioni)
    {
        // A constructor cannot end the test, so without an engine it just leaves the tables alone;
        // the callers check valido() straight after.
        if (!motore)
            return;
        // The table is emptied first so that the rows given get the indexes from 0 up, on which
        // the checks of row origins rely.
        svuota(motore->tabMov);
        for (const auto& r : righe) {
            Riga campi;
            if (!r.first.isEmpty())
                campi.append({ 1010, r.first });
            if (!r.second.isEmpty())
                campi.append({ 1012, r.second });
            aggiungi(motore->tabMov, campi);
        }
    }
};

} // namespace

// The accounting engine's services on periods, result tables, customers
// and suppliers, items and favourites, and the cache of its journal.
class ContBaseServicesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and takes the slot with the suffix _data as the
    // source of the cases, so the two names of a pair must be changed together.
    void periodTexts_data();
    void periodTexts();
    void cardHeader_data();
    void cardHeader();
    void journalOfPeriod_data();
    void journalOfPeriod();
    void journalOfPeriodAfterATableSort();
    void journalRowsAreProtectedCopies();
    void periodBounds_data();
    void periodBounds();
    void sortByDateDropsLeadingEmptyRows();
    void invoicesTableKeepsOneDefinition();
    void invoicesTableViews();
    void dueDatesTable();
    void accountBelongsToGroup_data();
    void accountBelongsToGroup();
    void invoiceCardHeader_data();
    void invoiceCardHeader();
    void itemsValuesAndGroupTotals_data();
    void itemsValuesAndGroupTotals();
    void favourites_data();
    void favourites();
    void busyJournalIsMarkedIncomplete();
    void journalIsNeverBuiltOffTheGuiThread();
    void journalHeldSurvivesDrop();
};

void ContBaseServicesTest::periodTexts_data()
{
    // QFETCH looks a column up by its name and type, so a change here must be repeated in
    // periodTexts(). The last three columns are the table header, the long period text and the
    // second header of column 1012 expected after the call.
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<bool>("descrizione");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QString>("lungo");
    QTest::addColumn<QString>("intestazione1012");

    // Without a period the earlier texts must be cleared, not kept: attribute 17 and the second
    // header both start as "old" and have to end empty.
    QTest::newRow("no period") << ""
                               << "" << true << "1000 Cash"
                               << ""
                               << "";
    QTest::newRow("whole year") << "20200101"
                                << "20201231" << true << "1000 Cash [2020]"
                                << "2020"
                                << " [2020]";
    // With descrizione false the second header of column 1012 is left alone, so the "old" set by
    // the test must survive, while the table header still gets its "[2020]".
    QTest::newRow("year without description header") << "20200101"
                                                     << "20201231" << false << "1000 Cash [2020]"
                                                     << "2020"
                                                     << "old";
    // A month has two forms, the short "Mar 2020" in the table header and the long "March 2020"
    // elsewhere; for a whole year both are "2020".
    QTest::newRow("month") << "20200301"
                           << "20200331" << true << "1000 Cash [Mar 2020]"
                           << "March 2020"
                           << " [March 2020]";
}

void ContBaseServicesTest::periodTexts()
{
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(bool, descrizione);
    QFETCH(QString, intestazione);
    QFETCH(QString, lungo);
    QFETCH(QString, intestazione1012);

    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* t = libro.motore->tabSchedaConto;
    QVERIFY(t);
    t->SetHeader(QStringLiteral("1000 Cash"));
    // The "old" texts make a skipped write visible: an attribute that was empty from the start
    // would pass the "no period" case without being touched.
    t->SetAttribute(17, QStringLiteral("old"));
    t->GetVisteList().SetColonnaIntestazione2(1012, QStringLiteral("old"));
    libro.motore->Scheda_SetInfoPeriodo(periodOf(inizio, fine), t, descrizione);
    QCOMPARE(t->GetHeader(), intestazione);
    QCOMPARE(t->GetAttribute(17), lungo);
    const ColonnaList vista = t->GetVisteList().GetVista(0);
    // The print title is the header as it was before the period was added, so title and subtitle
    // together give the period once.
    QCOMPARE(vista.GetDefStruTabStampa().csTestoProgr1, QStringLiteral("1000 Cash"));
    QCOMPARE(vista.GetDefStruTabStampa().csTestoProgr2, lungo);
    QCOMPARE(t->GetColonna(1012).GetIntestazione2(), intestazione1012);
}

void ContBaseServicesTest::cardHeader_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("origine");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QString>("intestazione");
    // The expected currency is compared only when multi is true, so the empty text in the cases
    // without it is not checked.
    QTest::addColumn<QString>("divisa");

    // Accounts: 1000 Cash in EUR, group G1 "Group one"; base currency CHF.
    QTest::newRow("account") << "1000" << 1 << false << "1000 Cash"
                             << "";
    QTest::newRow("budget card") << "1000" << 2 << false << "[Budget] 1000 Cash"
                                 << "";
    // With multi the account's own currency goes between number and name, "1000 EUR Cash", and
    // becomes the second header of the currency columns.
    QTest::newRow("account in its currency") << "1000" << 1 << true << "1000 EUR Cash"
                                             << "EUR";
    // A group shows its description but no currency, neither in the header nor in the columns,
    // although multi is on.
    QTest::newRow("group") << "Gr=G1" << 1 << true << "Gr=G1 Group one"
                           << "";
    // An account that is not in the table falls back to the base currency, the CHF set by the
    // test, and the header is the bare query.
    QTest::newRow("unknown account") << "9999" << 1 << true << "9999"
                                     << "CHF";
    QTest::newRow("empty query") << "" << 1 << false << "Account card"
                                 << "";
    // A query of colons is not an empty one: it keeps its text and gets the not-found mark instead
    // of the general title "Account card".
    QTest::newRow("only colons") << ":::" << 1 << false << "::: [Account not found]"
                                 << "";
}

void ContBaseServicesTest::cardHeader()
{
    QFETCH(QString, query);
    QFETCH(int, origine);
    QFETCH(bool, multi);
    QFETCH(QString, intestazione);
    QFETCH(QString, divisa);

    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    if (multi)
        opzioni.tipo = CartellaAppDes(100, 130, 130);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    LibroContabile::aggiungi(
        m->tabConti, { { 1011, "1000" }, { 1012, "Cash" }, { 1050, "EUR" }, { 1014, "G1" } });
    LibroContabile::aggiungi(m->tabConti, { { 1010, "G1" }, { 1012, "Group one" } });
    SchedaConto_Parametri parametri;
    parametri.csConto = query;
    parametri.originType = origine;
    // The query is handed over twice, as the text csConto and as field 1 of an entry in
    // listaConti, so both must agree.
    ContCampo voce;
    voce.CampoDatiSet(1, query);
    parametri.listaConti.Aggiungi(voce);
    KDTabDati* t = m->tabSchedaConto;
    m->SchedaConto_SetInfo(parametri, t);
    QCOMPARE(t->GetHeader(), intestazione);
    QCOMPARE(t->GetAttribute(10), query);
    QCOMPARE(t->GetAttribute(17), QString());
    if (multi) {
        // These three columns are checked only for the multi-currency type of file, the one chosen
        // above by CartellaAppDes(100, 130, 130).
        for (const int ncd : { 1375, 1376, 1377 })
            QCOMPARE(t->GetColonna(ncd).GetIntestazione2(), divisa);
    }

    // With a period the header ends in its name, which is also the print
    // subtitle, while the title stays the card's own header.
    parametri.periodo.SetPeriodo(QStringLiteral("20200101"), QStringLiteral("20201231"));
    m->SchedaConto_SetInfo(parametri, t);
    QCOMPARE(t->GetHeader(), intestazione + QStringLiteral(" [2020]"));
    QCOMPARE(t->GetColonna(1012).GetIntestazione2(), QStringLiteral(" [2020]"));
    QCOMPARE(t->GetAttribute(17), QStringLiteral("2020"));
    const ColonnaList vista = t->GetVisteList().GetVista(0);
    QCOMPARE(vista.GetDefStruTabStampa().csTestoProgr1, intestazione);
    QCOMPARE(vista.GetDefStruTabStampa().csTestoProgr2, QStringLiteral("2020"));
}

void ContBaseServicesTest::journalOfPeriod_data()
{
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<int>("ordine");
    QTest::addColumn<QStringList>("descrizioni");

    // Transactions: C 20200305, A 20200110, undated U, B 20200110.
    QTest::newRow("no period, by date") << ""
                                        << "" << 1010 << QStringList { "U", "A", "B", "C" };
    // Order 0 names no column to sort by, so the rows keep the order of the transactions table.
    QTest::newRow("no period, table order") << ""
                                            << "" << 0 << QStringList { "C", "A", "U", "B" };
    QTest::newRow("January") << "20200101"
                             << "20200131" << 1010 << QStringList { "A", "B" };
    // With an open start every row up to the end date counts, and a row without a date is taken as
    // well. It comes first because an empty date sorts before "20200110". In the January case,
    // which has a start, the same row U is left out.
    QTest::newRow("open start takes undated rows")
        << ""
        << "20200131" << 1010 << QStringList { "U", "A", "B" };
    // U is missing here because the period has a start, whatever column the rows are sorted by.
    QTest::newRow("by description") << "20200101"
                                    << "20201231" << 1012 << QStringList { "A", "B", "C" };
    // A period without transactions does not give a table without rows: one empty row remains, so
    // column() returns { "" } and not an empty list.
    QTest::newRow("nothing in it") << "20210101"
                                   << "20211231" << 1010 << QStringList { "" };
}

void ContBaseServicesTest::journalOfPeriod()
{
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(int, ordine);
    QFETCH(QStringList, descrizioni);

    Movimenti libro({ { "20200305", "C" }, { "20200110", "A" }, { "", "U" }, { "20200110", "B" } });
    QVERIFY(libro.valido());
    DatiSelezionaPeriodo periodo = periodOf(inizio, fine);
    periodo.ncdCampoPerSort = ordine;
    KDTabDati* giornale = libro.motore->GiornaleCalcola(periodo, false);
    QVERIFY(giornale);
    QCOMPARE(giornale->GetId(), 160);
    QCOMPARE(column(giornale, 1012), descrizioni);
    QCOMPARE(giornale->GetOrdineVisualizzazione(), 97);
    QVERIFY(giornale->GetHeader().startsWith(QStringLiteral("Journal")));
    // The header ends in a bracket exactly when the period is specified, so the case with just an
    // end date must show one too.
    QCOMPARE(giornale->GetHeader().endsWith(QLatin1Char(']')), periodo.periodoSpecificato);

    // A second run empties and reuses the table.
    QCOMPARE(libro.motore->GiornaleCalcola(periodo, false), giornale);
    QCOMPARE(column(giornale, 1012), descrizioni);

    // A cancelled run gives nothing.
    WaitTool attesa;
    // Declared after attesa and so destroyed before it: the wait tool whose address it was given
    // is still alive when servizi goes.
    ScopedManagers servizi;
    servizi.set(&attesa);
    // Sender and receiver live in this thread, so a signal emitted here calls Cancel directly,
    // before the run goes on. The run is therefore cancelled at its very start and not at a moment
    // that depends on timing.
    QObject::connect(&attesa, &WaitTool::started, &attesa, &WaitTool::Cancel);
    QVERIFY(!libro.motore->GiornaleCalcola(periodo, false));
    attesa.StopAll();
}

// Rows of one date keep the table's order, not the order the rows had
// before the user last sorted the table.
void ContBaseServicesTest::journalOfPeriodAfterATableSort()
{
    Movimenti libro({ { "20200110", "B" }, { "20200305", "C" }, { "20200110", "A" } });
    QVERIFY(libro.valido());
    StruCampiChiaviSort perDescrizione;
    perDescrizione.nrCampo[0] = 1012;
    // After this sort the table reads A, B, C. A and B share the date 20200110, so the sort by
    // date has to leave them as the table now has them; going by the order of insertion would give
    // B, A, C.
    libro.motore->tabMov->RigheSort(perDescrizione);
    DatiSelezionaPeriodo periodo = periodOf(QString(), QString());
    periodo.ncdCampoPerSort = 1010;
    KDTabDati* giornale = libro.motore->GiornaleCalcola(periodo, false);
    QVERIFY(giornale);
    QCOMPARE(column(giornale, 1012), (QStringList { "A", "B", "C" }));
}

void ContBaseServicesTest::journalRowsAreProtectedCopies()
{
    Movimenti libro({ { "20200305", "C" }, { "20200110", "A" } });
    QVERIFY(libro.valido());
    // The sort column is left at its default, and the journal is still expected in order of date.
    DatiSelezionaPeriodo periodo;
    KDTabDati* giornale = libro.motore->GiornaleCalcola(periodo, false);
    QVERIFY(giornale);
    // 103 is the id under which the folder holds the transactions table, so the journal names that
    // table as the source of its rows.
    QCOMPARE(giornale->GetIdTabellaCopia(), 103);
    const RigaList* righe = giornale->GetRigheMap(KDTabDati::ListaBase);
    QCOMPARE(righe->count(), 2);
    // Sorted by date: A comes from transaction row 1.
    QCOMPARE(righe->at(0)->posizioneOrigine().nrRiga, 1);
    QCOMPARE(righe->at(1)->posizioneOrigine().nrRiga, 0);
    for (int i = 0; i < righe->count(); ++i) {
        QCOMPARE(righe->at(i)->protezione, TipoRiga::Protetta);
        QVERIFY(righe->at(i)->hashOrigine().isEmpty());
    }
    // The protection belongs to the copies. If the journal shared its rows with the transactions
    // table, this row would be protected as well and the user could not edit it.
    QCOMPARE(libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->at(0)->protezione,
        TipoRiga::NonProtetta);
}

void ContBaseServicesTest::periodBounds_data()
{
    QTest::addColumn<QString>("abbreviazione");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");

    // Accounting year from 1 July 2020 to 30 June 2021.
    QTest::newRow("empty") << ""
                           << "20200701"
                           << "20210630";
    QTest::newRow("first quarter") << "1Q"
                                   << "20200701"
                                   << "20200930";
    // Periods count from the start of the accounting year, not of the calendar year. From 1 July
    // the first quarter is July to September, so the third begins six months later, on 1 January
    // 2021.
    QTest::newRow("third quarter") << "3Q"
                                   << "20210101"
                                   << "20210331";
    QTest::newRow("second month") << "2M"
                                  << "20200801"
                                  << "20200831";
    QTest::newRow("second semester") << "2S"
                                     << "20210101"
                                     << "20210630";
    // The accounting year has twelve months, so its first year is the whole of it and gives the
    // same bounds as the empty text.
    QTest::newRow("year") << "1Y"
                          << "20200701"
                          << "20210630";
}

void ContBaseServicesTest::periodBounds()
{
    QFETCH(QString, abbreviazione);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);

    LibroContabile libro;
    QVERIFY(libro.valido());
    // StartPeriod and EndPeriod read these two dates, so they must be set before the calls; a
    // start in July also tells accounting quarters from calendar ones.
    libro.motore->datiBaseConta.DataInizio = QStringLiteral("20200701");
    libro.motore->datiBaseConta.DataFine = QStringLiteral("20210630");
    QCOMPARE(libro.motore->StartPeriod(abbreviazione), inizio);
    QCOMPARE(libro.motore->EndPeriod(abbreviazione), fine);
}

void ContBaseServicesTest::sortByDateDropsLeadingEmptyRows()
{
    // Sorted by date, the four undated rows come first in table order: "", "", "U", "", then "A"
    // of January and "B" of March. Only the empty rows before the first row with content are
    // dropped, so six rows become four.
    Movimenti libro({ { "", "" }, { "20200301", "B" }, { "", "" }, { "", "U" }, { "", "" },
        { "20200101", "A" } });
    QVERIFY(libro.valido());
    // The undo history gets its room before the sort, so that the sort can be recorded and taken
    // back below.
    libro.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    // Raised by hand, so that finding it lowered afterwards shows that the sort also dealt with
    // the totals.
    libro.motore->datiBaseConta.DeveRicalcolareTotali = true;
    libro.motore->OrdinaMovimentiPerData();
    KDTabDati* mov = libro.motore->tabMov;
    // The three empty rows led and are gone; the one after "U" stays.
    QCOMPARE(column(mov, 1012), QStringList({ "U", "", "A", "B" }));
    QVERIFY(!libro.motore->datiBaseConta.DeveRicalcolareTotali);

    // A single undo must bring back both the old order and the dropped empty rows, so sorting and
    // removal have to form one step.
    QVERIFY(libro.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(column(mov, 1012), QStringList({ "", "B", "", "U", "", "A" }));
}

void ContBaseServicesTest::invoicesTableKeepsOneDefinition()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* fatture = libro.motore->CreateUnitFatture();
    QVERIFY(fatture);
    QCOMPARE(fatture->GetId(), 162);
    QCOMPARE(fatture->GetName(), QStringLiteral("Invoices"));
    QCOMPARE(fatture->GetNameXML(), QStringLiteral("Invoices"));
    QCOMPARE(fatture->GetOrdineVisualizzazione(), 96);
    QVERIFY(fatture->IsSalvaSenzaRighe());
    // Gives the second call something to remove; without this row the count of 0 below would prove
    // nothing.
    LibroContabile::aggiungi(fatture, { { 1031, "F1" } });

    // A user column added to the transactions meanwhile comes before the
    // journal columns.
    TipoColonna utente(QStringLiteral("Extra"), 4200, TipoDefCampo(TVC_TESTO), 0);
    libro.motore->tabMov->AppendColonna(utente);
    // The second call returns the same object with its rows cleared and its columns redefined, so
    // a pointer taken earlier still points to the invoices table.
    QCOMPARE(libro.motore->CreateUnitFatture(), fatture);
    QCOMPARE(fatture->GetNrRighe(), 0);
    const ColonnaList completa = fatture->GetVisteList().GetVista(2);
    QVERIFY(completa.GetPosizioneInLista(4200) >= 0);
    QVERIFY(completa.GetPosizioneInLista(4200) < completa.GetPosizioneInLista(2015));
    // Redefining the table must replace its views and not add to them, or the count would grow
    // with each call.
    QCOMPARE(fatture->GetVisteList().CountViste(), 2);

    LibroContabile senza;
    senza.cartella->DeleteKivDataUnit(103, false);
    // The engine keeps its own pointer to the transactions table, so deleting the unit from the
    // folder is not enough: the pointer is cleared too, to put the engine in the state of a file
    // without transactions.
    senza.motore->tabMov = nullptr;
    QVERIFY(!senza.motore->CreateUnitFatture());
    // A call that fails must not leave an invoices table behind in the folder.
    QVERIFY(!senza.cartella->GetTabDati(162));
}

void ContBaseServicesTest::invoicesTableViews()
{
    for (const bool multi : { false, true }) {
        OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
        if (multi)
            opzioni.tipo = CartellaAppDes(100, 130, 130);
        LibroContabile libro(opzioni);
        QVERIFY(libro.valido());
        KDTabDati* fatture = libro.motore->CreateUnitFatture();
        QVERIFY(fatture);
        const ColonneVisteContainer& viste = fatture->GetVisteList();
        // The multi-currency file has one view more, number 16, which lies between the first view,
        // number 1, and the last, number 2. GetNrVista takes a position and gives a number, while
        // GetVista takes the number.
        QCOMPARE(viste.CountViste(), multi ? 3 : 2);
        QCOMPARE(viste.GetNrVista(0), 1);
        QCOMPARE(viste.GetNrVista(viste.CountViste() - 1), 2);
        QCOMPARE(viste.GetDefaultNrVista(), 1);
        // The field list is the complete view.
        QCOMPARE(viste.GetListaCampi().length(), viste.GetVista(2).length());

        // The visible columns of view 1 from left to right; the comparison checks their order as
        // well as their presence.
        QList<int> attese { 2055, 1031, 1012, 2015, 2018, 2030, 2031, 2034, 2056, 2051, 2052 };
        QList<int> visibili;
        const ColonnaList base = viste.GetVista(1);
        for (int i = 0; i < base.length(); ++i) {
            // Hidden columns stay in the view's list, so they have to be filtered out here and
            // cannot be told by their absence.
            if (base.GetColonnaAtPosition(i).IsVisible())
                visibili << base.GetColonnaAtPosition(i).GetNrCampoDati();
        }
        QCOMPARE(visibili, attese);
        // Column 2050 is in the view, right after 2052, but hidden, which is why it is missing
        // from the list above.
        QCOMPARE(base.GetPosizioneInLista(2050), base.GetPosizioneInLista(2052) + 1);
        QVERIFY(!base.GetColonnaByNcd(2050).IsVisible());
        if (multi) {
            // In this view 2038 takes the place of 2034: the latter is hidden, and 2056, which
            // follows 2034 in the base view, follows 2038 here.
            const ColonnaList divisa = viste.GetVista(16);
            QVERIFY(divisa.GetColonnaByNcd(2038).IsVisible());
            QVERIFY(!divisa.GetColonnaByNcd(2034).IsVisible());
            QCOMPARE(divisa.GetPosizioneInLista(2056), divisa.GetPosizioneInLista(2038) + 1);
        }
    }
}

void ContBaseServicesTest::dueDatesTable()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::svuota(mov);
    // With no transactions the call still succeeds, and the table holds one empty row rather than
    // none.
    QVERIFY(libro.motore->VisualizzaScadenze());
    KDTabDati* scadenze = libro.cartella->GetTabDati(1000);
    QVERIFY(scadenze);
    QCOMPARE(scadenze->GetNrRighe(), 1);
    QVERIFY(scadenze->GetRigheMap(KDTabDati::ListaBase)->at(0)->IsRigaVuota());

    // A row is listed when it has a date in 1016 and none in 1017. "paid" has both and "none" has
    // neither, so of the four rows only "late" and "early" remain, sorted by the date in 1016.
    LibroContabile::aggiungi(mov, { { 1012, "paid" }, { 1016, "20200301" }, { 1017, "20200305" } });
    LibroContabile::aggiungi(mov, { { 1012, "late" }, { 1016, "20200401" } });
    LibroContabile::aggiungi(mov, { { 1012, "none" } });
    LibroContabile::aggiungi(mov, { { 1012, "early" }, { 1016, "20200201" } });
    QVERIFY(libro.motore->VisualizzaScadenze());
    // The table made by the first call is filled again, so the empty row it held must be gone from
    // the result.
    QCOMPARE(libro.cartella->GetTabDati(1000), scadenze);
    QCOMPARE(column(scadenze, 1012), QStringList({ "early", "late" }));
    QCOMPARE(scadenze->GetIdTabellaCopia(), 103);
    QCOMPARE(scadenze->GetVisteList().GetDefaultNrVista(), 12);
    QCOMPARE(scadenze->GetName(), QStringLiteral("ExpiryDates"));
    const RigaList* righe = scadenze->GetRigheMap(KDTabDati::ListaBase);
    // "early" is the fourth transaction, index 3, although it stands first in the sorted table.
    QCOMPARE(righe->at(0)->posizioneOrigine().nrRiga, 3);
    QCOMPARE(righe->at(0)->protezione, TipoRiga::Protetta);

    LibroContabile senza;
    senza.cartella->DeleteKivDataUnit(103, false);
    senza.motore->tabMov = nullptr;
    QVERIFY(!senza.motore->VisualizzaScadenze());
    QVERIFY(!senza.cartella->GetTabDati(1000));
}

void ContBaseServicesTest::accountBelongsToGroup_data()
{
    QTest::addColumn<QString>("conto");
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<bool>("appartiene");

    // Accounts: G1 on the first row; 1100 in G1, G1 in TOT; 2000 in none.
    QTest::newRow("direct") << "1100"
                            << "G1" << true;
    // 1100 names G1 as its group and the row of G1 names TOT, so the look-up has to climb two
    // steps.
    QTest::newRow("through the chain") << "1100"
                                       << "TOT" << true;
    QTest::newRow("other group") << "2000"
                                 << "G1" << false;
    // An account equal to the group counts as belonging to it.
    QTest::newRow("account is the group") << "G1"
                                          << "G1" << true;
    QTest::newRow("unknown account") << "9999"
                                     << "G1" << false;
    QTest::newRow("empty account") << ""
                                   << "G1" << false;
    // An empty text must not match an empty cell. The rows of 2000 and TOT have no group and the
    // group rows have no account number, so a plain comparison of cells could find a match for "".
    QTest::newRow("empty group") << "1100"
                                 << "" << false;
}

void ContBaseServicesTest::accountBelongsToGroup()
{
    QFETCH(QString, conto);
    QFETCH(QString, gruppo);
    QFETCH(bool, appartiene);

    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* conti = libro.motore->tabConti;
    LibroContabile::svuota(conti);
    // G1 stands at index 0, so a look-up that took row 0 for "not found" would fail the case that
    // climbs through it to TOT.
    LibroContabile::aggiungi(conti, { { 1010, "G1" }, { 1014, "TOT" } });
    LibroContabile::aggiungi(conti, { { 1011, "1100" }, { 1014, "G1" } });
    LibroContabile::aggiungi(conti, { { 1011, "2000" } });
    LibroContabile::aggiungi(conti, { { 1010, "TOT" } });
    QCOMPARE(libro.motore->ContoAppartieneAlGruppo(conto, gruppo), appartiene);
}

void ContBaseServicesTest::invoiceCardHeader_data()
{
    QTest::addColumn<QString>("conto");
    QTest::addColumn<QString>("intestazione");

    QTest::newRow("known account") << "1100"
                                   << "1100 Smith [Invoice 23]";
    // Account and invoice are handled apart: the not-found mark belongs to the account, and the
    // invoice number still follows it.
    QTest::newRow("unknown account") << "9999"
                                     << "9999 [Account not found] [Invoice 23]";
    QTest::newRow("no account") << ""
                                << "Account card [Invoice 23]";
}

void ContBaseServicesTest::invoiceCardHeader()
{
    QFETCH(QString, conto);
    QFETCH(QString, intestazione);

    LibroContabile libro;
    QVERIFY(libro.valido());
    // The account has a currency, but the invoice card's header is expected without it: "1100
    // Smith [Invoice 23]".
    LibroContabile::aggiungi(
        libro.motore->tabConti, { { 1011, "1100" }, { 1012, "Smith" }, { 1050, "EUR" } });
    Clienti_Parametri parametri;
    parametri.csSingoloConto = conto;
    parametri.csSingoloDocumento = QStringLiteral("23");
    KDTabDati* t = libro.motore->tabSchedaConto;
    libro.motore->SchedaFattura_SetInfo(parametri, t);
    QCOMPARE(t->GetHeader(), intestazione);
    QCOMPARE(t->GetAttribute(10), conto);
    // Attribute 17, which carries the period on an account card, holds the invoice number here.
    QCOMPARE(t->GetAttribute(17), QStringLiteral("23"));
}

void ContBaseServicesTest::itemsValuesAndGroupTotals_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    // The two values become the first two arguments of CartellaAppDes. Both kinds of file must
    // give the same item values and totals.
    QTest::newRow("double entry") << 100 << 110;
    QTest::newRow("income and expense") << 110 << 100;
}

void ContBaseServicesTest::itemsValuesAndGroupTotals()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(gruppo, numero, 110);
    opzioni.conTabArticoli = true;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    KDTabDati* items = libro.motore->tabItems;
    QVERIFY(items);
    LibroContabile::svuota(items);
    // Values are computed from quantity and price: 3 x 2.5 = 7.50 in 1042 and 1 x 4 = 4.00 in
    // 1052. The 999 entered in 1042 is there to be overwritten.
    LibroContabile::aggiungi(items,
        { { 1011, "A" }, { 1013, "G" }, { 1040, "3" }, { 1041, "2.5" }, { 1050, "1" },
            { 1051, "4" }, { 1042, "999" } });
    // Without a quantity in 1040 the value in 1042 stays empty and not "0.00", while 2 x 0.125 =
    // 0.25 goes into 1052.
    LibroContabile::aggiungi(
        items, { { 1011, "B" }, { 1013, "G" }, { 1041, "7" }, { 1050, "2" }, { 1051, "0.125" } });
    // The group row G sums the rows that name G in 1013: 7.50 and nothing give 7.50, and 4.00 +
    // 0.25 = 4.25.
    LibroContabile::aggiungi(items, { { 1010, "G" } });
    libro.motore->RicalcolaTotaliTabItems();
    QCOMPARE(column(items, 1042), QStringList({ "7.50", "", "7.50" }));
    QCOMPARE(column(items, 1052), QStringList({ "4.00", "0.25", "4.25" }));
    // Quantities total in the rounding of their column.
    QCOMPARE(column(items, 1040).last(), QStringLiteral("3.0000"));
    // Column 1050 sums the quantities 1 and 2 and is written with four decimals, unlike the two of
    // the values.
    QCOMPARE(column(items, 1050).last(), QStringLiteral("3.0000"));

    // The simple recalculation after an items command runs it too.
    items->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(1, 1040, QStringLiteral("2"));
    // The cell above was written straight into the row list, so the flag is raised by hand before
    // the notification that follows a command.
    libro.motore->datiBaseConta.DeveRicalcolareTotali = true;
    libro.cartella->ChangeNotifyAfterCommand(true);
    // B now has the quantity 2, so its value is 2 x 7 = 14.00 and the group total 7.50 + 14.00 =
    // 21.50.
    QCOMPARE(column(items, 1042), QStringList({ "7.50", "14.00", "21.50" }));
}

void ContBaseServicesTest::favourites_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("titolo");

    QTest::newRow("account card") << "SchedaConto"
                                  << "SchedaConto"
                                  << "Account card";
    QTest::newRow("VAT report") << "RiassuntoIva"
                                << "RiassuntoIva"
                                << "Report";
    QTest::newRow("accounting report") << "AccountingReport"
                                       << "AccountingReport"
                                       << "Report";
    QTest::newRow("single entry journal") << "SingleEntryJournal"
                                          << "SingleEntryJournal"
                                          << "Single entry journal";
    // Keys are compared with their letter case. One that does not match gives an object with an
    // empty id, the same as an unknown key.
    QTest::newRow("other letter case") << "schedaconto"
                                       << ""
                                       << "";
    QTest::newRow("HTML export") << "ArchiviaHtml"
                                 << "ArchiviaHtml"
                                 << "Html";
    QTest::newRow("spreadsheet export") << "ArchiviaExcel"
                                        << "ArchiviaExcel"
                                        << "ExportExcel";
    QTest::newRow("PDF export") << "ArchiviaPdf"
                                << "ArchiviaPdf"
                                << "ExportPdf";
    QTest::newRow("XML export") << "ArchiviaXml"
                                << "ArchiviaXml"
                                << "ExportXml";
    // Not the engine's: the base engine has no favourites under it.
    QTest::newRow("JCsv export, the base's") << "ArchiviaJCsv"
                                             << ""
                                             << "";
    QTest::newRow("OpenDocument export") << "ArchiviaOds"
                                         << "ArchiviaOds"
                                         << "ExportOds";
    QTest::newRow("unknown") << "Nothing"
                             << ""
                             << "";
}

void ContBaseServicesTest::favourites()
{
    QFETCH(QString, chiave);
    QFETCH(QString, id);
    QFETCH(QString, titolo);

    LibroContabile libro;
    QVERIFY(libro.valido());
    const IPreferiti preferiti = libro.motore->PreferitiGetParam(chiave);
    QCOMPARE(preferiti.Id(), id);
    // An empty title stands for a key that has no favourites, and there only the id is checked.
    if (!titolo.isEmpty())
        QCOMPARE(preferiti.Descrizione(), titolo);
    // Ends just this case; the part below saves under the id and so needs one.
    if (id.isEmpty())
        return;
    // A favourite saved under the key is the one the look-up lists.
    IPreferiti salvati(libro.cartella.get(), id, titolo);
    ParametriDlgXML record;
    QVERIFY(salvati.SetParametriPreferito(QStringLiteral("Mine"), record));
    QVERIFY(salvati.Salva(false));
    // The key is looked up again because preferiti dates from before the save.
    QVERIFY(libro.motore->PreferitiGetParam(chiave).GetNomiPreferiti().contains(
        QStringLiteral("Mine")));
}

void ContBaseServicesTest::busyJournalIsMarkedIncomplete()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    const auto param = JournalTransactionsParam::GetParamSchedaConto();

    // A request made while a build holds the lock.
    QVERIFY(m->journalSemaforo.tryAcquire());
    const auto prima = m->GetJournalTransactions(param, false);
    const auto seconda = m->GetJournalTransactions(param, false);
    // Released before the checks, because a failing QVERIFY returns from the slot at once and
    // would leave the semaphore taken.
    m->journalSemaforo.release();
    QVERIFY(prima->IsInterrupted());
    // Both requests get the same spare journal; a busy engine does not make a new one each time.
    QCOMPARE(prima, seconda);
    // The spare must not enter the cache, or later requests would be served the incomplete journal
    // as if it were the finished one.
    QVERIFY(!m->journal);

    // A request from another thread never builds.
    QSharedPointer<JournalTransactions> altrove;
    QThread* filo = QThread::create([&] { altrove = m->GetJournalTransactions(param, false); });
    filo->start();
    // Waiting also orders the two threads: altrove is written by the other one and read here only
    // after that thread has ended. The limit of ten seconds makes a request that hangs fail the
    // test.
    QVERIFY(filo->wait(10000));
    delete filo;
    QCOMPARE(altrove, prima);
    QVERIFY(!m->journal);

    // With the lock free and the request made on the GUI thread the journal is really built, and
    // it is this one that goes into the cache.
    const auto vero = m->GetJournalTransactions(param, false);
    QVERIFY(!vero->IsInterrupted());
    QCOMPARE(m->journal, vero);
}

// A build drives the progress service, which belongs to the GUI thread (it
// sets the busy cursor and keeps its steps without locks): a request from
// another thread gets the spare journal even when nothing is building.
void ContBaseServicesTest::journalIsNeverBuiltOffTheGuiThread()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    WaitTool attesa;
    ScopedManagers servizi;
    servizi.set(&attesa);
    QList<QThread*> avviatoDa;
    // The direct connection runs the lambda in the thread that emits started, so currentThread()
    // tells who began the work. A queued call would run in the thread of attesa and record that
    // one instead.
    QObject::connect(
        &attesa, &WaitTool::started, &attesa,
        [&avviatoDa] { avviatoDa << QThread::currentThread(); }, Qt::DirectConnection);
    const auto param = JournalTransactionsParam::GetParamSchedaConto();

    QSharedPointer<JournalTransactions> altrove;
    QThread* filo = QThread::create([&] { altrove = m->GetJournalTransactions(param, false); });
    filo->start();
    QVERIFY(filo->wait(10000));
    delete filo;
    // An empty list means that the wait tool was never started, so the refusal comes before any
    // part of a build.
    QCOMPARE(avviatoDa, QList<QThread*>());
    // The single permit is back, so a refused request does not block the next build.
    QCOMPARE(m->journalSemaforo.available(), 1);
    QCOMPARE(altrove, m->journalRiserva);
    QVERIFY(!m->journal);

    const auto vero = m->GetJournalTransactions(param, false);
    QVERIFY(!vero->IsInterrupted());
    // Exactly one entry, this thread: the build started the tool once, and the earlier request
    // adds nothing late.
    QCOMPARE(avviatoDa, QList<QThread*>({ QThread::currentThread() }));
}

void ContBaseServicesTest::journalHeldSurvivesDrop()
{
    // Declared outside the block so that this reference outlives libro and its engine.
    QSharedPointer<JournalTransactions> tenuto;
    {
        Movimenti libro(QList<QPair<QString, QString>> { { "20200110", "A" } });
        QVERIFY(libro.valido());
        LibroContabile::aggiungi(libro.motore->tabConti, { { 1011, "1000" } });
        LibroContabile::aggiungi(libro.motore->tabConti, { { 1011, "3000" } });
        // Cells 1350 and 1351 of the transaction name the two accounts added above and 1352 holds
        // its amount; the journal takes its lines from a transaction that is filled in this way.
        libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
            ->CampoDatiSet(0, 1350, QStringLiteral("1000"));
        libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
            ->CampoDatiSet(0, 1351, QStringLiteral("3000"));
        libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
            ->CampoDatiSet(0, 1352, QStringLiteral("10.00"));
        // The cells were written directly into the row, so the recalculation is asked for by hand
        // before the first journal.
        libro.motore->RicalcolaTutto();
        auto param = JournalTransactionsParam::GetParamSchedaConto();
        tenuto = libro.motore->GetJournalTransactions(param, false);
        const int righe = tenuto->lines.count();
        QVERIFY(righe > 0);

        // A later budget end needs a new journal; an equal request does not.
        QCOMPARE(libro.motore->GetJournalTransactions(param, false), tenuto);
        param.periodoBudget.SetPeriodo(QString(), QStringLiteral("20301231"));
        QVERIFY(libro.motore->GetJournalTransactions(param, false) != tenuto);
        // Holding a reference keeps the old journal alive while the next one is made. Without it
        // the new object could get the same address, and the comparison of pointers would tell
        // nothing.
        const auto esteso = libro.motore->journal;
        // The parameters are unchanged, so it is the second argument, true, that forces a new
        // journal here.
        QVERIFY(libro.motore->GetJournalTransactions(param, true) != esteso);

        libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
            ->CampoDatiSet(0, 1352, QStringLiteral("20.00"));
        libro.cartella->ChangeNotifyAfterCommand(true);
        // The notification after a command drops the cached journal, and no new one is built until
        // somebody asks. The engine only gives up its own reference, so tenuto keeps its lines.
        QVERIFY(!libro.motore->journal);
        QCOMPARE(tenuto->lines.count(), righe);
    }
    // The engine is gone; the journal its caller holds is still whole.
    QVERIFY(tenuto->lines.count() > 0);
}

// The class is defined in a source file and uses Q_OBJECT, so the output of moc has to be included
// after it, as the last line does.
KIVARA_REGISTER_TEST(ContBaseServicesTest)

#include "tst_contbase_servizi.moc"
