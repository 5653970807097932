/*
 * Checks the VAT settlement, the apportioning of receipts over the rates of goods bought for
 * resale, and the printed document that joins registers and settlements by period. The settlement
 * tests write rows straight into the VAT table through Liquidazione, so that every sum can be
 * worked out by hand, while the document tests post movements and recompute the engine. Output
 * goes into document nodes and is read back as text with NodeTestVisitor, or judged by its
 * sections and page breaks. A RegistriIvaItalia follows later changes to the parameters it was
 * built with, so the period can be moved between printouts.
 */
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/registriivaitalia.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/nodetestvisitor.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"

#include <QTest>

#include <functional>

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// A registers object whose VAT journal is made of the rows a test writes.
struct Liquidazione
{
    // Makes the table that riga() writes to: the engine is recalculated first, then the list
    // builds its table from it. The period is January 2024, and the default row date, the 15th,
    // lies inside it.
    explicit Liquidazione(IvaItaliaBook& b)
        : registri(b.motore, b.dati, parametri)
    {
        b.motore->RicalcolaTutto();
        registri.elencoRegistrazioni.Calcola();
        parametri.periodo.SetPeriodo(QStringLiteral("20240101"), QStringLiteral("20240131"));
    }
    // Adds a finished VAT row without passing through the journal, so register and group are taken
    // as given, even a faulty one such as "v-im". Sales and receipts are written with minus
    // amounts and purchases with plus amounts.
    void riga(const QString& registro, const QString& gr, const QString& codice,
        const QString& aliquota, const QString& imponibile, const QString& iva,
        const QString& data = QStringLiteral("20240115"))
    {
        TipoRiga r;
        // The gross is worked out here, for instance 245.90 + 54.10 = 300.00, because the
        // apportioning goes by the gross of the purchases. The date fills both date columns alike.
        const std::pair<int, QString> campi[] = { { 1010, data }, { JT::JDate, data },
            { E::Registro, registro }, { E::GrIva, gr }, { JT::JVatCodeWithoutSign, codice },
            { E::PercIvaAssoluto, aliquota }, { JT::JVatTaxable, imponibile }, { 1117, iva },
            { E::AmountLordo, CStringNumero::ImportoAddiziona(imponibile, iva, CArrotonda(2, 1)) },
            { JT::JVatCodeDescription, codice } };
        for (const auto& c : campi)
            if (!c.second.isEmpty())
                r.CampoDatiSet(c.first, c.second);
        registri.elencoRegistrazioni.tabella->GetRigheMap(KDTabDati::ListaBase)->AddRiga(r, true);
    }
    QString test() const
    {
        Report::NodeTestVisitor visitor;
        documento.Accept(visitor);
        return visitor.GetTestData();
    }
    // The value printed under a test name, as "name value" lines hold it.
    QString valore(const QString& nome) const
    {
        // Takes the first line where the name stands at the start or after a blank and has a blank
        // behind it; the rest of the line is the value. A name inside a longer word is thus passed
        // over. Just the first place in a line is tried, and a name that is not found gives
        // "missing", which equals no amount.
        for (const QString& r : test().split(QLatin1Char('\n'))) {
            const int at = r.indexOf(nome + QLatin1Char(' '));
            if (at >= 0 && (at == 0 || r.at(at - 1) == QLatin1Char(' ')))
                return r.mid(at + nome.size() + 1);
        }
        return QStringLiteral("missing");
    }
    // Has to stay above registri: members are built in the order of their declaration, and
    // registri receives parametri in its constructor.
    ReportIvaItalia_Parametri parametri;
    RegistriIvaItalia registri;
    Report::DocumentNode documento;
};

int interruzioni(const Report::DocumentNode& d, const QString& classe)
{
    // Looks at direct children only. An empty classe asks for sections whose single class is
    // pagebreakbefore, a given one for sections that carry it as well, so the plain breaks and
    // those with "reset-counter-page" are counted apart.
    int n = 0;
    for (const Report::INode* figlio : d.GetChilds()) {
        const auto* s = dynamic_cast<const Report::SectionNode*>(figlio);
        if (s && s->GetClasses().contains(QStringLiteral("pagebreakbefore"))
            && (classe.isEmpty() ? s->GetClasses().size() == 1 : s->GetClasses().contains(classe)))
            ++n;
    }
    return n;
}

