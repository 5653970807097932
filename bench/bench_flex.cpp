// Prints the time of a full recalculation of a contacts-and-diary document
// of the flexible types and of typing one diary cell in it, of the
// transactions recalculation of a payroll and of typing one cell in a
// ten-year timesheet; meant for a
// Release build (`make bench`). "--smoke" runs a small document so that the
// test run notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flex.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/ftimesheet.h"
#include "kivapp/payroll/payroll.h"
#include "system/cdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Stands in for a full application document: it installs just the contacts table, id 100, and the
// diary table, id 108, and main fetches both again by these ids.
class ContactsDiary : public Flex
{
public:
    using Flex::Flex;
    bool CreateAllDataUnits(const OpzioniCreaCartella&) override
    {
        KDTabDati* contacts = CreateTabDati(100, FlexText(FlexText::TAB_CONTACTS, -1));
        ColonnaList view = contacts->GetVisteList().GetListaCampi();
        view.SetNrVista(1);
        FlexColumns::AddColonne(contacts, { 100, 3101, 3103, 3155, 3244 }, view);
        contacts->GetVisteList().SetVista(view);
        GetCartella()->AddKivDataUnit(contacts);
        GetCartella()->AddKivDataUnit(CreateTabDatiDiary(108, FlexText(FlexText::TAB_DIARY, -1)));
        CreateAutocompleteList();
        return true;
    }
};

// Replaces the base rows of a table. Contact i gets the id "C" plus i, and diary row i names
// contact (i * 7) % rows in column 3800. As 7 shares no factor with 500 or 50000, every contact is
// named exactly once, in scattered order: of 500 rows, diary row 72 names C4.
void fill(KDTabDati* table, int rows, bool diary)
{
    RigaList* list = table->GetRigheMap(KDTabDati::ListaBase);
    list->clear();
    for (int i = 0; i < rows; ++i) {
        TipoRiga row;
        row.CampoDatiSet(100, QStringLiteral("%1%2").arg(diary ? "D" : "C").arg(i));
        if (diary) {
            row.CampoDatiSet(3800, QStringLiteral("C%1").arg((i * 7) % rows));
        } else {
            // First names repeat after 97 rows and towns after 13, while family names stay unique.
            row.CampoDatiSet(3101, QStringLiteral("First%1").arg(i % 97));
            row.CampoDatiSet(3103, QStringLiteral("Family%1").arg(i));
            row.CampoDatiSet(3244, QStringLiteral("Town%1").arg(i % 13));
        }
        list->AddRiga(row, true);
    }
}

// Formula rows that sum the rows above them, computed for every run.
bool benchPayroll(bool smoke)
{
    const int formulas = smoke ? 50 : 500;
    const int runs = smoke ? 5 : 100;
    OpzioniCreaCartella opzioni(CartellaAppDes(400, 200, 100));
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    // The plain pointer is never deleted here and is used only while cartella, which it is handed
    // to below, is alive.
    auto* payroll = new Payroll(cartella.get(), opzioni);
    cartella->SetKivAction(payroll);
    if (!cartella->CreateAllDataUnits(opzioni))
        return false;
    RigaList* rows = payroll->GetTabFormula()->GetRigheMap(KDTabDati::ListaBase);
    // The count checked at the end holds only if no formula row but those made below is left, and
    // the same goes for the transactions.
    rows->EveryDelete();
    for (int i = 0; i < formulas; ++i) {
        TipoRiga row;
        row.CampoDatiSet(Payroll::ncdIdBase, QStringLiteral("R%1").arg(i));
        row.CampoDatiSet(Payroll::ncdBaseAmount, QString::number(i + 1));
        // Every tenth row sums the rows of the tag, which are the others.
        if (i % 10 == 9)
            row.CampoDatiSet(Payroll::ncdBaseScript,
                QStringLiteral("SumById('R%1', 'TotalAmount') + SumByTag('T', 'BaseAmount')")
                    .arg(i - 1));
        else
            row.CampoDatiSet(Payroll::ncdTagFix, QStringLiteral("T"));
        row.CampoDatiSet(Payroll::ncdQuantityOperator, QStringLiteral("*"));
        row.CampoDatiSet(Payroll::ncdQuantityNumber, QStringLiteral("2"));
        row.CampoDatiSet(Payroll::ncdFactorOperator, QStringLiteral("%"));
        row.CampoDatiSet(Payroll::ncdFactorNumber, QStringLiteral("50"));
        rows->AddRiga(row, true);
    }
    RigaList* transactions = payroll->GetTabMov()->GetRigheMap(KDTabDati::ListaBase);
    transactions->EveryDelete();
    for (int i = 0; i < runs; ++i) {
        TipoRiga row;
        row.CampoDatiSet(Payroll::ncdCommand, QStringLiteral("Create"));
        // Run 23 becomes group E3 with progressive id 3, so no two runs share the same pair of
        // group and progressive id.
        row.CampoDatiSet(Payroll::ncdGroupId, QStringLiteral("E%1").arg(i % 10));
        row.CampoDatiSet(Payroll::ncdProgressiveId, QString::number(i / 10 + 1));
        transactions->AddRiga(row, true);
    }
    // Filling the tables stays outside the timed span, as does the check that follows it.
    QElapsedTimer timer;
    timer.start();
    payroll->RicalcolaMovimenti();
    const qint64 ns = timer.nsecsElapsed();
    // Each run must yield one calculated row per formula row: 500 * 100 = 50000, or 50 * 5 = 250
    // in a smoke run. Any other count makes main exit with 1 instead of printing a time.
    if (payroll->GetTabCalcCompleto()->GetRigheMap(KDTabDati::ListaBase)->count()
        != formulas * runs)
        return false;
    std::printf("Recalculate transactions of %d formula rows over %d runs: %.3f s\n", formulas,
        runs, ns / 1e9);
    return true;
}

