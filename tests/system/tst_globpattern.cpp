/*
 * Checks GlobPattern::Match by a table of pattern, text and expected answer, then with long
 * repeated patterns where the running time matters as much as the answer. HasWildcard is checked
 * beside them, since it judges a lone bracket differently from the matcher.
 */
#include "devtools/testregistry.h"
#include "system/globpattern.h"

#include <QTest>

// Wildcard patterns of queries: whole-text matches with "*", "?" and sets,
// and patterns that would make a backtracking matcher take forever.
class GlobPatternTest : public QObject
{
    Q_OBJECT

private slots:
    void match_data();
    void match();
    void hostilePatternsFinish();
};

void GlobPatternTest::match_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain") << "1000"
                           << "1000" << true;
    QTest::newRow("plain is whole") << "100"
                                    << "1000" << false;
    QTest::newRow("star prefix") << "10*"
                                 << "1000" << true;
    QTest::newRow("star matches empty") << "1000*"
                                        << "1000" << true;
    QTest::newRow("star inside") << "1*0"
                                 << "1000" << true;
    // The pattern asks for a 1 and four zeros, but the text has three; empty stars cannot supply
    // the missing one.
    QTest::newRow("stars need their parts") << "1*0*0*0*0"
                                            << "1000" << false;
    QTest::newRow("only stars") << "***"
                                << "" << true;
    QTest::newRow("empty pattern") << ""
                                   << "" << true;
    QTest::newRow("empty pattern, text") << ""
                                         << "a" << false;
    QTest::newRow("question") << "10?0"
                              << "1010" << true;
    QTest::newRow("question needs a character") << "100?"
                                                << "100" << false;
    QTest::newRow("set") << "[AB]1"
                         << "B1" << true;
    QTest::newRow("set miss") << "[AB]1"
                              << "C1" << false;
    QTest::newRow("range") << "V[0-9]0"
                           << "V80" << true;
    // 8 lies outside 0-7, so the negated set accepts it. A caret negates just as the exclamation
    // mark does.
    QTest::newRow("negated") << "V[!0-7]0"
                             << "V80" << true;
    QTest::newRow("negated caret") << "V[^8]0"
                                   << "V80" << false;
    // A closing bracket right after the opening one is a member of the set, which here holds "]"
    // and "x".
    QTest::newRow("bracket first in set") << "[]x]"
                                          << "]" << true;
    QTest::newRow("unclosed bracket is literal") << "a[b"
                                                 << "a[b" << true;
    QTest::newRow("case matters") << "abc"
                                  << "ABC" << false;
    // The first star takes "x" and the second "yabz", passing over the later "ab" to reach the
    // final "cd".
    QTest::newRow("backtrack to last star") << "*ab*cd"
                                            << "xabyabzcd" << true;
}

void GlobPatternTest::match()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(GlobPattern::Match(pattern, text), expected);
}

void GlobPatternTest::hostilePatternsFinish()
{
    // Exponential for a backtracking matcher; here a few million steps.
    const QString text = QString(2000, QLatin1Char('a'));
    // The text has no "b", so a backtracking matcher would try every way to place 500 letters
    // among 2000 before giving up.
    QVERIFY(!GlobPattern::Match(QStringLiteral("*a").repeated(500) + QStringLiteral("b"), text));
    QVERIFY(GlobPattern::Match(QStringLiteral("*a").repeated(500), text));
    // None of these brackets is closed, so each is a literal that the text lacks; looking for a
    // closing one must not become costly either.
    QVERIFY(!GlobPattern::Match(QString(1000, QLatin1Char('[')), text));
    // An opening bracket counts as a wildcard even when unclosed, although Match takes it
    // literally.
    QVERIFY(GlobPattern::HasWildcard(QStringLiteral("a[")));
    QVERIFY(!GlobPattern::HasWildcard(QStringLiteral("a]")));
}

KIVARA_REGISTER_TEST(GlobPatternTest)
#include "tst_globpattern.moc"
