/*
 * Types into line editors that have a completer and checks the text, the selected tail, the cursor
 * and the list of proposals after each step. Two small engines supply the proposals, so the
 * expected keys are known. A key press changes the text, the completer asks the engine for that
 * text, refills its list model, and then either completes the text, marks a row or hides the
 * popup. Choosing a row with the arrows or the mouse writes its key and may request the column
 * macro. The last part repeats this with a real cell editor, through to the stored value.
 */
#include "base/models/kivtablemodel.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/smartfillattribute.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/testengine.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/smartlistmodel.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Proposes the accounts whose key begins with the part under the cursor; a
// later part's keys begin with ":" as segment proposals do.
class ProposingEngine : public TestEngine
{
public:
    ProposingEngine()
        : TestEngine(nullptr, OpzioniCreaCartella())
    {
    }
    // The number of separators left of the cursor tells the part. For "1000:b" with the cursor at
    // the end it is 1, so "b" is compared with the segments without their colon, and ":Beta" is
    // proposed.
    void GetSmartFills(const TabDatiPosition&, const QString& testo, int cursore, bool,
        KivPairModel& model) override
    {
        ++asked;
        const int part = testo.left(cursore).count(QLatin1Char(':'));
        const QString typed = testo.section(QLatin1Char(':'), part, part);
        const QStringList& keys = part == 0 ? accounts : segments;
        for (const QString& key : keys) {
            const QString bare = part == 0 ? key : key.mid(1);
            // With proposeAll the list also holds keys that do not begin with the typed text,
            // which lets a test see how the completer marks a row by itself.
            if (proposeAll || bare.startsWith(typed, Qt::CaseInsensitive))
                model.kivAddPair(key, QStringLiteral("text of ") + key,
                    key == QLatin1String("1030") ? stringPair::ExecuteMacro
                                                 : QFlags<stringPair::Flag>());
        }
    }
    QStringList accounts { QStringLiteral("1000"), QStringLiteral("1020"), QStringLiteral("1030"),
        QStringLiteral("Cassa"), QStringLiteral("Xbank") };
    QStringList segments { QStringLiteral(":Alpha"), QStringLiteral(":Beta") };
    // Counts the requests, so a test can prove that the engine was asked once more or not at all.
    int asked = 0;
    bool proposeAll = false;
};

// Completes the accounts of field 10 only.
class CellEngine : public TestEngine
{
public:
    using TestEngine::TestEngine;
    // Sets the answer before the base class runs. Field 12 therefore gets no completer, while the
    // boolean field 11 still has one because of its type.
    void GetSmartFillsAttribute(const TabDatiPosition& p, SmartFillAttribute& a) override
    {
        a.completion = p.nrColonna == 10;
        TestEngine::GetSmartFillsAttribute(p, a);
    }
    void GetSmartFills(
        const TabDatiPosition&, const QString& testo, int, bool, KivPairModel& model) override
    {
        for (const char* key : { "1000", "1020", "1030" }) {
            if (QString::fromLatin1(key).startsWith(testo))
                model.kivAddPair(QString::fromLatin1(key), QStringLiteral("Account"));
        }
    }
};

// One editor in a shown window, with a completer over the engine.
struct Editing
{
    // Settings are registered first, then the completer gets its options before it is attached to
    // the edit. Both must be done before editing begins, because that already fills the list.
    explicit Editing(TipoValoreCampo type = TVC_TESTO, bool split = false,
        bool proposalSpelling = false, bool autoComplete = true)
    {
        settings.AutoCompleteEdit = autoComplete;
        managers.set(&settings);
        host.resize(400, 400);
        auto* layout = new QVBoxLayout(&host);
        edit = new KivLineEdit(&host);
        layout->addWidget(edit);
        layout->addStretch();
        completer = new KivCompleter(edit, type, TabDatiPosition(), &engine);
        completer->splitParts = split;
        completer->useProposalSpelling = proposalSpelling;
        completer->separator = QLatin1Char(':');
        edit->setKivCompleter(completer);
        host.show();
        edit->setFocus();
        // Begins an edit with an empty text, as a cell would. The list is filled and shown here,
        // before a key is pressed.
        edit->setEditingValue(QString());
        edit->emitEditDataSetted(QString(), false);
    }
    // The proposed keys in list order, read from the model behind the popup.
    QStringList keys() const
    {
        QStringList out;
        const SmartListModel* list = completer->getListModel();
        for (int r = 0; r < list->rowCount(); ++r)
            out.append(list->kivGetKey(r));
        return out;
    }
    int rowHeight() const { return completer->getPopup()->verticalHeader()->defaultSectionSize(); }

