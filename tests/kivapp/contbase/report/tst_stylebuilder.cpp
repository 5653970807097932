/*
 * Runs a style builder against an empty CSS sheet and compares the rules the sheet then holds, as
 * text, with an expected list. Margins go through ApplyMargins; parameters are set with
 * SetParamValue and show in the next ApplyStyle. The expected base style comes from baseStyleCss,
 * which can be given the values under test, and rulesOf turns that CSS into the same text form as
 * addedRules. Each test makes its own builder and sheet; the state they share is the process's
 * locale, which CommaLocale changes and puts back.
 */
#include "base/tables/marginistampa.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/stylebuilder.h"
#include "report/css/cssstylesheet.h"
#include "tests/kivapp/contbase/report/basestylecss.h"
#include "tests/kivapp/contbase/report/sheetrules.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <string>

class StyleBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void marginsInMillimetresWithAPointInAnyLocale_data();
    void marginsInMillimetresWithAPointInAnyLocale();
    void freshBaseStyleAddsTheBaseRules();
    void inlineStyleStandsBetweenGroupHeaderAndPageBreak();
    void brokenInlineStyleIsAddedAsTheSheetParsesIt_data();
    void brokenInlineStyleIsAddedAsTheSheetParsesIt();
    void noBackgroundOption_data();
    void noBackgroundOption();
    void parameterReachesOnlyItsRules_data();
    void parameterReachesOnlyItsRules();
    void groupHeaderColours();
    void nameIsNoStyle();
};

