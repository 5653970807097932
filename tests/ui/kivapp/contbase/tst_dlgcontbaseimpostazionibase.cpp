/*
 * Opens the properties dialogs of accounting files, types into their fields and checks what is
 * stored in DatiBaseConta. The currency tests go through ProprietaFileModifica of a book window
 * and arrange the answer to the modal dialog before the call that opens it. The date test shows
 * the dialog itself on local copies of the data, so it can still look at the dialog after OK was
 * refused.
 */
#include "base/document/datibasecartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/cassa/dlgcassabaseimpostazionibase.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/dlgcontbaseimpostazionibase.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace DlgContBaseImpostazioniBaseTestSupport {

// Null when the dialog has no line edit of that object name, so callers test the result before
// using it.
QLineEdit* field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// True means only that OK was clicked, not that the dialog accepted: a refused date also gives
// true.
bool pressOk(QWidget* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    if (!ok)
        return false;
    ok->click();
    return true;
}

// The texts are compared whole: contains() on the list finds a message only by its full wording.
QStringList messageTexts(const MsgMgr& messaggi, KivCartella* cartella)
{
    QStringList testi;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi(cartella))
        testi << m.testo;
    return testi;
}

} // namespace DlgContBaseImpostazioniBaseTestSupport

using namespace DlgContBaseImpostazioniBaseTestSupport;

// File > File and accounting properties of an accounting file: the base
// currency and the dates of the accounting period.
class DlgContBaseImpostazioniBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void baseCurrencyBecomesTheBooks();
    void datesAreReadOrRefused_data();
    void datesAreReadOrRefused();
    void secondCurrencyOfAnIncomeExpenseFile();
};

void DlgContBaseImpostazioniBaseTest::baseCurrencyBecomesTheBooks()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KivCartMgr documenti;
    libro.gestori.set(&documenti);
    // Dates are stored as eight digits, year first: 20260101 is 1 January 2026.
    libro.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    libro.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    // Before: the check finds the currency missing and points here.
    const QString mancante
        = QStringLiteral("Basic currency missing (File and accounting properties)");
    // This first run shows that the message does appear without a currency; otherwise its absence
    // at the end would prove nothing.
    libro.motore->ControllaConta(Parametri_ControllaConta());
    QVERIFY(messageTexts(libro.messaggi, libro.cartella.get()).contains(mancante));

    DoppiaBaseWindow window(libro.cartella.get(), nullptr);
    // A marker that differs from the expected empty text: if the answer never reaches the field,
    // the comparison below fails instead of passing on an empty string.
    QString shown = QStringLiteral("(no dialog)");
    answerModal([&shown](QWidget* modal) {
        QLineEdit* divisa = field(modal, "divisaBaseLineEdit");
        if (!qobject_cast<DlgContBaseImpostazioniBase*>(modal) || !divisa)
            return false;
        shown = divisa->text();
        // Blanks and small letters are typed on purpose: " chf " has to be stored as "CHF".
        divisa->setText(QStringLiteral(" chf "));
        return pressOk(modal);
    });
    window.ProprietaFileModifica(0);
    QCOMPARE(shown, QString());
    QCOMPARE(libro.motore->datiBaseConta.DivisaBase, QStringLiteral("CHF"));
    QVERIFY(libro.cartella->IsModified());

    // The amount columns and the account card name the currency.
    QCOMPARE(libro.motore->tabMov->GetColonna(1352).GetIntestazione2(), QStringLiteral("CHF"));
    // No recalculation is called in between, so accepting the dialog must itself have renewed the
    // column headings.
    QCOMPARE(libro.motore->tabConti->GetColonna(1025).GetIntestazione2(), QStringLiteral("CHF"));
    QCOMPARE(
        libro.motore->tabSchedaConto->GetColonna(1360).GetIntestazione2(), QStringLiteral("CHF"));
    // The message list is not cleared by hand here, so the finding of the first run has to be gone
    // as well as not reported again.
    libro.motore->ControllaConta(Parametri_ControllaConta());
    QVERIFY(!messageTexts(libro.messaggi, libro.cartella.get()).contains(mancante));

    // The dialog shows it next time; Cancel changes nothing.
    answerModal([&shown](QWidget* modal) {
        QLineEdit* divisa = field(modal, "divisaBaseLineEdit");
        if (!divisa)
            return false;
        shown = divisa->text();
        // EUR is typed but OK is not pressed, so CHF must still be stored afterwards.
        divisa->setText(QStringLiteral("EUR"));
        return false;
    });
    window.ProprietaFileModifica(0);
    QCOMPARE(shown, QStringLiteral("CHF"));
    QCOMPARE(libro.motore->datiBaseConta.DivisaBase, QStringLiteral("CHF"));
}

// Each row gives the text typed as start date and the date expected after OK. The test takes
// 20250701 as the sign of a refusal, so a row that is to be accepted must expect another date.
void DlgContBaseImpostazioniBaseTest::datesAreReadOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ISO form") << "2026-01-01"
                              << "20260101";
    // Month 3 and day 5 are filled up with zeros: 2026-3-5 becomes 20260305.
    QTest::newRow("ISO form, short parts") << "2026-3-5"
                                           << "20260305";
    // The typed text comes from the program's own conversion, so the row holds under whatever
    // regional date format is in use.
    QTest::newRow("regional form")
        << CStringNumero::ConvSNumToDateForInput(QStringLiteral("20260315"), QString())
        << "20260315";
    // An empty field is valid input and clears the stored date.
    QTest::newRow("emptied") << ""
                             << "";
    // Refused: the stored date stays.
    QTest::newRow("no such ISO day") << "2026-02-30"
                                     << "20250701";
    QTest::newRow("no digit") << "soon"
                              << "20250701";
    QTest::newRow("no such month") << "2026-13-01"
                                   << "20250701";
    // The three numbers would make a valid date; only what stands between them is wrong.
    QTest::newRow("letters as separators") << "31x12x2026"
                                           << "20250701";
    // Reading just the last three parts, 1.12.2026, would give a valid date, so the surplus part
    // must count as an error.
    QTest::newRow("a fourth part") << "3.1.12.2026"
                                   << "20250701";
    // The digits alone can be read as 31 December 2026; the trailing letter must not be dropped
    // silently.
    QTest::newRow("letter after the digits") << "31122026x"
                                             << "20250701";
}

