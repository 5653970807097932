/*
 * Drives ReportPdfOut from document trees to finished PDF files and checks the results with
 * outside tools such as qpdf and pdfinfo, and in places by looking into the library's own
 * structures before the save. The usual path is an OutputFixture, settings on its out object,
 * document trees from makeDocument, one or more WriteDoc calls that add pages to the same PDF,
 * then Save, whose path is empty on failure. The order counts: settings act on the documents
 * written after them, and once a save has succeeded a further WriteDoc is refused. Failing input
 * is expected to show up as a false result, a recorded error and a layout message, without harm to
 * a file already on disk.
 */
#include "base/files/ifileprovider.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/devices/pdfdevice.h"
#include "report/devices/pdfexception.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/headingnode.h"
#include "report/document/imagenode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/unorderedlistnode.h"
#include "report/outputs/reportpdfout.h"
#include "tests/report/devices/pdftestsupport.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <hpdf_doc.h>

#include <algorithm>
#include <memory>

using namespace Report;

namespace {

// Serves a single picture from memory under the name "logo.png" and a null pointer for other
// paths. The device handed out is a member of the provider, so a caller must not delete it, and
// the provider has to outlive the WriteDoc call that uses it.
class ImageProvider : public IFileProvider
{
public:
    ImageProvider()
    {
        // A real PNG is encoded here, so the tests need no picture file on disk.
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray data;
        QBuffer writer(&data);
        writer.open(QIODevice::WriteOnly);
        image.save(&writer, "PNG");
        // setData copies the encoded bytes, so the local array may go. The buffer is left closed:
        // whoever gets it from GetDevice opens it for reading.
        logo.setData(data);
    }
    QIODevice* GetDevice(const QString& path) override
    {
        // Repeated requests return the same device, not a new one, so its open state and position
        // carry over from one use to the next.
        return path == QLatin1String("logo.png") ? &logo : nullptr;
    }

private:
    QBuffer logo;
};

// The font family must be the one whose files OutputFixture copies, or the text falls back to
// another font and a FontReplaced message appears. libraryErrorsFailTheDocument appends its own
// rules to these.
const char* kRules = R"(
body { font-family: DejaVuSans; font-size: 10pt }
pfoot { text-align: right }
)";

// A document of `sections` pages, each opened by a heading of outline level
// 1, with a footer showing the page number.
std::unique_ptr<DocumentNode> makeDocument(const QString& title, int sections)
{
    // The caller owns the returned tree. The nodes made with new are handed to it and not deleted
    // here.
    auto document = std::make_unique<DocumentNode>(title);
    auto* footer = new ParagraphNode();
    footer->AddText(QStringLiteral("page "), QString());
    // The number is a field, filled in during layout, so the one footer reads differently on each
    // page, such as "page 1" and then "page 2".
    footer->AddChild(new FieldNode(DocumentFields::PAGE_NR()));
    document->AddFooterChild(footer);
    // The first section gets no class and starts on the document's first page; the later ones
    // break to a new page. With three sections the classes are "", "pagebreakbefore" and
    // "pagebreakbefore", which gives three pages. A break before the first would upset the page
    // counts the tests rely on.
    for (int i = 0; i < sections; ++i) {
        SectionNode* section
            = document->AddSection(i ? QStringLiteral("pagebreakbefore") : QString());
        auto* heading = new Heading1Node();
        // Loop indexes start at 0 and the texts at 1, so title "A" gives "A part 1" first. The two
        // arg calls run one after the other, so a title must not contain a place marker such as
        // %2, which the second call would replace.
        heading->AddText(QStringLiteral("%1 part %2").arg(title).arg(i + 1), QString());
        heading->SetOutline(1);
        section->AddChild(heading);
        section->AddParagraph(QStringLiteral("%1 text %2").arg(title).arg(i + 1), QString());
    }
    return document;
}

// Holds what a test needs to write and save one report. Members are destroyed in reverse order, so
// out goes first and the two temporary folders are removed only after it. Keep out declared last.
struct OutputFixture
{
    OutputFixture()
    {
        // QVERIFY in a constructor would leave only the constructor and let the test go on, so the
        // result is kept for the test to check. If the regular face can't be copied, the bold one
        // isn't tried.
        copied
            = PdfTest::copyFont(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", fonts.path(), "r.ttf")
            && PdfTest::copyFont(
                PdfTest::dejaVuFolder() + "/DejaVuSans-Bold.ttf", fonts.path(), "b.ttf");
        sheet.Parse(QString::fromLatin1(kRules));
        out.SetApplicationFontFolder(fonts.path());
    }

    // Turns the result of the save into a path the tests can pass on: an empty string means the
    // save failed. The name is fixed, so a second call in the same test writes to the same file.
    QString Save()
    {
        const QString path = QDir(files.path()).filePath(QStringLiteral("report.pdf"));
        return out.Save(path) ? path : QString();
    }

    // Holds the copied fonts, apart from the reports in files, so a test can change or remove a
    // font without touching its output.
    QTemporaryDir fonts;
    QTemporaryDir files;
    bool copied = false;
    CssStyleSheet sheet;
    ImageProvider provider;
    ReportPdfOut out;
};

// The outline as "title>destination?" lines, children indented.
void outlineLines(const QJsonArray& items, int depth, QStringList& lines)
{
    // Walks the tree depth first, so the lines come in the order in which a viewer shows the
    // entries. An empty array ends the recursion.
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        // Two spaces stand for each level and " *" marks an entry with a destination. An entry
        // "Accounts" at depth 1 with a destination becomes "  Accounts *"; one whose "dest" is
        // JSON null gets no mark.
        lines << QString(depth * 2, QLatin1Char(' '))
                + item.value(QLatin1String("title")).toString()
                + (item.value(QLatin1String("dest")).isNull() ? QString() : QStringLiteral(" *"));
        // An entry without "kids" yields an empty array here, so leaves need no case of their own.
        outlineLines(item.value(QLatin1String("kids")).toArray(), depth + 1, lines);
    }
}

