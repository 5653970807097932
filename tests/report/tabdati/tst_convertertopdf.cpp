#include "base/app/pr2app.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tabdatiselection.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "report/css/csspagesize.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/tabdati/convertertopdf.h"
#include "report/tabdati/reporttabdati.h"
#include "tests/base/export/exportdocument.h"
#include "tests/report/devices/pdftestsupport.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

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

    // The path operators of every page's content (lines, rectangles and
    // how they are painted), which show the drawn grid.
    QStringList drawing() const
    {
        static const QRegularExpression pathOperator(
            QStringLiteral("^(?:[-\\d. ]+ )?(?:m|l|re|S|s|f|B|n)$"));
        QStringList operators;
        for (const QString& line : PdfTest::qdf(path).split(QLatin1Char('\n')))
            if (pathOperator.match(line).hasMatch())
                operators << line;
        return operators;
    }

    // Where every box and text of every page is placed: the cells' places
    // follow from the column widths.
    QStringList positions() const
    {
        static const QRegularExpression moveOperator(QStringLiteral("^[-\\d. ]+ (?:cm|Td)$"));
        QStringList operators;
        for (const QString& line : PdfTest::qdf(path).split(QLatin1Char('\n')))
            if (moveOperator.match(line).hasMatch())
                operators << line;
        return operators;
    }

    // The outline entries in their order, each as its depth, title and page.
    QStringList outline() const
    {
        QStringList entries;
        const QJsonDocument json = QJsonDocument::fromJson(PdfTest::run(QStringLiteral("qpdf"),
            { QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), path })
                                                               .toUtf8());
        const std::function<void(const QJsonArray&, int)> walk
            = [&](const QJsonArray& level, int depth) {
                  for (const QJsonValue& entry : level) {
                      const QJsonObject o = entry.toObject();
                      entries << QStringLiteral("%1 %2 %3")
                                     .arg(depth)
                                     .arg(o.value(QStringLiteral("title")).toString())
                                     .arg(o.value(QStringLiteral("destpageposfrom1")).toInt());
                      walk(o.value(QStringLiteral("kids")).toArray(), depth + 1);
                  }
              };
        walk(json.object().value(QStringLiteral("outlines")).toArray(), 0);
        return entries;
    }

    // The font and size every text of every page is set in.
    QStringList fonts() const
    {
        static const QRegularExpression fontOperator(QStringLiteral("^/\\S+ [\\d.]+ Tf$"));
        QStringList operators;
        for (const QString& line : PdfTest::qdf(path).split(QLatin1Char('\n')))
            if (fontOperator.match(line).hasMatch())
                operators << line;
        return operators;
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
    void documentInformationOfTheFile();
    void singleTableStartsWithItsRows();
    void landscapeViewGivesLandscapePages();
    void selectionPrintsOnlyItsCells();
    void selectionCountsTheColumnsTheViewShows();
};

