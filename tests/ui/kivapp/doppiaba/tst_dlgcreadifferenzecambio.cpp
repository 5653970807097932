/*
 * Checks the dialog that asks for the date, the document number and the rate option of
 * exchange-rate difference transactions, and the window's command that opens it. dollarBooks()
 * supplies a file with a dollar account and, on request, dated rates. The tests set the widgets,
 * confirm, and read the outcome from GetParametri(), not from the record they passed in. init()
 * and cleanup() surround each test, since the message manager, the prompt and the fixed "today"
 * are shared by the whole process.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgcreadifferenzecambio.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace {

// Dollars bought at 0.4 on account 1000; dated rates at the ends of
// January, February and March 2023, and one dated row without currency.
ContDoppia* dollarBooks(std::unique_ptr<KivCartella>& cartella, bool dated = true)
{
    // The caller's cartella owns the file. The engine returned belongs to it and must not be used
    // after cartella is gone.
    cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    if (!motore)
        return nullptr;
    motore->datiBaseConta.DataInizio = QStringLiteral("20230101");
    motore->datiBaseConta.DataFine = QStringLiteral("20231231");
    // Gains on the exchange rate have their account in 8000 and losses in 8100. Both are added to
    // the chart below.
    motore->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    motore->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("8100");
    KDTabDati* conti = motore->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 1, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("CHF"));
    currencyAccount(conti, 2, QStringLiteral("8000"), QStringLiteral("4"), QStringLiteral("CHF"));
    currencyAccount(conti, 3, QStringLiteral("8100"), QStringLiteral("3"), QStringLiteral("CHF"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20230110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("2800"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("100"));
    set(mov, 0, 1372, QStringLiteral("0.4"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    // Row 0 of the rates has no date. With dated false it is the one rate left, and the dialog
    // finds nothing to offer as a historical rate.
    if (dated) {
        int riga = 1;
        // The dates are out of order, February before January, so taking the first or the last row
        // that fits would not be enough to find the latest rate.
        for (const char* data : { "20230228", "20230131", "20230331" }) {
            set(motore->tabCambi, riga, 1010, QStringLiteral("USD"));
            set(motore->tabCambi, riga, 1018, QStringLiteral("CHF"));
            set(motore->tabCambi, riga, 1019, QLatin1String(data));
            set(motore->tabCambi, riga, 1014, QStringLiteral("0.5"));
            // The three dates fill rows 1 to 3, which leaves riga at 4 for the row without
            // currency.
            ++riga;
        }
        set(motore->tabCambi, riga, 1019, QStringLiteral("20230310"));
    }
    return motore;
}

template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

// A language of the test: the dialog's texts marked, under the form's name only.
class MarkedForm : public QTranslator
{
public:
    // A null string tells Qt that this translator does not know the text, and the search goes on
    // to the source text. A text looked up under another context therefore stays without the "T:"
    // mark.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "DlgDoppiabaseCreaDifferenzeCambio") != 0)
            return QString();
        return QStringLiteral("T:") + QLatin1String(source);
    }
    // A QTranslator without loaded data counts as empty, and installTranslator() returns false for
    // an empty one.
    bool isEmpty() const override { return false; }
};

// Formats the date with the program's own conversion, so the comparison does not depend on one
// fixed date format.
QString shown(const char* data)
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(QLatin1String(data), QString());
}

} // namespace

// The options of the exchange-rate difference transactions and the
// Accounting menu command that asks them.
class DlgCreaDifferenzeCambioTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rateDateFollowsTheChosenDate();
    void noDatedRateDisablesTheOption();
    void emptyDateTakesToday();
    void commandCreatesTheTransactionsOnlyOnOk();
    void untouchedDialogHandsBackTheRecord_data();
    void textsAreTranslatedUnderTheFormName();
    void untouchedDialogHandsBackTheRecord();

private:
    MsgMgr* messaggi = nullptr;
    ScopedManagers* gestori = nullptr;
};

// QTest calls this before each test function, so every test starts with fresh managers and a fresh
// prompt.
void DlgCreaDifferenzeCambioTest::init()
{
    messaggi = new MsgMgr;
    messaggi->SetTestMode(true);
    gestori = new ScopedManagers;
    gestori->set(messaggi);
    // Takes the place of a prompt that would wait for a user.
    IUserPrompt::Set(std::make_unique<ScriptedUserPrompt>());
}

// QTest calls this after each test function, also after a failed one. gestori holds a pointer to
// messaggi, so it is deleted first.
void DlgCreaDifferenzeCambioTest::cleanup()
{
    IUserPrompt::Set(nullptr);
    delete gestori;
    delete messaggi;
    // Withdraws the fixed date that some tests set, so that 30 June 2023 does not carry over into
    // the next one.
    CDate::SetTodayForTest(QDate());
}

// The label shows the latest dated rate that is not later than the chosen date: 15 March gives 28
// February, 31 March gives its own rate and 15 January gives nothing. The colour tells how well it
// fits: none for the same day, blue for an older rate, red for an older rate on the last day of
// the period.
void DlgCreaDifferenzeCambioTest::rateDateFollowsTheChosenDate()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    Parametri_CalcolaDiffCambio p;
    p.usaCambiStorici = true;
    p.csData = QStringLiteral("20230315");
    p.csDocNumber = QStringLiteral("FX");
    p.csDataTransactionMax = QStringLiteral("20230110");
    DlgCreaDifferenzeCambio dialog(p, motore, nullptr);
    auto* box = child<QCheckBox>(dialog, "historicalExchangeRatesCheckBox");
    auto* label = child<QLabel>(dialog, "historicalExchangeRatesDate");
    auto* date = child<QDateEdit>(dialog, "exchangeRatesDateEdit");
    QVERIFY(box->isEnabled() && box->isChecked());
    QCOMPARE(label->text(), shown("20230228"));
    QCOMPARE(label->styleSheet(), QStringLiteral("color: blue;"));
    // Setting the date is enough to renew the label, with no OK in between.
    date->setDate(QDate(2023, 3, 31));
    QCOMPARE(label->text(), shown("20230331"));
    QCOMPARE(label->styleSheet(), QString());
    // The last day of the period with an older rate is red.
    date->setDate(QDate(2023, 12, 31));
    QCOMPARE(label->text(), shown("20230331"));
    QCOMPARE(label->styleSheet(), QStringLiteral("color: red;"));
    // Every rate is later: nothing to show. The row without currency
    // (10 March) never counts.
    date->setDate(QDate(2023, 1, 15));
    QCOMPARE(label->text(), QString());
    date->setDate(QDate(2023, 3, 12));
    QCOMPARE(label->text(), shown("20230228"));
    // Switching the option off empties the label. Switching it on again works it out from the date
    // still in the field, 12 March.
    box->setChecked(false);
    QCOMPARE(label->text(), QString());
    box->setChecked(true);
    QCOMPARE(label->text(), shown("20230228"));
    child<QLineEdit>(dialog, "docNumTextEdit")->setText(QStringLiteral("FX9"));
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(dialog.GetParametri().csData, QStringLiteral("20230312"));
    QCOMPARE(dialog.GetParametri().csDocNumber, QStringLiteral("FX9"));
    QVERIFY(dialog.GetParametri().usaCambiStorici);
    // The test sets this field in the record and nowhere else, so it must pass through the dialog
    // unchanged.
    QCOMPARE(dialog.GetParametri().csDataTransactionMax, QStringLiteral("20230110"));
}

// The record asks for historical rates, but the file has none with a date. The box is therefore
// both disabled and unchecked, and the confirmed record has the option off.
void DlgCreaDifferenzeCambioTest::noDatedRateDisablesTheOption()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella, false);
    QVERIFY(motore);
    Parametri_CalcolaDiffCambio p;
    p.usaCambiStorici = true;
    p.csData = QStringLiteral("20231231");
    DlgCreaDifferenzeCambio dialog(p, motore, nullptr);
    auto* box = child<QCheckBox>(dialog, "historicalExchangeRatesCheckBox");
    QVERIFY(!box->isEnabled());
    QVERIFY(!box->isChecked());
    QCOMPARE(child<QLabel>(dialog, "historicalExchangeRatesDate")->text(), QString());
    dialog.CmOk();
    QVERIFY(!dialog.GetParametri().usaCambiStorici);
    QCOMPARE(dialog.GetParametri().csData, QStringLiteral("20231231"));
}

// An empty date and a text that is no date, here month 13 and day 45, are treated alike: the field
// shows today and OK stores it as "20230630". Today is fixed, so the expected value does not
// change with the clock.
void DlgCreaDifferenzeCambioTest::emptyDateTakesToday()
{
    CDate::SetTodayForTest(QDate(2023, 6, 30));
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    for (const char* data : { "", "2023-13-45" }) {
        Parametri_CalcolaDiffCambio p;
        p.csData = QLatin1String(data);
        DlgCreaDifferenzeCambio dialog(p, motore, nullptr);
        QCOMPARE(child<QDateEdit>(dialog, "exchangeRatesDateEdit")->date(), QDate(2023, 6, 30));
        dialog.CmOk();
        QCOMPARE(dialog.GetParametri().csData, QStringLiteral("20230630"));
    }
}

// Triggers the command twice. Cancelled, it must leave the transactions and the stored options as
// they were. Confirmed, it adds one transaction, moves the window to it and stores the options.
void DlgCreaDifferenzeCambioTest::commandCreatesTheTransactionsOnlyOnOk()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    motore->RicalcolaTutto();
    DoppiaBaseWindow window(cartella.get(), nullptr);
    auto* azione = window.findChild<QAction*>(QStringLiteral("diffCambioAction"));
    QVERIFY(azione);
    const int righe = motore->tabMov->GetNrRighe();
    // The date proposed is the latest transaction's.
    QDate proposta;
    // Set before trigger(), which returns once the dialog has been answered. If no dialog came up,
    // proposta would stay an invalid date and the comparison below would fail.
    answerModal([&proposta](QWidget* modal) {
        auto* d = qobject_cast<DlgCreaDifferenzeCambio*>(modal);
        if (!d)
            return false;
        proposta = child<QDateEdit>(*d, "exchangeRatesDateEdit")->date();
        d->reject();
        return true;
    });
    azione->trigger();
    QCOMPARE(proposta, QDate(2023, 1, 10));
    QCOMPARE(motore->tabMov->GetNrRighe(), righe);
    QString salvati;
    // A missing key and an empty value both count as nothing stored.
    QVERIFY(!cartella->SysKey_GetValue(
                salvati, QStringLiteral("CREADIFFERENZECAMBIO"), QString(), QString())
        || salvati.isEmpty());

    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgCreaDifferenzeCambio*>(modal);
        if (!d)
            return false;
        child<QDateEdit>(*d, "exchangeRatesDateEdit")->setDate(QDate(2023, 12, 31));
        child<QLineEdit>(*d, "docNumTextEdit")->setText(QStringLiteral("FX1"));
        child<QDialogButtonBox>(*d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    // The 100 dollars entered at 0.4 are worth 40 francs, and at the current 0.5 they are worth
    // 50. There is one difference of 10 to post, hence one more row.
    QCOMPARE(motore->tabMov->GetNrRighe(), righe + 1);
    // The new row is looked up by its date and document number, so the test does not assume where
    // it was inserted.
    int trovata = -1;
    for (int r = 0; r < motore->tabMov->GetNrRighe(); ++r) {
        if (cell(motore->tabMov, r, 1010) == QLatin1String("20231231")
            && cell(motore->tabMov, r, 1011) == QLatin1String("FX1"))
            trovata = r;
    }
    QVERIFY(trovata >= 0);
    // The window shows the new transaction on its date.
    TabDatiView* vista = window.CurrentTabDatiView();
    QVERIFY(vista);
    QCOMPARE(vista->GetKivDataUnit()->GetId(), motore->tabMov->GetId());
    QCOMPARE(vista->currentRow(), trovata);
    QCOMPARE(vista->currentColumn().GetNrCampoDati(), 1010);
    // The options are kept for the next time.
    QVERIFY(cartella->SysKey_GetValue(
        salvati, QStringLiteral("CREADIFFERENZECAMBIO"), QString(), QString()));
    // The stored value is a whole XML document of type xmldata, and its root element is what
    // FromXml() reads back.
    QDomDocument doc;
    QVERIFY(doc.setContent(salvati));
    QCOMPARE(doc.doctype().name(), QStringLiteral("xmldata"));
    Parametri_CalcolaDiffCambio letti;
    letti.FromXml(doc.documentElement());
    QCOMPARE(letti.csData, QStringLiteral("20231231"));
    QCOMPARE(letti.csDocNumber, QStringLiteral("FX1"));

    // A file in one currency has no such command.
    std::unique_ptr<KivCartella> semplice = newBooks();
    QVERIFY(semplice);
    DoppiaBaseWindow altra(semplice.get(), nullptr);
    QVERIFY(!altra.findChild<QAction*>(QStringLiteral("diffCambioAction")));
}

void DlgCreaDifferenzeCambioTest::untouchedDialogHandsBackTheRecord_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("defaults") << 0;
    QTest::newRow("every field set") << 1;
    QTest::newRow("no dated rate for the option") << 2;
}

// OK is pressed on an untouched dialog, and the result must equal the record passed in, apart from
// the corrections made to atteso. Case 2 asks for historical rates in a file built without dated
// ones.
void DlgCreaDifferenzeCambioTest::untouchedDialogHandsBackTheRecord()
{
    QFETCH(int, caso);
    // Case 0 has no date and takes today's, which must be known for the comparison.
    CDate::SetTodayForTest(QDate(2023, 6, 30));
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella, caso != 2);
    QVERIFY(motore);
    Parametri_CalcolaDiffCambio p;
    if (caso != 0) {
        p.usaCambiStorici = true;
        p.csData = QStringLiteral("20230331");
        p.csDocNumber = QStringLiteral("FX-7");
        p.csDataTransactionMax = QStringLiteral("20230110");
        p.nrRigaInserimento = 7;
        p.csDescrizioneParametri = QStringLiteral("kept");
    }
    Parametri_CalcolaDiffCambio atteso;
    // Copying through XML leaves p as it was, for the separate check of the row number at the end.
    atteso.FromXml(p.ToXml());
    // The normalisations: today for no date, no dated rates for no rows.
    if (caso == 0)
        atteso.csData = QStringLiteral("20230630");
    if (caso == 2)
        atteso.usaCambiStorici = false;
    DlgCreaDifferenzeCambio dialog(p, motore, nullptr);
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgCreaDifferenzeCambio*>(modal);
        if (!d)
            return false;
        child<QDialogButtonBox>(*d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QCOMPARE(dialog.exec(), 1);
    const auto xml = [](const Parametri_CalcolaDiffCambio& r) {
        QDomDocument doc;
        doc.appendChild(doc.importNode(r.ToXml(), true));
        return doc.toString();
    };
    QCOMPARE(xml(dialog.GetParametri()), xml(atteso));
    // Compared on its own, so the row number is checked even if the XML does not contain it.
    QCOMPARE(dialog.GetParametri().nrRigaInserimento, p.nrRigaInserimento);
}

// The texts are set while the dialog is being built, so the translator must be installed before
// that and can be removed straight after. A text looked up under another name than the form's
// would come back without "T:". No engine is needed for this.
void DlgCreaDifferenzeCambioTest::textsAreTranslatedUnderTheFormName()
{
    MarkedForm lingua;
    QVERIFY(QCoreApplication::installTranslator(&lingua));
    DlgCreaDifferenzeCambio dialog(Parametri_CalcolaDiffCambio(), nullptr, nullptr);
    QCoreApplication::removeTranslator(&lingua);
    QCOMPARE(
        dialog.windowTitle(), QStringLiteral("T:Create transactions for exchange rate variation"));
    QCOMPARE(child<QLabel>(dialog, "label")->text(),
        QStringLiteral("T:Date of the transactions for the exchange rate differences"));
    QCOMPARE(child<QLabel>(dialog, "labelDocNum")->text(), QStringLiteral("T:Document number"));
    // The ampersand that marks the shortcut key is part of the source text, so a translation is
    // looked up with it.
    QCOMPARE(child<QCheckBox>(dialog, "historicalExchangeRatesCheckBox")->text(),
        QStringLiteral("T:&Use historical exchange rates (exchange rate rows with date)"));
}

KIVARA_REGISTER_TEST(DlgCreaDifferenzeCambioTest)
#include "tst_dlgcreadifferenzecambio.moc"