// Reads the outline back through qpdf's JSON output. Text that doesn't parse as JSON also ends as
// an empty list, which is why an empty result alone says little;
// withoutBookmarksTheFileHasNoOutline searches the file's objects too.
QStringList outline(const QString& file)
{
    const QString json = PdfTest::run(QStringLiteral("qpdf"),
        { QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), file });
    QStringList lines;
    outlineLines(
        QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("outlines")).toArray(),
        0, lines);
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// function it is named after. The class has no data members, so a test can't depend on what
// another one left behind.
class ReportPdfOutTest : public QObject
{
    Q_OBJECT

private slots:
    void threeDocumentsRoundTrip();
    void pageNumbersContinueOverDocuments_data();
    void pageNumbersContinueOverDocuments();
    void titlesInBookmarksAndOutlineGroups();
    void withoutBookmarksTheFileHasNoOutline();
    void finishedPagesAreWrittenAheadWithTheirFile();
    void manyPagesCompressedMeanwhileKeepTheirOwnContent();
    void permissionsEncryptWithARandomOwnerPassword();
    void documentInformation();
    void replacedFontsAreReported();
    void failedOutputKeepsThePreviousFile();
    void libraryErrorsFailTheDocument_data();
    void libraryErrorsFailTheDocument();
    void writingAfterSavingIsRefused();
    void saveWritesTheFileAsItGoes();
    void cancelledLayoutKeepsItsPages();
    void defaultPageSize_data();
    void defaultPageSize();
    void pageLargerThanAPdfFailsTheDocument();
    void errorTexts_data();
    void errorTexts();
};

// Writes three growing documents into one PDF and collects the expected text along the way, in
// reading order. The file is then read back to check its syntax, pages, fonts, text, images and
// links.
void ReportPdfOutTest::threeDocumentsRoundTrip()
{
    OutputFixture fixture;
    QVERIFY(fixture.copied);
    fixture.out.InsertTitleInBookmarks(true);
    QStringList expected;
    // The document index also sets the number of sections: d = 2 makes "Doc3" with three part
    // pages.
    for (int d = 0; d < 3; ++d) {
        const QString title = QStringLiteral("Doc%1").arg(d + 1);
        std::unique_ptr<DocumentNode> document = makeDocument(title, d + 1);
        // This section has no page break class, so its content follows on the last part page
        // instead of opening a new one.
        SectionNode* section = document->AddSection(QString());
        // The accented and Cyrillic letters show that text outside ASCII survives the way into the
        // file and back. The bookmark name carries the title, so the three documents sharing one
        // PDF have separate jump targets.
        section
            ->AddParagraph(
                QStringLiteral("%1 \u00e9t\u00e9 \u0411\u0430\u043b\u0430\u043d\u0441").arg(title),
                QString())
            ->SetBookmark(title + "-end");
        section->AddChild(new ImageNode(QStringLiteral("logo.png")));
        auto* list = new UnorderedListNode();
        list->AddListItem(title + QStringLiteral(" first item"), QString());
        list->AddListItem(title + QStringLiteral(" second item"), QString());
        section->AddChild(list);
        section->AddParagraph(title + QStringLiteral(" jump"), QString())->SetLink(title + "-end");
        section->AddParagraph(title + QStringLiteral(" web"), QString())
            ->SetUrlLink(QStringLiteral("https://example.org/"));
        TableNode* table = section->AddTableNode(QString());
        // The last document's table runs over several pages.
        const int rows = d == 2 ? 150 : 3;
        for (int r = 0; r < rows; ++r)
            table->AddRow(QString())->AddCell(
                QStringLiteral("%1 row %2").arg(title).arg(r), QString(), 1);
        // Must mirror makeDocument: d + 1 sections, each with its heading before its text. A
        // change to the texts there has to be repeated here.
        for (int i = 0; i <= d; ++i)
            expected << QStringLiteral("%1 part %2").arg(title).arg(i + 1)
                     << QStringLiteral("%1 text %2").arg(title).arg(i + 1);
        expected << title + QStringLiteral(" \u00e9t\u00e9 \u0411\u0430\u043b\u0430\u043d\u0441")
                 << title + " first item" << title + " second item" << title + " jump"
                 << title + " web";
        for (int r = 0; r < rows; ++r)
            expected << QStringLiteral("%1 row %2").arg(title).arg(r);
        // Written inside the loop, so the three documents land one after another in the same
        // output.
        QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, &fixture.provider));
    }
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());

    const QString check = PdfTest::run(QStringLiteral("qpdf"), { QStringLiteral("--check"), file });
    // qpdf's own sentence is looked for, so a report that ends in warnings or errors fails the
    // test and is printed.
    QVERIFY2(
        check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));
    const QString info = PdfTest::pdfInfo(file);
    const QRegularExpressionMatch pageCount
        = QRegularExpression(QStringLiteral("Pages: +(\\d+)\\n")).match(info);
    QVERIFY2(pageCount.hasMatch(), qPrintable(info));
    const int pages = pageCount.captured(1).toInt();
    // The part pages alone make 1 + 2 + 3 = 6, and the 150 row table of the last document needs at
    // least two more. A lower bound is used because the exact number depends on line heights.
    QVERIFY2(pages >= 8, qPrintable(info));
    // The last digit is optional, so both 595.27 and 595.276 are accepted as the A4 width.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Page size: +595.276? x 841.89 pts"))));
    const QString fonts = PdfTest::pdfFonts(file);
    // In a pdffonts listing the three "yes" columns say that the font is embedded, that it is a
    // subset and that it has a Unicode map. Without the map the text couldn't be read back
    // reliably.
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("DejaVuSans\\S* .* yes +yes +yes"))),
        qPrintable(fonts));
    // Helvetica is what replacedFontsAreReported finds when DejaVuSans can't be used, so its
    // absence shows that no text was set in a replacement.
    QVERIFY2(!fonts.contains(QLatin1String("Helvetica")), qPrintable(fonts));

    const QString text = PdfTest::pdfText(file);
    // The search for a piece starts where the last one ended. After "Doc1 part 1" is found, "Doc1
    // text 1" must follow it, so a piece that is present but too early fails as well as a missing
    // one.
    int at = 0;
    for (const QString& piece : qAsConst(expected)) {
        const int found = text.indexOf(piece, at);
        QVERIFY2(found >= 0,
            qPrintable(piece + QStringLiteral(" missing or out of order in:\n") + text));
        at = found + piece.size();
    }
    // Numbers continue over the documents, one footer per page.
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pageTexts.size(), pages);
    for (int page = 1; page <= pages; ++page)
        QVERIFY(pageTexts[page - 1].contains(QStringLiteral("page %1").arg(page)));
    // qpdf's QDF form spells the objects out as plain text, which makes counting them by string
    // search possible.
    const QString objects = PdfTest::qdf(file);
    // Three documents draw logo.png, yet the file holds one image object: the picture is shared
    // over the whole output and not stored once per document.
    QCOMPARE(objects.count(QLatin1String("/Subtype /Image")), 1);
    // One web link and one jump to its bookmark per document.
    QCOMPARE(objects.count(QLatin1String("/URI (https://example.org/)")), 3);
    // Three web links and three jumps make six.
    QCOMPARE(objects.count(QLatin1String("/Subtype /Link")), 6);
    // A replaced font would leave a message here, so an empty list confirms that the fixture's
    // fonts were used.
    QVERIFY(fixture.out.GetLayoutMessages().isEmpty());
}

