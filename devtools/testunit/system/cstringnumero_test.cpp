/*
 * Exercises the helpers for texts and numbers: comparison of texts, conversion between stored and
 * displayed forms, arithmetic on amounts held as text, and search and replace. Stored forms are
 * bare: dates as yyyymmdd, times as hhmmsszzz, numbers with a point and no grouping. The
 * constructor sets the default locale before the first slot and the destructor gives it back,
 * because text comparison depends on it. The slot international() also loads locales into the
 * shared CStart::setupInt and has to reset it before it ends; the data slot beside it supplies its
 * rows.
 */
#include "devtools/testunit/system/cstringnumero_test.h"

#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/langmodule.h"
#include "system/setupinternazionale.h"

#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTime>

#include <memory>

// Changes the default locale of the whole process for as long as the test object lives, with the
// destructor as its counterpart. QLocale::system() does not follow the default, so the slots that
// ask the system for month names still get the system's own.
TestCStringNumero::TestCStringNumero()
{
    // The comparisons expect a collation with digits before letters, then
    // letters, accents and case, lower case first; the C locale compares code
    // points. The text comparison takes its collation from the default locale
    // the first time it runs in a thread, so this must come before any slot.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TestCStringNumero::~TestCStringNumero()
{
    // The program itself leaves the default locale at the system's.
    QLocale::setDefault(QLocale::system());
}

// Raises the first letter of each word. A space and a semicolon start a new word and an underscore
// does not, so qu_a becomes Qu_a. The flag decides about the remaining letters: APERTURA stays as
// it is with false and becomes Apertura with true.
void TestCStringNumero::camelCase()
{
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("apertura dopo;qu_a"), false),
        QStringLiteral("Apertura Dopo;Qu_a"));
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("APERTURA DOPO;qu_a"), false),
        QStringLiteral("APERTURA DOPO;Qu_a"));
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("APERTURA DOPO;qu_a"), true),
        QStringLiteral("Apertura Dopo;Qu_a"));
}

// Digits of other scripts are turned into ASCII digits by their value. The inputs are built from
// code points, since each script has its ten digits in one unbroken run from 0 to 9 and the loops
// can simply count through it.
void TestCStringNumero::chineseNumberToOccidental()
{
    QString ch;
    // U+FF0D is the full-width hyphen-minus and U+FF10 to U+FF19 are the full-width digits used in
    // East Asian text; the sign has to become an ASCII minus along with the digits.
    ch.append(QChar(0xFF0D));
    for (ushort c = 0xFF10; c <= 0xFF19; ++c)
        ch.append(QChar(c));
    QCOMPARE(QStringLiteral("-0123456789"), CStringNumero::LocalNumberToAnsiNumber(ch, QChar()));

    // U+0660 to U+0669 are the Arabic-Indic digits.
    ch.clear();
    for (ushort c = 0x0660; c <= 0x0669; ++c)
        ch.append(QChar(c));
    QCOMPARE(QStringLiteral("0123456789"), CStringNumero::LocalNumberToAnsiNumber(ch, QChar()));

    // U+06F0 to U+06F9 are the extended Arabic-Indic digits, used for Persian and Urdu among
    // others. They stand for the same values as the block before but have code points of their
    // own, so they need a mapping of their own.
    ch.clear();
    for (ushort c = 0x06F0; c <= 0x06F9; ++c)
        ch.append(QChar(c));
    QCOMPARE(QStringLiteral("0123456789"), CStringNumero::LocalNumberToAnsiNumber(ch, QChar()));
}

// Only the sign of a result is checked, never its size. The expected order puts the empty text
// first, then digits, then letters; an accent and, after it, the case decide only between texts
// whose letters are otherwise equal. Passing false as third argument leaves the case out.
void TestCStringNumero::compareString()
{
    // The empty text comes before any of the others, even before a single space, and equals
    // another empty one. Both argument orders are tried, as the sign has to turn when the
    // arguments are exchanged.
    QVERIFY(CStringTesto::compareString(QString(), QString()) == 0);
    QVERIFY(CStringTesto::compareString(QString(), " ") < 0);
    QVERIFY(CStringTesto::compareString(QString(), "4") < 0);
    QVERIFY(CStringTesto::compareString(QString(), "X") < 0);
    QVERIFY(CStringTesto::compareString(" ", QString()) > 0);
    QVERIFY(CStringTesto::compareString("4", QString()) > 0);
    QVERIFY(CStringTesto::compareString("X", QString()) > 0);
    QVERIFY(CStringTesto::compareString("0", "0") == 0);
    QVERIFY(CStringTesto::compareString("0", "2") < 0);
    QVERIFY(CStringTesto::compareString("0", "9") < 0);
    QVERIFY(CStringTesto::compareString("0", "X") < 0);
    QVERIFY(CStringTesto::compareString("3", "0") > 0);
    QVERIFY(CStringTesto::compareString("3", "2") > 0);
    QVERIFY(CStringTesto::compareString("3", "3") == 0);
    QVERIFY(CStringTesto::compareString("3", "9") < 0);
    QVERIFY(CStringTesto::compareString("3", "X") < 0);
    QVERIFY(CStringTesto::compareString("9", "0") > 0);
    QVERIFY(CStringTesto::compareString("9", "3") > 0);
    QVERIFY(CStringTesto::compareString("9", "9") == 0);
    QVERIFY(CStringTesto::compareString("9", "X") < 0);
    // Letters come after digits in either case. The case is weaker than the letter: a and A both
    // come before B, whereas by code points A and B would both come before a.
    QVERIFY(CStringTesto::compareString("a", "9") > 0);
    QVERIFY(CStringTesto::compareString("A", "9") > 0);
    QVERIFY(CStringTesto::compareString("a", "A") < 0);
    QVERIFY(CStringTesto::compareString("A", "A") == 0);
    QVERIFY(CStringTesto::compareString("a", "B") < 0);
    QVERIFY(CStringTesto::compareString("A", "B") < 0);
    // With the case left out a and A are equal, while the order against digits and other letters
    // stays the same.
    QVERIFY(CStringTesto::compareString("a", "9", false) > 0);
    QVERIFY(CStringTesto::compareString("A", "9", false) > 0);
    QVERIFY(CStringTesto::compareString("a", "A", false) == 0);
    QVERIFY(CStringTesto::compareString("A", "A", false) == 0);
    QVERIFY(CStringTesto::compareString("a", "B", false) < 0);
    QVERIFY(CStringTesto::compareString("A", "B", false) < 0);
    // The first different letter settles the order whatever the lengths, so bcd comes after aaaa.
    // Where one text is the start of the other, the longer one comes last: bcd after bc, but
    // before bcda.
    QVERIFY(CStringTesto::compareString("bcd", "bc") > 0);
    QVERIFY(CStringTesto::compareString("bcd", "BC") > 0);
    QVERIFY(CStringTesto::compareString("bcd", "aaa") > 0);
    QVERIFY(CStringTesto::compareString("bcd", "AAA") > 0);
    QVERIFY(CStringTesto::compareString("bcd", "aaaa") > 0);
    QVERIFY(CStringTesto::compareString("bcd", "AAAA") > 0);
    QVERIFY(CStringTesto::compareString("bcd", "bcd") == 0);
    // The letters are all equal here, so the case decides, and lower case comes first.
    QVERIFY(CStringTesto::compareString("bcd", "BCD") < 0);
    QVERIFY(CStringTesto::compareString("bcd", "bcda") < 0);
    // Length outweighs case: BCDA comes after bcd because of its additional letter, in capitals or
    // not.
    QVERIFY(CStringTesto::compareString("bcd", "BCDA") < 0);
    QVERIFY(CStringTesto::compareString("bcd", "cc") < 0);
    QVERIFY(CStringTesto::compareString("bcd", "CC") < 0);
    QVERIFY(CStringTesto::compareString("bcd", "ccc") < 0);
    QVERIFY(CStringTesto::compareString("bcd", "CCC") < 0);
    // The same partners with the left text in capitals. Only the results against bcd and BCD
    // change, as these are the pairs where nothing but the case is left to decide.
    QVERIFY(CStringTesto::compareString("BCD", "bc") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "BC") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "aaa") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "AAA") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "aaaa") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "AAAA") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "bcd") > 0);
    QVERIFY(CStringTesto::compareString("BCD", "BCD") == 0);
    QVERIFY(CStringTesto::compareString("BCD", "bcda") < 0);
    QVERIFY(CStringTesto::compareString("BCD", "BCDA") < 0);
    QVERIFY(CStringTesto::compareString("BCD", "cc") < 0);
    QVERIFY(CStringTesto::compareString("BCD", "CC") < 0);
    QVERIFY(CStringTesto::compareString("BCD", "ccc") < 0);
    QVERIFY(CStringTesto::compareString("BCD", "CCC") < 0);
    // Without the case both spellings of the left text give the same signs throughout, and bcd
    // equals BCD.
    QVERIFY(CStringTesto::compareString("bcd", "bc", false) > 0);
    QVERIFY(CStringTesto::compareString("bcd", "BC", false) > 0);
    QVERIFY(CStringTesto::compareString("bcd", "aaa", false) > 0);
    QVERIFY(CStringTesto::compareString("bcd", "AAA", false) > 0);
    QVERIFY(CStringTesto::compareString("bcd", "aaaa", false) > 0);
    QVERIFY(CStringTesto::compareString("bcd", "AAAA", false) > 0);
    QVERIFY(CStringTesto::compareString("bcd", "bcd", false) == 0);
    QVERIFY(CStringTesto::compareString("bcd", "BCD", false) == 0);
    QVERIFY(CStringTesto::compareString("bcd", "bcda", false) < 0);
    QVERIFY(CStringTesto::compareString("bcd", "BCDA", false) < 0);
    QVERIFY(CStringTesto::compareString("bcd", "cc", false) < 0);
    QVERIFY(CStringTesto::compareString("bcd", "CC", false) < 0);
    QVERIFY(CStringTesto::compareString("bcd", "ccc", false) < 0);
    QVERIFY(CStringTesto::compareString("bcd", "CCC", false) < 0);
    QVERIFY(CStringTesto::compareString("BCD", "bc", false) > 0);
    QVERIFY(CStringTesto::compareString("BCD", "BC", false) > 0);
    QVERIFY(CStringTesto::compareString("BCD", "aaa", false) > 0);
    QVERIFY(CStringTesto::compareString("BCD", "AAA", false) > 0);
    QVERIFY(CStringTesto::compareString("BCD", "aaaa", false) > 0);
    QVERIFY(CStringTesto::compareString("BCD", "AAAA", false) > 0);
    QVERIFY(CStringTesto::compareString("BCD", "bcd", false) == 0);
    QVERIFY(CStringTesto::compareString("BCD", "BCD", false) == 0);
    QVERIFY(CStringTesto::compareString("BCD", "bcda", false) < 0);
    QVERIFY(CStringTesto::compareString("BCD", "BCDA", false) < 0);
    QVERIFY(CStringTesto::compareString("BCD", "cc", false) < 0);
    QVERIFY(CStringTesto::compareString("BCD", "CC", false) < 0);
    QVERIFY(CStringTesto::compareString("BCD", "ccc", false) < 0);
    QVERIFY(CStringTesto::compareString("BCD", "CCC", false) < 0);
    // An accent is weaker than the letter but stronger than the case: a and A both come before à
    // and À, even the capital A before the small à, while b and B come after all of them.
    QVERIFY(CStringTesto::compareString("a", "à") < 0);
    QVERIFY(CStringTesto::compareString("a", "À") < 0);
    QVERIFY(CStringTesto::compareString("A", "à") < 0);
    QVERIFY(CStringTesto::compareString("A", "À") < 0);
    QVERIFY(CStringTesto::compareString("b", "à") > 0);
    QVERIFY(CStringTesto::compareString("b", "À") > 0);
    QVERIFY(CStringTesto::compareString("B", "à") > 0);
    QVERIFY(CStringTesto::compareString("B", "À") > 0);
    QVERIFY(CStringTesto::compareString("à", "a") > 0);
    QVERIFY(CStringTesto::compareString("à", "à") == 0);
    // Same letter and same accent, so only the case is left to decide; once it is ignored the two
    // are equal.
    QVERIFY(CStringTesto::compareString("à", "À") < 0);
    QVERIFY(CStringTesto::compareString("à", "À", false) == 0);
    QVERIFY(CStringTesto::compareString("À", "A") > 0);
    QVERIFY(CStringTesto::compareString("À", "À") == 0);
    QVERIFY(CStringTesto::compareString("À", "à") > 0);
    QVERIFY(CStringTesto::compareString("À", "à", false) == 0);
}

