/*
 * Builds the style sheet of a printed data table from a small in-memory book and checks which
 * rules come out, in which order and with which values. A test fills a PrintBook, changes its
 * settings, columns or rows, and then constructs a Sheet, whose constructor hands the settings to
 * the builder and has it write its rules into a RecordingSheet. The rules fall into three groups
 * in a fixed order: numbered fixed rules first, then those made from row styles or from columns.
 * The tests therefore reach the later groups by skipping the 29 fixed rules of a default setup.
 * Since the rules are made during construction, a setting changed afterwards needs a new Sheet.
 */
#include "base/services/impostazionibase.h"
#include "base/tables/stileriga.h"
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/cssselector.h"
#include "report/css/icssstyle.h"
#include "report/document/paragraphnode.h"
#include "tests/report/tabdati/printtable.h"
#include "tests/support/scopedmanagers.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace printtest;
using Report::CssAttr;
using Report::ReportTabDati;

namespace {

// A style sheet that keeps its added rules in the order they came.
class RecordingSheet : public Report::CssStyleSheet
{
public:
    using Report::CssStyleSheet::AddStyle;
    // Notes the rule and then passes it on, so the sheet still works as a real one and
    // captionPoints() can resolve styles through it.
    void AddStyle(const Report::ICssStyle* style) override
    {
        added << style;
        Report::CssStyleSheet::AddStyle(style);
    }

    // Gives one entry per recorded rule at the same index as in added; rule() depends on this
    // match.
    QStringList selectors() const
    {
        QStringList texts;
        for (const Report::ICssStyle* style : added)
            texts << style->GetSelector().trimmed();
        return texts;
    }

    // The first rule of the selector, or null.
    const Report::ICssStyle* rule(const QString& selector) const
    {
        // Finds the first match only. The selector "table" occurs twice among the fixed rules, so
        // this lookup gives rule 1 when the setup has it, and the tests fetch the later one by its
        // position in added.
        const int at = selectors().indexOf(normalised(selector));
        return at < 0 ? nullptr : added.at(at);
    }

    QString value(const QString& selector, int id) const
    {
        const Report::ICssStyle* style = rule(selector);
        const QString* text = style ? style->GetAttribute(id) : nullptr;
        return text ? *text : QStringLiteral("<none>");
    }

    // A selector written as in a style sheet, in the sheet's own form.
    static QString normalised(const QString& selector)
    {
        // Parsing and printing the selector again removes differences in spelling between the
        // expected text and what the sheet's rules report, so the two can be compared as strings.
        Report::CssSelector parsed;
        parsed.Parse(selector);
        return parsed.ToString().trimmed();
    }

    // Bare pointers that this class never deletes; they are usable only as long as the rules
    // themselves live.
    QList<const Report::ICssStyle*> added;
};

// Ties a builder to the sheet it fills. The settings must be given before PreparaStili, because
// that call turns them into rules.
struct Sheet
{
    explicit Sheet(PrintBook& book, const QtMarginsF& printer = QtMarginsF())
        : builder(*book.table, book.whole(), QString(), QString(), nullptr)
    {
        builder.SetParametri(book.settings);
        builder.PreparaStili(&sheet, printer);
    }

    // The font size an 11-point caption line gets, scaling included.
    double captionPoints() const
    {
        // Asks for the resolved style of a real caption node instead of reading the rule's own
        // text, because the scaling shows only in the resolved size. The result is -1 if no size
        // is found, which no expected value equals.
        Report::DocumentNode document;
        auto* line = new Report::ParagraphNode(
            QStringLiteral("x"), ReportTabDati::CLASS_TABLE_CAPTION_1());
        document.AddChild(line);
        const QString* size = sheet.GetCurrentStyle(line)->GetAttribute(CssAttr::AttrFontSize);
        return size ? size->toDouble() : -1;
    }

    // The four page margins in millimetres: top, right, bottom, left.
    QList<double> pageMargins() const
    {
        QList<double> mm;
        // The order of this list fixes the indexes used by the tests: 0 is top, 1 right, 2 bottom
        // and 3 left.
        for (int id : { CssAttr::AttrMarginTop, CssAttr::AttrMarginRight, CssAttr::AttrMarginBottom,
                 CssAttr::AttrMarginLeft }) {
            const QString text = sheet.value(QStringLiteral("@page"), id);
            // A text such as "10mm" loses its last two characters and gives 10. A missing margin
            // or one in another unit gives -1, which differs from the margins the tests expect,
            // including the -5 of the negative case.
            mm << (text.endsWith(QLatin1String("mm")) ? text.chopped(2).toDouble() : -1);
        }
        return mm;
    }