void ReportPdfOutTest::pageNumbersContinueOverDocuments_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<QStringList>("numbers");
    // The first document has three pages and the second two. Progressive numbering runs on to p5;
    // otherwise the second document starts again at p1.
    QTest::newRow("progressive") << true << QStringList { "p1", "p2", "p3", "p4", "p5" };
    QTest::newRow("each from 1") << false << QStringList { "p1", "p2", "p3", "p1", "p2" };
}

void ReportPdfOutTest::pageNumbersContinueOverDocuments()
{
    QFETCH(bool, progressive);
    QFETCH(QStringList, numbers);
    OutputFixture fixture;
    // Both settings are made before the first WriteDoc, since the footers get their numbers as the
    // pages are laid out.
    fixture.out.SetProgrPageNumber(progressive);
    fixture.out.SetPrefixNumbering(QStringLiteral("p"));
    std::unique_ptr<DocumentNode> first = makeDocument(QStringLiteral("A"), 3);
    std::unique_ptr<DocumentNode> second = makeDocument(QStringLiteral("B"), 2);
    // These documents contain no pictures, so no file provider is needed.
    QVERIFY(fixture.out.WriteDoc(*first, &fixture.sheet, nullptr));
    QVERIFY(fixture.out.WriteDoc(*second, &fixture.sheet, nullptr));
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    const QStringList pages = PdfTest::pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Also guards the loop below: a mismatch ends the test before numbers is read beyond its end.
    QCOMPARE(pages.size(), numbers.size());
    // The prefix comes directly before the number, so the footer of the first page reads "page
    // p1".
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(pages[i].contains(QStringLiteral("page ") + numbers[i]), qPrintable(pages[i]));
}

// Checks where document titles and headings land in the outline: under an open group, after the
// group is closed, and with title entries switched off.
void ReportPdfOutTest::titlesInBookmarksAndOutlineGroups()
{
    OutputFixture fixture;
    fixture.out.InsertTitleInBookmarks(true);
    // The group stays open over both documents that follow, so their title entries become its
    // children.
    fixture.out.OpenOutline(QStringLiteral("Tables"));
    std::unique_ptr<DocumentNode> first = makeDocument(QStringLiteral("Accounts"), 2);
    std::unique_ptr<DocumentNode> second
        = makeDocument(QStringLiteral("\u0421\u0447\u0435\u0442\u0430"), 1);
    QVERIFY(fixture.out.WriteDoc(*first, &fixture.sheet, nullptr));
    QVERIFY(fixture.out.WriteDoc(*second, &fixture.sheet, nullptr));
    fixture.out.CloseOutline();
    // One more close than there were opens. The surplus call must have no effect: the outline
    // expected below still puts the third document at the top level.
    fixture.out.CloseOutline();
    // A title in a CJK code page: the device loads the encoder it needs.
    fixture.out.InsertTitleInBookmarks(false);
    std::unique_ptr<DocumentNode> third = makeDocument(QStringLiteral("\u8d44\u4ea7"), 1);
    QVERIFY(fixture.out.WriteDoc(*third, &fixture.sheet, nullptr));
    // The titles inserted for the first two documents have bookmarks numbered from 0. The third
    // was written with titles off, so "_doc_2" must not exist. GetDevice is asked before the save.
    QVERIFY(fixture.out.GetDevice()->GetBookmark(QStringLiteral("_doc_0")));
    QVERIFY(fixture.out.GetDevice()->GetBookmark(QStringLiteral("_doc_1")));
    QVERIFY(!fixture.out.GetDevice()->GetBookmark(QStringLiteral("_doc_2")));
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    // "Tables" has no star because a group leads to no page. A level 1 heading hangs below its
    // document's title when there is one, at depth 2 here, and stands at the top when there is
    // none, as for the third document.
    QCOMPARE(outline(file),
        (QStringList { "Tables", "  Accounts *", "    Accounts part 1 *", "    Accounts part 2 *",
            "  \u0421\u0447\u0435\u0442\u0430 *", "    \u0421\u0447\u0435\u0442\u0430 part 1 *",
            "\u8d44\u4ea7 part 1 *" }));
    // This page mode asks a viewer to show the outline when it opens the file.
    QVERIFY(PdfTest::qdf(file).contains(QLatin1String("/PageMode /UseOutlines")));
}

