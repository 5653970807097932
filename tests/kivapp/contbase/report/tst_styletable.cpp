/*
 * Checks the CSS classes StyleTable adds for the rows of a table. A class is named ".rs" plus one
 * number, the row's mark id shifted left by 16 bits plus its style number, so rows alike in both
 * share one rule. Fixture builds a document with three marks and the wanted rows; since the
 * document hands out the mark ids, the data uses placeholders that the test replaces with the
 * computed numbers before comparing the sheet's rules.
 */
#include "base/document/kivcartella.h"
#include "base/document/marksdetails.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/styletable.h"
#include "report/css/cssstylesheet.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/support/documentbuilder.h"

#include <QPair>
#include <QTest>

class StyleTableTest : public QObject
{
    Q_OBJECT

private slots:
    void rowStylesAndMarks_data();
    void rowStylesAndMarks();
    void noTableOrNoDocumentAddsNoMarkColours();
    void nameAndMarginsAreTheBaseStyles();
};

namespace {

// Row style number and mark id of each row.
using Rows = QList<QPair<int, int>>;

// A row's style number is a size plus these bits: 140 + 1024 + 2048 = 3212 is size 140 in bold
// italic. Sizes below 1024 leave both bits untouched.
constexpr int Bold = 1024;
constexpr int Italic = 2048;
// Marks of the fixture: text and background, background only, text only.
constexpr int MarkBoth = 1;
// These are keys of the test data, not ids of the document. They run from 1 in the order of
// Fixture::markIds, which is read at mark - 1.
constexpr int MarkBackground = 2;
constexpr int MarkText = 3;
// Matches none of the three keys, so Fixture gives it to the row as it is, as an id that the
// document has no definition for.
constexpr int MarkUndefined = 77;

struct Fixture
{
    explicit Fixture(const Rows& rows)
        : cartella(DocumentBuilder().table(100, QStringLiteral("Accounts")).build())
    {
        MarksDefinition& marks = cartella->GetDatiBase().marksDefinition;
        // Inserts only the colours given. A null pointer leaves the key out altogether, which is
        // how a mark with text colour only or background only comes about.
        const auto mark = [&marks](const char* fore, const char* background) {
            MarksDetails details;
            if (fore)
                details.colors.insert(MarksDetails::foreColor, QColor(QLatin1String(fore)));
            if (background)
                details.colors.insert(
                    MarksDetails::backgroundColor, QColor(QLatin1String(background)));
            return marks.findOrAdd(details);
        };
        const int both = mark("#FF0000", "#FFFF00");
        const int background = mark(nullptr, "#00A0B0");
        const int text = mark("#123456", nullptr);
        table = cartella->GetTabDati(100);
        RigaList* list = table->GetRigheMap(KDTabDati::ListaBase);
        for (const auto& r : rows) {
            auto row = std::make_unique<TipoRiga>();
            row->CampoDatiSet(1, QStringLiteral("1000"));
            row->stileNr = r.first;
            // Turns the key into the id the document gave; 0, no mark, and MarkUndefined pass
            // through unchanged.
            const int markId = r.second == MarkBoth ? both
                : r.second == MarkBackground        ? background
                : r.second == MarkText              ? text
                                                    : r.second;
            row->SetMarkID(markId);
            list->listaRighe.push_back(std::move(row));
        }
        // Same order as the keys: both, background, text.
        markIds = { both, background, text };
    }

    std::unique_ptr<KivCartella> cartella;
    // Points into the document that cartella owns, so it is valid only as long as the fixture
    // lives.
    KDTabDati* table = nullptr;
    QList<int> markIds;
};

} // namespace

// The alias is needed here: written out, the type has a comma, which the macro would take as the
// end of its argument.
Q_DECLARE_METATYPE(Rows)

