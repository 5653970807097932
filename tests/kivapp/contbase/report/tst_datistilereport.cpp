/*
 * Checks how a report style record travels through XML and what its style builders then put into a
 * style sheet. Most tests fill a record with the named styles, change it, write it with ToXml and
 * read the text into a second record with FromXml. Reading updates builders that are already in
 * the table and creates none, so the receiving record must be filled first. Results are compared
 * as XML text, as single fields or as the list of rules a builder adds.
 */
#include "base/tables/marginistampa.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "report/css/cssstylesheet.h"
#include "tests/kivapp/contbase/report/namedstyles.h"
#include "tests/kivapp/contbase/report/sheetrules.h"

#include <QDomDocument>
#include <QTest>

// Each private slot is one test and builds its own records, so the tests share no state and their
// order is free.
class DatiStileReportTest : public QObject
{
    Q_OBJECT

private slots:
    void newRecordXml();
    void elementOrItsParentReadAlike();
    void missingElementsKeepTheirValues();
    void readingUpdatesOnlyBuildersInTheTable();
    // Qt Test pairs this slot with the test of the same name by the _data suffix and runs that
    // test once per row.
    void badBuilderEntriesAreIgnored_data();
    void badBuilderEntriesAreIgnored();
    void valuesThatAreNoCssAreReadAndApplied();
    void commonFieldsAreWrittenNotRead();
    void emptyTable();
    void namedStylesSurviveTheirXml();
};

namespace {

// Works on a deep copy, so the node stays in its own document. The indent of 1 is what the literal
// text in newRecordXml relies on.
QString xmlText(const QDomNode& node)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(node, true));
    return doc.toString(1);
}

// Malformed text gives a null element, and reading a null node changes nothing. A typo in a test's
// XML thus shows up as values that were not read, not as a parse error.
QDomElement parseElement(const QString& xml)
{
    QDomDocument doc;
    return doc.setContent(xml) ? doc.documentElement() : QDomElement();
}

// Replaces the table with builders 0 to count - 1. The count must not exceed NamedStyleCount, or
// null builders would be stored and later dereferenced.
void fillNamedStyles(DatiStileReport& record, int count = NamedStyleCount)
{
    record.CancellaTuttiStili();
    for (int id = 0; id < count; ++id)
        record.buildersList[id] = makeNamedStyle(id);
}

// Every field and one parameter of every builder away from its default.
void changeEverything(DatiStileReport& record)
{
    // Must be the number of a builder in the table wherever the chosen style is applied; 4 needs
    // at least five named styles.
    record.stileSelezionato = 4;
    record.csFileStileEsterno = QStringLiteral("/tmp/own.css");
    record.rimuoviFormattazioneBase = false;
    record.rimuoviEsclusioneRighe = true;
    record.csOrientamento = QStringLiteral("landscape");
    record.csOrientamentoAuto = QStringLiteral("landscape");
    record.stampaMessaggiErrore = true;
    record.nZoom = 85;
    record.visualizzaCentesimi = false;
    record.visualizzaImportiZero = false;
    record.visualizzaInRossoNegativi = true;
    record.dividiPerMille = true;
    record.csFormatoNumeroNegativo = QLatin1String(IStyleBuilder::NEGATIVENUMBER_FORMAT2);
    record.csFormatoZero = QStringLiteral("0");
    record.visualizzaImportiDivisaBase = true;
    // Changes just the builders present now, so the table has to be filled before. The number goes
    // into the rule text, "td.s2 { color: red }" for builder 2, so entries that change places on
    // the way through XML are noticed.
    for (auto& entry : record.buildersList) {
        entry.second->SetParamValue(100, QLatin1String(IStyleBuilder::FONTFAMILY_TIMES));
        entry.second->SetParamValue(700, QStringLiteral("td.s%1 { color: red }").arg(entry.first));
    }
}

// Applies margins and then the style to a fresh sheet, so that two records can be compared by
// their effect. The chosen number must have a builder in the table.
QStringList rulesOfChosenStyle(const DatiStileReport& record)
{
    Report::CssStyleSheet sheet;
    const IStyleBuilder& builder = *record.buildersList.at(record.stileSelezionato);
    builder.ApplyMargins(sheet, MarginiStampa());
    builder.ApplyStyle(sheet);
    return addedRules(sheet);
}

} // namespace