// Compares runs of digits as numbers and the rest as text, so that 20 comes after 2chf and 250
// after 48. The checks up to the accents are those of compareString again: as long as no text
// holds more than a single digit, both functions have to give the same order.
void TestCStringNumero::compareStringAlphaNumeric()
{
    QVERIFY(CStringTesto::compareStringAlphaNumeric(QString(), QString()) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(QString(), " ") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(QString(), "4") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(QString(), "X") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(" ", QString()) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("4", QString()) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("X", QString()) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("0", "0") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("0", "2") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("0", "9") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("0", "X") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("3", "0") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("3", "2") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("3", "3") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("3", "9") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("3", "X") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("9", "0") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("9", "3") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("9", "9") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("9", "X") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "9") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "9") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "A") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "A") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "B") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "B") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "9", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "9", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "A", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "A", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "B", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "B", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "bc") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "BC") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "aaa") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "AAA") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "aaaa") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "AAAA") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "bcd") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "BCD") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "bcda") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "BCDA") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "cc") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "CC") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "ccc") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "CCC") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "bc") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "BC") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "aaa") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "AAA") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "aaaa") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "AAAA") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "bcd") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "BCD") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "bcda") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "BCDA") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "cc") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "CC") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "ccc") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "CCC") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "bc", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "BC", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "aaa", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "AAA", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "aaaa", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "AAAA", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "bcd", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "BCD", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "bcda", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "BCDA", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "cc", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "CC", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "ccc", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("bcd", "CCC", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "bc", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "BC", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "aaa", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "AAA", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "aaaa", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "AAAA", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "bcd", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "BCD", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "bcda", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "BCDA", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "cc", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "CC", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "ccc", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("BCD", "CCC", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "à") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a", "À") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "à") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A", "À") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("b", "à") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("b", "À") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("B", "à") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("B", "À") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("à", "a") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("à", "à") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("à", "À") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("à", "À", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("À", "A") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("À", "À") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("À", "à") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("À", "à", false) == 0);
    // The numbers at the start are 2 and 2222, and they decide before any letter is looked at.
    // Compared character by character the result would be the opposite, as the second 2 of 2222
    // comes before an a.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2aaa", "2AAA") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2aaa", "2222") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2AAA", "2222") < 0);
    // A number at the start comes before a letter at the start, whatever its value.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2222", "a222") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2222", "A222") < 0);
    // After the common letter a number meets another letter, and the number comes first. This
    // holds for each mix of capitals, since the case would matter only if nothing else differed.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a222", "aaaa") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a222", "AAAA") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A222", "aaaa") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A222", "AAAA") < 0);
    // The same pairs without the case: 2aaa and 2AAA become equal, and the results decided by a
    // number or a letter stay as they were.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2aaa", "2AAA", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2aaa", "2222", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2AAA", "2222", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2222", "a222", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2222", "A222", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a222", "aaaa", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("a222", "AAAA", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A222", "aaaa", true) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("A222", "AAAA", false) < 0);
    // With equal numbers the text that ends there comes first, 2 before 2chf and 20 before 20chf.
    // With different numbers the letters have no say: 20 comes after 2chf.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2chf") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2chf") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "20chf") < 0);
    // The number is the same, so the letters decide: c comes before u for USD in either case, and
    // against CHF only the case is left, lower case first.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2CHF") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2USD") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2chf") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2usd") < 0);
    // 20 against 2 settles these four, whatever letters follow.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2CHF") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2USD") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2chf") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2usd") > 0);
    // The same group without the case; only the pair 2chf and 2CHF changes, from smaller to equal.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2chf", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2chf", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "20chf", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2CHF", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2USD", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2chf", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2chf", "2usd", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2CHF", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2USD", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2chf", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20chf", "2usd", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2chf") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2chf") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "20chf") < 0);
    // Now the left text is in capitals. Against 2chf the sign is positive, the mirror of the
    // earlier check, while the order against USD is still decided by the letters.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2CHF") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2USD") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2chf") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2usd") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2CHF") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2USD") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2chf") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2usd") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2", "2chf", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "2chf", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20", "20chf", false) < 0);
    // Without the case the capitals on the left make no difference any more: the signs are those
    // of the group with 2chf on the left.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2CHF", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2USD", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2chf", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2CHF", "2usd", false) < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2CHF", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2USD", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2chf", false) > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("20CHF", "2usd", false) > 0);
    // One number against many partners shows that the value counts: 48 and 249 come before 250 and
    // 1000 comes after it, although as plain text 48 would come after 250 and 1000 before it.
    QString reference = "250";
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "X") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "4") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "25") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "48") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "249") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "250") == 0);
    // The same number followed by a letter comes after the number alone.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "250a") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "251") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "480") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "1000") < 0);
    // Here the number 2 is compared with 250, so both texts come first in spite of their letter.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "2a") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "2A") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "A50") < 0);
    // The number now stands inside the text. The words before it are compared first, and only when
    // they are equal does the number count, by value: 150 comes after 48 but before 480 and 1000.
    reference = "Testo 150 linee";
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "X") < 0);
    // A text that starts with a letter comes after a bare number, even when that number occurs
    // inside the text.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "0") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "150") > 0);
    // Each of these two partners, Testo and Testo 150, is the beginning of the reference, and
    // Testo 48 loses on its number, so the reference comes after all three.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo 48") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo 150") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo 480") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo 150 linee") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo 1000 linee") < 0);
    // The first word already differs, so the equal numbers and words behind it play no part.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Zzzzz 150 linee") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "aaaaa 150 linee") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "aaaaa 150 linee", false) > 0);
    // Only the case of the first letter differs: the capital comes after the small letter, and the
    // texts are equal once the case is ignored.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "testo 150 linee") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "testo 150 linee", false) == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "zzzzz 150 linee") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "zzzzz 150 linee", false) < 0);
    // Two numbers in one text: the first pair, 150 and 150, is equal, so the comparison goes on
    // through the words to the second, where 85 is set against 3, 93, 85 and 14.
    reference = "Testo 150 linee più 85 e oltre";
    // Where the reference has its first number the other text goes on with a letter, and a number
    // comes before a letter.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(reference, "Testo linee più e oltre") < 0);
    QVERIFY(
        CStringTesto::compareStringAlphaNumeric(reference, "Testo 150 linee più 3 e oltre") > 0);
    QVERIFY(
        CStringTesto::compareStringAlphaNumeric(reference, "Testo 150 linee più 93 e oltre") < 0);
    QVERIFY(
        CStringTesto::compareStringAlphaNumeric(reference, "Testo 150 linee più 85 e oltre") == 0);
    QVERIFY(
        CStringTesto::compareStringAlphaNumeric(reference, "Testo 150 linee più 14 e oltre") > 0);
    // Codes made of parts between dots, in which a part can be empty. An empty third part comes
    // before a 1 or a 2 in the same place, so 800.44..ZZZZ is the smallest of these.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.1.ZZZZ", "800.44..ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.1.ZZZZ", "800.44..ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.2.ZZZZ", "800.44..ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.2.ZZZZ", "800.44.1.ZZZZ") > 0);
    // The second part is ZZZZ on one side and 44 on the other. Letters come after numbers, so the
    // shorter code is the later one.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.ZZZZ", "800.44..ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.ZZZZ", "800.44.2.ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("", "800.44..ZZZZ") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44..ZZZZ", "") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.ZZZZ", "") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.ZZZZ", "800.ZZZZ") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.ZZZZ", "800.44.ZZZZ") > 0);
    // The same rule one part further on: the first two parts are equal, and then ZZZZ is set
    // against 2 and comes after it.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.ZZZZ", "800.44.2.ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.ZZZZ", "") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.ZZZZ", "800.ZZZZ") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.ZZZZ", "800.44.ZZZZ") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44.ZZZZ", "800.44.ZZZZ") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("800.44..ZZZZ", "800.44..ZZZZ") == 0);
    // A code that starts with the dot, its first part being empty, comes before one that starts
    // with a number or with letters.
    QVERIFY(CStringTesto::compareStringAlphaNumeric(".44..ZZZZ", "800.44..ZZZZ") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric(".44..ZZZZ", "XXX.44..ZZZZ") < 0);
    // The digits stand in the middle without any separator, so the change from letter to digit and
    // back is what bounds the number.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAAA45CBD88") == 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAAA45CED88") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAAA45CAD88") > 0);
    // With equal letters and numbers the case of the one B decides, the capital coming last; the
    // next line exchanges the texts and turns the sign.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAAA45CbD88") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CbD88", "AAAA45CBD88") < 0);
    // 45 against 43 is decided before the different case further on is reached, and against a
    // partner with a single 4 the value decides again, 45 and 452 both being greater.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAAA43CbD88") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAAA4CBD88") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA452CBD88", "AAAA4CBD88") > 0);
    // The runs of letters differ in length: where one text has one more A the other already has
    // its number, and a letter comes after a digit.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAA45CBD88", "AAA45CBD88") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("AAAAA45CBD88", "AAAA45CBD88") > 0);
    // The first two parts are equal and the third decides: by value against 1 and 3, while a part
    // made of letters comes after a number, even after 22.
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2.2.2.2", "2.2.1.2") > 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2.2.2.2", "2.2.3.2") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2.2.2.2", "2.2.A.2") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2.2.2.2", "2.2.AA.2") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2.2.22.2", "2.2.A.2") < 0);
    QVERIFY(CStringTesto::compareStringAlphaNumeric("2.2.22.2", "2.2.AA.2") < 0);
}

