/*
 * Checks the message dialog with its "Don't warn" box: the text it builds, how it treats the space
 * key, and what NonAvvisare() answers after closing. As exec() blocks, a test first queues an
 * action with whenModal(); the action runs inside the dialog's own event loop, works the controls
 * and closes it. MsgDialogPrompt is tested the same way, since it opens the dialog itself and
 * returns the answer. The last test installs a global WaitTool and watches it being paused.
 */
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/dialogs/dlgbase.h"
#include "ui/prompt/msgdialogprompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs an action on the modal dialog once its event loop runs.
void whenModal(std::function<void(DlgAvvisaMessaggi*)> action)
{
    // A zero timer fires once an event loop runs, here the one started by exec(), so whenModal()
    // has to be called before the call that blocks.
    QTimer::singleShot(0, [action]() {
        auto* dialog = qobject_cast<DlgAvvisaMessaggi*>(QApplication::activeModalWidget());
        // If another modal widget, or none, is active, this leaves the lambda before the action
        // gets a null dialog.
        QVERIFY(dialog);
        action(dialog);
    });
}

} // namespace

class DlgAvvisaMessaggiTest : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void spaceTogglesDontWarn_data();
    void spaceTogglesDontWarn();
    void spaceOnButtonPressesIt();
    void closingKeepsTheAnswer_data();
    void closingKeepsTheAnswer();
    void promptReportsTheAnswer();
    void progressPausedWhileOpen();
};

void DlgAvvisaMessaggiTest::form_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("helpId");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("help");

    // Without a value the row and the text share one line.
    QTest::newRow("plain") << ""
                           << ""
                           << "Row 2 Amount too high" << false;
    // A value is put in quotes and ends its line, so the text starts on the next one. The help id
    // adds the Help button.
    QTest::newRow("value ends its line") << "12.5"
                                         << "AppMsg::X"
                                         << "Row 2 \"12.5\"\r\nAmount too high" << true;
    // The tags must appear as typed; a label that detected rich text would show a bold x.
    QTest::newRow("markup stays text") << "<b>x</b>"
                                       << ""
                                       << "Row 2 \"<b>x</b>\"\r\nAmount too high" << false;
}

void DlgAvvisaMessaggiTest::form()
{
    QFETCH(QString, valore);
    QFETCH(QString, helpId);
    QFETCH(QString, label);
    QFETCH(bool, help);

    // The 1 is a row counted from zero, which the label shows as "Row 2". The other tests pass -1
    // and get no row in front of the text.
    const TipoMessaggio m(
        helpId, QStringLiteral("Amount too high"), valore, nullptr, nullptr, 1, 0);
    DlgAvvisaMessaggi dialog(m, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Message"));
    // A program dialog: title and close buttons only.
    QVERIFY(qobject_cast<DlgBase*>(&dialog));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    auto* text = dialog.findChild<QLabel*>();
    QVERIFY(text);
    QCOMPARE(text->text(), label);
    // Message values come from the user's data, so the format is fixed and not left to detection.
    QCOMPARE(text->textFormat(), Qt::PlainText);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QVERIFY(box->button(QDialogButtonBox::Ok));
    QCOMPARE(box->button(QDialogButtonBox::Help) != nullptr, help);
    auto* check = dialog.findChild<QCheckBox*>();
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("&Don't warn"));
    // The box starts unticked, so closing without touching it keeps the warning.
    QVERIFY(!dialog.NonAvvisare());
}

void DlgAvvisaMessaggiTest::spaceTogglesDontWarn_data()
{
    // Stored as int, a type Qt Test data can carry without registration, and turned back into
    // modifiers in the test.
    QTest::addColumn<int>("modifiers");
    QTest::newRow("plain") << int(Qt::NoModifier);
    QTest::newRow("shift") << int(Qt::ShiftModifier);
    QTest::newRow("control") << int(Qt::ControlModifier);
    QTest::newRow("alt") << int(Qt::AltModifier);
}

