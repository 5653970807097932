/*
 * Compares the exact output of the plain text and LaTeX visitors with literal strings, for small
 * node trees built by hand. Helpers run a node through a fresh visitor writing to a string, so no
 * visitor state passes from one comparison to the next. The document frame test drives the LaTeX
 * visitor itself, because OpenDoc and CloseDoc have to stand around Accept on the same visitor.
 */
#include "devtools/testregistry.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tableheadercellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/latexplainvisitor.h"
#include "report/outputs/txtvisitor.h"

#include <QTest>
#include <QTextStream>

#include <memory>

using namespace Report;

namespace {

QString plainText(const INode& node)
{
    QString text;
    QTextStream stream(&text);
    TxtVisitor visitor(stream);
    node.Accept(visitor);
    stream.flush();
    return text;
}

QString latex(const INode& node)
{
    QString text;
    QTextStream stream(&text);
    {
        // The inner block ends the visitor's life before the text is returned, so anything it
        // might write while being destroyed would be part of the result.
        LatexPlainVisitor visitor(stream);
        node.Accept(visitor);
    }
    return text;
}

std::unique_ptr<TableNode> tableOfRow(const QStringList& texts)
{
    // The returned pointer keeps the tree alive; row is only borrowed from the table. The last
    // argument of AddCell is the column span, 1 here for plain cells.
    auto table = std::make_unique<TableNode>(QString());
    TableRowNode* row = table->AddRow(QString());
    for (const QString& text : texts)
        row->AddCell(text, QString(), 1);
    return table;
}

} // namespace

class TextOutputsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowOfThreeCells();
    void paragraphs();
    void multicolumnCell();
    void headerCellsAreNotSeparated();
    void latexDocumentFrame();
    void latexEscapesEverySpecialCharacter_data();
    void latexEscapesEverySpecialCharacter();
    void excludedTextIsWrapped();
};