namespace {

// A comma as decimal sign in Qt's default locale and, where the system has
// it, in the C library's.
class CommaLocale
{
public:
    // Asking with a null locale changes nothing and returns the name in force. The name is copied
    // into a std::string because a later setlocale call may overwrite the buffer it points to.
    CommaLocale()
        : numeric(std::setlocale(LC_NUMERIC, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Where the system lacks this locale the call returns null and leaves the C library's
        // setting as it was, so the test then covers Qt's half alone.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, numeric.c_str());
        QLocale::setDefault(saved);
    }

private:
    // Default construction copies Qt's default locale of that moment. Members are built before the
    // constructor's body runs, so this still holds the former default when the body replaces it.
    QLocale saved;
    std::string numeric;
};

} // namespace

// Makes the type known to Qt's meta-type system so that a test data column can hold it. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(QMarginsF)

void StyleBuilderTest::marginsInMillimetresWithAPointInAnyLocale_data()
{
    QTest::addColumn<QMarginsF>("margins"); // left, top, right, bottom
    QTest::addColumn<float>("binding");
    QTest::addColumn<float>("header");
    QTest::addColumn<float>("footer");
    QTest::addColumn<QStringList>("rules");

    // Takes the sides in CSS order (top, right, bottom, left), while QMarginsF takes left, top,
    // right, bottom and the rule itself lists top, bottom, left, right. Keep the three apart when
    // adding a row. The header and footer distances are expected with a blank before the closing
    // quote.
    const auto rules = [](const char* top, const char* right, const char* bottom, const char* left,
                           const char* header, const char* footer) {
        return QStringList {
            QStringLiteral("@page { margin-top=\"%1\" margin-bottom=\"%2\" margin-left=\"%3\" "
                           "margin-right=\"%4\" }")
                .arg(QLatin1String(top), QLatin1String(bottom), QLatin1String(left),
                    QLatin1String(right)),
            QStringLiteral("phead { margin-bottom=\"%1 \" }").arg(QLatin1String(header)),
            QStringLiteral("pfoot { margin-top=\"%1 \" }").arg(QLatin1String(footer)),
        };
    };
    QTest::newRow("defaults") << QMarginsF(25, 25, 20, 20) << 0.0f << 10.0f << 10.0f
                              << rules("25mm", "20mm", "20mm", "25mm", "10mm", "10mm");
    // Only the left margin grows by the binding: 25 + 5 gives 30mm.
    QTest::newRow("binding adds to the left") << QMarginsF(25, 25, 20,
        20) << 5.0f << 10.0f << 10.0f << rules("25mm", "20mm", "20mm", "30mm", "10mm", "10mm");
    // Left 12.5 plus binding 0.5 is written "13mm", with no trailing zeros, and 1234.5 gets
    // neither a group separator nor the comma that the German locale would put in.
    QTest::newRow("fractions") << QMarginsF(12.5, 7.3, 12.5, 1234.5) << 0.5f << 12.5f << 0.0f
                               << rules("7.3mm", "12.5mm", "1234.5mm", "13mm", "12.5mm", "0mm");
    QTest::newRow("no margins") << QMarginsF(0, 0, 0, 0) << 0.0f << 0.0f << 0.0f
                                << rules("0mm", "0mm", "0mm", "0mm", "0mm", "0mm");
    // 123456.7 needs seven digits, so it is rounded to 123457, still without an exponent.
    QTest::newRow("six significant digits") << QMarginsF(123456.7, 10, 10,
        10) << 0.0f << 10.0f << 10.0f << rules("10mm", "10mm", "10mm", "123457mm", "10mm", "10mm");
}

void StyleBuilderTest::marginsInMillimetresWithAPointInAnyLocale()
{
    QFETCH(QMarginsF, margins);
    QFETCH(float, binding);
    QFETCH(float, header);
    QFETCH(float, footer);
    QFETCH(QStringList, rules);

    MarginiStampa stampa(margins, binding);
    stampa.Intestazione(header);
    stampa.PieDiPagina(footer);
    Report::CssStyleSheet sheet;
    {
        // Lives for this block alone, so the comparison below runs under the usual locale again.
        // The destructor also runs when the QCOMPARE beneath returns early.
        const CommaLocale comma;
        // Proves that the comma is in force; without it the test could pass under a locale that
        // has a point anyway.
        QCOMPARE(QLocale().decimalPoint(), QLatin1Char(','));
        StyleBuilder().ApplyMargins(sheet, stampa);
    }
    COMPARE_RULES(addedRules(sheet), rules);
}

void StyleBuilderTest::freshBaseStyleAddsTheBaseRules()
{
    Report::CssStyleSheet sheet;
    StyleBuilder().ApplyStyle(sheet);
    const QStringList rules = addedRules(sheet);
    // Two empty lists would compare equal, so the number of base rules is pinned as well. The same
    // 46 is the starting point of the counts in the inline style tests.
    QCOMPARE(rules.size(), 46);
    COMPARE_RULES(rules, rulesOf(baseStyleCss()));
}

void StyleBuilderTest::inlineStyleStandsBetweenGroupHeaderAndPageBreak()
{
    // Rules of one class weigh as much as ".group-header" and ".page-break",
    // so the sheet keeps them in the order they were added.
    const QString inlineStyle
        = QStringLiteral(".mine { color: green } .other { font-size: 9pt; color: blue }");
    StyleBuilder builder;
    QVERIFY(builder.SetParamValue(StyleBuilder::PARAM_INLINE_STYLE, inlineStyle));
    Report::CssStyleSheet sheet;
    builder.ApplyStyle(sheet);

    const QStringList rules = addedRules(sheet);
    // The 46 base rules and the two of the inline style.
    QCOMPARE(rules.size(), 48);
    BaseStyleValues values;
    values.inlineStyle = inlineStyle;
    COMPARE_RULES(rules, rulesOf(baseStyleCss(values)));
    const int mine = rules.indexOf(QStringLiteral(".mine { color=\"green\" }"));
    // indexOf answers -1 for an absent rule, and at 0 there would be no rule before it; either
    // would make mine - 1 an invalid index below.
    QVERIFY(mine > 0);
    QCOMPARE(rules.at(mine - 1), QStringLiteral(".group-header { }"));
    // mine + 1 is the ".other" rule, so the base style goes on at mine + 2.
    QCOMPARE(rules.at(mine + 2), QStringLiteral(".page-break { page-break-before=\"always\" }"));
}

void StyleBuilderTest::brokenInlineStyleIsAddedAsTheSheetParsesIt_data()
{
    QTest::addColumn<QString>("inlineStyle");
    QTest::addColumn<int>("rules");
    // The finished "p" rule counts, the cut-off "td" does not: 46 + 1.
    QTest::newRow("text after the last brace") << "p { color: red } td { color" << 47;
    // The open block yields no rule and also swallows none of the base rules that come after the
    // inline style, or the count would fall below 46.
    QTest::newRow("no closing brace") << "p { color: red" << 46;
    // Each stray closing brace ends a rule of its own: 46 + 3.
    QTest::newRow("closing braces only") << "}}}" << 49;
    QTest::newRow("opening braces only") << "{{{" << 46;
    QTest::newRow("nested braces") << "p { td { color: red } }" << 48;
    QTest::newRow("no selector") << "{ color: red }" << 47;
}

void StyleBuilderTest::brokenInlineStyleIsAddedAsTheSheetParsesIt()
{
    QFETCH(QString, inlineStyle);
    QFETCH(int, rules);
    StyleBuilder builder;
    builder.SetParamValue(StyleBuilder::PARAM_INLINE_STYLE, inlineStyle);
    Report::CssStyleSheet sheet;
    builder.ApplyStyle(sheet);
    QCOMPARE(addedRules(sheet).size(), rules);
}

void StyleBuilderTest::noBackgroundOption_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("the option") << "-nobackground" << true;
    QTest::newRow("among others") << "-a;-nobackground;-b" << true;
    // The option is looked for as a piece of text, case-sensitively, and not as a whole entry
    // between semicolons.
    QTest::newRow("inside a longer word") << "x-nobackgrounds" << true;
    QTest::newRow("capitals") << "-NoBackground" << false;
    QTest::newRow("without dash") << "nobackground" << false;
    QTest::newRow("empty") << "" << false;
}