    // The order matters on destruction: the host goes first with the edit it owns, then the engine
    // that the completer asks, then the registrations and the settings.
    ImpostazioniBase settings;
    ScopedManagers managers;
    ProposingEngine engine;
    QWidget host;
    KivLineEdit* edit = nullptr;
    KivCompleter* completer = nullptr;
};

} // namespace

// Where a test uses Editing, it starts with the popup open on the proposals for an empty text.
class KivCompleterTest : public QObject
{
    Q_OBJECT

private slots:
    void typingCompletesWithTheTailSelected();
    void clearButtonShowsTheWholeList();
    void noCompletionWithTheSettingOff();
    void typedCaseIsKeptUnlessTheProposalIsAsked_data();
    void typedCaseIsKeptUnlessTheProposalIsAsked();
    void aTypedCodeStaysAsTyped_data();
    void aTypedCodeStaysAsTyped();
    void textInsideAKeyMarksItWithoutCompleting();
    void separatorStartsTheNextPartOnlyAtTheEnd();
    void popupHeights();
    void popupNarrowsToTheRoomOnTheRight();
    void backspaceNeverCompletesAgain();
    void deletingDropsTheMacroOfTheChosenProposal_data();
    void deletingDropsTheMacroOfTheChosenProposal();
    void upAndDownWriteTheKey();
    void clickAnnouncesTheChoiceAfterTheQueue();
    void trueFalseListNeverChanges();
    void dateSeparatorReplacesPunctuation();
    void cellEditorOfTheTableCompletesAndCommits();
};

void KivCompleterTest::typingCompletesWithTheTailSelected()
{
    Editing e;
    QTest::keyClicks(e.edit, QStringLiteral("10"));
    QCOMPARE(e.edit->text(), QStringLiteral("1000"));
    QCOMPARE(e.edit->selectedText(), QStringLiteral("00"));
    // The selection runs backwards from the end, so the cursor stays behind the typed "10" and the
    // next key replaces the "00".
    QCOMPARE(e.edit->cursorPosition(), 2);
    QCOMPARE(e.keys(), QStringList({ "1000", "1020", "1030" }));
    QVERIFY(e.completer->isPopupVisible());
    // The next letter replaces the tail and refills the list.
    QTest::keyClicks(e.edit, QStringLiteral("2"));
    // The key turned "10" plus the selected tail into "102", which leaves one match and a new
    // tail.
    QCOMPARE(e.edit->text(), QStringLiteral("1020"));
    QCOMPARE(e.edit->selectedText(), QStringLiteral("0"));
    QCOMPARE(e.keys(), QStringList({ "1020" }));
    // Nothing proposed hides the list.
    e.edit->end(false);
    QTest::keyClicks(e.edit, QStringLiteral("9"));
    QCOMPARE(e.edit->text(), QStringLiteral("10209"));
    QVERIFY(e.keys().isEmpty());
    QVERIFY(!e.completer->isPopupVisible());
}