int contaTesto(const QString& testo, const QString& parte)
{
    return testo.count(parte);
}

// Opens the printer-margin adaptation to the test.
struct MarginiVisibili : RegistriIvaItalia
{
    using RegistriIvaItalia::MarginiPagina;
    using RegistriIvaItalia::RegistriIvaItalia;
};

} // namespace

// The settlement of the Italian VAT registers, the apportioning of receipts,
// and the document that puts registers and settlements together by period.
class LiquidazioneIvaItaliaTest : public QObject
{
    Q_OBJECT

private slots:
    void apportioningTable();
    void sectionsOfTheSettlement();
    void settlementGroupsAndAdjustments();
    void proRataAndInterest_data();
    void proRataAndInterest();
    void aPercentageThatIsNoNumberIsNamed_data();
    void aPercentageThatIsNoNumberIsNamed();
    void documentBlocks();
    void marginsAndPeriodRestored();
};

void LiquidazioneIvaItaliaTest::apportioningTable()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    Liquidazione l(b);
    // The 1000.00 of receipts is spread by the gross of the purchases: 300.00 at 22% and 700.00 at
    // 10% give shares of 0.30 and 0.70. Then 300.00 / 1.22 leaves 245.90 taxable and 54.10 tax,
    // and 700.00 / 1.10 leaves 636.36 and 63.64.
    l.riga("Corrispettivi", "C-VEN", "CV0", "0", "-1000.00", "");
    l.riga("Acquisti", "A-IM-RI", "R22", "22", "245.90", "54.10");
    l.riga("Acquisti", "A-IM-RI", "R10", "10", "636.36", "63.64");
    l.registri.AggiornaDatiRegistroCorrispettivi();
    QCOMPARE(l.registri.GetTotaleCorrispettiviDaVentilare(), QStringLiteral("1000.00"));
    QCOMPARE(l.registri.GetTotaleAcquistiPerRivendita(), QStringLiteral("1000.00"));
    l.registri.StampaTabellaVentilazioneCorrispettivi(l.documento);
    const QString dati = l.test();
    QCOMPARE(contaTesto(dati, " % INCID. 0.30"), 1);
    QCOMPARE(contaTesto(dati, " % INCID. 0.70"), 1);
    QCOMPARE(contaTesto(dati, " % INCID. 1.00"), 1);
    // The totals match shares that are added first and rounded afterwards: 245.9016 + 636.3636 =
    // 882.2652 gives 882.27, and 54.0984 + 63.6364 = 117.7348 gives 117.73. Adding the printed
    // rows would give 882.26 and 117.74, so rounding each rate too early fails here.
    for (const char* atteso : { " IMPONIBILE 245.90", " IMPONIBILE 636.36", " IMPONIBILE 882.27",
             " TOTALE IVA 54.10", " TOTALE IVA 63.64", " TOTALE IVA 117.73" })
        QVERIFY2(dati.contains(QLatin1String(atteso)), atteso);
    const QString mille = CStringNumero::ConvSNumToIntImporto(QStringLiteral("1000.00"));
    QCOMPARE(contaTesto(dati, " TOT. CORR. DA VENTILARE " + mille), 1);

    // The settlement section apportions alike and adds it into its totals.
    auto tabella = std::make_unique<Report::TableNode>(QString());
    const QString iva = l.registri.StampaRegistroLiquidazioneParte(tabella.get(), "Corrispettivi");
    QCOMPARE(iva, QStringLiteral("117.73"));
    QCOMPARE(l.registri.StampaRegistroLiquidazioneParte(nullptr, "Corrispettivi"), QString());

    // A zero rate: the whole share is taxable.
    IvaItaliaBook z;
    Liquidazione lz(z);
    // A single purchase rate takes the whole 500.00, and at 0% no tax is taken out of it. "0.00"
    // is expected twice, in the row of the rate and in the total.
    lz.riga("Corrispettivi", "C-VEN", "CV0", "0", "-500.00", "");
    lz.riga("Acquisti", "A-IM-RI", "R0", "0", "200.00", "");
    lz.registri.AggiornaDatiRegistroCorrispettivi();
    lz.registri.StampaTabellaVentilazioneCorrispettivi(lz.documento);
    QVERIFY(lz.test().contains(QStringLiteral(" IMPONIBILE 500.00")));
    QCOMPARE(contaTesto(lz.test(), " TOTALE IVA 0.00"), 2);
}

