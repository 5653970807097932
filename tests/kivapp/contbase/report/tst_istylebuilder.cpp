/*
 * Exercises the report style builders through their common interface: parameters read and set by
 * id, rules added to a style sheet, and the XML form. A test sets up a builder, lets it write into
 * a fresh sheet, then compares the added rules or looks up the style that a test node ends up
 * with. For XML, xmlText turns the output of ToXml into text and parseElement turns text back into
 * the element given to FromXml. StyledTable provides the document and table that the table-based
 * builder needs.
 */
#include "base/document/kivcartella.h"
#include "base/document/marksdetails.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/stylebuilder.h"
#include "kivapp/contbase/report/styletable.h"
#include "report/css/cssfontsize.h"
#include "report/css/cssstylesheet.h"
#include "system/xmlserialiser.h"
#include "tests/kivapp/contbase/report/namedstyles.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/report/css/testcssnode.h"
#include "tests/support/documentbuilder.h"

#include <QDomDocument>
#include <QTest>

#include <functional>
#include <memory>

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, so
// the two must be renamed together.
class StyleBuilderInterfaceTest : public QObject
{
    Q_OBJECT

private slots:
    void unknownIdsAreNeitherReadNorAdded();
    void parametersChangeInPlace();
    void hideAndPageRules_data();
    void hideAndPageRules();
    void zoomScalesFontsFromOneToNineHundredNinetyNine_data();
    void zoomScalesFontsFromOneToNineHundredNinetyNine();
    void xmlOfTheBaseStyle();
    void readingReplacesOnlyTheParametersGiven_data();
    void readingReplacesOnlyTheParametersGiven();
    void everyBuilderSurvivesItsXml_data();
    void everyBuilderSurvivesItsXml();
};

namespace {

using Apply = std::function<void(const IStyleBuilder&, Report::CssStyleSheet&)>;
using Values = QMap<int, QString>;

QString xmlText(const QDomNode& node)
{
    // Only a document can be printed here, so the node is copied deeply into a fresh one; the
    // caller's node stays in its own tree. The indent of 1 is what the literal in
    // xmlOfTheBaseStyle is written for.
    QDomDocument doc;
    doc.appendChild(doc.importNode(node, true));
    return doc.toString(1);
}

QDomElement parseElement(const QString& xml)
{
    // The document lives as long as any node refers to it.
    QDomDocument doc;
    const bool parsed = doc.setContent(xml);
    // Malformed XML gives a null element, which FromXml ignores, so a caller that expects changes
    // should check isNull first.
    return parsed ? doc.documentElement() : QDomElement();
}

// A document with an accounts-like table whose rows carry styles and marks.
struct StyledTable
{
    StyledTable()
        : cartella(DocumentBuilder().table(100, QStringLiteral("Accounts")).build())
    {
        MarksDetails mark;
        mark.colors.insert(MarksDetails::backgroundColor, QColor(QStringLiteral("#FFFF00")));
        // The mark is registered with the document first, because the row stores just the id that
        // findOrAdd returns.
        const int markId = cartella->GetDatiBase().marksDefinition.findOrAdd(mark);
        table = cartella->GetTabDati(100);
        RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
        // One row for each style number, in this order; the list takes over ownership of each row.
        for (int style : { 1024, 140, 0 }) {
            auto row = std::make_unique<TipoRiga>();
            row->CampoDatiSet(1, QStringLiteral("row"));
            row->stileNr = style;
            rows->listaRighe.push_back(std::move(row));
        }
        // The last row is the one with style 0, so the mark lands on a row without a style number
        // of its own. Reordering the numbers above would move the mark to another style.
        rows->listaRighe.back()->SetMarkID(markId);
    }

    // Owns the document; the table pointer below leads into it and is valid only while this object
    // lives.
    std::unique_ptr<KivCartella> cartella;
    KDTabDati* table = nullptr;
};

} // namespace

// Lets the std::function travel through QTest::addColumn and QFETCH, which store their values in
// QVariant.
Q_DECLARE_METATYPE(Apply)

void StyleBuilderInterfaceTest::unknownIdsAreNeitherReadNorAdded()
{
    StyleBuilder builder;
    // QMap returns its keys in ascending order, so the list can be compared directly.
    QCOMPARE(builder.GetParamList().keys(), (QList<int> { 20, 21, 50, 100, 500, 700 }));
    QCOMPARE(builder.GetParamValue(999), QString());
    QVERIFY(!builder.SetParamValue(999, QStringLiteral("x")));
    // The refused write must not have inserted the id as a side effect.
    QCOMPARE(builder.GetParamList().size(), 6);

    // A successful write changes the value alone; default, name and type keep what the constructor
    // gave them.
    QVERIFY(builder.SetParamValue(100, QStringLiteral("times, serif")));
    const ParamStyle* font = builder.GetParamList().value(100);
    QCOMPARE(font->value, QStringLiteral("times, serif"));
    QCOMPARE(font->defaultValue, QStringLiteral("arial, helvetica, sans-serif"));
    QCOMPARE(font->name, QStringLiteral("Report: Font name"));
    QCOMPARE(font->type, ParamStyle::ParamFontFamily);
}