// The setting stops only the writing into the text. The list is still filled and its first match
// is marked.
void KivCompleterTest::noCompletionWithTheSettingOff()
{
    Editing e(TVC_TESTO, false, false, false);
    QTest::keyClicks(e.edit, QStringLiteral("10"));
    QCOMPARE(e.edit->text(), QStringLiteral("10"));
    QVERIFY(!e.edit->hasSelectedText());
    QCOMPARE(e.keys(), QStringList({ "1000", "1020", "1030" }));
    QCOMPARE(e.completer->getCurrentRow(), 0);
}

void KivCompleterTest::typedCaseIsKeptUnlessTheProposalIsAsked_data()
{
    QTest::addColumn<bool>("proposalSpelling");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed letters kept") << false << "cassa";
    QTest::newRow("proposal's spelling") << true << "Cassa";
}

// "ca" finds "Cassa" because the engine ignores case. The added tail is "ssa" both times; the
// option decides whether the typed letters are rewritten.
void KivCompleterTest::typedCaseIsKeptUnlessTheProposalIsAsked()
{
    QFETCH(bool, proposalSpelling);
    Editing e(TVC_TESTO, false, proposalSpelling);
    QTest::keyClicks(e.edit, QStringLiteral("ca"));
    QTEST(e.edit->text(), "expected");
    QCOMPARE(e.edit->selectedText(), QStringLiteral("ssa"));
}

// The longer key stands before the exact one in the first four rows, so taking the first match
// would wrongly extend the text.
void KivCompleterTest::aTypedCodeStaysAsTyped_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("proposalSpelling");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    QTest::newRow("an account before a longer one")
        << QStringList { "1000", "10", "1020" } << "10" << false << "10" << QString();
    QTest::newRow("a group before a longer one")
        << QStringList { "1A", "1" } << "1" << true << "1" << QString();
    QTest::newRow("a code in another case, typed letters kept")
        << QStringList { "Cassa2", "Cassa" } << "cassa" << false << "cassa" << QString();
    QTest::newRow("a code in another case, its own spelling")
        << QStringList { "Cassa2", "Cassa" } << "cassa" << true << "Cassa" << QString();
    // The counterpart: "10" is no key in this list, so the first match completes it.
    QTest::newRow("a beginning that is no code still completes")
        << QStringList { "1000", "1020" } << "10" << false << "1000"
        << "00";
}

// Completion adds to a beginning; a text that is a code of the list already
// is kept, the list showing that code.
void KivCompleterTest::aTypedCodeStaysAsTyped()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(bool, proposalSpelling);
    QFETCH(QString, selected);
    Editing e(TVC_TESTO, false, proposalSpelling);
    // The default accounts are already listed at this point. The new ones take effect with the
    // first key, when the engine is asked again.
    e.engine.accounts = keys;
    QTest::keyClicks(e.edit, typed);
    QTEST(e.edit->text(), "expected");
    QCOMPARE(e.edit->selectedText(), selected);
    QVERIFY(e.completer->isPopupVisible());
    const int current = e.completer->getCurrentRow();
    QVERIFY(current >= 0);
    // The marked row must be the code itself, for example row 1 for "10" in 1000, 10, 1020. Case
    // is levelled because the typed letters may have been kept.
    QCOMPARE(e.completer->getListModel()->kivGetKey(current).toUpper(), e.edit->text().toUpper());
}

// When no key begins with the text, the first key that contains it is marked: "20" is inside
// "B200", so row 1. Marking is not choosing, so hasSelected() stays false.
void KivCompleterTest::textInsideAKeyMarksItWithoutCompleting()
{
    Editing e;
    e.engine.accounts
        = QStringList { QStringLiteral("A100"), QStringLiteral("B200"), QStringLiteral("C300") };
    e.engine.proposeAll = true;
    QTest::keyClicks(e.edit, QStringLiteral("20"));
    QCOMPARE(e.edit->text(), QStringLiteral("20"));
    QCOMPARE(e.keys().size(), 3);
    QCOMPARE(e.completer->getCurrentRow(), 1);
    QVERIFY(!e.completer->hasSelected());
    // A value's text counts too when no key holds it.
    e.edit->clear();
    // No key contains "of C", but the third proposal's text is "text of C300", so row 2 is marked.
    QTest::keyClicks(e.edit, QStringLiteral("of C"));
    QCOMPARE(e.completer->getCurrentRow(), 2);
}