void StyleTableTest::rowStylesAndMarks_data()
{
    QTest::addColumn<Rows>("rows");
    // "%1" to "%3" stand for the style-mark ids of the three marks.
    QTest::addColumn<QString>("css");

    QTest::newRow("no rows") << Rows {} << "";
    // Style 0 without a mark needs no class at all.
    QTest::newRow("plain rows") << Rows { { 0, 0 }, { 0, 0 } } << "";
    QTest::newRow("bold without mark")
        << Rows { { Bold, 0 } } << ".rs1024 { font-size: 100%; font-weight: bold }";
    QTest::newRow("14 points bold italic")
        << Rows { { 140 + Bold + Italic, 0 } }
        << ".rs3212 { font-size: 140%; font-weight: bold; font-style: italic }";
    // Size 999 still gets a class of its own, but the font size written for it is 100%.
    QTest::newRow("sizes") << Rows { { 80, 0 }, { 100, 0 }, { 120, 0 }, { 999, 0 } }
                           << ".rs80 { font-size: 80% } .rs100 { font-size: 100% } "
                              ".rs120 { font-size: 120% } .rs999 { font-size: 100% }";
    QTest::newRow("same style once") << Rows { { Italic, 0 }, { 0, 0 }, { Italic, 0 } }
                                     << ".rs2048 { font-size: 100%; font-style: italic }";
    // Style 0 does get a rule once a mark is set; the number is then the shifted mark id alone.
    QTest::newRow("mark on a plain row")
        << Rows { { 0, MarkBoth } }
        << ".rs%1 { font-size: 100%; background-color: #ffff00; color: #ff0000 }";
    QTest::newRow("background only")
        << Rows { { 0, MarkBackground } } << ".rs%2 { font-size: 100%; background-color: #00a0b0 }";
    QTest::newRow("text only") << Rows { { 120, MarkText } }
                               << ".rs%3 { font-size: 120%; color: #123456 }";
    // The mark's id stays in the class number though it brings no colours: 77 * 65536 + 1024 =
    // 5047296. The number is filled in here, so the test finds no placeholder left to replace.
    QTest::newRow("mark the document lacks") << Rows {
        { Bold, MarkUndefined }
    } << QString(".rs%1 { font-size: 100%; font-weight: bold }").arg((MarkUndefined << 16) + Bold);
    // Rules come in the order in which rows first use them, and the third row repeats the first
    // and adds none.
    QTest::newRow("same style, other marks")
        << Rows { { Bold, MarkBoth }, { Bold, MarkText }, { Bold, MarkBoth }, { Bold, 0 } }
        << ".rs%1 { font-size: 100%; font-weight: bold; background-color: #ffff00; "
           "color: #ff0000 } "
           ".rs%3 { font-size: 100%; font-weight: bold; color: #123456 } "
           ".rs1024 { font-size: 100%; font-weight: bold }";
}

void StyleTableTest::rowStylesAndMarks()
{
    QFETCH(Rows, rows);
    QFETCH(QString, css);
    const Fixture fixture(rows);
    // Computes the class number of the placeholder for one mark. In "text only" the row has style
    // 120, so the result is the text mark's id * 65536 + 120. If no row has the mark the style
    // stays 0, and the text it yields finds no placeholder.
    const auto styleMarkId = [&fixture, &rows](int mark) {
        // The style of the first row with that mark.
        int style = 0;
        for (const auto& r : rows) {
            if (r.second == mark) {
                style = r.first;
                break;
            }
        }
        return QString::number((fixture.markIds.at(mark - 1) << 16) + style);
    };
    QString expected = css;
    // The search text includes ".rs" and the blank after the number, so percentages in the rules,
    // such as "100%;", are never touched.
    expected
        .replace(QLatin1String(".rs%1 "),
            QStringLiteral(".rs") + styleMarkId(MarkBoth) + QLatin1Char(' '))
        .replace(QLatin1String(".rs%2 "),
            QStringLiteral(".rs") + styleMarkId(MarkBackground) + QLatin1Char(' '))
        .replace(QLatin1String(".rs%3 "),
            QStringLiteral(".rs") + styleMarkId(MarkText) + QLatin1Char(' '));

    Report::CssStyleSheet sheet;
    StyleTable(fixture.table).ApplyStyle(sheet);
    COMPARE_RULES(addedRules(sheet), rulesOf(expected));
}

void StyleTableTest::noTableOrNoDocumentAddsNoMarkColours()
{
    Report::CssStyleSheet sheet;
    StyleTable(nullptr).ApplyStyle(sheet);
    // The same sheet is used again below, so it has to be empty here for the second comparison to
    // hold.
    QVERIFY(addedRules(sheet).isEmpty());

    // A table outside any document still gives its row styles.
    KDTabDati loose(nullptr, 100);
    auto row = std::make_unique<TipoRiga>();
    row->CampoDatiSet(1, QStringLiteral("x"));
    row->stileNr = Bold;
    // With no document there is nowhere to look the mark up, yet its id still enters the class
    // number: 5 * 65536 + 1024 = 328704.
    row->SetMarkID(5);
    loose.GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(row));
    StyleTable(&loose).ApplyStyle(sheet);
    COMPARE_RULES(addedRules(sheet),
        rulesOf(
            QStringLiteral(".rs%1 { font-size: 100%; font-weight: bold }").arg((5 << 16) + Bold)));
}

void StyleTableTest::nameAndMarginsAreTheBaseStyles()
{
    const Fixture fixture({ { Bold, 0 } });
    const StyleTable style(fixture.table);
    QCOMPARE(style.GetName(), QStringLiteral("No style"));
    QCOMPARE(style.GetParamList().size(), 6);
    Report::CssStyleSheet sheet;
    style.ApplyMargins(sheet, MarginiStampa());
    // One rule each for the page, the header and the footer, as StyleBuilder adds them.
    QCOMPARE(addedRules(sheet).size(), 3);
}

KIVARA_REGISTER_TEST(StyleTableTest)

#include "tst_styletable.moc"
