/*
 * Pins down the six named report styles: their names, parameters and the exact rules they add to a
 * sheet. Expected rules are kept as CSS text, the shared base rules followed by those from
 * ownRulesCss, and are compared with what ApplyStyle adds. Further tests change a parameter and
 * apply the style again, or build small node trees and ask the sheet which value wins. The
 * language test loads a translation into the LanguageDll singleton, which is shared state, so
 * cleanup releases it after each test.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/styletext.h"
#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/kivapp/contbase/report/basestylecss.h"
#include "tests/kivapp/contbase/report/namedstyles.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/report/css/testcssnode.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

// Styles are addressed by the number given to makeNamedStyle, 0 to 5, and ownRulesCss and the data
// rows use the same numbers.
class NamedStylesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void baseRulesThenOwnRules_data();
    void baseRulesThenOwnRules();
    void parameters_data();
    void parameters();
    void amountBackgroundOfBerlinReachesNineRules();
    void noBackgroundClearsEveryBackground_data();
    void noBackgroundClearsEveryBackground();
    void namedStyleWinsOverInlineStyleAtEqualWeight();
    void namesAndLabelsInTheActiveLanguage();
};

namespace {

// The own rules of each style with its default parameters, in step order.
QString ownRulesCss(int style)
{
    // Colours and borders that come from parameters appear here with their default values, so
    // changing a default means changing this text, the table in parameters_data and nothing else
    // in this function's logic.
    switch (style) {
    case 0:
        // The rule for td.previous has no declarations, yet it is added to the sheet and belongs
        // to the twelve that are counted.
        return QStringLiteral(R"(
phead { border-bottom: 0px }
pfoot { border-top: 0px }
thead td { font-weight: bold; padding-bottom: 1em; padding-top: 0.5em }
td.amount { text-align: right }
tr.group td { font-weight: bold; padding-bottom: 0.3em; padding-top: 0.3em }
tr.group.first td { padding-top: 0em }
tr.group td.percentage { text-decoration: none }
tr.group.level1 td { font-weight: bold; padding-bottom: 1.0em; padding-top: 1.0em; text-decoration: underline }
tr.group.level1 td.percentage { text-decoration: none }
tr.group.level1 td.previous { }
.profit td { font-weight: bold; padding-bottom: 1.0em; padding-top: 1.0em; text-decoration: underline }
.profit td.percentage { text-decoration: none }
)");
    case 1:
        // Borders are joined from two parameters: 200 gives "1px solid" and 2 gives #DDDDDD, which
        // makes the td border "1px solid #DDDDDD". The level1 rule takes its "2px solid" from 201.
        return QStringLiteral(R"(
.header1 { font-size: 11pt }
.header2 { font-size: 11pt }
.header3 { font-size: 11pt }
.header4 { font-size: 11pt }
thead td { background-color: #E0EFF6; border-bottom: solid 1px transparent; font-weight: bold; padding-bottom: 0.2em; padding-left: 0.5em; padding-right: 0.5em; padding-top: 0.2em }
td { border-bottom: 1px solid #DDDDDD }
tr.account td { padding-left: 0.5em }
tr.group td { padding-left: 0.5em }
tr.group.has-childs td { font-weight: bold; padding-left: 0em }
tr.group.level1 td { border-bottom: 2px solid #DDDDDD; font-weight: bold }
)");
    case 2:
        // Parameter 1, #0066CC, serves as both text and border colour, and parameter 2, #E0EFF6,
        // fills the group and total rows. The dotted silver line under td is not a parameter; the
        // test on equal weight below relies on it.
        return QStringLiteral(R"(
.header1 { font-size: 11pt }
.header2 { font-size: 11pt }
.header3 { font-size: 11pt }
.header4 { font-size: 11pt }
phead { border-bottom: 0px }
pfoot { border-top: 0px }
thead td { border-bottom: 1px solid #0066CC; color: #0066CC; font-weight: bold }
thead td.thead-firstrow { border-bottom: 0px; color: #0066CC; font-weight: bold }
td { border-bottom: 1px dotted silver }
tr.account td { padding-left: 0.5em }
tr.group td { padding-left: 0.5em }
tr.group.has-childs td { background-color: #E0EFF6; border-bottom: solid 1px #0066CC; color: #0066CC; font-weight: bold; padding-bottom: 0.2em; padding-left: 0em; padding-top: 0.2em }
tr.group.level1 td { background-color: #E0EFF6; border-bottom: 1px solid #0066CC; color: #0066CC; font-weight: bold; padding-bottom: 0.2em; padding-top: 0.2em }
)");
    case 3:
        // The four border parameters hold width and line style only, and black is added to them:
        // 201 is "double", so the bottom border of a total reads "double black".
        return QStringLiteral(R"(
thead td { font-weight: bold; margin-bottom: 1em; padding-top: 0.5em }
tr.group.has-childs td { font-weight: bold }
tr.group.has-childs td.amount { border-bottom: 1px solid black; border-top: 1px solid black }
tr.level1 td.description { text-decoration: underline }
tr.account.level1 td.description { text-decoration: none }
tr.group.level1 td.description { text-decoration: none }
tr.group.level1 td.amount { border-bottom: double black; border-top: 1px solid black }
)");
    case 4:
        // From level 3 to level 9 the indent is the level minus 2, in em: level3 gets 1em and
        // level9 gets 7em. Levels 1 and 2 have no indent rule.
        return QStringLiteral(R"(
table { border: solid black 1pt; margin-bottom: 2em }
thead td { font-weight: bold; border: solid black 1pt; border-bottom: solid black 2pt; background-color: #D5DDF3 }
col.balance { background-color: #CCCCCC }
td { border: dotted black 0.25pt; padding: 0.2em }
div.foreign { font-style: italic }
tr.group { font-weight: bold }
tr.group td { border: dotted black 0.25pt }
tr.level3 td.description { padding-left: 1em }
tr.level4 td.description { padding-left: 2em }
tr.level5 td.description { padding-left: 3em }
tr.level6 td.description { padding-left: 4em }
tr.level7 td.description { padding-left: 5em }
tr.level8 td.description { padding-left: 6em }
tr.level9 td.description { padding-left: 7em }
tr.group.level1 td { border: dotted black 0.25pt }
tr.group.level1 td.balance { border-top: solid black 1pt; border-bottom: double black 1pt }
tr.group.level1 td.previous { border-top: solid black 1pt; border-bottom: double black 1pt }
tr.group.level1 td.budget { border-top: solid black 1pt; border-bottom: double black 1pt }
)");
    case 5:
        // The colour #FFFFCC of parameter 2 occurs in nine of these rules, and
        // amountBackgroundOfBerlinReachesNineRules lists their selectors.
        return QStringLiteral(R"(
thead td { background-color: white; border-bottom: double #000066; font-weight: bold; padding-left: 0.2em; padding-right: 0.2em; padding-top: 0.2em; padding-bottom: 0.2em }
thead td.accountnr { border-bottom: solid 0px }
thead td.description { border-bottom: solid 0px }
col.actual-amount { background-color: #FFFFCC }
col.actual-perc { background-color: #FFFFCC }
col.budget-amount { background-color: #FFFFCC }
col.budget-perc { background-color: #FFFFCC }
td { color: #000066; padding-left: 0.2em; padding-right: 0.2em; border-bottom: 1px solid #DDDDDD }
td.amount { background-color: #FFFFCC }
col.actual { background-color: #FFFFCC }
col.percentage { background-color: #FFFFCC }
tr.account td.amount { background-color: #FFFFCC }
tr.group.profit td.amount { background-color: #FFFFCC }
tr.group.level1 td { background-color: #E3DDC3; border-bottom: double #000066; color: #000066; font-style: italic; font-weight: bold; padding-bottom: 0.2em; padding-top: 0.2em }
tr.group.has-childs td { background-color: #E0EFF6; border-bottom: 1px solid #000066; color: #000066; font-style: italic; font-weight: bold; padding-bottom: 0.2em; padding-top: 0.2em }
)");
    }
    // A number without a case yields no rules, so a comparison would then expect the base rules
    // alone.
    return QString();
}

// One expected parameter. The label is kept as an id and turned into text only when compared, so
// the table does not depend on the language.
struct Param
{
    int id;
    StyleText::TextId label;
    ParamStyle::ParamType type;
    // Expected both as the default and as the initial value. The pointer is stored as it is, which
    // works because the rows use string literals.
    const char* value;
};

using ParamList = QList<Param>;

} // namespace

// Needed for passing the list through a test data column; the macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(ParamList)

void NamedStylesTest::cleanup()
{
    // Runs after each test function and each data row, so that a language activated by one test
    // cannot change the names and labels that the next one compares.
    LanguageDll::ReleaseInstance();
}

void NamedStylesTest::baseRulesThenOwnRules_data()
{
    QTest::addColumn<int>("style");
    // The counts are written by hand, apart from the CSS text, and must be adjusted together with
    // ownRulesCss when a style gains or loses a rule.
    QTest::addColumn<int>("ownRules");
    QTest::addColumn<QString>("name");
    QTest::newRow("Shangai") << 0 << 12 << "Shangai (Black & White)";
    QTest::newRow("New York") << 1 << 10 << "New York (Highlighted headers)";
    QTest::newRow("Corvalle") << 2 << 13 << "Corvalle (Highlighted groups)";
    QTest::newRow("London") << 3 << 7 << "London (Double underlined totals)";
    QTest::newRow("Paris") << 4 << 18 << "Paris (Box & Grid)";
    QTest::newRow("Berlin") << 5 << 15 << "Berlin (Coloured columns)";
}

void NamedStylesTest::baseRulesThenOwnRules()
{
    QFETCH(int, style);
    QFETCH(int, ownRules);
    QFETCH(QString, name);

    const auto builder = makeNamedStyle(style);
    QCOMPARE(builder->GetName(), name);
    Report::CssStyleSheet sheet;
    builder->ApplyStyle(sheet);
    const QStringList rules = addedRules(sheet);
    // The base style contributes 46 rules to each named style, so Shangai must reach 46 + 12 = 58
    // and Paris 46 + 18 = 64.
    QCOMPARE(rules.size(), 46 + ownRules);
    // The base text goes first because a later rule wins over an earlier one of equal weight,
    // which is how a named style overrides the base.
    COMPARE_RULES(rules, rulesOf(baseStyleCss() + ownRulesCss(style)));
}

void NamedStylesTest::parameters_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<ParamList>("own");
    // Shangai adds no parameters, so only the six shared ones are expected.
    QTest::newRow("Shangai") << 0 << ParamList {};
    QTest::newRow("New York")
        << 1
        << ParamList {
               { 1, StyleText::HEADER_COLOR_BACKGROUND, ParamStyle::ParamColor, "#E0EFF6" },
               { 2, StyleText::REPORT_COLOR_BORDER_BOTTOM, ParamStyle::ParamColor, "#DDDDDD" },
               { 200, StyleText::ACCOUNTS_GROUPS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle,
                   "1px solid" },
               { 201, StyleText::TOTALS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle, "2px solid" },
           };
    QTest::newRow("Corvalle")
        << 2
        << ParamList {
               { 1, StyleText::GROUPS_TOTALS_COLOR_TEXT_BORDER, ParamStyle::ParamColor, "#0066CC" },
               { 2, StyleText::GROUPS_TOTALS_COLOR_BACKGROUND, ParamStyle::ParamColor, "#E0EFF6" },
           };
    // Ids 200 and 201 are the bottom borders of groups and totals, and 300 and 301 the top borders
    // of the same two.
    QTest::newRow("London")
        << 3
        << ParamList {
               { 200, StyleText::GROUPS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle, "1px solid" },
               { 201, StyleText::TOTALS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle, "double" },
               { 300, StyleText::GROUPS_BORDER_TOP, ParamStyle::ParamBorderStyle, "1px solid" },
               { 301, StyleText::TOTALS_BORDER_TOP, ParamStyle::ParamBorderStyle, "1px solid" },
           };
    QTest::newRow("Paris")
        << 4
        << ParamList {
               { 1, StyleText::HEADER_COLOR_BACKGROUND, ParamStyle::ParamColor, "#D5DDF3" },
               { 2, StyleText::COLUMN_BALANCE_COLOR_BACKGROUND, ParamStyle::ParamColor, "#CCCCCC" },
           };
    QTest::newRow("Berlin")
        << 5
        << ParamList {
               { 1, StyleText::REPORT_COLOR_TEXT_BORDER, ParamStyle::ParamColor, "#000066" },
               { 2, StyleText::COLUMN_AMOUNT_COLOR_BACKGROUND, ParamStyle::ParamColor, "#FFFFCC" },
               { 3, StyleText::ACCOUNTS_COLOR_BORDER_BOTTOM, ParamStyle::ParamColor, "#DDDDDD" },
               { 4, StyleText::GROUPS_COLOR_BACKGROUND, ParamStyle::ParamColor, "#E0EFF6" },
               { 5, StyleText::TOTALS_COLOR_BACKGROUND, ParamStyle::ParamColor, "#E3DDC3" },
               { 200, StyleText::ACCOUNTS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle,
                   "1px solid" },
           };
}

void NamedStylesTest::parameters()
{
    QFETCH(int, style);
    QFETCH(ParamList, own);

    // The six parameters that each named style shares with the base style.
    ParamList expected {
        { 20, StyleText::GROUPS_HEADERS_COLOR_TEXT, ParamStyle::ParamColor, "" },
        { 21, StyleText::GROUPS_HEADERS_COLOR_BACKGROUND, ParamStyle::ParamColor, "" },
        { 50, StyleText::REPORT_HEADER_ALIGNMENT, ParamStyle::ParamAlignment, "left" },
        { 100, StyleText::REPORT_FONT, ParamStyle::ParamFontFamily,
            "arial, helvetica, sans-serif" },
        { 500, StyleText::OPTIONS, ParamStyle::ParamText, "" },
        { 700, StyleText::INLINE_STYLE, ParamStyle::ParamText, "" },
    };
    expected += own;
    // The parameter map is walked in ascending order of id, so the expected list must be too. For
    // New York the merged order is 1, 2, 20, 21, 50, 100, 200, 201, 500, 700.
    std::sort(expected.begin(), expected.end(),
        [](const Param& a, const Param& b) { return a.id < b.id; });

    const auto builder = makeNamedStyle(style);
    const QMap<int, ParamStyle*> params = builder->GetParamList();
    // Must come before the loop: it stops the test on a mismatch, and with more parameters than
    // expected the index i would run past the end of the list.
    QCOMPARE(params.size(), expected.size());
    int i = 0;
    for (auto it = params.cbegin(); it != params.cend(); ++it, ++i) {
        const Param& p = expected.at(i);
        QCOMPARE(it.key(), p.id);
        QCOMPARE(it.value()->name, QString(StyleText(p.label, -1)));
        QCOMPARE(it.value()->type, p.type);
        QCOMPARE(it.value()->defaultValue, QLatin1String(p.value));
        // A new style starts with each value equal to its default.
        QCOMPARE(it.value()->value, it.value()->defaultValue);
    }
}

void NamedStylesTest::amountBackgroundOfBerlinReachesNineRules()
{
    const auto berlin = makeNamedStyle(5);
    Report::CssStyleSheet before;
    berlin->ApplyStyle(before);
    QVERIFY(berlin->SetParamValue(2, QStringLiteral("#ABCDEF")));
    // A second sheet is used because the first already holds the rules with the old colour.
    Report::CssStyleSheet after;
    berlin->ApplyStyle(after);

    const QStringList a = addedRules(before);
    const QStringList b = addedRules(after);
    // The comparison below goes by position, which works only if the new colour adds or drops no
    // rule.
    QCOMPARE(b.size(), a.size());
    QStringList changed;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i)) {
            QVERIFY(b.at(i).contains(QStringLiteral("background-color=\"#ABCDEF\"")));
            // Keeps the text in front of the first " {", so a rule starting "td.amount {" is
            // recorded as td.amount.
            changed << b.at(i).section(QStringLiteral(" {"), 0, 0);
        }
    }
    // Rules are found in the order in which the style adds them; sorting makes the result
    // comparable with the alphabetical list.
    changed.sort();
    QCOMPARE(changed,
        (QStringList { "col.actual", "col.actual-amount", "col.actual-perc", "col.budget-amount",
            "col.budget-perc", "col.percentage", "td.amount", "tr.account td.amount",
            "tr.group.profit td.amount" }));
}

void NamedStylesTest::noBackgroundClearsEveryBackground_data()
{
    QTest::addColumn<int>("style");
    for (int id = 0; id < NamedStyleCount; ++id)
        QTest::newRow(qPrintable(makeNamedStyle(id)->GetName())) << id;
}

void NamedStylesTest::noBackgroundClearsEveryBackground()
{
    QFETCH(int, style);
    // Every node that some named style gives a background.
    TestCssNode body(QStringLiteral("body"));
    TestCssNode* table = body.Add(QStringLiteral("table"));
    // Plain pointers into the tree under body, which therefore has to stay alive until the last
    // lookup.
    QList<const TestCssNode*> nodes;
    for (const char* column : { "balance", "actual", "actual-amount", "actual-perc",
             "budget-amount", "budget-perc", "percentage" })
        nodes << table->Add(QStringLiteral("col"), QLatin1String(column));
    nodes << table->Add(QStringLiteral("thead"))
                 ->Add(QStringLiteral("tr"))
                 ->Add(QStringLiteral("td"));
    // The row classes match the selectors that differ between styles, and each row gets an amount
    // cell and a description cell, since some styles colour only the former.
    for (const char* row : { "group has-childs", "group level1", "account", "group profit" }) {
        TestCssNode* tr = table->Add(QStringLiteral("tr"), QLatin1String(row));
        nodes << tr->Add(QStringLiteral("td"), QStringLiteral("amount"))
              << tr->Add(QStringLiteral("td"), QStringLiteral("description"));
    }
    nodes << body.Add(QStringLiteral("div"), QStringLiteral("group-header"));

    const auto builder = makeNamedStyle(style);
    // Two more sources of background, a parameter and the user's inline CSS, so that the option is
    // tested against more than the style's own rules.
    builder->SetParamValue(21, QStringLiteral("red"));
    builder->SetParamValue(700, QStringLiteral("td { background-color: blue }"));
    // Applies the style to a new sheet and returns one entry per node, in the order of nodes. A
    // node without a background gives an empty string. The options stay set on the builder, so
    // each call replaces those of the call before.
    const auto backgrounds = [&](const QString& options) {
        builder->SetParamValue(500, options);
        Report::CssStyleSheet sheet;
        builder->ApplyStyle(sheet);
        QStringList found;
        for (const TestCssNode* node : nodes) {
            const QString* value
                = sheet.GetCurrentStyle(node)->GetAttribute(Report::CssAttr::AttrBackgroundColor);
            found << (value ? *value : QString());
        }
        return found;
    };
    const QStringList plain = backgrounds(QString());
    // Shows that the two extra backgrounds really take effect without the option; otherwise
    // clearing them would prove nothing.
    QVERIFY(plain.contains(QStringLiteral("red")));
    QVERIFY(plain.contains(QStringLiteral("blue")));
    const QStringList cleared = backgrounds(QStringLiteral("-nobackground"));
    // Nodes that had no background before must also report transparent, not a missing attribute.
    for (int i = 0; i < nodes.size(); ++i)
        QCOMPARE(cleared.at(i), QStringLiteral("transparent"));
}

void NamedStylesTest::namedStyleWinsOverInlineStyleAtEqualWeight()
{
    // The user's rules stand before the named style's rules, so the style
    // wins where both selectors weigh the same.
    const auto corvalle = makeNamedStyle(2);
    // Uses the same selector, td, as Corvalle's own rule "1px dotted silver". The other Corvalle
    // rule for this cell, tr.account td, sets only padding and does not interfere.
    corvalle->SetParamValue(700, QStringLiteral("td { border-bottom: 3pt solid green }"));
    Report::CssStyleSheet sheet;
    corvalle->ApplyStyle(sheet);
    TestCssNode tr(QStringLiteral("tr"), QStringLiteral("account"));
    const TestCssNode* td = tr.Add(QStringLiteral("td"));
    const QString* color
        = sheet.GetCurrentStyle(td)->GetAttribute(Report::CssAttr::AttrBorderBottomColor);
    // The lookup returns a null pointer when the attribute is missing, so this has to precede the
    // dereference.
    QVERIFY(color);
    QCOMPARE(*color, QStringLiteral("silver"));
}

void NamedStylesTest::namesAndLabelsInTheActiveLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Starts with the module information messages; the lambda below appends the translations to
    // the same list before it is compiled.
    QVector<TsMessage> it = tsModuleInfo(QStringLiteral("it_IT"), QString());
    const auto add = [&it](const char* context, const char* source, const char* translation) {
        it.append({ QLatin1String(context), QString::fromUtf8(source), QString(),
            { QString::fromUtf8(translation) } });
    };
    // Names are looked up by class context, and the style numbered 4 uses the context StyleColor3.
    // The number and the class suffix do not agree.
    add("StyleColor3", "Paris (Box & Grid)", "Parigi (Riquadri e griglia)");
    // The same text in another context is not taken.
    add("StyleColor4", "Paris (Box & Grid)", "Sbagliato");
    add("StyleBuilder", "No style", "Nessuno stile");
    add("StyleText", "Report: Font name", "Rapporto: Carattere");
    add("StyleText", "Table: Header: Background: Color", "Tabella: Intestazione: Sfondo: Colore");
    const QString italian
        = compileTranslation(dir.path(), QStringLiteral("kiv8000it"), QStringLiteral("it_IT"), it);
    QVERIFY(!italian.isEmpty());
    LanguageDll* dll = LanguageDll::GetInstance();
    // The file is loaded before the language is activated further down, and "it" is the language
    // that it provides.
    QVERIFY(dll->LoadTranslator(italian));

    // Made while Italian is not yet active. The name still comes out in Italian afterwards,
    // because GetName translates when it is called.
    const auto created = makeNamedStyle(4);
    dll->SetActiveLanguage(QStringLiteral("it"));
    QCOMPARE(created->GetName(), QStringLiteral("Parigi (Riquadri e griglia)"));
    QCOMPARE(StyleBuilder().GetName(), QStringLiteral("Nessuno stile"));
    // No translation was added for Berlin, so its name falls back to the source text.
    QCOMPARE(makeNamedStyle(5)->GetName(), QStringLiteral("Berlin (Coloured columns)"));
    // Labels take the language active when the style is made.
    QCOMPARE(created->GetParamList().value(100)->name, QStringLiteral("Report: Font name"));
    // The same style made again after the switch, this time with Italian labels, for a shared
    // parameter (100) as well as one of its own (1).
    const auto paris = makeNamedStyle(4);
    QCOMPARE(paris->GetParamList().value(100)->name, QStringLiteral("Rapporto: Carattere"));
    QCOMPARE(paris->GetParamList().value(1)->name,
        QStringLiteral("Tabella: Intestazione: Sfondo: Colore"));
}

KIVARA_REGISTER_TEST(NamedStylesTest)

#include "tst_namedstyles.moc"