void StyleBuilderTest::noBackgroundOption()
{
    QFETCH(QString, options);
    QFETCH(bool, transparent);
    StyleBuilder builder;
    builder.SetParamValue(StyleBuilder::PARAM_OPTIONS, options);
    Report::CssStyleSheet sheet;
    builder.ApplyStyle(sheet);
    BaseStyleValues values;
    values.noBackground = transparent;
    COMPARE_RULES(addedRules(sheet), rulesOf(baseStyleCss(values)));
    // States the rule literally, so the test does not rest on the helper's CSS alone. Comparing
    // contains() with the flag checks both its presence and its absence.
    QCOMPARE(addedRules(sheet).contains(
                 QStringLiteral("* !important { background-color=\"transparent\" }")),
        transparent);
}

void StyleBuilderTest::parameterReachesOnlyItsRules_data()
{
    // Held as int, which needs no meta-type declaration for the builder's parameters.
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("font") << int(StyleBuilder::PARAM_FONT) << "times, serif"
                          << QStringList { QStringLiteral(
                                 "body { font-family=\"times, serif\" font-size=\"10pt\" }") };
    // The first arg call fills %1, the lowest number left, and the two-text call then fills %2 and
    // %3 together.
    const auto header = [](int n, const char* size, const char* weight) {
        return QStringLiteral(".header%1 { font-size=\"%2\" font-weight=\"%3\" "
                              "text-align=\"center\" }")
            .arg(n)
            .arg(QLatin1String(size), QLatin1String(weight));
    };
    // One parameter reaches the four header rules; their sizes and weights stay as they were.
    QTest::newRow("alignment") << int(StyleBuilder::PARAM_HEADER_ALIGNMENT) << "center"
                               << QStringList { header(1, "16pt", "bold"),
                                      header(2, "14pt", "bold"), header(3, "12pt", "normal"),
                                      header(4, "12pt", "normal") };
}

void StyleBuilderTest::parameterReachesOnlyItsRules()
{
    QFETCH(int, parameter);
    QFETCH(QString, value);
    QFETCH(QStringList, changed);

    Report::CssStyleSheet before;
    StyleBuilder builder;
    // The same builder is applied before and after the change, each time to a fresh sheet, so a
    // difference can come from the parameter only.
    builder.ApplyStyle(before);
    QVERIFY(builder.SetParamValue(parameter, value));
    Report::CssStyleSheet after;
    builder.ApplyStyle(after);

    const QStringList a = addedRules(before);
    const QStringList b = addedRules(after);
    // The loop indexes both lists with one counter, so they must have the same length. Since rules
    // are compared place by place, a rule that moved would count as changed too.
    QCOMPARE(b.size(), a.size());
    QStringList differing;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            differing << b.at(i);
    }
    QCOMPARE(differing, changed);
}

void StyleBuilderTest::groupHeaderColours()
{
    StyleBuilder builder;
    builder.SetParamValue(StyleBuilder::PARAM_GROUPS_HEADERS_COLOR_TEXT, QStringLiteral("#123456"));
    builder.SetParamValue(
        StyleBuilder::PARAM_GROUPS_HEADERS_COLOR_BACKGROUND, QStringLiteral("yellow"));
    Report::CssStyleSheet sheet;
    builder.ApplyStyle(sheet);
    // Without these parameters the same rule is empty, ".group-header { }"; setting them adds one
    // declaration each.
    QVERIFY(addedRules(sheet).contains(
        QStringLiteral(".group-header { color=\"#123456\" background-color=\"yellow\" }")));
}

void StyleBuilderTest::nameIsNoStyle()
{
    QCOMPARE(StyleBuilder().GetName(), QStringLiteral("No style"));
}

KIVARA_REGISTER_TEST(StyleBuilderTest)

#include "tst_stylebuilder.moc"