    ReportTabDati builder;
    RecordingSheet sheet;
};

// The fixed rules by number, with the selector each has.
const QStringList& fixedSelectors()
{
    // Rule r stands at index r - 1, so an entry added or removed here shifts the numbers used in
    // the data rows. Rules 1 and 15 share the selector "table". With rules 1 to 14 present, rule
    // 15 is at index 14 of the recorded list, which is where other tests look for it.
    static const QStringList selectors = { "table", "body", "@page", "phead", "pfoot",
        ".hfile .hfile1", ".hfile .hfile2", ".hcart .hcart1", ".hcart .hcart2", ".htab .htab1",
        ".htab .htab2", "pfoot .leftbox", "pfoot .printdate", "pfoot .pagenr", "table", "caption",
        ".tablecaption1", ".tablecaption2", ".hcol1", ".hcol2", "thead", "thead .colheader",
        "col.Description", "td.rownr", ".negative", ".urllink", ".empty", ".tablepagebreak", "br",
        "* !important", "td", "col.rownr" };
    return selectors;
}

} // namespace

// The managers are given a pointer to settings. As the later member, managers is destroyed first,
// while the object it was given still exists.
class ReportTabDatiStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fixedRulesFollowThePageSetup_data();
    void fixedRulesFollowThePageSetup();
    void defaultPageSetupValues();
    void fontScalingFollowsLargeFontAndZoom_data();
    void fontScalingFollowsLargeFontAndZoom();
    void pageMarginsTakeThePrintableArea_data();
    void pageMarginsTakeThePrintableArea();
    void bodyFontAndSectionLines();
    void oneRulePerRowStyleAndMark();
    void columnRulesFollowTheView();
    void badPageSetupsStayDefined();
    void nullSheetIsIgnored();

private:
    ImpostazioniBase settings;
    ScopedManagers managers;
};

// Qt Test runs this before each test function and each data row, so a row that switches PrintAllBW
// on doesn't affect the next one.
void ReportTabDatiStyleTest::init()
{
    settings.FontName = QStringLiteral("DejaVu Sans");
    settings.PrintAllBW = false;
    managers.set(&settings);
}

void ReportTabDatiStyleTest::fixedRulesFollowThePageSetup_data()
{
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<bool>("rowNumbers");
    QTest::addColumn<bool>("pageBreak");
    QTest::addColumn<bool>("blackAndWhite");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QList<int>>("rules");

    // Lists the rules from 1 to 32 except the given ones, in rising order. Leaving out 29, 30 and
    // 31 gives the 29 rules of the default setup.
    const auto without = [](std::initializer_list<int> absent) {
        QList<int> rules;
        for (int r = 1; r <= 32; ++r)
            if (std::find(absent.begin(), absent.end(), r) == absent.end())
                rules << r;
        return rules;
    };
    QTest::newRow("default") << true << false << true << false << false << without({ 29, 30, 31 });
    // Rule 1, the first "table" rule with the maximum width, is there only when the zoom shrinks
    // to the page.
    QTest::newRow("zoom without shrinking")
        << false << false << true << false << false << without({ 1, 29, 30, 31 });
    // Printed row numbers drop rule 32, which hides the number column, and rule 27 for ".empty".
    QTest::newRow("row numbers") << true << true << true << false << false
                                 << without({ 27, 29, 30, 31, 32 });
    // Rules 28 and 29 replace each other: without page breaks ".tablepagebreak" goes and "br"
    // comes, so the count stays at 29.
    QTest::newRow("no page break")
        << true << false << false << false << false << without({ 28, 30, 31 });
    // Black and white brings in rule 30, "* !important", and the grid brings in rule 31, "td";
    // only "br" is then absent.
    QTest::newRow("black and white and grid")
        << true << false << true << true << true << without({ 29 });
}