void ReportPdfOutTest::withoutBookmarksTheFileHasNoOutline()
{
    OutputFixture fixture;
    // The headings from makeDocument still carry outline level 1, so the setting has to override
    // them.
    fixture.out.InsertBookmarks(false);
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 2);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    QVERIFY(outline(file).isEmpty());
    const QString objects = PdfTest::qdf(file);
    // Looks for both traces of an outline: the page mode that would open its panel and the catalog
    // entry that would point to it.
    QVERIFY(!objects.contains(QLatin1String("/UseOutlines")));
    QVERIFY(!objects.contains(QLatin1String("/Outlines")));
}

// Checks that finished pages leave memory before the save, first by reading the library's
// structures, then by reading the saved file to see that nothing was lost. Pages 1 to 4 are
// portrait and 5 and 6 landscape.
void ReportPdfOutTest::finishedPagesAreWrittenAheadWithTheirFile()
{
    OutputFixture fixture;
    QVERIFY(fixture.copied);
    fixture.out.InsertTitleInBookmarks(true);
    // Portrait pages, the second with a jump to the fourth and a web link.
    std::unique_ptr<DocumentNode> first = makeDocument(QStringLiteral("Tall"), 3);
    // A fourth page that holds only the jump target, so the link on page 2 points forward to a
    // page not yet laid out when page 2 is finished.
    first->AddSection(QStringLiteral("pagebreakbefore"))
        ->AddParagraph(QStringLiteral("Tall target"), QString())
        ->SetBookmark(QStringLiteral("target"));
    // Index 1 is the second section. value() gives a null pointer if there are fewer children, and
    // the cast gives null for another node type; QVERIFY catches both.
    auto* second = dynamic_cast<SectionNode*>(first->GetChilds().value(1));
    QVERIFY(second);
    second->AddParagraph(QStringLiteral("Tall jump"), QString())->SetLink(QStringLiteral("target"));
    second->AddParagraph(QStringLiteral("Tall web"), QString())
        ->SetUrlLink(QStringLiteral("https://example.org/"));
    QVERIFY(fixture.out.WriteDoc(*first, &fixture.sheet, nullptr));
    // Width and height of A4 swapped. The new size applies to the document written next and must
    // leave the four finished portrait pages alone.
    fixture.out.SetDefaultPageSize(QSizeF(841.89, 595.28));
    std::unique_ptr<DocumentNode> wide = makeDocument(QStringLiteral("Wide"), 2);
    QVERIFY(fixture.out.WriteDoc(*wide, &fixture.sheet, nullptr));

    // Written ahead: every page but the current one and the one whose link
    // still waits for its target keeps no entries of its own.
    HPDF_List pages = fixture.out.GetPdfDoc()->page_list;
    QCOMPARE(int(pages->count), 6);
    QStringList kept;
    // "1" stands for a page that still has dictionary entries in memory and "0" for one that has
    // given them up.
    for (HPDF_UINT p = 0; p < pages->count; ++p)
        kept << QString::number(static_cast<HPDF_Page>(pages->obj[p])->list->count > 0);
    // Page 2 is held because of its jump to page 4, and page 6 because it is the current one; the
    // other four are already written.
    QCOMPARE(kept, (QStringList { "0", "1", "0", "0", "0", "1" }));
    // Every drawn page's content object, the current page's too, waits in
    // the file as the save writes it, with no stream or entries of its own;
    // a page written ahead keeps no drawing state either.
    for (HPDF_UINT p = 0; p < pages->count; ++p) {
        const auto* attr = static_cast<HPDF_PageAttr>(static_cast<HPDF_Page>(pages->obj[p])->attr);
        QVERIFY(!attr->contents->stream);
        QCOMPARE(int(attr->contents->list->count), 0);
        // Works both ways: a page marked "0" must have no drawing state, and a page marked "1"
        // must still have it.
        QCOMPARE(!attr->gstate, kept[int(p)] == QLatin1String("0"));
    }

    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    const QString check = PdfTest::run(QStringLiteral("qpdf"), { QStringLiteral("--check"), file });
    QVERIFY2(
        check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));
    // With a page range pdfinfo prints one size line per page, such as "Page 1 size: ...", instead
    // of a single line for the file.
    const QString info = PdfTest::pdfInfo(file,
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("6") });
    const QRegularExpression sizes(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    QStringList shapes;
    for (auto match = sizes.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch size = match.next();
        // Only the shape is compared, so rounding in the printed sizes doesn't matter: 841.89 by
        // 595.28 is "wide".
        shapes << (size.captured(1).toDouble() > size.captured(2).toDouble() ? "wide" : "tall");
    }
    QCOMPARE(shapes, (QStringList { "tall", "tall", "tall", "tall", "wide", "wide" }));
    const QStringList texts = PdfTest::pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const QStringList expected { "Tall part 1", "Tall part 2", "Tall part 3", "Tall target",
        "Wide part 1", "Wide part 2" };
    QCOMPARE(texts.size(), expected.size());
    for (int p = 0; p < texts.size(); ++p) {
        QVERIFY2(texts[p].contains(expected[p]), qPrintable(texts[p]));
        // SetProgrPageNumber isn't called here, so this also shows that numbering runs on over
        // documents by default: "Wide part 1" stands on page 5.
        QVERIFY2(texts[p].contains(QStringLiteral("page %1").arg(p + 1)), qPrintable(texts[p]));
    }
    QVERIFY(texts[1].contains(QLatin1String("Tall jump")));
    const QString objects = PdfTest::qdf(file);
    QCOMPARE(objects.count(QLatin1String("/URI (https://example.org/)")), 1);
    // The jump and the web link, both on page 2.
    QCOMPARE(objects.count(QLatin1String("/Subtype /Link")), 2);
    // The bookmark on "Tall target" isn't listed: it is a place to jump to and has no outline
    // level, unlike the headings.
    QCOMPARE(outline(file),
        (QStringList { "Tall *", "  Tall part 1 *", "  Tall part 2 *", "  Tall part 3 *", "Wide *",
            "  Wide part 1 *", "  Wide part 2 *" }));
}

