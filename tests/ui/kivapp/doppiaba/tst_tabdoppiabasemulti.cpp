/*
 * Tests the foreign-currency page alone and as a tab of the file properties dialog. A test copies
 * the engine's DatiBaseConta, builds TabDoppiaBaseMulti on that copy, sets its widgets and calls
 * LeggiDatiDialog, which writes the choices back into the same copy. The copy and the engine
 * therefore have to outlive the page. The expected accounts and decimals follow from the rows that
 * books() enters, and the window test adds the step from an accepted dialog to the engine's data
 * and the undo history.
 */
#include "base/document/datibasecartella.h"
#include "base/services/impostazionibase.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiabaseimpostazionibase.h"
#include "ui/kivapp/doppiaba/tabdoppiabasemulti.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// Francs as base currency; accounts 1000 in dollars, 2800 equity, 8000
// revenue and 8100 expense in francs, 8200 expense in dollars; rates for
// dollars (3 decimals) and euros (no decimals set).
std::unique_ptr<KivCartella> books()
{
    // Ownership passes to the caller; the engine pointers taken from the result are borrowed and
    // last as long as it does.
    std::unique_ptr<KivCartella> cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    if (!motore)
        return nullptr;
    KDTabDati* conti = motore->tabConti;
    // The arguments after the table are the row, the account, its class and its currency. Class 2
    // is the equity account here, 3 an expense and 4 a revenue, and the page chooses its accounts
    // by class and currency.
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 1, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("CHF"));
    currencyAccount(conti, 2, QStringLiteral("8000"), QStringLiteral("4"), QStringLiteral("CHF"));
    currencyAccount(conti, 3, QStringLiteral("8100"), QStringLiteral("3"), QStringLiteral("CHF"));
    currencyAccount(conti, 4, QStringLiteral("8200"), QStringLiteral("3"), QStringLiteral("USD"));
    set(motore->tabCambi, 0, 1022, QStringLiteral("3"));
    set(motore->tabCambi, 1, 1010, QStringLiteral("EUR"));
    set(motore->tabCambi, 1, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 1, 1014, QStringLiteral("1.1"));
    return cartella;
}

// Looks a widget up by type and object name. A name that no longer fits gives null, and the tests
// use the result without checking it.
template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

// Reads the keys, not the shown texts. A combo with another kind of model gives an empty list,
// since the loop condition tests the pointer first.
QStringList keys(QComboBox* combo)
{
    auto* model = qobject_cast<KivPairModel*>(combo->model());
    QStringList out;
    for (int r = 0; model && r < model->rowCount(); ++r)
        out << model->kivGetKey(r);
    return out;
}

// Selects by key, because the key is what ends up in the data. The change of index is also the
// signal that makes the page react, for instance by proposing decimals.
void selectKey(QComboBox* combo, const QString& key)
{
    combo->setCurrentIndex(qobject_cast<KivPairModel*>(combo->model())->kivFindRowFromKey(key));
}

} // namespace

// The foreign-currency page of a double-entry file's properties, and the
// properties command of its window.
class TabDoppiaBaseMultiTest : public QObject
{
    Q_OBJECT

private slots:
    void accountsAndCurrenciesOffered();
    void decimalsFollowTheCurrency();
    void baseCurrencyTakesTheDocumentRounding_data();
    void baseCurrencyTakesTheDocumentRounding();
    void accountCaseFollowsTheFile();
    void propertiesCommandIsOneUndoStep();
    void noForeignCurrencyPageWithoutCurrencies();
};