void DatiStileReportTest::newRecordXml()
{
    const DatiStileReport record;
    // Pins element names, order and default values at once. A true bool is written as 1 and a
    // false one as an empty element, which is also how an empty string looks. The common fields
    // sit in their own child element at the end.
    QCOMPARE(xmlText(record.ToXml()),
        QStringLiteral("<datiStileReport>\n"
                       " <stileSelezionato>0</stileSelezionato>\n"
                       " <csFileStileEsterno/>\n"
                       " <rimuoviFormattazioneBase>1</rimuoviFormattazioneBase>\n"
                       " <rimuoviEsclusioneRighe/>\n"
                       " <csOrientamento>auto</csOrientamento>\n"
                       " <csOrientamentoAuto>portrait</csOrientamentoAuto>\n"
                       " <stampaMessaggiErrore/>\n"
                       " <nZoom>100</nZoom>\n"
                       " <visualizzaCentesimi>1</visualizzaCentesimi>\n"
                       " <visualizzaImportiZero>1</visualizzaImportiZero>\n"
                       " <visualizzaInRossoNegativi/>\n"
                       " <dividiPerMille/>\n"
                       " <csFormatoNumeroNegativo>-100.00</csFormatoNumeroNegativo>\n"
                       " <csFormatoZero>-.-</csFormatoZero>\n"
                       " <visualizzaImportiDivisaBase/>\n"
                       " <buildersList/>\n"
                       " <ParametriDlgCC_default>\n"
                       "  <lastPage>0</lastPage>\n"
                       "  <csDescrizioneParametri/>\n"
                       "  <apriDialogoImpostazioni>1</apriDialogoImpostazioni>\n"
                       "  <soloLettura/>\n"
                       "  <visualizzaNelMenu>1</visualizzaNelMenu>\n"
                       "  <aggiungiAiPreferiti/>\n"
                       " </ParametriDlgCC_default>\n"
                       "</datiStileReport>\n"));
}

// FromXml takes either the datiStileReport element or a node that has it as a child; both ways
// must give the same record.
void DatiStileReportTest::elementOrItsParentReadAlike()
{
    DatiStileReport saved;
    fillNamedStyles(saved);
    changeEverything(saved);
    const QString xml = xmlText(saved.ToXml());

    DatiStileReport fromElement;
    fillNamedStyles(fromElement);
    fromElement.FromXml(parseElement(xml));
    DatiStileReport fromParent;
    fillNamedStyles(fromParent);
    fromParent.FromXml(
        parseElement(QStringLiteral("<favourite>") + xml + QStringLiteral("</favourite>")));

    // The whole text can match although the common fields are not read back, because
    // changeEverything leaves those at their defaults on both sides.
    QCOMPARE(xmlText(fromElement.ToXml()), xml);
    QCOMPARE(xmlText(fromParent.ToXml()), xml);
}

void DatiStileReportTest::missingElementsKeepTheirValues()
{
    DatiStileReport record;
    // Differs from the default "-.-", so the check below tells a kept value from one that was
    // reset.
    record.csFormatoZero = QStringLiteral("kept");
    record.FromXml(parseElement(QStringLiteral(
        "<datiStileReport><stileSelezionato>3</stileSelezionato><dividiPerMille>0</dividiPerMille>"
        "<visualizzaCentesimi/><csOrientamento/></datiStileReport>")));
    QCOMPARE(record.stileSelezionato, 3);
    QCOMPARE(record.nZoom, 100);
    QCOMPARE(record.csFormatoZero, QStringLiteral("kept"));
    // A bool is true when its element holds any text.
    QVERIFY(record.dividiPerMille);
    QVERIFY(!record.visualizzaCentesimi);
    // An element that is present but empty does overwrite: the default "auto" becomes an empty
    // string. Just a missing element keeps the old value.
    QCOMPARE(record.csOrientamento, QString());
    QCOMPARE(record.rimuoviFormattazioneBase, true);

    // A null node is accepted and leaves the record as it was.
    record.FromXml(QDomNode());
    QCOMPARE(record.stileSelezionato, 3);
}