void ReportPdfOutTest::manyPagesCompressedMeanwhileKeepTheirOwnContent()
{
    // More pages than wait for their compression at once, over two
    // documents: each page's stream belongs to its own object and length.
    OutputFixture fixture;
    QVERIFY(fixture.copied);
    std::unique_ptr<DocumentNode> first = makeDocument(QStringLiteral("First"), 25);
    QVERIFY(fixture.out.WriteDoc(*first, &fixture.sheet, nullptr));
    std::unique_ptr<DocumentNode> second = makeDocument(QStringLiteral("Second"), 20);
    QVERIFY(fixture.out.WriteDoc(*second, &fixture.sheet, nullptr));
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    const QString check = PdfTest::run(QStringLiteral("qpdf"), { QStringLiteral("--check"), file });
    QVERIFY2(
        check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));
    const QStringList texts = PdfTest::pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // 25 pages of the first document and 20 of the second.
    QCOMPARE(texts.size(), 45);
    for (int p = 0; p < texts.size(); ++p) {
        // Maps the page index back to its document: index 24 is "First part 25" and index 25 is
        // "Second part 1", since 25 - 24 = 1.
        const QString part = p < 25 ? QStringLiteral("First part %1").arg(p + 1)
                                    : QStringLiteral("Second part %1").arg(p - 24);
        // The line end makes the match exact. Without it "First part 1" would also be found on the
        // page of "First part 10", and swapped pages could pass.
        QVERIFY2(texts[p].contains(part + QLatin1Char('\n')), qPrintable(texts[p]));
        QVERIFY2(texts[p].contains(QStringLiteral("page %1").arg(p + 1)), qPrintable(texts[p]));
    }
}

// Covers permissions set before the first page and permissions set between two documents. In both
// cases the whole file must be encrypted and still open without a password.
void ReportPdfOutTest::permissionsEncryptWithARandomOwnerPassword()
{
    QStringList savedFiles;
    // A new fixture for each round, because a saved output takes no further document. With both
    // arguments false the file is expected to stay unencrypted.
    for (const bool annotate : { false, true }) {
        OutputFixture fixture;
        fixture.out.SetPermissions(false, annotate);
        // Pages written ahead are encrypted as the last one.
        std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("Secret"), 3);
        QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
        const QString file = fixture.Save();
        QVERIFY(!file.isEmpty());
        const QString info = PdfTest::pdfInfo(file);
        if (!annotate) {
            QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Encrypted: +no"))),
                qPrintable(info));
            // The checks below apply to an encrypted file only.
            continue;
        }
        // Allowing notes must not allow changes as well. The pattern ends after addNotes, so
        // whatever pdfinfo prints behind it doesn't matter.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral(
                     "Encrypted: +yes \\(print:yes copy:yes change:no addNotes:yes"))),
            qPrintable(info));
        // Readable without a password; the owner password is nobody's.
        const QString text = PdfTest::pdfText(file);
        // Text from the first and the last page is read: the first was written ahead, the last was
        // still current when the save began.
        QVERIFY(text.contains(QLatin1String("Secret text 1")));
        QVERIFY(text.contains(QLatin1String("Secret text 3")));
        // qpdf prints this sentence when the password given is the owner's, so the fixed word
        // tried here must not be accepted as such.
        const QString owner = PdfTest::run(QStringLiteral("qpdf"),
            { QStringLiteral("--password=qelmor"), QStringLiteral("--show-encryption"), file });
        QVERIFY2(!owner.contains(QLatin1String("Supplied password is owner password")),
            qPrintable(owner));
    }
    // Asked for between documents, when pages are already written ahead, the
    // permissions still encrypt every page.
    OutputFixture late;
    std::unique_ptr<DocumentNode> first = makeDocument(QStringLiteral("Early"), 3);
    QVERIFY(late.out.WriteDoc(*first, &late.sheet, nullptr));
    late.out.SetPermissions(true, false);
    // A late request is not an error; the document can go on.
    QVERIFY(!late.out.HasError());
    std::unique_ptr<DocumentNode> second = makeDocument(QStringLiteral("Later"), 2);
    QVERIFY(late.out.WriteDoc(*second, &late.sheet, nullptr));
    const QString file = late.Save();
    QVERIFY(!file.isEmpty());
    // The reverse of the case above: changes are allowed and notes are not.
    QVERIFY2(PdfTest::pdfInfo(file).contains(QRegularExpression(QStringLiteral(
                 "Encrypted: +yes \\(print:yes copy:yes change:yes addNotes:no"))),
        qPrintable(PdfTest::pdfInfo(file)));
    // Each page decrypts to its own content: one left as drawn would not.
    const QString check = PdfTest::run(QStringLiteral("qpdf"), { QStringLiteral("--check"), file });
    QVERIFY2(
        check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));
    const QStringList pages = PdfTest::pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const QStringList expected { "Early text 1", "Early text 2", "Early text 3", "Later text 1",
        "Later text 2" };
    QCOMPARE(pages.size(), expected.size());
    // Pages 1 to 3 were written before the permissions were asked for and pages 4 and 5 after, so
    // both kinds are compared with their own text.
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(pages[p].contains(expected[p]), qPrintable(pages[p]));
}

