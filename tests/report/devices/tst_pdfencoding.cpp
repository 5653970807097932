/*
 * Matches text with numbered character sets and checks the bytes, set numbers and encoder names
 * that come out. Each _data slot fills a table, and the slot of the same name runs once per row,
 * so a new case is normally just a new row. Sets travel through the tables as plain ints:
 * renumbering them breaks rows even where the enum names still compile. Where a set is found, the
 * text is encoded and decoded again, which ties the choice of set, the encoder and the codec
 * together.
 */
#include "devtools/testregistry.h"
#include "report/devices/pdfencoding.h"

#include <QTest>
#include <QTextCodec>

using namespace Report;

class PdfEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void textGetsTheFirstCodePageThatHoldsIt_data();
    void textGetsTheFirstCodePageThatHoldsIt();
    void unencodableTextGetsTheSubstitute();
    void decomposedAccentIsComposedBeforeEncoding();
    void encoderNamesOfTheSets_data();
    void encoderNamesOfTheSets();
    void missingCodecOrTargetIsHandled();
    void textIsCutOnlyWhenNoSetHoldsIt_data();
    void textIsCutOnlyWhenNoSetHoldsIt();
};

// A text stays in one run as long as a single set can hold all of it. In the Greek and Hebrew row
// no set can, so the Greek part with its trailing space goes to set 4 and the rest to set 5: the
// space closes the earlier run instead of opening the next.
void PdfEncodingTest::textIsCutOnlyWhenNoSetHoldsIt_data()
{
    QTest::addColumn<QString>("text");
    // Each run as its text, a colon and its set.
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("latin") << QStringLiteral("Gr\u00fc\u00dfe")
                           << QStringList { "Gr\u00fc\u00dfe:1" };
    QTest::newRow("greek alone") << QStringLiteral("\u03a9mega") << QStringList { "\u03a9mega:4" };
    QTest::newRow("greek and cyrillic stay whole in a CJK set")
        << QStringLiteral("\u03a9mega \u0416uk") << QStringList { "\u03a9mega \u0416uk:8" };
    // The row before mixes the same two scripts and gets set 8, while this one gets 9. The choice
    // hangs on the actual characters, not on the scripts they belong to.
    QTest::newRow("first set holding it all, not the closest language")
        << QStringLiteral("\u0396\u03b5\u03c5\u03c2 \u0418\u0432\u0430\u043d")
        << QStringList { "\u0396\u03b5\u03c5\u03c2 \u0418\u0432\u0430\u043d:9" };
    QTest::newRow("chinese alone")
        << QStringLiteral("\u8d44\u4ea7 ab") << QStringList { "\u8d44\u4ea7 ab:8" };
    QTest::newRow("chinese and greek") << QStringLiteral("\u8d44 x\u03a9y")
                                       << QStringList { "\u8d44 x\u03a9y:8" };
    QTest::newRow("greek then hebrew, held by no set")
        << QStringLiteral("\u03a9mega \u05d0uk") << QStringList { "\u03a9mega :4", "\u05d0uk:5" };
    // No set holds the emoji, yet it neither cuts the text nor forms a run of its own. The first
    // run is four UTF-16 units long: the omega, the surrogate pair and the space.
    QTest::newRow("emoji stays with its run") << QStringLiteral("\u03a9\U0001F600 \u0416")
                                              << QStringList { "\u03a9\U0001F600 :4", "\u0416:2" };
}

void PdfEncodingTest::textIsCutOnlyWhenNoSetHoldsIt()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QStringList found;
    int next = 0;
    for (const PdfEncoding::Run& run : PdfEncoding::SplitRuns(text)) {
        // Each run has to start where the one before ended, the first at 0, so gaps and overlaps
        // both fail here.
        QCOMPARE(run.from, next);
        next = run.from + run.length;
        found << text.mid(run.from, run.length) + QLatin1Char(':') + QString::number(run.set);
    }
    // Without this, a split that loses the tail of the text would be noticed only through the run
    // texts.
    QCOMPARE(next, text.size());
    QCOMPARE(found, runs);
}

void PdfEncodingTest::textGetsTheFirstCodePageThatHoldsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("encoder");
    // Empty text counts as held by the first set, so it gives 1 and not the 0 that marks text no
    // set can hold.
    QTest::newRow("empty") << QString() << 1 << "CP1252";
    QTest::newRow("german") << QStringLiteral("Gr\u00fc\u00dfe aus K\u00f6ln") << 1 << "CP1252";
    QTest::newRow("french euro") << QStringLiteral("\u00e9t\u00e9 \u20ac 5") << 1 << "CP1252";
    QTest::newRow("russian") << QStringLiteral("\u0411\u0430\u043b\u0430\u043d\u0441") << 2
                             << "CP1251";
    QTest::newRow("greek") << QStringLiteral(
        "\u0399\u03c3\u03bf\u03bb\u03bf\u03b3\u03b9\u03c3\u03bc\u03cc\u03c2")
                           << 4 << "CP1253";
    QTest::newRow("hebrew") << QStringLiteral("\u05de\u05d0\u05d6\u05df") << 5 << "CP1255";
    QTest::newRow("thai") << QStringLiteral("\u0e07\u0e1a\u0e14\u0e38\u0e25") << 6 << "ISO8859-11";
    QTest::newRow("chinese") << QStringLiteral("\u8d44\u4ea7\u8d1f\u503a\u8868") << 8
                             << "GBK-EUC-H";
    QTest::newRow("korean") << QStringLiteral("\ub300\ucc28\ub300\uc870\ud45c") << 10
                            << "KSC-EUC-H";
    // Set 0 says that no set holds the whole text; the encoder name still falls back to a usable
    // CP1252.
    QTest::newRow("emoji") << QStringLiteral("ok \U0001F600") << 0 << "CP1252";
}