void DlgAvvisaMessaggiTest::spaceTogglesDontWarn()
{
    QFETCH(int, modifiers);
    const auto with = Qt::KeyboardModifiers(modifiers);
    const TipoMessaggio m(QStringLiteral("text"), QString(), nullptr, nullptr, -1, 0);
    DlgAvvisaMessaggi dialog(m, nullptr);
    dialog.show();
    // Focus and key handling need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // A space that no child takes reaches the dialog itself, whatever keys
    // are held with it.
    dialog.findChild<QLabel*>()->setFocus();
    // Pressed twice, so that both directions are seen: on, then off again.
    QTest::keyClick(&dialog, Qt::Key_Space, with);
    QVERIFY(dialog.NonAvvisare());
    QTest::keyClick(&dialog, Qt::Key_Space, with);
    QVERIFY(!dialog.NonAvvisare());

    auto* check = dialog.findChild<QCheckBox*>();
    check->setFocus();
    // A focused check box handles the key itself. If the dialog toggled as well, the two changes
    // would cancel out and the answer would be false.
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(dialog.NonAvvisare());
    // None of the spaces has pressed the default button and closed the dialog.
    QVERIFY(dialog.isVisible());
}

void DlgAvvisaMessaggiTest::spaceOnButtonPressesIt()
{
    const TipoMessaggio m(QStringLiteral("text"), QString(), nullptr, nullptr, -1, 0);
    DlgAvvisaMessaggi dialog(m, nullptr);
    whenModal([](DlgAvvisaMessaggi* d) {
        QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Space);
    });
    // On a focused button the space belongs to the button: the dialog is accepted and the box
    // stays as it was.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!dialog.NonAvvisare());
}

void DlgAvvisaMessaggiTest::closingKeepsTheAnswer_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<int>("result");

    QTest::newRow("ticked, OK") << true << false << int(QDialog::Accepted);
    // Escape rejects the dialog but does not discard the tick; the answer is independent of the
    // way of closing.
    QTest::newRow("ticked, Escape") << true << true << int(QDialog::Rejected);
    QTest::newRow("not ticked, OK") << false << false << int(QDialog::Accepted);
    QTest::newRow("not ticked, Escape") << false << true << int(QDialog::Rejected);
}

void DlgAvvisaMessaggiTest::closingKeepsTheAnswer()
{
    QFETCH(bool, tick);
    QFETCH(bool, escape);
    QFETCH(int, result);

    const TipoMessaggio m(QStringLiteral("text"), QString(), nullptr, nullptr, -1, 0);
    DlgAvvisaMessaggi dialog(m, nullptr);
    whenModal([tick, escape](DlgAvvisaMessaggi* d) {
        if (tick)
            d->findChild<QCheckBox*>()->click();
        if (escape)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), result);
    // Read after exec() has returned, so the dialog must keep its state once closed.
    QCOMPARE(dialog.NonAvvisare(), tick);
}

void DlgAvvisaMessaggiTest::promptReportsTheAnswer()
{
    MsgDialogPrompt prompt;
    const TipoMessaggio m(QStringLiteral("first"), QString(), nullptr, nullptr, -1, 0);
    whenModal([](DlgAvvisaMessaggi* d) {
        QCOMPARE(d->findChild<QLabel*>()->text(), QStringLiteral("first"));
        d->accept();
    });
    // The prompt makes its own dialog, reached through the active modal widget. False means the
    // user wants to go on being warned.
    QVERIFY(!prompt.ShowMessage(m));
    whenModal([](DlgAvvisaMessaggi* d) {
        d->findChild<QCheckBox*>()->setChecked(true);
        d->accept();
    });
    // The same prompt asks again, and the tick of this second dialog alone decides the result.
    QVERIFY(prompt.ShowMessage(m));
}

void DlgAvvisaMessaggiTest::progressPausedWhileOpen()
{
    WaitTool waitTool;
    // A global pointer to a local object: it has to be cleared before this function ends.
    ToolMgr::waitTool = &waitTool;
    waitTool.Start(QStringLiteral("import"), 10);
    bool pausedWhileOpen = false;
    const TipoMessaggio m(QStringLiteral("text"), QString(), nullptr, nullptr, -1, 0);
    {
        // In its own block, so that the dialog is destroyed before the pause is checked again.
        DlgAvvisaMessaggi dialog(m, nullptr);
        whenModal([&pausedWhileOpen](DlgAvvisaMessaggi* d) {
            pausedWhileOpen = ToolMgr::waitTool->Paused();
            d->accept();
        });
        dialog.exec();
    }
    // The state is copied and the global cleaned up before the checks, since a failing QVERIFY
    // would return and leave the pointer set.
    const bool pausedAfter = waitTool.Paused();
    waitTool.StopAll();
    ToolMgr::waitTool = nullptr;
    QVERIFY(pausedWhileOpen);
    QVERIFY(!pausedAfter);
}

KIVARA_REGISTER_TEST(DlgAvvisaMessaggiTest)

#include "tst_dlgavvisamessaggi.moc"
