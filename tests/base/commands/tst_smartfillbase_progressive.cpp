// Progressive codes: splitting, the next code, the highest code per prefix,
// the proposals of the next codes with and without templates, and the
// automatic numbering of a cell.
#include "base/commands/eseguimacrostatic.h"
#include "base/commands/smartfillbase.h"
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/testengine.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Field numbers under which codes(), fill() and document() store their texts. Table is the number
// of the one table document() builds, so positions that name table 999 point at a table the
// document does not have.
constexpr int Table = 200;
constexpr int Code = 10;
constexpr int Des = 11;
constexpr int Note = 12;

// Gives one row per text, in the order given, for the functions that take a bare RigaList and need
// no document. Empty texts become rows too.
RigaList codes(const QStringList& valori)
{
    RigaList lista;
    for (const QString& v : valori) {
        TipoRiga riga;
        riga.CampoDatiSet(Code, v);
        lista.AddRiga(riga, true);
    }
    return lista;
}

// Appends to an existing list, such as the archive or template rows of a table. value(n) returns
// an empty string past the end of a QStringList, so a row may be given as { "A20" } and gets empty
// descriptions.
void fill(RigaList* lista, const QList<QStringList>& righe)
{
    for (const QStringList& r : righe) {
        TipoRiga riga;
        riga.CampoDatiSet(Code, r.value(0));
        riga.CampoDatiSet(Des, r.value(1));
        riga.CampoDatiSet(Note, r.value(2));
        lista->AddRiga(riga, true);
    }
}

// Refuses every write into the row it guards.
class GuardingEngine : public TestEngine
{
public:
    using TestEngine::TestEngine;
    // Returning false is the refusal. Just the row number is compared, so the guard covers each
    // column of that row and the same row number in any other list or table.
    bool ChangeNotifyCampoBefore(const TabDatiPosition& p) override
    {
        return p.nrRiga != guardedRow;
    }
    // The default of -1 matches no row, so writes pass until a test sets a row number here.
    int guardedRow = -1;
};

// A document with one table of codes (main rows as given), its column of
// codes and two description columns.
std::unique_ptr<KivCartella> document(const QStringList& principali)
{
    DocumentBuilder builder;
    // The last test casts GetKivAction() to GuardingEngine, which is valid because this factory
    // creates that type.
    builder.engine([](KivCartella* c, const OpzioniCreaCartella& o) {
        return new GuardingEngine(c, o);
    });
    builder.table(Table, QStringLiteral("Documents"));
    for (const QString& v : principali)
        builder.row({ { Code, v } });
    auto doc = builder.build();
    // A failed build is handed back as a null pointer. The tests check the result with QVERIFY
    // before they use it.
    if (!doc)
        return doc;
    KDTabDati* t = doc->GetTabDati(Table);
    // Main rows get a value in Code alone. Des and Note are filled by fill(), which the template
    // test uses for its descriptions.
    t->AppendColonna(TipoColonna(QStringLiteral("Doc"), Code, TipoDefCampo(TVC_TESTO), 100));
    t->AppendColonna(TipoColonna(QStringLiteral("Des"), Des, TipoDefCampo(TVC_TESTO), 100));
    t->AppendColonna(TipoColonna(QStringLiteral("Note"), Note, TipoDefCampo(TVC_TESTO), 100));
    return doc;
}

// Position of a code cell among the main rows, as if the text came from editing. The row is not
// checked against the table.
TabDatiPosition cell(int row)
{
    return TabDatiPosition(Table, KDTabDati::ListaBase, row, Code, TabDatiPosition::SourceEdit);
}

QStringList keys(const KivPairModel& model)
{
    return model.kivGetKeys({});
}