void LiquidazioneIvaItaliaTest::sectionsOfTheSettlement()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    Liquidazione l(b);
    l.riga("Vendite", "V-IM", "V22", "22", "-1000.00", "-220.00");
    l.riga("Vendite", "V-NI", "VNI", "0", "-50.00", "");
    l.registri.AggiornaDatiRegistro("Vendite");
    Report::TableNode tabella(QStringLiteral("tableRegistriLiquidazione"));
    // Register names are matched with their case, and Liquidazioni has no section of this kind;
    // both give an empty string. For Vendite the tax comes back as 220.00, with the sign of the
    // row's -220.00 turned.
    QCOMPARE(l.registri.StampaRegistroLiquidazioneParte(&tabella, "vendite"), QString());
    QCOMPARE(l.registri.StampaRegistroLiquidazioneParte(&tabella, "Liquidazioni"), QString());
    QCOMPARE(
        l.registri.StampaRegistroLiquidazioneParte(&tabella, "Vendite"), QStringLiteral("220.00"));
    // Rate row 22, the zero-rate code row and TOTALI.
    Report::NodeTestVisitor v;
    tabella.Accept(v);
    const QString dati = v.GetTestData();
    QVERIFY(dati.contains(QStringLiteral("VenditeCD_MOV_IVA_IMP_CONTAB 220.00")));
    QVERIFY(dati.contains(
        QStringLiteral("VenditeCD_MOV_JOURNALVAT_VATCODE_DESCRIPTION IMPOSTA VNI-VNI")));
    QCOMPARE(contaTesto(dati, "VenditeCD_MOV_JOURNALVAT_AMOUNT_TAXABLE"), 3);

    // Receipts without register rows but with receipts to apportion.
    IvaItaliaBook c;
    Liquidazione lc(c);
    lc.riga("Corrispettivi", "C-VEN", "CV0", "0", "-1000.00", "");
    lc.riga("Acquisti", "A-IM-RI", "R22", "22", "245.90", "54.10");
    lc.riga("Acquisti", "A-IM-RI", "R10", "10", "636.36", "63.64");
    lc.registri.AggiornaDatiRegistroCorrispettivi();
    // The C-VEN row is not in the list of rates, so the register looks empty although there is
    // 1000.00 to apportion. The section must be printed all the same and return the apportioned
    // tax.
    QCOMPARE(lc.registri.listaAliquote.count(), 0);
    Report::TableNode t2 { QString() };
    QCOMPARE(lc.registri.StampaRegistroLiquidazioneParte(&t2, "Corrispettivi"),
        QStringLiteral("117.73"));
    Report::NodeTestVisitor v2;
    t2.Accept(v2);
    QVERIFY(v2.GetTestData().contains(
        QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI IMPOSTA 117.73")));
    QVERIFY(v2.GetTestData().contains(
        "VENTILAZIONE CORRISPETTIVI TOTALE " + CStringNumero::ConvSNumToIntImporto("1000.00")));

    // Receipts with register rows: the row made for the register total
    // becomes the apportioning row and keeps its test section.
    IvaItaliaBook d;
    Liquidazione ld(d);
    // Both kinds of receipt are needed: C-NVE fills the list of rates and brings a register total,
    // C-VEN brings the amount to apportion.
    ld.riga("Corrispettivi", "C-NVE", "C22", "22", "-100.00", "-22.00");
    ld.riga("Corrispettivi", "C-VEN", "CV0", "0", "-1000.00", "");
    ld.riga("Acquisti", "A-IM-RI", "R22", "22", "245.90", "54.10");
    ld.registri.AggiornaDatiRegistroCorrispettivi();
    QVERIFY(ld.registri.listaAliquote.count() > 0);
    int totale = -1;
    // Finds the place of the register total, a row whose group is filled and does not contain
    // "L2"; if several fit, the last one wins. It must be above 0, since a rate row comes before
    // the total.
    for (int j = 0; j < ld.registri.listaAliquote.count(); ++j) {
        const QString gruppo
            = ld.registri.listaAliquote.listaRighe[size_t(j)]->CampoDatiGetString(JT::JGroup);
        if (!gruppo.isEmpty() && !gruppo.contains(QLatin1String("L2")))
            totale = j;
    }
    QVERIFY(totale > 0);
    Report::TableNode t3 { QString() };
    ld.registri.StampaRegistroLiquidazioneParte(&t3, "Corrispettivi");
    QStringList sezioni;
    const std::function<bool(const Report::INode*)> ventilazione = [&](const Report::INode* n) {
        if (n->GetText() == QLatin1String("Ventilazione corrispettivi"))
            return true;
        for (const Report::INode* figlio : n->GetChilds())
            if (ventilazione(figlio))
                return true;
        return false;
    };
    // Each row directly under the table gives at most one entry, however deep the text stands
    // inside it. The expected list of one therefore proves two things: the apportioning row is
    // printed once, and its test section is the position of the total.
    for (const Report::INode* riga : t3.GetChilds()) {
        if (ventilazione(riga)) {
            const QString* sezione = riga->GetAttribute(Report::INode::ATTR_TEST_SECTION());
            sezioni << (sezione ? *sezione : QStringLiteral("none"));
        }
    }
    QCOMPARE(sezioni, QStringList { CStringNumero::ConvFromInt(totale) });
}

void LiquidazioneIvaItaliaTest::settlementGroupsAndAdjustments()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    Liquidazione l(b);
    // The group picks the line: V-IM-EU puts 22.00 under the sales from EU purchases, V-IM-EU2
    // puts 11.00 under ordinary sales, and "v-im" goes nowhere, so its 5.00 is absent from the tax
    // due of 33.00. The purchases give 7.00 + 3.00 = 10.00, and the balance is 33.00 - 10.00 =
    // 23.00.
    l.riga("Vendite", "V-IM-EU", "VEU", "22", "-100.00", "-22.00");
    l.riga("Vendite", "V-IM-EU2", "VEU2", "22", "-100.00", "-11.00");
    l.riga("Vendite", "v-im", "vim", "22", "-100.00", "-5.00");
    l.riga("Acquisti", "A-IM-EU-REV", "AER", "22", "100.00", "7.00");
    l.riga("Acquisti", "A-IM-REV", "AR", "22", "100.00", "3.00");
    // The code tells the two carried credits apart: L-CI, 4.00, belongs to the periodic settlement
    // and L-CIA, 9.00, to the annual one printed with true. The balance of 23.00 does not include
    // them.
    l.riga("Liquidazioni", "L", "L-CI", "0", "", "4.00");
    l.riga("Liquidazioni", "L", "L-CIA", "0", "", "9.00");
    QVERIFY(l.registri.StampaRegistroLiquidazione(l.documento, false));
    const QString p = l.registri.GetStringaPeriodo();
    QCOMPARE(l.valore("IVA VENDITE (DA ACQUISTI UE)" + p), QStringLiteral("22.00"));
    QCOMPARE(l.valore("IVA SU VENDITE" + p), QStringLiteral("11.00"));
    QCOMPARE(l.valore("IVA DETRAIBILE SU ACQUISTI UE" + p), QStringLiteral("7.00"));
    QCOMPARE(l.valore("IVA DETRAIBILE SU ACQUISTI REVERSE CHARGE" + p), QStringLiteral("3.00"));
    QCOMPARE(l.valore("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE COLONNA CREDITO" + p),
        QStringLiteral("4.00"));
    QCOMPARE(l.valore("IVA ESIGIBILE PER IL PERIODO COLONNA DEBITO" + p), QStringLiteral("33.00"));
    QCOMPARE(
        l.valore("IVA CHE SI DETRAE PER IL PERIODO COLONNA CREDITO" + p), QStringLiteral("10.00"));
    QCOMPARE(l.valore("IVA A DEBITO O A CREDITO PER IL PERIODO COLONNA DEBITO" + p),
        QStringLiteral("23.00"));

    Report::DocumentNode annuale;
    QVERIFY(l.registri.StampaRegistroLiquidazione(annuale, true));
    Report::NodeTestVisitor v;
    annuale.Accept(v);
    QVERIFY(v.GetTestData().contains(
        "DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE COLONNA CREDITO" + p + " 9.00"));

    // A period without rows: no sections, the summary at zero.
    l.parametri.periodo.SetPeriodo("20250101", "20250131");
    Report::DocumentNode vuoto;
    QVERIFY(l.registri.StampaRegistroLiquidazione(vuoto, false));
    QCOMPARE(vuoto.GetChilds().size(), 1);
    Report::NodeTestVisitor vv;
    vuoto.Accept(vv);
    QVERIFY(vv.GetTestData().contains(QStringLiteral("IMPORTO DA VERSARE O CREDITO DA RIPORTARE "
                                                     "COLONNA DEBITO")
        + l.registri.GetStringaPeriodo() + " 0.00"));

    ReportIvaItalia_Parametri parametri;
    RegistriIvaItalia senza(b.motore, QSharedPointer<DatiContribuente>(), parametri);
    Report::DocumentNode niente;
    QVERIFY(!senza.StampaRegistroLiquidazione(niente, false));
    QVERIFY(niente.GetChilds().isEmpty());
}