void KivCompleterTest::separatorStartsTheNextPartOnlyAtTheEnd()
{
    Editing e(TVC_TESTO, true);
    QTest::keyClicks(e.edit, QStringLiteral("10"));
    QCOMPARE(e.edit->text(), QStringLiteral("1000"));
    // The separator accepts the completed tail instead of replacing it: the text becomes "1000:"
    // and not "10:". The list then changes to the segments.
    QTest::keyClicks(e.edit, QStringLiteral(":"));
    QCOMPARE(e.edit->text(), QStringLiteral("1000:"));
    QCOMPARE(e.keys(), QStringList({ ":Alpha", ":Beta" }));
    QTest::keyClicks(e.edit, QStringLiteral("b"));
    // In the later part the typed "b" takes the proposal's spelling, although useProposalSpelling
    // is off here.
    QCOMPARE(e.edit->text(), QStringLiteral("1000:Beta"));
    QCOMPARE(e.edit->selectedText(), QStringLiteral("eta"));

    // In the middle the separator is an ordinary character.
    e.edit->setText(QStringLiteral("1000"));
    // With the cursor inside the text and nothing selected, the colon is simply inserted. The part
    // behind it is then "00", which no segment begins with, so nothing is completed.
    e.edit->setCursorPosition(2);
    QTest::keyClicks(e.edit, QStringLiteral(":"));
    QCOMPARE(e.edit->text(), QStringLiteral("10:00"));
}

void KivCompleterTest::popupHeights()
{
    Editing e;
    const int h = e.rowHeight();
    KivTableView* popup = e.completer->getPopup();
    // The empty text's five proposals, shown when the edit began.
    QCOMPARE(e.keys().size(), 5);
    QCOMPARE(popup->height(), 5 * h + 2);
    QVERIFY(popup->width() >= e.edit->width());
    // The height is set when the list shows, not while it stays open.
    const auto showFor = [&e](const QStringList& accounts) {
        // A 9 matches no account and hides the list, which forces the height to be computed anew.
        // On the second call it replaces the selected "020" of "1020", giving "19", which matches
        // nothing either.
        QTest::keyClicks(e.edit, QStringLiteral("9"));
        QVERIFY(!e.completer->isPopupVisible());
        e.engine.accounts = accounts;
        e.edit->clear();
        QTest::keyClicks(e.edit, QStringLiteral("1"));
        QVERIFY(e.completer->isPopupVisible());
    };
    // A single proposal gets a popup seven rows high, whereas three or five proposals get the
    // height of their rows plus 2 pixels.
    showFor({ QStringLiteral("1020") });
    QCOMPARE(e.completer->getPopupHeight(), 7 * h);
    QCOMPARE(popup->height(), 7 * h);
    showFor({ QStringLiteral("1000"), QStringLiteral("1020"), QStringLiteral("1030") });
    QCOMPARE(popup->height(), 3 * h + 2);
    // The popup is placed in the host's coordinates and overlaps the bottom line of the edit by
    // one pixel.
    QCOMPARE(popup->pos(), e.edit->mapTo(&e.host, QPoint(0, e.edit->height() - 1)));
}

