/*
 * Checks how ListaContCampo reads and writes separated text, reaches entries by index, finds and
 * filters them, picks the smallest and largest date, and sorts. A test builds its own list from
 * text rows or field by field, runs the operation and reduces the result to plain strings or
 * numbers that QCOMPARE can show. In the data-driven tests the _data slot fills a table and the
 * slot of the same name runs once per row, so a new case is usually just a new row. Field numbers
 * start at 1, entry indexes at 0.
 */
#include "base/values/listacontcampo.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {
// Each entry as its own separated line (";", no quotes, no padding).
QStringList lines(const ListaContCampo& lista)
{
    QStringList out;
    ContCampo campi;
    QString line;
    for (int i = 0; i < lista.count(); ++i) {
        lista.GetContCampoAtIndex(i, campi);
        // Without quotes a value that holds the separator reads like two values: the single value
        // a;b and the two values a and b both give "a;b".
        campi.ConvToString(line, QLatin1Char(';'), false, 0);
        out << line;
    }
    return out;
}

ListaContCampo fromLines(const QStringList& rows)
{
    ListaContCampo lista;
    for (const QString& row : rows) {
        ContCampo campi;
        // Quotes are off here, so a quote character in a row is plain text. "r1;a10" gives r1 in
        // field 1 and a10 in field 2.
        campi.ConvFromString(row, QLatin1Char(';'), false);
        lista.AddContCampo(campi);
    }
    return lista;
}

// Field 1 of every entry.
QStringList tags(const ListaContCampo& lista)
{
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out << lista.GetReturnValueAtIndex(i);
    return out;
}

// One sort key as a data row writes it. sort() spreads a vector of these over the parallel arrays
// of StruCampiChiaviSort. The position in the vector is the rank: key 0 decides first, key 1 only
// among entries that key 0 finds equal.
struct Chiave
{
    // Number of the field to compare. A 0 ends the keys: it and the ones after it are ignored.
    int ncd;
    bool ascending;
    // True compares runs of digits by their value, so a2 comes before a10. It has no effect on a
    // key of type 6.
    bool natural;
    // The rows use 0 and 6 for keys compared as text, 1 and 2 for keys compared as numbers.
    int tipo;
};
} // namespace

// addColumn and QFETCH carry the keys in a QVariant, which needs the type declared. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Chiave>)

class ListaContCampoTest : public QObject
{
    Q_OBJECT

private slots:
    void convFromString_data();
    void convFromString();
    void openQuoteNamesItsLine_data();
    void openQuoteNamesItsLine();
    void convToStringPadsToTheWidestEntry();
    void separatedTextRoundTrip();
    void randomValuesSurviveWriteAndRead();
    void entriesByIndex();
    void findAndFilter();
    void dateMinAndMax_data();
    void dateMinAndMax();
    void sort_data();
    void sort();
    void sortBySortValue();
    void sortNumbersTheEntriesFirst();
};