void DatiStileReportTest::readingUpdatesOnlyBuildersInTheTable()
{
    DatiStileReport saved;
    fillNamedStyles(saved);
    changeEverything(saved);
    const QDomElement xml = parseElement(xmlText(saved.ToXml()));
    // One entry per filled builder, so the records below have more entries to read than builders
    // to take them.
    QCOMPARE(xml.firstChildElement(QStringLiteral("buildersList")).childNodes().count(), 6);

    // With builders 0 and 1 in the table, entries 2 to 5 are dropped and the size stays 2.
    DatiStileReport two;
    fillNamedStyles(two, 2);
    two.FromXml(xml);
    QCOMPARE(int(two.buildersList.size()), 2);
    for (int id : { 0, 1 }) {
        QCOMPARE(two.buildersList.at(id)->GetParamValue(100),
            QLatin1String(IStyleBuilder::FONTFAMILY_TIMES));
        QCOMPARE(two.buildersList.at(id)->GetParamValue(700),
            QStringLiteral("td.s%1 { color: red }").arg(id));
    }
    // Skipped builder entries don't stop the plain fields from being read.
    QCOMPARE(two.nZoom, 85);

    DatiStileReport none;
    none.FromXml(xml);
    QVERIFY(none.buildersList.empty());
    // The chosen number is taken over even when no such builder exists, so a record can hold 4
    // with an empty table. Code that looks the builder up has to allow for that.
    QCOMPARE(none.stileSelezionato, 4);
    QCOMPARE(none.csFormatoNumeroNegativo, QStringLiteral("(100.00)"));
}

void DatiStileReportTest::badBuilderEntriesAreIgnored_data()
{
    QTest::addColumn<QString>("builders");
    // The font expected in builder 0 after reading: the default where the entry must be ignored,
    // "times" where it must be applied.
    QTest::addColumn<QString>("font");

    // Sets parameter 100, the font family, so an entry that wrongly reaches builder 0 changes the
    // value being checked.
    const QString times = QStringLiteral(
        "<styleBuilder><styleBuilder><style><id>100</id><parameter><paramStyle>"
        "<value>times</value></paramStyle></parameter></style></styleBuilder></styleBuilder>");
    // QString::toInt returns 0 for text it can't convert. Without a check of its success flag,
    // this entry and the next three would land in builder 0.
    QTest::newRow("id no number") << QString("<builder><id>abc</id>" + times + "</builder>")
                                  << "arial, helvetica, sans-serif";
    QTest::newRow("empty id") << QString("<builder><id/>" + times + "</builder>")
                              << "arial, helvetica, sans-serif";
    QTest::newRow("id too large") << QString("<builder><id>99999999999999</id>" + times
        + "</builder>") << "arial, helvetica, sans-serif";
    QTest::newRow("missing id") << QString("<builder>" + times + "</builder>")
                                << "arial, helvetica, sans-serif";
    QTest::newRow("missing parameters") << "<builder><id>0</id></builder>"
                                        << "arial, helvetica, sans-serif";
    // One past the last named style; the entry must not add a seventh builder.
    QTest::newRow("unknown id") << QString("<builder><id>6</id>" + times + "</builder>")
                                << "arial, helvetica, sans-serif";
    // Foreign elements, text, comments and an entry without a builder are passed over without
    // ending the loop. The last entry counts although its element is called other, so the name of
    // an entry doesn't matter.
    QTest::newRow("after other siblings") << QString(
        "<x/>text<builder><id>9</id></builder><!-- c --><other><id>0</id>" + times + "</other>")
                                          << "times";
    // Blanks around the digits are ignored in the conversion, so " 0 " is builder 0.
    QTest::newRow("id with blanks")
        << QString("<builder><id> 0 </id>" + times + "</builder>") << "times";
}

void DatiStileReportTest::badBuilderEntriesAreIgnored()
{
    QFETCH(QString, builders);
    QFETCH(QString, font);
    DatiStileReport record;
    fillNamedStyles(record);
    record.FromXml(parseElement(QStringLiteral("<datiStileReport><buildersList>") + builders
        + QStringLiteral("</buildersList></datiStileReport>")));
    QCOMPARE(int(record.buildersList.size()), NamedStyleCount);
    QCOMPARE(record.buildersList.at(0)->GetParamValue(100), font);
    // The other five builders must keep their font too, so an entry can't be applied to the wrong
    // one unnoticed.
    for (int id = 1; id < NamedStyleCount; ++id)
        QCOMPARE(record.buildersList.at(id)->GetParamValue(100),
            QStringLiteral("arial, helvetica, sans-serif"));
}