void StyleBuilderInterfaceTest::parametersChangeInPlace()
{
    // The style page edits the parameters through the list's pointers and
    // restores a value from its default.
    StyleColor2 builder;
    // The map holds pointers to the builder's own parameters, so a write through one must be
    // visible to GetParamValue without any call to store it.
    ParamStyle* color = builder.GetParamList().value(1);
    color->value = QStringLiteral("red");
    QCOMPARE(builder.GetParamValue(1), QStringLiteral("red"));
    color->value = color->defaultValue;
    QCOMPARE(builder.GetParamValue(1), QStringLiteral("#0066CC"));
}

void StyleBuilderInterfaceTest::hideAndPageRules_data()
{
    QTest::addColumn<Apply>("apply");
    QTest::addColumn<QString>("css");

    QTest::newRow("empty rows") << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) {
        b.HideEmptyRows(s);
    }) << ".empty { display: none }";
    QTest::newRow("header") << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) {
        b.HideHeader(s);
    }) << "phead { display: none }";
    QTest::newRow("footer") << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) {
        b.HideFooter(s);
    }) << "pfoot { display: none }";
    QTest::newRow("column") << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) {
        b.HideColumn(s, QStringLiteral("previous"));
    }) << "col.previous { display: none }";
    QTest::newRow("column without name") << Apply(
        [](const IStyleBuilder& b, Report::CssStyleSheet& s) { b.HideColumn(s, QString()); })
                                         << "";
    // A single call has to hide three heading levels, so three rules are expected.
    QTest::newRow("section titles")
        << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) { b.HideSectionTitle(s); })
        << ".theader1 { display: none } .theader2 { display: none } .theader3 { display: none }";
    QTest::newRow("landscape") << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) {
        b.SetPageLandscape(s);
    }) << "@page { size: landscape }";
    QTest::newRow("portrait") << Apply([](const IStyleBuilder& b, Report::CssStyleSheet& s) {
        b.SetPagePortrait(s);
    }) << "@page { size: portrait }";
}

void StyleBuilderInterfaceTest::hideAndPageRules()
{
    QFETCH(Apply, apply);
    QFETCH(QString, css);
    Report::CssStyleSheet sheet;
    // ApplyStyle is not called, so the sheet receives nothing but the rules of the one method
    // under test.
    apply(StyleColor4(), sheet);
    COMPARE_RULES(addedRules(sheet), rulesOf(css));
}

void StyleBuilderInterfaceTest::zoomScalesFontsFromOneToNineHundredNinetyNine_data()
{
    QTest::addColumn<int>("zoom");
    // The unzoomed body size is 10 points, so a row expecting 10.0 means that the zoom was
    // ignored. Otherwise the result is 10 * zoom / 100, as in 150 giving 15.
    QTest::addColumn<double>("points");
    QTest::newRow("0") << 0 << 10.0;
    QTest::newRow("negative") << -50 << 10.0;
    QTest::newRow("1000") << 1000 << 10.0;
    // The sheet refuses factors of 0.1 and below.
    QTest::newRow("5") << 5 << 10.0;
    QTest::newRow("9") << 9 << 10.0;
    // In single precision 10 / 100 lies just above 0.1.
    QTest::newRow("10") << 10 << 1.0;
    QTest::newRow("150") << 150 << 15.0;
    // The largest zoom that still counts: 10 * 9.99 = 99.9, while 1000 above is ignored.
    QTest::newRow("999") << 999 << 99.9;
}

void StyleBuilderInterfaceTest::zoomScalesFontsFromOneToNineHundredNinetyNine()
{
    QFETCH(int, zoom);
    QFETCH(double, points);
    Report::CssStyleSheet sheet;
    const StyleBuilder builder;
    // The style is applied before the zoom, so the sheet already holds the font rules when the
    // factor is set.
    builder.ApplyStyle(sheet);
    builder.SetZoom(sheet, zoom);
    const TestCssNode body(QStringLiteral("body"));
    const double size = sheet.GetCurrentStyle(&body)->GetFontSize().Value();
    // The tolerance absorbs rounding: near 99.9 a single precision value can be off by a few
    // millionths, so an exact compare could fail.
    QVERIFY2(qAbs(size - points) < 1e-4, qPrintable(QString::number(size)));
}

