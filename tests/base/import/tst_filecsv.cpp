/*
 * Runs the guesses of the CSV import on small tables built in memory and checks the converted
 * texts they lead to. Results pass from step to step through csv.params and the types held in the
 * columns, so the tests call SetColonneType first, then the date and separator guesses, and
 * ConvertValuesToInternalFormat last. Table cells are written as one string per column with '/'
 * between rows and read back in the same notation, so an unconverted column can be compared with
 * its input. The header guess starts from raw text, and file reading is checked against a real
 * temporary folder.
 */
#include "base/import/filecsv.h"
#include "base/services/msgmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/rigalist.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int FirstNcd = 4096;

// Columns of undetermined type, one per entry of `values`, each entry the
// column's values separated by '/' (empty parts kept), as the caller of the
// guesses builds them.
void build(const QStringList& values, RigaList& rows, ColonnaList& columns)
{
    int count = 0;
    QVector<QStringList> parts;
    for (const QString& column : values) {
        parts << column.split(QLatin1Char('/'));
        count = qMax(count, parts.last().size());
    }
    for (int r = 0; r < count; ++r) {
        TipoRiga row;
        for (int c = 0; c < parts.size(); ++c) {
            // An empty part sets no field, just as a column too short for this row does. A column
            // given as "/" therefore yields two rows without a value.
            if (r < parts.at(c).size() && !parts.at(c).at(r).isEmpty())
                row.CampoDatiSet(FirstNcd + c, parts.at(c).at(r));
        }
        rows.AddRiga(row, true);
    }
    for (int c = 0; c < parts.size(); ++c)
        columns.append(TipoColonna(QStringLiteral("C%1").arg(c), FirstNcd + c,
            TipoDefCampo(static_cast<TipoValoreCampo>(FileCSV::TipoIndeterminato)), 0));
}

QString typeName(int type)
{
    switch (type) {
    case TVC_TESTO:
        return QStringLiteral("Text");
    case TVC_NUMERO:
        return QStringLiteral("Number");
    case TVC_DATA:
        return QStringLiteral("Date");
    case TVC_ORA:
        return QStringLiteral("Time");
    default:
        return QString::number(type);
    }
}

QString types(const ColonnaList& columns)
{
    QStringList out;
    for (int i = 0; i < columns.length(); ++i)
        out << typeName(columns.GetColonnaAtPosition(i).GetDefCampo().tipo);
    return out.join(QLatin1Char(','));
}

QString charText(QChar c)
{
    // A null QChar put into a QString makes a text of one NUL character, which would differ from
    // the "" that stands for no separator in the test data.
    return c.isNull() ? QString() : QString(c);
}

QString column(const RigaList& rows, int ncd)
{
    // The counterpart of build(): a field that is not set comes out as an empty part, so an empty
    // last row survives as a closing '/'.
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << rows.at(r)->CampoDatiGetString(ncd);
    return out.join(QLatin1Char('/'));
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a partner named _data runs once per row
// that the partner adds, fetching the row's values with QFETCH.
class FileCSVTest : public QObject
{
    Q_OBJECT

private slots:
    void headerDecision_data();
    void headerDecision();
    void typesAndFormats_data();
    void typesAndFormats();
    void valuesInInternalForm();
    void misguessedColumnKeepsItsTexts_data();
    void misguessedColumnKeepsItsTexts();
    void readingNeedsAnExistingFile();
};

void FileCSVTest::headerDecision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("header");
    QTest::newRow("date over digits") << "Date;Amount\r\n01.02.2020;12.50\r\n03.04.2020;7.25\r\n"
                                      << true;
    QTest::newRow("value over a digit") << "Name;Value;Note\na;1;x\nb;2;y\nc;3;z\n" << true;
    QTest::newRow("digits over digits") << "1;2\n3;4\n5;6\n" << false;
    // The first column has letters throughout, so it is the step from "Value" to 1 and 2 in the
    // second column that marks the first line as names.
    QTest::newRow("only position 1 examined") << "Name;Value\na;1\nb;2\n" << true;
    QTest::newRow("two empty names") << ";;x\n1;2;3\n4;5;6\n" << false;
    QTest::newRow("a name after an empty one") << "a;;b;c\n1;2;3;4\n5;6;7;8\n" << false;
    QTest::newRow("single line") << "Name;Value\n" << false;
    // Digits over digits again, but the last line holds two empty values. With a single line of
    // values below the first, the answer turns to a header.
    QTest::newRow("one line with values follows") << "1;2\n3;4\n;\n" << true;
}

void FileCSVTest::headerDecision()
{
    QFETCH(QString, text);
    QFETCH(bool, header);
    FileCSV csv;
    ListaContCampo lines;
    // Splits the text into lines and also sets params.delimiter. The check that follows makes sure
    // the header guess gets separate fields and not whole lines.
    csv.ConvertToListaCC(text, lines);
    QCOMPARE(csv.params.delimiter, QChar(';'));
    csv.Indovina_ConHeaders(lines);
    QCOMPARE(csv.params.header, header);
}

