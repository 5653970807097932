/*
 * Tests the sections page on a statement computed from small test books. Sections owns the options
 * and the report and hands the page both the options and the root of the computed tree, so page
 * and test work on the same data. A test usually finds a row by its text, makes it current,
 * operates the controls for that item and then checks the item's parameters, the record or the
 * emitted signals. Item options and the choice of layout are stored at once, while the layout file
 * and the grouping column are written by LeggiDatiDialog.
 */
#include "base/services/apptext.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "system/languagedll.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/translationfiles.h"
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

using Page = TabDoppiabaseStampaSezioniJC;

// Gives null for a name or widget type that does not match. The results are used without a check,
// so both must agree with the form.
template <typename W> W* child(QWidget* page, const char* name)
{
    return page->findChild<W*>(QLatin1String(name));
}

// The statement over the books, computed, with the page on its tree.
struct Sections
{
    // The report is computed here because page() passes on its root item, and the tree needs its
    // rows before a page is opened on it.
    explicit Sections(GruppiBooks& b)
        : opzioni(b.cartella.get(), 24000)
        , report(b.doppia(), opzioni, 24000)
    {
        report.AggiornaDatiReport_Normale();
    }

    // The page receives the options and a pointer into the report, so this object has to outlive
    // it. The tests declare the page after Sections, which destroys the page first.
    std::unique_ptr<Page> page(ContBase* motore)
    {
        auto p = std::make_unique<Page>(motore, opzioni, &report.GetRootItem(), nullptr);
        p->show();
        return p;
    }

    // Has to stay declared before the report: members are built in declaration order, and the
    // report's constructor is given these options.
    ReportBilancioPerGruppi_Parametri opzioni;
    ReportSezioniDoppiaGruppi report;
};

// The index whose item reads the text from the table, searched depth first.
QModelIndex find(ReportSezioniModelIndex* m, const QString& text, const QModelIndex& parent = {})
{
    // A row is compared before its children, and the first match ends the search. Looking for
    // "Liquid assets" accepts "10 Liquid assets", since the blank added in front stops a match in
    // the middle of a word. The walk uses the model and not the view, so rows under collapsed
    // parents are found too.
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        IReportItem* item = m->reportItem(i);
        // Accounts and groups read with their code in front.
        if (item
            && (item->DescrizioneOriginale() == text
                || item->DescrizioneOriginale().endsWith(QLatin1Char(' ') + text)))
            return i;
        const QModelIndex sotto = find(m, text, i);
        if (sotto.isValid())
            return sotto;
    }
    // An invalid index means that no row below this parent matched. The recursive call relies on
    // it to go on with the next sibling.
    return {};
}

// When the text is not found the current row stays as it was and the invalid index is returned.
// Callers check it, otherwise they would operate the controls of the previous item.
QModelIndex select(Page& page, const QString& text)
{
    const QModelIndex i = find(page.model(), text);
    if (i.isValid())
        page.tree()->setCurrentIndex(i);
    return i;
}

} // namespace

// The sections page: the tree of the statement, the item options written
// at once, the percentage groups and the external layout.
class TabDoppiabaseStampaSezioniJCTest : public QObject
{
    Q_OBJECT

private slots:
    void treeOpensTitlesDownToTheirSections();
    void hidingATitleHidesTheRowsBelow();
    void hiddenSectionDisablesHideRow();
    void alternativeTextFollowsEachKeystroke();
    void sectionsOfferTheirOwnGroupsForPercentages();
    void externalLayoutSwapsTheControls();
    void showAsAccountLeavesTheExternalLayout();
    void groupingColumnIsReadByName();
    void browseKeepsTheLayoutRelativeToTheDocument();
    void browseCaptionIsInTheProgramsLanguage();
    void incomeExpenseEngineHasNoExternalLayout();
};

void TabDoppiabaseStampaSezioniJCTest::treeOpensTitlesDownToTheirSections()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    auto page = s.page(b.motore);
    QVERIFY(child<QRadioButton>(page.get(), "reportAccountsRadioButton")->isChecked());
    QVERIFY(!child<QRadioButton>(page.get(), "reportExternalRadioButton")->isHidden());
    const QModelIndex titolo = find(page->model(), QStringLiteral("BALANCE SHEET"));
    QVERIFY(titolo.isValid());
    // Titles start expanded and sections collapsed, so the tree opens on the list of sections
    // without their groups and accounts.
    QVERIFY(page->tree()->isExpanded(titolo));
    const QModelIndex sezione = find(page->model(), QStringLiteral("ASSETS"));
    QVERIFY(sezione.isValid());
    QCOMPARE(sezione.parent(), titolo);
    QVERIFY(!page->tree()->isExpanded(sezione));
    // The first row is current and its item is shown.
    QCOMPARE(page->tree()->currentIndex().row(), 0);
    QVERIFY(page->itemCorrente());
    QVERIFY(child<QGroupBox>(page.get(), "itemGroupBox")->title().startsWith("Section "));
}

