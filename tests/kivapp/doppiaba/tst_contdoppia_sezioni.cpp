/*
 * Fills the Section column, number 4, of small charts of accounts and compares the result row by
 * row. The helper chart replaces the whole accounts table with rows built by titolo, conto and
 * gruppo, and sections turns the table back into short texts to compare. Some tests run the
 * complete operation, which asks the user first, others its steps Riempi and Semplifica one at a
 * time to see the state in between. Before each test init installs a scripted prompt with a single
 * Yes, so a test that lets the operation ask twice has to add the second answer.
 */
#include "base/document/ipreferiti.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"

#include <QTest>

namespace {

// One chart row in short form, with an empty string for a cell without content. The field gruppo
// is the code the row itself defines, gr the group it is added to: gruppo("02", "00") is the row
// of group 02, which adds up into 00. The pointers own nothing and are meant for string literals.
struct Riga
{
    const char* descrizione;
    const char* conto;
    const char* gruppo;
    const char* classe;
    const char* gr;
};

// A heading has a description and nothing else. With an empty text it gives a blank row, which the
// test of the bare section row needs.
Riga titolo(const char* testo)
{
    return { testo, "", "", "", "" };
}

// Accounts get no description, so they appear as a bare "|" in the expected lists.
Riga conto(const char* id, const char* classe, const char* gr)
{
    return { "", id, "", classe, gr };
}

Riga gruppo(const char* codice, const char* gr)
{
    return { "Total", "", codice, "", gr };
}

// Rows go straight into the list, without the checks and completions of typed cells. The old rows
// are deleted first and column 4 is never written, so a second call also wipes the sections of an
// earlier run.
void chart(ContDoppia* motore, const QList<Riga>& righe)
{
    RigaList* lista = motore->tabConti->GetRigheMap(RigaList::ListaBase);
    lista->EveryDelete();
    for (const Riga& r : righe) {
        TipoRiga riga;
        riga.CampoDatiSet(1012, QLatin1String(r.descrizione));
        riga.CampoDatiSet(1011, QLatin1String(r.conto));
        riga.CampoDatiSet(1010, QLatin1String(r.gruppo));
        riga.CampoDatiSet(1013, QLatin1String(r.classe));
        riga.CampoDatiSet(1014, QLatin1String(r.gr));
        lista->AddRiga(riga, true);
    }
}

// "section|description" of every row.
QStringList sections(ContDoppia* motore)
{
    QStringList out;
    KDTabDati* t = motore->tabConti;
    for (int r = 0; r < t->GetNrRighe(); ++r)
        out << cell(t, r, 4) + QLatin1Char('|') + cell(t, r, 1012);
    return out;
}

// The section of the row with that description; "<none>" without one.
QString sectionOf(ContDoppia* motore, const char* descrizione)
{
    KDTabDati* t = motore->tabConti;
    for (int r = 0; r < t->GetNrRighe(); ++r)
        if (cell(t, r, 1012) == QLatin1String(descrizione))
            return cell(t, r, 4);
    return QStringLiteral("<none>");
}

// Headings above each class, subtotals up to the zero-difference group
// "00", and cost centres below it.
const QList<Riga> fullChart = { titolo("Chart of accounts"), titolo("ASSETS"),
    conto("1000", "1", "1"), conto("1020", "1", "1"), gruppo("1", "00"), titolo("LIABILITIES"),
    conto("2000", "2", "2"), gruppo("2", "00"), titolo("EXPENSES"), conto("3000", "3", "3"),
    gruppo("3", "02"), titolo("REVENUE"), conto("4000", "4", "4"), gruppo("4", "02"),
    gruppo("02", "00"), gruppo("00", ""), titolo("COST CENTRES"), conto(";P1", "", "") };

} // namespace

// The Section column of a double-entry chart filled from its headings and
// classes, and the favourites of the enhanced balance sheets.
class ContDoppiaSectionsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headingsTakeTheirClassAndIncomeStatementIsInserted();
    void onlyTheFirstOfEqualCodesStays();
    void bareSectionRowRepeatingTheLastCodeTakesTheHeading();
    void withoutZeroGroupEveryHeadingIsAStar();
    void nothingWithoutYesOrWithSections();
    void fillingIsOneUndoStep();
    void enhancedBalanceSheetFavourites();

