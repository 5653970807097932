#include "base/document/kivcartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/contactsservice.h"
#include "tests/support/modalanswer.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlggooglecommit.h"
#include "ui/dialogs/dlgoauth2login.h"
#include "ui/kivapp/flex/fcontactsbasewindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using Conv = GContacts_RigaConverter;

namespace {

QString person(const QString& given, const QString& family)
{
    // Both names go in with one arg() call, so a %2 inside the given name would not be replaced by
    // the family name.
    return QStringLiteral(
        "<gd:name><gd:givenName>%1</gd:givenName><gd:familyName>%2</gd:familyName></gd:name>")
        .arg(given, family);
}

int rowNamed(const RigaList& rows, const QString& given)
{
    int r = -1;
    // -1 means that no row has this first name.
    return rows.GetNrRiga(Conv::NcdFirstName, given, r) ? r : -1;
}

} // namespace

// The synchronisation commands of an address book's window, as a person
// uses them: the program's own sync factory, sign-in through the browser
// with the waiting dialog, the commit dialog answered on screen.
class ContactsWindowSyncTest : public QObject
{
    Q_OBJECT

private slots:
    void downloadThenSendFromTheMenu();
};

void ContactsWindowSyncTest::downloadThenSendFromTheMenu()
{
    WindowFixture f;
    BrowserSignIn service;
    MsgMgr& messages = f.messages;
    ScriptedUserPrompt* prompt = f.prompt;

    const QString ada = service.service.addContact(person("Ada", "Rossi"));
    service.service.addContact(person("Bea", "Bianchi"));
    std::unique_ptr<KivCartella> made = newAddressBook();
    QVERIFY(made);
    // The unique_ptr gives up the book here, so it will not delete it when the test ends.
    KivCartella* book = made.release();
    f.mgr->AddKivCartella(book);
    book->ReferenceAdd();
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    // A reference to the book's own rows, not a copy: downloaded contacts appear in it, and edits
    // made through it are what the send commands pick up.
    RigaList& rows = *book->GetTabDati(100)->GetRigheMap(RigaList::ListaBase);

    // Download: the browser opens once, the waiting dialog shows and closes
    // by itself, the contacts arrive as one undo step.
    bool waited = false;
    // Holds back the browser's answer until the handler below releases it, so the waiting dialog
    // is certain to be seen before sign-in ends.
    service.browser.hold = true;
    answerModalOf<DlgOauth2Login>([&](DlgOauth2Login*) {
        waited = true;
        service.browser.answer();
    });
    window->actionGoogleDownload->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(rows.count(), 2, 20000);
    QVERIFY2(prompt->Domande().isEmpty(), qPrintable(prompt->Domande().value(0).messaggio));
    QCOMPARE(service.browser.opened.size(), 1);
    QVERIFY(waited);
    // Polled, since the rows may arrive before the dialog has closed.
    QTRY_VERIFY(!qobject_cast<DlgOauth2Login*>(QApplication::activeModalWidget()));
    QVERIFY(book->GetStoriaUndo().GetStringUndo().contains("Import"));
    QString email;
    book->SysKey_GetValue(email, "GOOGLE", "GCONTACTS", "email");
    QCOMPARE(email, service.service.account);

    // Send: the commit dialog lists the one change; OK sends it.
    rows.CampoDatiSet(rowNamed(rows, "Ada"), Conv::NcdEmailHome, "ada@x");
    // Stays -1 if the commit dialog never appears, which a count of 0 rows could not show.
    int listed = -1;
    answerModalOf<DlgGoogleCommit>([&](DlgGoogleCommit* dialog) {
        listed = dialog->findChild<QTreeView*>()->model()->rowCount();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window->actionGoogleSend->trigger();
    QCOMPARE(listed, 1);
    QTRY_VERIFY_WITH_TIMEOUT(service.service.contacts.value(ada).xml.contains("ada@x"), 20000);
    // The list is tested first because last() must not be called on an empty one.
    QTRY_COMPARE(messages.GetListaMessaggi().isEmpty() ? QString()
                                                       : messages.GetListaMessaggi().last().testo,
        QStringLiteral("Contacts sent successfully."));
    // Still one browser visit after two commands: the send did not ask for a new sign-in.
    QCOMPARE(service.browser.opened.size(), 1);

    // Cancel in the commit dialog posts nothing.
    rows.CampoDatiSet(rowNamed(rows, "Bea"), Conv::NcdEmailHome, "bea@x");
    // Forgets the requests of the earlier steps, so whatever is recorded from here on comes from
    // the cancelled send.
    service.service.requests.clear();
    answerModalOf<DlgGoogleCommit>([&](DlgGoogleCommit* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    window->actionGoogleSend->trigger();
    // There is no event to wait for when nothing should happen, so a late request gets half a
    // second to show up.
    QTest::qWait(500);
    QVERIFY(service.service.requests.isEmpty());
    QVERIFY(prompt->Domande().isEmpty());
}

KIVARA_REGISTER_TEST(ContactsWindowSyncTest)
#include "tst_contactswindowsync.moc"
