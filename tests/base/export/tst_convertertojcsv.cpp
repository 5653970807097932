/*
 * Compares the text that ConverterToJCsv writes with the exact JSON expected. render() runs one
 * table through Add_Tabella into a string, while the opening lines of a file are tested with
 * WriteAll on a QBuffer. The tables are built on the spot: columns from column() go into a view,
 * the view is set on the table, and the rows store their values as text under the column numbers.
 * The output consists of lines ended by CR LF, each a JSON value of its own, so several tests
 * split it there.
 */
#include "base/document/kivcartella.h"
#include "base/export/convertertojcsv.h"
#include "base/export/convertto_parametri.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "system/jsonfigures.h"

#include <QBuffer>
#include <QJsonParseError>
#include <QTest>
#include <QTextStream>

namespace {

// The C locale is fixed so that the expected texts do not depend on the language of the machine.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.lingua = QLocale::c();
    return o;
}

// The headings and the description are blanked because filled ones add titles and dc:description
// to a column definition. Balance in columnDefinitions shows the short form, with datatype and
// name alone.
TipoColonna column(int ncd, const QString& name, TipoValoreCampo tipo)
{
    TipoDefCampo def(tipo);
    TipoColonna colonna(name, ncd, def, 100);
    colonna.SetNomeCampoXML(name);
    colonna.SetIntestazione1(QString());
    colonna.SetIntestazione2(QString());
    colonna.SetDescrizione(QString());
    return colonna;
}

// A refused table gives a mark that is no JSON line, so the comparison in the test fails with a
// readable text.
QString render(ConverterToJCsv& writer, KDTabDati* table)
{
    QString text;
    QTextStream out(&text);
    if (!writer.Add_Tabella(out, table, 0))
        return QStringLiteral("<failed>");
    out.flush();
    return text;
}

} // namespace

class ConverterToJCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void fileBeginWithAndWithoutInfo();
    void tableBlockRowsAndValues();
    void storedFiguresKeepTheirDigits();
    void columnDefinitions();
    void nullTableFails();
    void fullTableName();
};

void ConverterToJCsvTest::fileBeginWithAndWithoutInfo()
{
    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, nullptr, nullptr);
    param.includiFileInfo = false;
    ConverterToJCsv writer(param);
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writer.WriteAll(&device, nullptr));
    // The line break stands in an ordinary literal, since a raw string would take \r\n as four
    // plain characters.
    QCOMPARE(device.data(),
        QByteArray(R"({"jcsv" : {"version" : "1.0", "encoding":"UTF-8"}})"
                   "\r\n"));

    param.includiFileInfo = true;
    ConverterToJCsv withInfo(param);
    QBuffer second;
    second.open(QIODevice::WriteOnly);
    QVERIFY(withInfo.WriteAll(&second, nullptr));
    // Two lines ended by CR LF and split at LF give three parts: the last is empty, and the first
    // two keep their CR. Of the info line just the beginning and the end are compared.
    const QList<QByteArray> lines = second.data().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(1).startsWith(R"({"fileinfo":{"Application":)"));
    QVERIFY(lines.at(1).endsWith("}}\r"));
}

// Shows each type in its JSON form: 20240131 becomes a quoted 2024-01-31, the stored 1 becomes
// true, and -12.5 stays a bare number. The second row stores no values and shows the empty forms:
// an empty text for date and description, 0 for the amount, false for the boolean.
void ConverterToJCsvTest::tableBlockRowsAndValues()
{
    KivCartella doc(options());
    KDTabDati table(&doc, 103);
    table.SetName(QStringLiteral("Transactions"));
    ColonnaList view;
    view.SetNrVista(1);
    view.append(column(1, QStringLiteral("Date"), TVC_DATA));
    view.append(column(2, QStringLiteral("Description"), TVC_TESTO));
    view.append(column(3, QStringLiteral("Amount"), TVC_IMPORTO));
    view.append(column(4, QStringLiteral("Done"), TVC_BOOL));
    TipoColonna hidden = column(5, QStringLiteral("Hidden"), TVC_TESTO);
    hidden.SetVisible(false);
    view.append(hidden);
    table.GetVisteList().SetVista(view);

    TipoRiga first;
    first.CampoDatiSet(1, QStringLiteral("20240131"));
    first.CampoDatiSet(2, QStringLiteral("Caf\u00e9 \"x\""));
    first.CampoDatiSet(3, QStringLiteral("-12.5"));
    first.CampoDatiSet(4, QStringLiteral("1"));
    first.CampoDatiSet(5, QStringLiteral("secret"));
    TipoRiga empty;
    // A row with a style gets a row-attributes line directly before it. The first row sets no
    // style and has no such line.
    empty.stileNr = 1024;
    table.GetRigheMap(KDTabDati::ListaBase)->AddRiga(first, true);
    table.GetRigheMap(KDTabDati::ListaBase)->AddRiga(empty, true);

    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, &doc, nullptr);
    ConverterToJCsv writer(param);
    QCOMPARE(render(writer, &table),
        QStringLiteral("{\"table\":\"Transactions\"}\r\n"
                       "{\"column-names\":[\"Date\",\"Description\",\"Amount\",\"Done\"]}\r\n"
                       "[\"2024-01-31\",\"Caf\u00e9 \\\"x\\\"\",-12.5,true]\r\n"
                       "{\"row-attributes\":{\"styleNumber\":1024}}\r\n"
                       "[\"\",\"\",0,false]\r\n"));

    // Hidden columns come along when not only the visible ones are asked for.
    param.soloColonneVisibili = false;
    ConverterToJCsv all(param);
    QVERIFY(render(all, &table).contains(QStringLiteral("\"Hidden\"]}")));
}