// The pro-rata case deducts 80% of 100.00. The others start from a debt of 1000.00: less an
// advance of 200.00, 1% of 800.00 is 8.00 and 808.00 is due; an advance of 1200.00 leaves a credit
// of 200.00, to which no interest is added; 1000.00 - 666.67 = 333.33 bears 3.3333, printed as
// 3.33.
void LiquidazioneIvaItaliaTest::proRataAndInterest_data()
{
    QTest::addColumn<QString>("prorata");
    QTest::addColumn<QString>("interessi");
    QTest::addColumn<QString>("acconto");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("pro-rata") << "80"
                              << "0"
                              << ""
                              << "IVA CHE SI DETRAE PER IL PERIODO COLONNA CREDITO"
                              << "80.00";
    QTest::newRow("interest") << "0"
                              << "1"
                              << "200.00"
                              << "IMPORTO DA VERSARE O CREDITO DA RIPORTARE COLONNA DEBITO"
                              << "808.00";
    QTest::newRow("interest amount")
        << "0"
        << "1"
        << "200.00"
        << "INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI COLONNA DEBITO"
        << "8.00";
    QTest::newRow("advance too large")
        << "0"
        << "1"
        << "1200.00"
        << "IMPORTO DA VERSARE O CREDITO DA RIPORTARE COLONNA CREDITO"
        << "200.00";
    QTest::newRow("small interest")
        << "0"
        << "1"
        << "666.67"
        << "INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI COLONNA DEBITO"
        << "3.33";
}

