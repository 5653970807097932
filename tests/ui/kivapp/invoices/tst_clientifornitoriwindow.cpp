/*
 * Runs the customers' and suppliers' commands of the accounting window against a small invoice
 * book and checks what they leave in the settings, the tables and the undo history. A test first
 * builds a WindowInvoiceBook, then either triggers an action of a DoppiaBaseWindow or creates a
 * dialog directly on a parameter object. Modal dialogs block their caller, so the handler that
 * answers one is armed before the call that opens it. Handlers and checks find widgets by object
 * name, which makes those names part of what is tested. Results are read back from datiBaseConta,
 * from the table fields by number, and from the undo count.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/invoices/dlgimpostazioniclientifornitori.h"
#include "ui/kivapp/invoices/dlgrichiami.h"
#include "ui/kivapp/invoices/dlgschedaclientifornitori.h"
#include "ui/kivapp/invoices/richiami_creator.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The document's invoice table.
constexpr int idFatture = 162;

// The invoice book with the window's managers; the customers' group is
// cleared so the settings can choose it.
struct WindowInvoiceBook : InvoiceBooks
{
    // Posts three invoices on top of what InvoiceBooks sets up. The customers' group stays as the
    // base left it, so a test that needs it empty clears it itself.
    WindowInvoiceBook()
    {
        // Without the engine nothing can be posted; the tests check valido() before they touch the
        // book.
        if (!motore)
            return;
        gestori.set(&manager);
        // The arguments are date, description, document number, debit account, credit account and
        // amount. Here 250 is debited to 1100, and a later payment of 100 that credits 1100 brings
        // the invoice down to 150.
        riga("20200105", "Invoice 101", "101", "1100", "3000", "250");
        riga("20200110", "Invoice 7", "7", "110", "3000", "70");
        riga("20200210", "Supplier invoice 501", "501", "4000", "2000", "80");
        recalc();
        // Several tests compare GetUndoCount() before and after a command, so the history needs
        // room for more steps; at its limit the count could not grow.
        cartella->GetStoriaUndo().SetNrMaxUndo(100);
    }
    KivCartMgr manager;
};

// Gives null when the window has no action of that name, which the reminder test uses to show that
// a command is absent.
QAction* action(QWidget& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// Searches the whole widget tree below the parent. The result is null when the name is missing or
// belongs to a widget of another type.
template <typename T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Picks the combo's entry of the key and presses Ok.
bool chooseAndAccept(QWidget* modal, const char* combo, const QString& key)
{
    auto* box = child<QComboBox>(modal, combo);
    // The entry is looked up by its key in the model, not by the text the combo shows.
    auto* modello = box ? qobject_cast<KivPairModel*>(box->model()) : nullptr;
    if (!modello)
        return false;
    const int riga = modello->kivFindRowFromKey(key);
    // An absent key gives -1. Setting that index would clear the selection and Ok would then store
    // no account, so the helper reports failure before it presses anything.
    if (riga < 0)
        return false;
    box->setCurrentIndex(riga);
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    if (!buttons || !buttons->button(QDialogButtonBox::Ok))
        return false;
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

// Field 1031 holds the invoice number. Only view 1 is looked at, the view in which the settings
// test hides the column beforehand.
bool invoiceColumnVisible(KDTabDati* movimenti)
{
    return movimenti->GetVisteList().GetVista(1).GetColonnaByNcd(1031).IsVisible();
}

} // namespace

// The Customers and Suppliers menus of the accounting window, driven as a
// person does: settings, the invoice list and the open invoices.
class ClientiFornitoriWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of their declaration. A slot ending in _data is not a
    // test of its own: it supplies the rows for the test of the same name.
    void menusOfTheAccountingMenu();
    void settingsChooseTheGroupAsOneUndoStep();
    void settingsOfferTheStoredGroup_data();
    void settingsOfferTheStoredGroup();
    void settingsReadTheRoundingWholeOrRefuseIt_data();
    void settingsReadTheRoundingWholeOrRefuseIt();
    void paymentsGridGivesItsWidthToTheRightHandLabels();
    void invoicesWithoutGroupAsk();
    void onlySelectedCustomerListsTheGroupsAccounts();
    void storedAccountNoLongerListedIsDropped();
    void suppliersCaptions();
    void invoiceCardOfTheCell();
    void dueDatesShowTheUnpaidTransactionsByDueDate();
    void reminderLettersRecordEachReminderOnce();
    void reminderTermsAloneAreSavedWithTheDocument();
    void reminderOptionsDropACustomerNoLongerListed();
};

void ClientiFornitoriWindowTest::menusOfTheAccountingMenu()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    for (const char* menu : { "clientiMenu", "fornitoriMenu" })
        QVERIFY(window.findChild<QMenu*>(QLatin1String(menu)));
    QCOMPARE(window.findChild<QMenu*>("clientiMenu")->title(), QStringLiteral("&Customers"));
    QCOMPARE(window.findChild<QMenu*>("fornitoriMenu")->title(), QStringLiteral("&Suppliers"));
    // The texts are compared as one list, so the order counts as well as the wording, and a
    // separator would show up as an empty string.
    QStringList voci;
    for (QAction* a : window.findChild<QMenu*>("clientiMenu")->actions())
        voci << a->text();
    QCOMPARE(voci,
        (QStringList { "&Settings...", "&Invoices...", "&Open invoices",
            "Open invoices by &due date", "Print s&tatements...", "Print i&nvoices...",
            "Print payment &reminders..." }));

    // Open invoices and by due date become a tab of the book.
    action(window, "clientiFattureAperteAction")->trigger();
    KDTabDati* fatture = b.cartella->GetTabDati(idFatture);
    QVERIFY(fatture);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), fatture);
    // The class id tells which list the table now holds. It is compared exactly as spelled, so it
    // can change only together with the code that sets it.
    QCOMPARE(fatture->GetPreferitiClassId(), QStringLiteral("CurtomersInvoices"));
    QVERIFY(fatture->GetRigheMap(KDTabDati::ListaBase)->count() > 0);
    // The suppliers' list is built in the same table 162: the pointer fetched for the customers'
    // list now reports the suppliers' class id.
    action(window, "fornitoriScadenzeAction")->trigger();
    QCOMPARE(fatture->GetPreferitiClassId(), QStringLiteral("SuppliersInvoices"));
}

// Accepts the settings through the menu, undoes them, then cancels the dialog. The group, the
// years and the column's visibility have to move together as a single step.
void ClientiFornitoriWindowTest::settingsChooseTheGroupAsOneUndoStep()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.Clienti.csGruppo.clear();
    KDTabDati* movimenti = b.motore->tabMov;
    // The column is hidden first, so that finding it visible later can only come from accepting
    // the settings.
    movimenti->GetVisteList().SetColonnaVisibileInVista(1, 1031, false);
    QVERIFY(!invoiceColumnVisible(movimenti));
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    // Counted after the window exists, so that only the steps of the dialog are measured.
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();

    bool visto = false;
    // The flag stays false if no dialog opens or if its title differs, and it is checked once the
    // trigger returns.
    answerModal([&visto](QWidget* modal) {
        visto = modal->windowTitle() == QLatin1String("Customers Settings");
        auto* anni = child<QSpinBox>(modal, "includePreviousYearSpinBox");
        if (!anni)
            return false;
        // One spin box feeds two settings: 3 is stored as the number of previous years and also
        // switches on their inclusion.
        anni->setValue(3);
        return chooseAndAccept(modal, "accountsComboBox", QStringLiteral("CUST"));
    });
    action(window, "clientiImpostazioniAction")->trigger();
    QVERIFY(visto);
    const ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    QCOMPARE(clienti.csGruppo, QStringLiteral("CUST"));
    QCOMPARE(clienti.journalParam.maxNrAnniPrecedenti, 3);
    QVERIFY(clienti.journalParam.includiAnnoPrecedente);
    QVERIFY(invoiceColumnVisible(movimenti));
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);

    // A single undo has to bring back both the empty group and the hidden column.
    b.cartella->GetStoriaUndo().UndoOperazione();
    QVERIFY(b.motore->datiBaseConta.Clienti.csGruppo.isEmpty());
    QVERIFY(!invoiceColumnVisible(movimenti));

    // Cancel changes nothing.
    answerModal([](QWidget* modal) {
        qobject_cast<QDialog*>(modal)->reject();
        return true;
    });
    // Called directly instead of through the action, because the return value tells whether the
    // settings were accepted.
    QVERIFY(!window.Clienti_Impostazioni());
    QVERIFY(b.motore->datiBaseConta.Clienti.csGruppo.isEmpty());
}

void ClientiFornitoriWindowTest::settingsOfferTheStoredGroup_data()
{
    QTest::addColumn<QString>("gruppo");
    // True when the stored key has to be the selected entry as the dialog opens.
    QTest::addColumn<bool>("offerto");
    QTest::newRow("group") << "CUST" << true;
    QTest::newRow("account") << "1100" << true;
    // Deleted since: no selection, and Ok clears it.
    QTest::newRow("no longer listed") << "GONE" << false;
}

// Opens the dialog on a local parameter object and accepts it untouched, so any difference
// afterwards comes from loading and storing alone.
void ClientiFornitoriWindowTest::settingsOfferTheStoredGroup()
{
    QFETCH(QString, gruppo);
    QFETCH(bool, offerto);
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    ClientiFornitori_Parametri parametri;
    parametri.csGruppo = gruppo;
    // A value unrelated to the group, to show that accepting without an edit carries the other
    // terms through.
    parametri.csPrimoTermineRichiamoInGiorni = 12;
    DlgImpostazioniClientiFornitori dialogo(b.motore, parametri, nullptr);
    auto* combo = child<QComboBox>(&dialogo, "accountsComboBox");
    QVERIFY(combo);
    auto* modello = qobject_cast<KivPairModel*>(combo->model());
    // The empty choice first, the accounts, the groups, two empty entries.
    QVERIFY(modello->kivGetKey(0).isEmpty());
    // Row 0 is the empty choice, so a real account or group must be found at a row above 0.
    QVERIFY(modello->kivFindRowFromKey(QStringLiteral("1100")) > 0);
    QVERIFY(modello->kivFindRowFromKey(QStringLiteral("SUPP")) > 0);
    const int righe = modello->rowCount();
    QVERIFY(modello->kivGetKey(righe - 1).isEmpty() && modello->kivGetKey(righe - 2).isEmpty());
    // For GONE the index must be -1, not row 0: an unknown key is shown as no selection rather
    // than as the empty choice.
    QCOMPARE(combo->currentIndex() >= 0, offerto);
    if (offerto)
        QCOMPARE(modello->kivGetKey(combo->currentIndex()), gruppo);
    dialogo.accept();
    QCOMPARE(parametri.csGruppo, offerto ? gruppo : QString());
    QCOMPARE(parametri.csPrimoTermineRichiamoInGiorni, 12);
}

// The rounding text is read whole in the user's form; one that is no number
// is refused with a message naming it, the dialog open on the text and the
// stored rounding kept.
void ClientiFornitoriWindowTest::settingsReadTheRoundingWholeOrRefuseIt_data()
{
    QTest::addColumn<QString>("typed");
    // The text expected in the settings after Ok. The test starts from 0.05 and takes that value
    // as the sign of a refusal, so a row whose text is to be accepted must not expect 0.05.
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "0.10"
                           << "0.10";
    // In the en_US form the comma groups thousands, so it is dropped: 1,000 is stored as 1000.
    QTest::newRow("grouped") << "1,000"
                             << "1000";
    // An empty text is accepted and clears the stored rounding; it does not count as an invalid
    // number.
    QTest::newRow("emptied") << ""
                             << "";
    QTest::newRow("apostrophe is no group mark here") << "1'000"
                                                      << "0.05";
    QTest::newRow("trailing minus") << "0.05-"
                                    << "0.05";
    // Neither the comma before two digits nor the minus at the end fits the form, and the text
    // must not be read in part as 5 or 500.
    QTest::newRow("decimal comma and minus") << "5,00-"
                                             << "0.05";
    QTest::newRow("words around") << "five 0.10 cents"
                                  << "0.05";
}

void ClientiFornitoriWindowTest::settingsReadTheRoundingWholeOrRefuseIt()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The rows rely on a comma for thousands and a point for decimals, so the regional form is
    // fixed before the book and the dialog are created.
    RegionalSetup regional(QStringLiteral("en_US"));
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    ClientiFornitori_Parametri parametri;
    parametri.csArrotondamentoFatturaDivisaBase = QStringLiteral("0.05");
    DlgImpostazioniClientiFornitori dialogo(b.motore, parametri, nullptr);
    // A refused dialog is expected to be still visible, which would mean nothing if it had never
    // been shown.
    dialogo.show();
    auto* arrotonda = child<QLineEdit>(&dialogo, "invoiceTotalRoundingLineEdit");
    QVERIFY(arrotonda);
    arrotonda->setText(typed);
    const bool refused = stored == QLatin1String("0.05");
    // The placeholder contains none of the typed texts, so a message box that never appears fails
    // the check below and is easy to recognise in the output.
    QString box = QStringLiteral("(none)");
    if (refused)
        answerMessageBox(box);
    // A refusal opens its message box from inside this call, hence the answer armed just before
    // it.
    dialogo.accept();
    QCOMPARE(parametri.csArrotondamentoFatturaDivisaBase, stored);
    if (refused) {
        QVERIFY2(box.contains(typed), qPrintable(box));
        QVERIFY(dialogo.isVisible());
        QCOMPARE(arrotonda->text(), typed);
    } else {
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    }
}

// Widening the dialog widens the right-hand captions of the payment terms,
// not the spin boxes.
void ClientiFornitoriWindowTest::paymentsGridGivesItsWidthToTheRightHandLabels()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    ClientiFornitori_Parametri parametri;
    DlgImpostazioniClientiFornitori dialogo(b.motore, parametri, nullptr);
    for (const char* nome : { "paymentTermLabel2", "firstReminderLabel2", "secondReminderLabel2",
             "thirdReminderLabel2" }) {
        auto* etichetta = child<QLabel>(&dialogo, nome);
        QVERIFY2(etichetta, nome);
        // The expanding policy is what lets the captions take the spare width; the measurement
        // below checks the effect itself.
        QCOMPARE(etichetta->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
    auto* spin = child<QSpinBox>(&dialogo, "paymentTermSpinBox");
    auto* destra = child<QLabel>(&dialogo, "paymentTermLabel2");
    QVERIFY(spin && destra);
    dialogo.show();
    // Both widths are first measured at the size hint. The events are processed after each resize
    // so that the layout has been applied before a width is read.
    dialogo.resize(dialogo.sizeHint());
    QCoreApplication::processEvents();
    const int spinStretto = spin->width();
    const int destraStretta = destra->width();
    dialogo.resize(dialogo.width() + 400, dialogo.height());
    QCoreApplication::processEvents();
    QCOMPARE(spin->width(), spinStretto);
    // Of the 400 pixels added, the caption must take at least 300; the rest may go to other parts
    // of the layout. The spin box may not gain even one.
    QVERIFY(destra->width() >= destraStretta + 300);
}

// Without a group the list cannot be built, so the window asks first. Cancel ends the command; Yes
// leads through the settings to the invoice list.
void ClientiFornitoriWindowTest::invoicesWithoutGroupAsk()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.Clienti.csGruppo.clear();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);

    QString domanda;
    answerModal([&domanda](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Anything but a message box with a Cancel button is reported as a failure instead of
        // being answered.
        if (!box || !box->button(QMessageBox::Cancel))
            return false;
        domanda = box->text();
        box->button(QMessageBox::Cancel)->click();
        return true;
    });
    QVERIFY(!window.Clienti_Estratto(1));
    QVERIFY(domanda.contains(QStringLiteral("Customers' group or account missing")));

    // Yes opens the settings, then the invoice list follows.
    QStringList titoli;
    // Three dialogs follow one another inside a single call: the question, the settings and the
    // invoice list. The title is recorded first, so a list of size 2 means that the settings are
    // open.
    answerModalRepeatedly(3, [&titoli](QWidget* modal) {
        titoli << modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Yes)->click();
            return true;
        }
        if (titoli.size() == 2)
            return chooseAndAccept(modal, "accountsComboBox", QStringLiteral("CUST"));
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        buttons->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(window.Clienti_Estratto(1));
    // The first title is the question's and is skipped; the other two prove that the settings came
    // before the list.
    QCOMPARE(titoli.mid(1), (QStringList { "Customers Settings", "Invoices issued to customers" }));
    KDTabDati* fatture = b.cartella->GetTabDati(idFatture);
    QVERIFY(fatture);
    QCOMPARE(fatture->GetHeader(), QStringLiteral("Open invoices by customer"));
}

void ClientiFornitoriWindowTest::onlySelectedCustomerListsTheGroupsAccounts()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    // 1150 sums into the subgroup CUSTB, which sums into CUST.
    b.conto({ { 1011, "1150" }, { 1012, "Far customer" }, { 1014, "CUSTB" } });
    // Field 1011 names an account, 1010 a group, and 1014 the group that the row sums into. 1150
    // reaches CUST only through CUSTB, so it is listed only if subgroups are followed.
    b.conto({ { 1010, "CUSTB" }, { 1012, "Far customers" }, { 1014, "CUST" } });
    ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    // Two choices that exclude each other in the dialog are both stored as set, to see which one
    // the dialog prefers.
    clienti.soloFattureScadute = true;
    clienti.stampaEstratto = true;
    DlgSchedaClientiFornitori dialogo(b.motore, clienti, nullptr);
    auto* combo = child<QComboBox>(&dialogo, "singleCustomerComboBox");
    auto* modello = qobject_cast<KivPairModel*>(combo->model());
    QVERIFY(modello);
    QStringList chiavi;
    for (int i = 0; i < modello->rowCount(); ++i)
        chiavi << modello->kivGetKey(i);
    // The order of the entries is not tested here. Sorted as text, the key with the semicolon
    // comes after those that start with a digit. The subgroup CUSTB itself must not be among them.
    chiavi.sort();
    QCOMPARE(chiavi, (QStringList { "110", "1100", "1150", ";XY" }));
    // Both flags stored: All wins; Ok with All clears overdue.
    QVERIFY(child<QRadioButton>(&dialogo, "allInvoicesRadioButton")->isChecked());
    QVERIFY(!combo->isEnabled());
    // A click, as a person would make it; the combo is enabled only while the single customer is
    // chosen.
    child<QRadioButton>(&dialogo, "singleCustomerRadioButton")->click();
    QVERIFY(combo->isEnabled());
    combo->setCurrentIndex(modello->kivFindRowFromKey(QStringLiteral("1150")));
    dialogo.accept();
    // The dialog writes into the book's own customers' settings, which were passed to it by
    // reference.
    QVERIFY(clienti.stampaEstratto && !clienti.soloFattureScadute);
    QVERIFY(clienti.filtraSingoloConto);
    QCOMPARE(clienti.csSingoloConto, QStringLiteral("1150"));
}

// An account no longer among the counterparties shows no selection, and Ok
// stores no restriction; a setting naming an account lists no account.
void ClientiFornitoriWindowTest::storedAccountNoLongerListedIsDropped()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    clienti.filtraSingoloConto = true;
    // 4000 is used in this book, by the supplier invoice, but it does not belong to the customers'
    // group.
    clienti.csSingoloConto = QStringLiteral("4000");
    DlgSchedaClientiFornitori dialogo(b.motore, clienti, nullptr);
    auto* combo = child<QComboBox>(&dialogo, "singleCustomerComboBox");
    QCOMPARE(combo->currentIndex(), -1);
    // The group's own entries are still offered: 1100, 110 and the cost centre. Account 1150 is
    // missing because only the previous test adds it.
    QCOMPARE(combo->count(), 3);
    dialogo.accept();
    // The choice of a single customer remains set; only the account that is no longer offered is
    // emptied.
    QVERIFY(clienti.filtraSingoloConto);
    QCOMPARE(clienti.csSingoloConto, QString());

    // A setting that names one account is no group: nothing belongs to it.
    clienti.csGruppo = QStringLiteral("1100");
    // The stored account equals the one named as the group, and even so it is neither offered nor
    // kept.
    clienti.csSingoloConto = QStringLiteral("1100");
    DlgSchedaClientiFornitori uno(b.motore, clienti, nullptr);
    auto* solo = child<QComboBox>(&uno, "singleCustomerComboBox");
    QCOMPARE(solo->count(), 0);
    QCOMPARE(solo->currentIndex(), -1);
    uno.accept();
    QCOMPARE(clienti.csSingoloConto, QString());
}

void ClientiFornitoriWindowTest::suppliersCaptions()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    ClientiFornitori_Parametri& fornitori = b.motore->datiBaseConta.Fornitori;
    // The constructor is called as for the customers; the captions follow from the parameter
    // object alone.
    DlgSchedaClientiFornitori dialogo(b.motore, fornitori, nullptr);
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Invoices received from suppliers"));
    QCOMPARE(child<QRadioButton>(&dialogo, "singleCustomerRadioButton")->text(),
        QStringLiteral("&Only selected supplier"));
    QCOMPARE(child<QGroupBox>(&dialogo, "customersGroupBox")->title(), QStringLiteral("Suppliers"));
    QCOMPARE(child<QCheckBox>(&dialogo, "groupByAccountCheckBox")->text(),
        QStringLiteral("&Group by supplier"));
    DlgImpostazioniClientiFornitori impostazioni(b.motore, fornitori, nullptr);
    QCOMPARE(impostazioni.windowTitle(), QStringLiteral("Suppliers Settings"));
}

void ClientiFornitoriWindowTest::invoiceCardOfTheCell()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    // The payment debits 1020 and credits 1100 under the same document number, which ties it to
    // invoice 101.
    b.riga("20200201", "Payment 101", "101", "1020", "1100", "100");
    b.recalc();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    const int movimenti = b.motore->tabMov->GetId();
    // Asks for the card as if the cell with invoice number 101 had been chosen in the transactions
    // table; 1031 is the column that selects the invoice card.
    window.SchedaVisualizza(movimenti, 0, 1031, QStringLiteral("101"));
    KDTabDati* scheda = b.cartella->GetTabDati(idFatture);
    QVERIFY(scheda);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), scheda);
    QVERIFY(scheda->GetHeader().contains(QStringLiteral("Smith;Ltd")));
    QVERIFY(scheda->GetHeader().contains(QStringLiteral("[Invoice 101]")));
    QStringList righe;
    const RigaList* lista = scheda->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < lista->count(); ++i)
        righe << lista->at(i)->CampoDatiGetString(1031) + QLatin1Char('|')
                + lista->at(i)->CampoDatiGetString(2034);
    // Field 2034 is the running balance: 250 after the invoice, then 250 - 100 = 150 after the
    // payment. The last row carries no invoice number and repeats the closing 150.
    QCOMPARE(righe, (QStringList { "101|250.00", "101|150.00", "|150.00" }));
    // The customers' settings are not changed by the card.
    QVERIFY(!b.motore->datiBaseConta.Clienti.filtraSingoloDocumento);

    // No customer's or supplier's invoice, then no groups at all.
    const auto messaggio = [](QString& testo) {
        // Arms the answer for the next message box only, so it is called again before the second
        // attempt. The text is captured by reference and has to outlive the handler.
        answerModal([&testo](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            testo = box->text();
            box->close();
            return true;
        });
    };
    QString testo;
    messaggio(testo);
    QVERIFY(!window.SchedaFatturaVisualizza(QStringLiteral("999")));
    QVERIFY(testo.contains(QStringLiteral("does not belong")));
    b.motore->datiBaseConta.Clienti.csGruppo.clear();
    b.motore->datiBaseConta.Fornitori.csGruppo.clear();
    messaggio(testo);
    // 101 is a real invoice, opened a moment ago, so this failure can only come from the two
    // cleared groups.
    QVERIFY(!window.SchedaFatturaVisualizza(QStringLiteral("101")));
    QVERIFY(testo.contains(QStringLiteral("group or account missing")));
}

// The Accounting menu's due dates, after the Customers and Suppliers menus:
// every transaction due and not yet paid, by due date, read-only, in the
// file's due-dates table, which an extraction's favourite does not follow.
void ClientiFornitoriWindowTest::dueDatesShowTheUnpaidTransactionsByDueDate()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    // Field 1016 is the due date and 1017 the payment date. Having both, this transaction counts
    // as paid and must not appear.
    b.riga("20200301", "Paid", "8", "1100", "3000", "10",
        { { 1016, "20200310" }, { 1017, "20200312" } });
    // riga() returns the row's number, compared below with the origin recorded in the due-dates
    // table. Late is entered before Early on purpose, so that the expected order can only come
    // from sorting by date.
    const int tardi
        = b.riga("20200302", "Late", "9", "1100", "3000", "20", { { 1016, "20200420" } });
    const int presto
        = b.riga("20200303", "Early", "502", "4000", "2000", "30", { { 1016, "20200315" } });
    b.recalc();
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    auto* menu = window.findChild<QMenu*>(QStringLiteral("accountingMenu"));
    QAction* scadenze = action(window, "scadenzeAction");
    QVERIFY(menu && scadenze);
    QCOMPARE(scadenze->text(), QStringLiteral("Du&e dates"));
    const QList<QAction*> voci = menu->actions();
    // The entry must come directly after the Suppliers menu, which is itself represented in the
    // parent menu by its menuAction().
    QCOMPARE(voci.indexOf(scadenze),
        voci.indexOf(window.findChild<QMenu*>(QStringLiteral("fornitoriMenu"))->menuAction()) + 1);

    scadenze->trigger();
    KDTabDati* tabella = b.cartella->GetTabDati(1000);
    QVERIFY(tabella);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), tabella);
    QCOMPARE(tabella->GetName(), QStringLiteral("ExpiryDates"));
    // Reads the table afresh at each call, so the same check serves before and after the rebuild.
    // A row becomes description, row of origin and protection.
    const auto righe = [tabella]() {
        QStringList testi;
        const RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
        for (const auto& r : lista->listaRighe)
            testi << r->CampoDatiGetString(1012) + QLatin1Char('|')
                    + QString::number(r->posizioneOrigine().nrRiga) + QLatin1Char('|')
                    + QString::number(int(r->protezione));
        return testi;
    };
    const QString protetta = QString::number(int(TipoRiga::Protetta));
    // Early is due on 20200315 and Late on 20200420. The invoices posted by the book's constructor
    // have no due date and stay out.
    const QStringList attese { QStringLiteral("Early|%1|%2").arg(presto).arg(protetta),
        QStringLiteral("Late|%1|%2").arg(tardi).arg(protetta) };
    QCOMPARE(righe(), attese);

    // Leaves the table marked with an extraction that matches only Late. Showing the due dates
    // again must reuse the same table, clear that mark and list both rows.
    tabella->SetPreferiti(QStringLiteral("EstraiRighe_Transactions"), QStringLiteral("Late"));
    QVERIFY(window.ScadenzeVisualizza());
    QCOMPARE(b.cartella->GetTabDati(1000), tabella);
    QVERIFY(tabella->GetPreferitiClassId().isEmpty());
    QCOMPARE(righe(), attese);
}

// No command of the window reaches the reminder letters; their creator,
// driven as a preview drives it: Ok writes the terms into the customers'
// settings and stores the favourite with an undo step of its own; the preview
// shows the summary and the letters; building it three times records each
// reminder once, and one Undo takes them away.
void ClientiFornitoriWindowTest::reminderLettersRecordEachReminderOnce()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    const PreviewCloser chiudi;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QVERIFY(!action(window, "clientiRichiamiAction"));
    QVERIFY(action(window, "clientiStampaRichiamiAction"));
    StoriaUndo& storia = b.cartella->GetStoriaUndo();
    const int passi = storia.GetUndoCount();
    const int movimenti = b.motore->tabMov->GetNrRighe();
    // Kept to prove at the end that 20 really was a change and not the value already stored.
    const int terzoTermine = b.motore->datiBaseConta.Clienti.csTerzoTermineRichiamoInGiorni;

    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgRichiami*>(modal);
        auto* terzo = child<QSpinBox>(modal, "thirdReminderSpinBox");
        if (!dialogo || !terzo)
            return false;
        visto = modal->windowTitle() == QLatin1String("Payment Reminders");
        terzo->setValue(20);
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // The shared pointer owns the creator. The plain pointer only gives access to the functions of
    // the concrete class and must not be deleted.
    auto* richiami = new Richiami_Creator(b.motore);
    const QSharedPointer<IReportCreator> creator(richiami);
    const auto preferiti = QSharedPointer<IPreferiti>::create(
        b.cartella.get(), Richiami_Creator::IdReport(), Richiami_Creator::NomeReport());
    QString nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    // The favourite is filled with the parameters before it is edited; ModificaPreferito() then
    // opens the dialog answered by the handler above.
    creator->SetParametri(*preferiti, nome);
    QVERIFY(richiami->ModificaPreferito(*preferiti, nome, &window));
    QVERIFY(visto);
    preferiti->SetPreferitoInUso(nome);
    DlgPrintPreview2::showPreview(creator, preferiti, b.cartella->PathCartella());
    QCOMPARE(b.motore->datiBaseConta.Clienti.csTerzoTermineRichiamoInGiorni, 20);
    QCOMPARE(b.motore->datiBaseConta.Clienti.csGruppo, QStringLiteral("CUST"));
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    // Both invoices are long overdue: two reminders, posted once.
    QVERIFY(QTest::qWaitFor([&]() { return b.motore->tabMov->GetNrRighe() == movimenti + 2; }));
    // With the first build this makes three. The slot is invoked by name, and invokeMethod()
    // returns false if the preview has no such slot.
    for (int i = 0; i < 2; ++i)
        QVERIFY(QMetaObject::invokeMethod(preview, "_q_editRefresh"));
    QTemporaryDir cartella;
    const QString testo = previewText(cartella.filePath(QStringLiteral("reminders.pdf")));
    // Still two more rows than at the start, although the letters have been built three times.
    QCOMPARE(b.motore->tabMov->GetNrRighe(), movimenti + 2);
    for (const char* parte : { "Riepilogo stampa richiami", "Estratto conto", "101", "Brown",
             "Cordiali saluti.", "1. Richiamo" })
        QVERIFY2(
            testo.contains(QLatin1String(parte)), qPrintable(QLatin1String(parte) + '\n' + testo));
    // The favourite, then the reminders; undoing the favourite leaves the
    // customers' settings as accepted.
    QCOMPARE(storia.GetUndoCount(), passi + 2);
    // The latest step goes first: this removes the two reminders and the next undo takes back the
    // favourite.
    storia.UndoOperazione();
    QCOMPARE(b.motore->tabMov->GetNrRighe(), movimenti);
    storia.UndoOperazione();
    QCOMPARE(storia.GetUndoCount(), passi);
    QVERIFY(terzoTermine != 20);
    // The accepted terms are no part of either undo step, so 20 is still there when the count is
    // back at its start.
    QCOMPARE(b.motore->datiBaseConta.Clienti.csTerzoTermineRichiamoInGiorni, 20);
}

// A favourite stored unchanged adds no step; the terms accepted with it are
// still the document's to save.
void ClientiFornitoriWindowTest::reminderTermsAloneAreSavedWithTheDocument()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    // Arms the answer to the next reminders dialog. The days are captured by value because the
    // handler runs after this lambda has returned.
    const auto primoTermine = [](int giorni) {
        answerModal([giorni](QWidget* modal) {
            auto* dialogo = qobject_cast<DlgRichiami*>(modal);
            auto* spin = child<QSpinBox>(modal, "firstReminderSpinBox");
            if (!dialogo || !spin)
                return false;
            spin->setValue(giorni);
            dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
            return true;
        });
    };
    Richiami_Creator richiami(b.motore);
    IPreferiti preferiti(
        b.cartella.get(), Richiami_Creator::IdReport(), Richiami_Creator::NomeReport());
    QString nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    richiami.SetParametri(preferiti, nome);
    primoTermine(7);
    QVERIFY(richiami.ModificaPreferito(preferiti, nome, nullptr));
    QCOMPARE(b.motore->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni, 7);
    StoriaUndo& storia = b.cartella->GetStoriaUndo();
    // Taken after the first round, which stores the favourite, so that only a step added by the
    // second round would show.
    const int passi = storia.GetUndoCount();
    // The mark is cleared so that finding it set at the end can only be due to the second round,
    // where 9 replaces 7 and no undo step is added.
    b.cartella->SetModified(false);
    primoTermine(9);
    QVERIFY(richiami.ModificaPreferito(preferiti, nome, nullptr));
    QCOMPARE(b.motore->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni, 9);
    QCOMPARE(storia.GetUndoCount(), passi);
    QVERIFY(b.cartella->IsModified());
}

void ClientiFornitoriWindowTest::reminderOptionsDropACustomerNoLongerListed()
{
    WindowInvoiceBook b;
    QVERIFY(b.valido());
    Richiami_Parametri richiami;
    // A copy, so the dialog's changes are checked here without touching the book's own settings.
    ClientiFornitori_Parametri clienti = b.motore->datiBaseConta.Clienti;
    clienti.filtraSingoloConto = true;
    clienti.csSingoloConto = QStringLiteral("GONE");
    // Beyond the range of the dialog's field: 400 is cut to the upper limit, and Ok stores 360.
    clienti.csTerzoTermineRichiamoInGiorni = 400;
    // As in the invoice list's dialog, both flags are set at once. The detailed choice wins, and
    // Ok clears the overdue one.
    clienti.soloFattureScadute = true;
    clienti.stampaEstratto = true;
    DlgRichiami dialogo(b.motore, richiami, clienti, nullptr);
    auto* combo = child<QComboBox>(&dialogo, "singleCustomerComboBox");
    QVERIFY(combo);
    // Not offered: no current row, and Ok stores no account.
    QCOMPARE(combo->currentIndex(), -1);
    auto* modello = qobject_cast<KivPairModel*>(combo->model());
    // The customers' group only: 1100, 110 and the cost centre, not 2000.
    QCOMPARE(modello->rowCount(), 3);
    QVERIFY(modello->kivFindRowFromKey(QStringLiteral("1100")) >= 0);
    QVERIFY(modello->kivFindRowFromKey(QStringLiteral("110")) >= 0);
    // 2000 is the account credited by the supplier invoice; it exists in the book but is no
    // customer.
    QCOMPARE(modello->kivFindRowFromKey(QStringLiteral("2000")), -1);
    QVERIFY(child<QRadioButton>(&dialogo, "balanceDetailRadioButton")->isChecked());
    dialogo.accept();
    QVERIFY(clienti.filtraSingoloConto);
    QCOMPARE(clienti.csSingoloConto, QString());
    QCOMPARE(clienti.csTerzoTermineRichiamoInGiorni, 360);
    QVERIFY(clienti.stampaEstratto);
    QVERIFY(!clienti.soloFattureScadute);
}

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included here, after the definition.
KIVARA_REGISTER_TEST(ClientiFornitoriWindowTest)
#include "tst_clientifornitoriwindow.moc"