void TabDoppiaBaseMultiTest::accountsAndCurrenciesOffered()
{
    std::unique_ptr<KivCartella> cartella = books();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // A copy, so nothing the page writes here reaches the engine.
    DatiBaseConta dati = motore->datiBaseConta;
    dati.ContoUtiliDiCambio = QStringLiteral("8000");
    dati.ContoPerditeDiCambio = QStringLiteral("8200"); // not in the base currency
    dati.Divisa2 = QStringLiteral("EUR");
    TabDoppiaBaseMulti page(dati, *motore, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Foreign currency"));
    auto* utili = child<QComboBox>(page, "accountProfitComboBox");
    auto* perdite = child<QComboBox>(page, "accountLossComboBox");
    auto* divisa = child<QComboBox>(page, "currency2ComboBox");
    // 1000 and 2800 are neither revenue nor expense, and 8200 is kept in dollars while the base is
    // francs. That leaves 8000 and 8100.
    QCOMPARE(keys(utili), QStringList({ "8000", "8100" }));
    QCOMPARE(keys(utili).size(), keys(perdite).size());
    QVERIFY(keys(divisa).contains(QStringLiteral("USD")));
    QVERIFY(keys(divisa).contains(QStringLiteral("EUR")));
    QCOMPARE(utili->currentIndex(), 0);
    // 8200 is not offered, so no row is selected and the index is -1. Reading the page then stores
    // an empty account, as checked below.
    QCOMPARE(perdite->currentIndex(), -1);
    QCOMPARE(keys(divisa).at(divisa->currentIndex()), QStringLiteral("EUR"));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(dati.ContoUtiliDiCambio, QStringLiteral("8000"));
    QCOMPARE(dati.ContoPerditeDiCambio, QString());
    QCOMPARE(dati.Divisa2, QStringLiteral("EUR"));
    // A text typed that selects no row is not taken: the current row counts.
    utili->setEditText(QStringLiteral("9999"));
    divisa->setEditText(QStringLiteral("XYZ"));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(dati.ContoUtiliDiCambio, QStringLiteral("8000"));
    QCOMPARE(dati.Divisa2, QStringLiteral("EUR"));
}

void TabDoppiaBaseMultiTest::decimalsFollowTheCurrency()
{
    std::unique_ptr<KivCartella> cartella = books();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    DatiBaseConta dati = motore->datiBaseConta;
    dati.Divisa2.clear();
    // 5 differs from the 3 decimals set for dollars, so a proposal made while the page is filled
    // would be noticed.
    dati.ArrotondaDivisa2.setDecimals(5);
    TabDoppiaBaseMulti page(dati, *motore, nullptr);
    auto* decimali = child<QSpinBox>(page, "decimalPointsSpinBox");
    // Filling the page proposes nothing.
    QCOMPARE(decimali->value(), 5);
    selectKey(child<QComboBox>(page, "currency2ComboBox"), QStringLiteral("USD"));
    // The dollar row of the rates has its decimals set to 3, and choosing the currency copies that
    // number.
    QCOMPARE(decimali->value(), 3);
    selectKey(child<QComboBox>(page, "currency2ComboBox"), QStringLiteral("EUR"));
    // The euro row has no decimals, so the general setting for currency amounts is proposed
    // instead of keeping the 3 from dollars.
    QCOMPARE(decimali->value(), ImpostazioniBase().DecimalAmountCurrency);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(dati.ArrotondaDivisa2.decimals(), ImpostazioniBase().DecimalAmountCurrency);
}

void TabDoppiaBaseMultiTest::baseCurrencyTakesTheDocumentRounding_data()
{
    QTest::addColumn<QString>("divisa");
    // The base currency as listed among the rates, chosen as second one.
    QTest::newRow("euro as both") << QStringLiteral("EUR");
    // A file without base currency and no second one: the two still agree.
    QTest::newRow("neither set") << QString();
}

void TabDoppiaBaseMultiTest::baseCurrencyTakesTheDocumentRounding()
{
    QFETCH(QString, divisa);
    std::unique_ptr<KivCartella> cartella = books();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    DatiBaseConta dati = motore->datiBaseConta;
    dati.DivisaBase = divisa;
    dati.Divisa2 = divisa;
    // Both this rounding and the 6 decimals entered below are to be thrown away: when the second
    // currency equals the base, the document's rounding counts.
    dati.ArrotondaDivisa2 = CArrotonda(4, CArrotonda::ARROT_HALF_EVEN);
    TabDoppiaBaseMulti page(dati, *motore, nullptr);
    child<QSpinBox>(page, "decimalPointsSpinBox")->setValue(6);
    // Guards the test itself: if the document already used 6 decimals, the result could not show
    // that the typed value was replaced.
    QVERIFY(cartella->GetDatiBase().GetArrotondaImporto().decimals() != 6);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(dati.Divisa2, divisa);
    QVERIFY(dati.ArrotondaDivisa2 == cartella->GetDatiBase().GetArrotondaImporto());
    // Reading the page also puts the spin box right, so the user does not go on seeing the 6 that
    // was discarded.
    QCOMPARE(child<QSpinBox>(page, "decimalPointsSpinBox")->value(),
        cartella->GetDatiBase().GetArrotondaImporto().decimals());
}

void TabDoppiaBaseMultiTest::accountCaseFollowsTheFile()
{
    std::unique_ptr<KivCartella> cartella = books();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Goes into row 5, after the five accounts that books() puts into rows 0 to 4. It is an
    // expense in francs, so it is offered for exchange losses.
    currencyAccount(
        motore->tabConti, 5, QStringLiteral("fx"), QStringLiteral("3"), QStringLiteral("CHF"));
    for (bool minuscolo : { false, true }) {
        DatiBaseConta dati = motore->datiBaseConta;
        dati.ConContiMinuscolo = minuscolo;
        TabDoppiaBaseMulti page(dati, *motore, nullptr);
        const QStringList conti = keys(child<QComboBox>(page, "accountLossComboBox"));
        // Searched without regard to case, because this test does not settle how the list itself
        // spells the account.
        const int riga = conti.indexOf(
            QRegularExpression(QStringLiteral("fx"), QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(riga >= 0, qPrintable(conti.join('|')));
        child<QComboBox>(page, "accountLossComboBox")->setCurrentIndex(riga);
        QVERIFY(page.LeggiDatiDialog());
        // With lower case allowed the key is stored as listed; without it, "fx" is stored as "FX".
        QCOMPARE(dati.ContoPerditeDiCambio, minuscolo ? conti.at(riga) : conti.at(riga).toUpper());
    }
}

void TabDoppiaBaseMultiTest::propertiesCommandIsOneUndoStep()
{
    std::unique_ptr<KivCartella> cartella = books();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    motore->datiBaseConta.Divisa2 = QStringLiteral("USD");
    // Room for undo steps is made and the history emptied, so the counts below start from 0.
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    cartella->GetStoriaUndo().VuotaUndo();
    DoppiaBaseWindow window(cartella.get(), nullptr);
    // Arms the answer for the next dialog, so it has to be called anew before each properties
    // command. ok is captured by value because the inner function runs after this call has
    // returned.
    const auto answer = [](bool ok) {
        answerModal([ok](QWidget* modal) {
            auto* d = qobject_cast<DlgDoppiaBaseImpostazioniBase*>(modal);
            auto* multi = modal->findChild<TabDoppiaBaseMulti*>();
            // d is tested before it is used for the tab lookup. Index 3 makes the foreign-currency
            // page the fourth tab.
            if (!d || !multi || d->tabWidget()->indexOf(multi) != 3)
                return false;
            selectKey(child<QComboBox>(*multi, "currency2ComboBox"), QStringLiteral("EUR"));
            selectKey(child<QComboBox>(*multi, "accountProfitComboBox"), QStringLiteral("8000"));
            if (ok)
                d->buttonBox()->button(QDialogButtonBox::Ok)->click();
            else
                d->reject();
            return true;
        });
    };
    answer(false);
    window.ProprietaFileModifica(0);
    QCOMPARE(motore->datiBaseConta.Divisa2, QStringLiteral("USD"));
    // A cancelled dialog must leave neither a changed value nor an entry in the history.
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 0);
    answer(true);
    window.ProprietaFileModifica(0);
    QCOMPARE(motore->datiBaseConta.Divisa2, QStringLiteral("EUR"));
    QCOMPARE(motore->datiBaseConta.ContoUtiliDiCambio, QStringLiteral("8000"));
    QVERIFY(cartella->IsModified());
    // Two fields were changed, yet they count as one step, so a single undo takes the user back to
    // the state before the dialog.
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 1);
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(motore->datiBaseConta.Divisa2, QStringLiteral("USD"));
}

void TabDoppiaBaseMultiTest::noForeignCurrencyPageWithoutCurrencies()
{
    // These books come from newBooks and not from newCurrencyBooks, which is what makes the page
    // disappear.
    std::unique_ptr<KivCartella> cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The dialog is built on copies of both data sets. They are declared before it, so they are
    // destroyed after it.
    DatiBaseCartella datiBase = cartella->GetDatiBase();
    DatiBaseConta dati = motore->datiBaseConta;
    DlgDoppiaBaseImpostazioniBase dialog(datiBase, dati, *motore, nullptr);
    // The tabs are made by this call and not by the constructor alone, so it must come before they
    // are counted.
    dialog.createTabs();
    QStringList titles;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        titles << dialog.tabWidget()->tabText(i);
    // The order matters as well as the names: "Other" stands at index 3 here, the place the
    // foreign-currency page takes in the test above.
    QCOMPARE(titles, (QStringList { "Base", "Options", "Address", "Other", "Password", "Texts" }));
    QVERIFY(!dialog.findChild<TabDoppiaBaseMulti*>());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("File and accounting properties"));
}

KIVARA_REGISTER_TEST(TabDoppiaBaseMultiTest)
#include "tst_tabdoppiabasemulti.moc"