// Calls only QString::startsWith and no function of the program, so it fixes what Qt itself does
// with a prefix when the case counts.
void TestCStringNumero::compareStringInizioUguale()
{
    QString cs = "";
    QCOMPARE(cs.startsWith("", Qt::CaseSensitive), true);
    QCOMPARE(cs.startsWith(" ", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("c", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("dd", Qt::CaseSensitive), false);

    cs = "xxxx";
    QCOMPARE(cs.startsWith("", Qt::CaseSensitive), true);
    QCOMPARE(cs.startsWith("x", Qt::CaseSensitive), true);
    QCOMPARE(cs.startsWith("X", Qt::CaseSensitive), false);
    // A prefix longer than the text cannot match, even though each character it shares with the
    // text is the same.
    QCOMPARE(cs.startsWith("xxxxxxx", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("a", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("aa", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("aaa", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith(":", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith(":25:", Qt::CaseSensitive), false);

    // Each position has to match in its case: E matches and e does not, and Ee fails at its second
    // letter, where the text goes on with an l.
    cs = "Electricity";
    QCOMPARE(cs.startsWith("", Qt::CaseSensitive), true);
    QCOMPARE(cs.startsWith("E", Qt::CaseSensitive), true);
    QCOMPARE(cs.startsWith("e", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("ee", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("Ee", Qt::CaseSensitive), false);
    QCOMPARE(cs.startsWith("Eee", Qt::CaseSensitive), false);

    // The digits and the closing colon belong to the prefix too; the rest of the text, with its
    // further colon, is not looked at.
    cs = ":25:8934223:42352345";
    QCOMPARE(cs.startsWith(":", Qt::CaseSensitive), true);
    QCOMPARE(cs.startsWith(":25:", Qt::CaseSensitive), true);
}

// The flag matters for zero only, which is written as 0 when it is true. Numbers other than zero
// are written in full, with their minus, even though the flag is false.
void TestCStringNumero::convFromli()
{
    QString cs1;
    cs1 = CStringNumero::ConvFromInt(15, false);
    QCOMPARE(cs1, QStringLiteral("15"));
    cs1 = CStringNumero::ConvFromInt(-15, false);
    QCOMPARE(cs1, QStringLiteral("-15"));
    cs1 = CStringNumero::ConvFromInt(0, false);
    QCOMPARE(cs1, QStringLiteral(""));
    cs1 = CStringNumero::ConvFromInt(0, true);
    QCOMPARE(cs1, QStringLiteral("0"));
}

// Formats numbers with a rounding, then reads texts back as long, int, double and decimal. The one
// variable arrotonda is assigned anew before each block, so a check moved to another block would
// run with another mode or another number of decimals.
void TestCStringNumero::convToFromNum()
{
    QString cs1;
    CArrotonda arrotonda;
    arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP);

    // A double cannot hold 123.405 exactly, yet the result has to be that of the decimal tie,
    // 123.41. The error of the double, far behind the decimals that are shown, must not pull the
    // result down to 123.40.
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.41"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.4), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.415), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.42"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.425), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.43"));
    // 123.355018587 lies above the tie 123.355 and goes up, while -22.29498 has not reached half
    // of the last decimal and stays at -22.29.
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.355018587), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.36"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(-22.294981412639405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("-22.29"));
    // The additional text is a step, and the result is the closest multiple of it: 123.405 is
    // 2468.1 steps of 0.05, so 2468 steps give 123.40, and 123.43 is 2468.6 steps, so 2469 steps
    // give 123.45.
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, QStringLiteral("0.05"), false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.43), arrotonda, QStringLiteral("0.05"), false);
    QCOMPARE(cs1, QStringLiteral("123.45"));
    // With a step of 10 the number becomes 12 tens or 15 tens, but the decimals written still come
    // from the rounding, hence 120.00 and 150.00.
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("120.00"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(152.43), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("150.00"));

    // With 0 decimals neither a point nor decimals are written. 123.5 is a tie and goes up to 124;
    // the step of 10 works as before and gives 120 instead of 120.00.
    arrotonda = CArrotonda(0, CArrotonda::ARROT_HALF_UP);
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.5), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("124"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.2), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("120"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(152.43), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("150"));

    // The V4 mode differs from plain half up on the second number: it gives -22.30 where the plain
    // mode gave -22.29. This is the result one gets by taking -22.29498 to -22.295 first and
    // rounding that once more.
    arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4);
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.355018587), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.36"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(-22.294981412639405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("-22.30"));

    // Half even on the ties used above: 123.405 stays at 123.40 because 0 is even, 123.415 goes to
    // 123.42 because 1 is odd, and 123.425 stays at 123.42 because 2 is even.
    arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_EVEN);
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.4), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.415), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.42"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.425), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.42"));
    // This whole number is below 2 to the power of 53, so the double holds it exactly and no digit
    // may change on the way to the text.
    cs1 = CStringNumero::ConvFromNum(CDecimal(1234567890123456.0), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("1234567890123456.00"));
    // The next numbers are set from text, since no double could carry 30 whole digits and two
    // decimals exactly.
    CDecimal decimal;
    decimal.SetFromChar("123456789012345678901234567890.12");
    cs1 = CStringNumero::ConvFromNum(decimal, arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123456789012345678901234567890.12"));
    // With 33 digits the number still fits the 34 of the type; the third decimal, a 3, is dropped
    // by the rounding.
    decimal.SetFromChar("123456789012345678901234567890.123");
    cs1 = CStringNumero::ConvFromNum(decimal, arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123456789012345678901234567890.12"));
    // 33 whole digits plus the two decimals asked for would need 35 digits, one more than the type
    // holds. The result is then an empty text, not a shortened number.
    decimal.SetFromChar("123456789012345678901234567890123");
    cs1 = CStringNumero::ConvFromNum(decimal, arrotonda, false);
    QCOMPARE(cs1, QString());

    // All four readers get the same text. Decimals that are only zeros must not keep the integer
    // readers from giving the whole number, and the sign has to survive in each type.
    cs1 = QStringLiteral("1.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), 1L);
    QCOMPARE(CStringNumero::ConvToi(cs1), 1);
    QCOMPARE(CStringNumero::ConvTod(cs1), 1.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(1.0));
    cs1 = QStringLiteral("-1.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), -1L);
    QCOMPARE(CStringNumero::ConvToi(cs1), -1);
    QCOMPARE(CStringNumero::ConvTod(cs1), -1.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(-1.0));
    cs1 = QStringLiteral("123.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), 123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), 123);
    QCOMPARE(CStringNumero::ConvTod(cs1), 123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(123.0));
    cs1 = QStringLiteral("-123.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), -123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), -123);
    QCOMPARE(CStringNumero::ConvTod(cs1), -123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(-123.0));
    // The same values without any decimals have to be read in the same way.
    cs1 = QStringLiteral("123");
    QCOMPARE(CStringNumero::ConvToli(cs1), 123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), 123);
    QCOMPARE(CStringNumero::ConvTod(cs1), 123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(123.0));
    cs1 = QStringLiteral("-123");
    QCOMPARE(CStringNumero::ConvToli(cs1), -123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), -123);
    QCOMPARE(CStringNumero::ConvTod(cs1), -123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(-123.0));
}

// Reads a date as typed and gives yyyymmdd. The format tells the order of the parts, and the last
// three arguments are the year, month and day used in place of a part that is absent or cannot be
// read, here 2003, 10 and 11.
void TestCStringNumero::ConvIntDateToSNum()
{
    QString cs1;
    // Without separators in the text the letters of the format tell which digits belong to which
    // part, so 01032004 is cut into 01, 03 and 2004.
    cs1 = CStringNumero::ConvIntDateToSNum("01032004", "ddmmyyyy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20040301"));
    // A year of two digits is placed in this century: 04 becomes 2004.
    cs1 = CStringNumero::ConvIntDateToSNum("040301", "yymmdd", 2003, 10, 11);
    QCOMPARE(cs1, QString("20040301"));
    cs1 = CStringNumero::ConvIntDateToSNum("20040301", "yyyymmdd", 2003, 10, 11);
    QCOMPARE(cs1, QString("20040301"));
    // The separator in the text need not be that of the format, of which only the order of the
    // parts is used. Single digits are accepted, and so is a full year where the format says yy.
    cs1 = CStringNumero::ConvIntDateToSNum("1.3.2004", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20040301"));
    // 0 is no day, so the default 11 takes its place; 3 is the month, 2 becomes the year 2002, and
    // the fourth part is not used.
    cs1 = CStringNumero::ConvIntDateToSNum("0.3.2.001", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20020311"));
    // A year written with three digits is taken as it stands: 001 is the year 1, stored as 0001.
    // In the check after it the two digits of 10 become 2010.
    cs1 = CStringNumero::ConvIntDateToSNum("10.3.001", "dd.mm.yyyy", 2003, 10, 11);
    QCOMPARE(cs1, QString("00010310"));
    cs1 = CStringNumero::ConvIntDateToSNum("10.3.001", "yyyy/mm/dd", 2003, 10, 11);
    QCOMPARE(cs1, QString("20100301"));
    cs1 = CStringNumero::ConvIntDateToSNum("0.333333.2.001", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20023311"));
    cs1 = CStringNumero::ConvIntDateToSNum("14.3.2001", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20010314"));
    // Nothing in the text can be read, so the result is made of the three defaults.
    cs1 = CStringNumero::ConvIntDateToSNum("aaaaaa", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20031011"));
    // Only the part that cannot be read is replaced: the month becomes 10, while the day 14 and
    // the year 2001 are kept.
    cs1 = CStringNumero::ConvIntDateToSNum("14.AA.2001", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20011014"));

    // The month names of the running system.
    const QLocale system = QLocale::system();
    // The third month is recognised by its name, in the long form and then in the short one. The
    // names are taken from the system at run time, so the check holds whatever language the system
    // uses.
    cs1 = CStringNumero::ConvIntDateToSNum(
        "14." + system.monthName(3, QLocale::LongFormat) + ".2010", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20100314"));
    cs1 = CStringNumero::ConvIntDateToSNum(
        "14." + system.monthName(3, QLocale::ShortFormat) + ".2010", "dd-mm-yy", 2003, 10, 11);
    QCOMPARE(cs1, QString("20100314"));
    // The standalone name is the form used without a day beside it. In some languages it differs
    // from the name inside a date, so both forms have to be understood.
    cs1 = CStringNumero::ConvIntDateToSNum(
        "14." + system.standaloneMonthName(3, QLocale::LongFormat) + ".2010", "dd-mm-yy", 2003, 10,
        11);
    QCOMPARE(cs1, QString("20100314"));
    cs1 = CStringNumero::ConvIntDateToSNum(
        "14." + system.standaloneMonthName(3, QLocale::ShortFormat) + ".2010", "dd-mm-yy", 2003, 10,
        11);
    QCOMPARE(cs1, QString("20100314"));

    // A text with fewer parts than the format is matched from the right in this order: a lone 1 is
    // the day, with or without the slashes that stand for the absent parts, and year and month
    // come from the defaults.
    cs1 = CStringNumero::ConvIntDateToSNum("1", "yyyy/mm/dd", 2016, 10, 31);
    QCOMPARE(cs1, QString("20161001"));
    cs1 = CStringNumero::ConvIntDateToSNum("/1", "yyyy/mm/dd", 2016, 10, 31);
    QCOMPARE(cs1, QString("20161001"));
    cs1 = CStringNumero::ConvIntDateToSNum("//1", "yyyy/mm/dd", 2016, 10, 31);
    QCOMPARE(cs1, QString("20161001"));
    // Two parts are the month and the day, with or without a separator before them, and only the
    // year is taken from the defaults.
    cs1 = CStringNumero::ConvIntDateToSNum("2.1", "yyyy/mm/dd", 2016, 10, 31);
    QCOMPARE(cs1, QString("20160201"));
    cs1 = CStringNumero::ConvIntDateToSNum(".2.1", "yyyy/mm/dd", 2016, 10, 31);
    QCOMPARE(cs1, QString("20160201"));
    // A lone number of four digits is a year and not a day, so here the month and the day come
    // from the defaults.
    cs1 = CStringNumero::ConvIntDateToSNum("2015", "yyyy/mm/dd", 2016, 10, 31);
    QCOMPARE(cs1, QString("20151031"));
}

// Goes from the stored yyyymmdd to the displayed form. How often a letter is repeated in the
// format chooses the form of its part: two letters give two digits, and yyyy gives the full year.
void TestCStringNumero::convToFromDate()
{
    QString cs1;
    cs1 = CStringNumero::ConvSNumToIntDate("20040301", "dd-mm-yyyy");
    QCOMPARE(cs1, QString("01-03-2004"));
    cs1 = CStringNumero::ConvSNumToIntDate("20040301", "dd-mm-yy");
    QCOMPARE(cs1, QString("01-03-04"));
    cs1 = CStringNumero::ConvSNumToIntDate("20040301", "yyyy-mm-dd");
    QCOMPARE(cs1, QString("2004-03-01"));
    cs1 = CStringNumero::ConvSNumToIntDate("20040301", "yy-dd-mm");
    QCOMPARE(cs1, QString("04-01-03"));
    // A single d or m is written without a leading zero, so 1, 3 and 04 run together into 1304.
    cs1 = CStringNumero::ConvSNumToIntDate("20040301", "dmyy");
    QCOMPARE(cs1, QString("1304"));
    // The stored form has no separators; a date written with hyphens is not accepted as one and
    // gives an empty text.
    cs1 = CStringNumero::ConvSNumToIntDate("2004-03-01", "dd-mm-yy");
    QCOMPARE(cs1, QString());

    // The language object supplies the names of days and months, and the converter gets it as a
    // bare pointer. The unique_ptr keeps it alive until the slot ends, so it outlives the calls
    // that use it.
    const std::unique_ptr<LangModule> langModule(new LangModule);
    // 6 July 2009 was a Monday. Four letters d give the full name of the day, three the short one,
    // and mmm the short name of the month.
    cs1 = CStringNumero::ConvSNumToIntDate("20090706", "dddd dd-mm-yy", langModule.get());
    QCOMPARE(cs1, QString("Monday 06-07-09"));
    cs1 = CStringNumero::ConvSNumToIntDate("20090706", "ddd dd-mm-yy", langModule.get());
    QCOMPARE(cs1, QString("Mon 06-07-09"));
    cs1 = CStringNumero::ConvSNumToIntDate("20090706", "ddd dd-mmm-yy", langModule.get());
    QCOMPARE(cs1, QString("Mon 06-Jul-09"));

    // The year is written with four digits although the format asks for two; the order of the
    // parts and the separators still follow the format.
    cs1 = CStringNumero::ConvSNumToIntDate_YearThousand("20090706", "dd-mm-yy");
    QCOMPARE(cs1, QString("06-07-2009"));
    cs1 = CStringNumero::ConvSNumToIntDate_YearThousand("20090706", "yy/mm/dd");
    QCOMPARE(cs1, QString("2009/07/06"));

    // Here the name of the month asked for by mmm is replaced by its number as well, 07 instead of
    // Jul, and the year again has four digits.
    cs1 = CStringNumero::ConvSNumToDateForInput("20090706", "dd-mmm-yy");
    QCOMPARE(cs1, QString("06-07-2009"));
    cs1 = CStringNumero::ConvSNumToDateForInput("20090706", "yy/mm/dd");
    QCOMPARE(cs1, QString("2009/07/06"));
    // Each quoted character of the format is dropped and a single quotation mark is left in its
    // place. The month and the day, given by one letter each, have no leading zero, which makes
    // 2009'7'6'.
    cs1 = CStringNumero::ConvSNumToDateForInput("20090706", "yyyy'年'm'月'd'日'");
    QCOMPARE(cs1, QString("2009'7'6'"));
}

// Stored dates have to come out as the same day in a QDate, including the last day of February and
// of the year.
void TestCStringNumero::convToFromQDate()
{
    QString cs1;
    cs1 = "20140101";
    QCOMPARE(CStringNumero::ConvSNumToQDate(cs1), QDate(2014, 1, 1));
    cs1 = "20140228";
    QCOMPARE(CStringNumero::ConvSNumToQDate(cs1), QDate(2014, 2, 28));
    cs1 = "20141231";
    QCOMPARE(CStringNumero::ConvSNumToQDate(cs1), QDate(2014, 12, 31));
    cs1 = "";
    QCOMPARE(CStringNumero::ConvSNumToQDate(cs1), QDate::currentDate());
    // A text that is no complete date gives today's date and not an invalid QDate, so a caller
    // cannot tell from the result that the text was wrong.
    cs1 = "2014a";
    QCOMPARE(CStringNumero::ConvSNumToQDate(cs1), QDate::currentDate());
}

// Reads the stored digits from the left, two each for hours, minutes and seconds and three for the
// milliseconds.
void TestCStringNumero::ConvSNumToQTime()
{
    QString cs1;
    cs1 = "010000000";
    QCOMPARE(CStringNumero::ConvSNumToQTime(cs1), QTime(1, 0, 0, 0));
    // Parts that are absent at the end count as zero, so 2301 is 23:01:00.000.
    cs1 = "2301";
    QCOMPARE(CStringNumero::ConvSNumToQTime(cs1), QTime(23, 1, 0, 0));
    // The last three digits are whole milliseconds with their leading zeros: 005 is 5 ms.
    cs1 = "230113005";
    QCOMPARE(CStringNumero::ConvSNumToQTime(cs1), QTime(23, 1, 13, 5));
    cs1 = "";
    QCOMPARE(CStringNumero::ConvSNumToQTime(cs1), QTime());
}

// Turns typed times into nine stored digits and those back into a displayed time. cs1 carries the
// result of one call into the next, so the pairs cannot be reordered line by line. The first
// direction does not check ranges; the second gives an empty text for what is no time of day.
void TestCStringNumero::convToFromTime()
{
    QString cs1;
    // A lone 0 is taken as no time at all, not as midnight, and the empty stored text then gives
    // an empty displayed one.
    cs1 = CStringNumero::ConvIntTimeToSNum("0");
    QCOMPARE(cs1, QString());
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss.zzz");
    QCOMPARE(cs1, QString());
    // A lone number is the hour, and the other parts are filled with zeros.
    cs1 = CStringNumero::ConvIntTimeToSNum("1");
    QCOMPARE(cs1, QString("010000000"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss");
    QCOMPARE(cs1, QString("01:00:00"));
    // A fraction of a second is its decimals: .5 is 500 ms, not 5 ms.
    cs1 = CStringNumero::ConvIntTimeToSNum("24:1:13.5");
    QCOMPARE(cs1, QString("240113500"));
    // The stored digits were built without complaint, but 24:01:13 lies past the end of the day,
    // so nothing is displayed.
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:m:s");
    QCOMPARE(cs1, QString());
    // The same happens with hour 31: it is stored as typed and refused on the way back.
    cs1 = CStringNumero::ConvIntTimeToSNum("31");
    QCOMPARE(cs1, QString("310000000"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm");
    QCOMPARE(cs1, QString());
    // Each part is filled up to its own width, 3 to 03 and 4 to 04. The format hh:mm then leaves
    // out the seconds and milliseconds.
    cs1 = CStringNumero::ConvIntTimeToSNum("3:21:4.555");
    QCOMPARE(cs1, QString("032104555"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm");
    QCOMPARE(cs1, QString("03:21"));
    cs1 = CStringNumero::ConvIntTimeToSNum("24:12:30.121");
    QCOMPARE(cs1, QString("241230121"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss.zzz");
    QCOMPARE(cs1, QString());
    // 24:00, the end of the day, is accepted in both directions and stays 24:00:00 without turning
    // into 00:00:00, unlike 24:01:13 and 24:12:30.
    cs1 = CStringNumero::ConvIntTimeToSNum("24:00");
    QCOMPARE(cs1, QString("240000000"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss");
    QCOMPARE(cs1, QString("24:00:00"));
    // Letters are not filtered out: ab takes the place of the minutes in the stored text, and only
    // the way back refuses it.
    cs1 = CStringNumero::ConvIntTimeToSNum("24:ab");
    QCOMPARE(cs1, QString("24ab00000"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss");
    QCOMPARE(cs1, QString());
    // .15 is 150 ms, not 15 ms.
    cs1 = CStringNumero::ConvIntTimeToSNum("19:3:30.15");
    QCOMPARE(cs1, QString("190330150"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "");
    QCOMPARE(cs1, QString("19:03"));
    // The result keeps to nine characters. The third digit of 243 does not fit the hours and
    // becomes the minutes, 03; ab then moves to the seconds, and 05xx623874987 is cut to the three
    // characters 05x.
    cs1 = CStringNumero::ConvIntTimeToSNum("243:ab:05xx623874987");
    QCOMPARE(cs1, QString("2403ab05x"));
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss");
    QCOMPARE(cs1, QString());
    cs1 = "083328";
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "");
    QCOMPARE(cs1, QString("08:33"));
    // A stored time of six digits has no milliseconds; a format with zzz writes them as 000.
    cs1 = "083328";
    cs1 = CStringNumero::ConvSNumToIntTime(cs1, "hh:mm:ss.zzz");
    QCOMPARE(cs1, QString("08:33:28.000"));
}

// The form for XML takes no format: colons between the parts and three digits of milliseconds,
// which are .000 when the stored time ends with the seconds.
void TestCStringNumero::convToFromTimeXml()
{
    QString cs1;
    cs1 = "083328";
    cs1 = CStringNumero::ConvSNumToXMLTime(cs1);
    QCOMPARE(cs1, QString("08:33:28.000"));
    cs1 = "032104555";
    cs1 = CStringNumero::ConvSNumToXMLTime(cs1);
    QCOMPARE(cs1, QString("03:21:04.555"));
}

// Compares two readers of typed numbers. ConvIntNumToSNum knows a decimal separator but no
// grouping, while ConvIntImportoToSNum drops group separators, which it can be given or finds by
// itself.
void TestCStringNumero::convToSNum()
{
    const QChar comma = QLatin1Char(',');
    const QChar point = QLatin1Char('.');
    const QChar apostrophe = QLatin1Char('\'');
    QString cs1;

    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    // The comma is read as the decimal separator even though the point was named as such.
    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1234,56"), point);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    // Without grouping the first separator met is taken for the decimal one and reading stops at
    // the next: the apostrophe becomes the point and the 56 is lost, giving 1.234. With 1.234,56
    // the same happens at the point.
    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1'234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1.234"));
    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1.234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1.234"));

    // With the point named as the decimal separator and no grouping in the text, the number comes
    // back as typed.
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234.56"), point, comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    // The comma is neither of the two separators named here, and it is then taken for the decimal
    // one.
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), point, apostrophe);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), comma, point);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), point, apostrophe);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    // The named group separator is removed and the comma becomes the point; the next check does
    // the same with the point as group separator.
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1'234,56"), comma, apostrophe);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1.234,56"), comma, point);
    QCOMPARE(cs1, QStringLiteral("1234.56"));

    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    // No group separator is named here, so the comma, which is not the decimal separator, counts
    // as grouping and is dropped: 1234,56 becomes 123456. With the apostrophe named as group
    // separator the same text gave 1234.56.
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), point);
    QCOMPARE(cs1, QStringLiteral("123456"));
    // With the comma as decimal separator and no group separator named, both the apostrophe and
    // the point are recognised as grouping.
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1'234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1.234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
}

// Adds two amounts held as text and gives a text with the decimals of the rounding. The signs are
// mixed so that the result falls on both sides of zero, and zero is tried as either operand.
void TestCStringNumero::ImportoAddiziona()
{
    const CArrotonda arrotonda(2, CArrotonda::ARROT_HALF_UP);
    QString cs;

    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    // An amount of zero on either side leaves the other one unchanged.
    cs = CStringNumero::ImportoAddiziona(QStringLiteral("0.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("10.00"), QStringLiteral("0.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("10.00"));
}

// The last argument chooses what the second amount does to the first: it replaces it with
// tipoScriviSostituisci, is subtracted with tipoScriviSottrai and added with tipoScriviAggiungi.
// With tipoScriviCancella it has no part in the result, which is the same for 5.00 and for -5.00.
void TestCStringNumero::ImportoSetNumber()
{
    const CArrotonda arrotonda(2, CArrotonda::ARROT_HALF_UP);
    QString cs;

    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviSostituisci);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviSottrai);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviAggiungi);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviCancella);
    QCOMPARE(cs, QStringLiteral(""));
    // The four ways again with a negative second amount: subtracting -5.00 gives 15.00 and adding
    // it gives 5.00, the reverse of the results above, and replacing keeps the minus.
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviSostituisci);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviSottrai);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviAggiungi);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviCancella);
    QCOMPARE(cs, QStringLiteral(""));
}

// Takes the second amount from the first, so the order of the arguments counts.
void TestCStringNumero::ImportoSottrae()
{
    const CArrotonda arrotonda(2, CArrotonda::ARROT_HALF_UP);
    QString cs;

    cs = CStringNumero::ImportoSottrae(QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-15.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-15.00"));
    // Starting from zero, the result is the second amount with its sign turned.
    cs = CStringNumero::ImportoSottrae(QStringLiteral("0.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("10.00"), QStringLiteral("0.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("10.00"));
}

// Works on the characters and not on the value: the minus is put in front or taken away and the
// digits stay as they are. Zero is no exception, so 00 becomes -00 and then 00 again.
void TestCStringNumero::ImportoInvertiSegno()
{
    QString cs;
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("12.34"));
    QCOMPARE(cs, QStringLiteral("-12.34"));
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("-12.34"));
    QCOMPARE(cs, QStringLiteral("12.34"));
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("00"));
    QCOMPARE(cs, QStringLiteral("-00"));
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("-00"));
    QCOMPARE(cs, QStringLiteral("00"));
}

// Gives 1, -1 or 0 for a positive, negative or zero amount. The expected value stands first in
// these comparisons, unlike in most of the other slots.
void TestCStringNumero::ImportoGetSign()
{
    QCOMPARE(1, CStringNumero::ImportoGetSign(QStringLiteral("12.34")));
    QCOMPARE(-1, CStringNumero::ImportoGetSign(QStringLiteral("-12.34")));
    QCOMPARE(0, CStringNumero::ImportoGetSign(QStringLiteral("0")));
}

// Puts a minus in front only where there is none, so a second call changes nothing: -12.34 stays
// as it is and does not become --12.34. Zero gets the sign too, since the text is not read as a
// number.
void TestCStringNumero::ImportoSetSegnoNegativo()
{
    QString cs;
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("12.34"));
    QCOMPARE(cs, QStringLiteral("-12.34"));
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("-12.34"));
    QCOMPARE(cs, QStringLiteral("-12.34"));
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("00"));
    QCOMPARE(cs, QStringLiteral("-00"));
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("-00"));
    QCOMPARE(cs, QStringLiteral("-00"));
}

