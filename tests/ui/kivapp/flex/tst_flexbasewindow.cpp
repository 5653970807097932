/*
 * Exercises the contacts and diary rules of a Flex document through its window. One test makes a
 * long pseudo-random run of edits, archiving, undo and redo, and after each step compares the rows
 * with a second, independent computation of what the rules should give. It ends by saving the
 * document and reading it back. The other tests answer the archive dialogs from a handler that is
 * set before the command is called, because the command returns only when its dialog is closed.
 */
#include "base/commands/strueseguimacro.h"
#include "base/models/kivtablemodel.h"
#include "base/services/msgmgr.h"
#include "base/storage/storagetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "tests/kivapp/flex/flexdocument.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/kivapp/flex/flexbasewindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QLabel>
#include <QListView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Contacts = 100;
constexpr int Diary = 108;

// A contacts-and-diary type made from the base's builders, as the address
// book types make theirs.
class ContactsDiaryFlex : public Flex
{
public:
    using Flex::Flex;
    // Builds the two tables under test with the contact groups between them. The autocomplete
    // rules are created last, when the three tables are already in the document.
    bool CreateAllDataUnits(const OpzioniCreaCartella&) override
    {
        KivCartella* cartella = GetCartella();
        KDTabDati* contacts = CreateTabDati(Contacts, FlexText(FlexText::TAB_CONTACTS, -1));
        ColonnaList view = contacts->GetVisteList().GetListaCampi();
        view.SetNrVista(1);
        // The columns are collected in the local `view`, which SetVista then hands to the table's
        // list of views.
        FlexColumns::AddColonne(
            contacts, { 100, 3101, 3103, 3155, 3244, 3180, 3183, 3031, 3032, 200, 201 }, view);
        contacts->GetVisteList().SetVista(view);
        // Column 100 is the key that the diary's column 3800 refers to and that
        // expectedDescription looks up.
        contacts->NrCampoChiaveSet(100);
        cartella->AddKivDataUnit(contacts);
        cartella->AddKivDataUnit(CreateTabDatiContactsGroups(107, TextDef()));
        KDTabDati* diary = CreateTabDatiDiary(Diary, FlexText(FlexText::TAB_DIARY, -1));
        // The archived date is typed in the diary's first view here.
        AddVistaPredefined(diary, 1, { 100, 3400, 3800, 3801, 102, 3403, 200 }, 0);
        cartella->AddKivDataUnit(diary);
        CreateAutocompleteList();
        return true;
    }
};

// Gives the manager a document with its tables already made, or returns null when the build or the
// tables fail. Up to release() the unique_ptr owns the document, so the early return frees it.
KivCartella* openDocument(WindowFixture& f)
{
    DocumentBuilder builder;
    builder.systemKeys().engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
        return new ContactsDiaryFlex(c, o);
    });
    std::unique_ptr<KivCartella> document = builder.build();
    if (!document || !document->GetKivAction()->CreateAllDataUnits(builder.options()))
        return nullptr;
    // Half the 60 random steps of the long test, so that run does not stay within a history of
    // this length.
    document->GetStoriaUndo().SetNrMaxUndo(30);
    KivCartella* cartella = document.release();
    f.mgr->AddKivCartella(cartella);
    cartella->ReferenceAdd();
    return cartella;
}

// Writes a cell as an editor does, through the view's model with the edit role, so the rules react
// as they do to typing. Returns false when the table has no view, the column no index, or the
// model refuses the text.
bool typeCell(FlexBaseWindow* window, KDTabDati* table, int row, int ncd, const QString& text)
{
    TabDatiView* view = window->ShowKivDataUnit(table, row, ncd);
    if (!view)
        return false;
    KivTableModel* model = view->GetKivTableModel();
    // Rows are added until the wanted one exists: with 3 rows and row 7 asked for, five are
    // appended. The loop ends only because the model's count follows the table.
    while (model->rowCount() <= row)
        table->RigaAppend();
    const QModelIndex index = model->indexNcd(row, ncd);
    const bool ok = index.isValid() && model->setData(index, text, Qt::EditRole);
    if (!ok)
        qWarning() << "cell" << table->GetId() << row << ncd << index.isValid() << text;
    return ok;
}