// Parameter values are free text from XML. Braces, semicolons and at signs in them must pass
// through reading and through building the sheet without a crash or a lost base rule.
void DatiStileReportTest::valuesThatAreNoCssAreReadAndApplied()
{
    DatiStileReport record;
    fillNamedStyles(record);
    QString builders;
    for (int id = 0; id < NamedStyleCount; ++id) {
        builders += QStringLiteral("<builder><id>%1</id><styleBuilder><styleBuilder>").arg(id);
        // The number is put into both the id and the value, so parameter 100 gets "{ }; :100 @
        // }}".
        for (int param : { 1, 2, 3, 4, 5, 20, 21, 50, 100, 200, 201, 300, 301, 500, 700 })
            builders += QStringLiteral("<style><id>%1</id><parameter><paramStyle>"
                                       "<value>{ }; :%1 @ }}</value><type>x</type>"
                                       "</paramStyle></parameter></style>")
                            .arg(param);
        builders += QStringLiteral("</styleBuilder></styleBuilder></builder>");
    }
    record.FromXml(parseElement(QStringLiteral("<datiStileReport><nZoom>many</nZoom>"
                                               "<buildersList>")
        + builders + QStringLiteral("</buildersList></datiStileReport>")));
    // Text that is no number reads as 0, not as the default 100, and that 0 is then handed to
    // SetZoom below.
    QCOMPARE(record.nZoom, 0);
    for (const auto& entry : record.buildersList) {
        const IStyleBuilder& builder = *entry.second;
        // The unknown type "x" falls back to ParamNone.
        QCOMPARE(builder.GetParamList().value(100)->type, ParamStyle::ParamNone);
        Report::CssStyleSheet sheet;
        builder.ApplyMargins(sheet, MarginiStampa());
        builder.ApplyStyle(sheet);
        builder.SetZoom(sheet, record.nZoom);
        builder.HideColumn(sheet, builder.GetParamValue(1));
        // Just a lower bound, as the broken values make the exact rules hard to state.
        QVERIFY(addedRules(sheet).size() > 46);
    }
}

void DatiStileReportTest::commonFieldsAreWrittenNotRead()
{
    DatiStileReport saved;
    saved.csDescrizioneParametri = QStringLiteral("Year end");
    saved.lastPage = 3;
    const QDomNode xml = saved.ToXml();
    QCOMPARE(xml.firstChildElement(QStringLiteral("ParametriDlgCC_default"))
                 .firstChildElement(QStringLiteral("csDescrizioneParametri"))
                 .text(),
        QStringLiteral("Year end"));

    DatiStileReport read;
    // Set away from the default so that the later 100 proves the XML was read, while the common
    // fields beside it stayed untouched.
    read.nZoom = 50;
    read.FromXml(xml);
    QCOMPARE(read.csDescrizioneParametri, QString());
    QCOMPARE(read.lastPage, 0);
    QCOMPARE(read.nZoom, 100);

    // Resetting touches only the common fields.
    read.nZoom = 50;
    read.csDescrizioneParametri = QStringLiteral("x");
    read.InitValues();
    QCOMPARE(read.csDescrizioneParametri, QString());
    QCOMPARE(read.nZoom, 50);
}

// Clearing works on an empty and on a filled table, and an empty table still writes its
// buildersList element, without children.
void DatiStileReportTest::emptyTable()
{
    DatiStileReport record;
    record.CancellaTuttiStili();
    QVERIFY(record.buildersList.empty());
    fillNamedStyles(record);
    record.CancellaTuttiStili();
    QVERIFY(record.buildersList.empty());
    const QDomElement list = record.ToXml().firstChildElement(QStringLiteral("buildersList"));
    QVERIFY(!list.isNull());
    QVERIFY(!list.hasChildNodes());
}

void DatiStileReportTest::namedStylesSurviveTheirXml()
{
    DatiStileReport saved;
    fillNamedStyles(saved);
    changeEverything(saved);
    const QString xml = xmlText(saved.ToXml());

    DatiStileReport read;
    fillNamedStyles(read);
    read.FromXml(parseElement(xml));
    // Has to come before the loop, which changes the chosen style in both records.
    QCOMPARE(xmlText(read.ToXml()), xml);
    for (int id = 0; id < NamedStyleCount; ++id) {
        // Walks through all six styles, as rulesOfChosenStyle looks just at the selected one.
        // Equal XML alone would not show that the read parameters also produce the same rules.
        saved.stileSelezionato = read.stileSelezionato = id;
        COMPARE_RULES(rulesOfChosenStyle(read), rulesOfChosenStyle(saved));
    }
}

// Registers the class with the test runner. The moc include after it is needed because a Q_OBJECT
// class is defined in this source file and not in a header.
KIVARA_REGISTER_TEST(DatiStileReportTest)

#include "tst_datistilereport.moc"
