/*
 * Pins down the HTML that InfoMessages builds from its collected errors, warnings and information,
 * mostly by comparing whole documents. Each test fills a collection, builds the expected rows from
 * the shared frame and style texts below, and compares them with ToHtml, so a changed attribute or
 * space in the output fails here. The expected amounts go through the same number conversion that
 * the output must show. The amount colour depends on program settings, which amountStyle supplies
 * through ScopedManagers. The last test covers the search for the first help topic.
 */
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/infomessages.h"
#include "devtools/testregistry.h"
#include "system/cstringnumero.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

const QString kOpen = QStringLiteral("<html><head></head><body><table>");
const QString kClose = QStringLiteral("</table></body></html>");
// Each level has its own colour: black for information, blue for warnings and red for errors.
const QString kBlack = QStringLiteral("color:black; text-decoration:none");
const QString kBlue = QStringLiteral("color:blue; text-decoration:none");
const QString kRed = QStringLiteral("color:red; text-decoration:none");

// An empty amount still gives a cell, so that the columns after it keep their place. An empty
// style leaves an empty style attribute, which the comparison expects too.
QString amountCell(const QString& amount, const QString& style)
{
    return QStringLiteral("<td class=\"amount\" style=\"%1\" align=\"right\" width=\"80\">%2</td>")
        .arg(style, CStringNumero::ConvSNumToIntImporto(amount));
}

} // namespace

class InfoMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyCollection();
    void levelsInOrder();
    void rowShapes_data();
    void rowShapes();
    void amountStyle_data();
    void amountStyle();
    void helpLink();
    void textsAreEscaped();
    void firstHelpTopic();
};

void InfoMessagesTest::emptyCollection()
{
    const InfoMessages info;
    QCOMPARE(info.ToHtml(), kOpen + kClose);
    // With no argument an empty collection still gives the frame of the table, while an explicit
    // null pointer gives an empty text.
    QCOMPARE(info.ToHtml(nullptr), QString());
    QCOMPARE(info.GetIdFirstMessage(0), QString());
    QVERIFY(info.statusBarText.isEmpty() && info.labelText.isEmpty());
}

void InfoMessagesTest::levelsInOrder()
{
    InfoMessages info;
    // Added in mixed order on purpose. The output goes by level, errors, warnings, then
    // information, and keeps the order of adding within a level: e, e2, w, i.
    info.AddInfo(QStringLiteral("i"), QString());
    info.AddError(QStringLiteral("e"), QString());
    info.AddWarning(QStringLiteral("w"), QString());
    info.AddValueError(QStringLiteral("1000"), QStringLiteral("e2"));
    const auto cell = [](const QString& style, const QString& text) {
        return QStringLiteral("<tr><td style=\"%1\" colspan=\"7\">%2</td></tr>").arg(style, text);
    };
    // The table has seven columns. The value takes one, so the text beside it spans the other six.
    const QString valueRow
        = QStringLiteral("<tr><td class=\"value\" style=\"%1\" width=\"80\">1000</td>"
                         "<td style=\"%1\" colspan=\"6\">e2</td></tr>")
              .arg(kRed);
    QCOMPARE(info.ToHtml(),
        kOpen + cell(kRed, "e") + valueRow + cell(kBlue, "w") + cell(kBlack, "i") + kClose);
}