bool benchTimesheet(bool smoke)
{
    const int years = smoke ? 1 : 10;
    OpzioniCreaCartella opzioni(CartellaAppDes(400, 600, 100));
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    auto* timesheet = new FTimesheet(cartella.get(), opzioni);
    cartella->SetKivAction(timesheet);
    if (!cartella->CreateAllDataUnits(opzioni))
        return false;
    for (int year = 0; year < years; ++year) {
        // The pretended today moves on a year per pass, from 1 June 2010 to 1 June 2019 in a full
        // run, so that the calls do not all work from the same day.
        CDate::SetTodayForTest(QDate(2010 + year, 6, 1));
        timesheet->CreateTimeSeries();
    }
    // A null date replaces the last pretended day before the edit is timed.
    CDate::SetTodayForTest(QDate());
    KDTabDati* journal = timesheet->GetJournal();
    // Of 365 rows this picks row 183, well inside the journal, so the typed cell has entries both
    // before and after it.
    const int middle = journal->GetNrRighe() / 2 + 1;
    QElapsedTimer timer;
    timer.start();
    QString typed = QStringLiteral("8:15");
    journal->CampoDatiSet(TabDatiPosition(FTimesheet::idJournal, KDTabDati::ListaBase, middle,
                              FTimesheet::ncdStart1, TabDatiPosition::SourceEdit),
        typed);
    // This call lies inside the timed span, so the figure covers the notification after the
    // command too; the diary edit in main is timed without it.
    cartella->ChangeNotifyAfterCommand(true);
    const qint64 ns = timer.nsecsElapsed();
    std::printf("typing one cell of a %d-year timesheet (%d rows): %.2f ms\n", years,
        journal->GetNrRighe(), ns / 1e6);
    return true;
}

} // namespace

// Runs the diary, payroll and timesheet measurements in turn. The first failure ends the program
// with 1, so the times printed before it remain but the later benchmarks do not run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 500 : 50000;
    OpzioniCreaCartella opzioni;
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    cartella->SetKivAction(new ContactsDiary(cartella.get(), opzioni));
    if (!cartella->CreateAllDataUnits(opzioni)) {
        std::fprintf(stderr, "the document could not be created\n");
        return 1;
    }
    KDTabDati* contacts = cartella->GetTabDati(100);
    KDTabDati* diary = cartella->GetTabDati(108);
    fill(contacts, rows, false);
    fill(diary, rows, true);
    // The cast holds because the action set above is a ContactsDiary, which derives from Flex.
    auto* flex = static_cast<Flex*>(cartella->GetKivAction());

    QElapsedTimer timer;
    timer.start();
    flex->RicalcolaTutto();
    const qint64 fullNs = timer.nsecsElapsed();
    TipoRiga last;
    // fill never writes column 3801 of the diary, so text there must come from the recalculation.
    // The last row is looked at: of 500 rows it is row 499, which names C493. Without this check,
    // a recalculation that did nothing would pass as a very fast one.
    diary->RigaGet(rows - 1, last);
    if (last.CampoDatiGetString(3801).isEmpty()) {
        std::fprintf(stderr, "the diary got no descriptions\n");
        return 1;
    }
    // Restarting here keeps the check above out of the time for the cell.
    timer.restart();
    // C3 exists at both sizes and differs from what the middle row holds, so the edit is a real
    // change: row 250 of 500 named C250 before.
    QString typed = QStringLiteral("C3");
    diary->CampoDatiSet(
        TabDatiPosition(108, KDTabDati::ListaBase, rows / 2, 3800, TabDatiPosition::SourceEdit),
        typed);
    const qint64 cellNs = timer.nsecsElapsed();
    std::printf("RicalcolaTutto of %d contacts and %d diary rows: %.3f s\n", rows, rows,
        fullNs / 1e9);
    std::printf("typing one diary cell: %.2f ms\n", cellNs / 1e6);
    if (!benchPayroll(smoke)) {
        std::fprintf(stderr, "the payroll runs were not made\n");
        return 1;
    }
    if (!benchTimesheet(smoke)) {
        std::fprintf(stderr, "the timesheet could not be created\n");
        return 1;
    }
    return 0;
}