void ListaContCampoTest::convFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << "" << false << QStringList();
    // A final break closes the last entry and does not open an empty one, so this row and the next
    // expect the same two entries.
    QTest::newRow("final break") << "a;b\nc;d\n" << false << QStringList { "a;b", "c;d" };
    QTest::newRow("no final break") << "a;b\nc;d" << false << QStringList { "a;b", "c;d" };
    QTest::newRow("empty line between") << "a\n\nb" << false << QStringList { "a", "", "b" };
    QTest::newRow("pairs are one break")
        << "a\r\nb\n\rc\rd" << false << QStringList { "a", "b", "c", "d" };
    // The \r\n is taken together as the first break, and the \n left over is a second one, which
    // gives the empty entry between a and b.
    QTest::newRow("pair then a lone break") << "a\r\n\nb" << false << QStringList { "a", "", "b" };
    QTest::newRow("quoted break becomes a blank")
        << "\"x\ny\";z\nw" << true << QStringList { "x y;z", "w" };
    QTest::newRow("quoted pair becomes one blank") << "\"a\r\nb\"" << true << QStringList { "a b" };
    QTest::newRow("doubled quotes and a break in one value")
        << "\"say \"\"hi\"\"\nagain\";1\nb;2" << true
        << QStringList { "say \"hi\" again;1", "b;2" };
    // A quote after a backslash closes a quoted value where the value ends:
    // the value ends in that backslash, as separated text writes a path.
    QTest::newRow("value ending in a backslash") << "\"C:\\temp\\\";x\n\"y\";z\n"
                                                 << true << QStringList { "C:\\temp\\;x", "y;z" };
    QTest::newRow("backslashes before the closing quote")
        << "\"a;b\\\\\"\nc" << true << QStringList { "a;b\\\\", "c" };
    // The value is x, a backslash and three quotes. The backslash stays as text, the first two
    // quotes are a doubled quote and give one, and the third closes the value. Compare the next
    // row, where only two quotes follow the backslash.
    QTest::newRow("backslash before a doubled quote")
        << "\"x\\\"\"\";n\nc" << true << QStringList { "x\\\";n", "c" };
    // Two quotes follow the last backslash: the first belongs to the backslash and gives a plain
    // quote, the second closes the value. Taking them as a doubled quote would leave the value
    // open over the line break.
    QTest::newRow("backslash quote before the closing quote")
        << "\"VAT \\\"CH\\\"\";x\nb" << true << QStringList { "VAT \"CH\";x", "b" };
    QTest::newRow("backslash quote inside a value")
        << "\"say \\\"hi\\\" now\";1\nb" << true << QStringList { "say \"hi\" now;1", "b" };
    // A quote inside a value, not at its start, is the value's own: two of
    // them never join the lines between them.
    QTest::newRow("backslash quote inside an unquoted value")
        << "a;5\\\" screen\nb;c" << true << QStringList { "a;5\" screen", "b;c" };
    QTest::newRow("stray quotes in two lines")
        << "pay 5\" cable;32.00\nsecond\";33.00\nthird;34.00" << true
        << QStringList { "pay 5\" cable;32.00", "second\";33.00", "third;34.00" };
    // With quotes off, the quote characters stay in the values and the break between them
    // separates two entries.
    QTest::newRow("break ends the entry without quotes")
        << "\"x\ny\";z" << false << QStringList { "\"x", "y\";z" };
}

void ListaContCampoTest::convFromString()
{
    QFETCH(QString, text);
    QFETCH(bool, quotes);
    QFETCH(QStringList, expected);
    ListaContCampo lista;
    // An entry already in the list shows that reading replaces the content. If it appended,
    // "replaced" would lead the result, and the empty text would leave one entry instead of none.
    lista.AddString(QStringLiteral("replaced"));
    lista.ConvFromString(text, QLatin1Char(';'), quotes);
    QCOMPARE(lines(lista), expected);
}

// The line where a quote the text never closes opened; the rest of the
// text is then one entry.
void ListaContCampoTest::openQuoteNamesItsLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("entries");
    // 0 means that no quote was left open. The quoted break joins b and c, so two entries remain:
    // a;b c;d and e.
    QTest::newRow("closed") << "a;\"b\nc\";d\ne" << true << 0 << 2;
    QTest::newRow("open on the first line") << "a;\"b\nc;d\ne" << true << 1 << 1;
    QTest::newRow("after a quoted break") << "\"a\r\nb\"\r\n\"c\r\nd" << true << 3 << 2;
    QTest::newRow("backslash before the quote") << "x\n\"C:\\dir\\\"\ny\n\"z" << true << 4 << 4;
    QTest::newRow("without quotes") << "a;\"b\nc" << false << 0 << 2;
}

void ListaContCampoTest::openQuoteNamesItsLine()
{
    QFETCH(QString, text);
    QFETCH(bool, quotes);
    QFETCH(int, line);
    QFETCH(int, entries);
    ListaContCampo lista;
    // Neither a line number nor the 0 for "none open", so the call has to write the result itself
    // even when every quote is closed.
    int open = -1;
    lista.ConvFromString(text, QLatin1Char(';'), quotes, &open);
    QCOMPARE(open, line);
    QCOMPARE(lista.count(), entries);
}

