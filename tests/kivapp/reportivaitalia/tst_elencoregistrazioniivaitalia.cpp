/*
 * Checks how the table of Italian VAT registrations is derived from a computed journal, from its
 * columns and view down to register numbers and error lists. The tests post movements into an
 * IvaItaliaBook, run calcola(), then find rows by document (column 1011) or description (column
 * 1012) and compare cells as text. Movements have to be posted before calcola(), and a change to
 * codes or taxpayer data needs another run. A few tests leave that path and call PassaMovimenti or
 * a list object of their own, to reach inputs and failures that posting cannot give.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "kivapp/reportivaitalia/reportivaitaliamsg.h"
#include "kivapp/reportivaitalia/reportivaitaliatext.h"
#include "system/carrotonda.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"

#include <QTest>

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// A unit that holds the id of the VAT journal without being a table.
class ElencoIvaUnitaNonTabella : public KivDataUnit
{
public:
    ElencoIvaUnitaNonTabella(KivCartella* cartella, int id)
        : KivDataUnit(cartella, id)
    {
    }
    int GetTipoDataUnit() const override { return 0; }
};

// Gives a selection without date limits: with periodoSpecificato off, ContaRighePeriodo counts
// rows of every date and just the register name narrows the result.
DatiSelezionaPeriodo tutto()
{
    DatiSelezionaPeriodo p;
    p.periodoSpecificato = false;
    return p;
}

} // namespace

// The Italian VAT journal of a double-entry file: its table, columns and
// view, the rows it takes from the computed journal and the values it puts
// into every VAT column.
class ElencoRegistrazioniIvaItaliaTest : public QObject
{
    Q_OBJECT

private slots:
    void cataloguesHaveTheirEntries();
    void bookWithoutVatLinesGivesTheEmptyShape();
    void onlyVatOperationLinesAreCopiedWithoutMarker();
    void progressiveNumbersFollowTransactions();
    // Qt Test pairs this slot with the next one by the _data suffix and runs the test body once
    // for each row of data. Renaming one without the other breaks the pair.
    void groupsDecideRegisterAndAmounts_data();
    void groupsDecideRegisterAndAmounts();
    void variationNotesAndReceipts();
    void customerColumns();
    void faultyRowsStayAndAreCollected();
    void withoutEngineOrTaxpayer();
    void unitInTheTablesPlaceIsAFailure();
};

void ElencoRegistrazioniIvaItaliaTest::cataloguesHaveTheirEntries()
{
    // Text 33 and message 41 have no entry, and the catalogues answer with an empty text. A new
    // entry under either number makes these lines fail.
    QVERIFY(ReportIvaItaliaText(ReportIvaItaliaText::TextId(33), -1).isEmpty());
    QVERIFY(ReportIvaItaliaMsg(ReportIvaItaliaMsg::TextId(41), -1).isEmpty());
    QCOMPARE(ReportIvaItaliaText(ReportIvaItaliaText::CAPTION_GIORNALEITALIA, -1).source(),
        QStringLiteral("Registrazioni IVA Italia"));
    QCOMPARE(ReportIvaItaliaText(ReportIvaItaliaText::CD_MOV_GIORNALEITALIA_NVAP_AMOUNTLORDO, -1)
                 .source(),
        QStringLiteral("NVAP AmountLordo"));
    const ReportIvaItaliaMsg messaggio(ReportIvaItaliaMsg::CODICEATTIVITA_NULLO, -1);
    QCOMPARE(messaggio.source(), QStringLiteral("Codice attività  - campo assente."));
    QCOMPARE(messaggio.helpId(), QStringLiteral("ReportIvaItaliaMsg::CODICEATTIVITA_NULLO"));
    QCOMPARE(
        ReportIvaItaliaMsg(ReportIvaItaliaMsg::waitToolStampaRegistroLiquidazione, -1).source(),
        QStringLiteral("Stampa registro liquidazione"));
}

void ElencoRegistrazioniIvaItaliaTest::bookWithoutVatLinesGivesTheEmptyShape()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240105", "1", "Versamento", "1000", "3000", "50.00", QString());
    // The second round recalculates over the table that the first one left. The single view and
    // the 32 added columns must come out the same, so a run that appended to the old structure
    // would fail here.
    for (int volta = 0; volta < 2; ++volta) {
        E& e = b.calcola();
        QVERIFY(b.calcolato);
        QVERIFY(e.tabella);
        QCOMPARE(e.tabella, b.cartella->GetTabDati(E::TABLE_ID));
        QCOMPARE(b.righe(), 0);
        QVERIFY(!e.tabella->IsSalvaConRighe() && !e.tabella->IsSalvaSenzaRighe());
        QCOMPARE(e.tabella->GetHeader(), QStringLiteral("Registrazioni IVA Italia"));
        // The table's own kind and its place among the tables are written
        // over the ones the journal copy started with.
        QCOMPARE(e.tabella->GetIdTabellaCopia(), E::TABLE_ID);
        QCOMPARE(e.tabella->GetOrdineVisualizzazione(), 97);
        const ColonneVisteContainer& viste = e.tabella->GetVisteList();
        QCOMPARE(viste.CountViste(), 1);
        QCOMPARE(viste.GetVistaAt(0).GetNrVista(), 2);
        int aggiunte = 0;
        // Field numbers from 25000 up are the columns added to those copied from the journal. They
        // are counted in the view's own column list, so a further VAT column has to raise the 32.
        const ColonnaList& campi = viste.GetListaCampi();
        for (int pos = 0; pos < campi.length(); ++pos)
            if (campi.GetColonnaAtPosition(pos).GetNrCampoDati() >= 25000)
                ++aggiunte;
        QCOMPARE(aggiunte, 32);
        const TipoColonna nvap = e.tabella->GetColonna(E::NVAPAmountLordo);
        QCOMPARE(nvap.GetNomeCampoXML(), QStringLiteral("NVAPAmountLordo"));
        QCOMPARE(nvap.GetDefCampo().tipo, TVC_IMPORTO);
        QCOMPARE(e.tabella->GetColonna(E::AccountCustomerType).GetLargUnit(), 100);
        QCOMPARE(e.tabella->GetColonna(E::ProgRegistro).GetDefCampo().tipo, TVC_NUMERO);
        QVERIFY(e.tabella->GetColonna(E::Registro).IsVisible());
        QVERIFY(e.tabella->GetColonna(1010).IsVisible());
        QVERIFY(!e.tabella->GetColonna(JT::JGroup).IsVisible());
        // An empty register name sets no filter, a given one counts just its own rows. Both must
        // answer 0 on a table without rows.
        for (const QString& registro : { QString(), QStringLiteral("Vendite") })
            QCOMPARE(e.ContaRighePeriodo(tutto(), registro), 0);
    }
}

void ElencoRegistrazioniIvaItaliaTest::onlyVatOperationLinesAreCopiedWithoutMarker()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    E& e = b.calcola();
    QVERIFY(e.tabella);
    RigaList righe;
    const auto riga = [&](const QString& operazione, const QString& descrizione) {
        TipoRiga r;
        r.CampoDatiSet(JT::JVatIsVatOperation, operazione);
        r.CampoDatiSet(1012, descrizione);
        righe.AddRiga(r, true);
    };
    // The flag is compared as exact text: "1" passes, while "1 " with its trailing blank, "yes"
    // and an empty value do not, so two of the five rows remain. The marker goes wherever a blank
    // follows it: both are taken out of the first text, which leaves "Fee end", but "[VAT/Sales
    // tax]Fee" has no such blank and stays whole.
    riga("1", "[VAT/Sales tax] Fee [VAT/Sales tax] end");
    riga("1 ", "kept out");
    riga("yes", "kept out");
    riga("1", "[VAT/Sales tax]Fee");
    riga(QString(), "kept out");
    QVERIFY(e.PassaMovimenti(righe));
    QCOMPARE(b.righe(), 2);
    QCOMPARE(b.at(0, 1012), QStringLiteral("Fee end"));
    QCOMPARE(b.at(1, 1012), QStringLiteral("[VAT/Sales tax]Fee"));
}

// Each register counts on its own, so the first sale and the first purchase both get 1 and the
// second sale gets 2. A counter moves once for a transaction group and not for each row: the two
// VAT lines of document 4 share 3, and the sales line of document 5 gets 4.
void ElencoRegistrazioniIvaItaliaTest::progressiveNumbersFollowTransactions()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    b.mov("20240111", "2", "Acquisto", "4000", "2000", "122.00", "A22");
    b.mov("20240112", "3", "Vendita", "1100", "3000", "61.00", "V22");
    // One composed sale with two VAT lines.
    b.mov("20240113", "4", "Vendita doppia", "1100", QString(), "232.00", QString());
    b.mov("20240113", "4", "Riga 22", QString(), "3000", "122.00", "V22");
    b.mov("20240113", "4", "Riga 10", QString(), "3000", "110.00", "V10");
    // A composed sale whose second VAT line would open the purchases register.
    b.mov("20240114", "5", "Misto", "1100", QString(), "100.00", QString());
    b.mov("20240114", "5", "Parte vendita", QString(), "3000", "122.00", "V22");
    b.mov("20240114", "5", "Parte acquisto", "4000", QString(), "22.00", "A22");
    b.calcola();
    QVERIFY(b.calcolato);
    // A description that is not found gives "missing", so the comparison fails with a readable
    // text instead of reading row -1.
    const auto prog = [&](const QString& descrizione) {
        const int r = b.rigaDove(1012, descrizione);
        return r < 0 ? QStringLiteral("missing") : b.at(r, E::ProgRegistro);
    };
    QCOMPARE(b.at(b.rigaDove(1011, "1"), E::ProgRegistro), QStringLiteral("1"));
    QCOMPARE(b.at(b.rigaDove(1011, "2"), E::ProgRegistro), QStringLiteral("1"));
    QCOMPARE(b.at(b.rigaDove(1011, "3"), E::ProgRegistro), QStringLiteral("2"));
    QCOMPARE(prog("Riga 22"), QStringLiteral("3"));
    QCOMPARE(prog("Riga 10"), QStringLiteral("3"));
    QCOMPARE(prog("Parte vendita"), QStringLiteral("4"));
    // Same transaction group: the purchases counter does not move.
    QCOMPARE(b.at(b.rigaDove(1012, "Parte acquisto"), JT::JContraAccountGroup),
        b.at(b.rigaDove(1012, "Parte vendita"), JT::JContraAccountGroup));
    // This line comes second in a group that a sale has already opened, so it takes the purchases
    // counter as it stands, the 1 left by document 2, without adding to it.
    QCOMPARE(prog("Parte acquisto"), QStringLiteral("1"));
    QCOMPARE(b.at(b.rigaDove(1012, "Parte acquisto"), E::Registro), QStringLiteral("Acquisti"));
    DatiSelezionaPeriodo gennaio;
    // Both ends of the period belong to it: document 2 of 11 January and document 3 of 12 January
    // are counted, one purchase and one sale. Register names are matched with their case, hence
    // the 0 for "vendite". The 5 sales are documents 1 and 3, both VAT lines of 4 and the first of
    // 5.
    gennaio.SetPeriodo("20240111", "20240112");
    QCOMPARE(b.elenco->ContaRighePeriodo(gennaio, QString()), 2);
    QCOMPARE(b.elenco->ContaRighePeriodo(gennaio, QStringLiteral("Acquisti")), 1);
    QCOMPARE(b.elenco->ContaRighePeriodo(tutto(), QStringLiteral("vendite")), 0);
    QCOMPARE(b.elenco->ContaRighePeriodo(tutto(), QStringLiteral("Vendite")), 5);

    // A second line that opens the purchases register stays unnumbered.
    IvaItaliaBook apre;
    // No purchase comes before this one, so the purchases counter has not started when the second
    // line of the group reads it. The row keeps its register, and the number stays empty instead
    // of showing 0.
    apre.mov("20240114", "5", "Misto", "1100", QString(), "100.00", QString());
    apre.mov("20240114", "5", "Parte vendita", QString(), "3000", "122.00", "V22");
    apre.mov("20240114", "5", "Parte acquisto", "4000", QString(), "22.00", "A22");
    apre.calcola();
    QCOMPARE(apre.at(apre.rigaDove(1012, "Parte vendita"), E::ProgRegistro), QStringLiteral("1"));
    const int acquisto = apre.rigaDove(1012, "Parte acquisto");
    QVERIFY(acquisto >= 0);
    QCOMPARE(apre.at(acquisto, E::Registro), QStringLiteral("Acquisti"));
    QVERIFY(apre.at(acquisto, E::ProgRegistro).isEmpty());
}

// The first letter of the group picks the register, and the part after the dash picks the amount
// column that receives the taxable amount. A colonna of 0 means that none of the four amount
// columns may be filled.
void ElencoRegistrazioniIvaItaliaTest::groupsDecideRegisterAndAmounts_data()
{
    QTest::addColumn<QString>("gr");
    QTest::addColumn<QString>("aliquota");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("taxable sale") << "V-IMX"
                                  << "22"
                                  << "Vendite" << int(E::AmountImponibile) << "C";
    QTest::newRow("non taxable") << "V-NI"
                                 << ""
                                 << "Vendite" << int(E::AmountNonImponibile) << "C";
    QTest::newRow("exempt purchase") << "A-ES"
                                     << "0"
                                     << "Acquisti" << int(E::AmountEsente) << "F";
    QTest::newRow("not shown") << "V-NE"
                               << "0"
                               << "Vendite" << int(E::AmountNonEsposto) << "C";
    QTest::newRow("out of scope") << "V-FC"
                                  << "0"
                                  << "Vendite" << 0 << "C";
    QTest::newRow("settlement") << "L-CI"
                                << "0"
                                << "Liquidazioni" << 0 << "";
    QTest::newRow("receipts") << "C-VEN"
                              << "22"
                              << "Corrispettivi" << int(E::AmountImponibile) << "C";
    // Only the capital letter is recognised, so "v" gives no register and the cell holds the error
    // text with that letter. With an unknown second part, as in V-XX, the first letter still
    // counts and the type C is kept.
    QTest::newRow("small letters") << "v-im"
                                   << "22"
                                   << "Errore Gr_1: v" << 0 << "";
    QTest::newRow("no kind") << "V-XX"
                             << "22"
                             << "Errore GR: V-XX" << 0 << "C";
    QTest::newRow("empty group") << ""
                                 << "22"
                                 << "Errore Gr_1: " << 0 << "";
}

void ElencoRegistrazioniIvaItaliaTest::groupsDecideRegisterAndAmounts()
{
    QFETCH(QString, gr);
    QFETCH(QString, aliquota);
    QFETCH(QString, registro);
    QFETCH(int, colonna);
    QFETCH(QString, tipo);
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // Groups that start with A are posted as purchases, 4000 against 2000. Everything else, the
    // faulty and the empty group included, goes from 1100 to 3000.
    b.codice("T1", gr, aliquota, !gr.startsWith('A'), "Prova");
    const QString dare = gr.startsWith('A') ? "4000" : "1100";
    const QString avere = gr.startsWith('A') ? "2000" : "3000";
    b.mov("20240110", "1", "Prova", dare, avere, "122.00", "T1");
    b.calcola();
    QCOMPARE(b.righe(), 1);
    QCOMPARE(b.at(0, E::Registro), registro);
    QCOMPARE(b.at(0, E::GrIva), gr);
    // An empty rate becomes "0.00", whereas a "0" that was given stays "0".
    QCOMPARE(b.at(0, E::PercIvaAssoluto), aliquota.isEmpty() ? QStringLiteral("0.00") : aliquota);
    QCOMPARE(b.at(0, E::AccountCustomerType), tipo);
    const QString imponibile = b.at(0, JT::JVatTaxable);
    QVERIFY(!imponibile.isEmpty());
    // All four columns are looked at, so the taxable amount may not turn up in a second one
    // either. With colonna 0 none matches and all four must be empty.
    for (const int ncd :
        { E::AmountImponibile, E::AmountNonImponibile, E::AmountEsente, E::AmountNonEsposto })
        QCOMPARE(b.at(0, ncd), ncd == colonna ? imponibile : QString());
    QCOMPARE(b.at(0, E::AmountLordo),
        CStringNumero::ImportoAddiziona(
            imponibile, b.at(0, 1115), b.cartella->GetDatiBase().GetArrotondaImporto()));
    const bool errore = registro.startsWith("Errore");
    QCOMPARE(b.elenco->GetRigheErrate().size(), errore ? 1 : 0);
    if (errore) {
        QCOMPARE(b.elenco->GetRigheErrate().at(0).errore, registro);
        QCOMPARE(b.elenco->GetRigheErrate().at(0).codiceIva, QStringLiteral("T1"));
        // A first-letter error gets no number; a kind error does.
        QCOMPARE(b.at(0, E::ProgRegistro).isEmpty(), registro.startsWith("Errore Gr_1"));
    }
}

void ElencoRegistrazioniIvaItaliaTest::variationNotesAndReceipts()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // A minus before the code makes a variation note, posted with debit and credit swapped against
    // a sale. "#NV#" in the description turns the mark NV into NVAP, and the NVAP amount columns
    // are then filled as well.
    b.mov("20240110", "1", "Nota", "3000", "1100", "122.00", "-V22");
    b.mov("20240111", "2", "Nota #NV# piena", "3000", "1100", "122.00", "-V22");
    b.mov("20240112", "3", "Editoria", "4000", "2000", "122.00", "AED");
    b.mov("20240113", "4", "Incasso", "1000", "3100", "122.00", "CV");
    b.mov("20240114", "5", "Incasso cliente", "1100", "3100", "110.00", "CN");
    b.mov("20240115", "6", "Incasso zero", "1000", "3100", "0.00", "CV");
    b.calcola();
    QVERIFY(b.calcolato);
    const int nv = b.rigaDove(1011, "1");
    QCOMPARE(b.at(nv, E::NotaDiVariazione), QStringLiteral("NV"));
    QVERIFY(b.at(nv, E::NVAPAmountImponibile).isEmpty());
    const int nvap = b.rigaDove(1011, "2");
    QCOMPARE(b.at(nvap, E::NotaDiVariazione), QStringLiteral("NVAP"));
    QCOMPARE(b.at(nvap, E::NVAPAmountImponibile), b.at(nvap, JT::JVatTaxable));
    QCOMPARE(b.at(nvap, E::NVAPAmountLordo), b.at(nvap, 1115));
    QVERIFY(!b.at(nvap, E::NVAPAmountLordo).isEmpty());

    const int ed = b.rigaDove(1011, "3");
    QCOMPARE(b.at(ed, E::Registro), QStringLiteral("Acquisti"));
    QVERIFY(b.at(ed, E::AmountImponibile).isEmpty());
    QVERIFY(b.at(ed, 1100).isEmpty());
    QCOMPARE(b.at(ed, E::AmountLordo), QStringLiteral("122.00"));

    const int incasso = b.rigaDove(1011, "4");
    QCOMPARE(b.at(incasso, E::Registro), QStringLiteral("Corrispettivi"));
    // The receipt posted to 1000 has no customer type, while document 5, posted to 1100, gets C.
    // The type depends on the account and not on the register alone.
    QVERIFY(b.at(incasso, E::AccountCustomerType).isEmpty());
    QCOMPARE(b.at(incasso, 1123), QStringLiteral("3100"));
    QCOMPARE(b.at(incasso, E::CorrCorrispettiviNormali), b.at(incasso, E::AmountLordo));
    QCOMPARE(b.at(incasso, E::CorrTotaleGiornaliero), b.at(incasso, E::AmountLordo));
    QVERIFY(b.at(incasso, E::CorrFattureNormali).isEmpty());
    const int cliente = b.rigaDove(1011, "5");
    QCOMPARE(b.at(cliente, E::AccountCustomerType), QStringLiteral("C"));
    const int zero = b.rigaDove(1011, "6");
    // A movement of 0.00 may or may not leave a row, and both are accepted. If there is one, its
    // amounts must be empty and not "0.00".
    if (zero >= 0) {
        QVERIFY(b.at(zero, E::AmountLordo).isEmpty());
        QVERIFY(b.at(zero, E::CorrTotaleGiornaliero).isEmpty());
    }
}

void ElencoRegistrazioniIvaItaliaTest::customerColumns()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    b.mov("20240111", "2", "Acquisto", "4000", "2000", "122.00", "A22");
    b.calcola();
    const int v = b.rigaDove(1011, "1");
    QCOMPARE(b.at(v, E::AccountCustomer), QStringLiteral("1100"));
    QCOMPARE(b.at(v, E::AccountCustomerDes), QStringLiteral("Cliente Rossi"));
    QCOMPARE(b.at(v, E::FiscalNumber), QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(b.at(v, 1118), QStringLiteral("12345678901"));
    QCOMPARE(b.at(v, E::CustomerHeader),
        QStringLiteral("Cliente Rossi ( Partita IVA: 12345678901 Codice fiscale: "
                       "RSSMRA80A01H501U )"));
    QCOMPARE(b.at(v, E::CRContraAccount), QStringLiteral("3000"));
    QCOMPARE(b.at(v, E::CRAmount), b.at(v, JT::JVatTaxable));
    const int a = b.rigaDove(1011, "2");
    QCOMPARE(b.at(a, E::AccountCustomer), QStringLiteral("2000"));
    // The supplier's header has just the Partita IVA part, without a "Codice fiscale" label that
    // has nothing after it.
    QCOMPARE(b.at(a, E::CustomerHeader),
        QStringLiteral("Fornitore Bianchi ( Partita IVA: 98765432109 )"));
    QCOMPARE(b.at(a, E::CRContraAccount), QStringLiteral("4000"));
}

void ElencoRegistrazioniIvaItaliaTest::faultyRowsStayAndAreCollected()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.codice("BAD", "v-im", "22", true, "Minuscolo");
    b.mov("20240110", "7", "Sbagliato", "1100", "3000", "122.00", "BAD");
    b.mov("20240111", "8", "Buono", "1100", "3000", "122.00", "V22");
    b.calcola();
    QVERIFY(b.calcolato);
    QCOMPARE(b.righe(), 2);
    const auto& errate = b.elenco->GetRigheErrate();
    QCOMPARE(errate.size(), 1);
    QCOMPARE(errate.at(0).data, QStringLiteral("20240110"));
    QCOMPARE(errate.at(0).documento, QStringLiteral("7"));
    QCOMPARE(errate.at(0).errore, QStringLiteral("Errore Gr_1: v"));
    QCOMPARE(b.elenco->ContaRighePeriodo(tutto(), QString()), 2);

    // A code deleted after posting still leaves its row and a message.
    LibroContabile::svuota(b.motore->tabIvaCod);
    // The second run finds no VAT codes at all, so the V22 row, correct in the first run, loses
    // its register too and joins the list of errors.
    b.calcola();
    QVERIFY(b.calcolato);
    QCOMPARE(b.righe(), 2);
    QCOMPARE(b.elenco->GetRigheErrate().size(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY(b.at(i, E::Registro).isEmpty());
}

void ElencoRegistrazioniIvaItaliaTest::withoutEngineOrTaxpayer()
{
    // Each step is called by itself because each has to cope with the missing engine on its own;
    // Calcola() alone would not show that. The count has no failure return and answers 0.
    ElencoRegistrazioniIvaItalia senza(nullptr, QSharedPointer<DatiContribuente>());
    QVERIFY(!senza.Calcola());
    QVERIFY(!senza.CreaTabella());
    QVERIFY(!senza.CampiIvaAggiungi());
    QVERIFY(!senza.CreaVisteBase());
    QVERIFY(!senza.CampiIvaRiempi());
    QCOMPARE(senza.ContaRighePeriodo(tutto(), QString()), 0);

    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    // Missing taxpayer data is no failure: the row and the code copied from the journal remain,
    // and only then does the register stay empty.
    b.dati.reset();
    b.calcola();
    QVERIFY(b.calcolato);
    QCOMPARE(b.righe(), 1);
    QVERIFY(b.at(0, E::Registro).isEmpty());
    QVERIFY(!b.at(0, JT::JVatCodeWithoutSign).isEmpty());
}

void ElencoRegistrazioniIvaItaliaTest::unitInTheTablesPlaceIsAFailure()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    // The unit must be in the file before Calcola() runs, so that the list finds its id already
    // taken.
    QVERIFY(b.cartella->AddKivDataUnit(new ElencoIvaUnitaNonTabella(b.cartella.get(), E::TABLE_ID)));
    ElencoRegistrazioniIvaItalia elenco(b.motore, b.dati);
    // No table could be made: the journal says so instead of an empty success.
    QVERIFY(!elenco.Calcola());
    QVERIFY(!elenco.tabella);
    QVERIFY(!b.cartella->GetTabDati(E::TABLE_ID));
    QCOMPARE(elenco.ContaRighePeriodo(tutto(), QString()), 0);
}

// The .moc include after this line is needed because a class with Q_OBJECT is declared in a source
// file; without it the build lacks the class's meta-object code.
KIVARA_REGISTER_TEST(ElencoRegistrazioniIvaItaliaTest)

#include "tst_elencoregistrazioniivaitalia.moc"