void TabDoppiabaseStampaSezioniJCTest::hidingATitleHidesTheRowsBelow()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    auto page = s.page(b.motore);
    const QModelIndex titolo = select(*page, QStringLiteral("BALANCE SHEET"));
    QVERIFY(titolo.isValid());
    // These indexes are not persistent, yet they are used again after the clicks below. The test
    // therefore depends on the model not being rebuilt when a section is hidden.
    const QModelIndex sezione = find(page->model(), QStringLiteral("ASSETS"));
    const QModelIndex conto = find(page->model(), QStringLiteral("Cash"));
    QVERIFY(conto.isValid());
    // The liabilities stay hidden by their own section afterwards.
    page->tree()->setCurrentIndex(find(page->model(), QStringLiteral("LIABILITIES")));
    child<QCheckBox>(page.get(), "hideSectionCheckBox")->click();
    const QModelIndex debito = find(page->model(), QStringLiteral("Loan"));
    QVERIFY(page->tree()->isRowHidden(debito.row(), debito.parent()));

    page->tree()->setCurrentIndex(titolo);
    child<QCheckBox>(page.get(), "hideSectionCheckBox")->click();
    // The flag is set on the title alone, but the view must hide the section and also the account
    // further down.
    QVERIFY(page->itemCorrente()->Parametri()->EscludiSezione().Value());
    QVERIFY(page->tree()->isRowHidden(sezione.row(), sezione.parent()));
    QVERIFY(page->tree()->isRowHidden(conto.row(), conto.parent()));
    // The check box acts on the current item, so the title is made current again before the second
    // click.
    page->tree()->setCurrentIndex(titolo);
    child<QCheckBox>(page.get(), "hideSectionCheckBox")->click();
    QVERIFY(!page->tree()->isRowHidden(sezione.row(), sezione.parent()));
    QVERIFY(!page->tree()->isRowHidden(conto.row(), conto.parent()));
    // Showing the title again must not reveal the loan: the liabilities section above it still
    // carries its own hidden flag.
    QVERIFY(page->tree()->isRowHidden(debito.row(), debito.parent()));
}

void TabDoppiabaseStampaSezioniJCTest::hiddenSectionDisablesHideRow()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    auto page = s.page(b.motore);
    QVERIFY(select(*page, QStringLiteral("ASSETS")).isValid());
    // The same widget is watched through the whole change: it begins visible and enabled, and
    // hiding the section disables it but does not reach its stored value here.
    auto* riga = child<QCheckBox>(page.get(), "hideRowCheckBox");
    QVERIFY(riga->isEnabled());
    QVERIFY(!riga->isHidden());
    child<QCheckBox>(page.get(), "hideSectionCheckBox")->click();
    QVERIFY(page->itemCorrente()->Parametri()->EscludiSezione().Value());
    QVERIFY(!riga->isEnabled());
    // A group row shows its own controls.
    QVERIFY(select(*page, QStringLiteral("Liquid assets")).isValid());
    // Which controls are visible depends on the kind of the current item: a group offers hiding
    // its children and being shown as an account, and the section's own check box disappears.
    QVERIFY(!child<QCheckBox>(page.get(), "hideChildsCheckBox")->isHidden());
    QVERIFY(!child<QCheckBox>(page.get(), "rowShowAsAccountCheckBox")->isHidden());
    QVERIFY(child<QCheckBox>(page.get(), "hideSectionCheckBox")->isHidden());
    QCOMPARE(child<QGroupBox>(page.get(), "itemGroupBox")->title(),
        QStringLiteral("Group: 10 Liquid assets"));
    child<QCheckBox>(page.get(), "hideChildsCheckBox")->click();
    QVERIFY(page->itemCorrente()->Parametri()->EscludiFigli().Value());
}