void ListaContCampoTest::convToStringPadsToTheWidestEntry()
{
    const ListaContCampo lista = fromLines({ "a;b", "1;2;3;4;5" });
    QString text = QStringLiteral("stale");
    lista.ConvToString(text, QLatin1Char(';'), false);
    // The widest entry has five fields, hence four separators in both lines: a;b gets three more.
    // Each line ends in \r\n, the last one too, and the earlier text is gone.
    QCOMPARE(text, QStringLiteral("a;b;;;\r\n1;2;3;4;5\r\n"));
    // An empty list clears the text rather than leaving the previous result in it.
    ListaContCampo().ConvToString(text, QLatin1Char(';'), false);
    QCOMPARE(text, QString());
}

void ListaContCampoTest::separatedTextRoundTrip()
{
    ListaContCampo lista;
    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("Rossi, Mario"));
    campi.CampoDatiSet(3, QStringLiteral("Via Roma 1"));
    lista.AddContCampo(campi);
    // AddString puts the text in fields 1, 3 and 4 and leaves field 2 empty. That makes this the
    // widest entry, so the first one is written with a trailing comma for its missing field 4.
    lista.AddString(QStringLiteral("only"));
    QString text;
    lista.ConvToString(text, QLatin1Char(','), true);
    QCOMPARE(text, QStringLiteral("\"Rossi, Mario\",,Via Roma 1,\r\nonly,,only,only\r\n"));
    ListaContCampo read;
    read.ConvFromString(text, QLatin1Char(','), true);
    QString again;
    // Writing the list just read must give the same text, so the padding and the choice of which
    // values to quote have to come out the same the second time.
    read.ConvToString(again, QLatin1Char(','), true);
    QCOMPARE(again, text);
    QCOMPARE(read.GetReturnValueAtIndex(0), QStringLiteral("Rossi, Mario"));
}

// Values made of the characters that matter to the format: the backslash,
// separators of every kind and line breaks, each read back whole but for the
// line breaks, which values do not hold. A quote in a value is written as
// backslash and quote, which the reader counts as a quote like any other.
void ListaContCampoTest::randomValuesSurviveWriteAndRead()
{
    const QString alphabet = QStringLiteral("ab ,;\t\\\r\n\u00e9");
    // The fixed seed gives the same values on each run, so a failure can be repeated. A further
    // random call anywhere in the loops shifts the values that follow it.
    QRandomGenerator random(20261217);
    for (const QChar separator : { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') }) {
        for (int round = 0; round < 200; ++round) {
            ListaContCampo lista;
            QList<QStringList> expected;
            // The upper bound is exclusive: one to four entries, and likewise one to four fields
            // below.
            const int entries = random.bounded(1, 5);
            for (int e = 0; e < entries; ++e) {
                ContCampo campi;
                QStringList values;
                const int fields = random.bounded(1, 5);
                for (int ncd = 1; ncd <= fields; ++ncd) {
                    QString value;
                    // The length, 0 to 7 characters, is drawn once when the loop starts. Length 0
                    // matters too, as an empty field must keep its place among the others.
                    for (int n = random.bounded(0, 8); n > 0; --n)
                        value += alphabet.at(random.bounded(alphabet.size()));
                    campi.CampoDatiSet(ncd, value);
                    // A line break inside a value (a pair counts as one)
                    // comes back as one blank.
                    QString atteso = value;
                    // The pairs stand before the single characters because the first alternative
                    // that matches wins. So \r\n gives one blank and \r\n\n gives two, just as the
                    // reader counts breaks.
                    atteso.replace(QRegularExpression(QStringLiteral("\r\n|\n\r|\r|\n")),
                        QStringLiteral(" "));
                    values << atteso;
                }
                lista.AddContCampo(campi);
                expected << values;
            }
            QString text;
            lista.ConvToString(text, separator, true);
            ListaContCampo read;
            read.ConvFromString(text, separator, true);
            // Checked before the values: a separator or break that escaped its quotes could split
            // an entry, and the comparison below would then look at the wrong ones.
            QCOMPARE(read.count(), entries);
            for (int e = 0; e < entries; ++e) {
                ContCampo campi;
                read.GetContCampoAtIndex(e, campi);
                // Runs over the fields that were set, since padding can make the entry read back
                // wider. The message percent-encodes the values to make breaks and tabs visible.
                // Its last three arguments go into one arg() call, because with chained calls a
                // sequence such as %5C in one value would be taken for the marker %5.
                for (int ncd = 1; ncd <= expected[e].size(); ++ncd)
                    QVERIFY2(campi.CampoDatiGetString(ncd) == expected[e][ncd - 1],
                        QStringLiteral("entry %1 field %2 of %3: read %4, written %5")
                            .arg(e)
                            .arg(ncd)
                            .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()),
                                QString::fromLatin1(
                                    campi.CampoDatiGetString(ncd).toUtf8().toPercentEncoding()),
                                QString::fromLatin1(
                                    expected[e][ncd - 1].toUtf8().toPercentEncoding()))
                            .toLatin1()
                            .constData());
            }
        }
    }
}