// A class of its own: its tables of thousands of rows take most of the time,
// and the test run gives each class its own process.
class ConverterToPdfLongTableTest : public QObject
{
    Q_OBJECT

private slots:
    void longTablePrintsAsOneDocument_data();
    void longTablePrintsAsOneDocument();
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

void ConverterToPdfTest::documentInformationOfTheFile()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Pdf, &book.cartella, book.transactions);
    param.coverPage = false;
    ConverterToPdf writer(param);
    writer.SetTitle(QStringLiteral("Ledger"));
    writer.SetAuthor(QStringLiteral("Anna Rossi"));
    writer.SetCreator(QStringLiteral("Books office"));
    writer.SetKeywords(QStringLiteral("audit 2024"));
    QVERIFY(writer.Add_Pagina_Indice());
    QString unused;
    QTextStream out(&unused);
    QVERIFY(writer.Add_Tabella(out, book.transactions, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(writer.WriteAll(&buffer, &book.cartella));
    const Pdf pdf(bytes);
    const QString info = pdf.info();
    for (const char* line : { "Title:\\s+Ledger\n", "Author:\\s+Anna Rossi\n",
             "Creator:\\s+Books office\n", "Keywords:\\s+audit 2024\n" })
        QVERIFY2(info.contains(QRegularExpression(QLatin1String(line))), qPrintable(info));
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

// The table view counts a column excluded from print among the columns it
// shows: the selection picks its columns before those are left out, or
// another column's cells would be printed.
void ConverterToPdfTest::selectionCountsTheColumnsTheViewShows()
{
    Book book;
    ColonnaList view = book.transactions->GetVisteList().GetVista(0);
    TipoColonna date = view.GetColonnaByNcd(ColDate);
    date.SetExcludeFromPrint(true);
    view.ColonnaReplace(date, false);
    book.transactions->GetVisteList().SetVista(view);
    const Pdf pdf(
        book.exportTable(book.transactions, ConvertTo_Parametri::Pdf, [](ConvertTo_Parametri& p) {
            p.soloColonneVisibili = true;
            p.selectionOnly = true;
            p.selectionColumns = true;
            p.selFirstRow = 1;
            p.selLastRow = 1;
            // Description and Amount, as the view shows Date before them.
            p.selFirstColumn = 1;
            p.selLastColumn = 2;
        }));
    const QString text = pdf.text();
    for (const char* present : { "Description", "Rent", "Amount" })
        QVERIFY2(text.contains(QLatin1String(present)),
            qPrintable(QLatin1String(present) + QLatin1Char('\n') + text));
    for (const char* absent : { "Date", "Note", "Zur Post" })
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);
}

void ConverterToPdfLongTableTest::longTablePrintsAsOneDocument_data()
{
    QTest::addColumn<int>("breakEvery");
    QTest::addColumn<int>("sectionEvery");
    QTest::addColumn<bool>("sectionBreaks");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("largeLate");
    // Runs of 90 rows, each starting a page.
    QTest::newRow("page breaks") << 90 << 0 << false << false << false;
    // A part that begins inside a section shows that section's caption.
    QTest::newRow("page breaks inside sections") << 90 << 1000 << false << false << false;
    // Sections that start a page, as the account cards do, one longer than
    // a part: a part ends inside it where a page does, and one ends before
    // the next section.
    QTest::newRow("long sections") << 0 << 2300 << true << false << false;
    // Parts end where a page does, anywhere in the table.
    QTest::newRow("no page breaks") << 0 << 0 << false << false << false;
    // Every page of every part draws its grid.
    QTest::newRow("grid") << 90 << 0 << false << true << false;
    // A row of a late part in a larger style than any before widens the
    // columns of its amount and date, which read like the other rows'.
    QTest::newRow("larger style late") << 90 << 0 << false << false << true;
    QTest::newRow("larger style late, no page breaks") << 0 << 0 << false << false << true;
}

void ConverterToPdfLongTableTest::longTablePrintsAsOneDocument()
{
    // The widest description comes last, so the first pages show whether
    // every part takes the widths of the whole table.
    QFETCH(int, breakEvery);
    QFETCH(int, sectionEvery);
    QFETCH(bool, sectionBreaks);
    QFETCH(bool, grid);
    QFETCH(bool, largeLate);
    Book book;
    if (grid) {
        ColonneVisteContainer viste = book.transactions->GetVisteList();
        ColonnaList vista = viste.GetVista(0);
        DefStruTabStampa stampa = vista.GetDefStruTabStampa();
        stampa.stGriglia = true;
        vista.SetDefStruTabStampa(stampa);
        QVERIFY(viste.SetVista(vista));
        book.transactions->SetVisteList(viste);
    }
    RigaList* rows = book.transactions->GetRigheMap(KDTabDati::ListaBase);
    rows->listaRighe.clear();
    for (int i = 0; i < 4500; ++i) {
        if (sectionEvery > 0 && i % sectionEvery == 0) {
            TipoRiga header;
            header.CampoDatiSet(3, QStringLiteral("SECTION_HEADER"));
            header.CampoDatiSet(903, QStringLiteral("Section from %1").arg(i));
            header.nuovaPagina = sectionBreaks;
            rows->AddRiga(header, true);
        }
        TipoRiga row;
        row.CampoDatiSet(ColDate, QStringLiteral("2024%1%2")
                                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                      .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        row.CampoDatiSet(ColDescription,
            i == 4400 ? QStringLiteral("the longest description of the whole table by far")
                      : QStringLiteral("Row %1").arg(i));
        row.CampoDatiSet(ColAmount, QString::number(i * 7 % 1000) + QStringLiteral(".25"));
        row.nuovaPagina = breakEvery > 0 && i % breakEvery == 0;
        if (largeLate && i == 4300)
            row.stileNr = StileRiga::StileNrCreate(140, false, false);
        rows->AddRiga(row, true);
    }
    const Pdf parts(book.exportTable(book.transactions, ConvertTo_Parametri::Pdf,
        [](ConvertTo_Parametri& p) { p.bookmarks = true; }));

    // The same table laid out as one document, as the writer did before.
    const ColonnaList vista = book.transactions->GetVisteList().GetVista(0);
    ColonnaList colonne = vista;
    colonne.TogliColonneNonStampabili();
    Report::ReportTabDati builder(*book.transactions,
        TabDatiSelection(colonne, 0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine), QString(),
        QString(), book.cartella.LangCurrent());
    DefStruTabStampa stampa = vista.GetDefStruTabStampa();
    QVERIFY(stampa.pageBreak);
    stampa.stIntNumPagina = true;
    stampa.stIntData = true;
    builder.SetParametri(stampa);
    Report::DocumentNode document(book.transactions->GetHeader());
    Report::CssStyleSheet styles;
    const QSizeF page = Report::CssPageSize().SizeF();
    QVERIFY(builder.CreaDocumento(&document, &styles, page, QtMarginsF()));
    styles.Parse(QStringLiteral("@page { margin-left: 20mm; }\n"));
    Report::ReportPdfOut out;
    out.InsertBookmarks(true);
    out.InsertTitleInBookmarks(true);
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    out.SetEmbedExternalFonts(settings ? settings->PdfEmbedExternalFonts : true);
    out.SetEnableExternalFonts(settings ? settings->PdfEnableExternalFonts : true);
    out.SetApplicationFontFolder(Pr2App::GetStandardDirectory(10));
    out.SetDefaultPageSize(page);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(out.WriteDoc(document, &styles, nullptr) && out.Save(&buffer));
    const Pdf whole(bytes);

    QVERIFY(whole.pages() > 60);
    QCOMPARE(parts.pages(), whole.pages());
    const QString text = parts.text();
    QVERIFY(text.contains(QLatin1String("the longest description of the whole table by far")));
    if (sectionEvery > 0) {
        // The section in force where the first part ends shows its caption again.
        const int inside = 2000 / sectionEvery * sectionEvery;
        QVERIFY(text.count(QStringLiteral("Section from %1").arg(inside)) > 2);
        // Each section's entry once, under the table's.
        const QStringList entries = parts.outline();
        QCOMPARE(entries.size(), 1 + (4500 + sectionEvery - 1) / sectionEvery);
        QCOMPARE(entries, whole.outline());
    }
    QCOMPARE(text, whole.text());
    const QStringList drawn = parts.drawing();
    QCOMPARE(drawn.isEmpty(), !grid);
    QCOMPARE(drawn, whole.drawing());
    // The places on the first pages, which every later row's cells could
    // move by widening their columns.
    const QStringList placed = parts.positions().mid(0, 3000);
    QCOMPARE(placed.size(), 3000);
    QCOMPARE(placed, whole.positions().mid(0, 3000));
    // A part going on inside a section lays out the heading of the page it
    // starts as the one document does, its cells' boxes too.
    if (sectionEvery > 0)
        QCOMPARE(parts.positions(), whole.positions());
}

KIVARA_REGISTER_TEST(ConverterToPdfTest)
KIVARA_REGISTER_TEST(ConverterToPdfLongTableTest)
#include "tst_convertertopdf.moc"