// Builds its own host without a layout, since a layout would override the geometry given to the
// edit. The list is driven through updateList() directly, without keys.
void KivCompleterTest::popupNarrowsToTheRoomOnTheRight()
{
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    ProposingEngine engine;
    QWidget host;
    host.resize(400, 300);
    auto* edit = new KivLineEdit(&host);
    auto* completer = new KivCompleter(edit, TVC_TESTO, TabDatiPosition(), &engine);
    edit->setKivCompleter(completer);
    host.show();
    const auto widthAt = [&](int x) {
        // The popup is placed and sized when it shows, so it has to be hidden before the edit
        // moves.
        completer->updateList(QStringLiteral("9"));
        QVERIFY(!completer->isPopupVisible());
        edit->setGeometry(x, 10, 60, 20);
        completer->updateList(QString());
        QVERIFY(completer->isPopupVisible());
        // The edit begins at y 10 and is 20 high; one pixel of overlap gives 29.
        QCOMPARE(completer->getPopup()->pos(), QPoint(x, 29));
    };
    // The host is 400 wide, so an edit at 330 leaves 70 pixels. The minimum width has to shrink as
    // well, or it would hold the popup wider.
    widthAt(330);
    QCOMPARE(completer->getPopup()->width(), 70);
    QCOMPARE(completer->getPopup()->minimumWidth(), 70);
    // Here 390 pixels remain, enough for both columns, and the key column gets its full width
    // back.
    widthAt(10);
    const SmartListModel* list = completer->getListModel();
    QVERIFY(
        completer->getPopup()->width() > list->getWidthKeyColumn() + list->getWidthValueColumn());
    QCOMPARE(completer->getPopup()->columnWidth(0), list->getWidthKeyColumn());
}

void KivCompleterTest::backspaceNeverCompletesAgain()
{
    Editing e;
    QTest::keyClicks(e.edit, QStringLiteral("10"));
    QCOMPARE(e.edit->text(), QStringLiteral("1000"));
    // Only removes the selected tail. Completing again here would put it straight back, and the
    // user could never shorten the text.
    QTest::keyClick(e.edit, Qt::Key_Backspace);
    QCOMPARE(e.edit->text(), QStringLiteral("10"));
    QCOMPARE(e.keys(), QStringList({ "1000", "1020", "1030" }));
    // Now a typed character goes. The list still follows the shorter text, but the text is left
    // alone.
    QTest::keyClick(e.edit, Qt::Key_Backspace);
    QCOMPARE(e.edit->text(), QStringLiteral("1"));
    QVERIFY(!e.edit->hasSelectedText());
    QCOMPARE(e.edit->cursorPosition(), 1);
    // Typing again completes again.
    QTest::keyClicks(e.edit, QStringLiteral("0"));
    QCOMPARE(e.edit->text(), QStringLiteral("1000"));
}

void KivCompleterTest::deletingDropsTheMacroOfTheChosenProposal_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("backspace") << int(Qt::Key_Backspace);
    QTest::newRow("delete") << int(Qt::Key_Delete);
}

// A proposal that asks for the column macro no longer does once the user
// shortens the text: Return then commits what is typed.
void KivCompleterTest::deletingDropsTheMacroOfTheChosenProposal()
{
    QFETCH(int, key);
    Editing e;
    QTest::keyClicks(e.edit, QStringLiteral("10"));
    // The first Down chooses row 0, so it takes three to reach "1030", the proposal with the macro
    // flag.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(e.edit, Qt::Key_Down);
    QCOMPARE(e.edit->text(), QStringLiteral("1030"));
    QVERIFY(e.edit->getExecuteMacroOnCompletionDone());
    // Delete needs a character behind the cursor: at position 2 it removes the 3 and leaves "100".
    // Backspace works from the end and leaves "103".
    if (key == Qt::Key_Delete)
        e.edit->setCursorPosition(2);
    QTest::keyClick(e.edit, Qt::Key(key));
    QCOMPARE(e.edit->text(), key == Qt::Key_Delete ? QStringLiteral("100") : QStringLiteral("103"));
    QVERIFY(!e.completer->hasSelected());
    QVERIFY(!e.edit->getExecuteMacroOnCompletionDone());
}

