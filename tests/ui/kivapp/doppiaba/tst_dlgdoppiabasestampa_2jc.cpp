/*
 * Exercises the balance sheet dialog with groups together with the report behind it. The parameter
 * record comes first, then the report made from it, then the dialog that takes both, and the tests
 * build them in that order. The section tree shows the report's computed items, and its check
 * boxes set options for the current row. On accept() these options end up in the record as entries
 * per table, and the option column of the result table is left empty. The other tests cover the
 * page tree, the language of the title, a favourite chosen inside the dialog and values the pages
 * do not know.
 */
#include "base/document/ipreferiti.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampadevelopers.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"
#include "ui/widgets/kivcombobox.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// The column that holds a row's options. Record, report and the row made in entryOfAnotherTable
// must use the same number, or the options would not be found.
constexpr int NcdOpzioni = 24000;

// Searches depth first, each item before its children, and returns the first match or an invalid
// index. The text must be the whole description or follow a space: "Cash" matches "1000 Cash" but
// not "PettyCash".
QModelIndex find(ReportSezioniModelIndex* m, const QString& text, const QModelIndex& parent = {})
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        IReportItem* item = m->reportItem(i);
        // Accounts and groups read with their code in front.
        if (item
            && (item->DescrizioneOriginale() == text
                || item->DescrizioneOriginale().endsWith(QLatin1Char(' ') + text)))
            return i;
        // An item that does not match, or an index without a report item, still has its children
        // searched.
        const QModelIndex sotto = find(m, text, i);
        if (sotto.isValid())
            return sotto;
    }
    return {};
}

// Clicks a check box of the sections page for the item with that text.
bool clickFor(QWidget* dialog, const QString& text, const char* box)
{
    auto* page = dialog->findChild<TabDoppiabaseStampaSezioniJC*>();
    if (!page)
        return false;
    const QModelIndex i = find(page->model(), text);
    if (!i.isValid())
        return false;
    // The box acts on the current item of the tree, so the item is selected before the click. A
    // click toggles, so a second call with the same arguments would undo the first.
    page->tree()->setCurrentIndex(i);
    page->findChild<QCheckBox*>(QLatin1String(box))->click();
    return true;
}

KDTabDati* resultTable(ReportSezioniDoppiaGruppi& report)
{
    return report.GetCalcolaSerie().GetCalcolaSerie().GetTabConti();
}

// The row entries of the record as "tabId|descrizione|opzioni".
QStringList entries(const ReportBilancioPerGruppi_Parametri& o)
{
    QStringList out;
    // If the record has no list yet, QDom returns a null element, whose first child is null as
    // well, and the result is an empty list.
    const QDomElement lista
        = o.GetParametriRiga().firstChildElement(QStringLiteral("customRigaList"));
    for (QDomElement e = lista.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.firstChildElement(QStringLiteral("tabId")).text() + QLatin1Char('|')
                + e.firstChildElement(QStringLiteral("descrizione")).text() + QLatin1Char('|')
                + e.firstChildElement(QStringLiteral("opzioni")).text();
    return out;
}

// An entry of a table the statement does not read.
void entryOfAnotherTable(GruppiBooks& b, ReportBilancioPerGruppi_Parametri& o)
{
    // The table lives only in this function, so the record must keep its own copy of the entry. It
    // is seen later as "777|Elsewhere|PB".
    KDTabDati altra(b.cartella.get(), 777);
    TipoRiga riga;
    riga.CampoDatiSet(1012, QStringLiteral("Elsewhere"));
    riga.CampoDatiSet(NcdOpzioni, QStringLiteral("PB"));
    altra.GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    o.LeggiParametriRiga(&altra);
}

// Lists each node before its children and puts two spaces in front of any node that has a parent.
// The indent does not grow with depth, so it tells top-level pages from the rest and no more.
QStringList treeEntries(QStandardItemModel* m, const QModelIndex& parent = {})
{
    QStringList out;
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        out << (parent.isValid() ? QStringLiteral("  ") : QString()) + i.data().toString();
        out << treeEntries(m, i);
    }
    return out;
}

} // namespace

// The enhanced statement dialog: its pages, the row options it takes from
// the section tree into the record, and a favourite chosen inside it.
class DlgDoppiabaseStampa_2JCTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesInTheirTree();
    void titleIsInTheProgramsLanguage();
    void okTakesTheRowOptionsIntoTheRecord();
    void anotherFavouriteIsComputedBeforeThePagesReload();
    void developersPageKeepsItsFourSwitches();
    void unknownColumnsAndAMissingLayoutSurviveOk();
};