// Numeric order of two digit runs of any length.
bool digitsLess(const QString& a, const QString& b)
{
    // Drops leading zeros but stops at the last character, so "000" becomes "0" rather than an
    // empty text. For an empty text the bound is negative and the loop does not run.
    const auto strip = [](const QString& s) {
        int i = 0;
        while (i < s.size() - 1 && s.at(i) == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    const QString x = strip(a);
    const QString y = strip(b);
    // Without leading zeros the longer run is the larger number, and runs of equal length compare
    // digit by digit. "0099" against "100" becomes "99" against "100", two places against three.
    // No conversion to an integer takes place, so the 32 digits a random code can have do not
    // overflow.
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row
// it added. The pairs are found by name, so both must be renamed together.
class SmartFillBaseProgressiveTest : public QObject
{
    Q_OBJECT

private slots:
    void splitting_data();
    void splitting();
    void splittingToANumber_data();
    void splittingToANumber();
    void nextCode_data();
    void nextCode();
    void nextFreeCodeOfAColumn_data();
    void nextFreeCodeOfAColumn();
    void largestIntegerCompetesForTheEmptyPrefix_data();
    void largestIntegerCompetesForTheEmptyPrefix();
    void nextFreeCodeFollowsEveryCodeOfItsPrefix();
    void proposalsOfTheNextCodes_data();
    void proposalsOfTheNextCodes();
    void archiveRowsCountWhenAsked();
    void proposalsWithTemplates();
    void nextCodesForACell_data();
    void nextCodesForACell();
    void numberingWritesOneUndoStepAndRespectsProtection();
};

// The digits at the end of a code are its number and all that stands before them is the prefix.
// Digits further left stay in the prefix: "0041.23" gives "0041." and "23".
void SmartFillBaseProgressiveTest::splitting_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("digits");
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("no number") << "ZZZ" << "ZZZ" << "";
    QTest::newRow("one digit") << "1" << "" << "1";
    QTest::newRow("padded number") << "004123" << "" << "004123";
    QTest::newRow("letter and number") << "B90" << "B" << "90";
    QTest::newRow("dash inside") << "9000-001" << "9000-" << "001";
    QTest::newRow("dot inside") << "0041.23" << "0041." << "23";
    // Reading the minus as a sign would turn the code into a negative number. As part of the
    // prefix it leaves the number 1, which can then be counted up.
    QTest::newRow("minus is a prefix") << "-1" << "-" << "1";
    // The two characters are the Arabic-Indic digits three and zero. They count as digits and come
    // back as the plain text "30".
    QTest::newRow("other script digits") << QString::fromUtf8("A\u0663\u0660") << "A" << "30";
    // The character for one half is taken out of the prefix like a digit, but it has no decimal
    // digit value and yields "0".
    QTest::newRow("a fraction is no decimal") << QString::fromUtf8("A\u00bd") << "A" << "0";
    // The digits are returned as text, so 24 of them survive unchanged. The variant that returns a
    // number cannot hold them.
    QTest::newRow("beyond 64 bits") << "X123456789012345678901234"
                                    << "X" << "123456789012345678901234";
}

void SmartFillBaseProgressiveTest::splitting()
{
    QFETCH(QString, code);
    const QPair<QString, QString> split = SmartFillBase::ScomponiValoreAlphaNumCifre(code);
    // QTEST compares with the column of this name in the current data row, so the expected values
    // need no QFETCH.
    QTEST(split.first, "prefix");
    QTEST(split.second, "digits");
}

// The number is -1 when the code has no digits at the end. That keeps "A" apart from "A000", whose
// number is 0.
void SmartFillBaseProgressiveTest::splittingToANumber_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("number");
    QTest::newRow("empty") << ""
                           << "" << qint64(-1);
    QTest::newRow("no number") << "ZZZ"
                               << "ZZZ" << qint64(-1);
    QTest::newRow("padded number") << "004123"
                                   << "" << qint64(4123);
    QTest::newRow("dash inside") << "9000-001"
                                 << "9000-" << qint64(1);
    QTest::newRow("zero") << "A000"
                          << "A" << qint64(0);
    // This is the largest value a qint64 can hold, and it is still read exactly.
    QTest::newRow("largest") << "X9223372036854775807"
                             << "X" << qint64(9223372036854775807);
    QTest::newRow("other script digits") << QString::fromUtf8("A\u0663\u0660") << "A" << qint64(30);
    QTest::newRow("a fraction is no decimal") << QString::fromUtf8("A\u00bd") << "A" << qint64(0);
    // One more than the largest qint64. The prefix is still split off, but the number comes back
    // as 0, the same as for "A000", so a 0 alone does not tell the two cases apart.
    QTest::newRow("beyond 64 bits") << "X9223372036854775808"
                                    << "X" << qint64(0);
}

void SmartFillBaseProgressiveTest::splittingToANumber()
{
    QFETCH(QString, code);
    const QPair<QString, qint64> split = SmartFillBase::ScomponiValoreAlphaNum(code);
    QTEST(split.first, "prefix");
    QTEST(split.second, "number");
}

void SmartFillBaseProgressiveTest::nextCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("next");
    // An empty code stays empty here. A code without digits instead gets a 1 at its end, so "ZZZ"
    // becomes "ZZZ1".
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no number") << "ZZZ"
                               << "ZZZ1";
    QTest::newRow("digit") << "2"
                           << "3";
    QTest::newRow("carry") << "99"
                           << "100";
    // The width of the number is kept while the result fits: 9 + 1 takes two places and one zero
    // is left in front. With "999" there is no zero to use up and the code grows to four digits.
    QTest::newRow("padded") << "009"
                            << "010";
    QTest::newRow("padding ends when full") << "999"
                                            << "1000";
    QTest::newRow("letter") << "B8"
                            << "B9";
    QTest::newRow("dotted") << "N0.003"
                            << "N0.004";
    // The digits are counted up and the minus stays in front. Arithmetic on -1 would give 0
    // instead.
    QTest::newRow("minus is no sign") << "-1"
                                      << "-2";
    QTest::newRow("invoice") << "INV-012"
                             << "INV-013";
    // Twenty nines exceed even an unsigned 64-bit integer. The carry must run through all of them
    // and add a place.
    QTest::newRow("beyond 64 bits") << "99999999999999999999"
                                    << "100000000000000000000";
    QTest::newRow("long padded") << "A0000000000000000000000009"
                                 << "A0000000000000000000000010";
}