void DlgContBaseImpostazioniBaseTest::datesAreReadOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    LibroContabile libro;
    QVERIFY(libro.valido());
    // The dialog works on these two local variables and OK writes into datiConta, which is why the
    // result is read there and not in the book. They are declared before the dialog so that they
    // outlive it.
    DatiBaseCartella datiBase = libro.cartella->GetDatiBase();
    DatiBaseConta datiConta = libro.motore->datiBaseConta;
    datiConta.DataInizio = QStringLiteral("20250701");
    DlgContBaseImpostazioniBase dialogo(datiBase, datiConta, *libro.motore, nullptr);
    // show() returns at once, unlike exec(), so the test goes on working with the open dialog.
    dialogo.createTabs();
    dialogo.show();
    QLineEdit* inizio = field(&dialogo, "dataInizioLineEdit");
    QVERIFY(inizio);
    inizio->setText(typed);
    const bool refused = stored == QLatin1String("20250701");
    QString box = QStringLiteral("(none)");
    // The answer must be ready before OK is pressed, because the message box opens during that
    // click. Accepted rows expect no box and arrange none.
    if (refused)
        answerMessageBox(box);
    QVERIFY(pressOk(&dialogo));
    QCOMPARE(datiConta.DataInizio, stored);
    if (refused) {
        // The person is told and the dialog stays open on the text.
        QVERIFY2(box.contains(QStringLiteral("Invalid date")), qPrintable(box));
        QVERIFY(box.contains(typed));
        QVERIFY(dialogo.isVisible());
        QCOMPARE(inizio->text(), typed);
    } else {
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    }
}

void DlgContBaseImpostazioniBaseTest::secondCurrencyOfAnIncomeExpenseFile()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(110, 140, 100));
    opzioni.lingua = QLocale::c();
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    // The premise of the test: this kind of file keeps a second currency.
    QVERIFY(libro.motore->datiBaseConta.ConMultidivisa);
    KivCartMgr documenti;
    libro.gestori.set(&documenti);
    CassaBaseWindow window(libro.cartella.get(), nullptr);
    // All fields are looked up before the first one is written, so a missing field ends the answer
    // with the dialog untouched.
    answerModal([](QWidget* modal) {
        QLineEdit* divisa = field(modal, "divisaBaseLineEdit");
        QLineEdit* divisa2 = field(modal, "currency2LineEdit");
        QLineEdit* cambio = field(modal, "exchangeRateLineEdit");
        QLineEdit* molt = field(modal, "multiplierLineEdit");
        if (!qobject_cast<DlgCassaBaseImpostazioniBase*>(modal) || !divisa || !divisa2 || !cambio
            || !molt)
            return false;
        divisa->setText(QStringLiteral("CHF"));
        divisa2->setText(QStringLiteral("eur"));
        // The rate is typed in the regional number format but stored with a point, as "1.05"
        // below.
        cambio->setText(CStringNumero::ConvSNumToIntNum(QStringLiteral("1.05")));
        molt->setText(QStringLiteral("1"));
        return pressOk(modal);
    });
    window.ProprietaFileModifica(0);
    const DatiBaseConta& dati = libro.motore->datiBaseConta;
    QCOMPARE(dati.DivisaBase, QStringLiteral("CHF"));
    QCOMPARE(dati.Divisa2, QStringLiteral("EUR"));
    QCOMPARE(dati.Divisa2_Cambio, QStringLiteral("1.05"));
    QCOMPARE(dati.Divisa2_Molt, QStringLiteral("1"));
    // The second-currency columns are headed by it.
    QCOMPARE(libro.motore->tabConti->GetColonna(1058).GetIntestazione2(), QStringLiteral("EUR*"));

    // A rate that is no number is refused before the dialog closes.
    QString box;
    // Two answers are nested: the outer one serves the dialog, the inner one the message that its
    // OK brings up. The inner one has to be set before pressOk.
    answerModal([&box](QWidget* modal) {
        QLineEdit* cambio = field(modal, "exchangeRateLineEdit");
        if (!cambio)
            return false;
        cambio->setText(QStringLiteral("x"));
        answerModal([&box](QWidget* message) {
            // A modal window that is no message box leaves the text empty, and the check for
            // "numeric" then fails.
            box = qobject_cast<QMessageBox*>(message) ? qobject_cast<QMessageBox*>(message)->text()
                                                      : QString();
            message->close();
            return true;
        });
        pressOk(modal);
        // Still open after the message: the test closes it.
        QTimer::singleShot(0, modal, [modal]() { qobject_cast<QDialog*>(modal)->reject(); });
        return true;
    });
    window.ProprietaFileModifica(0);
    QVERIFY2(box.contains(QStringLiteral("numeric")), qPrintable(box));
    // Neither the refused "x" nor closing the dialog afterwards may touch the rate stored before.
    QCOMPARE(libro.motore->datiBaseConta.Divisa2_Cambio, QStringLiteral("1.05"));
}

KIVARA_REGISTER_TEST(DlgContBaseImpostazioniBaseTest)
#include "tst_dlgcontbaseimpostazionibase.moc"