void TabDoppiabaseStampaSezioniJCTest::alternativeTextFollowsEachKeystroke()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    auto page = s.page(b.motore);
    // Keyboard focus exists only in an active window. Without this step and the wait below, the
    // hasFocus check in the loop could fail for reasons unrelated to the page.
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QVERIFY(select(*page, QStringLiteral("Cash")).isValid());
    // Taken once and kept for the whole loop, so the typed text must reach the same item after
    // every key.
    IReportItem* item = page->itemCorrente();
    auto* testo = child<QLineEdit>(page.get(), "altTextLineEdit");
    QSignalSpy colonne(page.get(), &Page::listaColonneChanged);
    testo->setFocus();
    const QString atteso = QStringLiteral("Petty cash");
    for (int i = 0; i < atteso.size(); ++i) {
        QTest::keyClick(testo, atteso.at(i).toLatin1());
        // The options text keeps no trailing blank; the field keeps what is typed.
        QCOMPARE(item->Parametri()->Descrizione().Value(), atteso.left(i + 1).trimmed());
        // After the sixth key the field reads "Petty " while the stored text is "Petty". If the
        // page copied the stored text back into the field, the blank would be lost and the next
        // key would give "Pettyc".
        QCOMPARE(testo->text(), atteso.left(i + 1));
        // Catches a refresh that would move the cursor or take the focus away while the user is
        // typing.
        QCOMPARE(testo->cursorPosition(), i + 1);
        QVERIFY(testo->hasFocus());
    }
    // One signal for each key, ten for "Petty cash". The blank counts too, although it leaves the
    // trimmed text unchanged.
    QCOMPARE(colonne.count(), atteso.size());
    QVERIFY(item->Parametri()->GetVariabile().contains(atteso));
}

void TabDoppiabaseStampaSezioniJCTest::sectionsOfferTheirOwnGroupsForPercentages()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    auto page = s.page(b.motore);
    QVERIFY(select(*page, QStringLiteral("ASSETS")).isValid());
    auto* combo = child<QComboBox>(page.get(), "sectionPercRefComboBox");
    QVERIFY(!combo->isHidden());
    // The entries are collected as text so that a failing check can print the whole list.
    QStringList voci;
    for (int i = 0; i < combo->count(); ++i)
        voci << combo->itemText(i);
    // value(0) gives an empty string for an empty list, so a combo without entries fails the
    // comparison instead of reading out of range.
    QCOMPARE(voci.value(0), QStringLiteral("Determined by software"));
    QVERIFY2(voci.contains(QStringLiteral("10 Liquid assets")), qPrintable(voci.join('|')));
    // A total that belongs to the liabilities must not be offered as a percentage base for the
    // assets.
    QVERIFY2(!voci.contains(QStringLiteral("2 TOTAL LIABILITIES")), qPrintable(voci.join('|')));
    QCOMPARE(combo->currentIndex(), 0);
    // Created after the row was selected, so the single signal expected below comes from the
    // choice in the combo and not from filling it.
    QSignalSpy colonne(page.get(), &Page::listaColonneChanged);
    // The entry is known to be present from the check above, so indexOf cannot give -1 here. What
    // gets stored is the group's key "10", not the displayed "10 Liquid assets".
    combo->setCurrentIndex(voci.indexOf(QStringLiteral("10 Liquid assets")));
    QCOMPARE(colonne.count(), 1);
    QCOMPARE(
        page->itemCorrente()->Parametri()->RiferimentoPercSezione().Value(), QStringLiteral("10"));
    // Shown again, the choice is found by its key.
    page->tree()->setCurrentIndex(find(page->model(), QStringLiteral("LIABILITIES")));
    QVERIFY(select(*page, QStringLiteral("ASSETS")).isValid());
    QCOMPARE(combo->currentText(), QStringLiteral("10 Liquid assets"));
    // Titles have no percentage group.
    QVERIFY(select(*page, QStringLiteral("BALANCE SHEET")).isValid());
    QVERIFY(combo->isHidden());
}