void SmartFillBaseProgressiveTest::nextCode()
{
    QFETCH(QString, code);
    QTEST(SmartFillBase::GetNextValoreAlphaNum(code), "next");
}

// The typed text supplies the prefix and the column supplies the number. All rows are asked
// against the same column of six codes, which the test itself builds.
void SmartFillBaseProgressiveTest::nextFreeCodeOfAColumn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("next");
    // An empty text asks for the codes without a prefix. Those are 12 and 15, so the next is 16.
    QTest::newRow("empty") << ""
                           << "16";
    QTest::newRow("V") << "V"
                       << "V02";
    // The typed 3 is ignored. The highest code with prefix V is V01, so the answer is V02 and not
    // V4.
    QTest::newRow("only the prefix counts") << "V3"
                                            << "V02";
    QTest::newRow("B-") << "B-"
                        << "B-3";
    QTest::newRow("c.") << "c."
                        << "c.03";
    // The prefix "c" differs from "c.", so c.01 and c.02 do not count. A prefix with no code
    // starts at 1 without padding, and the typed zeros are dropped.
    QTest::newRow("no code with the prefix c") << "c000"
                                               << "c1";
    QTest::newRow("c") << "c"
                       << "c1";
}

void SmartFillBaseProgressiveTest::nextFreeCodeOfAColumn()
{
    QFETCH(QString, typed);
    const RigaList column = codes({ "12", "15", "V01", "B-2", "c.01", "c.02" });
    QTEST(SmartFillBase::GetNextValoreAlphaNum(column, Code, typed), "next");
    // One code is listed per prefix, the one with the highest number, so 12 and c.01 are missing.
    // The order is that of the prefixes: empty, "B-", "V", "c.", with capitals before small
    // letters.
    QCOMPARE(SmartFillBase::GetValoriAlphaNumMax(column, Code),
        (QStringList { "15", "B-2", "V01", "c.02" }));
}