void InfoMessagesTest::rowShapes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("expected");

    // An entry with neither value nor text gives no row at all, not an empty one.
    QTest::newRow("neither value nor text") << ""
                                            << "" << QStringList { "", "", "", "", "" } << "";
    QTest::newRow("value only") << "1000"
                                << "" << QStringList { "", "", "", "", "" }
                                << QStringLiteral(
                                       "<tr><td class=\"value\" style=\"%1\" width=\"80\">"
                                       "1000</td><td style=\"%1\" colspan=\"6\"></td></tr>")
                                       .arg(kBlack);
    // The currency alone is enough to open all the columns: one for the value, one for the text,
    // two amounts, the currency and two more amounts make seven. The four amount cells stay empty.
    QTest::newRow("value with currency only")
        << "1000"
        << "Cash" << QStringList { "", "", "CHF", "", "" }
        << QStringLiteral(
               "<tr><td class=\"value\" style=\"%1\" width=\"80\">1000</td>"
               "<td class=\"descr\" style=\"%1\" width=\"150\">Cash</td>%2%2"
               "<td class=\"currency\" align=\"right\" style=\"padding-left:20\">CHF</td>"
               "%2%2</tr>")
               .arg(kBlack, amountCell(QString(), QString()));
    QTest::newRow("value with all amounts")
        << "1000"
        << "Cash" << QStringList { "10", "20", "EUR", "30", "40" }
        << QStringLiteral("<tr><td class=\"value\" style=\"%1\" width=\"80\">1000</td>"
                          "<td class=\"descr\" style=\"%1\" width=\"150\">Cash</td>")
                .arg(kBlack)
            + amountCell("10", "") + amountCell("20", "")
            + "<td class=\"currency\" align=\"right\" style=\"padding-left:20\">EUR</td>"
            + amountCell("30", "") + amountCell("40", "") + "</tr>";
    // Without a value the text spans two columns and only the first two amounts are shown. The
    // currency and the 30 are dropped, and three empty cells fill the row: 2 + 2 + 3 = 7.
    QTest::newRow("text with second amount, currency hidden")
        << ""
        << "Balance" << QStringList { "", "7", "EUR", "30", "" }
        << QStringLiteral("<tr><td class=\"desr\" style=\"%1;\" colspan=\"2\" width=\"150\">"
                          "Balance</td>")
                .arg(kBlack)
            + amountCell("", "") + amountCell("7", "") + "<td></td><td></td><td></td></tr>";
    // Without a value only the first two amounts decide the shape. Both are empty, so the text
    // takes the whole row and EUR and 30 do not appear.
    QTest::newRow("text with only later amounts")
        << ""
        << "Balance" << QStringList { "", "", "EUR", "30", "" }
        << QStringLiteral("<tr><td style=\"%1\" colspan=\"7\">Balance</td></tr>").arg(kBlack);
}

void InfoMessagesTest::rowShapes()
{
    QFETCH(QString, value);
    QFETCH(QString, descr);
    QFETCH(QStringList, amounts);
    QFETCH(QString, expected);

    InfoMessages info;
    // Each row must supply exactly five texts here: two amounts, the currency and two more
    // amounts.
    info.AddValueInfo(value, descr, amounts[0], amounts[1], amounts[2], amounts[3], amounts[4]);
    QCOMPARE(info.ToHtml(), kOpen + expected + kClose);
}

void InfoMessagesTest::amountStyle_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("negativeInRed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("style");

    QTest::newRow("negative, red on") << true << true << "-5"
                                      << "color:red";
    QTest::newRow("negative, red off") << true << false << "-5"
                                       << "";
    QTest::newRow("positive") << true << true << "5"
                              << "";
    QTest::newRow("zero") << true << true << ""
                          << "";
    // Without settings a negative amount gets no colour, although the flag of the unused settings
    // object is on.
    QTest::newRow("no settings") << false << true << "-5"
                                 << "";
}

void InfoMessagesTest::amountStyle()
{
    QFETCH(bool, settings);
    QFETCH(bool, negativeInRed);
    QFETCH(QString, amount);
    QFETCH(QString, style);

    // Declared before the managers that receive its address, so it is destroyed after them.
    ImpostazioniBase program;
    program.ShowNegativeNumbersInRed = negativeInRed;
    ScopedManagers managers;
    if (settings)
        managers.set(&program);
    InfoMessages info;
    QCOMPARE(info.GetAmountStyle(amount), style);

    // An information row with the amount: two-column text in black, the
    // amount in its style, an empty second amount and three empty cells.
    info.AddInfo(QStringLiteral("Balance"), amount);
    // An empty amount removes the amount columns altogether, so the text takes all seven columns.
    const QString row = amount.isEmpty()
        ? QStringLiteral("<tr><td style=\"%1\" colspan=\"7\">Balance</td></tr>").arg(kBlack)
        : QStringLiteral("<tr><td class=\"desr\" style=\"%1;\" colspan=\"2\" width=\"150\">"
                         "Balance</td>")
                .arg(kBlack)
            + amountCell(amount, style) + amountCell(QString(), QString())
            + QStringLiteral("<td></td><td></td><td></td></tr>");
    QCOMPARE(info.ToHtml(), kOpen + row + kClose);
}

