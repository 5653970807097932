/*
 * Checks the conversion of a short html text to plain text, in which a link to a given address is
 * cut down to "..." and other tags vanish while their text stays.
 */
#include "devtools/testregistry.h"
#include "portal/htmlutils.h"

#include <QTest>

class HtmlUtilsTest : public QObject
{
    Q_OBJECT

private slots:
    void teaser_data();
    void teaser();
};

void HtmlUtilsTest::teaser_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("plain");

    // The link with its text gives "..."; the b tags go but "new" stays.
    QTest::newRow("link to the end")
        << "<p>Intro <b>new</b> <a href=\"https://k.org/a\">more</a> tail</p>"
        << "https://k.org/a"
        << "Intro new ... tail";
    // Greedy: from the first link to the last "</a>".
    QTest::newRow("two links") << "A <a href=\"x\">1</a> B <a href=\"y\">2</a> C"
                               << "x"
                               << "A ... C";
    QTest::newRow("other link kept as text") << "A <a href=\"y\">2</a>  B"
                                             << "x"
                                             << "A 2 B";
    // The address is matched as it is written, "?" included.
    QTest::newRow("query in the link") << "A <a href=\"https://k.org/?id=1\">go</a> B"
                                       << "https://k.org/?id=1"
                                       << "A ... B";
    QTest::newRow("pattern characters do not match others")
        << "A <a href=\"https://kXorg\">go</a> B"
        << "https://k.org"
        << "A go B";
    // Once the tags are gone, four spaces stand between a and b; they shrink to one, while the
    // line break before c stays.
    QTest::newRow("blanks across tags") << "a <i> </i>  b\nc"
                                        << ""
                                        << "a b\nc";
    QTest::newRow("entities stay") << "a &amp; b"
                                   << ""
                                   << "a &amp; b";
    // A tag that is never closed swallows the text up to the end; the blank before it stays.
    QTest::newRow("unclosed tag") << "a <b"
                                  << ""
                                  << "a ";
    QTest::newRow("empty") << ""
                           << "x"
                           << "";
}

void HtmlUtilsTest::teaser()
{
    QFETCH(QString, html);
    QFETCH(QString, href);
    QFETCH(QString, plain);

    QCOMPARE(HtmlUtils::HtmlToPlainString(html, href), plain);
}

KIVARA_REGISTER_TEST(HtmlUtilsTest)
#include "tst_htmlutils.moc"
