/*
 * Runs the income-and-expense calculation on small cash books built in code and compares the rows,
 * totals and questions to the user that result. A test fills a ReportSempliceBooks with accounts,
 * categories and transactions, sets options or the prompt's answer where needed, and then calls
 * calcolato(), so everything must be in place before that call. One test recalculates and runs the
 * report by itself, and the last one stores and reads back options without any calculation.
 * campiDi() reads a row as one string, rigaDi() gives access to its single fields.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/statements/reportsemplicebooks.h"

#include <QTest>

using RS = ReportSemplice;

// The data of the income-and-expense report: which accounts and categories
// it lists, its totals, the change of the estate, the operating result,
// their difference and the percentages.
class ReportSempliceTest : public QObject
{
    Q_OBJECT

private slots:
    void estateIncreaseEqualsProfit();
    void estateDecreaseAndLoss();
    void mismatchAsksTheUser_data();
    void mismatchAsksTheUser();
    void mismatchWithoutCategorisedTransactionsIsNotAsked();
    void runWithoutUserKeepsTheDifference();
    void zeroRowsFollowTheOptionChain_data();
    void zeroRowsFollowTheOptionChain();
    void percentagesOfTheTotals();
    void periodLimitsTheSeries();
    void fileWithoutDatesHasNoSeries();
    void generatedCashBooksBalance();
    void favouriteOfTheFileKeepsTheOptions();
};

void ReportSempliceTest::estateIncreaseEqualsProfit()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    // Field 1011 is the id of an account or category, 1012 its description, 1024 the opening
    // balance, 1035 the budget and 1037 the previous year. Field 1010 makes the row a group.
    b.conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1024, "1000" } });
    b.conto({ { 1010, "AG" }, { 1012, "All accounts" } });
    b.conto({ { 1011, ".CC" }, { 1012, "Cost centre" } });
    b.categoria({ { 1011, "SALES" }, { 1012, "Sales" }, { 1035, "900" }, { 1037, "700" } });
    b.categoria({ { 1011, "RENT" }, { 1012, "Rent" }, { 1035, "500" } });
    b.entrata("20260105", "CASH", "SALES", "800");
    b.uscita("20260106", "CASH", "RENT", "550");
    bool ok = false;
    const auto r = b.calcolato(&ok);
    QVERIFY(ok);
    QVERIFY(b.prompt->Domande().isEmpty());
    QVERIFY(r->GetDifferenza().isEmpty());
    // The seven parts are description, first amount with its percentage, second amount with its
    // percentage, budget and previous year. For accounts the amounts are the opening and closing
    // balance: 1000 + 800 - 550 = 1250.
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "CASH"),
        QStringLiteral("Cash|1000.00|100.0|1250.00|100.0||"));
    // A group and an id that begins with a dot are not listed as accounts; they give a bare "-" in
    // place of the seven parts.
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "AG"), QStringLiteral("-"));
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, ".CC"), QStringLiteral("-"));
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "TOT_CONTI"),
        QStringLiteral("Total|1000.00|100.0|1250.00|100.0||"));
    // The result row carries its share of the closing total too.
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "UTILE_CONTI"),
        QStringLiteral("Estate increase|||250.00|20.0||"));
    // The change is 1250.00 - 1000.00 = 250.00, and its share of the closing total, 250 / 1250, is
    // the 20.0 above. Sales of 800.00 less rent of 550.00 give the same 250.00, so there is no
    // difference and no question.
    QCOMPARE(r->GetVariazioneConti(), QStringLiteral("250.00"));
    QCOMPARE(rigaDi(*r, RS::TABELLA_CONTI, "UTILE_CONTI")->CampoDatiGetString(RS::NCD_IMPORTO2),
        QStringLiteral("250.00"));
    // For categories the first amount is income and the second is expense, and the side without
    // movement stays empty. Budget and previous year are printed as stored, without decimals
    // added.
    QCOMPARE(campiDi(*r, RS::TABELLA_CATEGORIE, "SALES"),
        QStringLiteral("Sales|800.00|100.0|||900|700"));
    QCOMPARE(
        campiDi(*r, RS::TABELLA_CATEGORIE, "RENT"), QStringLiteral("Rent|||550.00|100.0|500|"));
    // The budget and previous-year totals move to the result row.
    QCOMPARE(campiDi(*r, RS::TABELLA_CATEGORIE, "TOT_CAT"),
        QStringLiteral("Total|800.00|100.0|550.00|100.0||"));
    const TipoRiga* utile = rigaDi(*r, RS::TABELLA_CATEGORIE, "UTILE_CAT");
    QCOMPARE(utile->CampoDatiGetString(RS::NCD_DESCRIZIONE), QStringLiteral("Profit"));
    QCOMPARE(utile->CampoDatiGetString(RS::NCD_IMPORTO2), QStringLiteral("250.00"));
    // This is the plain sum of the category budgets, 900 + 500, now with the two decimals of a
    // calculated amount.
    QCOMPARE(utile->CampoDatiGetString(RS::NCD_BUDGET), QStringLiteral("1400.00"));
    QCOMPARE(utile->CampoDatiGetString(RS::NCD_PRECEDENTE), QStringLiteral("700.00"));
    // The difference row can be found even when the two results agree; its amount is then empty,
    // not 0.00.
    QVERIFY(rigaDi(*r, RS::TABELLA_CATEGORIE, "DIFFERENZA")
                ->CampoDatiGetString(RS::NCD_IMPORTO2)
                .isEmpty());
}

void ReportSempliceTest::estateDecreaseAndLoss()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" }, { 1024, "1000" } });
    b.categoria({ { 1011, "RENT" } });
    b.uscita("20260106", "CASH", "RENT", "100");
    bool ok = false;
    const auto r = b.calcolato(&ok);
    QVERIFY(ok);
    // The change is 900 - 1000 = -100.00 and the categories give 0 - 100, so both sides agree. The
    // amounts keep their minus sign, and the sign also selects the labels "Estate decrease" and
    // "Loss".
    QCOMPARE(r->GetVariazioneConti(), QStringLiteral("-100.00"));
    QCOMPARE(rigaDi(*r, RS::TABELLA_CONTI, "UTILE_CONTI")->CampoDatiGetString(RS::NCD_DESCRIZIONE),
        QStringLiteral("Estate decrease"));
    QCOMPARE(r->GetRisultatoCategorie(), QStringLiteral("-100.00"));
    QCOMPARE(
        rigaDi(*r, RS::TABELLA_CATEGORIE, "UTILE_CAT")->CampoDatiGetString(RS::NCD_DESCRIZIONE),
        QStringLiteral("Loss"));
}

void ReportSempliceTest::mismatchAsksTheUser_data()
{
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<bool>("riuscito");
    QTest::addColumn<QString>("differenza");
    QTest::newRow("ok") << int(IUserPrompt::RispostaOk) << true << "10.00";
    // Cancelling makes the calculation fail and leaves the difference empty, although a difference
    // was what led to the question.
    QTest::newRow("cancel") << int(IUserPrompt::RispostaCancel) << false << "";
}

void ReportSempliceTest::mismatchAsksTheUser()
{
    QFETCH(int, pulsante);
    QFETCH(bool, riuscito);
    QFETCH(QString, differenza);
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" }, { 1024, "1000" } });
    b.conto({ { 1011, "BANK" } });
    b.categoria({ { 1011, "SALES" } });
    b.categoria({ { 1011, "RENT" } });
    b.entrata("20260105", "CASH", "SALES", "790");
    b.uscita("20260106", "CASH", "RENT", "550");
    // Money without a category changes the estate only.
    b.entrata("20260107", "BANK", "", "10");
    // The answer has to be set before the calculation, because the question is asked while
    // calcolato() runs.
    b.rispondi(IUserPrompt::Risposta(pulsante));
    // Starts with the opposite of the expected result, so the comparison below fails if the
    // calculation doesn't write its outcome.
    bool ok = !riuscito;
    const auto r = b.calcolato(&ok);
    QCOMPARE(ok, riuscito);
    // One question per calculation, whichever button is pressed.
    QCOMPARE(b.prompt->Domande().size(), 1);
    QCOMPARE(b.prompt->Domande().first().messaggio,
        QStringLiteral("Estate increase from accounts and profit from categories don't "
                       "correspond. Continue?"));
    QCOMPARE(r->GetDifferenza(), differenza);
    if (!riuscito)
        return;
    // The estate changes by 790 - 550 + 10 = 250, the categories by 790 - 550 = 240. The 10
    // without a category is the whole difference.
    QCOMPARE(r->GetVariazioneConti(), QStringLiteral("250.00"));
    QCOMPARE(r->GetRisultatoCategorie(), QStringLiteral("240.00"));
    QCOMPARE(campiDi(*r, RS::TABELLA_CATEGORIE, "DIFFERENZA"),
        QStringLiteral("Difference (Error)|||10.00|||"));
}

void ReportSempliceTest::mismatchWithoutCategorisedTransactionsIsNotAsked()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" } });
    b.entrata("20260107", "CASH", "", "10");
    bool ok = false;
    const auto r = b.calcolato(&ok);
    QVERIFY(ok);
    // The accounts change by 10.00 while the category result is empty, not zero. With nothing to
    // compare against, no difference is calculated and the user isn't asked.
    QCOMPARE(r->GetVariazioneConti(), QStringLiteral("10.00"));
    QVERIFY(r->GetRisultatoCategorie().isEmpty());
    QVERIFY(b.prompt->Domande().isEmpty());
    QVERIFY(r->GetDifferenza().isEmpty());
}

void ReportSempliceTest::runWithoutUserKeepsTheDifference()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" } });
    b.categoria({ { 1011, "SALES" } });
    b.entrata("20260105", "CASH", "SALES", "20");
    b.entrata("20260107", "CASH", "", "5");
    // The books must be recalculated before the report reads their balances; this test does it by
    // hand because it creates the report itself.
    b.motore->RicalcolaTutto();
    // Cleared after the recalculation, so a message found later comes from the report's own run.
    b.messaggi.ClearList();
    ReportSemplice r(b.cassa(), b.opzioni);
    // Must be set before Calcola(): the mismatch then goes to the message list and the run goes
    // on, where otherwise a question would be asked.
    r.SetSenzaUtente(true);
    QVERIFY(r.Calcola());
    QVERIFY(b.prompt->Domande().isEmpty());
    // The estate grows by 20 + 5 and the categories by 20, which leaves 5.00. The difference is
    // kept even though nobody confirmed it.
    QCOMPARE(r.GetDifferenza(), QStringLiteral("5.00"));
    bool trovato = false;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        trovato = trovato
            || (m.valore == QStringLiteral("5.00")
                && m.helpId.endsWith(QStringLiteral("DIFFREGISTRSUCONTO")));
    QVERIFY(trovato);
}

void ReportSempliceTest::zeroRowsFollowTheOptionChain_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<bool>("periodo");
    QTest::addColumn<QString>("elencati");
    // The expected lists name accounts first, then categories, in the order in which the test
    // creates them.
    QTest::newRow("none") << "" << false << "CASH SALES";
    QTest::newRow("zero balances") << "saldiAZero" << false << "CASH ZERO PRIOR MOVED SALES NOCAT";
    QTest::newRow("previous year") << "precedente" << false << "CASH PRIOR SALES";
    // Once a period is set, the previous-year balance no longer keeps PRIOR in the list.
    QTest::newRow("previous year, period") << "precedente" << true << "CASH SALES";
    QTest::newRow("movements") << "movimento" << false << "CASH MOVED SALES";
}

void ReportSempliceTest::zeroRowsFollowTheOptionChain()
{
    QFETCH(QString, opzione);
    QFETCH(bool, periodo);
    QFETCH(QString, elencati);
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" }, { 1024, "100" } });
    b.conto({ { 1011, "ZERO" } });
    b.conto({ { 1011, "PRIOR" }, { 1037, "50" } });
    b.conto({ { 1011, "MOVED" } });
    b.categoria({ { 1011, "SALES" } });
    // A budget alone never keeps a category.
    b.categoria({ { 1011, "NOCAT" }, { 1035, "10" } });
    b.entrata("20260105", "CASH", "SALES", "30");
    b.entrata("20260106", "MOVED", "", "5");
    b.uscita("20260107", "MOVED", "", "5");
    // The text turns on one of the three options, or none when it is empty, so each row of data
    // shows the effect of a single option.
    b.opzioni.conSaldiAZero = opzione == QLatin1String("saldiAZero");
    b.opzioni.conSaldoPrecedente = opzione == QLatin1String("precedente");
    b.opzioni.conMovimentoConto = opzione == QLatin1String("movimento");
    // The period spans the whole year and leaves out none of the transactions, so a changed list
    // comes from having a period and not from missing amounts.
    if (periodo)
        b.opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
    const auto r = b.calcolato();
    // The uncategorised 5 in and 5 out on MOVED cancel each other. The estate changes by 30 like
    // the sales, so these entries raise no question.
    QVERIFY(b.prompt->Domande().isEmpty());
    QStringList ids;
    const RigaList& righe = r->GetRighe();
    // Category rows carry the same row type as accounts, which is why SALES and NOCAT are
    // collected too. Rows of other types, such as headings, are skipped.
    for (int i = 0; i < righe.count(); ++i)
        if (righe.at(i)->CampoDatiGetInt(RS::NCD_TIPO) == RS::TIPO_CONTO)
            ids << righe.at(i)->CampoDatiGetString(RS::NCD_ID);
    QCOMPARE(ids.join(QLatin1Char(' ')), elencati);
}

void ReportSempliceTest::percentagesOfTheTotals()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    // The opening balances add up to 900 + 300 - 2100 + 1000 = 100, a small total that pushes the
    // percentages beyond a hundred. The transactions bring in 1200 and take out 120.50 + 1079.50 =
    // 1200, so the closing total is 100 as well.
    b.conto({ { 1011, "A" }, { 1024, "900" } });
    b.conto({ { 1011, "B" }, { 1024, "300" } });
    b.conto({ { 1011, "C" }, { 1024, "-2100" } });
    b.conto({ { 1011, "D" }, { 1024, "1000" } });
    b.categoria({ { 1011, "SALES" } });
    b.categoria({ { 1011, "FEES" } });
    b.categoria({ { 1011, "RENT" } });
    b.entrata("20260105", "A", "SALES", "1200");
    b.uscita("20260106", "A", "RENT", "120.50");
    b.uscita("20260106", "A", "FEES", "1079.50");
    bool ok = false;
    const auto r = b.calcolato(&ok);
    QVERIFY(ok);
    // Totals of 100.00: the percentage keeps the amount's sign, and from
    // ten times the total on it is no number.
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "B"), QStringLiteral("|300.00|300.0|300.00|300.0||"));
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "C"),
        QStringLiteral("|-2100.00|-2100.0|-2100.00|-2100.0||"));
    // 1000 of 100 is exactly ten times the total and prints ****, while -2100 of 100 above still
    // prints as a number.
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "D"), QStringLiteral("|1000.00|****|1000.00|****||"));
    // 120.50 of 1200.00 is 10.04 and prints 10.0; 1079.50 of 1200.00 is 89.96 and prints 90.0.
    QCOMPARE(campiDi(*r, RS::TABELLA_CATEGORIE, "RENT"), QStringLiteral("|||120.50|10.0||"));
    QCOMPARE(campiDi(*r, RS::TABELLA_CATEGORIE, "FEES"), QStringLiteral("|||1079.50|90.0||"));

    // A second set of books with an ordinary total: 300 of 900 + 300 is 25.0. The 10 in and 10 out
    // on the same category leave opening and closing balances equal.
    ReportSempliceBooks q;
    q.conto({ { 1011, "A" }, { 1024, "900" } });
    q.conto({ { 1011, "B" }, { 1024, "300" } });
    q.categoria({ { 1011, "SALES" } });
    q.entrata("20260105", "A", "SALES", "10");
    q.uscita("20260106", "A", "SALES", "10");
    const auto quarto = q.calcolato(&ok);
    QCOMPARE(
        campiDi(*quarto, RS::TABELLA_CONTI, "B"), QStringLiteral("|300.00|25.0|300.00|25.0||"));
}

void ReportSempliceTest::periodLimitsTheSeries()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" }, { 1024, "100" } });
    b.categoria({ { 1011, "SALES" } });
    b.entrata("20260105", "CASH", "SALES", "30");
    b.entrata("20260405", "CASH", "SALES", "20");
    b.entrata("20260705", "CASH", "SALES", "7");
    // Each amount column has a normal heading and one for reports with a period. Both are set for
    // the first column, so the check at the end shows that the period heading wins.
    b.opzioni.csInt_Conti_Importo1 = QStringLiteral("Opening");
    b.opzioni.csInt_Conti_Importo1Periodo = QStringLiteral("Start of quarter");
    b.opzioni.csInt_Conti_Importo2Periodo = QStringLiteral("End of quarter");
    b.opzioni.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    bool ok = false;
    const auto r = b.calcolato(&ok);
    QVERIFY(ok);
    // The opening amount is the balance at the start of the period, 100 + 30 = 130, and the
    // closing amount adds the 20 of April. The 7 of July falls after the end and is left out.
    QCOMPARE(
        campiDi(*r, RS::TABELLA_CONTI, "CASH"), QStringLiteral("|130.00|100.0|150.00|100.0||"));
    // Categories count the movement inside the period alone, so the 30 of January is missing here
    // although it is part of the opening balance above.
    QCOMPARE(campiDi(*r, RS::TABELLA_CATEGORIE, "SALES"), QStringLiteral("|20.00|100.0||||"));
    // The first row of the report holds the column headings of the accounts table, stored in the
    // same fields as the amounts.
    const TipoRiga* intestazione = r->GetRighe().at(0);
    QCOMPARE(
        intestazione->CampoDatiGetString(RS::NCD_IMPORTO1), QStringLiteral("Start of quarter"));
    QCOMPARE(intestazione->CampoDatiGetString(RS::NCD_IMPORTO2), QStringLiteral("End of quarter"));
}

void ReportSempliceTest::fileWithoutDatesHasNoSeries()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" }, { 1024, "100" }, { 1037, "80" } });
    // Needed to see the row at all: without any amount, CASH would be dropped from the list.
    b.opzioni.conSaldiAZero = true;
    bool ok = false;
    const auto r = b.calcolato(&ok);
    QVERIFY(ok);
    // There are no transactions and no period, hence no dates and no series; -1 says that there is
    // no opening column. The current column is still found.
    QCOMPARE(r->GetNcdColonnaInizio(), -1);
    QCOMPARE(r->GetNcdColonnaCurrentCE(), 3);
    // The row is kept by the option, without any series amount.
    QCOMPARE(campiDi(*r, RS::TABELLA_CONTI, "CASH"), QStringLiteral("||||||"));
    QVERIFY(r->GetVariazioneConti().isEmpty());
}

// Every transaction carries a category: the estate changes exactly by the
// operating result, so nothing is asked and no difference row prints.
void ReportSempliceTest::generatedCashBooksBalance()
{
    // The seed drives both the opening balance and the sequence of transactions, so a failing
    // round can be repeated exactly.
    for (int seme = 1; seme <= 5; ++seme) {
        ReportSempliceBooks b;
        QVERIFY(b.valido());
        b.conto({ { 1011, "CASH" }, { 1024, QByteArray::number(seme * 137) } });
        b.conto({ { 1011, "BANK" }, { 1024, "2500.40" } });
        for (const char* c : { "C1", "C2", "C3", "C4" })
            b.categoria({ { 1011, c } });
        static const char* const categorie[] = { "C1", "C2", "C3", "C4" };
        // Unsigned 32-bit arithmetic wraps around on overflow, which is well defined, so the same
        // numbers come out on every platform.
        quint32 x = quint32(seme) * 2654435761u;
        for (int i = 0; i < 60; ++i) {
            x = x * 1103515245u + 12345u;
            // Months run from 1 to 12 and days from 1 to 27, so each date exists, in February too.
            // Date and amount are kept in named variables because the pointers from constData()
            // must stay valid until the calls below.
            const QByteArray data
                = QString::asprintf("2026%02u%02u", 1 + (x >> 8) % 12, 1 + (x >> 4) % 27)
                      .toLatin1();
            // The remainder is taken first and then divided, which gives amounts from 0.00 to
            // 999.99 with two decimals.
            const QByteArray importo = QByteArray::number((x >> 12) % 100000 / 100.0, 'f', 2);
            const char* conto = (x >> 16) & 1 ? "CASH" : "BANK";
            const char* categoria = categorie[(x >> 20) % 4];
            // Income and expense can fall on the same category, so the categories are tested with
            // movements in both directions.
            if ((x >> 24) & 1)
                b.entrata(data.constData(), conto, categoria, importo.constData());
            else
                b.uscita(data.constData(), conto, categoria, importo.constData());
        }
        bool ok = false;
        const auto r = b.calcolato(&ok);
        QVERIFY(ok);
        QVERIFY(b.prompt->Domande().isEmpty());
        // No fixed amount is expected, just that both results are the same text. The opening
        // balances don't matter, since they are in the start as well as in the end of the estate.
        QCOMPARE(r->GetVariazioneConti(), r->GetRisultatoCategorie());
        QVERIFY(r->GetDifferenza().isEmpty());
    }
}

void ReportSempliceTest::favouriteOfTheFileKeepsTheOptions()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice"));
    QCOMPARE(preferiti.Id(), QStringLiteral("ReportEnhancedSemplice"));
    b.opzioni.csIntestazione1 = QStringLiteral("Firm");
    b.opzioni.conPercentuali = true;
    b.opzioni.csInt_Conti_Importo2Periodo = QStringLiteral("End");
    // The options are stored under a name within this favourite, and the same name is needed to
    // read them back.
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Year"), b.opzioni));
    // A fresh options object on the same document: the values checked below were not set on it, so
    // they have to come from the stored favourite.
    ReportSempliceOpzioni letto(b.cartella.get());
    QVERIFY(preferiti.GetParametriPreferito(QStringLiteral("Year"), letto));
    QCOMPARE(letto.csIntestazione1, QStringLiteral("Firm"));
    QVERIFY(letto.conPercentuali);
    QCOMPARE(letto.csInt_Conti_Importo2Periodo, QStringLiteral("End"));
    // The other keys stay the base engine's.
    QCOMPARE(b.cassa()->PreferitiGetParam(QStringLiteral("SchedaConto")).Id(),
        QStringLiteral("SchedaConto"));
}

KIVARA_REGISTER_TEST(ReportSempliceTest)
#include "tst_reportsemplice.moc"
