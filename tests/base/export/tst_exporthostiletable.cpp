#include "base/tables/defstrutabstampa.h"
#include "devtools/testregistry.h"
#include "tests/base/export/exportdocument.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/xmlcheck.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace exporttest;

namespace {

constexpr int ColTime = 1016;

// Texts a user pastes from elsewhere: markup, quotes, the end of a style
// element, control characters, non-Latin letters.
const QStringList& hostileTexts()
{
    static const QStringList texts
        = { QStringLiteral("Quote \"q\" & 'a' <b>"), QStringLiteral("</style></td> end\x01"),
              QString::fromUtf8("\xce\xa9mega \xd0\x96uk"), QStringLiteral("tab\tbell\x07 stop") };
    return texts;
}

QString lessControls(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0b\\x0c\\x0e-\\x1f]")));
    return text;
}

// A landscape view over one table of hostile texts with dates, amounts and
// times, its other rows gone.
void hostileTable(Book& book)
{
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    view.append(column(ColTime, QStringLiteral("Time"), TVC_ORA));
    DefStruTabStampa print = view.GetDefStruTabStampa();
    print.stOrizzontale = true;
    view.SetDefStruTabStampa(print);
    book.transactions->GetVisteList().SetVista(view);
    book.transactions->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    for (int i = 0; i < hostileTexts().size(); ++i)
        Book::addRow(book.transactions,
            { { ColDate, QStringLiteral("2024031%1").arg(i) },
                { ColDescription, hostileTexts().at(i) },
                { ColAmount, QStringLiteral("-%1.25").arg(i + 1) },
                { ColTime, QStringLiteral("143005") + QString::number(200 + i) } });
}

} // namespace

// One table of hostile texts through the workbook, the page and the PDF:
// each gives the values back where its readers look for them.
class ExportHostileTableTest : public QObject
{
    Q_OBJECT

private slots:
    void workbookHoldsEveryValue();
    void pageGivesTheTextsBack();
    void pdfShowsTheRowsInOrder();
};

void ExportHostileTableTest::workbookHoldsEveryValue()
{
    Book book;
    hostileTable(book);
    const QByteArray bytes = book.exportTable(book.transactions, ConvertTo_Parametri::Excel);
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // The data from row 12 and column 6: per row its cells by column.
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    QMap<int, QMap<int, QString>> cells;
    QXmlStreamReader xml(bytes);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Row") && xml.namespaceUri() == ss)
            row = xml.attributes().value(ss, QStringLiteral("Index")).toInt();
        else if (xml.name() == QLatin1String("Cell"))
            column = xml.attributes().value(ss, QStringLiteral("Index")).toInt();
        else if (xml.name() == QLatin1String("Data"))
            cells[row][column] = xml.readElementText();
    }
    // Header row 1 names each column.
    const int timeColumn = cells.value(1).key(QStringLiteral("Time"));
    QVERIFY(timeColumn >= 6);
    for (int i = 0; i < hostileTexts().size(); ++i) {
        const QMap<int, QString> cellsOfRow = cells.value(12 + i);
        QCOMPARE(cellsOfRow.value(6), QStringLiteral("2024-03-1%1T00:00:00.000").arg(i));
        QCOMPARE(cellsOfRow.value(7), lessControls(hostileTexts().at(i)));
        QCOMPARE(cellsOfRow.value(8), QStringLiteral("-%1.25").arg(i + 1));
        QCOMPARE(cellsOfRow.value(timeColumn),
            QStringLiteral("1899-12-31T14:30:05.") + QString::number(200 + i));
    }
}

void ExportHostileTableTest::pageGivesTheTextsBack()
{
    Book book;
    hostileTable(book);
    const QByteArray bytes = book.exportTable(book.transactions, ConvertTo_Parametri::Html);
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QStringList descriptions;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("div")
            && xml.attributes().value(QStringLiteral("class")).contains(QLatin1String("STText"))
            && xml.attributes()
                   .value(QStringLiteral("class"))
                   .startsWith(QLatin1String("Description")))
            descriptions << xml.readElementText();
    }
    QStringList expected;
    for (const QString& text : hostileTexts())
        expected << lessControls(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
    QCOMPARE(descriptions, expected);
}

void ExportHostileTableTest::pdfShowsTheRowsInOrder()
{
    Book book;
    hostileTable(book);
    const QByteArray bytes = book.exportTable(book.transactions, ConvertTo_Parametri::Pdf,
        [](ConvertTo_Parametri& p) { p.formatoPagina = QStringLiteral("A4"); });
    QVERIFY2(bytes.startsWith("%PDF-"), bytes.left(200).constData());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const QString text = PdfTest::pdfText(path);
    QVERIFY2(!text.startsWith(QLatin1String("FAILED")), qPrintable(text));
    // Each text's visible words, row after row; a tab prints as a space.
    int from = 0;
    for (const char* word : { "Quote", "\"q\"", "<b>", "</style></td>", "tab bell" }) {
        const int at = text.indexOf(QString::fromUtf8(word), from);
        QVERIFY2(at >= from, qPrintable(QString::fromUtf8(word) + QLatin1Char('\n') + text));
        from = at;
    }
    // Only a CJK set holds Greek and Cyrillic together, so the whole text is
    // drawn in it; the reader gives that face's Latin letters as full-width
    // forms and a Greek face's "Omega" as the ohm sign, the same letters.
    QString read = text.normalized(QString::NormalizationForm_KC);
    read.replace(QChar(0x2126), QChar(0x03a9));
    QVERIFY2(read.contains(QString::fromUtf8("\xce\xa9mega \xd0\x96uk")), qPrintable(text));
    // The view's landscape A4 pages.
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
              .match(PdfTest::pdfInfo(path));
    QVERIFY2(size.hasMatch(), qPrintable(PdfTest::pdfInfo(path)));
    QVERIFY(qAbs(size.captured(1).toDouble() - 841.89) < 1);
    QVERIFY(qAbs(size.captured(2).toDouble() - 595.28) < 1);
}

KIVARA_REGISTER_TEST(ExportHostileTableTest)
#include "tst_exporthostiletable.moc"