void DlgDoppiabaseStampa_2JCTest::pagesInTheirTree()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    ReportSezioniDoppiaGruppi report(b.doppia(), o, NcdOpzioni);
    DlgDoppiabaseStampa_2JC dialog(b.doppia(), o, report, nullptr);
    QCOMPARE(dialog.GetDlgTitle(), QStringLiteral("Enhanced balance sheet with groups"));
    // An indented name is a subpage of the last name without indent: "  Margins" belongs to "Page"
    // and "  Rows" to "Chart of accounts".
    QCOMPARE(treeEntries(dialog.treeModel()),
        (QStringList { "Page", "  Header And Footer", "  Layout", "  Margins", "Chart of accounts",
            "  Sections", "  Rows", "Columns", "Subdivision", "Period", "Style", "  General",
            "  Number Formats", "Texts", "Attachments" }));
    // The tree was computed before the pages were built.
    auto* sezioni = dialog.findChild<TabDoppiabaseStampaSezioniJC*>();
    QVERIFY(sezioni);
    // Nothing in this test asks the report to compute, so finding Cash shows that building the
    // dialog did it.
    QVERIFY(find(sezioni->model(), QStringLiteral("Cash")).isValid());
}

// A German book in an English program: the window speaks the program's
// language, the statement the book's.
void DlgDoppiabaseStampa_2JCTest::titleIsInTheProgramsLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    // Adds the translation of the dialog caption to the module's own messages; the German text is
    // what the book's language must find.
    de.append({ QStringLiteral("ReportBilancioText"),
        QStringLiteral("Enhanced balance sheet with groups"), QString(),
        { QStringLiteral("Erweiterte Bilanz mit Gruppen") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    // Set up before the translator is loaded, because a failing QVERIFY returns from the function
    // at once. The guard still releases the instance then, and later tests do not run with the
    // German texts loaded.
    const auto release = qScopeGuard([]() { LanguageDll::ReleaseInstance(); });
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
    GruppiBooks b;
    QVERIFY(b.valido());
    b.cartella->GetDatiBase().SetLangCurrent(QLocale(QLocale::German, QLocale::Germany));
    // Proves first that the German caption can be found for this book. Without this check the
    // English title below could pass simply because the translation never loaded.
    QCOMPARE(ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION2, -1)
                 .translate(b.cartella->LangCurrent()),
        QStringLiteral("Erweiterte Bilanz mit Gruppen"));
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    ReportSezioniDoppiaGruppi report(b.doppia(), o, NcdOpzioni);
    DlgDoppiabaseStampa_2JC dialog(b.doppia(), o, report, nullptr);
    QCOMPARE(dialog.GetDlgTitle(), QStringLiteral("Enhanced balance sheet with groups"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enhanced balance sheet with groups"));
}

void DlgDoppiabaseStampa_2JCTest::okTakesTheRowOptionsIntoTheRecord()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    // Placed in the record before the dialog exists, so that accept() has an entry of another
    // table to preserve.
    entryOfAnotherTable(b, o);
    ReportSezioniDoppiaGruppi report(b.doppia(), o, NcdOpzioni);
    DlgDoppiabaseStampa_2JC dialog(b.doppia(), o, report, nullptr);
    // Cash is clicked before ASSETS on purpose for the order checked below, where ASSETS comes
    // first.
    QVERIFY(clickFor(&dialog, QStringLiteral("Cash"), "hideRowCheckBox"));
    QVERIFY(clickFor(&dialog, QStringLiteral("ASSETS"), "newPageCheckBox"));
    dialog.findChild<QCheckBox*>(QStringLiteral("groupsZeroCheckBox"))->click();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    KDTabDati* tabella = resultTable(report);
    QVERIFY(tabella);
    // Once the options are in the record, no row of the result table may still carry any.
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe->count(); ++r)
        QVERIFY2(
            righe->at(r)->CampoDatiGetString(NcdOpzioni).isEmpty(), qPrintable(QString::number(r)));
    const QStringList voci = entries(o);
    const QString id = QString::number(tabella->GetId());
    // The entry of table 777 comes through OK unchanged and stays first. value(0) gives an empty
    // text on an empty list, so that case fails the check without an invalid access.
    QCOMPARE(voci.value(0), QStringLiteral("777|Elsewhere|PB"));
    QStringList nostre;
    for (const QString& v : voci)
        if (v.startsWith(id + QLatin1Char('|')))
            nostre << v.section(QLatin1Char('|'), 1, 1);
    // The order is not that of the clicks. Together with the entry of table 777 this makes three,
    // so rows without options get no entry of their own.
    QCOMPARE(nostre, (QStringList { "ASSETS", "Cash" }));
    QCOMPARE(voci.size(), 3);
    // The report-wide option of the Rows page.
    ParametriReport letti(o.GetParametriReport());
    QVERIFY(letti.IncludiGruppiSaldoZero().Value());
}

void DlgDoppiabaseStampa_2JCTest::anotherFavouriteIsComputedBeforeThePagesReload()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    {
        // This record, report and dialog are destroyed at the end of the block. The hidden Cash
        // row can reach the second set only through the favourite saved here.
        ReportBilancioPerGruppi_Parametri nascosto(b.cartella.get(), NcdOpzioni);
        ReportSezioniDoppiaGruppi report(b.doppia(), nascosto, NcdOpzioni);
        DlgDoppiabaseStampa_2JC dialog(b.doppia(), nascosto, report, nullptr);
        QVERIFY(clickFor(&dialog, QStringLiteral("Cash"), "hideRowCheckBox"));
        dialog.accept();
        QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Hidden cash"), nascosto));
        QVERIFY(preferiti.Salva(false));
    }
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    ReportSezioniDoppiaGruppi report(b.doppia(), o, NcdOpzioni);
    DlgDoppiabaseStampa_2JC dialog(b.doppia(), o, report, nullptr);
    // Gives the dialog its favourites row, used below, starting on the default favourite.
    dialog.addTabPreferito(preferiti, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), o);
    auto* sezioni = dialog.findChild<TabDoppiabaseStampaSezioniJC*>();
    // Looks Cash up again on each call, since computing another favourite may replace the items of
    // the model and an index kept from before could be out of date. A missing item or missing
    // parameters count as not hidden.
    auto cassa = [&]() {
        IReportItem* item = sezioni->model()->reportItem(find(sezioni->model(), "Cash"));
        return item && item->Parametri() && item->Parametri()->EscludiRiga().Value();
    };
    // Under the default favourite Cash is visible, so the later check can only succeed through the
    // switch.
    QVERIFY(!cassa());
    const int riga
        = dialog.rigaPreferiti()->model()->kivFindRowFromKey(QStringLiteral("Hidden cash"));
    QVERIFY(riga >= 0);
    dialog.rigaPreferiti()->combo()->setCurrentIndex(riga);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // sent by hand.
    emit dialog.rigaPreferiti()->combo()->activated(riga);
    // The page pointer was taken before the switch, so the page has to reload in place. Cash must
    // be hidden right after the signal, and Loan shows that the rest of the tree was filled again
    // too.
    QVERIFY(cassa());
    QVERIFY(find(sezioni->model(), QStringLiteral("Loan")).isValid());
}