// The counterpart of ImportoSetSegnoNegativo, which likewise leaves an amount that already has the
// right sign unchanged.
void TestCStringNumero::ImportoSetSegnoPositivo()
{
    QString cs;
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("12.34"));
    QCOMPARE(cs, QStringLiteral("12.34"));
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("-12.34"));
    QCOMPARE(cs, QStringLiteral("12.34"));
    // All leading minus signs are removed, not just the first.
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("--00"));
    QCOMPARE(cs, QStringLiteral("00"));
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("00"));
    QCOMPARE(cs, QStringLiteral("00"));
    // The rest is not checked for being a number: AA comes back once its minus is gone.
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("-AA"));
    QCOMPARE(cs, QStringLiteral("AA"));
}

// Removes zeros from the end of the decimals only. 12.345 comes out for 0, 2 and 3 alike, as its
// last decimal is a 5 and no decimal other than zero is ever cut off here.
void TestCStringNumero::importoTogliDecimaliZero()
{
    QString csBase = QStringLiteral("12.34500000000000000");
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 2), QStringLiteral("12.345"));
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 3), QStringLiteral("12.345"));
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 0), QStringLiteral("12.345"));
    // When all the decimals are zeros and 0 is passed, the point goes with them and 12 remains.
    csBase = QStringLiteral("12.00000000000000");
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 0), QStringLiteral("12"));
    // A negative second argument switches the removal off and the text comes back as it was.
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, -2), csBase);
}