void SmartFillBaseProgressiveTest::largestIntegerCompetesForTheEmptyPrefix_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QStringList>("highest");
    QTest::addColumn<QString>("next");
    // "+20" counts twice. Split as text it is the highest code of the prefix "+", and read as an
    // integer it is 20, which beats 12 for the empty prefix. The next code is therefore 21,
    // without the padding of 0012.
    QTest::newRow("20 beats 0012") << QStringList { "0012", "+20" }
                                   << QStringList { "20", "+20" } << "21";
    // An integer must be larger to replace the padded code. 12 only equals 0012, so the padding
    // stays and the next code is 0013.
    QTest::newRow("equal keeps the padding") << QStringList { "0012", "12" }
                                             << QStringList { "0012" } << "0013";
    // The blanks do not stop the text from being read as the integer 30. It is listed without them
    // and has no second entry of its own.
    QTest::newRow("a number with blanks") << QStringList { "0012", " 30 " }
                                          << QStringList { "30" } << "31";
    // "-5" belongs to the prefix "-" and does not compete for the empty prefix. With no code left
    // there, the answer is an empty text and not 1.
    QTest::newRow("no pure number") << QStringList { "A1", "-5" }
                                    << QStringList { "-5", "A1" } << "";
    QTest::newRow("empty column") << QStringList {} << QStringList {} << "";
}

void SmartFillBaseProgressiveTest::largestIntegerCompetesForTheEmptyPrefix()
{
    QFETCH(QStringList, column);
    const RigaList list = codes(column);
    QTEST(SmartFillBase::GetValoriAlphaNumMax(list, Code), "highest");
    QTEST(SmartFillBase::GetNextValoreAlphaNum(list, Code, QString()), "next");
}

void SmartFillBaseProgressiveTest::nextFreeCodeFollowsEveryCodeOfItsPrefix()
{
    // Random columns of codes: the next free code for a typed prefix is no
    // code of the column and numbers after every code of that prefix.
    QRandomGenerator random(84);
    // No prefix ends in a digit, so prefix plus digits splits back into the same two parts. Some
    // hold digits inside, and "B" and "b" must be numbered apart. The fixed seed repeats the same
    // columns in each run.
    const QStringList prefixes { "", "A", "INV-", "c.", "X.1-", "0041.", "B", "b", "-", "N0." };
    for (int round = 0; round < 200; ++round) {
        QStringList column;
        const int n = 1 + random.bounded(30);
        for (int i = 0; i < n; ++i) {
            QString digits;
            // About one code in eight gets 21 to 30 digits, too many for a 64-bit integer. The
            // others get one to four, which makes equal numbers within a column likely.
            const int length = random.bounded(8) == 0 ? 21 + random.bounded(10) : 1 + random.bounded(4);
            for (int k = 0; k < length; ++k)
                digits.append(QLatin1Char(char('0' + random.bounded(10))));
            if (random.bounded(3) == 0)
                digits.prepend(QStringLiteral("00"));
            const QString prefix = prefixes.at(random.bounded(prefixes.size()));
            // About one code in ten has no number. Its prefix is then the whole text, such as
            // "Ax", and it must not affect the numbering of "A".
            column.append(random.bounded(10) == 0 ? prefix + QStringLiteral("x") : prefix + digits);
        }
        const RigaList list = codes(column);
        for (const QString& prefix : prefixes) {
            // Half of the typed texts end in a 7. The answer must not depend on it, since the
            // typed digits are ignored.
            const QString typed = prefix + (random.bounded(2) ? QStringLiteral("7") : QString());
            const QString next = SmartFillBase::GetNextValoreAlphaNum(list, Code, typed);
            // Without a pure number in the column the empty prefix has no next code. For the other
            // prefixes an empty answer is not excused and fails the prefix check below.
            if (prefix.isEmpty() && next.isEmpty())
                continue;
            const QString why = QStringLiteral("column %1, typed %2, next %3")
                                    .arg(column.join(QLatin1Char(' ')), typed, next);
            QVERIFY2(!column.contains(next), qPrintable(why));
            const QPair<QString, QString> own = SmartFillBase::ScomponiValoreAlphaNumCifre(next);
            QVERIFY2(own.first == prefix && !own.second.isEmpty(), qPrintable(why));
            for (const QString& code : column) {
                const QPair<QString, QString> other
                    = SmartFillBase::ScomponiValoreAlphaNumCifre(code);
                if (other.first == prefix && !other.second.isEmpty())
                    QVERIFY2(digitsLess(other.second, own.second), qPrintable(why));
            }
        }
    }
}

