/*
 * Drives the line editor with synthetic keys, clicks and focus events, and checks its text,
 * cursor, signals and completer afterwards. Two tests are table-driven, with a _data method
 * supplying the rows. The decimal point test also starts this same program again under another
 * locale, and an environment variable tells the two runs apart. The table key test relies on
 * posted events, so it runs the event loop before looking at results.
 */
#include "devtools/testregistry.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"

#include <QFocusEvent>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class KivLineEditTest : public QObject
{
    Q_OBJECT

private slots:
    // clickOk carries a QEvent*, and QSignalSpy can record an argument only if its type is known
    // to the meta-object system.
    void initTestCase() { qRegisterMetaType<QEvent*>(); }
    void wordMoves_data();
    void wordMoves();
    void keypadPointTypesTheSystemDecimalPoint();
    void escapeReturnsToTheResetValue_data();
    void escapeReturnsToTheResetValue();
    void returnWithAndWithoutOkButton();
    void beforeKeyPressTakesTheKeyOver();
    void tableKeysGoBackToTheTable();
    void mirroringAndButtons();
    void completerStaysUntilAskedToGoOnFocusOut();
};

void KivLineEditTest::wordMoves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");
    // Backward moves skip separators first and then the word: from 9 the two trailing spaces are
    // passed, then "two", which ends at 4.
    QTest::newRow("back from the end before the second word") << "one two  " << 9 << false << 4;
    QTest::newRow("back over comma and first word") << "one, two" << 4 << false << 0;
    QTest::newRow("back from the end of word, comma") << "one, two" << 8 << false << 5;
    QTest::newRow("back at the start") << "one" << 0 << false << 0;
    QTest::newRow("forward over spaces and signs") << "  ..word" << 0 << true << 4;
    // Forward moves stop at the start of the next word, not at the end of the current one: from 0
    // past "one" and two spaces gives 5.
    QTest::newRow("forward over a word and its spaces") << "one  two" << 0 << true << 5;
    QTest::newRow("forward at the end") << "one" << 3 << true << 3;
}

void KivLineEditTest::wordMoves()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(bool, forward);
    QFETCH(int, expected);
    KivLineEdit edit;
    edit.setText(text);
    edit.setCursorPosition(start);
    // The platform's own binding is looked up, then split into key and modifiers because keyClick
    // takes them separately. A hard-coded Ctrl+arrow would fail where the binding differs.
    const QKeySequence key
        = kivKeySequence::get(forward ? kivKeySequence::NextWord : kivKeySequence::PreviousWord);
    QTest::keyClick(&edit, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
    QCOMPARE(edit.cursorPosition(), expected);
    QVERIFY(!edit.hasSelectedText());
}

void KivLineEditTest::keypadPointTypesTheSystemDecimalPoint()
{
    const bool child = qEnvironmentVariableIsSet("KIVARA_COMMA_LOCALE_CHILD");
    // Guards against a false pass: if the comma locale did not take effect in the child, the
    // comparison below would only repeat the parent's check.
    if (child)
        QCOMPARE(QLocale::system().decimalPoint(), QLatin1Char(','));
    KivLineEdit edit;
    QTest::keyClick(&edit, Qt::Key_1);
    QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_5);
    // The same key without the keypad modifier must stay a plain point. Under a comma locale the
    // whole text is therefore "1,5.", and under a point locale "1.5.".
    QTest::keyClick(&edit, Qt::Key_Period);
    QCOMPARE(
        edit.text(), QStringLiteral("1") + QLocale::system().decimalPoint() + QStringLiteral("5."));
    if (child)
        return;
    // The system locale is read when the program starts: the same check
    // runs again in a program started under a locale with a decimal comma.
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    // Marks the child, which returns before reaching this part. Without it each run would start
    // another.
    env.insert(QStringLiteral("KIVARA_COMMA_LOCALE_CHILD"), QStringLiteral("1"));
    // Lets the child run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    // Class and method are passed as text, so renaming either needs the same change here.
    run.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("KivLineEditTest"),
            QStringLiteral("keypadPointTypesTheSystemDecimalPoint") });
    // Also false when the program could not be started, so the exit code below is read only after
    // a real run.
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
}

void KivLineEditTest::escapeReturnsToTheResetValue_data()
{
    QTest::addColumn<bool>("withReset");
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("resets");
    QTest::newRow("reset value, no button") << true << false << "start" << 0;
    // Both reset rows end with the same text. The cancel button only adds the clickReset signal,
    // which is why the count goes from 0 to 1.
    QTest::newRow("reset value and cancel button") << true << true << "start" << 1;
    QTest::newRow("no reset value: last edit undone") << false << false << "ab" << 0;
}