void PdfEncodingTest::textGetsTheFirstCodePageThatHoldsIt()
{
    QFETCH(QString, text);
    QFETCH(int, set);
    QFETCH(QString, encoder);
    const PdfEncoding encoding = PdfEncoding::GetEncoding(text, nullptr);
    QCOMPARE(int(encoding.GetCharSet()), set);
    QCOMPARE(QString::fromLatin1(encoding.GetCharSetName()), encoder);
    // Only a real set promises a lossless round trip. For set 0 encoding reports failure, as the
    // emoji test below shows.
    if (set != 0) {
        QByteArray bytes;
        QVERIFY(encoding.Encode(text, &bytes));
        QCOMPARE(PdfEncoding::GetCodec(set)->toUnicode(bytes), text);
    }
}

void PdfEncodingTest::unencodableTextGetsTheSubstitute()
{
    QByteArray bytes;
    QVERIFY(!PdfEncoding::defaultEncoding().Encode(QStringLiteral("a\U0001F600b"), &bytes));
    QVERIFY(bytes.startsWith('a'));
    QVERIFY(bytes.endsWith('b'));
    // At least one byte must stand between the two letters. Which substitute it is stays open, but
    // it may not be the emoji's raw UTF-8, whose first byte is F0.
    QVERIFY(bytes.size() >= 3);
    QVERIFY(!bytes.contains("\xf0"));
}

void PdfEncodingTest::decomposedAccentIsComposedBeforeEncoding()
{
    // Five UTF-16 units become four bytes: the e and the combining acute merge into U+00E9, which
    // Windows-1252 stores as E9.
    const QString decomposed = QStringLiteral("cafe\u0301");
    QByteArray bytes;
    QVERIFY(PdfEncoding::Encode(decomposed, &bytes, PdfEncoding::GetCodec(PdfEncoding::Default)));
    QCOMPARE(bytes, QByteArray("caf\xe9"));
    // Choosing the set has to compose as well. Windows-1258 has a combining acute of its own, so
    // the uncomposed text could end up in a later set.
    QCOMPARE(int(PdfEncoding::GetEncoding(decomposed, nullptr).GetCharSet()),
        int(PdfEncoding::CentralEurope));
}

void PdfEncodingTest::encoderNamesOfTheSets_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("codec");
    QTest::newRow("0") << 0 << "CP1252"
                       << "windows-1252";
    QTest::newRow("1 keeps 1252") << 1 << "CP1252"
                                  << "windows-1252";
    QTest::newRow("3") << 3 << "CP1256"
                       << "windows-1256";
    QTest::newRow("7") << 7 << "CP1258"
                       << "windows-1258";
    QTest::newRow("9") << 9 << "EUC-H"
                       << "EUC-JP";
    QTest::newRow("11") << 11 << "CP1252"
                        << "windows-1252";
    QTest::newRow("12") << 12 << "CP1252"
                        << "windows-1252";
    QTest::newRow("13") << 13 << "UTF-8"
                        << "UTF-8";
    // Any int may be asked for: a number beyond the sets gives the Windows-1252 pair instead of a
    // null codec or name.
    QTest::newRow("out of range") << 99 << "CP1252"
                                  << "windows-1252";
}

void PdfEncodingTest::encoderNamesOfTheSets()
{
    QFETCH(int, set);
    QFETCH(QString, encoder);
    QFETCH(QString, codec);
    QCOMPARE(QString::fromLatin1(PdfEncoding::GetCharSetName(set)), encoder);
    QTextCodec* found = PdfEncoding::GetCodec(set);
    QVERIFY(found);
    // Codec names are compared without regard to case, since only the identity of the codec
    // matters.
    QCOMPARE(QString::fromLatin1(found->name()).toLower(), codec.toLower());
}

void PdfEncodingTest::missingCodecOrTargetIsHandled()
{
    QByteArray bytes("stale");
    QVERIFY(!PdfEncoding::Encode(QStringLiteral("x"), &bytes, nullptr));
    // A failed call leaves the target empty, so old content can't be taken for a result.
    QVERIFY(bytes.isEmpty());
    // Empty text needs no codec, so the null one is no failure here.
    QVERIFY(PdfEncoding::Encode(QString(), &bytes, nullptr));
    // The target is optional: with a null one the call still tells whether the text can be
    // encoded.
    QVERIFY(PdfEncoding::EncodeUTF8(QStringLiteral("\u20ac"), nullptr));
    QVERIFY(PdfEncoding::EncodeUTF8(QStringLiteral("\u20ac"), &bytes));
    QCOMPARE(bytes, QByteArray("\xe2\x82\xac"));
    // A null codec takes the set's own.
    QCOMPARE(PdfEncoding(PdfEncoding::Cyrillic, nullptr).GetCharSetName(), "CP1251");
}

KIVARA_REGISTER_TEST(PdfEncodingTest)
#include "tst_pdfencoding.moc"
