/*
 * Checks the user prompt dialogs and the answers callers get, partly by calling the dialog classes
 * directly and partly through IUserPrompt. whenModal() queues an action before the blocking call;
 * it runs inside the dialog's event loop, examines the window and closes it, which lets the call
 * return. Tests that go through the prompt first install a DialogUserPrompt, and cleanup() takes
 * it away again, so that the last test meets the prompt that answers when none is installed.
 */
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/prompt/dialoguserprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs an action on the modal window once its event loop runs.
void whenModal(std::function<void(QWidget*)> action)
{
    // A zero timer fires when control next reaches an event loop, which is the one the dialog
    // starts. The action is captured by copy because the parameter is gone by then.
    QTimer::singleShot(0, [action]() {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
    });
}

// Clicks the button instead of closing the box, so the box records it as the answer just as it
// does for a person.
void press(QWidget* modal, QMessageBox::StandardButton button)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    box->button(button)->click();
}

// Field 1 holds the key and field 3 the text shown. The keys don't follow the rows (row 0 has key
// 4, row 1 key 2, row 2 key 1), so a row number returned in place of a key is noticed.
ListaContCampo choices()
{
    ListaContCampo lista;
    for (const auto& entry : { std::make_pair("4", "Image"), std::make_pair("2", "Text"),
             std::make_pair("1", "HTML text") }) {
        ContCampo campi;
        campi.CampoDatiSet(1, QString::fromLatin1(entry.first));
        campi.CampoDatiSet(3, QString::fromLatin1(entry.second));
        lista.AddContCampo(campi);
    }
    return lista;
}

} // namespace

// The real dialogs offscreen, and the answers engines get through the prompt.
class UserPromptDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void continueAnswers_data();
    void continueAnswers();
    void questionAnswers_data();
    void questionAnswers();
    void abortIgnoreAnswers_data();
    void abortIgnoreAnswers();
    void passwordIsMasked();
    void textIsTrimmedAndCancelKeepsValue();
    void listShowsTextsAndReturnsKeys();
    void listWithoutMessage();
    void withoutUserEverythingIsCancelled();
};

// Qt Test calls this after each test function and each data row, also after a failed one, so no
// prompt carries over.
void UserPromptDialogsTest::cleanup()
{
    IUserPrompt::Set(nullptr);
}

void UserPromptDialogsTest::continueAnswers_data()
{
    // Buttons and answers travel as int, a type the data table knows without further declaration;
    // they are cast back where they are used.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("expected");
    QTest::newRow("ok") << int(QMessageBox::Ok) << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void UserPromptDialogsTest::continueAnswers()
{
    QFETCH(int, button);
    QFETCH(bool, expected);
    whenModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // The default button is the one passed to Continue(), here Cancel, so pressing Enter
        // without reading doesn't go ahead.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        QVERIFY(box->button(QMessageBox::Help));
        // The expected text is built from the same message code, so the check doesn't depend on
        // its wording.
        QCOMPARE(box->text(), QString(AppMsg(AppMsg::NESSUNUNDODOPO, -1)));
        press(modal, QMessageBox::StandardButton(button));
    });
    QCOMPARE(
        KivMessageBox::Continue(AppMsg(AppMsg::NESSUNUNDODOPO, -1), QMessageBox::Cancel, nullptr),
        expected);
}

void UserPromptDialogsTest::questionAnswers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(IUserPrompt::RispostaYes);
    QTest::newRow("no") << int(QMessageBox::No) << int(IUserPrompt::RispostaNo);
    // Cancel has an answer of its own and must not come back as No.
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(IUserPrompt::RispostaCancel);
}

void UserPromptDialogsTest::questionAnswers()
{
    QFETCH(int, button);
    QFETCH(int, expected);
    IUserPrompt::Set(std::make_unique<DialogUserPrompt>());
    whenModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // Unlike the Continue box above, a question has the agreeing button as its default.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        press(modal, QMessageBox::StandardButton(button));
    });
    QCOMPARE(int(IUserPrompt::Get()->Question(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1))), expected);
}

void UserPromptDialogsTest::abortIgnoreAnswers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("abort") << int(QMessageBox::Abort) << int(IUserPrompt::AbortIgnoreAbort);
    QTest::newRow("ignore") << int(QMessageBox::Ignore) << int(IUserPrompt::AbortIgnoreIgnore);
}

void UserPromptDialogsTest::abortIgnoreAnswers()
{
    QFETCH(int, button);
    QFETCH(int, expected);
    IUserPrompt::Set(std::make_unique<DialogUserPrompt>());
    whenModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Test fatal error"));
        QCOMPARE(box->text(), QStringLiteral("Error: x"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        // Abort and Ignore are the only buttons, matching the two answers the caller can get.
        QCOMPARE(box->buttons().size(), 2);
        // Enter therefore means Ignore; stopping takes a deliberate choice.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ignore));
        press(modal, QMessageBox::StandardButton(button));
    });
    QCOMPARE(int(IUserPrompt::Get()->AbortIgnore(
                 QStringLiteral("Test fatal error"), QStringLiteral("Error: x"))),
        expected);
}