// A stored number that no double holds is written with its own digits, and
// reads back as that figure; the others as the library writes a double.
void ConverterToJCsvTest::storedFiguresKeepTheirDigits()
{
    KivCartella doc(options());
    KDTabDati table(&doc, 103);
    table.SetName(QStringLiteral("T"));
    ColonnaList view;
    view.SetNrVista(1);
    view.append(column(1, QStringLiteral("Amount"), TVC_IMPORTO));
    view.append(column(2, QStringLiteral("Number"), TVC_NUMERO));
    view.append(column(3, QStringLiteral("Text"), TVC_TESTO));
    table.GetVisteList().SetVista(view);
    // 12.50 comes back as 12.5, and 1234567.891234567 survives as a double with its 16 digits. The
    // other three have more digits than a double keeps and have to appear exactly as stored.
    const QStringList amounts { "12345678901234567891", "-12345678.123456789", "12.50",
        "1234567.891234567", "0.1234567890123456789012345678901234567" };
    for (const QString& amount : amounts) {
        TipoRiga row;
        row.CampoDatiSet(1, amount);
        row.CampoDatiSet(2, QStringLiteral("2"));
        row.CampoDatiSet(3, QStringLiteral("\"1\""));
        table.GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
    }
    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, &doc, nullptr);
    ConverterToJCsv writer(param);
    const QStringList lines = render(writer, &table).split(QStringLiteral("\r\n"));
    // The first two lines are the table name and the column names; the five rows follow from index
    // 2.
    QCOMPARE(lines.mid(2, 5),
        QStringList({ R"([12345678901234567891,2,"\"1\""])", R"([-12345678.123456789,2,"\"1\""])",
            R"([12.5,2,"\"1\""])", R"([1234567.891234567,2,"\"1\""])",
            R"([0.1234567890123456789012345678901234567,2,"\"1\""])" }));
    // JsonFigures gives the number as text, found by its place 0 in the array. Read as a double,
    // the 20 digits would be rounded and the comparison would prove nothing.
    JsonFigures figures;
    QJsonParseError error;
    JsonFigures::Parse(lines.at(2).toUtf8(), &error, figures);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(figures.Figure({ QStringLiteral("0") }), QStringLiteral("12345678901234567891"));
}

// The keys of a definition come in alphabetical order. titles is filled from the second heading
// when the first is empty, lunMax 50 becomes maxLength, and the HTML column has an empty datatype.
// The scale is asked of TipoDefCampo, so the test follows the default number of decimals.
void ConverterToJCsvTest::columnDefinitions()
{
    KivCartella doc(options());
    KDTabDati table(&doc, 100);
    table.SetName(QStringLiteral("Accounts"));
    ColonnaList view;
    view.SetNrVista(1);
    TipoColonna text = column(1, QStringLiteral("Account"), TVC_TESTO);
    TipoDefCampo def = text.GetDefCampo();
    def.lunMax = 50;
    text.SetDefCampo(def);
    text.SetIntestazione2(QStringLiteral("Second"));
    text.SetDescrizione(QStringLiteral("The account"));
    view.append(text);
    view.append(column(2, QStringLiteral("Balance"), TVC_NUMERO));
    view.append(column(3, QStringLiteral("Note"), TVC_HTML));
    table.GetVisteList().SetVista(view);

    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, &doc, nullptr);
    param.includiFieldList = true;
    ConverterToJCsv writer(param);
    // Read below with value(2), which gives an empty text when there are fewer lines, so a short
    // output fails in the comparison and not inside at().
    const QStringList lines = render(writer, &table).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(2),
        QStringLiteral(
            "{\"columns\":["
            "{\"datatype\":{\"base\":\"string\",\"maxLength\":50},"
            "\"dc:description\":\"The account\",\"name\":\"Account\",\"titles\":\"Second\"},"
            "{\"datatype\":{\"base\":\"number\",\"scale\":%1},\"name\":\"Balance\"},"
            "{\"datatype\":\"\",\"name\":\"Note\"}]}")
            .arg(TipoDefCampo(TVC_NUMERO).arrotonda.decimals()));
}

// A null table is refused with false and nothing reaches the stream. The HTML and ODS writers
// differ here: they answer true for it.
void ConverterToJCsvTest::nullTableFails()
{
    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, nullptr, nullptr);
    ConverterToJCsv writer(param);
    QString text;
    QTextStream out(&text);
    QVERIFY(!writer.Add_Tabella(out, nullptr, 0));
    QVERIFY(text.isEmpty());
    QCOMPARE(ConverterToJCsv::GetReturnMime(), QStringLiteral("text/jscv"));
}

// Attributes 1 and 10 are joined to the name by underscores, 1 before 10 whichever was set first:
// 10 is set first here, yet the result is Card_2_1000. An attribute that is not set leaves no gap,
// and a null table gives an empty name.
void ConverterToJCsvTest::fullTableName()
{
    KivCartella doc(options());
    KDTabDati table(&doc, 120);
    table.SetName(QStringLiteral("Card"));
    QCOMPARE(ConverterToJCsv::GetNomeTabellaCompleto(&table), QStringLiteral("Card"));
    table.SetAttribute(10, QStringLiteral("1000"));
    QCOMPARE(ConverterToJCsv::GetNomeTabellaCompleto(&table), QStringLiteral("Card_1000"));
    table.SetAttribute(1, QStringLiteral("2"));
    QCOMPARE(ConverterToJCsv::GetNomeTabellaCompleto(&table), QStringLiteral("Card_2_1000"));
    QVERIFY(ConverterToJCsv::GetNomeTabellaCompleto(nullptr).isEmpty());
}

KIVARA_REGISTER_TEST(ConverterToJCsvTest)
#include "tst_convertertojcsv.moc"