void LiquidazioneIvaItaliaTest::proRataAndInterest()
{
    QFETCH(QString, prorata);
    QFETCH(QString, interessi);
    QFETCH(QString, acconto);
    QFETCH(QString, nome);
    QFETCH(QString, atteso);
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.dati->liqPercProrata = CDecimal(prorata);
    b.dati->liqPercInteressi = CDecimal(interessi);
    Liquidazione l(b);
    // The pro-rata needs a purchase with 100.00 of tax; the interest needs sales with 1000.00 of
    // tax and an advance under L-AC.
    if (prorata != QLatin1String("0")) {
        l.riga("Acquisti", "A-IM", "A22", "22", "454.55", "100.00");
    } else {
        l.riga("Vendite", "V-IM", "V25", "25", "-4000.00", "-1000.00");
        l.riga("Liquidazioni", "L", "L-AC", "0", "", acconto);
    }
    QVERIFY(l.registri.StampaRegistroLiquidazione(l.documento, false));
    QCOMPARE(l.valore(nome + l.registri.GetStringaPeriodo()), atteso);
    // The pro-rata lowers the amount deducted for the period and leaves the purchases line above
    // it at the full 100.00.
    if (prorata != QLatin1String("0")) {
        QCOMPARE(l.valore("IVA DETRAIBILE SU ACQUISTI" + l.registri.GetStringaPeriodo()),
            QStringLiteral("100.00"));
    }
}