void UserPromptDialogsTest::passwordIsMasked()
{
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Enter password"));
        QCOMPARE(dialog->textEchoMode(), QLineEdit::Password);
        // The current value is filled in beforehand, though the field shows it masked.
        QCOMPARE(dialog->textValue(), QStringLiteral("before"));
        // The outer spaces must survive, as they can be part of a password; InputText(), in
        // contrast, trims its value.
        dialog->setTextValue(QStringLiteral(" Secret "));
        dialog->accept();
    });
    QString password = QStringLiteral("before");
    QVERIFY(InputDialog::InputPassword(password, nullptr));
    QCOMPARE(password, QStringLiteral(" Secret "));
}

void UserPromptDialogsTest::textIsTrimmedAndCancelKeepsValue()
{
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->textValue(), QStringLiteral("old"));
        QCOMPARE(dialog->textEchoMode(), QLineEdit::Normal);
        // Two spaces on either side go in, and "new name" without them comes out.
        dialog->setTextValue(QStringLiteral("  new name  "));
        dialog->accept();
    });
    QString value = QStringLiteral("old");
    QVERIFY(InputDialog::InputText(QStringLiteral("Name"), value, nullptr));
    QCOMPARE(value, QStringLiteral("new name"));

    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        // The text is changed before the cancel, so that writing it back by mistake would show;
        // value must keep the result of the first call.
        dialog->setTextValue(QStringLiteral("thrown away"));
        dialog->reject();
    });
    QVERIFY(!InputDialog::InputText(QStringLiteral("Name"), value, nullptr));
    QCOMPARE(value, QStringLiteral("new name"));
}

void UserPromptDialogsTest::listShowsTextsAndReturnsKeys()
{
    IUserPrompt::Set(std::make_unique<DialogUserPrompt>());
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        QVERIFY(dialog);
        auto* label = dialog->findChild<QLabel*>();
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Select the type"));
        // The line edit exists even when no text input is asked for and is merely hidden;
        // findChild() finds hidden widgets too.
        QVERIFY(!dialog->findChild<QLineEdit*>()->isVisible());
        auto* view = dialog->findChild<QListView*>();
        QCOMPARE(view->model()->rowCount(), 3);
        // modelColumn() is the column the view displays, so this reads what the person sees in the
        // second row.
        QCOMPARE(
            view->model()->index(1, view->modelColumn()).data().toString(), QStringLiteral("Text"));
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Select without a clearing flag adds to the selection, and Rows extends it to the whole
        // row. Rows 2 and 0 are picked, which stand for the keys 1 and 4.
        view->selectionModel()->select(
            view->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->selectionModel()->select(
            view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialog->accept();
    });
    IUserPrompt::RichiestaLista richiesta;
    richiesta.messaggio = QStringLiteral("Select the type");
    richiesta.conTestoInput = false;
    richiesta.selezioneMultipla = true;
    QStringList keys;
    QVERIFY(IUserPrompt::Get()->InputBoxLista(richiesta, choices(), keys));
    // Sorted so that the check doesn't depend on the order in which the selected keys are
    // returned.
    keys.sort();
    QCOMPARE(keys, (QStringList { "1", "4" }));
}

void UserPromptDialogsTest::listWithoutMessage()
{
    DlgInputBoxLista dialog(QString(), nullptr);
    dialog.SetListaValori(choices());
    // Shown without a blocking loop, so no queued action is needed. It has to be shown first,
    // because isVisible() is false for a child of a hidden window and the label check would pass
    // regardless.
    dialog.show();
    QVERIFY(!dialog.findChild<QLabel*>()->isVisible());
    auto* view = dialog.findChild<QListView*>();
    // Without a request for multiple selection just one row can be chosen.
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    // Row 1 gives the text "Text" and the key "2", which tells the two results apart.
    view->setCurrentIndex(view->model()->index(1, view->modelColumn()));
    QCOMPARE(dialog.TestoScelto(), QStringLiteral("Text"));
    QCOMPARE(dialog.ChiaviSelezionate(), QStringList { "2" });
}

// With no prompt installed, Get() still returns an object, so callers need no null check. It
// answers at once: the yes/no calls give false, the question gives cancel and the error gives
// abort.
void UserPromptDialogsTest::withoutUserEverythingIsCancelled()
{
    IUserPrompt* prompt = IUserPrompt::Get();
    QVERIFY(prompt);
    QString text = QStringLiteral("kept");
    QStringList keys;
    QVERIFY(!prompt->Continue(AppMsg(AppMsg::NESSUNUNDODOPO, -1), true));
    QCOMPARE(
        prompt->Question(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1)), IUserPrompt::RispostaCancel);
    QVERIFY(!prompt->InputPassword(text));
    QVERIFY(!prompt->InputText(QStringLiteral("Name"), text));
    QVERIFY(!prompt->InputBoxLista(IUserPrompt::RichiestaLista(), choices(), keys));
    QCOMPARE(prompt->AbortIgnore(QStringLiteral("t"), QStringLiteral("x")),
        IUserPrompt::AbortIgnoreAbort);
    // As with a cancelled dialog, the refused inputs leave the caller's text and key list
    // untouched.
    QCOMPARE(text, QStringLiteral("kept"));
    QVERIFY(keys.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

KIVARA_REGISTER_TEST(UserPromptDialogsTest)
#include "tst_userprompt.moc"