void KivLineEditTest::escapeReturnsToTheResetValue()
{
    QFETCH(bool, withReset);
    QFETCH(bool, withCancel);
    QFETCH(QString, expected);
    QFETCH(int, resets);
    KivLineEdit edit;
    KivLineEdit mirror;
    edit.setMirroringEditor(&mirror);
    if (withCancel)
        edit.addButton(KivLineEdit::ButtonCancel);
    if (withReset) {
        edit.setResetValue(QStringLiteral("start"));
        edit.setText(QStringLiteral("start"));
    }
    QSignalSpy reset(&edit, &KivLineEdit::clickReset);
    // Puts the cursor at the end without selecting, so the typed keys extend "start" instead of
    // replacing it.
    edit.end(false);
    if (withReset) {
        QTest::keyClicks(&edit, QStringLiteral("xy"));
        // Leaves "startx", two edits away from the reset value. Undoing just the last one would
        // give "startxy", so the row tells a full reset from an undo.
        QTest::keyClick(&edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(&edit, QStringLiteral("ab"));
        // Typing over the selection turns "ab" into "c" as one edit, and undoing it must bring
        // back "ab", not an empty text.
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("c"));
    }
    QVERIFY(edit.hasChanges());
    QTest::keyClick(&edit, Qt::Key_Escape);
    QCOMPARE(edit.text(), expected);
    // The mirror has to follow the restored text too, not only typed text.
    QCOMPARE(mirror.text(), expected);
    QCOMPARE(reset.count(), resets);
}

void KivLineEditTest::returnWithAndWithoutOkButton()
{
    KivLineEdit plain;
    QSignalSpy plainOk(&plain, &KivLineEdit::clickOk);
    QSignalSpy returned(&plain, &QLineEdit::returnPressed);
    QTest::keyClick(&plain, Qt::Key_Return);
    QCOMPARE(plainOk.count(), 0);
    QCOMPARE(returned.count(), 1);

    KivLineEdit bar;
    bar.addButton(KivLineEdit::ButtonOk);
    QSignalSpy ok(&bar, &KivLineEdit::clickOk);
    QSignalSpy barReturned(&bar, &QLineEdit::returnPressed);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab })
        QTest::keyClick(&bar, key);
    // One clickOk for each of the four keys. With an OK button the editor consumes them, so
    // returnPressed stays silent, the reverse of the plain editor above.
    QCOMPARE(ok.count(), 4);
    QCOMPARE(barReturned.count(), 0);
}

void KivLineEditTest::beforeKeyPressTakesTheKeyOver()
{
    KivLineEdit edit;
    edit.addButton(KivLineEdit::ButtonOk);
    edit.setResetValue(QStringLiteral("r"));
    edit.setText(QStringLiteral("typed"));
    // The event object arrives by reference, so setting the flag here is seen by the editor once
    // the signal returns, before it acts on the key.
    connect(&edit, &KivLineEdit::beforeKeyPress, [](beforeQKeyEvent& e) { e.handled = true; });
    QSignalSpy ok(&edit, &KivLineEdit::clickOk);
    QTest::keyClick(&edit, Qt::Key_A);
    QTest::keyClick(&edit, Qt::Key_Escape);
    QTest::keyClick(&edit, Qt::Key_Return);
    // Covers two keys at once: A would have given "typeda" and Escape would have restored "r". The
    // clickOk count below covers Return.
    QCOMPARE(edit.text(), QStringLiteral("typed"));
    QCOMPARE(ok.count(), 0);
}