void ListaContCampoTest::entriesByIndex()
{
    ListaContCampo lista;
    lista.AddString(QStringLiteral("12abc"));
    lista.AddString(QStringLiteral("x"));
    QCOMPARE(lines(lista), (QStringList { "12abc;;12abc;12abc", "x;;x;x" }));

    // The nearest indexes outside a list of two, one on each side.
    for (int index : { -1, 2 }) {
        QVERIFY(!lista.IsValidIndex(index));
        ContCampo out;
        // Content from before the call, to show that a failed read also empties its output instead
        // of leaving an old entry there.
        out.CampoDatiSet(1, QStringLiteral("stale"));
        QVERIFY(!lista.GetContCampoAtIndex(index, out));
        QVERIFY(out.isEmpty());
        QVERIFY(!lista.SetContCampoAtIndex(index, out));
        QVERIFY(!lista.EliminaContCampoAtIndex(index));
        QCOMPARE(lista.GetReturnValueAtIndex(index), QString());
        QCOMPARE(lista.GetReturnValueliAtIndex(index), 0);
    }
    QCOMPARE(lista.count(), 2);
    // The number is read from the leading digits, so 12abc gives 12. A text without any gives 0,
    // the same as an invalid index: use IsValidIndex to tell them apart.
    QCOMPARE(lista.GetReturnValueliAtIndex(0), 12);
    QCOMPARE(lista.GetReturnValueliAtIndex(1), 0);

    ContCampo replacement;
    replacement.CampoDatiSet(1, QStringLiteral("-7"));
    QVERIFY(lista.SetContCampoAtIndex(1, replacement));
    QCOMPARE(lista.GetReturnValueliAtIndex(1), -7);
    QVERIFY(lista.EliminaContCampoAtIndex(0));
    QCOMPARE(tags(lista), QStringList { "-7" });

    // Copies are independent.
    ListaContCampo copy = lista;
    // Sets the field in every entry of the list, here the only one.
    copy.SetValoreContCampo(1, QStringLiteral("changed"));
    QCOMPARE(tags(lista), QStringList { "-7" });
    QCOMPARE(tags(copy), QStringList { "changed" });
}

void ListaContCampoTest::findAndFilter()
{
    ListaContCampo lista = fromLines({ "a;x", "b;X", "c;x", "d" });
    // The match is case-sensitive and gives the index of the first entry that fits: X is found at
    // 1, x at 0, and a value not present gives -1.
    QCOMPARE(lista.FindValueUguale(2, QStringLiteral("X")), 1);
    QCOMPARE(lista.FindValueUguale(2, QStringLiteral("x")), 0);
    QCOMPARE(lista.FindValueUguale(2, QStringLiteral("y")), -1);

    // Drops b, whose X differs in case, and d, which has no field 2. The remaining entries keep
    // their order.
    lista.TieniSoloSeValoreUguale(2, QStringLiteral("x"));
    QCOMPARE(tags(lista), (QStringList { "a", "c" }));
    // Emptying field 2 also removes the separator from the text: the entries read "a", not "a;",
    // as trailing empty fields are not written when no width is asked for.
    lista.SetValoreContCampo(2, QString());
    QCOMPARE(lines(lista), (QStringList { "a", "c" }));
    lista.TieniSoloSeValoreUguale(2, QStringLiteral("x"));
    QCOMPARE(lista.count(), 0);
}