void StyleBuilderInterfaceTest::xmlOfTheBaseStyle()
{
    StyleBuilder builder;
    // Gives one parameter a value unlike its default, so the text checked at the end shows the two
    // in separate elements.
    builder.SetParamValue(500, QStringLiteral("-nobackground"));
    const QDomElement root = builder.ToXml().toElement();
    QCOMPARE(root.tagName(), QStringLiteral("styleBuilder"));
    QCOMPARE(root.attributes().count(), 0);

    QList<int> ids;
    for (QDomElement style = root.firstChildElement(); !style.isNull();
         style = style.nextSiblingElement()) {
        QCOMPARE(style.tagName(), QStringLiteral("style"));
        // Asking for the first child without a name pins the order as well: id must come first,
        // then parameter.
        const QDomElement id = style.firstChildElement();
        QCOMPARE(id.tagName(), QStringLiteral("id"));
        const QDomElement parameter = id.nextSiblingElement();
        QCOMPARE(parameter.tagName(), QStringLiteral("parameter"));
        QCOMPARE(parameter.childNodes().count(), 1);
        QCOMPARE(parameter.firstChildElement().tagName(), QStringLiteral("paramStyle"));
        ids << id.text().toInt();
    }
    // The styles are written in ascending order of id, the order of the parameter map.
    QCOMPARE(ids, (QList<int> { 20, 21, 50, 100, 500, 700 }));

    // Index 4 is the fifth style, id 500 in the order just checked. The index counts all child
    // nodes, not just elements.
    const QDomElement options = root.childNodes().at(4).toElement();
    QCOMPARE(xmlText(options.firstChildElement(QStringLiteral("parameter"))),
        QStringLiteral("<parameter>\n"
                       " <paramStyle>\n"
                       "  <name>Options</name>\n"
                       "  <value>-nobackground</value>\n"
                       "  <type>4</type>\n"
                       "  <defaultValue/>\n"
                       " </paramStyle>\n"
                       "</parameter>\n"));
}

void StyleBuilderInterfaceTest::readingReplacesOnlyTheParametersGiven_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("count");

    const QMap<int, QString> defaults { { 20, QString() }, { 21, QString() },
        { 50, QStringLiteral("left") }, { 100, QStringLiteral("arial, helvetica, sans-serif") },
        { 500, QString() }, { 700, QString() } };
    // Copies the defaults and sets one entry. A known id such as 100 is replaced and the count
    // stays 6; a new one such as 42 makes it 7.
    const auto with = [&defaults](int id, const QString& value) {
        QMap<int, QString> m = defaults;
        m.insert(id, value);
        return m;
    };
    const QString font = QStringLiteral("<style><id>100</id><parameter><paramStyle>"
                                        "<name>F</name><value>times, serif</value><type>6</type>"
                                        "</paramStyle></parameter></style>");
    QTest::newRow("one parameter")
        << QString("<styleBuilder>" + font + "</styleBuilder>") << with(100, "times, serif") << 6;
    QTest::newRow("inside a parent")
        << QString("<styleBuilder><styleBuilder>" + font + "</styleBuilder></styleBuilder>")
        << with(100, "times, serif") << 6;
    QTest::newRow("any parent") << QString("<x><styleBuilder>" + font + "</styleBuilder></x>")
                                << with(100, "times, serif") << 6;
    // The incomplete style stands before the good one, so the row also shows that reading goes on
    // after it.
    QTest::newRow("style without parameter")
        << QString("<styleBuilder><style><id>100</id></style>" + font + "</styleBuilder>")
        << with(100, "times, serif") << 6;
    // Neither the element name style nor the paramStyle wrapper is required: id 100 comes from an
    // element called other, with its value directly under parameter.
    QTest::newRow("siblings of any name are read")
        << "<styleBuilder><other/><style><id>50</id><parameter><paramStyle><value>right</value>"
           "</paramStyle></parameter></style><other><id>100</id><parameter><value>times</value>"
           "</parameter></other></styleBuilder>"
        <<
        [&with] {
            QMap<int, QString> m = with(100, QStringLiteral("times"));
            m.insert(50, QStringLiteral("right"));
            return m;
        }()
        << 6;
    // Unlike SetParamValue, which refuses an id it does not know, FromXml creates the parameter.
    QTest::newRow("unknown id is added")
        << "<styleBuilder><style><id>42</id><parameter><paramStyle><value>v</value>"
           "</paramStyle></parameter></style></styleBuilder>"
        << with(42, "v") << 7;
    QTest::newRow("id that is no number reads as 0")
        << "<styleBuilder><style><id>abc</id><parameter><paramStyle><value>v</value>"
           "</paramStyle></parameter></style></styleBuilder>"
        << with(0, "v") << 7;
    QTest::newRow("nothing to read") << "<styleBuilder><!-- --></styleBuilder>" << defaults << 6;
}