void TabDoppiabaseStampaSezioniJCTest::externalLayoutSwapsTheControls()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    auto page = s.page(b.motore);
    auto* file = child<QLineEdit>(page.get(), "fileProspettoLineEdit");
    QVERIFY(file->isHidden());
    QVERIFY(!page->tree()->isHidden());
    // Both spies start after the page is built and shown, so they count only what the radio
    // buttons cause.
    QSignalSpy sezioni(page.get(), &Page::sezioniChanged);
    QSignalSpy colonne(page.get(), &Page::listaColonneChanged);
    child<QRadioButton>(page.get(), "reportExternalRadioButton")->click();
    // Choosing the external layout changes the record at once, before LeggiDatiDialog: the flag
    // goes on and the type becomes 2. Going back to the accounts clears the flag and returns the
    // type to 0.
    QVERIFY(s.opzioni.usaReportContabile);
    QCOMPARE(s.opzioni.tipoReportContabile, 2);
    QCOMPARE(sezioni.count(), 1);
    QCOMPARE(colonne.count(), 1);
    QVERIFY(page->tree()->isHidden());
    QVERIFY(child<QGroupBox>(page.get(), "itemGroupBox")->isHidden());
    QVERIFY(!file->isHidden());
    QVERIFY(!child<QComboBox>(page.get(), "ncdContiComboBox")->isHidden());
    // A layout that cannot be read leaves the grouping column to choose.
    file->setText(QStringLiteral("missing.ac2"));
    // Asks the page to examine the layout named in the field again, because the state of the
    // grouping column depends on what that file contains.
    page->AggiornaControlsStampaAvanzata();
    QVERIFY(child<QComboBox>(page.get(), "ncdContiComboBox")->isEnabled());
    // The file name is copied into the record only now, unlike the choice of layout, which was
    // stored by the click.
    page->LeggiDatiDialog();
    QCOMPARE(s.opzioni.csNomeFileReportContabile, QStringLiteral("missing.ac2"));
    child<QRadioButton>(page.get(), "reportAccountsRadioButton")->click();
    QVERIFY(!s.opzioni.usaReportContabile);
    QCOMPARE(s.opzioni.tipoReportContabile, 0);
    QVERIFY(!page->tree()->isHidden());
    QVERIFY(file->isHidden());
    // One signal for each switch: the first for going to the external layout, the second for
    // coming back.
    QCOMPARE(sezioni.count(), 2);
}

void TabDoppiabaseStampaSezioniJCTest::showAsAccountLeavesTheExternalLayout()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    // With the flag set but type 0 the page still opens on the accounts and shows the tree, so the
    // flag alone does not select the external layout. This leaves a row to click while the flag is
    // on.
    s.opzioni.usaReportContabile = true;
    s.opzioni.tipoReportContabile = 0;
    auto page = s.page(b.motore);
    QVERIFY(child<QRadioButton>(page.get(), "reportAccountsRadioButton")->isChecked());
    QVERIFY(!page->tree()->isHidden());
    QVERIFY(select(*page, QStringLiteral("Liquid assets")).isValid());
    child<QCheckBox>(page.get(), "rowShowAsAccountCheckBox")->click();
    // Marking a group as an account also clears the flag in the record, besides setting the option
    // on the item itself.
    QVERIFY(!s.opzioni.usaReportContabile);
    QCOMPARE(s.opzioni.tipoReportContabile, 0);
    QVERIFY(page->itemCorrente()->Parametri()->GruppoParificatoAConto().Value());
}

void TabDoppiabaseStampaSezioniJCTest::groupingColumnIsReadByName()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Sections s(b);
    s.opzioni.ncdRaggruppamentoReportContabile = 1014;
    s.opzioni.csNomeFileReportContabile = QStringLiteral("layout.ac2");
    s.opzioni.segnalaMancaRagrReportContabile = true;
    {
        auto page = s.page(b.motore);
        // The combo is filled even though the external layout is not selected, and saving has to
        // keep the column, the file name and the warning flag untouched.
        auto* combo = child<QComboBox>(page.get(), "ncdContiComboBox");
        QVERIFY(combo->count() > 0);
        QVERIFY(page->LeggiDatiDialog());
        QCOMPARE(s.opzioni.ncdRaggruppamentoReportContabile, 1014);
        QCOMPARE(s.opzioni.csNomeFileReportContabile, QStringLiteral("layout.ac2"));
        QVERIFY(s.opzioni.segnalaMancaRagrReportContabile);
    }
    // A column the table lacks shows the first entry.
    s.opzioni.ncdRaggruppamentoReportContabile = 9999;
    auto page = s.page(b.motore);
    // An unknown column number such as 9999 must not leave the combo without a selection, which
    // would be index -1.
    QCOMPARE(child<QComboBox>(page.get(), "ncdContiComboBox")->currentIndex(), 0);
}