void ReportTabDatiStyleTest::fixedRulesFollowThePageSetup()
{
    QFETCH(bool, shrink);
    QFETCH(bool, rowNumbers);
    QFETCH(bool, pageBreak);
    QFETCH(bool, blackAndWhite);
    QFETCH(bool, grid);
    QFETCH(QList<int>, rules);
    PrintBook book;
    // Columns add rules of their own after the fixed ones, so the view is emptied to leave the
    // fixed rules alone in the list.
    book.vista.clearColonne();
    // The sign of percZoom selects the mode: a negative value shrinks to the page, a positive one
    // only zooms.
    book.settings.percZoom = shrink ? -100 : 100;
    book.settings.stNumRiga = rowNumbers;
    book.settings.pageBreak = pageBreak;
    book.settings.stGriglia = grid;
    // This setting is reached through the managers and not through the book, and it must be in
    // place before the Sheet is constructed.
    settings.PrintAllBW = blackAndWhite;
    Sheet made(book);
    QStringList expected;
    for (int r : rules)
        expected << RecordingSheet::normalised(fixedSelectors().at(r - 1));
    // Comparing whole lists checks the order too, and would also show a rule that is missing,
    // extra or repeated.
    QCOMPARE(made.sheet.selectors(), expected);
}

void ReportTabDatiStyleTest::defaultPageSetupValues()
{
    PrintBook book;
    Sheet made(book);
    const RecordingSheet& s = made.sheet;
    QCOMPARE(s.selectors().first(), QStringLiteral("table"));
    QCOMPARE(s.value("table", CssAttr::AttrMaxWidth), QStringLiteral("100%"));
    QCOMPARE(s.value("@page", CssAttr::AttrPageSize), QStringLiteral("portrait"));
    // The margins come back from text, so they are compared with a small tolerance.
    for (double mm : made.pageMargins())
        QVERIFY2(qAbs(mm - 10) < 1e-4, qPrintable(QString::number(mm)));
    QCOMPARE(made.captionPoints(), 11.0);
    QCOMPARE(s.value(".empty", CssAttr::AttrHeight), QStringLiteral("1em"));
    QCOMPARE(s.value(".tablepagebreak", CssAttr::AttrPageBreakBefore), QStringLiteral("always"));
    QCOMPARE(s.value("col.rownr", CssAttr::AttrDisplay), QStringLiteral("none"));
    QCOMPARE(s.value("col.rownr", CssAttr::AttrLineBreakInside), QStringLiteral("avoid"));
    QCOMPARE(s.value("body", CssAttr::AttrFontFamily), QStringLiteral("DejaVu Sans"));
    // The body gets no font size as long as the book's data has no default style;
    // bodyFontAndSectionLines() covers the other case.
    QCOMPARE(s.value("body", CssAttr::AttrFontSize), QStringLiteral("<none>"));
    QCOMPARE(s.value(".hfile .hfile2", CssAttr::AttrTextAlign), QStringLiteral("right"));
    QCOMPARE(s.value("pfoot .printdate", CssAttr::AttrWidth), QStringLiteral("34%"));
    QCOMPARE(s.value(".negative", CssAttr::AttrColor), QStringLiteral("red"));
    QCOMPARE(s.value(".hcol2", CssAttr::AttrLineBreakBefore), QStringLiteral("always"));
    QCOMPARE(s.value("td.rownr", CssAttr::AttrFontSize), QStringLiteral("small"));

    // The two "table" rules: the second gives the shared layout and no orphans.
    const Report::ICssStyle* layout = s.added.at(14);
    // Confirms that index 14 still is the second "table" rule before its attributes are
    // dereferenced below.
    QCOMPARE(layout->GetSelector().trimmed(), QStringLiteral("table"));
    QCOMPARE(*layout->GetAttribute(CssAttr::AttrLayoutSym), QStringLiteral("card"));
    QCOMPARE(*layout->GetAttribute(CssAttr::AttrMarginBottom), QStringLiteral("0.5em"));
    // Without section lines the attribute may be absent or empty; both count as no orphans.
    const QString* orphans = layout->GetAttribute(CssAttr::AttrOrphans);
    QVERIFY(!orphans || orphans->isEmpty());

    book.settings.stOrizzontale = true;
    Sheet landscape(book);
    QCOMPARE(landscape.sheet.value("@page", CssAttr::AttrPageSize), QStringLiteral("landscape"));
}

