/*
 * Drives the accounts and categories column pages through their real widgets and compares what
 * they do with the column list in the report parameters. Each test fills that list first, builds a
 * page on the same parameters object, clicks, and then reads the list back from the object, so
 * page and test share one state. A signal spy counts listaColonneChanged beside it, because a page
 * has to report a change exactly once and stay silent when nothing changed. The data functions run
 * the same steps on both pages, which differ in column group and widget names.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "tests/support/modalanswer.h"
#include "tests/ui/kivapp/cassa/semplicegruppibooks.h"
#include "ui/kivapp/cassa/tabcontcassastampacolonnecategorie.h"
#include "ui/kivapp/contbase/tabcontbasestampacolonneconti.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonnelista.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

constexpr int NcdOpzioni = 24000;

// Turns the whole list into text, so that two snapshots reveal a difference in anything ToXml
// writes, not just in ids or in the number of columns.
QString xmlOf(const ListaColonneReport& lista)
{
    QDomDocument doc;
    // The element comes from another document, so a deep copy is imported before it can become the
    // root of this one.
    doc.appendChild(doc.importNode(lista.ToXml(), true));
    return doc.toString();
}

// Matches id and group together, because one id can occur in several groups: ACTUAL is used below
// in both BALANCE and PL. A count tells more than a presence check: 0 means removed, 1 is right, 2
// would be a duplicate.
int quante(const ListaColonneReport& lista, const QString& id, const QString& gruppo)
{
    int n = 0;
    for (const ColonnaReport& c : lista.listaColonne)
        n += c.idColonna == id && c.grColonna == gruppo ? 1 : 0;
    return n;
}

// Returns either page through the accounts page type, from which the categories page derives, so
// one test body serves both. There is no parent widget, so the returned pointer is the sole owner.
// The callers declare the books and the parameters before the page, which makes the page go first
// on destruction.
std::unique_ptr<TabContBaseStampaColonneConti> pagina(
    bool categorie, SempliceGruppiBooks& b, ReportBilancioPerGruppi_Parametri& o)
{
    if (categorie)
        return std::make_unique<TabContCassaStampaColonneCategorie>(b.cassa(), o, nullptr);
    return std::make_unique<TabContBaseStampaColonneConti>(b.cassa(), o, nullptr);
}

// A box that is not found reads as unchecked. A false result therefore doesn't prove that the box
// exists; where that matters, the test looks the box up itself and verifies the pointer.
bool spunta(QWidget& w, const char* nome)
{
    auto* box = w.findChild<QCheckBox*>(QLatin1String(nome));
    return box && box->isChecked();
}

} // namespace

// The two "Columns" pages of the income-and-expense statement with groups,
// driven as a user clicks them.
class TabContCassaStampaColonneTest : public QObject
{
    Q_OBJECT

private slots:
    void hiddenColumnShownAgainNeverDuplicated_data();
    void hiddenColumnShownAgainNeverDuplicated();
    void moreColumnsIndicators_data();
    void moreColumnsIndicators();
    void buttonsOpenTheEditorOnTheirGroup_data();
    void buttonsOpenTheEditorOnTheirGroup();
};

void TabContCassaStampaColonneTest::hiddenColumnShownAgainNeverDuplicated_data()
{
    QTest::addColumn<bool>("categorie");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("gruppo");
    QTest::newRow("accounts") << false << "bsCurrentCheckBox"
                              << "BALANCE";
    QTest::newRow("categories") << true << "plCurrentCheckBox"
                                << "PL";
}

// Follows one column from hidden to visible to removed. A page that added a new column instead of
// showing the hidden one would raise the count to 2, and one that replaced it would lose the
// header text set below.
void TabContCassaStampaColonneTest::hiddenColumnShownAgainNeverDuplicated()
{
    QFETCH(bool, categorie);
    QFETCH(QString, box);
    QFETCH(QString, gruppo);
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    // Starts from an empty list, so the counts below concern only the two columns added here.
    o.parametriColonne.listaColonne.clear();
    ColonnaReport nascosta = ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL"), gruppo, b.cartella->LangCurrent(), false);
    // Marks this particular column: the text is still there after the click only if the existing
    // entry was kept.
    nascosta.intestazione1 = QStringLiteral("Own header");
    o.parametriColonne.listaColonne.push_back(nascosta);
    b.colonna(o, "VIRTUAL_DESCRIPTION", "NOTES");
    auto page = pagina(categorie, b, o);
    // The spy is attached after construction, so the counts begin with the refresh and the clicks
    // made by the test.
    QSignalSpy cambi(page.get(), &TabContBaseStampaColonneConti::listaColonneChanged);
    auto* corrente = page->findChild<QCheckBox*>(box);
    QVERIFY(corrente);
    // The column is in the list but hidden, and the box follows visibility, not mere presence.
    QVERIFY(!corrente->isChecked());
    QVERIFY(spunta(*page, "notesDescriptionCheckBox"));

    // A refresh changes nothing and says nothing.
    const QString prima = xmlOf(o.parametriColonne);
    page->AggiornaDatiDialog();
    QCOMPARE(xmlOf(o.parametriColonne), prima);
    QCOMPARE(cambi.count(), 0);

    corrente->click();
    QCOMPARE(quante(o.parametriColonne, QStringLiteral("ACTUAL"), gruppo), 1);
    QVERIFY(o.parametriColonne.ColonnaVisibile(QStringLiteral("ACTUAL"), gruppo));
    // Being still at the front also shows that the column kept its place before the notes column.
    QCOMPARE(o.parametriColonne.listaColonne.front().intestazione1, QStringLiteral("Own header"));
    QCOMPARE(cambi.count(), 1);
    // Already there and visible: nothing changes, nothing is signalled.
    QVERIFY(!page->CmImpostaColonna(QStringLiteral("ACTUAL"), gruppo, true));
    // The count stays at 1, the signal of the click; the direct call returned false and added
    // none.
    QCOMPARE(cambi.count(), 1);
    QCOMPARE(quante(o.parametriColonne, QStringLiteral("ACTUAL"), gruppo), 1);

    // Unchecking removes the column with its settings.
    corrente->click();
    QCOMPARE(quante(o.parametriColonne, QStringLiteral("ACTUAL"), gruppo), 0);
    QCOMPARE(cambi.count(), 2);
    // An id without a box does nothing.
    page->CmImpostaColonna(4);
    // Neither 4 nor 99 may reach the list, so the count stays at the 2 signals of the two clicks.
    page->CmImpostaColonna(99);
    QCOMPARE(cambi.count(), 2);
    // The notes' box edits the notes on either page.
    page->findChild<QCheckBox*>(QStringLiteral("notesDescriptionCheckBox"))->click();
    QVERIFY(!o.parametriColonne.ColonnaEsiste(
        QStringLiteral("VIRTUAL_DESCRIPTION"), QStringLiteral("NOTES")));
}

// The last three columns are the expected states of the "more columns" boxes: on the accounts
// page, on the categories page, and in the notes section that both pages have.
void TabContCassaStampaColonneTest::moreColumnsIndicators_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<bool>("visibile");
    QTest::addColumn<bool>("conti");
    QTest::addColumn<bool>("categorie");
    QTest::addColumn<bool>("note");
    QTest::newRow("foreign currency on accounts") << "ACTUAL_FOREIGNCURRENCY"
                                                  << "BALANCE" << true << true << false << false;
    QTest::newRow("year-to-date has no box on accounts")
        << "ACTUAL_YTD"
        << "BALANCE" << true << true << false << false;
    QTest::newRow("opening has no box on categories") << "ACTUAL_OPENING"
                                                      << "PL" << true << false << true << false;
    // Hidden on purpose: the indicator reports that a further column is in the list, whether it is
    // shown or not.
    QTest::newRow("hidden columns count") << "ACTUAL_PREV2YEARS"
                                          << "PL" << false << false << true << false;
    // ACTUAL in PL has its own box, plCurrentCheckBox, so no indicator may claim it.
    QTest::newRow("a boxed column is no further column") << "ACTUAL"
                                                         << "PL" << true << false << false << false;
    QTest::newRow("a note other than the description") << "VIRTUAL_ACCOUNT"
                                                       << "NOTES" << true << false << false << true;
    // The description has its own box too, unlike VIRTUAL_ACCOUNT in the row above, which has to
    // light the notes indicator.
    QTest::newRow("the description") << "VIRTUAL_DESCRIPTION"
                                     << "NOTES" << true << false << false << false;
}

// Puts a single column in the list and builds both pages on the same parameters, so one row of
// data checks that the right indicator is on and that the other group's stays off.
void TabContCassaStampaColonneTest::moreColumnsIndicators()
{
    QFETCH(QString, id);
    QFETCH(QString, gruppo);
    QFETCH(bool, visibile);
    QFETCH(bool, conti);
    QFETCH(bool, categorie);
    QFETCH(bool, note);
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    o.parametriColonne.listaColonne.clear();
    o.parametriColonne.listaColonne.push_back(
        ColonnaReport::CreaColonna(id, gruppo, b.cartella->LangCurrent(), visibile));
    TabContBaseStampaColonneConti pageConti(b.cassa(), o, nullptr);
    TabContCassaStampaColonneCategorie pageCategorie(b.cassa(), o, nullptr);
    auto* indicatore = pageConti.findChild<QCheckBox*>(QStringLiteral("bcMoreColumnsCheckBox"));
    QVERIFY(indicatore);
    // The box only shows a state. Being disabled, it can't be clicked into contradicting the list.
    QVERIFY(!indicatore->isEnabled());
    QCOMPARE(indicatore->isChecked(), conti);
    QCOMPARE(spunta(pageCategorie, "plMoreColumnsCheckBox"), categorie);
    QCOMPARE(spunta(pageConti, "notesMoreColumnsCheckBox"), note);
    QCOMPARE(spunta(pageCategorie, "notesMoreColumnsCheckBox"), note);
}

void TabContCassaStampaColonneTest::buttonsOpenTheEditorOnTheirGroup_data()
{
    QTest::addColumn<bool>("categorie");
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("accounts") << false << "bsMoreOptionsPushButton"
                              << "ACTUAL_OPENING";
    QTest::newRow("accounts notes") << false << "notesMoreOptionsPushButton"
                                    << "VIRTUAL_ACCOUNT";
    QTest::newRow("categories") << true << "plMoreOptionsPushButton"
                                << "ACTUAL_YTD";
    QTest::newRow("categories notes") << true << "notesMoreOptionsPushButton"
                                      << "VIRTUAL_ACCOUNT";
}

// Opens the list editor from a page's button twice, first cancelling and then accepting. The list
// holds one column of each group, so the ids shown in the editor tell which group it was opened
// on.
void TabContCassaStampaColonneTest::buttonsOpenTheEditorOnTheirGroup()
{
    QFETCH(bool, categorie);
    QFETCH(QString, pulsante);
    QFETCH(QString, atteso);
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    o.parametriColonne.listaColonne.clear();
    // One column per group tells which group the editor shows.
    b.colonna(o, "ACTUAL_OPENING", "BALANCE");
    b.colonna(o, "ACTUAL_YTD", "PL");
    b.colonna(o, "VIRTUAL_ACCOUNT", "NOTES");
    auto page = pagina(categorie, b, o);
    QSignalSpy cambi(page.get(), &TabContBaseStampaColonneConti::listaColonneChanged);
    auto* bottone = page->findChild<QPushButton*>(pulsante);
    QVERIFY(bottone);
    const QString prima = xmlOf(o.parametriColonne);

    // Cancel leaves the list as it was.
    QStringList mostrate;
    // Installed before the click, because the click opens a modal dialog and the test goes on only
    // once that has closed.
    answerModal([&mostrate](QWidget* modal) {
        auto* editor = qobject_cast<DlgDoppiabaseStampaColonneLista*>(modal);
        if (!editor)
            return false;
        // Collects every row, so the comparison with a one-item list also fails if columns of
        // another group are shown.
        for (int r = 0; r < editor->model()->rowCount(); ++r)
            mostrate << editor->model()
                            ->item(r, 0)
                            ->data(DlgDoppiabaseStampaColonneLista::RuoloId)
                            .toString();
        editor->reject();
        return true;
    });
    bottone->click();
    QCOMPARE(mostrate, QStringList { atteso });
    QCOMPARE(xmlOf(o.parametriColonne), prima);
    QCOMPARE(cambi.count(), 0);

    // OK takes the editor's list back and says so.
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* editor = qobject_cast<DlgDoppiabaseStampaColonneLista*>(modal);
        auto* ok = editor ? editor->findChild<QDialogButtonBox*>() : nullptr;
        if (!ok || !ok->button(QDialogButtonBox::Ok))
            return false;
        // Set only when the editor and its OK button were found, and checked after the click, so
        // the second half can't pass without the dialog having been accepted.
        visto = true;
        ok->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    bottone->click();
    QVERIFY(visto);
    // Nothing was edited, yet one signal is expected: accepting the editor is what counts, not a
    // difference in the list.
    QCOMPARE(cambi.count(), 1);
    // The group follows from the expected id: VIRTUAL_ACCOUNT is looked for in NOTES, anything
    // else in the page's own group, so ACTUAL_YTD on the categories page in PL. A count of 1 shows
    // that taking the list back neither lost nor doubled the column.
    QCOMPARE(quante(o.parametriColonne, atteso,
                 atteso == QLatin1String("VIRTUAL_ACCOUNT")
                     ? QStringLiteral("NOTES")
                     : (categorie ? QStringLiteral("PL") : QStringLiteral("BALANCE"))),
        1);
}

KIVARA_REGISTER_TEST(TabContCassaStampaColonneTest)
#include "tst_tabcontcassastampacolonne.moc"
