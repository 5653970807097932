/*
 * Turns small fixture tables into HTML, JSON, LaTeX and tab-separated text through TableConverters
 * and checks the results, either against exact text or by parsing them back. The calls take a
 * table, optionally a list number, the wanted columns and, except for the tab-separated form, a
 * flag whose meaning depends on the form. Where formatting or cancelling matters, a settings
 * object or wait tool is first registered with the fixture's managers. The last test ties the
 * forms together by comparing HTML, JSON and tab-separated cells with the text KDTAdapter returns
 * for the same cell.
 */
#include "base/services/impostazionibase.h"
#include "base/services/waittool.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/tableconverters.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "tests/base/tables/cellfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using JsScripts::KDTAdapter;
using JsScripts::TableConverters;

namespace {

// Text that does not parse as a JSON array gives an empty array, so the callers' size checks also
// catch malformed output.
QJsonArray jsonArray(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// The text between the first "<tbody>" and "</tbody>".
QString bodyOf(const QString& page)
{
    // The 7 is the length of the opening tag, so the result starts right behind it. The page must
    // contain both tags, as a missing one is not detected here.
    const int start = page.indexOf(QLatin1String("<tbody>")) + 7;
    return page.mid(start, page.indexOf(QLatin1String("</tbody>")) - start);
}

QString unescapeHtml(QString text)
{
    // The ampersand has to come last. The escaped text "&amp;lt;" must become "&lt;"; with the
    // ampersand replaced first, the next step would turn it into "<".
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

// The HTML, JSON, LaTeX and tab-separated texts of a table's row lists.
class TableConvertersTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableInEveryForm();
    void missingTablesAndListsGiveNothing();
    void htmlEscapesCellsTitlesAndHeaders();
    void htmlFormattedValues();
    void htmlCancelledEndsThePageEarly();
    void jsonKeysAndEmptyValues();
    void jsonIsWhatTheQtDocumentWrites();
    void tabsAndLineFeeds();
    void archiveListIsCoveredWhole();
    void latexKeepsFormulaOnlyRows();
    void everyFormAgreesWithTheCell();
};

void TableConvertersTest::emptyTableInEveryForm()
{
    TableFixture f(0);
    // An empty column list stands for all columns. The head holds a second header row even when
    // its cells are blank, and a list without rows still gets the complete page around an empty
    // body.
    QCOMPARE(TableConverters::tableToHtml(f.table, {}, false),
        QStringLiteral("<html>\n<head>\n<title>Accounts</title>\n<style>\n"
                       "td {padding-right:5px;}\n</style>\n</head>\n<body>\n<table>\n"
                       "<thead><tr><th>Text</th><th>Number</th><th>Date</th><th>Amount</th></tr>"
                       "<tr><th></th><th></th><th></th><th></th></tr></thead>\n"
                       "<tbody></tbody></table>\n</body>\n</html>\n"));
    QCOMPARE(TableConverters::tableToJSon(f.table, {}, true), QStringLiteral("[\n]\n"));
    QCOMPARE(TableConverters::tableToLatex(f.table, {}, false),
        QStringLiteral("\\begin{tabular}{ l  l  l  l }\nText & Number & Date & Amount\\\\\n"
                       "\\end{tabular}\n"));
    QCOMPARE(
        TableConverters::tableToTsv(f.table, {}), QStringLiteral("Text\tNumber\tDate\tAmount\n"));
    // Row 0 does not exist in an empty list, and a missing row gives no text at all rather than an
    // empty JSON object.
    QCOMPARE(TableConverters::tableRowToJSon(f.table, 0, {}, true), QString());
}

void TableConvertersTest::missingTablesAndListsGiveNothing()
{
    CellFixture c;
    // The fixture's table has no lists with these numbers. The result is then entirely empty,
    // unlike that of an existing list without rows, which still gets its headers or brackets.
    for (int list : { 0, 2, 4 }) {
        QCOMPARE(TableConverters::tableToHtml(c.table, list, {}, true), QString());
        QCOMPARE(TableConverters::tableToJSon(c.table, list, {}, true), QString());
        QCOMPARE(TableConverters::tableToLatex(c.table, list, {}, true), QString());
        QCOMPARE(TableConverters::tableToTsv(c.table, list, {}), QString());
        QCOMPARE(TableConverters::tableRowToJSon(c.table, list, 0, {}, true), QString());
    }
    QCOMPARE(TableConverters::tableToHtml(nullptr, {}, false), QString());
    QCOMPARE(TableConverters::tableToJSon(nullptr, {}, false), QString());
    QCOMPARE(TableConverters::tableToTsv(nullptr, {}), QString());
    QCOMPARE(TableConverters::tableRowToJSon(nullptr, 0, {}, false), QString());
    // The base list has rows 0 to 2, so -1 and 3 are the nearest invalid numbers on either side.
    QCOMPARE(TableConverters::tableRowToJSon(c.table, -1, {}, false), QString());
    QCOMPARE(TableConverters::tableRowToJSon(c.table, 3, {}, false), QString());
}

void TableConvertersTest::htmlEscapesCellsTitlesAndHeaders()
{
    CellFixture c;
    c.table->SetNameXML(QStringLiteral("Accounts"));
    c.table->SetHeader(QStringLiteral("Costs <2024> & more"));
    // The headings are changed on a local column object, which has to go back through
    // ColonnaReplace before the converter can show them.
    TipoColonna testo = c.table->GetColonna(TableFixture::Testo);
    testo.SetIntestazione1(QStringLiteral("Name <b>"));
    testo.SetIntestazione2(QStringLiteral("& note"));
    // This text fills the second header row of the unformatted page; the formatted page has a
    // single header row built from the two headings.
    testo.SetAttribute(102, QStringLiteral("<i>"));
    c.table->GetVisteList().ColonnaReplace(testo, true);

    const QStringList cols { QStringLiteral("Text") };
    const QString plain = TableConverters::tableToHtml(c.table, cols, false);
    QVERIFY(plain.contains(QLatin1String("<title>Accounts</title>")));
    QVERIFY(plain.contains(
        QLatin1String("<thead><tr><th>Text</th></tr><tr><th><i></th></tr></thead>")));
    // The image cell appears as a word, and the row without any text is still written, so the body
    // has as many rows as the list.
    QCOMPARE(bodyOf(plain),
        QStringLiteral("<tr><td>Rent &lt;flat&gt; &amp; more</td></tr>\n<tr><td>Image</td></tr>\n"
                       "<tr><td></td></tr>\n"));

    // Titles and headers go in as written; only cells are escaped.
    const QString formatted = TableConverters::tableToHtml(c.table, cols, true);
    QVERIFY(formatted.contains(QLatin1String("<title>Costs <2024> & more</title>")));
    QVERIFY(formatted.contains(
        QLatin1String("<thead><tr><th>Name <b><br />& note</th></tr></thead>")));
    QVERIFY(formatted.contains(
        QLatin1String("<td class=\"text\" align=\"left\">Rent &lt;flat&gt; &amp; more</td>")));

    // A character XML cannot hold reaches the page as the cell holds it.
    c.addRow(KDTabDati::ListaBase, { { TableFixture::Testo, QStringLiteral("a\x01b") } });
    QVERIFY(bodyOf(TableConverters::tableToHtml(c.table, cols, false))
                .endsWith(QStringLiteral("<tr><td>a\x01b</td></tr>\n")));
}

void TableConvertersTest::htmlFormattedValues()
{
    CellFixture c;
    ImpostazioniBase settings;
    c.f.managers.set(&settings);
    TipoColonna importo = c.table->GetColonna(TableFixture::Importo);
    // The numbers map to the align attribute as the checks below show: 1 gives right, 2 gives
    // center and 0 gives left.
    importo.SetAllineamento(1);
    c.table->GetVisteList().ColonnaReplace(importo, true);
    const QStringList cols { QStringLiteral("Amount"), QStringLiteral("Stamp"),
        QStringLiteral("Number"), QStringLiteral("Date") };

    // The expected text comes from the column's own format and the document's current language, so
    // the test does not depend on how a number is written in one locale. The emptiness check keeps
    // the comparison below from passing on a blank cell.
    const QString shown = importo.GetDefCampo().ConvertiPerOutput(
        QStringLiteral("-1234.50"), importo.GetFormato(), c.f.document.LangCurrent());
    QVERIFY(!shown.isEmpty());
    const QString page = TableConverters::tableToHtml(c.table, cols, true);
    QVERIFY(page.contains(QLatin1String(".negative {color:red;}\n")));
    QVERIFY2(page.contains(QStringLiteral("<td class=\"amount negative\" align=\"right\">%1</td>")
                               .arg(CStringConversione::StringToHTMLText(shown, false))),
        qPrintable(page));
    // A date-time column has no class of its own; a positive number no "negative".
    QVERIFY(page.contains(QLatin1String("<td class=\"\" align=")));
    QVERIFY(page.contains(QLatin1String("<td class=\"number\" align=")));
    QVERIFY(page.contains(QLatin1String("<td class=\"date\" align=")));
    QVERIFY(!page.contains(QLatin1String("class=\"number negative\"")));
    // Centred and left columns.
    importo.SetAllineamento(2);
    c.table->GetVisteList().ColonnaReplace(importo, true);
    QVERIFY(TableConverters::tableToHtml(c.table, { QStringLiteral("Amount") }, true)
                .contains(QLatin1String("<td class=\"amount negative\" align=\"center\">")));
    importo.SetAllineamento(0);
    c.table->GetVisteList().ColonnaReplace(importo, true);
    QVERIFY(TableConverters::tableToHtml(c.table, { QStringLiteral("Amount") }, true)
                .contains(QLatin1String("<td class=\"amount negative\" align=\"left\">")));
    // Without formatting the style line is not needed.
    QVERIFY(
        !TableConverters::tableToHtml(c.table, cols, false).contains(QLatin1String(".negative")));

    // The settings object is registered by address, so this change takes effect without
    // registering it again. Only the style rule that colours negatives disappears; the cells keep
    // their class.
    settings.PrintAllBW = true;
    const QString blackWhite = TableConverters::tableToHtml(c.table, cols, true);
    QVERIFY(!blackWhite.contains(QLatin1String(".negative")));
    QVERIFY(blackWhite.contains(QLatin1String("class=\"amount negative\"")));
}

void TableConvertersTest::htmlCancelledEndsThePageEarly()
{
    CellFixture c;
    WaitTool wait;
    c.f.managers.set(&wait);
    // The complete page is produced before the wait tool is started, so nothing can cut it short.
    // It needs more than one row, or the shortened page could not be told apart from it.
    const QString whole = TableConverters::tableToHtml(c.table, {}, false);
    QVERIFY(bodyOf(whole).count(QLatin1String("</tr>")) > 1);
    wait.Start(10);
    wait.Cancel();
    const QString cut = TableConverters::tableToHtml(c.table, {}, false);
    wait.StopAll();
    // The first row is written, then the page is closed.
    QCOMPARE(bodyOf(cut).count(QLatin1String("</tr>")), 1);
    QVERIFY(bodyOf(whole).startsWith(bodyOf(cut)));
    // Cancelling drops rows but not the closing tags, so the page remains complete HTML.
    QVERIFY(cut.endsWith(QLatin1String("</tbody></table>\n</body>\n</html>\n")));
}

void TableConvertersTest::jsonKeysAndEmptyValues()
{
    CellFixture c;
    const QStringList cols { QStringLiteral("Text"), QStringLiteral("Amount"),
        QStringLiteral("Date") };
    const QString text = TableConverters::tableToJSon(c.table, cols, false);
    // Keys come sorted, values as strings, and the empty row as an empty object.
    QVERIFY(text.indexOf(QLatin1String("\"Amount\"")) < text.indexOf(QLatin1String("\"Date\"")));
    QVERIFY(text.indexOf(QLatin1String("\"Date\"")) < text.indexOf(QLatin1String("\"Text\"")));
    const QJsonArray rows = jsonArray(text);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).toObject().value(QLatin1String("Amount")).toString(),
        QStringLiteral("-1234.50"));
    QCOMPARE(rows.at(0).toObject().value(QLatin1String("Date")).toString(),
        QStringLiteral("2024-01-31"));
    // With the flag false, empty cells lose their keys, so the image row keeps only its text.
    QCOMPARE(rows.at(1).toObject().keys(), QStringList { QStringLiteral("Text") });
    QVERIFY(rows.at(2).toObject().isEmpty());