void KivLineEditTest::tableKeysGoBackToTheTable()
{
    QWidget table;
    auto* cell = new KivLineEdit(&table);
    // What the editor holds when the table sees the key.
    struct Catcher : QObject
    {
        KivLineEdit* cell = nullptr;
        QList<int> keys;
        QStringList cellTexts;
        // Records the cell's text at the moment the key arrives, which proves the order: the reset
        // value is put back first, then the table gets the key. Returning false lets the event
        // carry on to the table.
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The modifier pressed along reaches the table as usual.
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_4) {
                keys.append(static_cast<QKeyEvent*>(e)->key());
                cellTexts.append(cell->text());
            }
            return false;
        }
    } catcher;
    catcher.cell = cell;
    table.installEventFilter(&catcher);

    cell->setForTable(true);
    cell->setResetValue(QStringLiteral("above?"));
    cell->setText(QStringLiteral("changed"));
    QTest::keyClick(cell, Qt::Key_4, Qt::ControlModifier);
    // The key reaches the table as a posted event, so nothing is recorded until the event loop has
    // run.
    QCoreApplication::processEvents();
    QCOMPARE(cell->text(), QStringLiteral("above?"));
    QCOMPARE(catcher.keys, QList<int>({ Qt::Key_4 }));
    QCOMPARE(catcher.cellTexts, QStringList({ QStringLiteral("above?") }));

    // The edit bar is no table editor: nothing is posted.
    auto* bar = new KivLineEdit(&table);
    bar->setResetValue(QStringLiteral("v"));
    QTest::keyClick(bar, Qt::Key_4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(catcher.keys.size(), 1);

    // The keypad's 4 is another key sequence: the cell is not put back and
    // the table gets nothing.
    cell->setText(QStringLiteral("changed"));
    QTest::keyClick(cell, Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier);
    QCoreApplication::processEvents();
    // Only the beginning is compared, so text added by the key itself is tolerated, while a return
    // to "above?" would fail.
    QVERIFY2(cell->text().startsWith(QLatin1String("changed")), qPrintable(cell->text()));
    QCOMPARE(catcher.keys.size(), 1);
}

void KivLineEditTest::mirroringAndButtons()
{
    KivLineEdit edit;
    KivLineEdit mirror;
    edit.setMirroringEditor(&mirror);
    edit.setText(QStringLiteral("abc"));
    QCOMPARE(mirror.text(), QStringLiteral("abc"));

    edit.addButton(KivLineEdit::ButtonClear);
    edit.addButton(KivLineEdit::ButtonTabRight);
    // Collected before the stray button is created below, so the list holds just the editor's own
    // two.
    QList<QToolButton*> buttons = edit.findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 2);
    QSignalSpy ok(&edit, &KivLineEdit::clickOk);
    int key = 0;
    // A null event is turned into -1 so that it cannot pass for a key. The right tab button must
    // report Key_Tab, as if the key had been pressed.
    connect(&edit, &KivLineEdit::clickOk,
        [&key](QEvent* e) { key = e ? static_cast<QKeyEvent*>(e)->key() : -1; });
    for (QToolButton* b : buttons)
        b->click();
    QVERIFY(edit.text().isEmpty());
    // Both buttons were clicked but only one signal came: clearing the text does not confirm the
    // edit.
    QCOMPARE(ok.count(), 1);
    QCOMPARE(key, int(Qt::Key_Tab));
    // A tool button that is not one of the editor's does nothing.
    auto* stray = new QToolButton(&edit);
    connect(stray, &QToolButton::clicked, &edit, &KivLineEdit::toolButtonClicked);
    stray->click();
    QCOMPARE(ok.count(), 1);
}

void KivLineEditTest::completerStaysUntilAskedToGoOnFocusOut()
{
    KivLineEdit bar;
    bar.setKivCompleter(new KivCompleter(&bar, TVC_BOOL, TabDatiPosition(), nullptr));
    QVERIFY(bar.getKivCompleter());
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&bar, &out);
    // Losing focus is noted even though the completer stays. Removal depends on the flag set next,
    // and the same event is then sent again to show the difference.
    QVERIFY(bar.focusLostSinceInit);
    QVERIFY(bar.getKivCompleter());

    bar.removeCompleterOnFocusOut = true;
    QCoreApplication::sendEvent(&bar, &out);
    QVERIFY(!bar.getKivCompleter());

    bar.setKivCompleter(new KivCompleter(&bar, TVC_BOOL, TabDatiPosition(), nullptr));
    bar.removeKivCompleter();
    QVERIFY(!bar.getKivCompleter());

    // Moved to a cell without completion, the editor loses the previous list.
    bar.setKivCompleter(new KivCompleter(&bar, TVC_BOOL, TabDatiPosition(), nullptr));
    // An invalid index with no completer given clears the editor. With one passed as third
    // argument, as below, that completer is installed even though the index is still invalid.
    KivDelegate::setCompleterToKivLineEdit(QModelIndex(), &bar);
    QVERIFY(!bar.getKivCompleter());
    auto* given = new KivCompleter(&bar, TVC_BOOL, TabDatiPosition(), nullptr);
    KivDelegate::setCompleterToKivLineEdit(QModelIndex(), &bar, given);
    QCOMPARE(bar.getKivCompleter(), given);
}

KIVARA_REGISTER_TEST(KivLineEditTest)
#include "tst_kivlineedit.moc"
