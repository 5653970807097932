/*
 * Checks with Qt Test how ColonnaReport builds a report column from an id and a group, and how
 * ListaColonneReport orders, changes and stores such columns. The catalogue test is driven by a
 * data table; the other tests build their own columns or lists, so no state passes between slots.
 * Columns come from CreaColonna, go into a list through ColonnaAggiungi or directly, and travel
 * through ToXml and FromXml. Order is compared through the id/group strings of coppie, which
 * ignore the remaining fields, so visibility, headings and colours have checks of their own.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"

#include <QDomDocument>
#include <QTest>

namespace {

using C = ColonnaReport;

// Turns a list into strings such as "ACTUAL/PL", so one comparison covers both content and order
// and a failure prints readable names. A column with empty id and group comes out as "/", which
// listXml relies on.
QStringList coppie(const std::list<ColonnaReport>& lista)
{
    QStringList out;
    for (const ColonnaReport& c : lista)
        out << c.idColonna + QLatin1Char('/') + c.grColonna;
    return out;
}

// Gives each caller a fresh list it may change. With both flags false it holds five columns, the
// ones spelled out in completeAndInitialLists; the size checks of 5 further down depend on that.
ListaColonneReport listaIniziale()
{
    ListaColonneReport l;
    l.listaColonne = ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr);
    return l;
}

// The result of setContent is not looked at, so the literals passed in must be well-formed XML.
// Where a caller takes documentElement() of the returned temporary, that document lives until the
// end of the full expression and so outlasts the FromXml call.
QDomDocument documento(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc;
}

} // namespace

// The column catalogue, its XML form, and the ordered column lists that keep
// each added column at its catalogue place.
class ColonnaReportTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with catalogueColumns by the _data suffix and runs it first; it is
    // not a test itself.
    void catalogueColumns_data();
    void catalogueColumns();
    void textAndUnknownColumns();
    void xmlRoundTripAndReading();
    void completeAndInitialLists();
    void addingKeepsCatalogueOrder();
    void addingPresentColumnOnlyChangesVisibility();
    void listXml();
};

void ColonnaReportTest::catalogueColumns_data()
{
    // The order of these columns is the order in which each row must stream its values, and the
    // types must match exactly: a string list passed as a plain string would fail at run time, not
    // at compile time.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("incremento");
    QTest::addColumn<QStringList>("classi");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("intestazioni");
    QTest::addColumn<bool>("testoPeriodo");

    // The group decides part of the result: ACTUAL in BALANCE gives class "instant" and increment
    // 3, while the next row, the same id in PL, gives "duration" and 4.
    QTest::newRow("actual balance")
        << "ACTUAL"
        << "BALANCE"
        << "ACTUAL" << 3 << QStringList({ "ACTUAL", "instant", "actual-amount" }) << "Current"
        << QStringList({ "<none>", "<none>", "<period>" }) << true;
    QTest::newRow("actual pl") << "ACTUAL"
                               << "PL"
                               << "ACTUAL" << 4
                               << QStringList({ "ACTUAL", "duration", "actual-amount" })
                               << "Current" << QStringList({ "<none>", "<none>", "<period>" })
                               << true;
    // NOTES gets neither "instant" nor "duration", so its class list is one entry shorter.
    QTest::newRow("actual notes") << "ACTUAL"
                                  << "NOTES"
                                  << "ACTUAL" << 4 << QStringList({ "ACTUAL", "actual-amount" })
                                  << "Current" << QStringList({ "<none>", "<none>", "<period>" })
                                  << true;
    // Groups are compared with case: "balance" is not BALANCE, so the "instant" class is missing
    // and the increment is 4 instead of 3, just as for NOTES.
    QTest::newRow("lower-case group")
        << "ACTUAL"
        << "balance"
        << "ACTUAL" << 4 << QStringList({ "ACTUAL", "actual-amount" }) << "Current"
        << QStringList({ "<none>", "<none>", "<period>" }) << true;
    // An increment of 0 is a real value here, distinct from the -1 that virtual and text columns
    // carry.
    QTest::newRow("opening pl") << "ACTUAL_OPENING"
                                << "PL"
                                << "ACTUAL" << 0
                                << QStringList(
                                       { "ACTUAL_OPENING", "duration", "actual-amount", "opening" })
                                << "Opening" << QStringList({ "<none>", "<none>", "<period>" })
                                << true;
    // Percentage columns put their sign in the first heading and have no "<period>" placeholder,
    // hence false for the period text.
    QTest::newRow("opening percent balance")
        << "ACTUAL_OPENING_ROWPERCENTAGE"
        << "BALANCE"
        << "ACTUAL" << 5
        << QStringList({ "ACTUAL_OPENING_ROWPERCENTAGE", "instant", "actual-perc", "opening" })
        << "% Opening" << QStringList({ "%", "<none>", "<none>" }) << false;
    QTest::newRow("diff perc prev period")
        << "ACTUAL_DIFFPERC_PREVPERIOD"
        << "BALANCE"
        << "ACTUAL" << 1
        << QStringList(
               { "ACTUAL_DIFFPERC_PREVPERIOD", "instant", "actual-perc", "previous", "difference" })
        << QString::fromUtf8("\u00b1% Current - Previous")
        << QStringList({ QString::fromUtf8("%\u00b1"), "<none>", "<none>" }) << false;
    // Name and headings equal those of the previous-period row above; only the id and the class
    // "previous-year" in place of "previous" tell that this column compares with the year before.
    QTest::newRow("diff perc prev year same name")
        << "ACTUAL_DIFFPERC_PREVYEAR"
        << "PL"
        << "ACTUAL" << 3
        << QStringList({ "ACTUAL_DIFFPERC_PREVYEAR", "duration", "actual-perc", "previous-year",
               "difference" })
        << QString::fromUtf8("\u00b1% Current - Previous")
        << QStringList({ QString::fromUtf8("%\u00b1"), "<none>", "<none>" }) << false;
    QTest::newRow("ytd") << "ACTUAL_YTD"
                         << "PL"
                         << "ACTUAL" << 4
                         << QStringList({ "ACTUAL_YTD", "duration", "actual-amount", "ytd" })
                         << "YTD (Year To Date)" << QStringList({ "YTD", "<none>", "<period>" })
                         << true;
    // The type follows the id's family, BUDGET here. The name has the plus-minus sign after the
    // percent sign, the reverse of the ACTUAL rows, and the heading has none, so these strings
    // cannot be derived from those rows.
    QTest::newRow("budget diff prev year")
        << "BUDGET_DIFFPERC_PREVYEAR"
        << "BALANCE"
        << "BUDGET" << 1
        << QStringList({ "BUDGET_DIFFPERC_PREVYEAR", "instant", "budget-perc", "previous-year",
               "difference" })
        << QString::fromUtf8("%\u00b1 Previous Year - Budget Prev.Year")
        << QStringList({ "% Budget", "<none>", "<none>" }) << false;
    // A virtual column has no amount or percentage class and an increment of -1, yet the PL group
    // still adds "duration".
    QTest::newRow("virtual account")
        << "VIRTUAL_ACCOUNT"
        << "PL"
        << "COLVIRTUAL" << -1 << QStringList({ "VIRTUAL_ACCOUNT", "duration", "accountnr" })
        << "Account" << QStringList({ "<none>", "<none>", "<none>" }) << false;
}

void ColonnaReportTest::catalogueColumns()
{
    // Only the two inputs are fetched; QTEST looks up the expected values itself by column name,
    // so those names must match the ones in the data slot.
    QFETCH(QString, id);
    QFETCH(QString, gruppo);
    const ColonnaReport c = C::CreaColonna(id, gruppo, nullptr, true);
    QTEST(c.gr2Colonna, "tipo");
    QTEST(c.ncdIncrPeriodo, "incremento");
    QTEST(c.listaClassi, "classi");
    QTEST(c.nomeColonna, "nome");
    // The three headings are compared as one list, which lets a single data column hold them and
    // shows all three when one differs.
    QTEST(QStringList({ c.intestazione1, c.intestazione2, c.intestazione3 }), "intestazioni");
    QTEST(c.visualizzaTestoPeriodo, "testoPeriodo");
    // These last four values do not depend on the row: a new column has no series and no ncd yet,
    // both -1, and is visible because the last argument of CreaColonna is true.
    QCOMPARE(c.idSerie, -1);
    QCOMPARE(c.ncd, -1);
    QVERIFY(c.visibile);
    QVERIFY(!c.stampaSoloTotale);
}

void ColonnaReportTest::textAndUnknownColumns()
{
    // What follows "TEXT_COLUMN::" becomes the name, while the full id is kept as the first class.
    // The last argument is false here, so visibile must follow it.
    const ColonnaReport testo = C::CreaColonna("TEXT_COLUMN::Notes", "BALANCE", nullptr, false);
    QCOMPARE(testo.nomeColonna, QStringLiteral("Notes"));
    QCOMPARE(testo.gr2Colonna, QStringLiteral("COLTEXT"));
    QCOMPARE(testo.listaClassi, QStringList({ "TEXT_COLUMN::Notes", "instant" }));
    QCOMPARE(QStringList({ testo.intestazione1, testo.intestazione2, testo.intestazione3 }),
        QStringList({ "<columnname>", "<none>", "<none>" }));
    QVERIFY(!testo.visualizzaTestoPeriodo);
    QVERIFY(!testo.visibile);
    QCOMPARE(testo.ncdIncrPeriodo, -1);
    // With nothing after the prefix the name falls back to the whole id, so it is never left empty
    // for a text column.
    QCOMPARE(C::CreaColonna("TEXT_COLUMN::", "PL", nullptr, true).nomeColonna,
        QStringLiteral("TEXT_COLUMN::"));

    // Ids and the text prefix are matched with case. An unmatched id still returns a column, but
    // with empty name and type, and with "<period>" and the period text on, unlike a real text
    // column.
    for (const QString& id : { QStringLiteral("actual"), QStringLiteral("text_column::X") }) {
        const ColonnaReport c = C::CreaColonna(id, "PL", nullptr, true);
        QVERIFY(c.nomeColonna.isEmpty());
        QVERIFY(c.gr2Colonna.isEmpty());
        QCOMPARE(c.ncdIncrPeriodo, -1);
        QCOMPARE(QStringList({ c.intestazione1, c.intestazione2, c.intestazione3 }),
            QStringList({ "<columnname>", "<none>", "<period>" }));
        QVERIFY(c.visualizzaTestoPeriodo);
    }
}

void ColonnaReportTest::xmlRoundTripAndReading()
{
    // Created hidden and then filled with values that differ from the defaults, so a field that
    // FromXml failed to read would show up below.
    ColonnaReport c = C::CreaColonna("ACTUAL_PREVYEAR", "PL", nullptr, false);
    c.idSerie = 4;
    c.ncd = 25034;
    c.stampaSoloTotale = true;
    c.intestazionePeriodo = QStringLiteral("2025");
    c.coloreTesto = QStringLiteral("#ff0000");
    // The segment fields are set only to prove that they do not survive the XML; the read column
    // must have both empty.
    c.idSegmento = QStringLiteral("A");
    c.descrizioneSegmento = QStringLiteral("Shop A");
    QDomDocument doc;
    // importNode makes a deep copy owned by doc, which is needed because a node belongs to the
    // document that created it.
    doc.appendChild(doc.importNode(c.ToXml(), true));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("colonna"));
    // A false flag has empty text. Any text at all means true, which is why "0" further down reads
    // as visible.
    QCOMPARE(doc.documentElement().firstChildElement("visibile").text(), QString());

    // Read from the element itself and from its parent.
    QDomDocument conGenitore;
    QDomElement genitore = conGenitore.createElement("root");
    conGenitore.appendChild(genitore);
    // genitore is a shared handle to the element already placed in the document, so a child
    // appended now is part of that same tree.
    genitore.appendChild(conGenitore.importNode(c.ToXml(), true));
    for (const QDomNode& nodo : { QDomNode(doc.documentElement()), QDomNode(genitore) }) {
        ColonnaReport letta;
        letta.FromXml(nodo);
        QCOMPARE(letta.idColonna, c.idColonna);
        QCOMPARE(letta.grColonna, c.grColonna);
        QCOMPARE(letta.gr2Colonna, c.gr2Colonna);
        QCOMPARE(letta.idSerie, 4);
        QCOMPARE(letta.ncd, 25034);
        QCOMPARE(letta.ncdIncrPeriodo, 4);
        QVERIFY(!letta.visibile);
        QVERIFY(letta.stampaSoloTotale);
        QCOMPARE(letta.intestazione3, QStringLiteral("<period>"));
        QCOMPARE(letta.intestazionePeriodo, QStringLiteral("2025"));
        QCOMPARE(letta.coloreTesto, QStringLiteral("#ff0000"));
        QCOMPARE(letta.listaClassi, c.listaClassi);
        QVERIFY(letta.idSegmento.isEmpty());
        QVERIFY(letta.descrizioneSegmento.isEmpty());
    }

    // "0" is a true flag, a missing one keeps the default, empty classes are
    // skipped, a number that is none becomes 0.
    const QDomDocument vecchio
        = documento("<colonna><idColonna>BUDGET</idColonna><visibile>0</visibile><ncd>abc</ncd>"
                    "<listaClassi><classe>a</classe><classe/><x>b</x></listaClassi></colonna>");
    // Class entries are taken whatever their tag, so the "x" element yields "b". The ncd text
    // "abc" overwrites the default -1 with 0, whereas idSerie, having no element, stays at -1.
    ColonnaReport letta;
    letta.FromXml(vecchio.documentElement());
    QVERIFY(letta.visibile);
    QVERIFY(!letta.stampaSoloTotale);
    QCOMPARE(letta.ncd, 0);
    QCOMPARE(letta.idSerie, -1);
    QCOMPARE(letta.listaClassi, QStringList({ "a", "b" }));
    // A null node leaves the object as it was, so the id from the previous read is still there.
    letta.FromXml(QDomNode());
    QCOMPARE(letta.idColonna, QStringLiteral("BUDGET"));
}

void ColonnaReportTest::completeAndInitialLists()
{
    const auto senza = ListaColonneReport::CreaListaCompletaColonne(false, nullptr);
    const auto con = ListaColonneReport::CreaListaCompletaColonne(true, nullptr);
    QCOMPARE(int(senza.size()), 56);
    QCOMPARE(int(con.size()), 58);
    int nascoste = 0;
    for (const ColonnaReport& c : con) {
        if (!c.visibile)
            ++nascoste;
        QVERIFY2(!c.nomeColonna.isEmpty(), qPrintable(c.idColonna));
        if (c.idColonna == "ACTUAL_DIFF_PREVYEAR" && c.grColonna == "PL")
            QVERIFY(!c.visibile);
        if (c.idColonna == "ACTUAL_YTD")
            QVERIFY(c.visibile && c.grColonna == "PL");
    }
    // Two account groups, one opening percentage, 12 + 12 differences.
    QCOMPARE(nascoste, 2 + 1 + 24);
    // Positions 3 to 5, counted from zero: the currency pair sits directly before ACTUAL in the
    // balance-sheet group.
    QCOMPARE(coppie(con).mid(3, 3),
        QStringList(
            { "VIRTUAL_CURRENCY/BALANCE", "ACTUAL_FOREIGNCURRENCY/BALANCE", "ACTUAL/BALANCE" }));
    QCOMPARE(coppie(con).last(), QStringLiteral("VIRTUAL_DESCRIPTION/NOTES"));

    QCOMPARE(coppie(ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr)),
        QStringList({ "VIRTUAL_DESCRIPTION/BALANCE", "ACTUAL/BALANCE", "VIRTUAL_DESCRIPTION/PL",
            "ACTUAL/PL", "VIRTUAL_DESCRIPTION/NOTES" }));
    // Both flags together take the list from 5 to 8 columns: two currency columns before
    // ACTUAL/BALANCE and BUDGET/PL after ACTUAL/PL.
    QCOMPARE(coppie(ListaColonneReport::CreaListaInizialeColonne(true, true, nullptr)),
        QStringList({ "VIRTUAL_DESCRIPTION/BALANCE", "VIRTUAL_CURRENCY/BALANCE",
            "ACTUAL_FOREIGNCURRENCY/BALANCE", "ACTUAL/BALANCE", "VIRTUAL_DESCRIPTION/PL",
            "ACTUAL/PL", "BUDGET/PL", "VIRTUAL_DESCRIPTION/NOTES" }));
}

void ColonnaReportTest::addingKeepsCatalogueOrder()
{
    ListaColonneReport l = listaIniziale();
    QVERIFY(l.ColonnaAggiungi(C::CreaColonna("ACTUAL_PREVYEAR", "BALANCE", nullptr, true)));
    // BUDGET lands behind ACTUAL_PREVYEAR, not directly behind ACTUAL, because the nearest
    // catalogue predecessor present in the list counts. The previous call has just added it.
    QVERIFY(l.ColonnaAggiungi(C::CreaColonna("BUDGET", "BALANCE", nullptr, true)));
    QCOMPARE(coppie(l.listaColonne).mid(0, 4),
        QStringList({ "VIRTUAL_DESCRIPTION/BALANCE", "ACTUAL/BALANCE", "ACTUAL_PREVYEAR/BALANCE",
            "BUDGET/BALANCE" }));

    // Without a predecessor in the list: appended at the end.
    QVERIFY(l.ColonnaAggiungi(C::CreaColonna("VIRTUAL_ACCOUNTGROUP", "BALANCE", nullptr, true)));
    QCOMPARE(coppie(l.listaColonne).last(), QStringLiteral("VIRTUAL_ACCOUNTGROUP/BALANCE"));
    // The account column goes to the very front, whatever its group.
    QVERIFY(l.ColonnaAggiungi(C::CreaColonna("VIRTUAL_ACCOUNT", "PL", nullptr, true)));
    QCOMPARE(coppie(l.listaColonne).first(), QStringLiteral("VIRTUAL_ACCOUNT/PL"));
    // A text column is not in the catalogue.
    QVERIFY(l.ColonnaAggiungi(C::CreaColonna("TEXT_COLUMN::X", "PL", nullptr, true)));
    QCOMPARE(coppie(l.listaColonne).last(), QStringLiteral("TEXT_COLUMN::X/PL"));

    // A profit-and-loss column after the balance-sheet column latest in the
    // catalogue when the list holds no profit-and-loss column.
    ListaColonneReport b;
    // BUDGET stands before ACTUAL on purpose, against catalogue order. The predecessor of
    // ACTUAL/PL is BUDGET, the later of the two in the catalogue, so the new column goes in
    // between them and not after the last balance-sheet column of the list.
    b.listaColonne = { C::CreaColonna("VIRTUAL_DESCRIPTION", "BALANCE", nullptr, true),
        C::CreaColonna("BUDGET", "BALANCE", nullptr, true),
        C::CreaColonna("ACTUAL", "BALANCE", nullptr, true),
        C::CreaColonna("VIRTUAL_DESCRIPTION", "NOTES", nullptr, true) };
    QCOMPARE(b.ColonnaCercaPrecedente(C::CreaColonna("ACTUAL", "PL", nullptr, true)).idColonna,
        QStringLiteral("BUDGET"));
    QVERIFY(b.ColonnaAggiungi(C::CreaColonna("ACTUAL", "PL", nullptr, true)));
    QCOMPARE(coppie(b.listaColonne),
        QStringList({ "VIRTUAL_DESCRIPTION/BALANCE", "BUDGET/BALANCE", "ACTUAL/PL",
            "ACTUAL/BALANCE", "VIRTUAL_DESCRIPTION/NOTES" }));
    // No predecessor is reported as a column with an empty id, so callers have to test idColonna.
    QVERIFY(
        b.ColonnaCercaPrecedente(C::CreaColonna("NOPE", "PL", nullptr, true)).idColonna.isEmpty());
}

void ColonnaReportTest::addingPresentColumnOnlyChangesVisibility()
{
    ListaColonneReport l = listaIniziale();
    l.listaColonne.front().intestazione1 = QStringLiteral("My header");
    const QStringList prima = coppie(l.listaColonne);
    // The return value tells whether the list changed, not whether a column was inserted: the same
    // visibility gives false, a different one gives true. The stored column keeps its own heading
    // and place in both cases.
    QVERIFY(!l.ColonnaAggiungi(C::CreaColonna("VIRTUAL_DESCRIPTION", "BALANCE", nullptr, true)));
    QVERIFY(l.ColonnaAggiungi(C::CreaColonna("VIRTUAL_DESCRIPTION", "BALANCE", nullptr, false)));
    QCOMPARE(coppie(l.listaColonne), prima);
    QCOMPARE(l.listaColonne.front().intestazione1, QStringLiteral("My header"));
    QVERIFY(!l.listaColonne.front().visibile);
    // Existence and visibility are separate questions: the hidden column still exists, and an
    // absent one such as BUDGET/PL simply counts as not visible.
    QVERIFY(l.ColonnaEsiste("VIRTUAL_DESCRIPTION", "BALANCE"));
    QVERIFY(!l.ColonnaVisibile("VIRTUAL_DESCRIPTION", "BALANCE"));
    QVERIFY(!l.ColonnaVisibile("BUDGET", "PL"));
    QVERIFY(l.ColonnaVisibile("ACTUAL", "PL"));
    QVERIFY(!l.ColonnaEsiste("actual", "PL"));
    QVERIFY(!l.ColonnaElimina("BUDGET", "PL"));
    QCOMPARE(int(l.listaColonne.size()), 5);
    QVERIFY(l.ColonnaElimina("ACTUAL", "PL"));
    QVERIFY(!l.ColonnaEsiste("ACTUAL", "PL"));
}

void ColonnaReportTest::listXml()
{
    ListaColonneReport l = listaIniziale();
    // The colour is set on the last column, so the read must get to the end of the list to restore
    // it.
    l.listaColonne.back().coloreSfondo = QStringLiteral("#eeeeee");
    QDomDocument doc;
    doc.appendChild(doc.importNode(l.ToXml(), true));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("datiColonneReport"));
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("listaColonneReport"));
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));

    ListaColonneReport letta;
    letta.FromXml(root);
    QCOMPARE(coppie(letta.listaColonne), coppie(l.listaColonne));
    QCOMPARE(letta.listaColonne.back().coloreSfondo, QStringLiteral("#eeeeee"));
    // A null node keeps the five columns, but a valid root without a list element, as in the next
    // read, empties the list.
    letta.FromXml(QDomNode());
    QCOMPARE(int(letta.listaColonne.size()), 5);
    letta.FromXml(documento("<datiColonneReport/>").documentElement());
    QVERIFY(letta.listaColonne.empty());

    ListaColonneReport vuota;
    QDomDocument d2;
    d2.appendChild(d2.importNode(vuota.ToXml(), true));
    // An empty list still writes its element, without children and ahead of the parameters
    // element, so the layout of the root stays the same.
    const QDomElement lista = d2.documentElement().firstChildElement("listaColonneReport");
    QVERIFY(!lista.isNull());
    QVERIFY(lista.firstChild().isNull());
    QCOMPARE(lista.nextSiblingElement().tagName(), QStringLiteral("ParametriDlgCC_default"));

    // Malformed favourites: a broken element reads nothing and crashes nothing.
    ListaColonneReport rotta;
    rotta.FromXml(documento("<datiColonneReport><listaColonneReport><colonna><idSerie>x"
                            "</idSerie></colonna><colonna/></listaColonneReport>"
                            "</datiColonneReport>")
                      .documentElement());
    // The empty second element still counts as a column, and the series text "x" becomes 0 instead
    // of the default -1.
    QCOMPARE(int(rotta.listaColonne.size()), 2);
    QCOMPARE(rotta.listaColonne.front().idSerie, 0);

    // From the first column on every node is a column, as stored: a comment
    // between two gives a default column, one before the first is not read.
    ListaColonneReport commentata;
    commentata.FromXml(
        documento("<datiColonneReport><listaColonneReport><!--first--><colonna><idColonna>ACTUAL"
                  "</idColonna><grColonna>PL</grColonna></colonna><!--between--><colonna>"
                  "<idColonna>BUDGET</idColonna><grColonna>PL</grColonna></colonna>"
                  "</listaColonneReport></datiColonneReport>")
            .documentElement());
    // The middle "/" is the column made from the comment between the two elements, with empty id
    // and group; the leading comment adds nothing, so three entries result.
    QCOMPARE(coppie(commentata.listaColonne), QStringList({ "ACTUAL/PL", "/", "BUDGET/PL" }));
}

// Makes the class known to the test registry. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
KIVARA_REGISTER_TEST(ColonnaReportTest)
#include "tst_colonnareport.moc"