void LiquidazioneIvaItaliaTest::aPercentageThatIsNoNumberIsNamed_data()
{
    QTest::addColumn<QString>("prorata");
    QTest::addColumn<QString>("interessi");
    QTest::newRow("no number") << "ottanta" << "uno";
    QTest::newRow("infinite") << "Infinity" << "1E+9999";
}

// A stored percentage that is no number, or no finite one, takes no part
// in the settlement, as a zero would not, and the settlement names it.
void LiquidazioneIvaItaliaTest::aPercentageThatIsNoNumberIsNamed()
{
    QFETCH(QString, prorata);
    QFETCH(QString, interessi);
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.dati->liqPercProrata = CDecimal(prorata);
    b.dati->liqPercInteressi = CDecimal(interessi);
    // Confirms the starting point: if CDecimal turned such a text into 0, the test would no longer
    // be about a bad percentage.
    QVERIFY(!b.dati->liqPercProrata.IsFinite() && !b.dati->liqPercInteressi.IsFinite());
    Liquidazione l(b);
    l.riga("Vendite", "V-IM", "V25", "25", "-4000.00", "-1000.00");
    l.riga("Acquisti", "A-IM", "A22", "22", "454.55", "100.00");
    // Drops what the setup may have reported, so that the list read at the end holds the messages
    // of the settlement alone.
    b.messaggi.ClearList();
    QVERIFY(l.registri.StampaRegistroLiquidazione(l.documento, false));
    const QString periodo = l.registri.GetStringaPeriodo();
    QCOMPARE(l.valore("IVA CHE SI DETRAE PER IL PERIODO COLONNA CREDITO" + periodo),
        QStringLiteral("100.00"));
    QCOMPARE(l.valore("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI COLONNA DEBITO" + periodo),
        QStringLiteral("0.00"));
    QCOMPARE(l.valore("IMPORTO DA VERSARE O CREDITO DA RIPORTARE COLONNA DEBITO" + periodo),
        QStringLiteral("900.00"));
    QStringList nominati;
    // Other messages are passed over by their help id. Order and number still count: the pro-rata
    // comes first, then the interest, each named once.
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        if (m.helpId == AppMsg(AppMsg::ERR_VALNUMERICO, -1).helpId())
            nominati << m.valore;
    QCOMPARE(nominati, QStringList({ "Gestione IVA Pro-rata %", "% interessi" }));
}