// Typing has marked row 0 without choosing it. The first Down therefore stays on that row and
// turns the mark into a choice, and the text remains "1000".
void KivCompleterTest::upAndDownWriteTheKey()
{
    Editing e;
    QTest::keyClicks(e.edit, QStringLiteral("10"));
    QTest::keyClick(e.edit, Qt::Key_Down);
    QCOMPARE(e.edit->text(), QStringLiteral("1000"));
    QVERIFY(e.completer->hasSelected());
    QTest::keyClick(e.edit, Qt::Key_Down);
    QCOMPARE(e.edit->text(), QStringLiteral("1020"));
    QTest::keyClick(e.edit, Qt::Key_Down);
    QCOMPARE(e.edit->text(), QStringLiteral("1030"));
    QVERIFY(e.edit->getExecuteMacroOnCompletionDone());
    // Down on the last row stays there and does not wrap to the first.
    QTest::keyClick(e.edit, Qt::Key_Down);
    QCOMPARE(e.completer->getCurrentRow(), 2);
    QTest::keyClick(e.edit, Qt::Key_Up);
    QCOMPARE(e.edit->text(), QStringLiteral("1020"));
    // The macro request belongs to the chosen row, so leaving "1030" withdraws it.
    QVERIFY(!e.edit->getExecuteMacroOnCompletionDone());
    // The first Up reaches row 0 and the second has nowhere to go.
    QTest::keyClick(e.edit, Qt::Key_Up);
    QTest::keyClick(e.edit, Qt::Key_Up);
    QCOMPARE(e.completer->getCurrentRow(), 0);
    QCOMPARE(e.completer->currentSelected(), QStringLiteral("1000"));
}

void KivCompleterTest::clickAnnouncesTheChoiceAfterTheQueue()
{
    Editing e;
    QSignalSpy done(e.edit, &KivLineEdit::completionDone);
    QTest::keyClicks(e.edit, QStringLiteral("1"));
    KivTableView* popup = e.completer->getPopup();
    // Clicks the second column, the proposal's text; the key of that row is still what gets
    // written.
    const QRect row1 = popup->visualRect(popup->model()->index(1, 1));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    QCOMPARE(e.edit->text(), QStringLiteral("1020"));
    // The text changes during the click, but the signal comes later from the event loop. Code that
    // reacts to it therefore runs after the mouse event is finished.
    QCOMPARE(done.count(), 0);
    QVERIFY(done.wait(1000));
    QCOMPARE(done.count(), 1);
}

// For a boolean the two words come from the active language and not from the engine, so the list
// stays complete even for "zz", which matches neither word.
void KivCompleterTest::trueFalseListNeverChanges()
{
    Editing e(TVC_BOOL);
    const LangModule* lingua = LanguageDll::GetInstance()->GetActiveLanguageModule();
    const QStringList words
        = { TipoDefCampo::GetTestoBool(true, lingua), TipoDefCampo::GetTestoBool(false, lingua) };
    QCOMPARE(e.keys(), words);
    QTest::keyClicks(e.edit, QStringLiteral("zz"));
    QCOMPARE(e.keys(), words);
    QCOMPARE(e.engine.asked, 0);
    e.edit->clear();
    // One letter is enough to complete the word for true. Case is ignored in the comparison
    // because the typed lower-case letter is kept.
    QTest::keyClicks(e.edit, words.first().left(1).toLower());
    QCOMPARE(e.edit->text().toLower(), words.first().toLower());
}

void KivCompleterTest::dateSeparatorReplacesPunctuation()
{
    Editing e(TVC_DATA);
    // With accounts left, the 1 would be completed to "1000" and hide what happens to the
    // punctuation.
    e.engine.accounts.clear();
    QTest::keyClicks(e.edit, QStringLiteral("1/2-3"));
    QCOMPARE(e.edit->text(), QStringLiteral("1.2.3"));
}