void SmartFillBaseProgressiveTest::proposalsOfTheNextCodes_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // An empty column and no typed text still offer a first code, 1. GetNextValoreAlphaNum returns
    // an empty text for the same column.
    QTest::newRow("empty column") << QStringList {} << "" << QStringList { "1" };
    QTest::newRow("empty column, typed") << QStringList {} << "a" << QStringList {};
    // The typed text selects among the prefixes in the column regardless of case. The proposal
    // keeps the column's own spelling, A8, and B9 is left out.
    QTest::newRow("typed a, any case") << QStringList { "A7", "B9" } << "a" << QStringList { "A8" };
    // Each prefix contributes one proposal, counted from its highest code: INV-012 gives INV-013
    // although INV-007 comes after it.
    QTest::newRow("every prefix, in prefix order")
        << QStringList { "B9", "INV-012", "INV-007", "4" } << ""
        << QStringList { "5", "B10", "INV-013" };
}

void SmartFillBaseProgressiveTest::proposalsOfTheNextCodes()
{
    QFETCH(QStringList, column);
    QFETCH(QString, typed);
    const auto doc = document(column);
    QVERIFY(doc);
    KivPairModel model;
    SmartFillBase::GetSmartFills_DocProgressive(doc.get(), cell(0), false, typed, model);
    QTEST(keys(model), "expected");
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(model.kivGetValue(r), QStringLiteral("Automatic progressive number"));
    KivPairModel none;
    // A null document and a table number the document lacks are both accepted and add nothing. One
    // model serves both calls, so a proposal from either would show in the count.
    SmartFillBase::GetSmartFills_DocProgressive(nullptr, cell(0), false, typed, none);
    SmartFillBase::GetSmartFills_DocProgressive(
        doc.get(), TabDatiPosition(999, 1, 0, Code, TabDatiPosition::SourceEdit), false, typed, none);
    QCOMPARE(none.rowCount(), 0);
}

void SmartFillBaseProgressiveTest::archiveRowsCountWhenAsked()
{
    const auto doc = document({ "A7", "B9" });
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(Table);
    // A20 is higher than the A7 of the main rows, and C1 has a prefix the main rows lack. With the
    // archive the proposals become A21 and C2, while B10 stays the same.
    fill(table->GetRigheMap(KDTabDati::ListaArchivio), { { "A20" }, { "C1" } });
    KivPairModel without;
    SmartFillBase::GetSmartFills_DocProgressive(doc.get(), cell(0), false, QString(), without);
    QCOMPARE(keys(without), (QStringList { "A8", "B10" }));
    KivPairModel with;
    SmartFillBase::GetSmartFills_DocProgressive(doc.get(), cell(0), true, QString(), with);
    QCOMPARE(keys(with), (QStringList { "A21", "B10", "C2" }));

    StruEseguiMacro macro;
    macro.position = cell(1);
    // The numbering of cells takes the same choice as its last argument. Two codes follow A20 with
    // the archive and A7 without it, and the typed "a" matches the capital.
    QCOMPARE(EseguiMacroStatic::EseguiMacro_AutoProgressive(table, "a", macro, 2, true),
        (QStringList { "A21", "A22" }));
    QCOMPARE(EseguiMacroStatic::EseguiMacro_AutoProgressive(table, "a", macro, 2, false),
        (QStringList { "A8", "A9" }));
}