void LiquidazioneIvaItaliaTest::documentBlocks()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    b.mov("20240210", "2", "Acquisto", "4000", "2000", "122.00", "A22");
    b.mov("20240310", "3", "Incasso", "1000", "3100", "110.00", "CN");
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20240101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20241231");
    b.motore->RicalcolaTutto();
    // Each printout gets fresh parameters and registers, so no case inherits the period or
    // register of the one before. The taxpayer data in b.dati are shared, which lets the loop
    // below change the kind of payment between calls.
    const auto stampa = [&](const QString& registro, const QString& inizio, const QString& fine,
                            Report::DocumentNode& d) {
        ReportIvaItalia_Parametri parametri;
        parametri.registroRichiesto = registro;
        if (!inizio.isEmpty())
            parametri.periodo.SetPeriodo(inizio, fine);
        RegistriIvaItalia registri(b.motore, b.dati, parametri);
        Report::CssStyleSheet sheet;
        return registri.Stampa(d, sheet);
    };
    {
        Report::DocumentNode d;
        QVERIFY(stampa("Vendite", "20240101", "20240131", d));
        QCOMPARE(interruzioni(d, "reset-counter-page"), 0);
        QCOMPARE(d.GetChilds().size(), 5);
    }
    {
        Report::DocumentNode d;
        QVERIFY(stampa("Registro IVA unico", "20240101", "20240331", d));
        // The sections that restart the page numbers match the registers with rows in the period:
        // a sale, a purchase and a receipt from January to March give 3, the purchase alone in
        // February gives 1.
        QCOMPARE(interruzioni(d, "reset-counter-page"), 3);
        QCOMPARE(interruzioni(d, QString()), 0);
    }
    {
        Report::DocumentNode d;
        QVERIFY(stampa("Registro IVA unico", "20240201", "20240229", d));
        QCOMPARE(interruzioni(d, "reset-counter-page"), 1);
    }
    // The kind of payment decides how the year is cut: "1" gives twelve plain page breaks, "3"
    // gives four and "2" none. The balances are compared for the first two.
    for (const char* versamento : { "1", "3", "2" }) {
        b.dati->liqTipoVersamento = QLatin1String(versamento);
        Report::DocumentNode d;
        QVERIFY(stampa("Registro IVA unico", "20240101", "20241231", d));
        QCOMPARE(
            interruzioni(d, QString()), versamento[0] == '1' ? 12 : (versamento[0] == '3' ? 4 : 0));
        // Without adjustments the year's balance is the sum of the blocks'.
        Report::NodeTestVisitor v;
        d.Accept(v);
        const QString nome = QStringLiteral("IVA A DEBITO O A CREDITO PER IL PERIODO COLONNA ");
        CDecimal blocchi;
        CDecimal anno;
        int righeBlocchi = 0;
        // A summary prints its balance on two lines, DEBITO and CREDITO, with the amount as the
        // last word. Credit is counted as negative, so that adding both lines gives the balance.
        // Lines whose period reads "(2024)" belong to the annual settlement, the others to a
        // block.
        for (const QString& r : v.GetTestData().split(QLatin1Char('\n'))) {
            const int at = r.indexOf(nome);
            if (at < 0)
                continue;
            const bool debito = r.mid(at + nome.size()).startsWith(QLatin1String("DEBITO"));
            CDecimal valore = CStringNumero::ConvToDecimal(r.section(QLatin1Char(' '), -1));
            if (!debito)
                valore *= CDecimal(-1);
            if (r.contains(QStringLiteral("(2024)")))
                anno += valore;
            else {
                blocchi += valore;
                ++righeBlocchi;
            }
        }
        if (versamento[0] != '2') {
            // Two lines for each block make 24 or 8. This catches a lost block with a zero
            // balance, which the comparison of the sums would not notice.
            QCOMPARE(righeBlocchi, 2 * (versamento[0] == '1' ? 12 : 4));
            QCOMPARE(blocchi.GetAsQString(CArrotonda(2, 1), true),
                anno.GetAsQString(CArrotonda(2, 1), true));
            // Two zeros would also be equal, so the comparison above means something only with a
            // balance that is not zero.
            QVERIFY(!anno.IsZero());
        }
    }
    // An accounting period from July to June reaches every month it covers.
    b.dati->liqTipoVersamento = QStringLiteral("1");
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20230701");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20240630");
    b.motore->RicalcolaTutto();
    {
        Report::DocumentNode d;
        QVERIFY(stampa("Registro IVA unico", "20230701", "20240630", d));
        // The period lies across two calendar years, six months in each, and all twelve must get
        // their break.
        QCOMPARE(interruzioni(d, QString()), 12);
        Report::NodeTestVisitor v;
        d.Accept(v);
        // The balances in the order printed: two per month, then the two of
        // the annual settlement. The months of the book hold the January to
        // March 2024 transactions, so together they give the year's balance.
        const QString nome = QStringLiteral("IVA A DEBITO O A CREDITO PER IL PERIODO COLONNA ");
        QList<CDecimal> saldi;
        for (const QString& r : v.GetTestData().split(QLatin1Char('\n'))) {
            const int at = r.indexOf(nome);
            if (at < 0)
                continue;
            CDecimal valore = CStringNumero::ConvToDecimal(r.section(QLatin1Char(' '), -1));
            if (!r.mid(at + nome.size()).startsWith(QLatin1String("DEBITO")))
                valore *= CDecimal(-1);
            saldi.append(valore);
        }
        // The size is checked first because the fixed positions below, 0 to 23 for the months and
        // 24 and 25 for the year, depend on it.
        QCOMPARE(saldi.size(), 2 * 12 + 2);
        CDecimal mesi;
        for (int i = 0; i < 24; ++i)
            mesi += saldi.at(i);
        const CDecimal anno = saldi.at(24) + saldi.at(25);
        QVERIFY(!anno.IsZero());
        QCOMPARE(
            mesi.GetAsQString(CArrotonda(2, 1), true), anno.GetAsQString(CArrotonda(2, 1), true));
    }
    Report::DocumentNode d;
    // An unknown register is no error: the printout succeeds and writes nothing, whereas missing
    // taxpayer data makes it return false.
    QVERIFY(stampa("Nessuno", "20240101", "20240131", d));
    QVERIFY(d.GetChilds().isEmpty());
}