void ListaContCampoTest::dateMinAndMax_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("minWithEmpty");
    QTest::addColumn<QString>("max");
    // Dates are texts of year, month and day, so text order is date order. Asked to count empty
    // values, the minimum is the empty one; otherwise it is skipped and 20140101 wins. The maximum
    // is 20150101 either way.
    QTest::newRow("one empty") << QStringList { "20150101", "", "20140101" } << "20140101"
                               << ""
                               << "20150101";
    QTest::newRow("all set") << QStringList { "20150101", "20140101" } << "20140101"
                             << "20140101"
                             << "20150101";
    QTest::newRow("all empty") << QStringList { "", "" } << ""
                               << ""
                               << "";
    QTest::newRow("no entries") << QStringList() << ""
                                << ""
                                << "";
}

void ListaContCampoTest::dateMinAndMax()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, min);
    QFETCH(QString, minWithEmpty);
    QFETCH(QString, max);
    ListaContCampo lista;
    for (const QString& date : dates) {
        ContCampo campi;
        campi.CampoDatiSet(2, date);
        lista.AddContCampo(campi);
    }
    QCOMPARE(lista.GetDateMin(2, false), min);
    QCOMPARE(lista.GetDateMin(2, true), minWithEmpty);
    QCOMPARE(lista.GetDateMax(2), max);
}

void ListaContCampoTest::sort_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QVector<Chiave>>("keys");
    QTest::addColumn<QStringList>("expected");
    const QStringList texts { "r1;a10", "r2;a2", "r3;b", "r4;a" };
    QTest::newRow("no key keeps the order") << texts << QVector<Chiave>() << tags(fromLines(texts));
    QTest::newRow("natural order") << texts << QVector<Chiave> { { 2, true, true, 0 } }
                                   << QStringList { "r4", "r2", "r1", "r3" };
    // Compared character by character, a10 comes before a2 because "1" is less than "2".
    QTest::newRow("code-unit order") << texts << QVector<Chiave> { { 2, true, false, 0 } }
                                     << QStringList { "r4", "r1", "r2", "r3" };
    QTest::newRow("plain text type ignores natural order")
        << texts << QVector<Chiave> { { 2, true, true, 6 } }
        << QStringList { "r4", "r1", "r2", "r3" };
    QTest::newRow("descending natural") << texts << QVector<Chiave> { { 2, false, true, 0 } }
                                        << QStringList { "r3", "r1", "r2", "r4" };
    // Capital letters have lower codes than small ones: B is 66, a is 97.
    QTest::newRow("plain text puts B before a")
        << QStringList { "p1;a", "p2;B" } << QVector<Chiave> { { 2, true, false, 0 } }
        << QStringList { "p2", "p1" };

    const QStringList numbers { "n1;0.5", "n2;", "n3;-1", "n4;10", "n5;9" };
    // The empty value of n2 counts as 0 and falls between -1 and 0.5. As texts, 10 would come
    // before 9.
    QTest::newRow("numbers, empty is zero") << numbers << QVector<Chiave> { { 2, true, true, 2 } }
                                            << QStringList { "n3", "n2", "n1", "n5", "n4" };

    const QStringList equal { "e1;x", "e2;x", "e3;x" };
    QTest::newRow("equal keys ascending")
        << equal << QVector<Chiave> { { 2, true, true, 0 } } << tags(fromLines(equal));
    // Equal entries keep their order in a descending sort too. Sorting upwards and reversing the
    // result would give e3, e2, e1.
    QTest::newRow("equal keys descending")
        << equal << QVector<Chiave> { { 2, false, true, 0 } } << tags(fromLines(equal));

    const QStringList mixed { "m1;1;b", "m2;2;a", "m3;1;a", "m4;2;b" };
    QTest::newRow("descending number, then ascending text")
        << mixed << QVector<Chiave> { { 2, false, true, 1 }, { 3, true, true, 0 } }
        << QStringList { "m2", "m4", "m3", "m1" };
    // Only the first key counts. If the third were still used, m3 with its a would come before m1
    // with its b.
    QTest::newRow("keys stop at the first field number 0")
        << mixed
        << QVector<Chiave> { { 2, true, true, 1 }, { 0, true, true, 0 }, { 3, true, true, 0 } }
        << QStringList { "m1", "m3", "m2", "m4" };

    // Texts that are not numbers under a number key: no defined order, but
    // the sort must stay inside the list and keep every entry.
    QStringList junk;
    for (int i = 0; i < 40; ++i)
        junk << QStringLiteral("j%1;%2").arg(i).arg(
            i % 3 == 0 ? QStringLiteral("x") : QString::number(40 - i));
    // The empty expectation tells sort() to check only that the same entries are still there.
    QTest::newRow("number key over texts")
        << junk << QVector<Chiave> { { 2, true, true, 1 } } << QStringList();
}

