/*
 * Checks the LaTeX text that JsTableObject::tableToLatex builds from table rows, and the line
 * comparison that JsTestResults makes of two texts. The row tests fill a TableFixture and compare
 * the complete output string, so separators and line ends count as well. The comparison tests pass
 * two texts to compareResults and then read the result twice: from the public counters, and from
 * the difference rows that differencesOf collects into a string.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "kivapp/filtri/core/jstestresults.h"
#include "tests/support/tablefixture.h"

#include <QTest>
#include <QTextStream>

using JsScripts::JsTableObject;
using JsScripts::JsTestResults;

namespace {

QString differencesOf(const JsTestResults& r, QString (*formatter)(const QString&) = nullptr)
{
    QString text;
    QTextStream out(&text);
    r.writeTestDifferences(out, formatter);
    out.flush();
    return text;
}

QString upper(const QString& s)
{
    return s.toUpper();
}

} // namespace

// The LaTeX text of a table's rows and the line comparison of two texts,
// which the example checker and the script tests share.
class JsTableTextTest : public QObject
{
    Q_OBJECT

private slots:
    void latexOfRowsEscapesAndConvertsDates();
    void latexOfChosenColumnsAndMissingTables();
    void comparison_data();
    void comparison();
    void comparisonIgnoresCommentsAndExcludedParts();
};

// The fixture starts without rows. One row with three filled cells and one empty row are then
// added, so the same table shows both settings of the last argument.
void JsTableTextTest::latexOfRowsEscapesAndConvertsDates()
{
    TableFixture f(0);
    RigaList* righe = f.table->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    // The ampersand and the percent sign are special in LaTeX, so the expected text has a
    // backslash before both.
    riga.CampoDatiSet(TableFixture::Testo, QStringLiteral("R&D 50%"));
    riga.CampoDatiSet(TableFixture::Data, QStringLiteral("20240131"));
    riga.CampoDatiSet(TableFixture::Importo, QStringLiteral("-1.50"));
    righe->AddRiga(riga, true);
    righe->AddRiga(TipoRiga(), true);
    // The Number cell was never set, so nothing stands between its two separators. The stored date
    // 20240131 is written as 2024-01-31.
    const QString atteso = QStringLiteral("\\begin{tabular}{ l  l  l  l }\n"
                                          "Text & Number & Date & Amount\\\\\n"
                                          "R\\&D 50\\% &  & 2024-01-31 & -1.50\\\\\n");
    const QString fine = QStringLiteral("\\end{tabular}\n");
    // Empty rows are written unless they are to be skipped.
    QCOMPARE(JsTableObject::tableToLatex(f.table, {}, true), atteso + fine);
    // With false the empty row is kept: four empty cells, hence three separators and the row end.
    QCOMPARE(JsTableObject::tableToLatex(f.table, {}, false),
        atteso + QStringLiteral(" &  &  & \\\\\n") + fine);
}

void JsTableTextTest::latexOfChosenColumnsAndMissingTables()
{
    TableFixture f(1);
    // Named columns in the given order, each once; unknown names left out.
    QCOMPARE(JsTableObject::tableToLatex(f.table,
                 { QStringLiteral("Amount"), QStringLiteral("Text"), QStringLiteral("Text"),
                     QStringLiteral("Nothing") },
                 false),
        QStringLiteral("\\begin{tabular}{ l  l }\nAmount & Text\\\\\n & r0\\\\\n\\end{tabular}\n"));
    // QCOMPARE treats a null and an empty QString as equal, so either result passes here.
    QCOMPARE(JsTableObject::tableToLatex(nullptr, {}, false), QString());
    QCOMPARE(JsTableObject::tableToLatex(f.table, 7, {}, false), QString());
}

// The last counter is the sum of the other four. In the first row of data the line end style and
// the blank line of the second text don't count, which leaves 2 identical lines of 2.
void JsTableTextTest::comparison_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("counters");
    // Counters: differences, added, deleted, identical, total.
    QTest::newRow("equal") << "a\nb\n"
                           << "a\r\n\r\nb"
                           << "" << QList<int> { 0, 0, 0, 2, 2 };
    // A replaced line gives two rows but counts as one difference, not as a deletion plus an
    // addition: 1 + 2 identical = 3. The left number is the line in the first text, the right one
    // the line in the second.
    QTest::newRow("changed line") << "a\nb\nc"
                                  << "a\nx\nc"
                                  << "\t\t\t2  - b\n\t\t\t 2 + x\n"
                                  << QList<int> { 1, 0, 0, 2, 3 };
    QTest::newRow("added line") << "a\nc"
                                << "a\nb\nc"
                                << "\t\t\t 2 + b\n"
                                << QList<int> { 0, 1, 0, 2, 3 };
    QTest::newRow("deleted lines") << "a\nb\nc\nd"
                                   << "a\nd"
                                   << "\t\t\t2  - b\n\t\t\t3  - c\n"
                                   << QList<int> { 0, 0, 2, 2, 4 };
    // An empty first text has no lines at all, so nothing is reported as deleted.
    QTest::newRow("empty reference") << ""
                                     << "x\ny"
                                     << "\t\t\t 1 + x\n\t\t\t 2 + y\n"
                                     << QList<int> { 0, 2, 0, 0, 2 };
}

void JsTableTextTest::comparison()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, rows);
    QFETCH(QList<int>, counters);
    JsTestResults r;
    // A previous comparison leaves nothing behind.
    r.compareResults(QStringLiteral("old"), QStringLiteral("new"));
    r.compareResults(first, second);
    QCOMPARE(differencesOf(r), rows);
    QCOMPARE((QList<int> { r.differences, r.added, r.deleted, r.identical, r.total }), counters);
    QCOMPARE(r.hasDifferences(), !rows.isEmpty());
}

void JsTableTextTest::comparisonIgnoresCommentsAndExcludedParts()
{
    JsTestResults r;
    r.compareResults(QStringLiteral("%% date 1\nvalue \\excltest{12:00} end\nsame"),
        QStringLiteral("%% date 2\nvalue \\excltest{13:30} end\nsame\nmore"));
    QVERIFY(r.hasDifferences());
    QCOMPARE(r.identical, 2);
    // The formatter changes the text of the line, here to capitals, and leaves the number and the
    // sign alone.
    QCOMPARE(differencesOf(r, &upper), QStringLiteral("\t\t\t 3 + MORE\n"));
}

KIVARA_REGISTER_TEST(JsTableTextTest)
#include "tst_jstabletext.moc"