void LiquidazioneIvaItaliaTest::marginsAndPeriodRestored()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    {
        ReportIvaItalia_Parametri parametri;
        parametri.ccMargini.MarginLeft(25);
        parametri.ccMargini.MarginBottom(5);
        parametri.ccMargini.AdattaMargini(true);
        MarginiVisibili m(b.motore, b.dati, parametri);
        // Against these printer margins the left 25 is kept and the bottom 5 is raised to 7.1. The
        // stored setting must still read 5 afterwards, so that turning the adaptation off gives
        // the chosen value back.
        const QMarginsF adattati = m.MarginiPagina(QtMarginsF { 20, 20, 20, 20 }).GetMargins();
        QCOMPARE(adattati.left(), 25.0);
        QVERIFY(qAbs(adattati.bottom() - 7.1) < 1e-4);
        QCOMPARE(parametri.ccMargini.MarginBottom(), 5.0f);
        parametri.ccMargini.AdattaMargini(false);
        QVERIFY(qAbs(m.MarginiPagina(QtMarginsF { 20, 20, 20, 20 }).GetMargins().bottom() - 5.0)
            < 1e-4);
    }
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    b.motore->RicalcolaTutto();
    ReportIvaItalia_Parametri parametri;
    parametri.periodo.SetPeriodo("20240101", "20240131");
    const DatiSelezionaPeriodo prima = parametri.periodo;
    RegistriIvaItalia registri(b.motore, b.dati, parametri);
    Report::DocumentNode d;
    Report::CssStyleSheet sheet;
    QVERIFY(registri.Stampa(d, sheet, QtMarginsF { 20, 20, 20, 20 }));
    QVERIFY(parametri.periodo == prima);
    // The period id is compared by itself, so the check holds whether or not the comparison above
    // looks at it.
    QCOMPARE(parametri.periodo.csPeriodID, prima.csPeriodID);

    RegistriIvaItalia senza(b.motore, QSharedPointer<DatiContribuente>(), parametri);
    Report::DocumentNode vuoto;
    QVERIFY(!senza.Stampa(vuoto, sheet));
    QVERIFY(vuoto.GetChilds().isEmpty());

    // A book with sales whose VAT journal cannot be made: an empty register
    // would pass for a period without VAT, so the printout fails instead.
    IvaItaliaBook c;
    QVERIFY(c.valido());
    c.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    // The order matters: the journal is computed while the book is intact, then the VAT table is
    // blocked, and the registers are built last. The printout thus fails over the VAT table and
    // not for want of a journal.
    c.motore->RicalcolaTutto();
    QVERIFY(c.bloccaTabellaIva());
    RegistriIvaItalia bloccati(c.motore, c.dati, parametri);
    Report::DocumentNode nulla;
    QVERIFY(!bloccati.Stampa(nulla, sheet));
    QVERIFY(nulla.GetChilds().isEmpty());
    // The period must be unchanged on the failing path too, where an early return could leave it
    // altered.
    QVERIFY(parametri.periodo == prima);
}

KIVARA_REGISTER_TEST(LiquidazioneIvaItaliaTest)

#include "tst_liquidazioneivaitalia.moc"