// What the rules say the diary row should read, computed from the contacts.
QString expectedDescription(KDTabDati* contacts, const QString& key)
{
    // The whole key names the contact: a key of several ids names none.
    const QString first = key;
    if (first.isEmpty())
        return QString();
    // The base list is searched before the archive and the first match wins. This decides the
    // result when the random edits give two contacts the same key, or when a contact has been
    // archived.
    for (int list : { KDTabDati::ListaBase, KDTabDati::ListaArchivio }) {
        if (list == KDTabDati::ListaArchivio && !contacts->ContainsListId(list))
            continue;
        RigaList* rows = contacts->GetRigheMap(list);
        for (int i = 0; i < rows->count(); ++i) {
            const TipoRiga* row = rows->at(i);
            if (row->CampoDatiGetString(100) != first)
                continue;
            // Empty fields leave no separator behind: Anna in Town0 with no second name gives
            // "Anna; Town0", and with Name2 it gives "Anna; Name2; Town0".
            QStringList parts;
            for (int ncd : { 3101, 3103, 3155, 3244 }) {
                if (!row->CampoDatiGetString(ncd).isEmpty())
                    parts.append(row->CampoDatiGetString(ncd));
            }
            return parts.join(QStringLiteral("; "));
        }
    }
    // A key that no contact has reads like no key: the description must be empty, not left over
    // from an earlier key.
    return QString();
}

// The rows as the rules' direct check sees them, with their error marks.
void checkDocument(KivCartella* document)
{
    // Two checks, in this order: each diary description against the contacts, then each row's
    // error mark in both tables against the rules' own verdict. The document is only read, so it
    // can be called after every step.
    Flex* flex = qobject_cast<Flex*>(document->GetKivAction());
    KDTabDati* contacts = document->GetTabDati(Contacts);
    KDTabDati* diary = document->GetTabDati(Diary);
    for (int i = 0; i < diary->GetNrRighe(); ++i) {
        TipoRiga row;
        diary->RigaGet(i, row);
        QCOMPARE(row.CampoDatiGetString(3801),
            expectedDescription(contacts, row.CampoDatiGetString(3800)));
    }
    for (KDTabDati* table : { contacts, diary }) {
        for (int i = 0; i < table->GetNrRighe(); ++i) {
            TipoRiga row;
            table->RigaGet(i, row);
            AutocompleteErrorList errors;
            TabDatiPosition p(
                table->GetId(), KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone);
            const bool wrong = flex->GetAutocompleteContainer().ChangeNotifyAfter_Verifica(
                document, p, row, errors);
            // Compared for equality, so a missing mark fails and so does a stale one on a row that
            // has become right again.
            QCOMPARE(table->GetTipoErroreRiga(i) == TipoRiga::ErroreErrore, wrong);
        }
    }
}

// Flattens the rows of both tables into strings, so that two states, or two documents, can be
// compared at once. Each entry starts with the table and list ids; a row that moved to the archive
// therefore differs even if its cells do not.
QList<QStringList> snapshot(KivCartella* document)
{
    QList<QStringList> rows;
    for (int id : { Contacts, Diary }) {
        KDTabDati* table = document->GetTabDati(id);
        for (int list : table->GetRigheMapId()) {
            RigaList* r = table->GetRigheMap(list);
            for (int i = 0; i < r->count(); ++i) {
                QStringList cells { QString::number(id), QString::number(list) };
                for (int ncd : { 100, 3101, 3103, 3155, 3244, 3800, 3801, 200 })
                    cells.append(r->at(i)->CampoDatiGetString(ncd));
                // The error mark is part of the state, so a recalculation or a reload that changes
                // only marks is noticed.
                cells.append(QString::number(r->at(i)->tipoErrore));
                rows.append(cells);
            }
        }
    }
    return rows;
}

} // namespace

class FlexBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void typedEditsKeepDescriptionsAndMarksTrue();
    void archiveCommandOffersTablesWithRowsToArchive();
    void archiveDialogsAskUnderSelectValue_data();
    void archiveDialogsAskUnderSelectValue();
};