// Sets the information fields, Cyrillic and accented text among them, and compares them with what
// pdfinfo reads from the saved file.
void ReportPdfOutTest::documentInformation()
{
    OutputFixture fixture;
    fixture.out.SetInfoTitle(QStringLiteral("\u0411\u0430\u043b\u0430\u043d\u0441 2024"));
    fixture.out.SetInfoAuthor(QStringLiteral("J\u00fcrg M\u00fcller"));
    fixture.out.SetInfoSubject(QStringLiteral("Balance sheet"));
    fixture.out.SetInfoKeywords(QStringLiteral("assets liabilities"));
    fixture.out.SetInfoCreator(QStringLiteral("Kivara"));
    // The date is given in UTC, so the expected text doesn't depend on the machine's time zone.
    fixture.out.SetInfoDate(QDateTime(QDate(2024, 12, 31), QTime(17, 30, 5), Qt::UTC));
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 1);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    // pdfinfo converts dates to local time. With TZ set to UTC it prints the hour that was set,
    // 17:30:05Z, on any machine.
    const QString info = PdfTest::run(QStringLiteral("env"),
        { QStringLiteral("TZ=UTC"), QStringLiteral("pdfinfo"), QStringLiteral("-isodates"), file });
    // Matches a whole line: the name must open it and the value must close it, so a longer value
    // doesn't pass. The value is escaped because it may hold characters with a meaning in a
    // pattern, and both texts go into one arg call, so neither is searched for place markers.
    const auto field = [&info](const QString& name, const QString& value) {
        return info.contains(QRegularExpression(
            QStringLiteral("(^|\\n)%1: +%2\\n").arg(name, QRegularExpression::escape(value))));
    };
    QVERIFY2(field("Title", QStringLiteral("\u0411\u0430\u043b\u0430\u043d\u0441 2024")),
        qPrintable(info));
    QVERIFY(field("Author", QStringLiteral("J\u00fcrg M\u00fcller")));
    QVERIFY(field("Subject", "Balance sheet"));
    QVERIFY(field("Keywords", "assets liabilities"));
    QVERIFY(field("Creator", "Kivara"));
    QVERIFY2(field("CreationDate", "2024-12-31T17:30:05Z"), qPrintable(info));
    // No file claims a conformance it does not meet.
    QVERIFY(!PdfTest::qdf(file).contains(QLatin1String("pdfaid")));
}

// Makes the only font of the family unusable for embedding, then expects one message, a saved file
// and readable text in a replacement font.
void ReportPdfOutTest::replacedFontsAreReported()
{
    OutputFixture fixture;
    const QString locked = QDir(fixture.fonts.path()).filePath(QStringLiteral("r.ttf"));
    // The copy may have come out read-only, and setFsType has to change the file.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    // Without this the bold face would remain as a usable font of the same family.
    QFile::remove(QDir(fixture.fonts.path()).filePath(QStringLiteral("b.ttf")));
    // fsType is the embedding permission field of a TrueType font, and 2 is its restricted licence
    // value.
    QVERIFY(PdfTest::setFsType(locked, 2));
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 1);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    const QList<LayoutMsg> messages = fixture.out.GetLayoutMessages();
    // A heading, a paragraph and a footer need the font, yet the replacement is reported once and
    // names the family asked for.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].GetCategory(), int(LayoutMsg::FontReplaced));
    QCOMPARE(messages[0].GetDescrizione(), QStringLiteral("DejaVuSans"));
    QVERIFY(!messages[0].GetView());
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    QVERIFY(PdfTest::pdfText(file).contains(QLatin1String("A text 1")));
    // A replacement isn't a failure: the document is saved with its text, set in Helvetica.
    QVERIFY(PdfTest::pdfFonts(file).contains(QLatin1String("Helvetica")));
}

void ReportPdfOutTest::libraryErrorsFailTheDocument_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("typeOne");
    QTest::addColumn<QString>("error");
    // The second number of the error carries a detail from the library. Here it is the refused
    // size: 0x2BC is 700.
    QTest::newRow("font above the largest size")
        << "p.odd { font-size: 700pt }" << false << "HPDF Error 0x1050, 0x2BC";
    // 0x1017 is the file open error listed in errorTexts_data: the font program is there, but its
    // metrics file is not.
    QTest::newRow("Type 1 font without its metrics")
        << "p.odd { font-family: NimbusSans }" << true << "HPDF Error 0x1017, 0x2";
}

// A library error leaves the layout: the document fails, the error is
// recorded and the file is not saved.
void ReportPdfOutTest::libraryErrorsFailTheDocument()
{
    QFETCH(QString, rules);
    QFETCH(bool, typeOne);
    QFETCH(QString, error);
    OutputFixture fixture;
    // Only the font program is copied, under a name with no metrics file beside it.
    if (typeOne)
        QVERIFY(QFile::copy(PdfTest::urwFolder() + "/NimbusSans-Regular.t1",
            QDir(fixture.fonts.path()).filePath(QStringLiteral("lonely.pfb"))));
    // A sheet of its own, because the row's rules are added to the common ones; the fixture's
    // sheet stays unused.
    CssStyleSheet sheet;
    sheet.Parse(QString::fromLatin1(kRules) + rules);
    DocumentNode document(QStringLiteral("Odd"));
    // An ordinary paragraph comes first, so the error strikes in the middle of a layout and not at
    // its start.
    document.AddParagraph(QStringLiteral("plain"), QString());
    document.AddParagraph(QStringLiteral("odd"), QStringLiteral("odd"));
    // Must come before the call that logs. It is a check as well: Qt Test fails the test if the
    // announced warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: ")));
    QVERIFY(!fixture.out.WriteDoc(document, &sheet, nullptr));
    QVERIFY(fixture.out.HasError());
    QCOMPARE(fixture.out.GetError(), error);
    // The recorded error blocks the save, so no path comes back.
    QVERIFY(fixture.Save().isEmpty());
    QCOMPARE(fixture.out.GetLayoutMessages().last().GetCategory(), int(LayoutMsg::OutputError));
}