void SmartFillBaseProgressiveTest::proposalsWithTemplates()
{
    const auto doc = document({ "R7" });
    QVERIFY(doc);
    fill(doc->GetTabDati(Table)->GetRigheMap(KDTabDati::ListaTemplates),
        { { " r1 ", "*Rent", "Month" }, { "R1", "second row of r1" }, { "DOCNUM", "rule" },
            { "", "no code" }, { "S2", "", "" }, { "R1", "after S2" }, { "T3", "Tax" },
            { "T3", "second row of T3" } });
    // The order of these columns is the order in which the descriptions are joined in a proposal.
    const QList<int> descriptions { Des, Note };

    KivPairModel all;
    SmartFillBase::GetSmartFills_DocProgressive_WithExamples(
        doc.get(), cell(0), descriptions, false, QString(), all);
    // The next code R8 comes first, then the templates in row order, with " r1 " trimmed and in
    // capitals. The DOCNUM row and the row without a code are left out. The R1 directly after the
    // first is skipped, but the one after S2 is listed again, and both T3 rows appear.
    QCOMPARE(keys(all), (QStringList { "R8", "R1", "S2", "R1", "T3", "T3" }));
    QCOMPARE(all.kivGetValue(1), QStringLiteral("*Rent, Month"));
    // S2 has no description in either column, so this fixed text takes their place.
    QCOMPARE(all.kivGetValue(2), QStringLiteral("paste recurring transactions"));
    QCOMPARE(all.kivGetValue(3), QStringLiteral("after S2"));
    // The flag tells the two kinds of proposal apart: the next code in row 0 does not carry it,
    // the templates after it do.
    QVERIFY(!all.kivHasFlag(0, stringPair::ExecuteMacro));
    for (int r = 1; r < all.rowCount(); ++r)
        QVERIFY(all.kivHasFlag(r, stringPair::ExecuteMacro));

    // Typing R drops S2 and T3.
    KivPairModel typed;
    SmartFillBase::GetSmartFills_DocProgressive_WithExamples(
        doc.get(), cell(0), descriptions, false, QStringLiteral("R"), typed);
    // The later r1 follows the first among the accepted rows: one proposal.
    QCOMPARE(keys(typed), (QStringList { "R8", "R1" }));

    // The next code ignores case, the template keys do not: a lower-case
    // text matches no upper-case key.
    KivPairModel lower;
    SmartFillBase::GetSmartFills_DocProgressive_WithExamples(
        doc.get(), cell(0), descriptions, false, QStringLiteral("r"), lower);
    QCOMPARE(keys(lower), (QStringList { "R8" }));

    KivPairModel none;
    SmartFillBase::GetSmartFills_DocProgressive_WithExamples(
        nullptr, cell(0), descriptions, false, QString(), none);
    QCOMPARE(none.rowCount(), 0);
}

