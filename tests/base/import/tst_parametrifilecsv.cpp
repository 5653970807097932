/*
 * Checks a record of CSV settings: the values it starts with, what clear() resets, and its JSON
 * form under "parametersCSV". A new record and a cleared one differ, and four of the settings are
 * written to JSON while the others are not. The tests therefore give fields other values first and
 * then look at which ones a call has changed.
 */
#include "base/import/parametrifilecsv.h"
#include "devtools/testregistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class ParametriFileCSVTest : public QObject
{
    Q_OBJECT

private slots:
    void newRecordGuessesEverything();
    void clearEmptiesTheEncodingButKeepsFixed();
    void toJsonKeepsOtherMembers();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void missingOrMistypedMembersReadAsEmpty();
};

void ParametriFileCSVTest::newRecordGuessesEverything()
{
    const ParametriFileCSV p;
    QCOMPARE(p.textCodec, QStringLiteral("UTF-8"));
    QVERIFY(p.header);
    QVERIFY(p.doubleQuote);
    QVERIFY(!p.fixed);
    QCOMPARE(p.decimals, 0);
    QVERIFY(p.delimiter.isNull());
    QVERIFY(p.dateFormat.isEmpty());
    QVERIFY(p.decimalSeparator.isNull());
    QVERIFY(p.groupSeparator.isNull());
    QCOMPARE(p.lastPage, 0);
}

void ParametriFileCSVTest::clearEmptiesTheEncodingButKeepsFixed()
{
    ParametriFileCSV p;
    p.fixed = true;
    p.lastPage = 3;
    p.delimiter = QLatin1Char(';');
    p.header = false;
    p.doubleQuote = false;
    p.dateFormat = QStringLiteral("dd-mm-yyyy");
    p.decimals = 4;
    p.decimalSeparator = QLatin1Char(',');
    p.groupSeparator = QLatin1Char('.');
    p.clear();
    // A new record holds UTF-8 here; a cleared one names no encoding.
    QVERIFY(p.textCodec.isEmpty());
    QVERIFY(p.delimiter.isNull());
    QVERIFY(p.header);
    QVERIFY(p.doubleQuote);
    QVERIFY(p.dateFormat.isEmpty());
    QCOMPARE(p.decimals, 0);
    QVERIFY(p.decimalSeparator.isNull());
    QVERIFY(p.groupSeparator.isNull());
    QVERIFY(p.fixed);
    QCOMPARE(p.lastPage, 3);
}

void ParametriFileCSVTest::toJsonKeepsOtherMembers()
{
    // The old member is a plain string, so it has to be replaced whole while "other" stays as it
    // is.
    QJsonDocument document(QJsonObject { { QStringLiteral("other"), 7 },
        { QStringLiteral("parametersCSV"), QStringLiteral("old") } });
    ParametriFileCSV p;
    p.delimiter = QLatin1Char('\t');
    p.toJson(document);
    const QJsonObject top = document.object();
    QCOMPARE(top.value(QStringLiteral("other")).toInt(), 7);
    const QJsonObject record = top.value(QStringLiteral("parametersCSV")).toObject();
    // QJsonObject returns its keys sorted. Comparing the complete list also shows that dateFormat,
    // decimals and the two number separators are not written.
    QCOMPARE(record.keys(),
        QStringList({ QStringLiteral("delimiter"), QStringLiteral("doubleQuote"),
            QStringLiteral("header"), QStringLiteral("textCodec") }));
    QCOMPARE(record.value(QStringLiteral("delimiter")).toString(), QStringLiteral("\t"));
    QCOMPARE(record.value(QStringLiteral("textCodec")).toString(), QStringLiteral("UTF-8"));
}

void ParametriFileCSVTest::jsonRoundTrip_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<bool>("doubleQuote");
    QTest::addColumn<bool>("header");
    QTest::newRow("null delimiter") << "UTF-8" << QChar() << true << true;
    QTest::newRow("non-ASCII delimiter") << "ISO-8859-1" << QChar(0x00A7) << false << true;
    QTest::newRow("semicolon, no header") << "" << QChar(';') << true << false;
}

void ParametriFileCSVTest::jsonRoundTrip()
{
    QFETCH(QString, codec);
    QFETCH(QChar, delimiter);
    QFETCH(bool, doubleQuote);
    QFETCH(bool, header);
    ParametriFileCSV written;
    written.textCodec = codec;
    written.delimiter = delimiter;
    written.doubleQuote = doubleQuote;
    written.header = header;
    written.dateFormat = QStringLiteral("yyyy-mm-dd");
    const QString text = written.toJson();

    ParametriFileCSV read;
    read.clear();
    // Preset to the opposite of what is expected, as is the delimiter with 'x', so that equal
    // values afterwards can only come from the JSON text.
    read.doubleQuote = !doubleQuote;
    read.header = !header;
    read.delimiter = QLatin1Char('x');
    read.fromJson(text);
    QCOMPARE(read.textCodec, codec);
    QCOMPARE(read.delimiter, delimiter);
    QCOMPARE(read.doubleQuote, doubleQuote);
    QCOMPARE(read.header, header);
    // Fields without a JSON form keep what the record held.
    QVERIFY(read.dateFormat.isEmpty());
}

void ParametriFileCSVTest::missingOrMistypedMembersReadAsEmpty()
{
    // A new record starts with UTF-8 and both flags true, so the empty codec and false flags below
    // show that absent members overwrite. decimals has no JSON form and keeps 3.
    ParametriFileCSV p;
    p.decimals = 3;
    p.fromJson(QJsonObject { { QStringLiteral("other"), 1 } });
    QVERIFY(p.textCodec.isEmpty());
    QVERIFY(p.delimiter.isNull());
    QVERIFY(!p.doubleQuote);
    QVERIFY(!p.header);
    QCOMPARE(p.decimals, 3);

    // The flags are JSON strings here, not booleans, and read as false even for "true"; the two
    // string members are still taken.
    p.fromJson(QStringLiteral(R"({"parametersCSV":{"textCodec":"UTF-8","delimiter":";,",)"
                              R"("doubleQuote":"true","header":"1"}})"));
    QCOMPARE(p.textCodec, QStringLiteral("UTF-8"));
    QCOMPARE(p.delimiter, QChar(';'));
    QVERIFY(!p.doubleQuote);
    QVERIFY(!p.header);

    // Text that does not parse acts like a record without members: the UTF-8 and ';' read just
    // before must be gone.
    p.fromJson(QStringLiteral("not json"));
    QVERIFY(p.textCodec.isEmpty());
    QVERIFY(p.delimiter.isNull());
}

KIVARA_REGISTER_TEST(ParametriFileCSVTest)
#include "tst_parametrifilecsv.moc"