// Provokes a library error after a good document and checks that a save then refuses to touch the
// file already at the target path. A second output then shows failures that lie with the target
// alone.
void ReportPdfOutTest::failedOutputKeepsThePreviousFile()
{
    OutputFixture fixture;
    const QString path = QDir(fixture.files.path()).filePath(QStringLiteral("report.pdf"));
    {
        // The inner block closes the file before the test goes on, so its bytes are on disk and it
        // isn't held open during the save.
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous report");
    }
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 1);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: HPDF_PAGE_OUT_OF_RANGE")));
    // A negative line width makes the library report an error outside WriteDoc; its handler turns
    // that into a PdfException which passes through the library call.
    QVERIFY_EXCEPTION_THROWN(
        HPDF_Page_SetLineWidth(fixture.out.GetDevice()->GetCurrentPage(), -1), PdfException);
    // The same document was accepted a moment ago. It is refused now because of the recorded
    // error, not because of its content.
    QVERIFY(!fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    QVERIFY(fixture.out.HasError());
    QVERIFY(!fixture.out.Save(path));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Compares the content and not just the existence of the file, since a save that opened the
    // target before it failed would have emptied it.
    QCOMPARE(kept.readAll(), QByteArray("previous report"));
    QCOMPARE(pdf_error_no_to_text(0x1056), QStringLiteral("HPDF_PAGE_OUT_OF_RANGE"));
    const QList<LayoutMsg> messages = fixture.out.GetLayoutMessages();
    QCOMPARE(messages.last().GetCategory(), int(LayoutMsg::OutputError));
    QCOMPARE(messages.last().GetDescrizione(), QStringLiteral("HPDF Error 0x1056, 0x0"));

    // A new output without an error, to tell a bad target from a bad document.
    ReportPdfOut fresh;
    QVERIFY(fresh.WriteDoc(*document, &fixture.sheet, nullptr));
    // The folder "missing" doesn't exist, so the file can't be created.
    QVERIFY(!fresh.Save(QDir(fixture.files.path()).filePath(QStringLiteral("missing/report.pdf"))));
    // The cast selects the overload that takes a device.
    QVERIFY(!fresh.Save(static_cast<QIODevice*>(nullptr)));
    // Neither failed save counts against the document, which could still be saved elsewhere.
    QVERIFY(!fresh.HasError());
}

// Saves to a buffer, tries to add a document and saves again. The second file must hold the one
// page of the first document, so the refused call left nothing behind.
void ReportPdfOutTest::writingAfterSavingIsRefused()
{
    OutputFixture fixture;
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 1);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    QByteArray first;
    QBuffer buffer(&first);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(fixture.out.Save(&buffer));
    QVERIFY(first.startsWith("%PDF-"));
    QVERIFY(!fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    QVERIFY(PdfTest::pdfInfo(file).contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
}

namespace {

// Takes what the save writes, counting the writes, and refuses them once
// `limit` bytes have come.
class CountingDevice : public QIODevice
{
public:
    // A negative limit means no limit. The device is opened here, so a test can pass it straight
    // to Save.
    explicit CountingDevice(qint64 limit = -1)
        : limit(limit)
    {
        open(QIODevice::WriteOnly);
    }

    QByteArray bytes;
    int writes = 0;
    qint64 largest = 0;

protected:
    // QIODevice requires this function; the device is for writing only, so reads fail.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write is taken whole or not at all, so bytes can't grow past the limit. With a limit
        // of 20000 and 16000 bytes held, a write of 5000 is refused and one of 4000 still fits.
        if (limit >= 0 && bytes.size() + size > limit)
            return -1;
        ++writes;
        // Kept to show whether the file came in pieces or in one large write.
        largest = std::max(largest, size);
        bytes.append(data, int(size));
        return size;
    }

private:
    qint64 limit;
};

} // namespace

// Saves one long document three times: to a device that gives up, to one that takes everything and
// to a file. The order matters, as the later saves prove that the failed one did no damage.
void ReportPdfOutTest::saveWritesTheFileAsItGoes()
{
    OutputFixture fixture;
    QVERIFY(fixture.copied);
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("Long"), 150);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));

    // A device that stops taking bytes fails the save and leaves the
    // document as it was.
    CountingDevice refusing(20000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: ")));
    QVERIFY(!fixture.out.Save(&refusing));
    // The device failed and not the document, so no error is recorded and the next save may go
    // ahead.
    QVERIFY(!fixture.out.HasError());

    // The file goes out in pieces, the document keeping no copy of it.
    CountingDevice device;
    QVERIFY(fixture.out.Save(&device));
    // The library's memory stream for the whole file must not exist after the save.
    QVERIFY(!fixture.out.GetPdfDoc()->stream);
    // More than 262144 bytes, so that a file sent in pieces needs several writes and the next two
    // checks mean something.
    QVERIFY2(device.bytes.size() > 4 * 64 * 1024, qPrintable(QString::number(device.bytes.size())));
    QVERIFY(device.writes > 4);
    QVERIFY(device.largest < device.bytes.size() / 2);
    QVERIFY(device.bytes.startsWith("%PDF-"));
    // \012 is the line end in octal; the file must close with its end marker and nothing behind
    // it.
    QVERIFY(device.bytes.endsWith("%%EOF\012"));
    QVERIFY(refusing.bytes.size() <= 20000);
    // What the first device took is the beginning of the full file, so the failed save started
    // with the same bytes as the complete one.
    QVERIFY(device.bytes.startsWith(refusing.bytes));

    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    const QString check = PdfTest::run(QStringLiteral("qpdf"), { QStringLiteral("--check"), file });
    QVERIFY2(
        check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));
    QVERIFY(PdfTest::pdfInfo(file).contains(QRegularExpression(QStringLiteral("Pages: +150\n"))));
    const QStringList texts = PdfTest::pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(texts.size(), 150);
    QVERIFY(texts.last().contains(QLatin1String("Long text 150")));
}