void ReportTabDatiStyleTest::fontScalingFollowsLargeFontAndZoom_data()
{
    QTest::addColumn<bool>("largeFont");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("points");
    QTest::newRow("default") << false << -100 << 11.0;
    // The large font multiplies by 1.3 and the zoom by 1.2, together 1.56, so 11 points become
    // 17.16. The row with -120 expects the same size, since shrinking changes the sign and not the
    // percentage.
    QTest::newRow("large font at 120") << true << 120 << 11 * 1.56;
    QTest::newRow("large font at 100") << true << 100 << 11 * 1.3;
    QTest::newRow("large font shrinking at 120") << true << -120 << 11 * 1.56;
    QTest::newRow("zoom 50") << false << 50 << 5.5;
    // A zoom of 0, one of 100000 and the lowest integer leave the size at 11 points. The lowest
    // integer has its own row because its positive counterpart doesn't fit in an int.
    QTest::newRow("zoom 0") << false << 0 << 11.0;
    QTest::newRow("huge zoom") << false << 100000 << 11.0;
    QTest::newRow("lowest zoom") << false << std::numeric_limits<int>::min() << 11.0;
}

void ReportTabDatiStyleTest::fontScalingFollowsLargeFontAndZoom()
{
    QFETCH(bool, largeFont);
    QFETCH(int, zoom);
    QFETCH(double, points);
    PrintBook book;
    book.settings.largeFont = largeFont;
    book.settings.percZoom = zoom;
    Sheet made(book);
    QVERIFY2(qAbs(made.captionPoints() - points) < 1e-3,
        qPrintable(QString::number(made.captionPoints())));
}

void ReportTabDatiStyleTest::pageMarginsTakeThePrintableArea_data()
{
    QTest::addColumn<bool>("printableArea");
    QTest::addColumn<double>("left");
    // The factor is 25.4 / 72, millimetres per point. The printer's 18 points make 6.35 mm, more
    // than the 5 mm set in the book, so the larger value is expected; for the whole page the 5 mm
    // stand.
    QTest::newRow("printable area") << true << 18 * 0.35277777777777775;
    QTest::newRow("whole page") << false << 5.0;
}

void ReportTabDatiStyleTest::pageMarginsTakeThePrintableArea()
{
    QFETCH(bool, printableArea);
    QFETCH(double, left);
    PrintBook book;
    // Margins are set in tenths of a millimetre: 50 means 5 mm and 200 means 20 mm.
    book.settings.margineSin = 50;
    book.settings.margineAlto = 200;
    book.settings.shrinkToPrintableArea = printableArea;
    QtMarginsF printer;
    printer.left = 18;
    printer.top = 10;
    Sheet made(book, printer);
    const QList<double> mm = made.pageMargins();
    QVERIFY2(qAbs(mm.at(3) - left) < 1e-4, qPrintable(QString::number(mm.at(3))));
    // The printer's 10 points are about 3.5 mm, less than the 20 mm set, so the top margin is the
    // same in both rows. The right margin is left unset and keeps its default of 10 mm.
    QVERIFY2(qAbs(mm.at(0) - 20) < 1e-4, qPrintable(QString::number(mm.at(0))));
    QVERIFY2(qAbs(mm.at(1) - 10) < 1e-4, qPrintable(QString::number(mm.at(1))));
}

void ReportTabDatiStyleTest::bodyFontAndSectionLines()
{
    PrintBook book;
    // Style numbers carry the size in tenths of a point, so 120 becomes "12pt".
    book.cartella.GetDatiBase().stileDefault = 120;
    // The line count of a section in the data ends up as the orphans value of the shared "table"
    // rule, the one that has none in the default setup.
    book.addSection(QStringLiteral("A")).CampoDatiSet(NcdSectionLines, QStringLiteral("5"));
    Sheet made(book);
    QCOMPARE(made.sheet.value("body", CssAttr::AttrFontSize), QStringLiteral("12pt"));
    QCOMPARE(*made.sheet.added.at(14)->GetAttribute(CssAttr::AttrOrphans), QStringLiteral("5"));
}