private:
    // Not owned: IUserPrompt takes over the prompt in init, and cleanup resets this pointer
    // together with it.
    ScriptedUserPrompt* utente = nullptr;
};

void ContDoppiaSectionsTest::init()
{
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    utente = scripted.get();
    // Exactly one answer is queued. It is used up by the first question of a test.
    utente->Aggiungi({ ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes, {}, {} });
    IUserPrompt::Set(std::move(scripted));
}

void ContDoppiaSectionsTest::cleanup()
{
    IUserPrompt::Set(nullptr);
    utente = nullptr;
}

void ContDoppiaSectionsTest::headingsTakeTheirClassAndIncomeStatementIsInserted()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore, fullChart);
    QVERIFY(motore->BilReportSezioniDoppia_InizializzaColSezioni());
    QCOMPARE(utente->Domande().size(), 1);
    // The 18 rows become 21: a blank row and the heading "Income statement" go in before EXPENSES,
    // and a "*" row before COST CENTRES. ASSETS takes 1 from the class of the accounts below it,
    // while the title above it has no accounts of its own and gets "*".
    const QStringList attese = { "*|Chart of accounts", "1|ASSETS", "|", "|", "|Total",
        "2|LIABILITIES", "|", "|Total", "|", "*|Income statement", "3|EXPENSES", "|", "|Total",
        "4|REVENUE", "|", "|Total", "|Total", "|Total", "*|", "01|COST CENTRES", "|" };
    QCOMPARE(sections(motore), attese);
    // Index 9 is the inserted "Income statement" heading, which has to be bold.
    QCOMPARE(motore->tabConti->GetRigheMap(RigaList::ListaBase)->at(9)->stileNr,
        StileRiga::StileNrGetDefaultBold());
    // Account 3000 moved from index 9 to 11 behind the two inserted rows and kept its number.
    QCOMPARE(cell(motore->tabConti, 11, 1011), QStringLiteral("3000"));
}

void ContDoppiaSectionsTest::onlyTheFirstOfEqualCodesStays()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore,
        { titolo("CURRENT ASSETS"), conto("1000", "1", "11"), gruppo("11", "1"),
            titolo("FIXED ASSETS"), conto("1500", "1", "12"), gruppo("12", "1"), gruppo("1", "00"),
            titolo("LIABILITIES"), conto("2000", "2", "2"), gruppo("2", "00"), titolo("RESULT"),
            conto("3000", "3", "3"), gruppo("3", "02"), conto("4000", "4", "4"), gruppo("4", "02"),
            gruppo("02", "00"), gruppo("00", "") });
    // The two steps are called separately because the repeated code can only be seen between them:
    // after this one both asset headings hold 1.
    motore->BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    QCOMPARE(sectionOf(motore, "CURRENT ASSETS"), QStringLiteral("1"));
    QCOMPARE(sectionOf(motore, "FIXED ASSETS"), QStringLiteral("1"));
    // The first heading opens the balance sheet: a heading is put below it.
    QCOMPARE(sectionOf(motore, "Balance"), QStringLiteral("*"));
    motore->BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    QCOMPARE(sectionOf(motore, "CURRENT ASSETS"), QStringLiteral("1"));
    // Codes now run 1, empty, 2: the second 1 repeats the code before it and is cleared, while 2
    // is new and stays. The empty string also shows that the row itself is still there.
    QCOMPARE(sectionOf(motore, "FIXED ASSETS"), QString());
    QCOMPARE(sectionOf(motore, "LIABILITIES"), QStringLiteral("2"));
}

