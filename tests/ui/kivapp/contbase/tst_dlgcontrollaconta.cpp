/*
 * Runs the accounting check from the menu action, from the recheck command and directly on the
 * engine, on a small book that has two known findings. The results are read from the book's
 * message list, the chosen options from the text the document keeps under CONTROLLACONTA. Because
 * the list also holds earlier messages, it is cleared wherever a later step has to prove that it
 * ran the check itself.
 */
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/iwindowmanager.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/addonfiles.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/contbase/dlgcontrollaconta.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace DlgControllaContaTestSupport {

// A double-entry book of 2026 without base currency, whose third
// transaction has no credit account: the check finds both.
struct CheckedBook : LibroContabile
{
    CheckedBook()
    {
        // Without an engine there is nothing to fill; the test then stops at its own valido()
        // check instead of using a null pointer here.
        if (!motore)
            return;
        gestori.set(&documenti);
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        // Both tables are emptied first, so that the rows added below are the only ones and their
        // numbers are known.
        for (KDTabDati* t : { motore->tabConti, motore->tabMov })
            svuota(t);
        for (const char* conto : { "1000", "3000" })
            aggiungi(motore->tabConti, { { 1011, conto }, { 1012, conto } });
        // A balanced entry: 100.00 from account 3000 to account 1000, which the check has no
        // reason to report.
        aggiungi(motore->tabMov,
            { { 1010, "20260110" }, { 1012, "sale" }, { 1350, "1000" }, { 1351, "3000" },
                { 1352, "100.00" } });
        // Column 1351 is left out, so 20.00 stands on one side only and the difference starts
        // here. It is the second row added, number 1 when counting from 0.
        aggiungi(motore->tabMov,
            { { 1010, "20260120" }, { 1012, "half" }, { 1350, "1000" }, { 1352, "20.00" } });
        // The recalculation comes before the clearing, so messages it may leave do not mix with
        // the findings of a test.
        motore->RicalcolaTutto();
        messaggi.ClearList(cartella.get(), true);
    }

    QStringList findings()
    {
        QStringList testi;
        for (const TipoMessaggio& m : messaggi.GetListaMessaggi(cartella.get()))
            testi << m.testo;
        return testi;
    }

    // Empty as long as no options were kept, since the default passed for a missing value is an
    // empty text.
    QString savedOptions() const
    {
        QString testo;
        cartella->SysKey_GetValue(
            testo, QStringLiteral("CONTROLLACONTA"), QStringLiteral("xmldata"), QString());
        return testo;
    }

    // As a member it exists before the constructor body hands out its address, and it lives as
    // long as the book.
    KivCartMgr documenti;
};

// Null when there is no check box of that name; the answers test for it before they use the box.
QCheckBox* option(QWidget* dialog, const char* name)
{
    return dialog->findChild<QCheckBox*>(QLatin1String(name));
}

// Compared with whole messages, so it has to match the wording of the check exactly.
const QString noCurrency
    = QStringLiteral("Basic currency missing (File and accounting properties)");
const QString difference = QStringLiteral("Difference starts at row");

// Shows the one window it is given for every document.
class OneWindow : public IWindowManager
{
    Q_OBJECT

public:
    explicit OneWindow(QObject* window) : finestra(window) { }
    QObject* showKivWindow(KivCartella*) override { return finestra; }
    QObject* showKivWindow(KivCartella* document, int, int, int) override
    {
        // The position arguments are ignored: whatever place is asked for, the answer is the same
        // window.
        return showKivWindow(document);
    }
    QObject* findKivWindowOf(KivCartella*) const override { return finestra; }
    void RifareVisualizzazione() override { }

    // Not owned: the window must outlive this object, so the test declares it first.
    QObject* finestra;
};

} // namespace DlgControllaContaTestSupport

using namespace DlgControllaContaTestSupport;

// Accounting > Check accounting: the options of the check in their dialog,
// kept by the book, and the recheck command that runs them when asked.
class DlgControllaContaTest : public QObject
{
    Q_OBJECT

private slots:
    void checkRunsFromItsCommand();
    void recheckRunsTheCheckOnlyWhenAsked();
    void checkRunsAScriptFileThatIsNotInstalled();
};