// Five rows must give three rules: the two bold rows share one, the plain row needs none, and the
// rules follow the order of the rows.
void ReportTabDatiStyleTest::oneRulePerRowStyleAndMark()
{
    PrintBook book;
    book.vista.clearColonne();
    MarksDetails colours;
    colours.colors[MarksDetails::backgroundColor] = QColor(0x11, 0x22, 0x33);
    colours.colors[MarksDetails::foreColor] = QColor(0xaa, 0xbb, 0xcc);
    // The mark's number is needed both for the row and for the class name expected below, so the
    // colours are registered first.
    const int mark = book.cartella.GetDatiBase().marksDefinition.findOrAdd(colours);
    const int bold = StileRiga::StileNrCreate(140, true, false);
    book.addDataRow(QStringLiteral("a")).stileNr = bold;
    book.addDataRow(QStringLiteral("plain"));
    book.addDataRow(QStringLiteral("b")).stileNr = bold;
    // The reference is read again after another row has been added, so the test needs rows to stay
    // where they are when the book grows.
    TipoRiga& marked = book.addDataRow(QStringLiteral("c"));
    marked.stileNr = StileRiga::StileNrCreate(80, false, true);
    marked.SetMarkID(mark);
    // Not printed, still styled.
    TipoRiga& hidden = book.addRow({ { NcdKind, QStringLiteral("NOPRINT") } });
    hidden.stileNr = 1024;
    Sheet made(book);
    // Skips the 29 fixed rules; with the columns cleared, what remains comes from the rows.
    const QStringList rules = made.sheet.selectors().mid(29);
    // The class number joins both parts, the mark above bit 16 and the style below it. A mark of 1
    // would add 65536 to the style number, so the same style with and without a mark gets
    // different classes.
    const QString markClass = QStringLiteral(".rs%1").arg((mark << 16) + marked.stileNr);
    QCOMPARE(rules, QStringList({ QStringLiteral(".rs%1").arg(bold), markClass, ".rs1024" }));
    const RecordingSheet& s = made.sheet;
    QCOMPARE(s.value(rules[0], CssAttr::AttrFontSize), QStringLiteral("14pt"));
    QCOMPARE(s.value(rules[0], CssAttr::AttrFontWeight), QStringLiteral("bold"));
    // A row style that isn't italic leaves the attribute out, whereas a column style writes
    // "normal" in columnRulesFollowTheView().
    QCOMPARE(s.value(rules[0], CssAttr::AttrFontStyle), QStringLiteral("<none>"));
    QCOMPARE(s.value(rules[0], CssAttr::AttrBackgroundColor), QStringLiteral("<none>"));
    QCOMPARE(s.value(markClass, CssAttr::AttrFontSize), QStringLiteral("8pt"));
    QCOMPARE(s.value(markClass, CssAttr::AttrFontStyle), QStringLiteral("italic"));
    QCOMPARE(s.value(markClass, CssAttr::AttrBackgroundColor), QStringLiteral("#112233"));
    QCOMPARE(s.value(markClass, CssAttr::AttrColor), QStringLiteral("#aabbcc"));
    QCOMPARE(s.value(".rs1024", CssAttr::AttrFontSize), QStringLiteral("10pt"));
}