// A bare section row whose code repeats the last one seen loses that code
// and still takes the description of the heading above it.
void ContDoppiaSectionsTest::bareSectionRowRepeatingTheLastCodeTakesTheHeading()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore,
        { titolo("ASSETS"), conto("1000", "1", "1"), titolo("EXTRA"), titolo(""),
            conto("2000", "2", "2") });
    // Codes are set by hand to give the second step an exact starting state. The "*" in between
    // does not count as a code, so the 1 in row 3 still repeats the 1 of row 0.
    const QStringList codici = { "1", "", "*", "1", "" };
    for (int r = 0; r < codici.size(); ++r)
        motore->tabConti->GetRigheMap(RigaList::ListaBase)->CampoDatiSet(r, 4, codici.at(r));
    motore->BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    // EXTRA is moved, not copied: the "*" row above is left without a description and the bare row
    // takes it over.
    const QStringList attese = { "1|ASSETS", "|", "*|", "|EXTRA", "|" };
    QCOMPARE(sections(motore), attese);
}

void ContDoppiaSectionsTest::withoutZeroGroupEveryHeadingIsAStar()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore,
        { titolo("ASSETS"), conto("1000", "1", ""), titolo("LIABILITIES"),
            conto("2000", "2", "") });
    motore->BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    // Four rows become six. No group "00" exists, so each heading gets "*" and the codes 01 and 02
    // stand on rows without description inserted below.
    const QStringList attese = { "*|ASSETS", "01|", "|", "*|LIABILITIES", "02|", "|" };
    QCOMPARE(sections(motore), attese);
}

void ContDoppiaSectionsTest::nothingWithoutYesOrWithSections()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore, fullChart);
    const QStringList prima = sections(motore);
    // Queued behind the Yes of init, so it answers the second question and not the first.
    utente->AggiungiAnnulla(ScriptedUserPrompt::TipoQuestion);
    // The scripted Yes of init comes first: use it, then ask again.
    QVERIFY(motore->BilReportSezioniDoppia_InizializzaColSezioni());
    QVERIFY(sections(motore) != prima);
    // Sections present: nothing is asked and nothing changes.
    const QStringList dopo = sections(motore);
    // The refusal comes from the sections already present: the count of questions stays at 1, and
    // the queued cancel is not used up.
    QVERIFY(!motore->BilReportSezioniDoppia_InizializzaColSezioni());
    QCOMPARE(utente->Domande().size(), 1);
    QCOMPARE(sections(motore), dopo);

    // Filling the chart again empties the column, so the question comes back. This time it is
    // cancelled and the rows stay as they were at the start.
    chart(motore, fullChart);
    QVERIFY(!motore->BilReportSezioniDoppia_InizializzaColSezioni());
    QCOMPARE(utente->Domande().size(), 2);
    QCOMPARE(sections(motore), prima);
}

void ContDoppiaSectionsTest::fillingIsOneUndoStep()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore, fullChart);
    const QStringList prima = sections(motore);
    // The limit has to leave room for one step more than the count taken next, or the count could
    // not grow by one.
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    const int passi = cartella->GetStoriaUndo().GetUndoCount();
    QVERIFY(motore->BilReportSezioniDoppia_InizializzaColSezioni());
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    // One undo has to take back the inserted rows and all the filled cells together.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(sections(motore), prima);
}

void ContDoppiaSectionsTest::enhancedBalanceSheetFavourites()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const IPreferiti semplice = motore->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice"));
    QCOMPARE(semplice.Id(), QStringLiteral("ReportEnhancedSemplice"));
    QCOMPARE(semplice.Descrizione(), QStringLiteral("Enhanced balance sheet"));
    const IPreferiti gruppi = motore->PreferitiGetParam(QStringLiteral("ReportEnhancedGruppiJC"));
    QCOMPARE(gruppi.Id(), QStringLiteral("ReportEnhancedGruppiJC"));
    QCOMPARE(gruppi.Descrizione(), QStringLiteral("Enhanced balance sheet with groups"));
    // A favourite outside the enhanced balance sheets is still returned under its own id.
    QCOMPARE(motore->PreferitiGetParam(QStringLiteral("SchedaConto")).Id(),
        QStringLiteral("SchedaConto"));
}

KIVARA_REGISTER_TEST(ContDoppiaSectionsTest)
#include "tst_contdoppia_sezioni.moc"
