/*
 * Checks the balance-sheet report against small sets of books whose figures can be worked out by
 * hand, and against one large generated set. BilancioBooks holds accounts and postings, and
 * BilancioRun joins them to the options and the report. AggiornaDati computes class totals,
 * results, shares and messages; StampaClassi then writes the class tables into a document node, so
 * it has to come second. Options that steer the figures are set before AggiornaDati, while those
 * that act on the printing alone may follow it. Printed rows are compared as strings with their
 * cells joined by a bar.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A message is built just to obtain its helpId, so tests compare identifiers and do not depend on
// the wording or the language of the texts.
QString keyOf(const TextDef& testo)
{
    return TipoMessaggio(testo, QString(), nullptr, nullptr, -1, 0).helpId;
}

// Key of the message for a balance-sheet result that differs from the income-statement result.
QString msg25()
{
    return keyOf(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE, -1));
}

// Key of the message that appears when the profit in the totals, set by setTotalsProfit,
// disagrees; it is expected for the whole year but not for a chosen period.
QString msg28()
{
    return keyOf(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILETOT, -1));
}

// The nodes of a document, depth first, with their classes.
void walk(const Report::INode* node, QList<const Report::INode*>& out)
{
    // The parent is stored before its children, so the list follows document order. It holds plain
    // pointers into the tree, which has to outlive it.
    out.append(node);
    for (const Report::INode* child : node->GetChilds())
        walk(child, out);
}

// Looks at the direct children of the document and not deeper; contains() gives a bool, which adds
// 1 or 0.
int countPageBreaks(const Report::DocumentNode& doc)
{
    int n = 0;
    for (const Report::INode* child : doc.GetChilds())
        n += child->GetClasses().contains(QStringLiteral("pagebreakbefore"));
    return n;
}

} // namespace

// Column numbers as the tests use them: 1011 account id, 1013 class, 1024 opening balance, 1025
// ledger balance, 1037 previous-year amount, 1070 share in percent. Credit amounts are negative in
// the ledger, while the report shows liabilities and revenues as positive.
class ReportBilancioTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogueTexts();
    void balancedProfitGivesNoMessage();
    void lossFollowsTheOption_data();
    void lossFollowsTheOption();
    void mismatchMessagesDependOnPeriod_data();
    void mismatchMessagesDependOnPeriod();
    void previousYearColumnIsChecked_data();
    void previousYearColumnIsChecked();
    void percentagesOfAccounts();
    void secondRunRepeatsTheResults();
    void undatedTransactionsAddTheWarning();
    void generatedBooksAgreeWithTheLedger();
    void pageBreaks_data();
    void pageBreaks();
    void revenuesTableEndsWithTotalsAndResult();
    void zeroAmountsAndPeriodLabels();
    void accountRowsShown_data();
    void accountRowsShown();
    void foreignCurrencyBalanceUnderTheDescription();
};

void ReportBilancioTest::catalogueTexts()
{
    QCOMPARE(ReportBilancioText(ReportBilancioText::REP_NCD_TXT_IMPORTOZERO, -1).translate(nullptr),
        QStringLiteral("-.-"));
    QCOMPARE(ReportBilancioText(ReportBilancioText::REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT, -1)
                 .translate(nullptr),
        QStringLiteral("Total off balance sheet liabilities"));
    // Ids without a text, above as well as below the valid range, must give an empty string.
    QVERIFY(ReportBilancioText(ReportBilancioText::TextId(25), -1).translate(nullptr).isEmpty());
    QVERIFY(ReportBilancioText(ReportBilancioText::TextId(-1), -1).translate(nullptr).isEmpty());
}

void ReportBilancioTest::balancedProfitGivesNoMessage()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    // post() takes the date, the debit account, the credit account and the amount. Assets end at
    // 500 - 200 + 100 = 400 against liabilities of 100, which leaves a profit of 300; revenues of
    // 500 less expenses of 200 give the same 300, so no message is due.
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "3000", "1000", "200");
    b.post("20260112", "1000", "2000", "100");
    BilancioRun r(b);
    r.report.AggiornaDati();
    QVERIFY2(!r.report.Errori(), qPrintable(r.keys().join(',')));
    QVERIFY(r.report.GetErrori().empty());
    QCOMPARE(r.saldo(r.report.utileBilancio), QStringLiteral("300.00"));
    QCOMPARE(r.saldo(r.report.totaleBilancio), QStringLiteral("400.00"));
    QVERIFY(r.saldo(r.report.perditaBilancio).isEmpty());
    // A liability with a credit balance of 100 totals 100.
    QCOMPARE(r.saldo(r.report.totaliClassi[2]), QStringLiteral("100.00"));
    QCOMPARE(r.field(r.report.utileEconomico, 4), QStringLiteral("300.00"));
    // The same profit has two bases: 300 of the balance-sheet total of 400 is 75.0 %, and 300 of
    // the revenues of 500 is 60.0 %.
    QCOMPARE(r.report.utileBilancio.CampoDatiGetString(1070), QStringLiteral("75.0"));
    QCOMPARE(r.report.utileEconomico.CampoDatiGetString(1070), QStringLiteral("60.0"));
    // Single-currency file: the currency amounts are switched off.
    QVERIFY(!r.opzioni.conImportiInDivisa);
}

// The loss is 500 in both cases. Among the assets it raises their 500 to a total of 1000; among
// the liabilities it lowers their 1000 to 500 and appears as a negative profit. The field of the
// side not used stays empty.
void ReportBilancioTest::lossFollowsTheOption_data()
{
    QTest::addColumn<bool>("perditaNeiPassivi");
    QTest::addColumn<QString>("utile");
    QTest::addColumn<QString>("perdita");
    QTest::addColumn<QString>("totale");
    QTest::newRow("loss among the assets") << false << ""
                                           << "500.00"
                                           << "1000.00";
    QTest::newRow("loss among the liabilities") << true << "-500.00"
                                                << ""
                                                << "500.00";
}

void ReportBilancioTest::lossFollowsTheOption()
{
    QFETCH(bool, perditaNeiPassivi);
    QFETCH(QString, utile);
    QFETCH(QString, perdita);
    QFETCH(QString, totale);
    BilancioBooks b;
    b.chart();
    // Assets are 1000 - 700 + 200 = 500 against liabilities of 1000; expenses of 700 against
    // revenues of 200 give the same loss of 500.
    b.post("20260110", "1000", "2000", "1000");
    b.post("20260111", "3000", "1000", "700");
    b.post("20260112", "1000", "4000", "200");
    BilancioRun r(b);
    // Has to be set before AggiornaDati, since the option changes the computed totals and not just
    // the printing.
    r.opzioni.perditaNeiPassivi = perditaNeiPassivi;
    r.report.AggiornaDati();
    QVERIFY2(r.report.GetErrori().empty(), qPrintable(r.keys().join(',')));
    QCOMPARE(r.saldo(r.report.utileBilancio), utile);
    QCOMPARE(r.saldo(r.report.perditaBilancio), perdita);
    QCOMPARE(r.saldo(r.report.totaleBilancio), totale);

    // The class tables: a loss line in the assets when it is shown there,
    // else a (negative) profit line in the liabilities; equal totals.
    Report::DocumentNode doc;
    r.report.StampaClassi(doc);
    const auto t = tables(doc);
    // Tables come in the order assets, liabilities, expenses, revenues; the count is checked
    // before they are taken by index.
    QCOMPARE(t.size(), 4);
    const QStringList attivi = bodyRows(t[0]);
    const QStringList passivi = bodyRows(t[1]);
    // section() from the second bar on drops the row class and the label, leaving amount, share
    // and previous year: "group level1|TOTAL REVENUE|900.00||-.-" would give "900.00||-.-". The
    // two sides differ in label but must agree in the rest.
    QCOMPARE(
        attivi.last().section(QLatin1Char('|'), 2), passivi.last().section(QLatin1Char('|'), 2));
    // The result line stands directly above the total, hence the last row but one.
    QCOMPARE(attivi.at(attivi.size() - 2).startsWith(QStringLiteral("group profit|Loss|")),
        !perditaNeiPassivi);
    QCOMPARE(passivi.at(passivi.size() - 2).startsWith(QStringLiteral("group profit|Loss|")),
        perditaNeiPassivi);
}

void ReportBilancioTest::mismatchMessagesDependOnPeriod_data()
{
    QTest::addColumn<bool>("conPeriodo");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("whole year") << false << QStringList { msg25(), msg28() };
    QTest::newRow("period") << true << QStringList { msg25() };
}

void ReportBilancioTest::mismatchMessagesDependOnPeriod()
{
    QFETCH(bool, conPeriodo);
    QFETCH(QStringList, attesi);
    BilancioBooks b;
    b.chart();
    // Gives both sides 500. The next posting raises the assets to 600 while the revenues stay at
    // 500, so the balance-sheet result is 100 higher than the income-statement one.
    b.post("20260110", "1000", "4000", "500");
    // Assets against a class that is only totalled: the two results differ.
    b.post("20260111", "1000", "7000", "100");
    BilancioRun r(b);
    // Puts a profit into the totals that does not match the books, so that the second message is
    // due; with a period chosen it must still be left out. Set before AggiornaDati so that the run
    // finds it.
    b.setTotalsProfit(QStringLiteral("1.00"));
    if (conPeriodo)
        r.opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    r.report.AggiornaDati();
    QVERIFY(r.report.Errori());
    QCOMPARE(r.keys(), attesi);
    // Ties the key to the name of the enumerator, so that an empty or generic key cannot satisfy
    // the comparisons.
    QVERIFY(msg25().endsWith(QStringLiteral("REP_ERR_DIFFUTILEATTUALE")));
}

void ReportBilancioTest::previousYearColumnIsChecked_data()
{
    QTest::addColumn<bool>("conSaldoPrecedente");
    QTest::addColumn<bool>("conPeriodo");
    QTest::addColumn<QString>("ricaviPrecedenti");
    QTest::addColumn<bool>("messaggio");
    // The balance sheet gives 300 - 100 = 200 for the previous year. Revenues of 250 less expenses
    // of 50 agree with it; revenues of 150 give 100 and differ. The difference is reported just
    // when the column is shown and no period is chosen.
    QTest::newRow("agreeing") << true << false << "-250" << false;
    QTest::newRow("differing") << true << false << "-150" << true;
    QTest::newRow("column not shown") << false << false << "-150" << false;
    QTest::newRow("period chosen") << true << true << "-150" << false;
}

void ReportBilancioTest::previousYearColumnIsChecked()
{
    QFETCH(bool, conSaldoPrecedente);
    QFETCH(bool, conPeriodo);
    QFETCH(QString, ricaviPrecedenti);
    QFETCH(bool, messaggio);
    BilancioBooks b;
    // The accounts are made directly with a previous-year amount in 1037 and no postings, so the
    // current year has nothing to report. Liabilities and revenues are entered negative, being
    // credits.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1037, "300" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1037, "-100" } });
    b.conto({ { 1011, "3000" }, { 1013, "3" }, { 1037, "50" } });
    b.conto({ { 1011, "4000" }, { 1013, "4" }, { 1037, ricaviPrecedenti } });
    BilancioRun r(b);
    r.opzioni.conSaldoPrecedente = conSaldoPrecedente;
    if (conPeriodo)
        r.opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
    r.report.AggiornaDati();
    // Holds in all four cases: the previous-year result is computed even when its column is not
    // shown, and the options decide only about the message.
    QCOMPARE(r.report.differenzaBilancio.CampoDatiGetString(1037), QStringLiteral("200.00"));
    const QStringList attesi = messaggio
        ? QStringList { keyOf(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEPREC, -1)) }
        : QStringList();
    QCOMPARE(r.keys(), attesi);
}

void ReportBilancioTest::percentagesOfAccounts()
{
    BilancioBooks b;
    b.chart();
    b.account(QStringLiteral("3001"), QStringLiteral("3"));
    b.post("20260110", "3000", "1000", "1100");
    // A credit movement of an expense enters its total negative.
    b.post("20260111", "1001", "3001", "1000");
    BilancioRun r(b);
    r.report.AggiornaDati();
    // 1100 - 1000 leaves expenses of 100, a small base that drives the shares of single accounts
    // far beyond 100 %.
    QCOMPARE(r.field(r.report.totaliClassi[3], 4), QStringLiteral("100.00"));
    // 1100 over 100 is 1100 %, too large to print, so asterisks take its place; -1000 over 100 is
    // still printed in full as -1000.0.
    QCOMPARE(r.row("3000")->CampoDatiGetString(1070), QStringLiteral("****"));
    QCOMPARE(r.row("3001")->CampoDatiGetString(1070), QStringLiteral("-1000.0"));
    // Assets over the balance-sheet total; a zero base gives nothing.
    QCOMPARE(r.row("1001")->CampoDatiGetString(1070), QStringLiteral("-1000.0"));
    QVERIFY(r.row("5000")->CampoDatiGetString(1070).isEmpty());

    // The limit looks at the share itself: 999.46 % stays below it, though
    // shown with one decimal it reads 999.5.
    BilancioBooks near;
    near.chart();
    near.account(QStringLiteral("3001"), QStringLiteral("3"));
    // The base is 9994.60 - 8994.60 = 1000.00, so the shares are 999.46 % and -899.46 %. A limit
    // applied after rounding would see 999.5 instead of 999.46.
    near.post("20260110", "3000", "1000", "9994.60");
    near.post("20260111", "1001", "3001", "8994.60");
    BilancioRun n(near);
    n.report.AggiornaDati();
    QCOMPARE(n.field(n.report.totaliClassi[3], 4), QStringLiteral("1000.00"));
    QCOMPARE(n.row("3000")->CampoDatiGetString(1070), QStringLiteral("999.5"));
    QCOMPARE(n.row("3001")->CampoDatiGetString(1070), QStringLiteral("-899.5"));
}

void ReportBilancioTest::secondRunRepeatsTheResults()
{
    BilancioBooks b;
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    // Makes the two results differ, so that the first run leaves a message behind; with an empty
    // list a repeated message would go unnoticed.
    b.post("20260111", "1000", "7000", "100");
    BilancioRun r(b);
    r.report.AggiornaDati();
    const QStringList prima = r.keys();
    const QString totale = r.saldo(r.report.totaliClassi[1]);
    // Runs again on the same report object: AggiornaDati has to drop totals, messages and account
    // rows of the earlier run, or the assets of 600 would double and the row list would grow
    // beyond 8.
    r.report.AggiornaDati();
    QCOMPARE(r.keys(), prima);
    QCOMPARE(r.saldo(r.report.totaliClassi[1]), totale);
    QCOMPARE(r.report.righeConti.count(), 8);
}

void ReportBilancioTest::undatedTransactionsAddTheWarning()
{
    BilancioBooks b;
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    BilancioRun r(b);
    // Before any run there is no journal.
    QVERIFY(r.report.Errori());
    // The run provides the journal whose list is marked below, so it must come before that line.
    r.report.AggiornaDati();
    QVERIFY(!r.report.Errori());
    // The journal's mark of the current year, as its builder sets it.
    r.report.calcoloSerie.journal->GetJournalList(QStringLiteral("C"))->undatedMovementAmounts
        = true;
    // No new run lies between the false above and this true: Errori() looks at the journal's mark
    // when it is called and does not rely on a stored result.
    QVERIFY(r.report.Errori());
    const QStringList attesi { keyOf(
        ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1)) };
    QCOMPARE(r.keys(), attesi);
    // Asking again neither doubles nor keeps the warning in the report.
    QCOMPARE(r.keys(), attesi);
    // The warning is added to what the caller gets and not to the report's own list, which
    // therefore stays empty.
    QVERIFY(r.report.messaggi.empty());
}

void ReportBilancioTest::generatedBooksAgreeWithTheLedger()
{
    BilancioBooks b;
    // Groups that post among themselves keep both results equal; the
    // last one holds the classes that are only totalled, an empty and a
    // non-numeric class (class 0) and one outside 0 to 9.
    const QList<QStringList> gruppi {
        { "1", "1", "2", "2", "3", "3", "4", "4" },
        { "5", "6" },
        { "7", "8", "9", "", "x", "12" },
    };
    // Ids count on across the groups: 100 to 107 for classes 1 to 4, 108 and 109 for classes 5 and
    // 6, 110 to 115 for the last group.
    QList<QStringList> conti;
    int n = 0;
    for (const QStringList& classi : gruppi) {
        QStringList ids;
        for (const QString& classe : classi) {
            const QString id = QString::number(100 + n++);
            b.account(id, classe);
            ids << id;
        }
        conti << ids;
    }
    // Opening balances that balance each other.
    b.conto({ { 1011, "900" }, { 1013, "1" }, { 1024, "2500.50" } });
    b.conto({ { 1011, "901" }, { 1013, "2" }, { 1024, "-2500.50" } });
    // The fixed seed gives the same postings in each run, so a failure can be repeated.
    QRandomGenerator rng(43);
    for (int i = 0; i < 300; ++i) {
        // Both accounts of a posting come from one group. Classes 1 to 4 thus balance among
        // themselves, and the two results stay equal whatever amounts are drawn.
        const QStringList& ids = conti.at(int(rng.bounded(conti.size())));
        const int dare = int(rng.bounded(ids.size()));
        // The offset runs from 1 to size - 1, so debit and credit never fall on the same account;
        // with two ids and dare 1 it gives (1 + 1 + 0) % 2 = 0. Each group needs at least two
        // accounts, since with one there would be no offset to draw.
        const int avere = (dare + 1 + int(rng.bounded(ids.size() - 1))) % ids.size();
        // Days stop at 28 so that the date exists in every month: i = 30 gives 20260703. The cents
        // are drawn from 10 to 99, so the amount has two decimals without padding.
        b.post(QStringLiteral("2026%1%2")
                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            ids.at(dare), ids.at(avere),
            QString::number(rng.bounded(1, 100000)) + QStringLiteral(".")
                + QString::number(rng.bounded(10, 100)));
    }
    BilancioRun r(b);
    r.report.AggiornaDati();
    QVERIFY2(r.report.GetErrori().empty(), qPrintable(r.keys().join(',')));

    // Every class total is the signed sum of the ledger's balances.
    CDecimal somme[10];
    const RigaList* righe = b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        // toInt() gives 0 for an empty or non-numeric class, which puts those accounts into class
        // 0 as the report does; class 12 is outside the range and is skipped, as are rows without
        // an id.
        const int classe = riga->CampoDatiGetString(1013).toInt();
        if (riga->CampoDatiGetString(1011).isEmpty() || classe < 0 || classe > 9)
            continue;
        CDecimal saldo(riga->CampoDatiGetString(1025));
        // Classes 2, 4 and 6 are credit classes: their ledger balance is negative and is turned
        // round to match the sign of the report's totals.
        somme[classe] += classe == 2 || classe == 4 || classe == 6 ? saldo.GetInvertSign() : saldo;
    }
    for (int classe = 0; classe <= 9; ++classe) {
        const CDecimal totale(
            r.field(r.report.totaliClassi[classe], ReportBilancio::GetNcdIncr(classe)));
        QVERIFY2(totale == somme[classe],
            qPrintable(QString::number(classe) + ": " + totale.GetAsQString()
                + " != " + somme[classe].GetAsQString()));
    }
    // Makes sure that the books really have a result; agreement between two empty results would
    // prove little.
    QVERIFY(
        !r.saldo(r.report.utileBilancio).isEmpty() || !r.saldo(r.report.perditaBilancio).isEmpty());

    // One amount moved out of balance gives exactly the matching message.
    b.post("20260601", "100", "108", "0.05");
    // Account 100 is of class 1 and 108 of class 5, so the posting adds 0.05 to the assets with no
    // counterpart in classes 2 to 4, and the two results part by that amount. The ledger is
    // recalculated before the report reads it again.
    b.motore->RicalcolaTutto();
    r.report.AggiornaDati();
    QCOMPARE(r.keys(), QStringList { msg25() });
    b.motore->RicalcolaTutto();
    // Written after the recalculation and before the run. A profit of 0.01 in the totals is enough
    // to bring the second message in addition to the first.
    b.setTotalsProfit(QStringLiteral("0.01"));
    r.report.AggiornaDati();
    QCOMPARE(r.keys(), (QStringList { msg25(), msg28() }));
}

void ReportBilancioTest::pageBreaks_data()
{
    QTest::addColumn<QList<bool>>("classi");
    QTest::addColumn<bool>("due");
    QTest::addColumn<int>("attese");
    // The flags stand for assets, liabilities, expenses, revenues, off-balance assets and
    // off-balance liabilities, in the order in which the test assigns them.
    const QList<bool> tutte { true, true, true, true, true, true };
    // Six tables need five breaks, none before the first. Two per page makes three pages and two
    // breaks.
    QTest::newRow("all") << tutte << false << 5;
    QTest::newRow("all, two per page") << tutte << true << 2;
    QTest::newRow("revenues only")
        << QList<bool> { false, false, false, true, false, false } << false << 0;
    // Two printed tables would fit on one page, yet a break is expected: the pairs are fixed as
    // assets with liabilities and expenses with revenues, and these two belong to different pairs.
    QTest::newRow("liabilities and revenues")
        << QList<bool> { false, true, false, true, false, false } << true << 1;
}

void ReportBilancioTest::pageBreaks()
{
    QFETCH(QList<bool>, classi);
    QFETCH(bool, due);
    QFETCH(int, attese);
    BilancioBooks b;
    b.chart();
    BilancioRun r(b);
    r.report.AggiornaDati();
    // Set after AggiornaDati on purpose: these flags choose what StampaClassi prints and need no
    // new computation.
    ReportBilancioOpzioni& o = r.opzioni;
    o.stampaAttivi = classi[0];
    o.stampaPassivi = classi[1];
    o.stampaCosti = classi[2];
    o.stampaRicavi = classi[3];
    o.stampaFuoriBilancioAttivi = classi[4];
    o.stampaFuoriBilancioPassivi = classi[5];
    o.dueClassiPerPagina = due;
    Report::DocumentNode doc;
    r.report.StampaClassi(doc);
    QCOMPARE(countPageBreaks(doc), attese);
    // The books have no postings at all, so a chosen class must get its table even when there is
    // nothing to list.
    QCOMPARE(tables(doc).size(), int(classi.count(true)));
}

void ReportBilancioTest::revenuesTableEndsWithTotalsAndResult()
{
    BilancioBooks b;
    b.chart();
    b.post("20260110", "1000", "4000", "900");
    b.post("20260111", "3000", "1000", "200");
    BilancioRun r(b);
    r.report.AggiornaDati();
    Report::DocumentNode doc;
    r.report.StampaClassi(doc);
    const QStringList ricavi = bodyRows(tables(doc).at(3));
    // The revenues table closes the income statement: 900 less expenses of 200 is a profit of 700,
    // and 700 over 900 is 77.8 %. The total lines carry no share, and the missing previous year
    // prints as "-.-".
    QCOMPARE(ricavi.mid(ricavi.size() - 3),
        (QStringList { "group level1|TOTAL REVENUE|900.00||-.-",
            "group level1|TOTAL EXPENSES|200.00||-.-", "group profit|Profit|700.00|77.8%|-.-" }));
    // An account row: id, description, amount, share, previous year.
    QCOMPARE(ricavi.first(), QStringLiteral("account|4000|Account 4000|900.00|100.0%|-.-"));
}

void ReportBilancioTest::zeroAmountsAndPeriodLabels()
{
    BilancioBooks b;
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    b.post("20260710", "1000", "4000", "50");
    BilancioRun r(b);
    r.opzioni.conMovimentoConto = false;
    // The period ends in March, so the July posting of 50 stays out. It covers exactly one
    // quarter, and the label therefore names the quarter instead of two dates.
    r.opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    r.report.AggiornaDati();
    Report::DocumentNode doc;
    r.report.StampaClassi(doc);
    QList<const Report::INode*> nodi;
    walk(&doc, nodi);
    QStringList etichette;
    bool zero = false;
    for (const Report::INode* nodo : nodi) {
        const QStringList classi = nodo->GetClasses();
        // The first child of a result row is its label cell. Two labels are expected, one from the
        // balance sheet and one from the income statement.
        if (classi.contains(QStringLiteral("profit")))
            etichette << nodo->GetChilds().first()->GetText();
        // Once true it stays true, as a single such cell is enough. The class list is compared
        // whole and in order, so a cell with a further class does not count.
        zero = zero
            || (classi == QStringList { "amount", "zero", "balance" }
                && nodo->GetText() == QStringLiteral("-.-"));
    }
    QVERIFY(zero);
    QCOMPARE(etichette, (QStringList { "Profit [1. Quarter 2026]", "Profit [1. Quarter 2026]" }));
    // Only the period's movements count.
    QCOMPARE(r.field(r.report.utileEconomico, 4), QStringLiteral("500.00"));
}

void ReportBilancioTest::accountRowsShown_data()
{
    QTest::addColumn<bool>("conMovimentoConto");
    QTest::addColumn<QStringList>("attese");
    // Account 1001 ends at zero after 50 in and 50 out. It is listed when movements count, with
    // "-.-" for the amount and no share, and left out when balances alone decide.
    QTest::newRow("with movements") << true
                                    << QStringList { "account|1000|Account 1000|600.00|100.0%|-.-",
                                           "account|1001|Account 1001|-.-||-.-" };
    QTest::newRow("balances only")
        << false << QStringList { "account|1000|Account 1000|600.00|100.0%|-.-" };
}

void ReportBilancioTest::accountRowsShown()
{
    QFETCH(bool, conMovimentoConto);
    QFETCH(QStringList, attese);
    BilancioBooks b;
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "1000", "2000", "100");
    // Moved in and out again: no balance, but movements.
    b.post("20260112", "1001", "4000", "50");
    b.post("20260113", "4000", "1001", "50");
    BilancioRun r(b);
    r.opzioni.conMovimentoConto = conMovimentoConto;
    r.report.AggiornaDati();
    Report::DocumentNode doc;
    r.report.StampaClassi(doc);
    const auto t = tables(doc);
    // Assets are 500 + 100 = 600, all on account 1000. The size check below allows one row more
    // than the expected accounts, the total, so no unmoved account can slip in.
    QCOMPARE(bodyRows(t[0]).mid(0, attese.size()), attese);
    QCOMPARE(bodyRows(t[0]).size(), attese.size() + 1);
    // A liability with a credit balance prints positive.
    QCOMPARE(bodyRows(t[1]).first(), QStringLiteral("account|2000|Account 2000|100.00|16.7%|-.-"));
    QList<const Report::INode*> nodi;
    // Searches the whole liabilities table, because the credit sign must be gone from the styling
    // of the cells as well as from their text.
    walk(t[1], nodi);
    for (const Report::INode* nodo : nodi)
        QVERIFY(!nodo->GetClasses().contains(QStringLiteral("negative")));
}

void ReportBilancioTest::foreignCurrencyBalanceUnderTheDescription()
{
    BilancioBooks b;
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    b.post("20260110", "1001", "4000", "80");
    BilancioRun r(b);
    r.report.AggiornaDati();
    // An account kept in dollars, as a multi-currency file has it.
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    // Switched on after AggiornaDati, because the run turns this option off for a single-currency
    // file, as these books are.
    r.opzioni.conImportiInDivisa = true;
    for (const char* id : { "1000", "1001" }) {
        // row() hands out a const row; the cast allows the currency fields to be filled in place
        // between the computation and the printing.
        auto* riga = const_cast<TipoRiga*>(r.row(QLatin1String(id)));
        // Both accounts get the same amount of 120.00 and differ in currency alone, so nothing but
        // the comparison with the basic currency can decide which one is printed.
        riga->CampoDatiSet(1050, QLatin1String(id) == QLatin1String("1000") ? "USD" : "CHF");
        riga->CampoDatiSet(1052, QStringLiteral("120.00"));
        riga->CampoDatiSet(r.report.GetNcdPrimoCampo(r.report.serieInDivisa) + 3, "120.00");
    }
    Report::DocumentNode doc;
    r.report.StampaClassi(doc);
    QStringList stranieri;
    QList<const Report::INode*> nodi;
    walk(tables(doc).first(), nodi);
    // Compares the whole class list, so just the cells marked as foreign and nothing else are
    // collected; their text is the currency code followed by the amount.
    for (const Report::INode* nodo : nodi)
        if (nodo->GetClasses() == QStringList { "foreign" })
            stranieri << nodo->GetText();
    // Only the account whose currency is not the basic one.
    QCOMPARE(stranieri, QStringList { "USD 120.00" });
}

KIVARA_REGISTER_TEST(ReportBilancioTest)
#include "tst_reportbilancio.moc"