void ReportTabDatiStyleTest::columnRulesFollowTheView()
{
    PrintBook book;
    book.vista.clearColonne();
    // Widths are in tenths of a millimetre and are cut to whole millimetres: 1234 gives "123mm"
    // and 999999999 gives "99999999mm" further down.
    TipoColonna text = column(2000, QStringLiteral("Text"), TVC_TESTO, 1234);
    TipoColonna amount = column(2001, QStringLiteral("Amount"), TVC_IMPORTO);
    amount.SetLargUnit(0);
    amount.SetAllineamento(1);
    amount.SetStileNr(StileRiga::StileNrCreate(120, true, false));
    TipoColonna wrapped = column(2002, QStringLiteral("Wrapped"), TVC_TESTO, 999999999);
    wrapped.SetAllineamento(2);
    wrapped.SetWordWrap(true);
    for (const TipoColonna& c : { text, amount, wrapped })
        book.vista.append(c);

    Sheet made(book);
    const RecordingSheet& s = made.sheet;
    // Each column adds a pair of rules named after its title, one for its cells in general and one
    // for those in the table body.
    QCOMPARE(s.selectors().mid(29),
        QStringList({ "td.Text", "tbody td.Text", "td.Amount", "tbody td.Amount", "td.Wrapped",
            "tbody td.Wrapped" }));
    // The pair is added even when the column has nothing to set, so the rules exist but are empty.
    QVERIFY(s.rule("td.Text")->GetAttributes().isEmpty());
    QVERIFY(s.rule("tbody td.Text")->GetAttributes().isEmpty());
    QCOMPARE(s.value("td.Amount", CssAttr::AttrTextAlign), QStringLiteral("right"));
    QCOMPARE(s.value("tbody td.Amount", CssAttr::AttrLineBreakInside), QStringLiteral("avoid"));
    QCOMPARE(s.value("tbody td.Amount", CssAttr::AttrFontSize), QStringLiteral("12pt"));
    QCOMPARE(s.value("tbody td.Amount", CssAttr::AttrFontWeight), QStringLiteral("bold"));
    QCOMPARE(s.value("tbody td.Amount", CssAttr::AttrFontStyle), QStringLiteral("normal"));
    QCOMPARE(s.value("td.Wrapped", CssAttr::AttrTextAlign), QStringLiteral("center"));
    QCOMPARE(s.value("tbody td.Wrapped", CssAttr::AttrFlexibleWidth), QStringLiteral("always"));

    // Printing as on screen puts a "col" rule with the width before each pair, so a column now
    // takes three rules.
    book.settings.stAsScreen = true;
    Sheet screen(book);
    const RecordingSheet& w = screen.sheet;
    QCOMPARE(w.selectors().mid(29, 3), QStringList({ "col.Text", "td.Text", "tbody td.Text" }));
    QCOMPARE(w.value("col.Text", CssAttr::AttrWidth), QStringLiteral("123mm"));
    // A width of 0 is still written out as "0mm" and not dropped.
    QCOMPARE(w.value("col.Amount", CssAttr::AttrWidth), QStringLiteral("0mm"));
    QCOMPARE(w.value("col.Wrapped", CssAttr::AttrWidth), QStringLiteral("99999999mm"));
    // The text column, which had no attributes before, is now kept on one line and cut off at the
    // column's edge, while the wrapped column stays flexible in both modes.
    QCOMPARE(w.value("tbody td.Text", CssAttr::AttrLineBreakInside), QStringLiteral("avoid"));
    QCOMPARE(w.value("tbody td.Text", CssAttr::AttrOverflow), QStringLiteral("hidden"));
    QCOMPARE(w.value("tbody td.Wrapped", CssAttr::AttrFlexibleWidth), QStringLiteral("always"));
}

// Extreme settings must still give readable margins: a negative left one, the largest and smallest
// 64-bit numbers, and a zoom that can't be negated.
void ReportTabDatiStyleTest::badPageSetupsStayDefined()
{
    PrintBook book;
    book.settings.margineSin = -50;
    book.settings.margineDes = std::numeric_limits<qint64>::max();
    book.settings.margineAlto = std::numeric_limits<qint64>::min();
    book.settings.percZoom = std::numeric_limits<qint32>::min();
    Sheet made(book);
    const QList<double> mm = made.pageMargins();
    // The printable area keeps a negative margin at the printer's zero.
    QCOMPARE(mm.at(3), 0.0);
    // The largest 64-bit value divided by ten is about 9.2e17 mm; only its magnitude is checked,
    // enough to show that it didn't wrap to a negative number.
    QVERIFY(mm.at(1) > 1e15);
    // Without the printable area nothing raises the left margin, so -50 comes out as -5 mm.
    book.settings.shrinkToPrintableArea = false;
    Sheet loose(book);
    QVERIFY2(qAbs(loose.pageMargins().at(3) + 5) < 1e-4,
        qPrintable(QString::number(loose.pageMargins().at(3))));
}

// Has no comparisons: it passes if both calls return. The second call shows that the builder still
// works after a null sheet, and that PreparaStili can run without a preceding SetParametri.
void ReportTabDatiStyleTest::nullSheetIsIgnored()
{
    PrintBook book;
    ReportTabDati builder(*book.table, book.whole(), QString(), QString(), nullptr);
    builder.PreparaStili(nullptr, QtMarginsF());
    Report::CssStyleSheet sheet;
    builder.PreparaStili(&sheet, QtMarginsF());
}

KIVARA_REGISTER_TEST(ReportTabDatiStyleTest)
#include "tst_reporttabdati_stili.moc"