void TextOutputsTest::rowOfThreeCells()
{
    const auto table
        = tableOfRow({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    // The unchecked cast holds because tableOfRow puts exactly one row into the body.
    TableRowNode* row = static_cast<TableRowNode*>(table->GetBody()->GetChilds().first());
    // In plain text a tab follows every cell, the last one too, and CR LF ends the row. In LaTeX
    // each text brings its own trailing space and " & " stands only between cells, which gives two
    // spaces before each ampersand.
    QCOMPARE(plainText(*row), QStringLiteral("1\t2\t3\t\r\n"));
    QCOMPARE(latex(*row), QStringLiteral("1  & 2  & 3 \\\\\n"));
    QCOMPARE(latex(*table),
        QStringLiteral("\\begin{tabular}{ l  l  l }\n1  & 2  & 3 \\\\\n\\end{tabular}\n"));
}

void TextOutputsTest::paragraphs()
{
    ParagraphNode paragraph(QStringLiteral("Fish & Chips"));
    QCOMPARE(plainText(paragraph), QStringLiteral("Fish & Chips\r\n\r\n"));
    QCOMPARE(latex(paragraph), QStringLiteral("Fish \\& Chips \\\\\n"));

    // Texts of one cell are joined by single spaces.
    auto table = tableOfRow({ QStringLiteral("a") });
    auto* cell
        = static_cast<TableCellNode*>(table->GetBody()->GetChilds().first()->GetChilds().first());
    cell->AddText(QStringLiteral("b"), QString());
    // The row ends with its own line break, as in rowOfThreeCells, and the table adds two more.
    // Inside a cell the texts bring no line breaks, unlike a text node printed alone.
    QCOMPARE(plainText(*table), QStringLiteral("a b\t\r\n\r\n\r\n"));
}

void TextOutputsTest::multicolumnCell()
{
    // Two cells spanning 2 + 1 columns must give three "l" in the column specification but a
    // single separator, since \multicolumn{2} already fills two columns.
    TableNode table { QString() };
    TableRowNode* row = table.AddRow(QString());
    row->AddCell(QStringLiteral("wide"), QString(), 2);
    row->AddCell(QStringLiteral("x"), QString(), 1);
    QCOMPARE(latex(table),
        QStringLiteral("\\begin{tabular}{ l  l  l }\n\\multicolumn{2}{l}{wide }"
                       " & x \\\\\n\\end{tabular}\n"));
}

void TextOutputsTest::headerCellsAreNotSeparated()
{
    TableNode table { QString() };
    TableRowNode* row = table.AddHeaderRow(QString());
    row->AddChild(new TableHeaderCellNode(QStringLiteral("A"), 1));
    row->AddChild(new TableHeaderCellNode(QStringLiteral("B"), 1));
    const QString text = plainText(table);
    // Each header cell comes out like a paragraph, with two line breaks and no tab. Only the start
    // is compared, so what follows the header stays open.
    QVERIFY2(text.startsWith(QLatin1String("A\r\n\r\nB\r\n\r\n")), qPrintable(text));
    QVERIFY(!latex(table).contains(QLatin1String(" & ")));
}

void TextOutputsTest::latexDocumentFrame()
{
    DocumentNode document(QStringLiteral("Report 100% {final}"));
    document.AddParagraph(QStringLiteral("body"), QString());
    document.AddFooterChild(new ParagraphNode(QStringLiteral("footer")));
    QString text;
    QTextStream stream(&text);
    {
        LatexPlainVisitor visitor(stream);
        // OpenDoc receives the title separately and writes everything up to \excltest, Accept adds
        // body and footer, and CloseDoc ends the document. Another order would put content outside
        // the document environment.
        visitor.OpenDoc(document.GetTitle());
        document.Accept(visitor);
        visitor.CloseDoc();
    }
    QCOMPARE(text,
        QStringLiteral("\\documentclass{report}\n\\title{Report 100\\% \\{final\\}}\n"
                       "\\begin{document}\n\\newcommand{\\excltest}[1]{#1}\n"
                       "body \\\\\nfooter \\\\\n" // the footer closes the body
                       "\n\\end{document}\n"));
}

void TextOutputsTest::latexEscapesEverySpecialCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "abc 1.5"
                           << "abc 1.5";
    QTest::newRow("ampersand") << "a&b"
                               << "a\\&b";
    // Braces of the input are escaped, but those of the inserted \textbackslash{} must stay bare.
    // Replacing backslashes first and braces in a second pass over the result would break this
    // row.
    QTest::newRow("command") << "\\input{/etc/passwd}"
                             << "\\textbackslash{}input\\{/etc/passwd\\}";
    QTest::newRow("math and comment") << "$x$ 5% #1 a_b"
                                      << "\\$x\\$ 5\\% \\#1 a\\_b";
    QTest::newRow("tilde and caret") << "~^"
                                     << "\\textasciitilde{}\\textasciicircum{}";
    QTest::newRow("markup")
        << "<b>|</b>"
        << "\\textless{}b\\textgreater{}\\textbar{}\\textless{}/b\\textgreater{}";
}

void TextOutputsTest::latexEscapesEverySpecialCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(LatexPlainVisitor::Escape(text), escaped);
    TextNode node(text);
    // The visitor must escape just as the static Escape does, and adds one space after the text.
    QCOMPARE(latex(node), escaped + QLatin1Char(' '));
    // Plain text goes out as it is.
    QCOMPARE(plainText(node), text + QStringLiteral("\r\n"));
}

void TextOutputsTest::excludedTextIsWrapped()
{
    TextNode node(QStringLiteral("10:15 & later"));
    node.ExcludeFromTest(true);
    // Escaping still applies inside the wrapper, and the trailing space stays outside its braces.
    // The frame defines \excltest to print its argument unchanged.
    QCOMPARE(latex(node), QStringLiteral("\\excltest{10:15 \\& later} "));
}

KIVARA_REGISTER_TEST(TextOutputsTest)
#include "tst_textoutputs.moc"
