/*
 * Feeds short texts to the three escaping functions and compares the complete result. Each format
 * has its own set of characters to escape, and HTML also rewrites some of the spaces. An empty
 * text stays empty in all three, and the slots share nothing.
 */
#include "devtools/testunit/system/cstringconversione_test.h"

#include "devtools/testregistry.h"
#include "system/cstringconversione.h"

#include <QTest>

// HTML folds a run of plain spaces into one, so longer runs mix plain and non-breaking spaces; a
// single space between words stays plain.
void TestCStringConversione::StringToHTMLText()
{
    QCOMPARE(CStringConversione::StringToHTMLText(QString()), QString());
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test string!")),
        QStringLiteral("Test string!"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("69000:7900.05")),
        QStringLiteral("69000:7900.05"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test&string")),
        QStringLiteral("Test&amp;string"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test<string")),
        QStringLiteral("Test&lt;string"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test>string")),
        QStringLiteral("Test&gt;string"));
    // Inside the text a run starts plain and then alternates: four spaces become plain,
    // non-breaking, plain, non-breaking.
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test  string")),
        QStringLiteral("Test &nbsp;string"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test   string")),
        QStringLiteral("Test &nbsp; string"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test    string")),
        QStringLiteral("Test &nbsp; &nbsp;string"));
    // At the start of the text the run begins with the non-breaking one, as a plain space would
    // not be shown there: three spaces become non-breaking, plain, non-breaking.
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral(" ")), QStringLiteral("&nbsp;"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral(" Test string")),
        QStringLiteral("&nbsp;Test string"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("  Test string")),
        QStringLiteral("&nbsp; Test string"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("   Test string")),
        QStringLiteral("&nbsp; &nbsp;Test string"));
    // The last character must not be a plain space either, so three spaces at the end become
    // plain, non-breaking, non-breaking.
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test string ")),
        QStringLiteral("Test string&nbsp;"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test string  ")),
        QStringLiteral("Test string &nbsp;"));
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("Test string   ")),
        QStringLiteral("Test string &nbsp;&nbsp;"));
    // Escaped signs count as visible text, so the spaces between them follow the rule for the
    // middle.
    QCOMPARE(CStringConversione::StringToHTMLText(QStringLiteral("<&  >")),
        QStringLiteral("&lt;&amp; &nbsp;&gt;"));
}

// The double quotation mark is escaped too, the single one is not, and spaces stay as they are.
void TestCStringConversione::stringToXMLText()
{
    QCOMPARE(CStringConversione::StringToXMLText(QString()), QString());
    QCOMPARE(CStringConversione::StringToXMLText(QStringLiteral(" ")), QStringLiteral(" "));
    QCOMPARE(CStringConversione::StringToXMLText(QStringLiteral(" ' ")), QStringLiteral(" ' "));
    QCOMPARE(CStringConversione::StringToXMLText(QStringLiteral("&<>\"'")),
        QStringLiteral("&amp;&lt;&gt;&quot;'"));
}

void TestCStringConversione::stringToJSonText()
{
    QCOMPARE(CStringConversione::StringToJSONText(QString()), QString());
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral(" ")), QStringLiteral(" "));
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("Test string!")),
        QStringLiteral("Test string!"));
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("69000:7900.05,00")),
        QStringLiteral("69000:7900.05,00"));
    // Signs that matter in HTML or XML pass through unchanged.
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("<>?&-_(){}[]#$")),
        QStringLiteral("<>?&-_(){}[]#$"));
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("\\")), QStringLiteral("\\\\"));
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("\"")), QStringLiteral("\\\""));
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral(" \" \\ ")),
        QStringLiteral(" \\\" \\\\ "));
    // Each of the four input characters is escaped once, quotation mark, two backslashes,
    // quotation mark, which makes eight.
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("\"\\\\\"")),
        QStringLiteral("\\\"\\\\\\\\\\\""));
    // A raw line feed would make the JSON text invalid: it is written as \n.
    QCOMPARE(CStringConversione::StringToJSONText(QStringLiteral("line1\nline2")),
        QStringLiteral("line1\\nline2"));
}

KIVARA_REGISTER_SELFTEST(TestCStringConversione)