void DlgDoppiabaseStampa_2JCTest::developersPageKeepsItsFourSwitches()
{
    // This page needs no book, so the record is made with a null document; the cast gives the null
    // its pointer type.
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), NcdOpzioni);
    o.visualizzaTabellaPeriodo = true;
    o.parametriStile.stampaMessaggiErrore = false;
    TabDoppiabaseStampaDevelopers page(o, nullptr);
    auto box
        = [&page](const char* nome) { return page.findChild<QCheckBox*>(QLatin1String(nome)); };
    QVERIFY(box("tabPeriodCheckBox")->isChecked());
    QVERIFY(!box("tabJournalCalcCheckBox")->isChecked());
    box("tabJournalCalcCheckBox")->setChecked(true);
    box("noEsclusioneRigheCheckBox")->setChecked(true);
    box("stampaErroriCheckBox")->setChecked(true);
    // One switch goes from on to off while the other three go from off to on, so both directions
    // are tested.
    box("tabPeriodCheckBox")->setChecked(false);
    // Ticking a box does not write to the record; the changes wait for LeggiDatiDialog.
    QVERIFY(!o.visualizzaTabellaJournalCalc);
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(o.visualizzaTabellaJournalCalc);
    QVERIFY(!o.visualizzaTabellaPeriodo);
    QVERIFY(o.parametriStile.rimuoviEsclusioneRighe);
    QVERIFY(o.parametriStile.stampaMessaggiErrore);
}

// The column, its colour and the layout path are values the dialog has no match for. OK without
// any edit must hand them back as they are and neither drop nor correct them.
void DlgDoppiabaseStampa_2JCTest::unknownColumnsAndAMissingLayoutSurviveOk()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    ColonnaReport strana = ColonnaReport::CreaColonna(
        QStringLiteral("NO_SUCH_COLUMN"), QStringLiteral("ELSEWHERE"), nullptr, true);
    strana.coloreTesto = QStringLiteral("not a colour");
    o.parametriColonne.listaColonne.push_back(strana);
    o.usaReportContabile = true;
    o.tipoReportContabile = 2;
    o.csNomeFileReportContabile = QStringLiteral("gone/layout.ac2");
    ReportSezioniDoppiaGruppi report(b.doppia(), o, NcdOpzioni);
    DlgDoppiabaseStampa_2JC dialog(b.doppia(), o, report, nullptr);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(o.parametriColonne.ColonnaEsiste(
        QStringLiteral("NO_SUCH_COLUMN"), QStringLiteral("ELSEWHERE")));
    // The added column is still the last one, so OK has kept its place in the list as well as its
    // colour text.
    QCOMPARE(o.parametriColonne.listaColonne.back().coloreTesto, QStringLiteral("not a colour"));
    QCOMPARE(o.csNomeFileReportContabile, QStringLiteral("gone/layout.ac2"));
    QVERIFY(o.usaReportContabile);
}

KIVARA_REGISTER_TEST(DlgDoppiabaseStampa_2JCTest)
#include "tst_dlgdoppiabasestampa_2jc.moc"