// Sixty mixed steps, each followed by a full check, then two closing properties: recalculating
// once more changes nothing, and a saved document reads back with the same rows, marks and numbers
// of rules.
void FlexBaseWindowTest::typedEditsKeepDescriptionsAndMarksTrue()
{
    WindowFixture f;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    KivCartella* document = openDocument(f);
    QVERIFY(document);
    auto* window = qobject_cast<FlexBaseWindow*>(f.manager->createNewKivWindow(document));
    QVERIFY(window);
    QVERIFY(window->GetFlex());
    KDTabDati* contacts = document->GetTabDati(Contacts);
    KDTabDati* diary = document->GetTabDati(Diary);
    QVERIFY(diary->ExistColonna(3800));

    const QStringList names { "Anna", "Bruno", "Carla", "Dario", "" };
    // Six contacts, C0 to C5, share five names: row 4 has the empty one and row 5 is Anna again.
    // The towns alternate, so C0 reads "Anna; Town0", C4 just "Town0" and C5 "Anna; Town1".
    for (int i = 0; i < 6; ++i) {
        QVERIFY(typeCell(window, contacts, i, 100, QStringLiteral("C%1").arg(i)));
        QVERIFY(typeCell(window, contacts, i, 3101, names.at(i % names.size())));
        QVERIFY(typeCell(window, contacts, i, 3244, QStringLiteral("Town%1").arg(i % 2)));
    }
    // A fixed seed makes a rerun take the same steps, so the step number in a failure message can
    // be used to find it again.
    QRandomGenerator random(20261219);
    StoriaUndo& undo = document->GetStoriaUndo();
    for (int step = 0; step < 60; ++step) {
        const int kind = random.bounded(8);
        const int row = random.bounded(8);
        switch (kind) {
        case 0:
        case 1: {
            // Keys run from C0 to C8 while the contacts start as C0 to C5, so some diary rows name
            // a contact that does not exist, or not yet.
            QString key = QStringLiteral("C%1").arg(random.bounded(9));
            // About one key in three becomes a pair such as "C2;C7", which names no contact and
            // must give an empty description.
            if (random.bounded(3) == 0)
                key += QStringLiteral(";C%1").arg(random.bounded(9));
            QVERIFY(typeCell(window, diary, row, 3800, key));
            break;
        }
        case 2:
            QVERIFY(typeCell(window, contacts, random.bounded(6), 3103,
                QStringLiteral("Name%1").arg(random.bounded(4))));
            break;
        case 3:
            // Renaming a contact can leave diary rows without their contact, give a missing one
            // back, or make two contacts share a key.
            QVERIFY(typeCell(window, contacts, random.bounded(6), 100,
                QStringLiteral("C%1").arg(random.bounded(9))));
            break;
        case 4:
            // Column 200 is the date that marks a diary row for archiving in case 5; half of the
            // time it is cleared again.
            QVERIFY(typeCell(
                window, diary, row, 200, random.bounded(2) ? QStringLiteral("1/1/26") : QString()));
            break;
        case 5:
            // Goes straight to the engine, because the window's command would stop at its dialog.
            window->GetFlex()->ArchiviaDatiTabelle({ diary, contacts });
            break;
        case 6:
            undo.UndoOperazione();
            break;
        case 7:
            undo.RedoOperazione();
            break;
        }
        // A diary row takes its description when it changes itself; edits of
        // the contacts and undo or redo reach it through the window's
        // recalculation, as the user runs it.
        if (kind == 2 || kind == 3 || kind >= 5)
            window->RicalcolaTutto();
        checkDocument(document);
        // A failed QCOMPARE in checkDocument returns only from that function, so the failure has
        // to be asked for here to stop the loop.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after step %1 of kind %2").arg(step).arg(kind)));
    }
    // The rows are already right at this point, so a further recalculation must leave each cell
    // and mark as it is.
    const QList<QStringList> before = snapshot(document);
    window->RicalcolaTutto();
    QCOMPARE(snapshot(document), before);

    // Saved and read again: the same rows and the same rules.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.kiv"));
    QVERIFY(writeDocumentFile(*document, path));
    // This builder gets neither system keys nor a call that makes the tables, so what the second
    // document holds comes from the file.
    DocumentBuilder reader;
    reader.engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
        return new ContactsDiaryFlex(c, o);
    });
    std::unique_ptr<KivCartella> read = reader.build();
    QVERIFY(readDocumentFile(*read, path));
    QCOMPARE(snapshot(read.get()), before);
    AutocompleteContainer& original = window->GetFlex()->GetAutocompleteContainer();
    AutocompleteContainer& rebuilt
        = qobject_cast<Flex*>(read->GetKivAction())->GetAutocompleteContainer();
    // The rules are compared by number only; that they also act alike is not looked at here.
    QCOMPARE(rebuilt.autocompleteList.size(), original.autocompleteList.size());
    QCOMPARE(rebuilt.changeModifyList.size(), original.changeModifyList.size());
    QCOMPARE(rebuilt.relationshipList.size(), original.relationshipList.size());
    QCOMPARE(rebuilt.macroList.size(), original.macroList.size());
}

