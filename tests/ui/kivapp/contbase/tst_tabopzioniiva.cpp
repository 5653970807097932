/*
 * Checks how a VAT options record travels through the page's widgets and back, and then through
 * the whole report dialog. The page tests build a small book, fill a RiassuntoIva_Parametri,
 * construct the page over it and find the widgets by object name. The page writes into that same
 * record when it is read, so checks on the record come after read(). The last test presses OK in
 * the modal dialog instead and compares the two records as XML text.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/contbase/dlgriassuntoiva.h"
#include "ui/kivapp/contbase/tabopzioniiva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QPushButton>
#include <QTest>

namespace {

// VAT codes V1 (with a description) and V2 (without), groups G1 and G2.
struct VatBook : LibroContabile
{
    // Leaves the book as the base made it when there is no engine or no VAT code table. The tests
    // check valido() before they use the engine.
    VatBook()
    {
        if (!motore || !motore->tabIvaCod)
            return;
        // The lists are later compared entry by entry, so codes already in the table would turn up
        // as extra entries.
        svuota(motore->tabIvaCod);
        // The filled column decides where a row is offered: one with a code in 1011 appears in the
        // code list, one with an id in 1010 in the group list.
        aggiungi(motore->tabIvaCod, { { 1011, "V1" }, { 1012, "Sales" }, { 1014, "G1" } });
        // No 1012 cell here, so the list entry must be "V2" alone, with no trailing space, next to
        // "V1 Sales".
        aggiungi(motore->tabIvaCod, { { 1011, "V2" }, { 1014, "G2" } });
        aggiungi(motore->tabIvaCod, { { 1010, "G1" }, { 1012, "Group one" } });
        aggiungi(motore->tabIvaCod, { { 1010, "G2" }, { 1012, "Group two" } });
    }
};

// Gives null when no descendant of type W has that object name. The callers use the result at
// once, so the names must match the widgets' object names exactly.
template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A page that the test can read back, as the dialog does on OK.
struct Page : TabOpzioniIva
{
    using TabOpzioniIva::TabOpzioniIva;
    // Passes on the page's own result, so a test can require that the read succeeded before it
    // looks at the record.
    bool read() { return LeggiDatiDialog(); }
    void refresh() { AggiornaDatiDialog(); }
};

// The deep import gives doc its own copy of the element with its children. As text, two records
// can be compared in one step, and a failure prints both.
QString xml(const ParametriDlgXML& record)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(record.ToXml(), true));
    return doc.toString();
}

} // namespace

// The VAT options page and the VAT report dialog it sits in.
class TabOpzioniIvaTest : public QObject
{
    Q_OBJECT

private slots:
    void listsOfCodesGroupsAndColumns();
    void sortColumnNotListedStoresZero();
    void partialReportIsForACodeOrAGroup();
    void ownGroupingOffKeepsTheChosenGroup();
    void fileWithoutVatKeepsTheCodes();
    void storedCodeOrGroupNotOfferedShowsTheEmptyEntry();
    void untouchedDialogHandsBackTheRecord_data();
    void untouchedDialogHandsBackTheRecord();
};

void TabOpzioniIvaTest::listsOfCodesGroupsAndColumns()
{
    VatBook b;
    QVERIFY(b.valido());
    RiassuntoIva_Parametri p;
    // read() writes into this p, so the record is declared before the page and outlives it.
    Page page(b.motore, p, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("VAT/Sales tax"));
    QCOMPARE(
        items(child<QComboBox>(page, "onlyCodeComboBox")), QStringList({ "", "V1 Sales", "V2" }));
    QCOMPARE(items(child<QComboBox>(page, "onlyGroupComboBox")),
        QStringList({ "", "G1 Group one", "G2 Group two" }));
    auto* sort = child<QComboBox>(page, "SortTransactionsComboBox");
    QCOMPARE(sort->itemText(0), QString());
    QVERIFY(sort->count() > 5);
    // The date column is the default and is shown.
    QVERIFY(!sort->currentText().isEmpty());
    QVERIFY(page.read());
    // A default record comes back with the date column's number, although nobody touched the combo
    // box.
    QCOMPARE(p.periodo.ncdCampoPerSort, 1010);
}

// 98765 matches no entry of the sort list, so the combo box falls back to index 0, the blank
// entry, and reading that gives 0. The unknown number is not kept.
void TabOpzioniIvaTest::sortColumnNotListedStoresZero()
{
    VatBook b;
    QVERIFY(b.valido());
    RiassuntoIva_Parametri p;
    p.periodo.ncdCampoPerSort = 98765;
    Page page(b.motore, p, nullptr);
    QCOMPARE(child<QComboBox>(page, "SortTransactionsComboBox")->currentIndex(), 0);
    QVERIFY(page.read());
    QCOMPARE(p.periodo.ncdCampoPerSort, 0);
}

// The two single-report boxes exclude each other, and a group report needs the own grouping. The
// page applies these rules while it loads the record, not just on a click, so a contradictory
// record comes back corrected.
void TabOpzioniIvaTest::partialReportIsForACodeOrAGroup()
{
    VatBook b;
    QVERIFY(b.valido());
    {
        // A group report always uses the own grouping.
        RiassuntoIva_Parametri p;
        // These two flags contradict each other. The group report wins: the grouping box is shown
        // checked and read() sets gruppiUtente to true.
        p.singoloGruppo = true;
        p.gruppiUtente = false;
        p.csSingoloGruppo = QStringLiteral("G2");
        Page page(b.motore, p, nullptr);
        QVERIFY(child<QCheckBox>(page, "UseOwnGroupingCheckBox")->isChecked());
        QVERIFY(child<QComboBox>(page, "onlyGroupComboBox")->isEnabled());
        QVERIFY(!child<QComboBox>(page, "onlyCodeComboBox")->isEnabled());
        QVERIFY(page.read());
        QVERIFY(p.gruppiUtente);
        QCOMPARE(p.csSingoloGruppo, QStringLiteral("G2"));
    }
    {
        // Both singles: only the group stays.
        RiassuntoIva_Parametri p;
        p.singoloCodice = true;
        p.singoloGruppo = true;
        p.csSingoloCodice = QStringLiteral("V1");
        Page page(b.motore, p, nullptr);
        QVERIFY(!child<QCheckBox>(page, "OnlyCodeCheckBox")->isChecked());
        QVERIFY(child<QCheckBox>(page, "OnlyGroupcheckBox")->isChecked());
        QVERIFY(page.read());
        QVERIFY(!p.singoloCodice);
        QVERIFY(p.singoloGruppo);
        // The code is kept although its box is off.
        QCOMPARE(p.csSingoloCodice, QStringLiteral("V1"));
        // Choosing the code again switches the group off.
        child<QCheckBox>(page, "OnlyCodeCheckBox")->click();
        // The boxes and their combo boxes move together: the combo box of the report switched off
        // is disabled, that of the chosen one enabled.
        QVERIFY(!child<QCheckBox>(page, "OnlyGroupcheckBox")->isChecked());
        QVERIFY(!child<QComboBox>(page, "onlyGroupComboBox")->isEnabled());
        QVERIFY(child<QComboBox>(page, "onlyCodeComboBox")->isEnabled());
    }
}

// The dependency also runs the other way: without the own grouping there can be no group report,
// so its box goes off as well. The disabled combo box keeps its entry, and read() still stores
// "G1", so the choice is not lost.
void TabOpzioniIvaTest::ownGroupingOffKeepsTheChosenGroup()
{
    VatBook b;
    QVERIFY(b.valido());
    RiassuntoIva_Parametri p;
    p.gruppiUtente = true;
    p.singoloGruppo = true;
    p.csSingoloGruppo = QStringLiteral("G1");
    Page page(b.motore, p, nullptr);
    // The box starts checked because gruppiUtente is true, so a single click switches it off.
    child<QCheckBox>(page, "UseOwnGroupingCheckBox")->click();
    QVERIFY(!child<QCheckBox>(page, "OnlyGroupcheckBox")->isChecked());
    QVERIFY(!child<QComboBox>(page, "onlyGroupComboBox")->isEnabled());
    QCOMPARE(
        child<QComboBox>(page, "onlyGroupComboBox")->currentText(), QStringLiteral("G1 Group one"));
    QVERIFY(page.read());
    QVERIFY(!p.gruppiUtente);
    QVERIFY(!p.singoloGruppo);
    QCOMPARE(p.csSingoloGruppo, QStringLiteral("G1"));
}

// Without a VAT table both lists have no entries at all, not even the empty one. There is then
// nothing to read from them, and read() leaves the stored code and group as they were.
void TabOpzioniIvaTest::fileWithoutVatKeepsTheCodes()
{
    OpzioniCreaCartella senzaIva(CartellaAppDes(100, 100, 100));
    senzaIva.lingua = QLocale::c();
    LibroContabile b(senzaIva);
    QVERIFY(b.valido());
    // The test depends on the table being absent, so this is settled before the page is built.
    QVERIFY(!b.motore->tabIvaCod);
    RiassuntoIva_Parametri p;
    p.csSingoloCodice = QStringLiteral("OLD");
    p.csSingoloGruppo = QStringLiteral("GOLD");
    Page page(b.motore, p, nullptr);
    QCOMPARE(child<QComboBox>(page, "onlyCodeComboBox")->count(), 0);
    QCOMPARE(child<QComboBox>(page, "onlyGroupComboBox")->count(), 0);
    QVERIFY(page.read());
    QCOMPARE(p.csSingoloCodice, QStringLiteral("OLD"));
    QCOMPARE(p.csSingoloGruppo, QStringLiteral("GOLD"));
}

// Unlike a file without VAT, a file with a table replaces what it cannot find: "V9" and "G9"
// select index 0 and read back as empty strings. The flag singoloCodice is not touched by this.
void TabOpzioniIvaTest::storedCodeOrGroupNotOfferedShowsTheEmptyEntry()
{
    VatBook b;
    QVERIFY(b.valido());
    RiassuntoIva_Parametri p;
    p.singoloCodice = true;
    p.csSingoloCodice = QStringLiteral("V9");
    p.csSingoloGruppo = QStringLiteral("G9");
    Page page(b.motore, p, nullptr);
    auto* codici = child<QComboBox>(page, "onlyCodeComboBox");
    auto* gruppi = child<QComboBox>(page, "onlyGroupComboBox");
    QCOMPARE(codici->currentIndex(), 0);
    QCOMPARE(gruppi->currentIndex(), 0);
    QCOMPARE(items(codici), QStringList({ "", "V1 Sales", "V2" }));
    QVERIFY(page.read());
    QCOMPARE(p.csSingoloCodice, QString());
    QCOMPARE(p.csSingoloGruppo, QString());
    QVERIFY(p.singoloCodice);
    // A code the user picks is stored.
    codici->setCurrentIndex(1);
    QVERIFY(page.read());
    // Entry 1 is shown as "V1 Sales", but what goes into the record is the code without the
    // description.
    QCOMPARE(p.csSingoloCodice, QStringLiteral("V1"));
}

void TabOpzioniIvaTest::untouchedDialogHandsBackTheRecord_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("defaults") << 0;
    QTest::newRow("every field set") << 1;
    QTest::newRow("values not offered") << 2;
}

// Opens the dialog and presses OK without changing anything. A field that the dialog drops, resets
// or rewrites shows up as a difference in the XML.
void TabOpzioniIvaTest::untouchedDialogHandsBackTheRecord()
{
    QFETCH(int, caso);
    VatBook b;
    QVERIFY(b.valido());
    // Fixed dates for the accounting year, so that the period of case 1, February and March 2026,
    // lies inside it.
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    RiassuntoIva_Parametri p;
    if (caso == 1) {
        // Flipping the flags makes them differ from their defaults whatever those are, so a field
        // that falls back to its default is noticed.
        p.includiMov = !p.includiMov;
        p.includiConti = !p.includiConti;
        p.includiCodici = !p.includiCodici;
        p.includiPerc = !p.includiPerc;
        p.tieniGruppiVuoti = !p.tieniGruppiVuoti;
        // The grouping goes with the single group and singoloCodice is left alone. A contradictory
        // set would be corrected by the page and would not come back unchanged.
        p.gruppiUtente = true;
        p.singoloGruppo = true;
        p.csSingoloGruppo = QStringLiteral("G2");
        p.csSingoloCodice = QStringLiteral("V2");
        p.periodo.ncdCampoPerSort = 1012;
        p.periodo.periodoSpecificato = true;
        p.periodo.csPeriodo_DataInizio = QStringLiteral("20260201");
        p.periodo.csPeriodo_DataFine = QStringLiteral("20260331");
    } else if (caso == 2) {
        p.csSingoloCodice = QStringLiteral("GONE");
        p.csSingoloGruppo = QStringLiteral("GONE");
        p.periodo.ncdCampoPerSort = 98765;
    }
    RiassuntoIva_Parametri atteso;
    // The expected record is copied before the dialog runs, because the dialog writes into p. The
    // copy goes through XML, the same form in which the two are compared.
    atteso.FromXml(p.ToXml());
    // A code, group or sort column not offered reads back as the empty
    // entry.
    if (caso == 2) {
        atteso.periodo.ncdCampoPerSort = 0;
        atteso.csSingoloCodice.clear();
        atteso.csSingoloGruppo.clear();
    }
    DlgRiassuntoIva dialog(b.motore, p, nullptr);
    // Has to be in place before exec(), which does not return until the dialog is closed. A modal
    // widget of another type is left alone and reported with false.
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgRiassuntoIva*>(modal);
        if (!d)
            return false;
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // 1 is QDialog::Accepted: OK was taken and not refused.
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(xml(p), xml(atteso));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
// Without it the class would lack its meta-object code, through which QTest finds the slots.
KIVARA_REGISTER_TEST(TabOpzioniIvaTest)
#include "tst_tabopzioniiva.moc"
