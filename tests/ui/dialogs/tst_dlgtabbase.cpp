/*
 * Puts the two page containers, one with tabs and one with a tree beside a stack, through
 * validation, reading, favourites and page changes, then checks the list chooser and the save
 * dialog. Page counts the calls it receives and can write them to the log that OptionsDialog fills
 * from its own hooks, so one list shows the order across pages and dialog. Checks that must hold
 * for both containers are generic lambdas run once for each. A message box blocks the call that
 * raises it, so its answer is arranged through answerModal beforehand.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/dialogs/dlgtreetabbase.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/dialogs/tabpreferito.h"
#include "ui/widgets/kivcombobox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// A page that records what the dialog asks of it.
class Page : public TabWidgetBase
{
    Q_OBJECT

public:
    // The title is kept as the window title, which names the page in the log and in the tree. The
    // two flags fix the outcome of validation: valid is what ValuesValid() returns, and
    // withMessage decides whether an error comes with it.
    Page(const QString& title, bool valid, bool withMessage = true)
        : valid(valid)
        , withMessage(withMessage)
    {
        setWindowTitle(title);
    }

    bool ValuesValid() override
    {
        ++validated;
        return valid;
    }
    // An empty list is a legal answer even for an invalid page; the dialog then has to find a text
    // of its own. Otherwise the error pairs a message with the offending value, and the box shows
    // the value on the line above the message.
    QList<ValueError> ValuesErrors() override
    {
        if (!withMessage)
            return {};
        return { ValueError { AppMsg(AppMsg::ERR_DATAINESATTA, -1), QStringLiteral("31.02.2024") } };
    }
    void AggiornaDatiDialog() override
    {
        ++refilled;
        if (log)
            *log << QStringLiteral("refill ") + windowTitle();
    }
    bool LeggiDatiDialog() override
    {
        ++read;
        if (log)
            *log << QStringLiteral("read ") + windowTitle();
        return true;
    }

    bool valid;
    bool withMessage;
    // Not owned, and null unless a test sets it; the counters work either way.
    QStringList* log = nullptr;
    int validated = 0;
    int refilled = 0;
    int read = 0;
};

// A dialog on either page container that records its two hooks, in the
// same list its pages may record into.
template<class Base>
class OptionsDialog : public Base
{
public:
    using Base::Base;
    QString GetDlgTitle() override { return QStringLiteral("Options"); }

    // Public so that a test can point the pages' log at it.
    QStringList log;

protected:
    // Expected after every page has been read, while the other hook is expected before the first
    // page is refilled.
    void completaDatiLeggiDialog() override { log << QStringLiteral("completa"); }
    void inizializzaDatiAggiornaDialog() override { log << QStringLiteral("inizializza"); }
};

using TabDialog = OptionsDialog<DlgTabBase>;
using TreeDialog = OptionsDialog<DlgTreeTabBase>;

// The overloads hide which widget holds the pages, so that a generic check can count them on
// either container. The favourites page is included in the count.
int pageCount(TabDialog& dialog)
{
    return dialog.tabWidget()->count();
}

int pageCount(TreeDialog& dialog)
{
    return dialog.stack()->count();
}

// The caller owns the document. The tests hand its raw pointer to IPreferiti and declare the
// document first, so it is destroyed after the store that uses it. The C locale keeps the result
// independent of the machine's regional settings.
std::unique_ptr<KivCartella> documento()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SysKey_CreateUnit();
    return cartella;
}

} // namespace

// Page dialogs: validation before closing, the favourites row, the tree of
// groups; and the list chooser and save dialog built on them.
class DlgTabBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void invalidSecondPageStopsOk();
    void pageWithoutMessageShowsUndefinedError();
    void pageChangeAfterAFailedOkValidatesThePageShownBefore();
    void pageClosingDialogValidatesLikeOk();
    void favouritesRowFollowsListSize();
    void treeGroupsPages();
    void treeOkReadsPagesTwice();
    void bothContainersKeepFavouritesAlike();
    void listChooserKeysAndTexts();
    void saveDialogNamesRelativeToBase_data();
    void saveDialogNamesRelativeToBase();
};

// Pages are validated in order and the first invalid one ends the attempt, so page three is not
// even asked. No page is read until all of them have passed.
void DlgTabBaseTest::invalidSecondPageStopsOk()
{
    TabDialog dialog(nullptr);
    auto* p1 = new Page(QStringLiteral("One"), true);
    auto* p2 = new Page(QStringLiteral("Two"), false);
    auto* p3 = new Page(QStringLiteral("Three"), true);
    dialog.addTab(p1);
    dialog.addTab(p2, QStringLiteral("Second"));
    dialog.addTab(p3);
    QCOMPARE(dialog.tabWidget()->tabText(1), QStringLiteral("Second"));
    QString shown;
    // Returns false for a modal widget that is not a message box and true once the box has been
    // closed.
    answerModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        shown = box->text();
        box->button(QMessageBox::Close)->click();
        return true;
    });
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The failing page is brought to the front, so the person sees what to correct.
    QCOMPARE(dialog.tabWidget()->currentWidget(), p2);
    QCOMPARE(p3->validated, 0);
    QCOMPARE(p1->read + p2->read + p3->read, 0);
    QCOMPARE(shown, QStringLiteral("31.02.2024\n") + QString(AppMsg(AppMsg::ERR_DATAINESATTA, -1)));

    p2->valid = true;
    // All pages are valid now, so no box is expected and no new answer is arranged.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(p3->read, 1);
}

// The invalid page is shown with the tab signals blocked, so the page index
// of the last change stays where it was.
void DlgTabBaseTest::pageChangeAfterAFailedOkValidatesThePageShownBefore()
{
    int boxes = 0;
    const auto closeBoxes = [&boxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        ++boxes;
        box->button(QMessageBox::Close)->click();
        return true;
    };
    const auto check = [&boxes, &closeBoxes](auto* dialog) {
        boxes = 0;
        auto* p1 = new Page(QStringLiteral("One"), true);
        auto* p2 = new Page(QStringLiteral("Two"), false);
        auto* p3 = new Page(QStringLiteral("Three"), true);
        dialog->addTab(p1);
        dialog->addTab(p2);
        dialog->addTab(p3);
        answerModal(closeBoxes);
        dialog->accept();
        QCOMPARE(boxes, 1);
        QCOMPARE(dialog->currentTabIndex(), 1);
        // Only the effect of the coming page change matters, so the counts from the failed Ok are
        // taken as a baseline.
        const int firstChecks = p1->validated;
        const int secondChecks = p2->validated;
        // No box should appear here, but if one did, it would be closed and counted instead of
        // blocking the test.
        answerModal(closeBoxes);
        // Page Two is on screen, but the remembered index is still 0. The change to index 2
        // therefore validates page One once more and skips the invalid page Two, which is why the
        // box count stays at 1.
        dialog->setCurrentTabIndex(2);
        QCoreApplication::processEvents();
        QCOMPARE(boxes, 1);
        QCOMPARE(p1->validated, firstChecks + 1);
        QCOMPARE(p2->validated, secondChecks);
    };
    TabDialog tabs(nullptr);
    check(&tabs);
    // A failed QCOMPARE inside the lambda returns only from the lambda, so the caller has to look
    // for the failure itself before going on.
    if (QTest::currentTestFailed())
        return;
    TreeDialog tree(nullptr);
    check(&tree);
}

void DlgTabBaseTest::pageWithoutMessageShowsUndefinedError()
{
    TabDialog dialog(nullptr);
    dialog.addTab(new Page(QStringLiteral("One"), false, false));
    QString shown;
    answerModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        shown = box->text();
        box->button(QMessageBox::Close)->click();
        return true;
    });
    dialog.accept();
    QCOMPARE(shown, QStringLiteral("Undefined error"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void DlgTabBaseTest::pageClosingDialogValidatesLikeOk()
{
    TabDialog dialog(nullptr);
    auto* page = new Page(QStringLiteral("One"), true);
    dialog.addTab(page);
    // A page can ask for the dialog to be closed through this signal. It takes the same path as
    // Ok: one validation, one reading, then acceptance.
    emit page->chiudiDialog();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(page->validated, 1);
    QCOMPARE(page->read, 1);
}

void DlgTabBaseTest::favouritesRowFollowsListSize()
{
    auto cartella = documento();
    IPreferiti store(cartella.get(), QStringLiteral("Report"), QStringLiteral("Report"));
    ParametriDlgXML record;
    TabDialog dialog(nullptr);
    auto* page = new Page(QStringLiteral("One"), true);
    dialog.addTab(page);
    dialog.addTabPreferito(store, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), record);
    QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Apply));
    // With the default as the only favourite there is nothing to choose between, so the row stays
    // out of the dialog, and adding the favourites page leaves the first page current.
    QVERIFY(!dialog.rigaPreferiti()->inserted());
    QCOMPARE(dialog.currentTabIndex(), 0);

    // A name typed on the favourites page and Apply: two entries, row back.
    dialog.setCurrentTabIndex(-1);
    QCOMPARE(dialog.currentTabIndex(), -1);
    dialog.tabPreferito()->findChild<QLineEdit*>(QStringLiteral("nameLineEdit"))->setText(QStringLiteral("Quarterly"));
    // This entry goes straight into the store, without the dialog being told. The row and its
    // combo are checked only after Apply.
    store.SetParametriPreferito(QStringLiteral("Yearly"), record);
    dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();
    QVERIFY(dialog.rigaPreferiti()->inserted());
    QCOMPARE(dialog.rigaPreferiti()->combo()->getCurrentKey(), QStringLiteral("Quarterly"));
    QCOMPARE(dialog.GetIdPreferito(), QStringLiteral("Quarterly"));

    // Read only disables every other page.
    dialog.tabPreferito()->findChild<QCheckBox*>(QStringLiteral("readOnlyCheckBox"))->setChecked(true);
    dialog.AggiornaSoloLettura();
    QVERIFY(!page->isEnabled());
}

void DlgTabBaseTest::treeGroupsPages()
{
    TreeDialog dialog(nullptr);
    // Pages added between openGroup and closeGroup become children of the group; pages added
    // outside stay at the top level.
    dialog.openGroup(QStringLiteral("A"));
    auto* p1 = new Page(QStringLiteral("p1"), true);
    auto* p2 = new Page(QStringLiteral("p2"), true);
    dialog.addTab(p1);
    dialog.addTab(p2);
    dialog.closeGroup();
    dialog.closeGroup(); // without an open group: ignored
    auto* p3 = new Page(QStringLiteral("p3"), true);
    dialog.addTab(p3);
    dialog.openGroup(QStringLiteral("Empty"));
    dialog.closeGroup();

    QStandardItemModel* model = dialog.treeModel();
    QCOMPARE(model->rowCount(), 3);
    const QModelIndex a = model->index(0, 0);
    QCOMPARE(a.data().toString(), QStringLiteral("A"));
    QCOMPARE(model->rowCount(a), 2);
    QCOMPARE(model->index(0, 0, a).data().toString(), QStringLiteral("p1"));
    QCOMPARE(model->index(1, 0, a).data().toString(), QStringLiteral("p2"));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("p3"));
    // A group row carries the index of its first page, here 0 for p1. A group without pages still
    // gets a row, but carries -1.
    QCOMPARE(a.data(Qt::UserRole).toInt(), 0);
    QCOMPARE(model->index(2, 0).data(Qt::UserRole).toInt(), -1);

    dialog.tree()->setCurrentIndex(model->index(1, 0));
    QCOMPARE(dialog.stack()->currentWidget(), p3);
    // A group has no page of its own, so selecting it moves the selection on to its first child
    // and expands the branch.
    dialog.tree()->setCurrentIndex(a);
    QCOMPARE(dialog.tree()->currentIndex(), model->index(0, 0, a));
    QVERIFY(dialog.tree()->isExpanded(a));
    QCOMPARE(dialog.stack()->currentWidget(), p1);
    // Indexes count pages in the order they were added and skip group rows: p1 is 0, p2 is 1 and
    // p3 is 2, although p3 is the second row at the top level.
    dialog.setCurrentTabIndex(1);
    QCOMPARE(dialog.tree()->currentIndex(), model->index(1, 0, a));
    QCOMPARE(dialog.currentTabIndex(), 1);
    dialog.setCurrentTabIndex(-1); // no favourites page
    QCOMPARE(dialog.currentTabIndex(), 1);
}

void DlgTabBaseTest::treeOkReadsPagesTwice()
{
    TreeDialog dialog(nullptr);
    auto* page = new Page(QStringLiteral("p1"), true);
    dialog.addTab(page);
    dialog.accept();
    // The tree container reads each page twice on Ok, while the tab container reads it once. Code
    // in LeggiDatiDialog must therefore give the same result when it is run again.
    QCOMPARE(page->read, 2);
}

// Apply, refilling, read only, the stored last page and a favourite chosen
// in the combo behave the same on the tab and on the tree container.
void DlgTabBaseTest::bothContainersKeepFavouritesAlike()
{
    const auto check = [](auto* dialog) {
        auto cartella = documento();
        IPreferiti store(cartella.get(), QStringLiteral("Report"), QStringLiteral("Report"));
        ParametriDlgXML record;
        auto* p1 = new Page(QStringLiteral("One"), true);
        // Invalid on purpose: Apply has to read this page without ever asking whether it is valid.
        auto* p2 = new Page(QStringLiteral("Two"), false);
        p1->log = &dialog->log;
        p2->log = &dialog->log;
        dialog->addTab(p1);
        dialog->addTab(p2);
        // The default favourite already has a display name before any favourites page exists,
        // while the current id is still empty.
        QCOMPARE(dialog->NomePreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)),
            QStringLiteral("Composition"));
        QVERIFY(dialog->GetIdPreferito().isEmpty());

        const QString idDefault = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        dialog->addTabPreferito(store, idDefault, record);
        // The second call must change nothing: the count below is three, for two pages and one
        // favourites page.
        dialog->addTabPreferito(store, idDefault, record);
        QCOMPARE(pageCount(*dialog), 3);
        QVERIFY(dialog->tabPreferito());
        QCOMPARE(dialog->NomePreferito(QStringLiteral("Yearly")), QStringLiteral("Yearly"));
        QCOMPARE(dialog->currentTabIndex(), 0);

        // Apply reads every page without validating any and keeps the dialog open.
        QSignalSpy applied(dialog, SIGNAL(applicaClicked()));
        dialog->log.clear();
        store.SetParametriPreferito(QStringLiteral("Yearly"), record);
        dialog->tabPreferito()->CaricaPreferito(QStringLiteral("Yearly"));
        // Loading a favourite may itself call the pages, so the log is emptied again to leave only
        // what Apply does.
        dialog->log.clear();
        dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
        QCOMPARE(applied.count(), 1);
        QCOMPARE(dialog->log,
            (QStringList { QStringLiteral("read One"), QStringLiteral("read Two"),
                QStringLiteral("completa") }));
        QCOMPARE(p2->validated, 0);
        // Still 0, because Apply does not finish the dialog.
        QCOMPARE(dialog->result(), 0);
        QVERIFY(dialog->rigaPreferiti()->inserted());
        QCOMPARE(dialog->GetIdPreferito(), QStringLiteral("Yearly"));

        // Choosing the default in the combo keeps the pages' values under the
        // favourite left and refills the pages from the one chosen.
        KivComboBox* combo = dialog->rigaPreferiti()->combo();
        // The row is looked up by key, so the test does not depend on the order of the combo.
        // Emitting activated by hand then acts as a choice made by a person.
        const int row = dialog->rigaPreferiti()->model()->kivFindRowFromKey(idDefault);
        QVERIFY(row >= 0);
        dialog->log.clear();
        emit combo->activated(row);
        // Reading comes first, so the values on the pages are saved under "Yearly" before the
        // default's values overwrite them. Refilling before reading would lose them.
        QCOMPARE(dialog->log,
            (QStringList { QStringLiteral("read One"), QStringLiteral("read Two"),
                QStringLiteral("completa"), QStringLiteral("inizializza"),
                QStringLiteral("refill One"), QStringLiteral("refill Two") }));
        QCOMPARE(dialog->GetIdPreferito(), idDefault);

        // Read only disables the other pages, also after a change of page.
        TabPreferito* favourites = dialog->tabPreferito();
        favourites->findChild<QCheckBox*>(QStringLiteral("readOnlyCheckBox"))->setChecked(true);
        dialog->AggiornaSoloLettura();
        QVERIFY(!p1->isEnabled());
        QVERIFY(!p2->isEnabled());
        QVERIFY(favourites->isEnabled());
        // Needed for the steps that follow: accept() validates the pages, and an invalid page Two
        // would stop it.
        p2->valid = true;
        dialog->setCurrentTabIndex(1);
        QVERIFY(!p1->isEnabled());

        // Accepting on the favourites page stores -1 as the last page.
        dialog->setCurrentTabIndex(-1);
        QCOMPARE(dialog->currentTabIndex(), -1);
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->tabPreferito()->GetLastTabIndex(), -1);
    };
    TabDialog tabs(nullptr);
    check(&tabs);
    if (QTest::currentTestFailed())
        return;
    TreeDialog tree(nullptr);
    check(&tree);
}

void DlgTabBaseTest::listChooserKeysAndTexts()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("4"), QStringLiteral("Image"));
    model.kivAddPair(QStringLiteral("2"), QStringLiteral("Text"));
    model.kivAddPair(QStringLiteral("1"), QStringLiteral("HTML text"));
    // An empty title falls back to "Select value", and an empty prompt hides the label instead of
    // leaving a blank line. The dialog has no model yet, so the chosen key is empty.
    DlgInputBoxLista dialog(QString(), QString(), QString(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select value"));
    QVERIFY(dialog.label()->isHidden());
    QVERIFY(dialog.ChiaveScelta().isEmpty());
    dialog.SetListaValori(&model);
    dialog.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    dialog.SetChiaveScelta(QStringLiteral("2"));
    QCOMPARE(dialog.TestoScelto(), QStringLiteral("Text"));
    // An unknown key leaves the choice where it was, and so does a text that is not in the list,
    // as with "typed" below.
    dialog.SetChiaveScelta(QStringLiteral("9"));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("2"));
    dialog.SetTestoScelto(QStringLiteral("typed"));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("2"));
    // This extends the selection to the row with key "4" without moving the current row.
    // ChiaviSelezionate() then gives both keys, while ChiaveScelta() still follows the current row
    // and gives "2".
    dialog.listView()->selectionModel()->select(
        model.index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QStringList keys = dialog.ChiaviSelezionate();
    // Sorted because a selection does not promise its rows in list order.
    keys.sort();
    QCOMPARE(keys, (QStringList { QStringLiteral("2"), QStringLiteral("4") }));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("2"));

    DlgInputBoxLista titled(QStringLiteral("Choose"), QStringLiteral("Pick one"), QString(), nullptr);
    QCOMPARE(titled.windowTitle(), QStringLiteral("Choose"));
    QVERIFY(!titled.label()->isHidden());
}

void DlgTabBaseTest::saveDialogNamesRelativeToBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Only the name shown is shortened: with base "/data" it loses that prefix, while
    // FullFileName() gives back the whole path in both rows.
    QTest::newRow("inside base") << QStringLiteral("/data") << QStringLiteral("/data/sub/report.pdf")
                                 << QStringLiteral("sub/report.pdf");
    QTest::newRow("no base") << QString() << QStringLiteral("/data/sub/report.pdf")
                             << QStringLiteral("/data/sub/report.pdf");
}

void DlgTabBaseTest::saveDialogNamesRelativeToBase()
{
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    DlgSaveAndDisplay dialog(name, QStringLiteral("*.pdf"), base, nullptr);
    QCOMPARE(dialog.FileName(), shown);
    QCOMPARE(dialog.FullFileName(), name);
    QVERIFY(dialog.DisplayAfterSave());
}

// Page and the test class are declared in this source file with Q_OBJECT, so their generated
// meta-object code has to be included below, after both classes are complete.
KIVARA_REGISTER_TEST(DlgTabBaseTest)
#include "tst_dlgtabbase.moc"