// Takes one part out of a text with separators, counting from 0.
void TestCStringNumero::CStringTestoGetToken()
{
    QString csBase = QStringLiteral("AAAA;Conto");
    QString csTest;
    csTest = CStringTesto::GetToken(csBase, 0, QLatin1Char(';'));
    QCOMPARE(csTest, QStringLiteral("AAAA"));
    csTest = CStringTesto::GetToken(csBase, 1, QLatin1Char(';'));
    QCOMPARE(csTest, QStringLiteral("Conto"));

    csBase = QString::fromUtf8("ddd/aaa/333/qqq");
    csTest = CStringTesto::GetToken(csBase, 1, QLatin1Char('/'));
    QCOMPARE(csTest, QStringLiteral("aaa"));
    csTest = CStringTesto::GetToken(csBase, 3, QLatin1Char('/'));
    QCOMPARE(csTest, QStringLiteral("qqq"));
    // An index past the last part gives an empty text: here the parts end at index 3.
    csTest = CStringTesto::GetToken(csBase, 5, QLatin1Char('/'));
    QCOMPARE(csTest, QString());
    // If the separator does not occur, the whole text is part 0 and there is no part 1.
    csTest = CStringTesto::GetToken(csBase, 0, QLatin1Char(';'));
    QCOMPARE(csTest, csBase);
    csTest = CStringTesto::GetToken(csBase, 1, QLatin1Char(';'));
    QCOMPARE(csTest, QString());
}