// Cancels the layout from inside its progress signal. Cancelling isn't a failure: WriteDoc returns
// true and the pages finished so far can be saved.
void ReportPdfOutTest::cancelledLayoutKeepsItsPages()
{
    OutputFixture fixture;
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("Long"), 40);
    QSignalSpy progress(&fixture.out, &IReportOut::LayoutProgressChanged);
    // Position 0 is let through, so the cancel comes once the layout has moved on. The output is
    // also the context object, which ends the connection when it is destroyed.
    connect(&fixture.out, &IReportOut::LayoutProgressChanged, &fixture.out, [&fixture](int pos) {
        if (pos > 0)
            fixture.out.CancelTask();
    });
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    QVERIFY(!progress.isEmpty());
    const QString file = fixture.Save();
    QVERIFY(!file.isEmpty());
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(PdfTest::pdfInfo(file));
    QVERIFY(pages.hasMatch());
    QVERIFY(pages.captured(1).toInt() >= 1);
    // At least one page and fewer than the 40 asked for: the exact number depends on when the
    // layout notices the cancel.
    QVERIFY(pages.captured(1).toInt() < 40);
}

void ReportPdfOutTest::defaultPageSize_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("shown");
    QTest::newRow("A5") << QSizeF(419.53, 595.28) << QSizeF(419.53, 595.28);
    // A side that is zero or negative rejects the size as a whole. The valid height of 500 is
    // dropped too and the page is A4.
    QTest::newRow("no width") << QSizeF(0, 500) << QSizeF(595.276, 841.89);
    QTest::newRow("negative") << QSizeF(-10, 500) << QSizeF(595.276, 841.89);
}

void ReportPdfOutTest::defaultPageSize()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, shown);
    OutputFixture fixture;
    fixture.out.SetDefaultPageSize(size);
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 1);
    QVERIFY(fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    const QString file = fixture.Save();
    const QString info = PdfTest::pdfInfo(file);
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(match.hasMatch(), qPrintable(info));
    // pdfinfo prints rounded numbers, so the sides are compared with a tolerance of a hundredth of
    // a point.
    QVERIFY(qAbs(match.captured(1).toDouble() - shown.width()) < 0.01);
    QVERIFY(qAbs(match.captured(2).toDouble() - shown.height()) < 0.01);
}

// The layout keeps a page larger than a PDF holds; the library refuses it,
// and the document fails with its error instead of a page of another size.
void ReportPdfOutTest::pageLargerThanAPdfFailsTheDocument()
{
    OutputFixture fixture;
    // Both sides are positive, so the size isn't replaced by A4 as in defaultPageSize; the failure
    // comes in WriteDoc.
    fixture.out.SetDefaultPageSize(QSizeF(20000, 20000));
    std::unique_ptr<DocumentNode> document = makeDocument(QStringLiteral("A"), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: ")));
    QVERIFY(!fixture.out.WriteDoc(*document, &fixture.sheet, nullptr));
    QVERIFY(fixture.out.HasError());
    // HPDF_PAGE_INVALID_SIZE
    QCOMPARE(fixture.out.GetError(), QStringLiteral("HPDF Error 0x1054, 0x0"));
    QVERIFY(fixture.Save().isEmpty());
    QCOMPARE(fixture.out.GetLayoutMessages().last().GetCategory(), int(LayoutMsg::OutputError));
}

void ReportPdfOutTest::errorTexts_data()
{
    QTest::addColumn<qulonglong>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x1017") << qulonglong(0x1017) << "HPDF_FILE_OPEN_ERROR";
    QTest::newRow("0x103B") << qulonglong(0x103B) << "HPDF_INVALID_PNG_IMAGE";
    // This row and the next are the lowest and highest codes tested with a name of their own, to
    // catch a lookup that is off by one at either end.
    QTest::newRow("first") << qulonglong(0x1001) << "HPDF_ARRAY_COUNT_ERR";
    QTest::newRow("last") << qulonglong(0x1085) << "HPDF_INVALID_ICC_COMPONENT_NUM";
    // Numbers without a name are printed in hexadecimal, padded with blanks to four places: 0x2000
    // fills them, while 0x5 becomes "0x   5".
    QTest::newRow("0x2000") << qulonglong(0x2000) << "error_no=0x2000";
    QTest::newRow("0x5") << qulonglong(0x5) << "error_no=0x   5";
}

// Checks the text for a number, and then that an output keeps its first error until it is cleared.
void ReportPdfOutTest::errorTexts()
{
    QFETCH(qulonglong, number);
    QFETCH(QString, text);
    QCOMPARE(pdf_error_no_to_text(number), text);
    ReportPdfOut out;
    QVERIFY(!out.HasError());
    out.SaveError(number, 0, nullptr);
    // A second error must not replace the first. In the row where both numbers are 0x1001 the
    // detail still tells them apart: 0 is kept, 7 is not.
    out.SaveError(0x1001, 7, nullptr);
    QVERIFY(out.HasError());
    // Only the digits are put in capitals and they aren't padded here: 0x103B gives "HPDF Error
    // 0x103B, 0x0" and 0x5 gives "HPDF Error 0x5, 0x0".
    QCOMPARE(out.GetError(),
        QStringLiteral("HPDF Error 0x%1, 0x0").arg(QString::number(number, 16).toUpper()));
    out.ClearError();
    QVERIFY(!out.HasError());
}

KIVARA_REGISTER_TEST(ReportPdfOutTest)
#include "tst_reportpdfout.moc"