void TabDoppiabaseStampaSezioniJCTest::browseKeepsTheLayoutRelativeToTheDocument()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    QTemporaryDir dir;
    // The document needs a file name of its own, because its folder is the base for the relative
    // path. With the books and the "layouts" folder side by side, the chosen file becomes
    // "layouts/report.ac2".
    QVERIFY(b.cartella->GetTipoFile().SetNomeFile(dir.filePath(QStringLiteral("books.ac2"))));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("layouts")));
    const QString layout = dir.filePath(QStringLiteral("layouts/report.ac2"));
    QFile file(layout);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Sections s(b);
    s.opzioni.usaReportContabile = true;
    s.opzioni.tipoReportContabile = 2;
    s.opzioni.csNomeFileReportContabile = QStringLiteral("old.ac2");
    auto page = s.page(b.motore);
    auto* campo = child<QLineEdit>(page.get(), "fileProspettoLineEdit");
    QCOMPARE(campo->text(), QStringLiteral("old.ac2"));
    // The answer has to be prepared before the click, since the click does not return while a
    // modal dialog is open. An empty answer must leave the old name in the field.
    answerFileDialogs(page.get(), { QString() }, 1);
    child<QPushButton>(page.get(), "fileProspettoButton")->click();
    QCOMPARE(campo->text(), QStringLiteral("old.ac2"));
    answerFileDialogs(page.get(), { layout }, 1);
    child<QPushButton>(page.get(), "fileProspettoButton")->click();
    QCOMPARE(campo->text(), QStringLiteral("layouts/report.ac2"));
    // An empty layout lists no accounts: the grouping column stays free.
    QVERIFY(child<QComboBox>(page.get(), "ncdContiComboBox")->isEnabled());
    QVERIFY(page->LeggiDatiDialog());
    QCOMPARE(s.opzioni.csNomeFileReportContabile, QStringLiteral("layouts/report.ac2"));
}

// A German book in an English program: the file dialog speaks the
// program's language.
void TabDoppiabaseStampaSezioniJCTest::browseCaptionIsInTheProgramsLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The dictionary holds the module information plus a single message, the caption under test,
    // so its German text is known exactly.
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    de.append({ QStringLiteral("AppText"), QStringLiteral("Open file"), QString(),
        { QStringLiteral("Datei oeffnen") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    // A failing QVERIFY returns from the function, so the release is tied to the scope. Being
    // declared before the books and the page, the guard runs after they are destroyed and before
    // the temporary folder with the translation file is removed.
    const auto release = qScopeGuard([]() { LanguageDll::ReleaseInstance(); });
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
    GruppiBooks b;
    QVERIFY(b.valido());
    b.cartella->GetDatiBase().SetLangCurrent(QLocale(QLocale::German, QLocale::Germany));
    // Proves that the caption really translates for the book's language. Without this check, an
    // English caption at the end could just mean that the dictionary was not working.
    QCOMPARE(AppText(AppText::CAPTION_APRI_FILE, -1).translate(b.cartella->LangCurrent()),
        QStringLiteral("Datei oeffnen"));
    QVERIFY(b.cartella->GetTipoFile().SetNomeFile(dir.filePath(QStringLiteral("books.ac2"))));
    Sections s(b);
    s.opzioni.usaReportContabile = true;
    s.opzioni.tipoReportContabile = 2;
    auto page = s.page(b.motore);
    QString caption;
    // Tells a dialog that never opened from one that opened with an empty title.
    bool seen = false;
    answerEachModal(page.get(), 1, [&caption, &seen](QWidget* modal, int) {
        seen = true;
        caption = modal->windowTitle();
        // The dialog must be closed from within the handler, otherwise the click below would not
        // return.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    child<QPushButton>(page.get(), "fileProspettoButton")->click();
    QVERIFY(seen);
    QCOMPARE(caption, QStringLiteral("Open file"));
}

void TabDoppiabaseStampaSezioniJCTest::incomeExpenseEngineHasNoExternalLayout()
{
    // These books use the income and expense engine, for which the page offers no external layout.
    // The record asks for one all the same, so the page has to correct it.
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), 24000);
    o.usaReportContabile = true;
    o.tipoReportContabile = 2;
    o.csNomeFileReportContabile = QStringLiteral("layout.ac2");
    // A root without children gives an empty tree, so there is no current item and itemCorrente
    // returns null at the end.
    ReportItemBase root;
    Page page(b.motore, o, &root, nullptr);
    page.show();
    QVERIFY(child<QRadioButton>(&page, "reportExternalRadioButton")->isHidden());
    QVERIFY(!child<QRadioButton>(&page, "reportExternalRadioButton")->isEnabled());
    // The flag and the type are already reset before anything is saved.
    QVERIFY(!o.usaReportContabile);
    QCOMPARE(o.tipoReportContabile, 0);
    QVERIFY(page.LeggiDatiDialog());
    // Saving also clears the layout file and sets the grouping column to 1015. With the
    // double-entry books in groupingColumnIsReadByName the same call keeps both values.
    QCOMPARE(o.csNomeFileReportContabile, QString());
    QCOMPARE(o.ncdRaggruppamentoReportContabile, 1015);
    QVERIFY(!page.itemCorrente());
}

KIVARA_REGISTER_TEST(TabDoppiabaseStampaSezioniJCTest)
#include "tst_tabdoppiabasestampasezionijc.moc"