// Supplies the table for international(), which Qt Test runs once for each row. The column names
// and types have to match the QFETCH lines there, and each row has to give its values in the order
// in which the columns are added.
void TestCStringNumero::international_data()
{
    // The locales in the order of the checks, and what the checks require
    // the platform's locale data to give for each.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<QString>("date");
    // Switches on the check with a month name; it is true for the first row only.
    QTest::addColumn<bool>("monthName");
    QTest::addColumn<QString>("amount");
    // An empty text here leaves out the check with a large amount, so largeAmount is empty in the
    // same rows.
    QTest::addColumn<QString>("large");
    QTest::addColumn<QString>("largeAmount");
    QTest::newRow("1 it_CH") << int(QLocale::Italian) << int(QLocale::Switzerland) << "dd.MM.yy"
                             << "12.07.11" << true << "1'000.545"
                             << "1000000000.545"
                             << "1'000'000'000.545";
    QTest::newRow("2 de_CH") << int(QLocale::German) << int(QLocale::Switzerland) << "dd.MM.yy"
                             << "12.07.11" << false << "1'000.545" << QString() << QString();
    // Repeats the row before it: after the reset at the end of the first run, loading the same
    // locale once more has to give the same results. The row names are numbered, so the two stay
    // apart in the output.
    QTest::newRow("3 de_CH again")
        << int(QLocale::German) << int(QLocale::Switzerland) << "dd.MM.yy"
        << "12.07.11" << false << "1'000.545" << QString() << QString();
    QTest::newRow("4 it_IT") << int(QLocale::Italian) << int(QLocale::Italy) << "dd/MM/yy"
                             << "12/07/11" << false << "1.000,545" << QString() << QString();
    // The only row with the month in front: 7/12/11 is 12 July 2011, the same day as in the other
    // rows, without leading zeros. Its large amount goes up to 1000000000000.545.
    QTest::newRow("5 en_US") << int(QLocale::English) << int(QLocale::UnitedStates) << "M/d/yy"
                             << "7/12/11" << false << "1,000.545"
                             << "1000000000000.545"
                             << "1,000,000,000,000.545";
    QTest::newRow("6 pt_BR") << int(QLocale::Portuguese) << int(QLocale::Brazil) << "dd/MM/yy"
                             << "12/07/11" << false << "1.000,545" << QString() << QString();
    // The short date format of this row has a year of four digits, so its date is 12/07/2011.
    QTest::newRow("7 en_IE") << int(QLocale::English) << int(QLocale::Ireland) << "dd/MM/yyyy"
                             << "12/07/2011" << false << "1,000.545" << QString() << QString();
}