// Runs the completer as the table creates it, from opening the editor to the value in the
// document. The view is declared after the document and so is destroyed before it.
void KivCompleterTest::cellEditorOfTheTableCompletesAndCommits()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    DocumentBuilder builder;
    builder.systemKeys()
        .engine([](KivCartella* c, const OpzioniCreaCartella& o) { return new CellEngine(c, o); })
        .table(100, QStringLiteral("Items"))
        .row({ { 10, QStringLiteral("x") }, { 12, QStringLiteral("t") } });
    auto doc = builder.build();
    KDTabDati* table = doc->GetTabDati(100);
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
    // The order here gives the model columns 0, 1 and 2, which openEditor() takes; the field
    // numbers 10, 11 and 12 are what the engine sees.
    const struct
    {
        const char* name;
        int ncd;
        TipoValoreCampo type;
    } columns[]
        = { { "Account", 10, TVC_TESTO }, { "Flag", 11, TVC_BOOL }, { "Text", 12, TVC_TESTO } };
    for (const auto& c : columns) {
        TipoColonna column(QString::fromLatin1(c.name), c.ncd, TipoDefCampo(c.type), 200);
        column.SetNomeCampoXML(QString::fromLatin1(c.name));
        table->AppendColonna(column);
    }
    TabDatiView view(table, nullptr);
    view.resize(600, 400);
    view.show();
    KivTableView* grid = view.GetTableView();
    KivTableModel* model = view.GetKivTableModel();
    // Returns null when the cell has no KivLineEdit as its editor, so the result is checked before
    // each use.
    const auto openEditor = [&](int column) -> KivLineEdit* {
        const QModelIndex index = model->index(0, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        return qobject_cast<KivLineEdit*>(grid->indexWidget(index));
    };

    KivLineEdit* editor = openEditor(0);
    QVERIFY(editor);
    QVERIFY(editor->getKivCompleter());
    // The cell holds "x", which has to be replaced; otherwise the engine would be asked for a text
    // that begins no account.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("10"));
    QCOMPARE(editor->text(), QStringLiteral("1000"));
    QCOMPARE(editor->selectedText(), QStringLiteral("00"));
    QCOMPARE(editor->getKivCompleter()->getListModel()->rowCount(), 3);
    QVERIFY(editor->getKivCompleter()->isPopupVisible());
    // Return commits the whole text, including the tail that is still selected.
    QTest::keyClick(editor, Qt::Key_Return);
    QString stored;
    table->CampoDatiGet(0, 10, stored);
    QCOMPARE(stored, QStringLiteral("1000"));

    // Field 12 is text too, but CellEngine switches completion off for it.
    editor = openEditor(2);
    QVERIFY(editor);
    QVERIFY(!editor->getKivCompleter());
    // Closes this editor without committing, before the next one opens.
    QTest::keyClick(editor, Qt::Key_Escape);

    editor = openEditor(1);
    QVERIFY(editor);
    QVERIFY(editor->getKivCompleter());
    // The list for true and false is there without the engine's consent, which covers field 10
    // alone.
    QCOMPARE(editor->getKivCompleter()->getListModel()->rowCount(), 2);
}

void KivCompleterTest::clearButtonShowsTheWholeList()
{
    Editing e;
    e.edit->addButton(KivLineEdit::ButtonClear);
    QTest::keyClicks(e.edit, QStringLiteral("Xb"));
    QCOMPARE(e.keys(), QStringList({ "Xbank" }));
    // Taken after typing, since each key has already caused requests of its own.
    const int asked = e.engine.asked;
    QList<QToolButton*> buttons = e.edit->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 1);
    buttons.first()->click();
    QVERIFY(e.edit->text().isEmpty());
    // Clearing refills the list with exactly one request, and for the empty text the engine
    // proposes all the accounts.
    QCOMPARE(e.engine.asked, asked + 1);
    QCOMPARE(e.keys(), e.engine.accounts);
}

KIVARA_REGISTER_TEST(KivCompleterTest)
#include "tst_kivcompleter.moc"