// An empty expected format or separator means that the guess leaves it undecided.
void FileCSVTest::typesAndFormats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("group");
    const QString c = QStringLiteral("C");
    // Both dates begin with two numbers of at most 12, so day and month cannot be told apart and
    // the date format stays empty. The amounts hold a single mark, the point, which is taken as
    // the decimal separator.
    QTest::newRow("dates and amounts")
        << c << QStringList { "01.02.2020/03.04.2020", "12.50/7.25" } << "Date,Number"
        << ""
        << "."
        << "";
    // Where two marks share a value, the later one separates the decimals: in 1.234,56 the comma
    // does, and the point before it groups.
    QTest::newRow("pair rule") << c << QStringList { "1.234,56/12.345,67" } << "Number"
                               << ""
                               << ","
                               << ".";
    QTest::newRow("iso date") << c << QStringList { "2021-03-04/12-05-2020" } << "Date"
                              << "yyyy-mm-dd"
                              << ""
                              << "";
    QTest::newRow("days and months up to 12")
        << c << QStringList { "05.06.2020/11.12.2021" } << "Date"
        << ""
        << ""
        << "";
    // 13 can only be a day, which settles the order for 01.12.2021 as well. The format is written
    // with dashes although the values have points.
    QTest::newRow("day above 12") << c << QStringList { "13.02.2020/01.12.2021" } << "Date"
                                  << "dd-mm-yyyy"
                                  << ""
                                  << "";
    QTest::newRow("month first") << c << QStringList { "02-13-2020" } << "Date"
                                 << "mm-dd-yyyy"
                                 << ""
                                 << "";
    QTest::newRow("all empty") << c << QStringList { "/" } << "Date"
                               << ""
                               << ""
                               << "";
    QTest::newRow("times") << c << QStringList { "12:30/08:05:10" } << "Time"
                           << ""
                           << ""
                           << "";
    QTest::newRow("time and a word") << c << QStringList { "12:30/noon" } << "Text"
                                     << ""
                                     << ""
                                     << "";
    QTest::newRow("whole then comma") << c << QStringList { "3/4,5" } << "Number"
                                      << ""
                                      << ","
                                      << "";
    QTest::newRow("comma then whole") << c << QStringList { "4,5/3" } << "Number"
                                      << ""
                                      << ","
                                      << "";
    QTest::newRow("too short for a date") << c << QStringList { "4,5/4,75" } << "Number"
                                          << ""
                                          << ","
                                          << "";
    QTest::newRow("dash between letters") << c << QStringList { "a-b" } << "Text"
                                          << ""
                                          << ""
                                          << "";
    QTest::newRow("only a dash") << c << QStringList { "-" } << "Number"
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("digits only") << c << QStringList { "12/345" } << "Number"
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("varying decimals") << c << QStringList { "3,5/12,25" } << "Number"
                                      << ""
                                      << ","
                                      << "";
    // 1.234 fits two readings. Under the C locale the point is taken for the decimal separator,
    // under de_DE in the next row for the group separator, with the comma for decimals.
    QTest::newRow("thousands groups, C locale") << c << QStringList { "1.234/5.678" } << "Number"
                                                << ""
                                                << "."
                                                << "";
    QTest::newRow("thousands groups, German locale")
        << QStringLiteral("de_DE") << QStringList { "1.234/5.678" } << "Number"
        << ""
        << ","
        << ".";
    QTest::newRow("three punctuation marks") << c << QStringList { "1.2,3;4" } << "Text"
                                             << ""
                                             << ""
                                             << "";
}

void FileCSVTest::typesAndFormats()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, values);
    QFETCH(QString, types);
    QFETCH(QString, dateFormat);
    QFETCH(QString, decimal);
    QFETCH(QString, group);
    // Set up before the guesses because they depend on it: the same values 1.234/5.678 have
    // different answers under C and de_DE.
    const RegionalSetup regional(locale, true);
    FileCSV csv;
    RigaList rows;
    ColonnaList columns;
    build(values, rows, columns);
    csv.SetColonneType(rows, columns);
    // The fetched variable `types` hides the function of that name, hence the leading ::.
    QCOMPARE(::types(columns), types);
    csv.Indovina_FormatoData(rows, columns);
    csv.Indovina_SeparatoreDecimale(rows, columns);
    QCOMPARE(csv.params.dateFormat, dateFormat);
    QCOMPARE(charText(csv.params.decimalSeparator), decimal);
    QCOMPARE(charText(csv.params.groupSeparator), group);
}