void SmartFillBaseProgressiveTest::nextCodesForACell_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    // The nearest code above, INV-007, only decides the prefix. The number follows the highest
    // code with that prefix, INV-012, so the result is INV-013 and not INV-008.
    QTest::newRow("nearest above gives the prefix")
        << QStringList { "INV-012", "INV-007", "" } << 2 << "" << 1 << QStringList { "INV-013" };
    // The nearest text is used even though X1 further up has a number. A new series starts with a
    // dash and 1, unlike GetNextValoreAlphaNum, which would append the 1 directly.
    QTest::newRow("a text without number") << QStringList { "X1", "ABC", "" } << 2 << "" << 1
                                           << QStringList { "ABC-1" };
    QTest::newRow("nothing in the column") << QStringList { "", "", "" } << 2 << "" << 1
                                           << QStringList { "1" };
    // The typed text is trimmed and matched regardless of case. The result takes its spelling from
    // the column: B10, not b10.
    QTest::newRow("typed prefix") << QStringList { "B9", "" } << 1 << " b " << 1
                                  << QStringList { "B10" };
    // The search passes over the three empty cells up to P-0098. Each further code follows the one
    // before it, and the width of four holds across the carry from 0099 to 0100.
    QTest::newRow("several, far above") << QStringList { "P-0098", "", "", "", "" } << 4 << ""
                                        << 3 << QStringList { "P-0099", "P-0100", "P-0101" };
    // A count of 0 is treated as 1.
    QTest::newRow("count at least one") << QStringList { "7", "" } << 1 << "" << 0
                                        << QStringList { "8" };
    // A typed prefix wins over the 7 above the cell. As no code has it yet, the series starts at
    // Q-1.
    QTest::newRow("a prefix that is new") << QStringList { "7", "" } << 1 << "Q" << 2
                                          << QStringList { "Q-1", "Q-2" };
}

void SmartFillBaseProgressiveTest::nextCodesForACell()
{
    QFETCH(QStringList, column);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(int, count);
    const auto doc = document(column);
    QVERIFY(doc);
    StruEseguiMacro macro;
    macro.position = cell(row);
    QTEST(EseguiMacroStatic::EseguiMacro_AutoProgressive(
              doc->GetTabDati(Table), typed, macro, count, false),
        "expected");
    // Without a table the result is an empty list, whatever the typed text and count are.
    QVERIFY(EseguiMacroStatic::EseguiMacro_AutoProgressive(nullptr, typed, macro, count, false)
                .isEmpty());
}

void SmartFillBaseProgressiveTest::numberingWritesOneUndoStepAndRespectsProtection()
{
    const auto doc = document({ "INV-012", "INV-007", "", "" });
    QVERIFY(doc);
    // The history gets room for steps before the numbering, because the write is undone below.
    doc->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* table = doc->GetTabDati(Table);
    StruEseguiMacro macro;
    macro.position = cell(2);
    // This overload works on the document and writes the code into the cell, where the one that
    // takes a table returns a list. The nearest code above row 2 is INV-007, and the highest INV-
    // code is 012.
    QVERIFY(EseguiMacroStatic::EseguiMacro_AutoProgressive(doc.get(), macro, false));
    QString value;
    table->CampoDatiGet(2, Code, value);
    QCOMPARE(value, QStringLiteral("INV-013"));
    // A single undo has to empty the cell again, so the numbering may not spread its write over
    // several steps.
    QVERIFY(doc->GetStoriaUndo().UndoOperazione());
    table->CampoDatiGet(2, Code, value);
    QCOMPARE(value, QString());

    // A protected row is refused and reported as such.
    static_cast<GuardingEngine*>(doc->GetKivAction())->guardedRow = 3;
    // The guard now refuses this row, so the call must return false and leave the cell empty. A
    // table that does not exist gives the same false below.
    macro.position = cell(3);
    QVERIFY(!EseguiMacroStatic::EseguiMacro_AutoProgressive(doc.get(), macro, false));
    table->CampoDatiGet(3, Code, value);
    QCOMPARE(value, QString());
    macro.position = TabDatiPosition(999, 1, 0, Code, TabDatiPosition::SourceMacro);
    QVERIFY(!EseguiMacroStatic::EseguiMacro_AutoProgressive(doc.get(), macro, false));
}

// The class is declared in this source file, so the moc output for its Q_OBJECT has to be included
// here, after the declaration.
KIVARA_REGISTER_TEST(SmartFillBaseProgressiveTest)
#include "tst_smartfillbase_progressive.moc"
