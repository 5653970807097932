#include "devtools/testregistry.h"
#include "report/tabdati/convertertopdf.h"
#include "tests/base/export/exportdocument.h"
#include "tests/report/devices/pdftestsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace exporttest;

namespace {

// The PDF of an export written to a file, with its text and information.
struct Pdf
{
    explicit Pdf(const QByteArray& bytes)
    {
        path = folder.filePath(QStringLiteral("out.pdf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QString text() const { return PdfTest::pdfText(path); }
    QString info() const
    {
        return PdfTest::pdfInfo(path,
            { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("9") });
    }
    int pages() const
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info());
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // Text of one page, counted from 1.
    QString page(int n) const
    {
        return PdfTest::run(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                QStringLiteral("-layout"), path, QStringLiteral("-") });
    }

    QTemporaryDir folder;
    QString path;
};

} // namespace

class ConverterToPdfTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeBookWithCoverPage();
    void singleTableStartsWithItsRows();
    void landscapeViewGivesLandscapePages();
    void selectionPrintsOnlyItsCells();
};

void ConverterToPdfTest::wholeBookWithCoverPage()
{
    Book book;
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Pdf, [](ConvertTo_Parametri& p) {
        p.csIntestazione1 = QStringLiteral("Books & Co");
        p.csIntestazione2 = QStringLiteral("2024");
        p.title = QStringLiteral("Year end");
    });
    QVERIFY2(bytes.startsWith("%PDF-"), bytes.left(200).constData());
    const Pdf pdf(bytes);
    QCOMPARE(pdf.pages(), 3);
    // The header texts joined by single spaces, the empty third one too.
    QVERIFY2(
        pdf.info().contains(QRegularExpression(QStringLiteral("Title:\\s+Books & Co 2024 \n"))),
        qPrintable(pdf.info()));
    const QString cover = pdf.page(1);
    for (const char* word : { "Year end", "Books & Co", "2024" })
        QVERIFY2(cover.contains(QLatin1String(word)), qPrintable(cover));
    QVERIFY(pdf.page(2).contains(QLatin1String("Balance")));
    const QString journal = pdf.page(3);
    for (const QString& word : { QStringLiteral("Journal & <Co>"), QStringLiteral("Description"),
             QString::fromUtf8("Caf\xc3\xa9 & <Bar> \"Zur Post\""), QStringLiteral("Rent"),
             QString::fromUtf8("\xc3\x9f") })
        QVERIFY2(journal.contains(word), qPrintable(word + QLatin1Char('\n') + journal));
    // The hidden column stays out.
    QVERIFY(!journal.contains(QLatin1String("secret")));
}

void ConverterToPdfTest::singleTableStartsWithItsRows()
{
    Book book;
    const Pdf pdf(book.exportTable(book.transactions, ConvertTo_Parametri::Pdf,
        [](ConvertTo_Parametri& p) { p.title = QStringLiteral("Cover title"); }));
    QCOMPARE(pdf.pages(), 1);
    QVERIFY(!pdf.text().contains(QLatin1String("Cover title")));
    QVERIFY(pdf.text().contains(QLatin1String("Rent")));
}

void ConverterToPdfTest::landscapeViewGivesLandscapePages()
{
    Book book;
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    DefStruTabStampa print = view.GetDefStruTabStampa();
    print.stOrizzontale = true;
    view.SetDefStruTabStampa(print);
    book.transactions->GetVisteList().SetVista(view);
    const Pdf pdf(book.exportTable(book.transactions, ConvertTo_Parametri::Pdf,
        [](ConvertTo_Parametri& p) { p.formatoPagina = QStringLiteral("A4"); }));
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+([\\d.]+) x ([\\d.]+)"))
              .match(pdf.info());
    QVERIFY2(m.hasMatch(), qPrintable(pdf.info()));
    QVERIFY2(m.captured(1).toDouble() > m.captured(2).toDouble(), qPrintable(m.captured(0)));
}

void ConverterToPdfTest::selectionPrintsOnlyItsCells()
{
    Book book;
    const Pdf pdf(
        book.exportTable(book.transactions, ConvertTo_Parametri::Pdf, [](ConvertTo_Parametri& p) {
            p.selectionOnly = true;
            p.selectionColumns = true;
            p.selFirstRow = 1;
            p.selLastRow = 1;
            p.selFirstColumn = 1;
            p.selLastColumn = 2;
        }));
    const QString text = pdf.text();
    QVERIFY2(text.contains(QLatin1String("Rent")) && text.contains(QLatin1String("Amount")),
        qPrintable(text));
    for (const char* absent : { "Zur Post", "Date", "Note" })
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);
}

KIVARA_REGISTER_TEST(ConverterToPdfTest)
#include "tst_convertertopdf.moc"