void FileCSVTest::valuesInInternalForm()
{
    const RegionalSetup regional(QStringLiteral("C"), true);
    FileCSV csv;
    RigaList rows;
    ColonnaList columns;
    build({ "01.02.2020/13.04.2020/", "12.50/7.25/0", "7/2.5/-3", "12:30/08:05:10/",
              "1.234,5/12.345,67/-1" },
        rows, columns);
    csv.SetColonneType(rows, columns);
    csv.Indovina_FormatoData(rows, columns);
    QCOMPARE(csv.params.dateFormat, QStringLiteral("dd-mm-yyyy"));
    // Set by hand instead of guessed, since the columns disagree: 12.50 has a decimal point,
    // 1.234,5 a decimal comma.
    csv.params.decimalSeparator = QLatin1Char('.');
    csv.ConvertValuesToInternalFormat(rows, columns);
    QCOMPARE(::types(columns), QStringLiteral("Date,Number,Number,Time,Text"));
    QCOMPARE(column(rows, FirstNcd), QStringLiteral("20200201/20200413/"));
    // Each Number column ends with the largest count of decimals among its
    // values; zero is the empty text.
    QCOMPARE(column(rows, FirstNcd + 1), QStringLiteral("12.50/7.25/"));
    QCOMPARE(columns.GetColonnaByNcd(FirstNcd + 1).GetDefCampo().arrotonda.decimals(), 2);
    QCOMPARE(column(rows, FirstNcd + 2), QStringLiteral("7.0/2.5/-3.0"));
    // Times become nine digits for hours, minutes, seconds and milliseconds: 08:05:10 is 08 05 10
    // 000.
    QCOMPARE(column(rows, FirstNcd + 3), QStringLiteral("123000000/080510000/"));
    // ',' is no decimal separator here: the column keeps its texts.
    QCOMPARE(column(rows, FirstNcd + 4), QStringLiteral("1.234,5/12.345,67/-1"));
}

// Each row has values whose guessed type the conversion cannot keep. Where a value is repeated
// RigheCampione times, the guess sees only good values, and the odd one follows in the next row.
void FileCSVTest::misguessedColumnKeepsItsTexts_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("guessed");
    // Three groups split by points look like the parts of a date, but 1.234.567 cannot be read as
    // one.
    QTest::newRow("numbers taken for dates") << "1.234.567/2.345.678"
                                             << "Date";
    QTest::newRow("a word past the sample") << QStringLiteral("5/").repeated(FileCSV::RigheCampione)
            + QStringLiteral("n.a.") << "Number";
    // A date is read whole with every part written, or the column stays text.
    const QString dates = QStringLiteral("01.02.2020/").repeated(FileCSV::RigheCampione);
    QTest::newRow("a fourth date part past the sample")
        << dates + QStringLiteral("3.1.12.2023") << "Date";
    QTest::newRow("a cut year past the sample") << dates + QStringLiteral("31.12.2x.023") << "Date";
    QTest::newRow("letters as separators past the sample")
        << dates + QStringLiteral("31x12x2023") << "Date";
    QTest::newRow("a date without its year past the sample")
        << dates + QStringLiteral("31.12") << "Date";
    QTest::newRow("a time past the sample")
        << QStringLiteral("12:30/").repeated(FileCSV::RigheCampione) + QStringLiteral("12:3x")
        << "Time";
}

void FileCSVTest::misguessedColumnKeepsItsTexts()
{
    QFETCH(QString, values);
    QFETCH(QString, guessed);
    const RegionalSetup regional(QStringLiteral("C"), true);
    FileCSV csv;
    RigaList rows;
    ColonnaList columns;
    build({ values }, rows, columns);
    csv.SetColonneType(rows, columns);
    // Pins the wrong guess first; if the guess were already text, the rest would pass without
    // testing the conversion.
    QCOMPARE(::types(columns), guessed);
    csv.Indovina_FormatoData(rows, columns);
    csv.Indovina_SeparatoreDecimale(rows, columns);
    csv.ConvertValuesToInternalFormat(rows, columns);
    QCOMPARE(::types(columns), QStringLiteral("Text"));
    QCOMPARE(columns.GetColonnaAtPosition(0).GetAllineamento(), 0);
    // Compares the good values too: once one value fails, the column must not keep converted dates
    // beside untouched texts.
    QCOMPARE(column(rows, FirstNcd), values);
}

void FileCSVTest::readingNeedsAnExistingFile()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    FileCSV csv;
    QString text = QStringLiteral("old");
    // An empty name fails without a message, a name that leads to no file with one that carries
    // the path.
    QVERIFY(!csv.ReadFileData(QString(), text));
    QVERIFY(text.isEmpty());
    QCOMPARE(messages.GetListaMessaggi().size(), 0);

    const QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    QVERIFY(!csv.ReadFileData(missing, text));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().valore, missing);

    // UTF-8 only when the record says so; otherwise the bytes are Latin-1.
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Z\xc3\xbcrich;1\n");
    file.close();
    QVERIFY(csv.ReadFileData(path, text));
    QCOMPARE(text, QString::fromUtf8("Z\xc3\xbcrich;1\n"));
    // Clearing the record takes UTF-8 away, so the two bytes of ü, C3 and BC, are now read as two
    // characters.
    csv.params.clear();
    QVERIFY(csv.ReadFileData(path, text));
    QCOMPARE(text, QString::fromLatin1("Z\xc3\xbcrich;1\n"));
}

KIVARA_REGISTER_TEST(FileCSVTest)
#include "tst_filecsv.moc"