// Where this platform's locale data give another form than a check requires,
// that check is left out and the others of the block still run; the block
// then ends as skipped, naming the data that differ.
void TestCStringNumero::international()
{
    QFETCH(int, language);
    QFETCH(int, country);
    QFETCH(QString, shortFormat);
    QFETCH(QString, date);
    QFETCH(bool, monthName);
    QFETCH(QString, amount);
    QFETCH(QString, large);
    QFETCH(QString, largeAmount);
    QString toTest;
    // Gathers what differs and is reported only at the end, because skipping leaves the function
    // at once and the remaining checks would not run.
    QStringList differ;

    // Language and country travel through the table as plain integers and are turned back into
    // their Qt types here.
    const QLocale locale { QLocale::Language(language), QLocale::Country(country) };
    // Fills the shared settings from this locale. The conversions below get no locale of their
    // own, so what they give depends on this call having come first.
    CStart::setupInt->AggiornaDati(locale);
    // Reading the date comes before the comparison of the formats, so it is checked in each row,
    // even where the platform writes its dates in another form. The expected day is the same for
    // all the rows, 12 July 2011.
    toTest = date;
    toTest = CStringNumero::ConvIntDateToSNum(toTest, "");
    QCOMPARE(QString(toTest), QString("20110712"));
    // The short format belongs to the platform's locale data and can change with them, so a
    // difference is noted and not counted as a failure.
    if (CStart::setupInt->shortDateFormat != shortFormat) {
        differ << QStringLiteral("the short date format \"%1\" where the checks require \"%2\"")
                      .arg(CStart::setupInt->shortDateFormat, shortFormat);
    } else {
        toTest = CStringNumero::ConvSNumToIntDate(toTest, "");
        QCOMPARE(QString(toTest), date);
        if (monthName) {
            // The name of March is asked of the system and not of the locale under test, so it is
            // in the language of the running system.
            toTest = QLocale::system().standaloneMonthName(3, QLocale::LongFormat);
            toTest.insert(0, "14.");
            toTest.append(".2010");
            toTest = CStringNumero::ConvIntDateToSNum(toTest, "");
            QCOMPARE(QString(toTest), QString("20100314"));
        }
    }

    // The group separator and decimal point the checks require, as the
    // expected amount writes them.
    const QChar group = amount.at(1);
    // The positions 1 and 5 fit an amount that starts with one digit, a separator and three more
    // digits, as 1'000.545 does; a new row has to keep this shape, or the wrong characters are
    // taken for the separators.
    const QChar decimal = amount.at(5);
    // Locale data can disagree here: for Switzerland some give the typographic apostrophe U+2019
    // as group separator and not the ASCII one, U+0027.
    if (CStart::setupInt->groupSeparator != group || CStart::setupInt->decimalPoint != decimal) {
        // The separators are reported as code points with four hexadecimal digits, such as U+0027,
        // since the characters themselves can look alike or, like a non-breaking space, not be
        // seen at all.
        differ << QStringLiteral("the group separator U+%1 and the decimal point U+%2 where the "
                                 "checks require U+%3 and U+%4")
                      .arg(CStart::setupInt->groupSeparator.unicode(), 4, 16, QLatin1Char('0'))
                      .arg(CStart::setupInt->decimalPoint.unicode(), 4, 16, QLatin1Char('0'))
                      .arg(group.unicode(), 4, 16, QLatin1Char('0'))
                      .arg(decimal.unicode(), 4, 16, QLatin1Char('0'));
    } else {
        // Goes to the displayed form and back: the grouping added on the way out has to be removed
        // again, so that the stored text returns unchanged.
        toTest = "1000.545";
        toTest = CStringNumero::ConvSNumToIntImporto(toTest);
        QCOMPARE(QString(toTest), amount);
        toTest = CStringNumero::ConvIntImportoToSNum(toTest);
        QCOMPARE(QString(toTest), QString("1000.545"));
        // A larger amount needs several group separators, and each one has to be written and then
        // removed again.
        if (!large.isEmpty()) {
            toTest = large;
            toTest = CStringNumero::ConvSNumToIntImporto(toTest);
            QCOMPARE(QString(toTest), largeAmount);
            toTest = CStringNumero::ConvIntImportoToSNum(toTest);
            QCOMPARE(QString(toTest), large);
        }
    }

    // Called without a locale this resets the shared settings, so that the next row and the later
    // slots do not work with the locale just tested. It has to stand before the skip, which
    // returns from the function.
    CStart::setupInt->AggiornaDati();
    if (!differ.isEmpty()) {
        // Built in a variable of its own because constData() only points into the bytes, which
        // have to live as long as the message is being used. The text names the locale, for
        // example it_CH, and joins the differences found.
        const QByteArray why
            = QStringLiteral("%1: this platform's locale data give %2; those checks were left "
                             "out, the others ran")
                  .arg(locale.name(), differ.join(QStringLiteral(", and ")))
                  .toUtf8();
        QSKIP(why.constData());
    }
}