    const QJsonArray all = jsonArray(TableConverters::tableToJSon(c.table, cols, true));
    // The keys are checked first because reading a missing key as a string would also give an
    // empty string, and the value check alone would pass.
    QCOMPARE(all.at(2).toObject().keys(),
        (QStringList { QStringLiteral("Amount"), QStringLiteral("Date"), QStringLiteral("Text") }));
    QCOMPARE(all.at(2).toObject().value(QLatin1String("Text")).toString(), QString());

    // A single row is written as a bare object without the enclosing array, here with no keys left
    // since its cells are empty.
    QCOMPARE(TableConverters::tableRowToJSon(c.table, 2, cols, false), QStringLiteral("{\n}\n"));
    const QJsonObject one = QJsonDocument::fromJson(
        TableConverters::tableRowToJSon(c.table, 0, { QStringLiteral("Attachment") }, false)
            .toUtf8())
                                .object();
    QCOMPARE(one.value(QLatin1String("Attachment")).toString(), QStringLiteral("Plain note"));
}

// The JSON is written directly for speed: it must stay what Qt's JSON
// document writes, character for character.
void TableConvertersTest::jsonIsWhatTheQtDocumentWrites()
{
    CellFixture c;
    // Each text exercises a different part of the writer: characters that need a backslash,
    // control characters, text outside ASCII, a character made of two UTF-16 units, half of such a
    // pair, which has no valid UTF-8 form, and an empty cell.
    const QStringList tricky { QStringLiteral("quote \" and \\ backslash"),
        QStringLiteral("controls \x01\x1f\b\f\r\n\t end"), QString::fromUtf8("Zürich € 漢字"),
        QString::fromUtf8("emoji \xF0\x9F\x98\x80"), QStringLiteral("lone ") + QChar(0xD800),
        QStringLiteral("del \x7f"), QString() };
    for (const QString& text : tricky)
        c.addRow(KDTabDati::ListaBase, { { TableFixture::Testo, text } });
    for (bool includeEmpty : { true, false }) {
        for (const QStringList& cols :
            { QStringList(), QStringList { QStringLiteral("Text"), QStringLiteral("Amount") } }) {
            const ColonnaList colonne = KDTAdapter::getTableColumns(c.table, cols);
            QJsonArray rows;
            // List 1 is the one the overloads without a list number convert, so both sides look at
            // the same rows.
            for (int row = 0; row < c.table->GetNrRighe(1); ++row) {
                QJsonObject object;
                for (int i = 0; i < colonne.length(); ++i) {
                    const QString name = colonne.GetColonnaAtPosition(i).GetNomeCampoXML();
                    QString cell;
                    // The expected object is built from the adapter's text under the column's XML
                    // name. The order of insertion does not matter, because QJsonObject keeps its
                    // keys sorted.
                    KDTAdapter::CampoDatiGet(c.table, row, name, cell);
                    if (includeEmpty || !cell.isEmpty())
                        object.insert(name, cell);
                }
                rows.append(object);
                QCOMPARE(TableConverters::tableRowToJSon(c.table, row, cols, includeEmpty),
                    QString::fromUtf8(QJsonDocument(object).toJson()));
            }
            // The whole array is compared separately from the rows, since Qt indents nested
            // objects further and the array text is therefore not the row texts joined together.
            QCOMPARE(TableConverters::tableToJSon(c.table, cols, includeEmpty),
                QString::fromUtf8(QJsonDocument(rows).toJson()));
        }
    }
}

