/*
 * Compares the HTML written for small documents with expected text: the head, the style element,
 * paragraphs, cells, links and the escaping of texts that contain markup. All tests but the one
 * for saving take the whole file as a string from `html` and look for exact fragments, so a change
 * of indentation or attribute order can fail them. Where escaping matters, an XML reader parses
 * the file again and gives the texts back for comparison with the originals. Saving is checked at
 * the level of bytes, with refused writes as well.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/reportexcelout.h"
#include "report/outputs/reporthtmlout.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Report;

namespace {

QString html(const DocumentNode& document, const ICssStyleSheet* sheet, bool spreadsheet = false)
{
    ReportHtmlOut htmlOut;
    ReportExcelOut excelOut;
    ReportHtmlOut& output = spreadsheet ? excelOut : htmlOut;
    output.WriteDoc(document, sheet, nullptr);
    return output.GetHtml();
}

// The text of the style element, without its tags.
QString styleText(const QString& file)
{
    // Both searches give -1 when the tag is missing. The text returned then is no style rule, so
    // comparisons fail with a readable reason.
    const int open = file.indexOf(QLatin1String("<style type=\"text/css\">\n"));
    const int close = file.indexOf(QLatin1String("</style>"));
    if (open < 0 || close < open)
        return QStringLiteral("no style element");
    const int start = open + int(qstrlen("<style type=\"text/css\">\n"));
    return file.mid(start, close - start);
}

// Text content of every element of that name, in document order; "ERROR"
// and the reason when the file is not well-formed XML.
QStringList elementTexts(const QString& file, const QString& name)
{
    QXmlStreamReader reader(file);
    QStringList texts;
    while (!reader.atEnd()) {
        reader.readNext();
        // Child elements are included, so the text of an `a` that wraps a span is found too.
        if (reader.isStartElement() && reader.name() == name)
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (reader.hasError())
        return { QStringLiteral("ERROR ") + reader.errorString() };
    return texts;
}

} // namespace

class ReportHtmlOutTest : public QObject
{
    Q_OBJECT

private slots:
    void headWithoutStyleSheet();
    void defaultRulesWithEmptySheet();
    void addedStyleInAttributeOrder();
    void paragraphLines();
    void blankTextAndZeroAmounts();
    void spanAndLinksAndAttributes();
    void hostileTextsStayText();
    void styleTextCannotCloseTheElement();
    void saveWritesUtf8AndReportsFailures();
};

void ReportHtmlOutTest::headWithoutStyleSheet()
{
    DocumentNode document(QStringLiteral("Balance"));
    const QString file = html(document, nullptr);
    QVERIFY(file.startsWith(
        QLatin1String("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html>\n<head>\n"
                      "<title>Balance</title>\n")));
    QVERIFY(file.contains(
        QLatin1String("<meta http-equiv=\"Content-Language\" content=\"en\" />\n</head>\n")));
    // Without a sheet there is no style element, so not even the default table rules are written.
    QVERIFY(!file.contains(QLatin1String("<style")));
    QVERIFY(!file.contains(QLatin1String("border-collapse")));
    // The document node closes the body; the file ends right after it.
    QVERIFY2(file.endsWith(QLatin1String("</body></html>\n")), qPrintable(file));
}

void ReportHtmlOutTest::defaultRulesWithEmptySheet()
{
    DocumentNode document;
    // An empty sheet is not the same as none: the style element comes with the three default rules
    // and a blank line after them.
    CssStyleSheet sheet;
    QVERIFY(html(document, &sheet).contains(QLatin1String("\n</style></head>\n")));
    QCOMPARE(styleText(html(document, &sheet)),
        QStringLiteral("table{border-collapse:collapse;}\n"
                       "td{vertical-align: top;}\n"
                       "caption{text-align: left;}\n"
                       "\n"));
}

void ReportHtmlOutTest::addedStyleInAttributeOrder()
{
    DocumentNode document;
    CssStyleSheet sheet;
    auto* style = new CssStyle("td.amount");
    // Set in the order color, text-align, but expected the other way round below: the output
    // follows an order of its own, not that of the calls.
    style->SetAttribute(QStringLiteral("color"), QStringLiteral("red"));
    style->SetAttribute(QStringLiteral("text-align"), QStringLiteral("right"));
    sheet.AddStyle(style);
    const QStringList lines = styleText(html(document, &sheet)).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(3, 4),
        QStringList({ QStringLiteral("   ") + style->GetSelector() + QStringLiteral("{"),
            QStringLiteral("      text-align:right;"), QStringLiteral("      color:red;"),
            QStringLiteral("   }") }));
}

void ReportHtmlOutTest::paragraphLines()
{
    DocumentNode document;
    document.AddParagraph(QStringLiteral("Hello"), QString());
    const QString file = html(document, nullptr);
    // Three spaces per level from the body down, and no class attribute when the class is empty.
    QVERIFY2(file.contains(QLatin1String("\n<body>\n   <p>\n      <span>Hello</span>\n   </p>\n"
                                         "</body></html>\n")),
        qPrintable(file));
}

void ReportHtmlOutTest::blankTextAndZeroAmounts()
{
    DocumentNode document;
    // Spaces alone would collapse to nothing in a browser, so blank text is written as a
    // non-breaking space.
    document.AddParagraph(QStringLiteral("   "), QString());
    TableRowNode* row = document.AddTable(QString())->AddRow(QString());
    row->AddCell(QStringLiteral("0.00"), QStringLiteral("amount zero"), 1);
    row->AddCell(QStringLiteral("total"), QString(), 3);

    const QString file = html(document, nullptr);
    QVERIFY(file.contains(QLatin1String("<span>&nbsp;</span>")));
    QVERIFY(file.contains(QLatin1String("<td class=\"amount zero\">\n")));
    QVERIFY(file.contains(QLatin1String("<span>0.00</span>")));
    // A span of 1 is left out, as the cell with its class alone shows above; only the 3 is
    // written.
    QVERIFY(file.contains(QLatin1String("<td colspan=\"3\">")));
    QVERIFY(!file.contains(QLatin1String("rowspan")));

    const QString sheet = html(document, nullptr, true);
    // The spreadsheet drops the text of a zero amount but keeps the cell and its class, so the
    // columns after it stay in place.
    QVERIFY2(sheet.contains(QLatin1String("<td class=\"amount zero\"></td>")), qPrintable(sheet));
    QVERIFY(!sheet.contains(QLatin1String("0.00")));
    QVERIFY(sheet.contains(QLatin1String("<span>total</span>")));
}

void ReportHtmlOutTest::spanAndLinksAndAttributes()
{
    DocumentNode document;
    ParagraphNode* paragraph = document.AddParagraph(QStringLiteral("site"), QStringLiteral("a b"));
    // The address ends up in two attributes, and its ampersand must be escaped in both.
    paragraph->SetUrlLink(QStringLiteral("https://example.org/?a=1&b=2"));
    paragraph->SetAttribute(QStringLiteral("data-x"), QStringLiteral("1"));
    paragraph->SetStyleAttribute(QStringLiteral("color"), QStringLiteral("blue"));
    paragraph->AddLineBreak(QString());
    const QString file = html(document, nullptr);
    QVERIFY2(file.contains(QLatin1String(
                 "<p class=\"a b\" __urllink=\"https://example.org/?a=1&amp;b=2\" data-x=\"1\" "
                 "style=\"color:blue;\"><a href=\"https://example.org/?a=1&amp;b=2\">")),
        qPrintable(file));
    QVERIFY(file.contains(QLatin1String("<br />")));
    // The link is closed just before the paragraph, so it takes in the line break as well as the
    // text.
    QVERIFY(file.contains(QLatin1String("</a></p>")));
    const QStringList anchors = elementTexts(file, QStringLiteral("a"));
    QCOMPARE(anchors.size(), 1);
    QCOMPARE(anchors.first().simplified(), QStringLiteral("site"));
}

void ReportHtmlOutTest::hostileTextsStayText()
{
    const QStringList hostile { QStringLiteral("<script>alert(1)</script>"),
        QStringLiteral("Fish & Chips \"quoted\" 'single'"), QStringLiteral("a </p> b"),
        QStringLiteral("]]> <!-- -->") };
    DocumentNode document(QStringLiteral("<title> & \"x\""));
    for (const QString& text : hostile) {
        ParagraphNode* paragraph = document.AddParagraph(text, QString());
        // The same text as an attribute value, where quotes matter too; the class holds a quote
        // that would end its attribute and start a new one if left raw.
        paragraph->SetAttribute(QStringLiteral("data-v"), text);
        paragraph->AddClass(QStringLiteral("c\"onmouseover=\"x"));
    }
    const QString file = html(document, nullptr);
    QCOMPARE(elementTexts(file, QStringLiteral("span")), hostile);
    QCOMPARE(elementTexts(file, QStringLiteral("title")),
        QStringList { QStringLiteral("<title> & \"x\"") });
    QXmlStreamReader reader(file);
    QStringList values;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("p"))
            values << reader.attributes().value(QLatin1String("data-v")).toString();
    }
    QCOMPARE(values, hostile);
    QVERIFY(!file.contains(QLatin1String("onmouseover=\"x")));
}

void ReportHtmlOutTest::styleTextCannotCloseTheElement()
{
    DocumentNode document;
    document.AddParagraph(QStringLiteral("x"), QString());
    CssStyleSheet sheet;
    auto* style = new CssStyle("p");
    // An HTML reader ends the style element at the first closing tag, even inside a CSS string.
    style->SetAttribute(CssAttr::AttrContent, QStringLiteral("\"</style><script>&\""));
    sheet.AddStyle(style);
    const QString file = html(document, &sheet);
    QCOMPARE(file.count(QLatin1String("</style>")), 1);
    QVERIFY(!file.contains(QLatin1String("<script>")));
    // The less-than sign becomes \3C and the ampersand \26, their hexadecimal codes as CSS
    // escapes. The space after each ends the escape, so that a following letter or digit is not
    // read as part of it.
    QVERIFY2(styleText(file).contains(
                 QLatin1String("content: pending(\"\\3C /style>\\3C script>\\26 \");")),
        qPrintable(styleText(file)));
    // Still one well-formed file with the paragraph in it.
    QCOMPARE(elementTexts(file, QStringLiteral("span")), QStringList { QStringLiteral("x") });
}

void ReportHtmlOutTest::saveWritesUtf8AndReportsFailures()
{
    DocumentNode document(QStringLiteral("Bilancio è"));
    document.AddParagraph(QStringLiteral("Città € 5"), QString());
    ReportHtmlOut output;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.html"));
    // Nothing written yet: an empty file.
    QVERIFY(output.Save(path));
    QCOMPARE(QFileInfo(path).size(), qint64(0));

    output.WriteDoc(document, nullptr, nullptr);
    // Saving again to the same path replaces the empty file of the first save.
    QVERIFY(output.Save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes), output.GetHtml());
    // The bytes are spelled out, C3 A0 for à and E2 82 AC for €, so the encoding is checked
    // without relying on Qt's decoder.
    QVERIFY(bytes.contains("Citt\xC3\xA0 \xE2\x82\xAC 5"));
    file.close();

    QVERIFY(!output.Save(dir.filePath(QStringLiteral("missing/r.html"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/r.html"))));
    // A device that refuses writing fails the save instead of claiming it.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    // The cast picks the Save that takes a device instead of a path.
    QVERIFY(!output.Save(static_cast<QIODevice&>(readOnly)));
}

KIVARA_REGISTER_TEST(ReportHtmlOutTest)
#include "tst_reporthtmlout.moc"