// Walks one document through four runs of the command: nothing to offer, accepted without a
// choice, accepted with one, and cancelled. Each run starts from the state the one before it left.
void FlexBaseWindowTest::archiveCommandOffersTablesWithRowsToArchive()
{
    WindowFixture f;
    KivCartella* document = openDocument(f);
    QVERIFY(document);
    auto* window = qobject_cast<FlexBaseWindow*>(f.manager->createNewKivWindow(document));
    QVERIFY(window);
    KDTabDati* diary = document->GetTabDati(Diary);
    // With nothing to archive the dialog still shows, with an empty list.
    int empty = -1;
    // The -1 that `empty` starts with would survive if the list dialog were not shown; 0 is
    // written only by this handler.
    answerModal([&empty](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        if (!dialog)
            return false;
        empty = dialog->listView()->model() ? dialog->listView()->model()->rowCount() : 0;
        dialog->reject();
        return true;
    });
    QVERIFY(!window->Archivia_DatiTabella());
    QCOMPARE(empty, 0);
    QVERIFY(typeCell(window, diary, 0, 102, QStringLiteral("done")));
    // The date in column 200 is what gets the diary offered below.
    QVERIFY(typeCell(window, diary, 0, 200, QStringLiteral("1/1/26")));
    // Accepted without a choice: nothing is archived, and that is no failure.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        if (!dialog)
            return false;
        dialog->accept();
        return true;
    });
    QVERIFY(window->Archivia_DatiTabella());
    QCOMPARE(diary->GetRigheMap(KDTabDati::ListaArchivio)->count(), 0);
    QStringList offered;
    answerModal([&offered](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        if (!dialog)
            return false;
        for (int i = 0; i < dialog->listView()->model()->rowCount(); ++i)
            offered.append(dialog->listView()->model()->index(i, 0).data().toString());
        // A current row is what makes this acceptance a choice; without it the run before archived
        // nothing.
        dialog->listView()->setCurrentIndex(dialog->listView()->model()->index(0, 0));
        dialog->accept();
        return true;
    });
    QVERIFY(window->Archivia_DatiTabella());
    QCOMPARE(offered.size(), 1);
    QCOMPARE(diary->GetRigheMap(KDTabDati::ListaArchivio)->count(), 1);
    // The cancelled run must leave the undo history as long as it was, not only the rows.
    const int steps = document->GetStoriaUndo().GetUndoCount();
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    QVERIFY(!window->Archivia_DatiTabella());
    QCOMPARE(document->GetStoriaUndo().GetUndoCount(), steps);
}

void FlexBaseWindowTest::archiveDialogsAskUnderSelectValue_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("message");
    QTest::newRow("archive table data") << false << "Archive table data";
    // The trailing space belongs to the label, which is compared exactly.
    QTest::newRow("show archived data") << true << "Show table's archived data ";
}

// The window's title is the list dialog's own; the command's text stands
// above the list.
void FlexBaseWindowTest::archiveDialogsAskUnderSelectValue()
{
    QFETCH(bool, show);
    QFETCH(QString, message);
    WindowFixture f;
    KivCartella* document = openDocument(f);
    QVERIFY(document);
    auto* window = qobject_cast<FlexBaseWindow*>(f.manager->createNewKivWindow(document));
    QVERIFY(window);
    QString title;
    QString label;
    bool labelShown = false;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        label = dialog->label()->text();
        // Asks whether the label is hidden within the dialog, whatever the state of the dialog
        // itself. Like the two texts it is read before reject().
        labelShown = dialog->label()->isVisibleTo(dialog);
        dialog->reject();
        return true;
    });
    // Both commands report a cancelled dialog as false. Had no list dialog come up, the title
    // would still be empty and the next check would fail.
    QVERIFY(!(show ? window->Archivia_VisualizzaTabella() : window->Archivia_DatiTabella()));
    QCOMPARE(title, QStringLiteral("Select value"));
    QCOMPARE(label, message);
    QVERIFY(labelShown);
}

KIVARA_REGISTER_TEST(FlexBaseWindowTest)
#include "tst_flexbasewindow.moc"