void TableConvertersTest::tabsAndLineFeeds()
{
    TableFixture f(0);
    TipoRiga riga;
    riga.CampoDatiSet(TableFixture::Testo, QStringLiteral("a\tb\nc"));
    riga.CampoDatiSet(TableFixture::Importo, QStringLiteral("5"));
    f.table->GetRigheMap(1)->AddRiga(riga, true);
    const QStringList cols { QStringLiteral("Text"), QStringLiteral("Amount") };
    // A tab inside a cell becomes a blank, so that it cannot be taken for a column separator. A
    // line feed is kept, which means that one table row may cover several lines: here "a b" ends
    // the first line and "c" begins the next.
    QCOMPARE(
        TableConverters::tableToTsv(f.table, cols), QStringLiteral("Text\tAmount\na b\nc\t5\n"));
    // LaTeX gets commands instead: the tab becomes RightArrowBar and the line feed P, each
    // followed directly by the next letter of the cell, b and c.
    QCOMPARE(TableConverters::tableToLatex(f.table, cols, false),
        QStringLiteral("\\begin{tabular}{ l  l }\nText & Amount\\\\\na\\RightArrowBarb\\Pc & "
                       "5\\\\\n\\end{tabular}\n"));
}

void TableConvertersTest::archiveListIsCoveredWhole()
{
    CellFixture c;
    const int archivio = CellFixture::Archivio;
    const QStringList cols { QStringLiteral("Text") };
    QCOMPARE(jsonArray(TableConverters::tableToJSon(c.table, archivio, cols, false)).size(), 5);
    // The rows must come in list order, not just in the right number.
    QCOMPARE(TableConverters::tableToTsv(c.table, archivio, cols),
        QStringLiteral("Text\nold 0\nold 1\nold 2\nold 3\nold 4\n"));
    QCOMPARE(bodyOf(TableConverters::tableToHtml(c.table, archivio, cols, false))
                 .count(QLatin1String("<tr>")),
        5);
    QCOMPARE(
        TableConverters::tableToLatex(c.table, archivio, cols, true).count(QLatin1String("old ")),
        5);
    QVERIFY(TableConverters::tableRowToJSon(c.table, archivio, 4, cols, false)
                .contains(QLatin1String("old 4")));
    // With five rows the last valid number is 4, so 5 gives no text.
    QCOMPARE(TableConverters::tableRowToJSon(c.table, archivio, 5, cols, false), QString());
}