void ListaContCampoTest::sort()
{
    QFETCH(QStringList, rows);
    QFETCH(QVector<Chiave>, keys);
    QFETCH(QStringList, expected);
    ListaContCampo lista = fromLines(rows);
    StruCampiChiaviSort criterio;
    // Keys beyond the vector keep what the constructor of criterio gave them. The row without keys
    // relies on this meaning "no sorting".
    for (int i = 0; i < keys.size(); ++i) {
        criterio.nrCampo[i] = keys.at(i).ncd;
        criterio.ascendente[i] = keys.at(i).ascending;
        criterio.alfanumerico[i] = keys.at(i).natural;
        criterio.tipoValore[i] = keys.at(i).tipo;
    }
    lista.Sort(criterio);
    if (expected.isEmpty()) {
        // Both tag lists are put in the same order before comparing, so a lost or doubled entry
        // shows while the order the sort chose does not matter.
        QStringList sorted = tags(lista);
        QStringList original = tags(fromLines(rows));
        sorted.sort();
        original.sort();
        QCOMPARE(sorted, original);
    } else {
        QCOMPARE(tags(lista), expected);
    }
}

void ListaContCampoTest::sortBySortValue()
{
    ListaContCampo lista;
    for (const char* text : { "a10", "b", "a2", "a2" })
        lista.AddString(QString::fromLatin1(text));
    lista.Sort_ncdSortValue(true);
    QCOMPARE(tags(lista), (QStringList { "a2", "a2", "a10", "b" }));
    lista.Sort_ncdSortValue(false);
    QCOMPARE(tags(lista), (QStringList { "b", "a10", "a2", "a2" }));
}

// Numbers left from elsewhere do not decide among equal keys: the entries
// are numbered by their places first, and keep those numbers.
void ListaContCampoTest::sortNumbersTheEntriesFirst()
{
    ListaContCampo lista;
    for (const char* text : { "b", "a", "b", "a" })
        lista.AddString(QString::fromLatin1(text));
    for (int i = 0; i < lista.count(); ++i) {
        ContCampo campi = lista[i];
        // Field 1 now holds the starting place as a tag. The sort value set by AddString is
        // untouched, so the keys are still b, a, b, a.
        campi.CampoDatiSet(1, QString::number(i));
        // Numbers that run backwards: 10, 9, 8, 7. If they decided among equal keys, the result
        // would be 3, 1, 2, 0 instead of 1, 3, 0, 2.
        campi.SetNrSequenza(10 - i);
        lista.SetContCampoAtIndex(i, campi);
    }
    lista.Sort_ncdSortValue(true);
    QCOMPARE(tags(lista), (QStringList { "1", "3", "0", "2" }));
    QVector<int> numeri;
    for (int i = 0; i < lista.count(); ++i)
        numeri << lista[i].nrSequenza();
    QCOMPARE(numeri, (QVector<int> { 1, 3, 0, 2 }));
}

KIVARA_REGISTER_TEST(ListaContCampoTest)

#include "tst_listacontcampo.moc"