void InfoMessagesTest::helpLink()
{
    InfoMessages info;
    const AppMsg msg(AppMsg::MSG_DEVELOPER_MESSAGE, -1);
    info.AddError(msg, QString());
    // A message with a help topic gets its text in a span, followed by a space and a linked
    // picture. The text and the topic are taken from the message itself, so the test does not
    // depend on their wording. All three are filled in by one call, so a percent sign in the text
    // is not taken for a placeholder.
    const QString expected = QStringLiteral("<tr><td style=\"%1\" colspan=\"7\">"
                                            "<span style=\"%1\">%2 </span>"
                                            "<a href=\"%3\" title=\"Open user&#39;s guide\">"
                                            "<img src=\"mydata://help.png\" width=\"12\" "
                                            "height=\"12\"/></a></td></tr>")
                                 .arg(kRed, msg.translate(nullptr), msg.helpId());
    QCOMPARE(info.ToHtml(), kOpen + expected + kClose);
}

void InfoMessagesTest::textsAreEscaped()
{
    InfoMessages info;
    // The %2 must come out as it went in. If the row were filled in one placeholder after another,
    // a later step could replace it.
    info.AddValueWarning(QStringLiteral("<b>"), QStringLiteral("a & \"b\" %2"));
    const QString html = info.ToHtml();
    QVERIFY2(!html.contains(QStringLiteral("<b>")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral(">&lt;b&gt;</td>")));
    QVERIFY(html.contains(QStringLiteral(">a &amp; &quot;b&quot; %2</td>")));
}

void InfoMessagesTest::firstHelpTopic()
{
    const AppMsg withHelp(AppMsg::MSG_DEVELOPER_MESSAGE, -1);
    const AppMsg otherHelp(AppMsg::MSG_QRCCOMPILER, -1);
    QVERIFY(!withHelp.helpId().isEmpty());
    // The two topics must differ, otherwise the results below would not tell which message was
    // chosen.
    QVERIFY(!otherHelp.helpId().isEmpty() && otherHelp.helpId() != withHelp.helpId());
    {
        // Errors are searched before warnings, although the warning was added first, and the error
        // without a topic is passed over instead of ending the search.
        InfoMessages info;
        info.AddWarning(withHelp, QString());
        info.AddError(QStringLiteral("no help"), QString());
        info.AddValueError(QStringLiteral("x"), otherHelp);
        QCOMPARE(info.GetIdFirstMessage(0), otherHelp.helpId());
    }
    {
        // Within the warnings the first one added counts, and the information added before it does
        // not.
        InfoMessages info;
        info.AddInfo(withHelp, QString());
        info.AddValueWarning(QStringLiteral("x"), otherHelp);
        info.AddWarning(withHelp, QString());
        QCOMPARE(info.GetIdFirstMessage(0), otherHelp.helpId());
    }
    {
        // Only the information has a topic, and information is not searched, so the result is
        // empty.
        InfoMessages info;
        info.AddInfo(withHelp, QString());
        info.AddError(QStringLiteral("e"), QString());
        info.AddWarning(QStringLiteral("w"), QString());
        QCOMPARE(info.GetIdFirstMessage(0), QString());
    }
}

KIVARA_REGISTER_TEST(InfoMessagesTest)

#include "tst_infomessages.moc"