void StyleBuilderInterfaceTest::readingReplacesOnlyTheParametersGiven()
{
    QFETCH(QString, xml);
    QFETCH(Values, values);
    QFETCH(int, count);

    StyleBuilder builder;
    const QDomElement element = parseElement(xml);
    // Without this check a typing error in a row's XML would look like a reader that changes
    // nothing.
    QVERIFY(!element.isNull());
    builder.FromXml(element);
    // The loop below looks up expected ids only; the count catches parameters that were added
    // beyond them.
    QCOMPARE(builder.GetParamList().size(), count);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(builder.GetParamValue(it.key()), it.value());
    // A null node changes nothing.
    builder.FromXml(QDomNode());
    QCOMPARE(builder.GetParamList().size(), count);
}

void StyleBuilderInterfaceTest::everyBuilderSurvivesItsXml_data()
{
    QTest::addColumn<int>("style");
    // The values -1 and 99 select the two builders that do not come from makeNamedStyle.
    QTest::newRow("base") << -1;
    for (int id = 0; id < NamedStyleCount; ++id)
        QTest::newRow(qPrintable(makeNamedStyle(id)->GetName())) << id;
    QTest::newRow("table") << 99;
}

void StyleBuilderInterfaceTest::everyBuilderSurvivesItsXml()
{
    QFETCH(int, style);
    // Declared ahead of the builders, so it is destroyed after them and the table stays valid for
    // as long as they exist.
    const StyledTable document;
    // Called twice to get two separate builders of the same kind, the second still holding its
    // defaults. Constness of the document covers the pointer, not the table, so the table can be
    // passed on as it is.
    const auto make = [&document, style]() -> std::unique_ptr<IStyleBuilder> {
        if (style == -1)
            return std::make_unique<StyleBuilder>();
        if (style == 99)
            return std::make_unique<StyleTable>(document.table);
        return makeNamedStyle(style);
    };

    // Every parameter away from its default, so that each must travel.
    const std::unique_ptr<IStyleBuilder> original = make();
    const QMap<int, ParamStyle*> params = original->GetParamList();
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // Colours get a valid value that differs by id: id 20 gives 20 * 4099 = 81980, written as
        // #01403c. Other types get a suffix, so left becomes "left x".
        it.value()->value = it.value()->type == ParamStyle::ParamColor
            ? QStringLiteral("#%1").arg(it.key() * 4099 % 0xFFFFFF, 6, 16, QLatin1Char('0'))
            : it.value()->value + QStringLiteral(" x");
        it.value()->name += QStringLiteral(" (saved)");
    }
    // Comes after the loop, which would otherwise append its suffix to the CSS text.
    original->SetParamValue(700, QStringLiteral(".mine { color: red }"));
    const QString xml = xmlText(original->ToXml());

    const std::unique_ptr<IStyleBuilder> copy = make();
    copy->FromXml(parseElement(xml));
    // Something that ToXml left out would be absent from both texts and go unnoticed here;
    // comparing the resulting rules below covers what affects the sheet.
    QCOMPARE(xmlText(copy->ToXml()), xml);
    // A new builder makes the label without the suffix, so this one can only have come from the
    // XML.
    QCOMPARE(copy->GetParamList().value(100)->name, QStringLiteral("Report: Font name (saved)"));

    Report::CssStyleSheet before;
    // Both sheets are filled by the same calls in the same order, so a difference can only come
    // from the builders.
    original->ApplyMargins(before, MarginiStampa());
    original->ApplyStyle(before);
    Report::CssStyleSheet after;
    copy->ApplyMargins(after, MarginiStampa());
    copy->ApplyStyle(after);
    // Two empty lists would compare as equal and prove nothing.
    QVERIFY(!addedRules(before).isEmpty());
    COMPARE_RULES(addedRules(after), addedRules(before));
    // The table style's rules were really built from the table.
    if (style == 99)
        QVERIFY(addedRules(after).contains(QStringLiteral(".rs1024 { font-size=\"100%\" "
                                                          "font-weight=\"bold\" }")));
}

KIVARA_REGISTER_TEST(StyleBuilderInterfaceTest)

#include "tst_istylebuilder.moc"
