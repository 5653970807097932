/*
 * Checks when a journal built with one set of parameters can serve a request made with another,
 * and how those parameters are written to XML and read back. The rebuild table holds pairs of
 * functions that each alter a default JournalTransactionsParam, and needRecalc asks the built one
 * whether the requested one forces a rebuild. The XML tests pass objects through ToXml and
 * FromXml, covering stored fields, missing fields and those that live only in memory. A new field
 * needs a decision on both sides: whether it affects NeedRecalc and whether it is stored.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"

#include <QDomDocument>
#include <QSet>
#include <QTest>

#include <functional>

// Lets QVariant carry the function type, which QTest needs for a data column. The macro must stand
// at global scope, so it names the full type and not the alias declared below.
Q_DECLARE_METATYPE(std::function<void(JournalTransactionsParam&)>)

namespace {

using Change = std::function<void(JournalTransactionsParam&)>;

// Starts from a default object each time, so a table row states only what differs from the
// defaults.
JournalTransactionsParam changed(const Change& change)
{
    JournalTransactionsParam p;
    change(p);
    return p;
}

QString xmlText(const JournalTransactionsParam& p)
{
    QDomDocument doc;
    // ToXml returns a node of another document, so it is imported with all its children before
    // being attached. The -1 leaves out all added whitespace, which makes two texts comparable.
    doc.appendChild(doc.importNode(p.ToXml(), true));
    return doc.toString(-1);
}

} // namespace

// Whether a built journal can serve a request, and the stored form of the
// parameters.
class JournalTransactionsParamTest : public QObject
{
    Q_OBJECT

private slots:
    void needRecalc_data();
    void needRecalc();
    void presetsServeEachOther();
    void xmlRoundTripKeepsEveryStoredField();
    void xmlReadsChildOrElementAndKeepsMissingFields();
    void memoryOnlyFieldsAreNotStored();
};

void JournalTransactionsParamTest::needRecalc_data()
{
    QTest::addColumn<Change>("built");
    QTest::addColumn<Change>("requested");
    QTest::addColumn<bool>("rebuild");

    // Leaves the defaults as they are; rows use it for the side that asks for, or has, nothing
    // special.
    const Change none = [](JournalTransactionsParam&) {};
    QTest::newRow("same defaults") << none << none << false;
    QTest::newRow("transactions asked, missing")
        << none << Change([](JournalTransactionsParam& p) { p.addTransactions = true; }) << true;
    // The check is one-way for most flags: a journal that holds more than was asked can serve the
    // request, one that holds less cannot.
    QTest::newRow("transactions present, not asked")
        << Change([](JournalTransactionsParam& p) { p.addTransactions = true; }) << none << false;
    QTest::newRow("VAT info asked")
        << none << Change([](JournalTransactionsParam& p) { p.addVatInfo = true; }) << true;
    QTest::newRow("cost centres asked") << none << Change([](JournalTransactionsParam& p) {
        p.addSeparateLineForCostCenters = true;
    }) << true;
    // Budget opening amounts are the exception among the flags: a difference in either direction
    // forces a rebuild, as this row and the next show.
    QTest::newRow("budget opening off in the request")
        << none << Change([](JournalTransactionsParam& p) { p.addBudgetOpeningAmounts = false; })
        << true;
    QTest::newRow("budget opening on in the request")
        << Change([](JournalTransactionsParam& p) { p.addBudgetOpeningAmounts = false; }) << none
        << true;
    QTest::newRow("account info asked")
        << none << Change([](JournalTransactionsParam& p) { p.addAccountInfo = true; }) << true;
    QTest::newRow("balance check asked")
        << none << Change([](JournalTransactionsParam& p) { p.checkBalances = true; }) << true;
    // Currency is on by default, so the built journal already holds more than this request needs.
    QTest::newRow("transaction currency off in the request")
        << none << Change([](JournalTransactionsParam& p) { p.addTransactionCurrency = false; })
        << false;
    QTest::newRow("other variant selection")
        << none << Change([](JournalTransactionsParam& p) { p.budgetVariantSelection = "A"; })
        << true;
    QTest::newRow("previous years asked, none built")
        << none << Change([](JournalTransactionsParam& p) { p.includiAnnoPrecedente = true; })
        << true;
    // Two previous years are built. A request for one fits inside them, a request for three does
    // not, and a request for none is served as well.
    const Change two = [](JournalTransactionsParam& p) {
        p.includiAnnoPrecedente = true;
        p.maxNrAnniPrecedenti = 2;
    };
    QTest::newRow("two built, one asked") << two << Change([](JournalTransactionsParam& p) {
        p.includiAnnoPrecedente = true;
        p.maxNrAnniPrecedenti = 1;
    }) << false;
    QTest::newRow("two built, three asked") << two << Change([](JournalTransactionsParam& p) {
        p.includiAnnoPrecedente = true;
        p.maxNrAnniPrecedenti = 3;
    }) << true;
    QTest::newRow("previous years built, not asked") << two << none << false;
    const Change toJune
        = [](JournalTransactionsParam& p) { p.periodoBudget.SetPeriodo("20260101", "20260630"); };
    QTest::newRow("later budget end") << toJune << Change([](JournalTransactionsParam& p) {
        p.periodoBudget.SetPeriodo("20260101", "20261231");
    }) << true;
    // Only the end of the budget period counts. Built to 20260630, the journal serves a request
    // ending 20260331 even though that request starts a year earlier.
    QTest::newRow("earlier budget end") << toJune << Change([](JournalTransactionsParam& p) {
        p.periodoBudget.SetPeriodo("20250101", "20260331");
    }) << false;
    QTest::newRow("equal end, other start") << toJune << Change([](JournalTransactionsParam& p) {
        p.periodoBudget.SetPeriodo("20250101", "20260630");
    }) << false;
    const Change serie = [](JournalTransactionsParam& p) { p.soloCampiSerie = true; };
    // A journal with only the series columns cannot supply whole lines, while whole lines contain
    // the series columns.
    QTest::newRow("series columns only, whole lines asked") << serie << none << true;
    QTest::newRow("whole lines, series columns asked") << none << serie << false;
    QTest::newRow("series columns only, asked so") << serie << serie << false;
    // The ids are copied into a set inside the function. An initializer_list does not own its
    // elements, so capturing it directly would leave a dangling reference by the time the row
    // runs.
    const auto conti = [](std::initializer_list<QString> ids) {
        return Change([ids = QSet<QString>(ids)](JournalTransactionsParam& p) { p.soloConti = ids; });
    };
    const Change due = conti({ "1000", "2000" });
    // An empty account set means all accounts, so it is the widest request and not the narrowest.
    QTest::newRow("some accounts, all asked") << due << none << true;
    QTest::newRow("all accounts, some asked") << none << due << false;
    QTest::newRow("some accounts, one of them asked") << due << conti({ "2000" }) << false;
    // The requested accounts must be a subset of the built ones: 2000 is there but 3000 is not, so
    // the journal is rebuilt.
    QTest::newRow("some accounts, another asked") << due << conti({ "2000", "3000" }) << true;
    QTest::newRow("previous columns differ only")
        << none << Change([](JournalTransactionsParam& p) { p.usePreviousColumns = false; })
        << false;
}

void JournalTransactionsParamTest::needRecalc()
{
    QFETCH(Change, built);
    QFETCH(Change, requested);
    // The built parameters are the receiver and the request is the argument. Swapping them would
    // reverse the one-way rows.
    QTEST(changed(built).NeedRecalc(changed(requested)), "rebuild");
}

void JournalTransactionsParamTest::presetsServeEachOther()
{
    const JournalTransactionsParam scheda = JournalTransactionsParam::GetParamSchedaConto();
    const JournalTransactionsParam clienti = JournalTransactionsParam::GetParamClientiFornitori();
    QVERIFY(scheda.addSegmenti && scheda.addBudget && !scheda.includiAnnoPrecedente);
    QCOMPARE(scheda.maxNrAnniPrecedenti, 0);
    QVERIFY(!clienti.addSegmenti && !clienti.addBudget);
    QCOMPARE(clienti.maxNrAnniPrecedenti, 1);
    // Works in one direction only: scheda has the segments and budget that clienti does without,
    // so clienti cannot serve scheda. The year limit of 1 against 0 does not force a rebuild by
    // itself.
    QVERIFY(!scheda.NeedRecalc(clienti));
    QVERIFY(clienti.NeedRecalc(scheda));
}

void JournalTransactionsParamTest::xmlRoundTripKeepsEveryStoredField()
{
    JournalTransactionsParam p;
    p.addAccountInfo = true;
    p.addBudget = true;
    p.addOpeningAmounts = false;
    p.addSeparateLineForCostCenters = true;
    p.addSegmenti = true;
    p.addTransactions = true;
    p.includiAnnoPrecedente = true;
    p.maxNrAnniPrecedenti = 4;
    p.periodoBudget.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
    p.csDescrizioneParametri = QStringLiteral("cards");

    JournalTransactionsParam letto;
    letto.FromXml(p.ToXml());
    // Equal texts would not reveal a field that ToXml leaves out, since it would be absent from
    // both. The checks below therefore read the fields one by one.
    QCOMPARE(xmlText(letto), xmlText(p));
    QVERIFY(letto.addAccountInfo && letto.addBudget && !letto.addOpeningAmounts);
    QVERIFY(letto.addSeparateLineForCostCenters && letto.addSegmenti && letto.addTransactions);
    QVERIFY(letto.includiAnnoPrecedente);
    QCOMPARE(letto.maxNrAnniPrecedenti, 4);
    QCOMPARE(letto.periodoBudget.GetDataFine(), QStringLiteral("20261231"));
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("cards"));

    const QDomElement e = p.ToXml().toElement();
    QCOMPARE(e.tagName(), QStringLiteral("JournalTransactionsParam"));
    QStringList figli;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        figli << c.tagName();
    // Pins the names and the order of the children, so a renamed, added or moved element fails
    // here.
    QCOMPARE(figli,
        QStringList(
            { "addAccountInfo", "addBudget", "addOpeningAmounts", "addSeparateLineForCostCenters",
                "addSegmenti", "addTransactions", "includiAnnoPrecedente", "maxNrAnniPrecedenti",
                "periodoBudget", "ParametriDlgCC_default" }));
    QCOMPARE(e.firstChildElement("addBudget").text(), QStringLiteral("1"));
    // False is stored as an element with empty text, not as 0, and the element is still written.
    QCOMPARE(e.firstChildElement("addOpeningAmounts").text(), QString());
}

void JournalTransactionsParamTest::xmlReadsChildOrElementAndKeepsMissingFields()
{
    JournalTransactionsParam p;
    p.maxNrAnniPrecedenti = 3;
    p.addBudget = true;
    QDomDocument doc;
    QDomElement contenitore = doc.createElement(QStringLiteral("Holder"));
    contenitore.appendChild(doc.importNode(p.ToXml(), true));

    JournalTransactionsParam dalFiglio;
    // FromXml is given the parent here and has to find the parameters among its children; further
    // down it gets the element itself.
    dalFiglio.FromXml(contenitore);
    QCOMPARE(dalFiglio.maxNrAnniPrecedenti, 3);
    QVERIFY(dalFiglio.addBudget);

    // Works on a clone, so the removal leaves the container intact. The preset 7 must survive
    // because its element is gone, while addBudget, true only in the XML, proves that the rest was
    // read.
    QDomElement elemento = contenitore.firstChildElement().cloneNode(true).toElement();
    elemento.removeChild(elemento.firstChildElement(QStringLiteral("maxNrAnniPrecedenti")));
    JournalTransactionsParam dallElemento;
    dallElemento.maxNrAnniPrecedenti = 7;
    dallElemento.FromXml(elemento);
    QCOMPARE(dallElemento.maxNrAnniPrecedenti, 7);
    QVERIFY(dallElemento.addBudget);

    JournalTransactionsParam nullo;
    nullo.addBudget = true;
    // A null node must leave the object as it was, without resetting it to defaults.
    nullo.FromXml(QDomNode());
    QVERIFY(nullo.addBudget);
}

void JournalTransactionsParamTest::memoryOnlyFieldsAreNotStored()
{
    JournalTransactionsParam p;
    // Each value is set away from its default, so finding the default in the object read back
    // shows that the field was not stored.
    p.addVatInfo = true;
    p.checkBalances = true;
    p.addBudgetOpeningAmounts = false;
    p.addTransactionCurrency = false;
    p.budgetVariantSelection = QStringLiteral("B");
    p.usePreviousColumns = false;
    JournalTransactionsParam letto;
    letto.FromXml(p.ToXml());
    QVERIFY(!letto.addVatInfo && !letto.checkBalances);
    QVERIFY(letto.addBudgetOpeningAmounts && letto.addTransactionCurrency);
    QVERIFY(letto.budgetVariantSelection.isEmpty());
    QVERIFY(letto.usePreviousColumns);
    // InitValues resets the rest but not the previous-columns choice.
    p.InitValues();
    QVERIFY(!p.addVatInfo && p.addBudgetOpeningAmounts);
    // Code that reuses an object through InitValues has to set this field itself, because the
    // earlier choice stays in force.
    QVERIFY(!p.usePreviousColumns);
}

KIVARA_REGISTER_TEST(JournalTransactionsParamTest)
#include "tst_journaltransactionsparam.moc"
