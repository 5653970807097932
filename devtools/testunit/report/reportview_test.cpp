/*
 * Feeds Report::TextView fixed strings and cursor positions and compares the break index it
 * returns, on a document node and style sheet built anew for each test function.
 */
#include "devtools/testunit/report/reportview_test.h"

#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/views/textview.h"

#include <QTest>

// Qt Test runs this before each test function, and cleanup() after it, so a test starts with its
// own pair of objects.
void TestTextView::init()
{
    documentNode = new Report::DocumentNode(QStringLiteral("test word break"));
    styleSheet = new Report::CssStyleSheet();
}

void TestTextView::cleanup()
{
    delete documentNode;
    documentNode = nullptr;
    delete styleSheet;
    styleSheet = nullptr;
}

void TestTextView::testWordBreak()
{
    // The view is a local built on documentNode and styleSheet, so it is gone before cleanup()
    // deletes them.
    Report::TextView textView(*documentNode, styleSheet, nullptr);
    const struct
    {
        const char* text;
        int position;
        int expected;
    } cases[] = {
        { "Una casa. Una città.", 6, 3 },
        { "Una casa. Una città.", 8, 3 },
        { "Una casa. Una città.", 9, 9 },
        { "Una casa. Una città.", 0, 3 },
        { "Una casa. Una città.", 19, 13 },
        { "Una casa. Una città.", 20, 20 },
        { "Una casa. Una città.", 21, 20 },
        { "Una casa. Una città.", 1, 3 },
        { "Saldo 1000.45 o 1000,34. Test Numeri.", 12, 5 },
        { "Saldo 1000.45 o 1000,34. Test Numeri.", 13, 13 },
        { "Saldo 1000.45 o 1000,34. Test Numeri.", 22, 15 },
        { "Saldo 1000.45 o 1000,34. Test Numeri.", 24, 24 },
        { "Cod.TVA", 6, 4 },
        { "Cod.TVA", 0, 4 },
        { "Cod.TVA", 1, 4 },
        { "Cod.010", 6, 7 },
        { "Cod.010", 0, 7 },
        { "Cod.010", 1, 7 },
        { "Cod-TVA", 6, 4 },
        { "Cod-TVA", 0, 4 },
        { "Cod-TVA", 1, 4 },
    };
    QString testString;
    for (const auto& c : cases) {
        // Positions count QChars, not bytes: "à" takes two bytes in UTF-8 but one index here,
        // which makes the first text 20 long.
        testString = QString::fromUtf8(c.text);
        QCOMPARE(textView.WordBreak(testString, c.position), c.expected);
    }
}

KIVARA_REGISTER_SELFTEST(TestTextView)
