/*
 * Checks the number format page against a record that the test owns and the page edits in place.
 * Values travel two ways: AggiornaDatiDialog() loads the record into the widgets, and
 * LeggiDatiDialog() writes the widgets back. The negative format is the exception, written as soon
 * as its row changes. The tests work the widgets and then look at the record's fields, or at its
 * whole XML where nothing at all may change.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "ui/dialogs/tabstilenumeri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QTest>

#include <memory>

namespace {

// A page over a record of its own, with its widgets.
struct Page
{
    // The page keeps working on the caller's record, so the record must outlive this object; the
    // tests declare it first.
    explicit Page(DatiStileReport& record)
        : page(std::make_unique<TabStileNumeri>(record, nullptr))
    {
        dividi = child<QCheckBox>("dividi1000CheckBox");
        centesimi = child<QCheckBox>("visualizzaCentesimiCheckBox");
        zero = child<QCheckBox>("visualizzaImportiZeroCheckBox");
        rosso = child<QCheckBox>("visualizzaRossoCheckBox");
        formatiZero = child<QComboBox>("importiZeroComboBox");
        negativi = child<QComboBox>("numeriNegativiComboBox");
    }

    // Gives null when the page has no child of that type and name, so the names used in the
    // constructor must match the page's object names.
    template <typename W> W* child(const char* name) const
    {
        return page->findChild<W*>(QLatin1String(name));
    }

    static QStringList texts(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    std::unique_ptr<TabStileNumeri> page;
    QCheckBox* dividi;
    QCheckBox* centesimi;
    QCheckBox* zero;
    QCheckBox* rosso;
    QComboBox* formatiZero;
    QComboBox* negativi;
};

// Turns the record into one text, so a single comparison covers whatever ToXml() writes, including
// values this page does not show.
QString xmlOf(const DatiStileReport& record)
{
    return record.ToXml().toDocument().toString();
}

} // namespace

// The number format page: what it shows of the record, what it writes at
// once and on OK, and an untouched OK giving the record back.
class TabStileNumeriTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordAsShown();
    void divideDisablesCentsWithoutUncheckingThem();
    void ownZeroFormatIsOfferedAndKept();
    void negativeFormatIsWrittenAtOnce();
    void untouchedOkGivesTheRecordBack_data();
    void untouchedOkGivesTheRecordBack();
};

void TabStileNumeriTest::defaultRecordAsShown()
{
    DatiStileReport record;
    Page p(record);
    QCOMPARE(p.page->windowTitle(), QStringLiteral("Number Formats"));
    QVERIFY(!p.dividi->isChecked());
    QVERIFY(p.centesimi->isChecked());
    QVERIFY(p.centesimi->isEnabled());
    QVERIFY(p.zero->isChecked());
    QVERIFY(p.formatiZero->isEnabled());
    QCOMPARE(Page::texts(p.formatiZero), (QStringList { "0.00", "-.-" }));
    // The default is row 1, not the first row, so this also shows that the page selected the
    // record's own format.
    QCOMPARE(p.formatiZero->currentText(), QStringLiteral("-.-"));
    QCOMPARE(Page::texts(p.negativi), (QStringList { "-100.00", "(100.00)", "100.00-" }));
    QCOMPARE(p.negativi->currentText(), QStringLiteral("-100.00"));
    QVERIFY(!p.rosso->isChecked());
}

// Dividing by a thousand makes cents pointless but must not lose the choice: the box is disabled
// with its tick kept, OK stores both flags as true, and a second click enables the box again.
void TabStileNumeriTest::divideDisablesCentsWithoutUncheckingThem()
{
    DatiStileReport record;
    Page p(record);
    p.dividi->click();
    QVERIFY(!p.centesimi->isEnabled());
    QVERIFY(p.centesimi->isChecked());
    // Written on OK only.
    QVERIFY(!record.dividiPerMille);
    p.zero->click();
    // The format for zero amounts can be chosen only while zero amounts are shown.
    QVERIFY(!p.formatiZero->isEnabled());
    p.formatiZero->setCurrentIndex(0);
    QVERIFY(p.page->LeggiDatiDialog());
    QVERIFY(record.dividiPerMille);
    QVERIFY(record.visualizzaCentesimi);
    QVERIFY(!record.visualizzaImportiZero);
    // The disabled combo box still gives its text.
    QCOMPARE(record.csFormatoZero, QStringLiteral("0.00"));
    p.dividi->click();
    QVERIFY(p.centesimi->isEnabled());
}

// A format outside the two standard ones, here "0", is added as a third row and selected, so that
// OK gives it back unchanged.
void TabStileNumeriTest::ownZeroFormatIsOfferedAndKept()
{
    DatiStileReport record;
    record.csFormatoZero = QStringLiteral("0");
    Page p(record);
    QCOMPARE(Page::texts(p.formatiZero), (QStringList { "0.00", "-.-", "0" }));
    QCOMPARE(p.formatiZero->currentText(), QStringLiteral("0"));
    QVERIFY(p.page->LeggiDatiDialog());
    QCOMPARE(record.csFormatoZero, QStringLiteral("0"));

    // Another record shown on the same page (a change of favourite) brings
    // its own format, and OK does not write the one shown before.
    record.csFormatoZero = QStringLiteral("0.00");
    p.page->AggiornaDatiDialog();
    // Loading again rebuilds the list: the added "0" is gone and three rows are two again.
    QCOMPARE(Page::texts(p.formatiZero), (QStringList { "0.00", "-.-" }));
    QCOMPARE(p.formatiZero->currentText(), QStringLiteral("0.00"));
    QVERIFY(p.page->LeggiDatiDialog());
    QCOMPARE(record.csFormatoZero, QStringLiteral("0.00"));
}

void TabStileNumeriTest::negativeFormatIsWrittenAtOnce()
{
    DatiStileReport record;
    record.csFormatoNumeroNegativo = QStringLiteral("-1,00");
    Page p(record);
    // Not one of the three: row 0 shown, the record kept.
    QCOMPARE(p.negativi->currentText(), QStringLiteral("-100.00"));
    QCOMPARE(record.csFormatoNumeroNegativo, QStringLiteral("-1,00"));
    // The change of row alone writes the record; no LeggiDatiDialog() is called in this test.
    p.negativi->setCurrentIndex(p.negativi->findText(QStringLiteral("(100.00)")));
    QCOMPARE(record.csFormatoNumeroNegativo, QStringLiteral("(100.00)"));
    // Row 0 is written this time because the row really changes, from 1 to 0. At the start it was
    // only shown, in place of a format the list lacks.
    p.negativi->setCurrentIndex(0);
    QCOMPARE(record.csFormatoNumeroNegativo, QStringLiteral("-100.00"));
}

void TabStileNumeriTest::untouchedOkGivesTheRecordBack_data()
{
    QTest::addColumn<bool>("dividi");
    QTest::addColumn<bool>("centesimi");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("rosso");
    QTest::addColumn<QString>("formatoZero");
    QTest::addColumn<QString>("negativo");
    QTest::newRow("defaults") << false << true << true << false << "-.-"
                              << "-100.00";
    // Each flag is the opposite of the one in the defaults row, so a flag that is skipped or fixed
    // to its default shows up.
    QTest::newRow("every field changed") << true << false << false << true << "0.00"
                                         << "100.00-";
    // The list cannot show "[100]" and falls back on its first row; OK must not write that row
    // over the record.
    QTest::newRow("values in no list") << true << true << false << false << ""
                                       << "[100]";
    QTest::newRow("own zero text") << false << false << true << true << "zero"
                                   << "(100.00)";
}

void TabStileNumeriTest::untouchedOkGivesTheRecordBack()
{
    QFETCH(bool, dividi);
    QFETCH(bool, centesimi);
    QFETCH(bool, zero);
    QFETCH(bool, rosso);
    QFETCH(QString, formatoZero);
    QFETCH(QString, negativo);
    // The balance sheet's options, with their style builders.
    ReportBilancioOpzioni opzioni(nullptr);
    // A reference, not a copy: the page then edits the record inside the options, together with
    // its builders.
    DatiStileReport& record = opzioni.parametriStile;
    record.dividiPerMille = dividi;
    record.visualizzaCentesimi = centesimi;
    record.visualizzaImportiZero = zero;
    record.visualizzaInRossoNegativi = rosso;
    record.csFormatoZero = formatoZero;
    record.csFormatoNumeroNegativo = negativo;
    // Taken before the page exists, so that a write made while the page is being built is caught
    // as well.
    const QString prima = xmlOf(record);
    {
        Page p(record);
        // Loads a second time, as a change of favourite does; filling the widgets again must not
        // count as an edit.
        p.page->AggiornaDatiDialog();
        QVERIFY(p.page->LeggiDatiDialog());
    }
    // The page is already destroyed here, so a write from its destructor would also make the texts
    // differ.
    QCOMPARE(xmlOf(record), prima);
}

KIVARA_REGISTER_TEST(TabStileNumeriTest)
#include "tst_tabstilenumeri.moc"