// Goes from bytes to a QString and back and expects the same bytes. The letters é, ü and è are
// written as hexadecimal escapes, so the encoding of the source file has no influence, and the #
// ends the last escape, as it is no hexadecimal digit.
void TestCStringNumero::convToFromUTF8()
{
    const char literal[] = "Text \xC3\xA9\xC3\xBC\xC3\xA8#";
    QByteArray cs1 = QString::fromUtf8(literal).toUtf8();
    QByteArray cs2(literal);
    QCOMPARE(cs1, cs2);
}

// Uses Qt's own contains and indexOf. Positions count UTF-16 units and not bytes: è takes two
// bytes in UTF-8 but one position, so it is found at 5 and the last a at 11.
void TestCStringNumero::findChar()
{
    QString cs1 = QString::fromUtf8("abc /\xC3\xA8 123 abc");
    QVERIFY(cs1.contains(QLatin1Char('a')));
    QVERIFY(cs1.contains(QString::fromUtf8("\xC3\xA8")));
    QVERIFY(cs1.contains(QLatin1Char('3')));
    QVERIFY(cs1.contains(QLatin1Char('/')));
    QVERIFY(!cs1.contains(QLatin1Char(']')));
    QVERIFY(!cs1.contains(QLatin1Char('d')));

    int pos = cs1.indexOf(QLatin1Char('a'));
    QCOMPARE(pos, 0);
    pos = cs1.indexOf(QLatin1Char('/'));
    QCOMPARE(pos, 4);
    pos = cs1.indexOf(QString::fromUtf8("\xC3\xA8"));
    QCOMPARE(pos, 5);
    // Searching from position 4 passes over the a at 0 and finds the next one.
    pos = 4;
    pos = cs1.indexOf(QLatin1Char('a'), pos);
    QCOMPARE(pos, 11);
}

// The third argument of FindText makes the case count and the fourth accepts whole words only; the
// checks change one of them at a time where a result has to turn.
void TestCStringNumero::findTesto()
{
    QString cs1 = QStringLiteral("Testo da cercare per provare se funziona");
    QVERIFY(cs1.contains(QStringLiteral("da cercare")));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("cercare")));
    // Testo is found by testo only while the case is ignored.
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("testo"), false, false));
    QVERIFY(!CStringTesto::FindText(cs1, QStringLiteral("testo"), true, false));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("da"), true, true));
    // cerca is the beginning of cercare, so it is found as a piece of text but not as a whole
    // word.
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("cerca"), true, false));
    QVERIFY(!CStringTesto::FindText(cs1, QStringLiteral("cerca"), true, true));
    // The start and the end of the text bound a word just as a space does, so its first and its
    // last word are found.
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("Testo"), true, true));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("funziona"), true, true));
}

// A new QString has length 0, and an accented letter counts once: the è below is two bytes in
// UTF-8 but a single UTF-16 unit, which makes 16 and not 17.
void TestCStringNumero::len()
{
    QString cs1;
    QCOMPARE(cs1.length(), 0);
    cs1 = QStringLiteral("Questa stringa ha 30 caratteri");
    QCOMPARE(cs1.length(), 30);
    cs1 = QString::fromUtf8("E questa \xC3\xA8 di 16");
    int a = cs1.length();
    QCOMPARE(a, 16);
}

// The last two arguments of replaceAllOccurence make the case count and limit the replacement to
// whole words. The first text has the word in small letters, with a capital and inside another
// word, so each of the four combinations gives a result of its own.
void TestCStringNumero::replace()
{
    QString cs1 = QStringLiteral("salari Salari ffffsalaridddd");
    QString cs2;
    // No restriction: all three are replaced, also the one inside ffffsalaridddd.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), false, false);
    QCOMPARE(cs2, QStringLiteral("x x ffffxdddd"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), true, false);
    QCOMPARE(cs2, QStringLiteral("x Salari ffffxdddd"));
    // Both restrictions together leave only the first: the second differs in case and the third is
    // no whole word.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), true, true);
    QCOMPARE(cs2, QStringLiteral("x Salari ffffsalaridddd"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), false, true);
    QCOMPARE(cs2, QStringLiteral("x x ffffsalaridddd"));

    // The text is nothing but the word, so both of its ends have to count as bounds of a word. The
    // replacement may be longer than what it replaces.
    cs1 = QStringLiteral("a");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("a"), QStringLiteral("ciao"), true, true);
    QCOMPARE(cs2, QStringLiteral("ciao"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("A"), QStringLiteral("ciao"), true, true);
    QCOMPARE(cs2, QStringLiteral("a"));

    // The search text is taken literally: the brackets and the star, which have a meaning in
    // regular expressions, are ordinary characters here.
    cs1 = QStringLiteral("salari Salari (*) ffffsalaridddd");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("salari Salari / ffffsalaridddd"));

    // In a C++ literal \b is the backspace character, U+0008, and not the word boundary of a
    // regular expression. The search text occurs four times, differing in case and in what follows
    // it, so that the next calls can tell the two restrictions apart.
    cs1 = QStringLiteral("cc (*)\bAd ccc/(*)\bAdccc ccc/(*)\badccc (*)\bad");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\b"), QStringLiteral("//"), false, false);
    QCOMPARE(cs2, QStringLiteral("cc //Ad ccc///Adccc ccc///adccc //ad"));
    // The case is ignored and parts of words count, so all four are replaced; with the case
    // counting, as in the next call, the two written Ad are kept.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), false, false);
    QCOMPARE(cs2, QStringLiteral("cc // ccc///ccc ccc///ccc //"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), true, false);
    QCOMPARE(cs2, QStringLiteral("cc (*)\bAd ccc/(*)\bAdccc ccc///ccc //"));
    // Only the first and the last are whole words; the two in the middle run on into ccc and are
    // kept.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), false, true);
    QCOMPARE(cs2, QStringLiteral("cc // ccc/(*)\bAdccc ccc/(*)\badccc //"));
    // With both restrictions one is left for each spelling: the last for ad, and the first for Ad
    // in the call after it.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), true, true);
    QCOMPARE(cs2, QStringLiteral("cc (*)\bAd ccc/(*)\bAdccc ccc/(*)\badccc //"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bAd"), QStringLiteral("//"), true, true);
    QCOMPARE(cs2, QStringLiteral("cc // ccc/(*)\bAdccc ccc/(*)\badccc (*)\bad"));
    // Parts of words count again and the case matters, so both places with Ad are replaced and
    // both with ad are kept.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bAd"), QStringLiteral("//"), true, false);
    QCOMPARE(cs2, QStringLiteral("cc // ccc///ccc ccc/(*)\badccc (*)\bad"));

    // As a wildcard or a regular expression c*c would find something here, but the literal
    // characters c*c do not occur, so the text stays the same.
    cs1 = QStringLiteral("c*...**.c*..c");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("c*c"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("c*...**.c*..c"));
    // Each star is replaced on its own, so the two neighbouring ones give two slashes.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("*"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("c/...//.c/..c"));
    // Both places with c* are replaced; the last c has no star behind it and stays.
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("c*"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("/...**./..c"));

    // A control character can be searched for like any other, here a tab that is the whole text.
    cs1 = QStringLiteral("\t");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("\t"), QStringLiteral("aaa"), false, false);
    QCOMPARE(cs2, QStringLiteral("aaa"));
    // These are two characters, a backslash and a t, and not a tab: only the backslash is replaced
    // and the t stays.
    cs1 = QStringLiteral("\\t");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("\\"), QStringLiteral("aaa"), false, false);
    QCOMPARE(cs2, QStringLiteral("aaat"));
}

// Fixes how QString::insert counts: the new text goes in front of the character at the given
// position, so position 2 falls between sa and lari, for a single character and for a longer text
// alike.
void TestCStringNumero::insert()
{
    QString cs1 = QString::fromUtf8("salari");
    cs1.insert(2, QLatin1Char('a'));
    QCOMPARE(cs1, QStringLiteral("saalari"));
    cs1 = QString::fromUtf8("salari");
    cs1.insert(2, QString::fromUtf8("lito sui "));
    QCOMPARE(cs1, QStringLiteral("salito sui lari"));
}

KIVARA_REGISTER_SELFTEST(TestCStringNumero)