void DlgControllaContaTest::checkRunsFromItsCommand()
{
    CheckedBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    // The action is found by its object name, which therefore has to stay the same even if the
    // menu text changes.
    auto* check = window.findChild<QAction*>(QStringLiteral("controllaAction"));
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("&Check accounting..."));

    // Cancelled: nothing runs, nothing is kept.
    answerModal([](QWidget* modal) { return !qobject_cast<DlgControllaConta*>(modal); });
    check->trigger();
    // The book lacks its currency and the file properties are checked by default, so a check that
    // ran would have left this message.
    QVERIFY(!b.findings().contains(noCurrency));
    QVERIFY(b.savedOptions().isEmpty());

    // The result is carried out in a flag because QVERIFY returns without a value and so cannot
    // stand in a lambda that returns bool.
    bool dependentsFollow = false;
    answerModal([&dependentsFollow](QWidget* modal) {
        // The same name is the tag in the saved options tested below, so a change of its spelling
        // affects both.
        QCheckBox* movimenti = option(modal, "checkTansactions");
        QCheckBox* differenze = option(modal, "checkTansactions_DifferenzaRegistrazioni");
        QCheckBox* proprieta = option(modal, "checkProprietaFile");
        auto* box = modal->findChild<QDialogButtonBox*>();
        if (!qobject_cast<DlgControllaConta*>(modal) || !movimenti || !differenze || !proprieta
            || !box)
            return false;
        // The defaults: the file properties only; the transaction checks
        // wait for their heading.
        dependentsFollow = proprieta->isChecked() && !movimenti->isChecked()
            && differenze->isChecked() && !differenze->isEnabled();
        // The dependent option was ticked but disabled; ticking the heading enables it at once, so
        // the check for differences takes part in this run.
        movimenti->setChecked(true);
        dependentsFollow = dependentsFollow && differenze->isEnabled();
        box->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    check->trigger();
    QVERIFY(dependentsFollow);
    const QStringList found = b.findings();
    // Both findings must be present before the loop below, which would test nothing if the
    // difference were missing.
    QVERIFY2(found.contains(noCurrency) && found.contains(difference), qPrintable(found.join('|')));
    // The difference points at the row where it starts.
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi(b.cartella.get())) {
        if (m.testo == difference) {
            // The message carries its table and row: tabMov and row 1, the entry of 20.00 without
            // a credit account.
            QCOMPARE(m.dataUnit, b.motore->tabMov);
            QCOMPARE(m.nrRiga, 1);
        }
    }
    // OK writes the options into the document as XML and marks it as modified, so that the choice
    // can be saved with the book.
    QVERIFY2(b.savedOptions().contains(QLatin1String("<checkTansactions>1</checkTansactions>")),
        qPrintable(b.savedOptions()));
    QVERIFY(b.cartella->IsModified());

    // The next time the dialog shows the kept choice.
    bool kept = false;
    answerModal([&kept](QWidget* modal) {
        QCheckBox* movimenti = option(modal, "checkTansactions");
        // The answer only looks and returns false, so the kept options stay as they are.
        kept = movimenti && movimenti->isChecked();
        return false;
    });
    check->trigger();
    QVERIFY(kept);
}

// Goes through three states of the recheck: no options kept, extended check switched on, and
// switched off again. The missing currency tells them apart, because it is reported only when the
// check really runs.
void DlgControllaContaTest::recheckRunsTheCheckOnlyWhenAsked()
{
    CheckedBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);

    // Without options kept: a recalculation, no findings.
    window.RicontrollaContabilita();
    QVERIFY(!b.findings().contains(noCurrency));

    // Asked to: the recheck runs the chosen checks too.
    answerModal([](QWidget* modal) {
        QCheckBox* estesi = option(modal, "controlloEstesoConShiftF9");
        auto* box = modal->findChild<QDialogButtonBox*>();
        if (!estesi || !box)
            return false;
        // Only this box is changed. The transaction checks stay off, which is why the difference
        // must not be reported further down.
        estesi->setChecked(true);
        box->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(window.ControllaContabilita());
    // Confirming the dialog has already run the check once. Without clearing, its messages would
    // pass for those of the recheck.
    b.messaggi.ClearList(b.cartella.get(), true);
    window.RicontrollaContabilita();
    QVERIFY2(b.findings().contains(noCurrency), qPrintable(b.findings().join('|')));
    // Only the file properties were chosen.
    QVERIFY(!b.findings().contains(difference));

    // Switched off again: a recalculation only.
    answerModal([](QWidget* modal) {
        QCheckBox* estesi = option(modal, "controlloEstesoConShiftF9");
        auto* box = modal->findChild<QDialogButtonBox*>();
        if (!estesi || !box)
            return false;
        estesi->setChecked(false);
        box->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(window.ControllaContabilita());
    // The dialog has run the check again, with the file properties still chosen, so the missing
    // currency must be cleared away before the recheck is judged.
    b.messaggi.ClearList(b.cartella.get(), true);
    window.RicontrollaContabilita();
    QVERIFY(!b.findings().contains(noCurrency));
}

// The check's script is any file the options name: it runs for the book's
// window without being installed as an add-on.
void DlgControllaContaTest::checkRunsAScriptFileThatIsNotInstalled()
{
    CheckedBook b;
    QVERIFY(b.valido());
    ImpostazioniBase impostazioni;
    // Registered with the book so that the path of the executed script can be read from it at the
    // end.
    b.gestori.set(&impostazioni);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    OneWindow finestre(&window);
    // The window manager is shared by the whole program. The guard puts the former one back even
    // when a QVERIFY leaves the test early, and it does so before finestre is destroyed because it
    // is declared later.
    IWindowManager* prima = ToolMgr::GetWinMgr();
    ToolMgr::SetWinMgr(&finestre);
    const auto ripristina = qScopeGuard([prima] { ToolMgr::SetWinMgr(prima); });
    // The folder and the script in it are removed when the test ends.
    QTemporaryDir cartella;
    const QString percorso = QDir(cartella.path()).filePath(QStringLiteral("check.js"));
    // The script's only effect is a message in the document, which serves as proof that it ran.
    QVERIFY(addonfiles::writeScript(percorso, QStringLiteral("check.books"),
        QStringLiteral("Check the books"),
        { { QStringLiteral("task"), QStringLiteral("app.command") } },
        QStringLiteral("function exec() { Kivara.document.addMessage('the script ran'); }\n")));

    Parametri_ControllaConta p;
    // With the file properties switched off, the missing currency is left out of this check.
    p.checkProprietaFile = false;
    p.checkAddOns = true;
    // The script is named by its path alone; the test does not install it anywhere first.
    p.nomeFileCodiceJavascript = percorso;
    // The engine is called directly with these options, so no dialog opens and no answer is
    // needed.
    b.motore->ControllaConta(p);
    QVERIFY2(b.findings().contains(QStringLiteral("the script ran")),
        qPrintable(b.findings().join('|')));
    QCOMPARE(impostazioni.ScriptExecutedLast, percorso);
}

KIVARA_REGISTER_TEST(DlgControllaContaTest)
#include "tst_dlgcontrollaconta.moc"