void TableConvertersTest::latexKeepsFormulaOnlyRows()
{
    TableFixture f(0);
    TipoRiga formula;
    // The row has a formula but no value, and it sits in the Amount column, which is not among the
    // columns converted below.
    formula.FormulaSet(TableFixture::Importo, QStringLiteral("1+1"));
    f.table->GetRigheMap(1)->AddRiga(formula, true);
    f.table->GetRigheMap(1)->AddRiga(TipoRiga(), true);
    const QStringList cols { QStringLiteral("Date"), QStringLiteral("Date"),
        QStringLiteral("Nothing") };
    // The flag leaves out empty rows. The formula row survives as a blank line although none of
    // its shown cells has text, so emptiness is judged on the whole row, not on the chosen
    // columns. The repeated Date column appears once and the unknown name is dropped, leaving a
    // single column.
    QCOMPARE(TableConverters::tableToLatex(f.table, cols, true),
        QStringLiteral("\\begin{tabular}{ l }\nDate\\\\\n\\\\\n\\end{tabular}\n"));
    QCOMPARE(TableConverters::tableToLatex(f.table, cols, false),
        QStringLiteral("\\begin{tabular}{ l }\nDate\\\\\n\\\\\n\\\\\n\\end{tabular}\n"));
}

// For every cell of every list, the adapter's text is what each form shows.
void TableConvertersTest::everyFormAgreesWithTheCell()
{
    CellFixture c;
    const ColonnaList colonne = KDTAdapter::getTableColumns(c.table, {});
    // Counts the compared cells, so that loops which run too rarely cannot let the test pass
    // unnoticed.
    int checked = 0;
    for (int list : c.table->GetRigheMapId()) {
        const QJsonArray json = jsonArray(TableConverters::tableToJSon(c.table, list, {}, true));
        // Cells may hold line feeds (an image attachment's JSON does): the
        // TSV text is checked whole, rebuilt from the cells.
        QStringList header;
        for (int i = 0; i < colonne.length(); ++i)
            header.append(colonne.GetColonnaAtPosition(i).GetNomeCampoXML());
        QString tsv = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
        QStringList html = bodyOf(TableConverters::tableToHtml(c.table, list, {}, false))
                               .split(QLatin1String("</tr>\n"));
        // Every row ends with the separator, so the split leaves one empty piece at the end. It
        // has to go before the pieces are counted as rows.
        QCOMPARE(html.takeLast(), QString());
        QCOMPARE(json.size(), c.table->GetNrRighe(list));
        QCOMPARE(html.size(), c.table->GetNrRighe(list));
        for (int row = 0; row < c.table->GetNrRighe(list); ++row) {
            QString cells = html.at(row);
            // Cuts the 8 characters of the opening row and cell tags and the 5 of the last closing
            // cell tag, leaving the cells joined by the tag pair used for the next split. A cell
            // cannot contain that pair itself, as its angle brackets are escaped.
            cells.remove(0, 8).chop(5);
            const QStringList htmlCells = cells.split(QLatin1String("</td><td>"));
            QCOMPARE(htmlCells.size(), colonne.length());
            const QJsonObject single = QJsonDocument::fromJson(
                TableConverters::tableRowToJSon(c.table, list, row, {}, true).toUtf8())
                                           .object();
            QStringList fields;
            for (int i = 0; i < colonne.length(); ++i) {
                const QString name = colonne.GetColonnaAtPosition(i).GetNomeCampoXML();
                QString cell;
                QVERIFY(KDTAdapter::CampoDatiGet(c.table, list, row, name, cell));
                QCOMPARE(json.at(row).toObject().value(name).toString(), cell);
                QCOMPARE(single.value(name).toString(), cell);
                // A tab would be replaced by a blank in the tab-separated form, and the text
                // rebuilt from the raw cells would no longer match.
                QVERIFY(!cell.contains(QLatin1Char('\t')));
                fields.append(cell);
                QCOMPARE(unescapeHtml(htmlCells.at(i)), cell);
                ++checked;
            }
            tsv += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        QCOMPARE(TableConverters::tableToTsv(c.table, list, {}), tsv);
    }
    // The three lists hold 3, 5 and 1 rows with 8 columns each, which makes 72 cells. Adding a row
    // or column to the fixture changes this number.
    QCOMPARE(checked, (3 + 5 + 1) * 8);
}

KIVARA_REGISTER_TEST(TableConvertersTest)
#include "tst_tableconverters.moc"
