// The search behind every completion list over the rows of a table.
#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"

#include <QTest>

namespace {

// Checks the row search of SmartFillBase against small lists, first through one large table of
// option combinations and then through functions for single rules. A test fills a
// ParamAddToListBox with a list, the typed text and options, hands it with a KivPairModel to
// TrovaRighe and compares the keys and values left in the model. The request carries state as
// well: using it again adds to the earlier answer, while a new request with rows replaces it. The
// last tests work on a built document, for the text columns of a table and for the proposals of
// one cell.
constexpr int Key = 1;
constexpr int Des = 2;
constexpr int Off = 3;

// Builds one row for each inner list, with its entries in column order. An inner list may be
// shorter than three entries: QStringList::value gives an empty string past the end, so { "1001",
// "Bank A" } gets an empty Off field. Column 3 is the disabled mark in chart(), but
// levelProposalsKeepTheirDescriptions uses it as a second description.
RigaList rows(const QList<QStringList>& definizione)
{
    RigaList lista;
    for (const QStringList& r : definizione) {
        TipoRiga riga;
        riga.CampoDatiSet(Key, r.value(0));
        riga.CampoDatiSet(Des, r.value(1));
        riga.CampoDatiSet(Off, r.value(2));
        lista.AddRiga(riga, true);
    }
    return lista;
}

// Accounts, three kinds of cost centres and three levels of segments, one
// row disabled.
const RigaList& chart()
{
    // Requests hold the address of this list, so it is static and outlives them, and being const
    // it can be shared by the tests. Its 21 rows are 6 accounts, 6 cost centres and 9 segment
    // rows; adding or removing one shifts many counts in acceptanceTable_data. 1001 stands before
    // 1000 so that row order and key order differ.
    static const RigaList lista = rows({ { "1001", "Bank A" }, { "1000", "Cash" },
        { "1002", "Bank B" }, { "1101", "Customers" }, { "1200", "Old account", "1" },
        { "2000", "Creditors" }, { ".CC1", "Centre one" }, { ".CC1-2", "Centre one-2" },
        { ",CC2", "Centre two" }, { ",CC2-2", "Centre two-2" }, { ";CC3", "Centre three" },
        { ";CC3-2", "Centre three-2" }, { ":", "Segment title 1" }, { ":S11", "Segment 1-1" },
        { ":S12", "Segment 1-2" }, { "::", "Segment title 2" }, { "::S21", "Segment 2-1" },
        { "::S22", "Segment 2-2" }, { ":::", "Segment title 3" }, { ":::S31", "Segment 3-1" },
        { ":::S32", "Segment 3-2" } });
    return lista;
}

// Keeps the order of the model, so a comparison with the result checks sorting as well as content.
QStringList keys(const KivPairModel& model)
{
    return model.kivGetKeys({});
}

QStringList values(const KivPairModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.append(model.kivGetValue(r));
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot that has a partner ending in _data once for
// each row the partner adds. The class stands in a .cpp file, so the code for Q_OBJECT has to come
// from the .moc include at the end.
class SmartFillBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptanceTable_data();
    void acceptanceTable();
    void levelProposalsKeepTheirDescriptions();
    void twoSearchesMergeWithoutDuplicates();
    void keyMatchesFillTheLimitBeforeSecondChances();
    void nullRowsLeaveTheModelAndEmptyFindsClearIt();
    void tokensMultipleValuesAndScanOrder_data();
    void tokensMultipleValuesAndScanOrder();
    void oddTypedTextsGiveEmptyAnswers_data();
    void oddTypedTextsGiveEmptyAnswers();
    void textColumnsOfATableAreSearched();
    void defaultProposalsOfACell_data();
    void defaultProposalsOfACell();
};

// Each case streams its values in the order of the addColumn calls, and QTestData checks each
// value against the type of its column. A new column therefore needs a value at the same position
// in every case.
void SmartFillBaseTest::acceptanceTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allRows");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("excludedKey");
    QTest::addColumn<QString>("excludedStarts");
    QTest::addColumn<QString>("levelChars");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("keyPrefix");
    QTest::addColumn<bool>("searchKeysToo");
    // The exact size of the answer, so a case with an empty `first` still checks how many keys
    // come back.
    QTest::addColumn<int>("count");
    // The keys proposed, or their beginning when fewer than `count`.
    QTest::addColumn<QStringList>("first");

    // Returns the QTestData by reference so that the caller can go on streaming the other columns.
    // The QString parameter turns a literal into the type of the first column.
    const auto row = [](const char* name, const QString& text) -> QTestData& {
        return QTest::newRow(name) << text;
    };
    const QString none;
    // text | allRows sorted limit disabled excludedKey excludedStarts levelChars level prefix
    row("empty text", "") << false << true << 0 << 0 << none << none << none << 1 << none << false
                          << 21 << QStringList { ",CC2", ",CC2-2" };
    // Account 1200 is the one row with a value in Off; without it 20 of the 21 rows remain.
    row("disabled column", "") << false << true << 0 << Off << none << none << none << 1 << none
                               << false << 20 << QStringList {};
    row("excluded key", "") << false << true << 0 << 0 << "1001" << none << none << 1 << none
                            << false << 20 << QStringList {};
    row("whole list sorted", "") << true << true << 0 << 0 << none << none << none << 1 << none
                                 << false << 21 << QStringList { ",CC2", ",CC2-2" };
    // 1001 before 1000 is the order of the list, which shows that nothing was sorted.
    row("whole list in row order", "")
        << true << false << 0 << 0 << none << none << none << 1 << none << false << 21
        << QStringList { "1001", "1000" };
    // The 21 rows exceed the limit of 10, so tutteLeRighe gives way and the text filters again. An
    // empty text then fills the limit with 10 rows, while "2" in the next case finds 2000 alone.
    row("limit drops the whole list", "") << true << true << 10 << 0 << none << none << none << 1
                                          << none << false << 10 << QStringList {};
    row("limit drops the whole list, text 2", "2")
        << true << true << 10 << 0 << none << none << none << 1 << none << false << 1
        << QStringList { "2000" };
    // With no limit to exceed, tutteLeRighe holds and the typed text does not narrow the answer:
    // 21 rows here and in the next case.
    row("whole list for text 1", "1") << true << true << 0 << 0 << none << none << none << 1
                                      << none << false << 21 << QStringList {};
    row("whole list for text 2", "2") << true << true << 0 << 0 << none << none << none << 1
                                      << none << false << 21 << QStringList {};
    row("text 1", "1") << false << true << 0 << 0 << none << none << none << 1 << none << false
                       << 5 << QStringList { "1000", "1001", "1002", "1101", "1200" };
    row("text 1, disabled column", "1") << false << true << 0 << Off << none << none << none << 1
                                        << none << false << 4
                                        << QStringList { "1000", "1001", "1002", "1101" };
    // Five keys begin with 1 and the limit lets four through. Only the number is checked, not
    // which four.
    row("text 1, limit 4", "1") << false << true << 4 << 0 << none << none << none << 1 << none
                                << false << 4 << QStringList {};
    row("text 2", "2") << false << true << 0 << 0 << none << none << none << 1 << none << false
                       << 1 << QStringList { "2000" };
    // The first characters of all cost centre and segment keys; excluding them leaves the six
    // plain accounts.
    const QString marks = QStringLiteral(".,;:");
    row("plain accounts", "") << false << true << 0 << 0 << none << marks << none << 1 << none
                              << false << 6 << QStringList { "1000", "1001" };
    // 1000 and 2000 contain 000 but do not begin with it, and no account's description contains it
    // either, so the second chance finds nothing.
    row("a key must begin with the text", "000") << false << true << 0 << 0 << none << marks
                                                 << none << 1 << none << false << 0
                                                 << QStringList {};
    row("a key must begin with the text, 00", "00")
        << false << true << 0 << 0 << none << marks << none << 1 << none << false << 0
        << QStringList {};
    // No account key begins with "ank", so the second chance looks inside the descriptions,
    // ignoring case, and finds Bank A and Bank B.
    row("found in descriptions", "ank") << false << true << 0 << 0 << none << marks << none << 1
                                        << none << false << 2 << QStringList { "1001", "1002" };
    row("found in a description with a blank", "bank a")
        << false << true << 0 << 0 << none << marks << none << 1 << none << false << 1
        << QStringList { "1001" };
    // A level character selects the rows that begin with it and is cut off the proposed key: .CC1
    // is proposed as CC1.
    row("cost centres", "") << false << true << 0 << 0 << none << none << "." << 1 << none
                            << false << 2 << QStringList { "CC1", "CC1-2" };
    row("cost centre typed", "cc1-2") << false << true << 0 << 0 << none << none << "." << 1
                                      << none << false << 1 << QStringList { "CC1-2" };
    row("no cost centre", "S") << false << true << 0 << 0 << none << none << "." << 1 << none
                               << false << 0 << QStringList {};
    // The prefix goes in front of the key after the level character is cut: .CC1 becomes CC1 and
    // then -CC1.
    row("cost centres with a prefix", "") << false << true << 0 << 0 << none << none << "." << 1
                                          << "-" << false << 2
                                          << QStringList { "-CC1", "-CC1-2" };
    // The text is compared with the key as it is without the prefix, and CC1 does not begin with
    // "-". The one hit comes from the second chance, in the description "Centre one-2".
    row("prefix found in a description", "-") << false << true << 0 << 0 << none << none << "."
                                              << 1 << "-" << false << 1
                                              << QStringList { "-CC1-2" };
    // For the same reason a user who types the prefix and the key matches no key, and no
    // description contains "-CC1".
    row("prefix typed finds no key", "-CC1") << false << true << 0 << 0 << none << none << "."
                                             << 1 << "-" << false << 0 << QStringList {};
    // The level is the exact number of leading level characters: :S11 is level 1 and ::S21 is not.
    // The title row ":" would leave an empty key and is dropped.
    row("segments level 1", "") << false << true << 0 << 0 << none << none << ":" << 1 << none
                                << false << 2 << QStringList { "S11", "S12" };
    // Level 0 asks for the rows that do not begin with a level character: 21 rows less 9 segment
    // rows gives 12.
    row("segments level 0", "") << false << true << 0 << 0 << none << none << ":" << 0 << none
                                << false << 12 << QStringList { ",CC2", ",CC2-2" };
    row("segments level 2", "") << false << true << 0 << 0 << none << none << ":" << 2 << none
                                << false << 2 << QStringList { "S21", "S22" };
    row("segments level 3 typed", "S32") << false << true << 0 << 0 << none << none << ":" << 3
                                         << none << false << 1 << QStringList { "S32" };
    // The title row ::: has the matching description "Segment title 3", yet it is not proposed, so
    // the count is 2 and not 3.
    row("segments level 3 by description", "segm")
        << false << true << 0 << 0 << none << none << ":" << 3 << none << false << 2
        << QStringList { "S31", "S32" };
    // The typed level character stays for the key match but not for the
    // second chance.
    row("level character typed, only the second chance", ".CC")
        << false << true << 0 << 0 << none << none << "." << 1 << none << true << 2
        << QStringList { "CC1", "CC1-2" };
    // The same text without Key among the searched columns: CC1 does not begin with .CC, and the
    // second chance sees only descriptions, none of which contains CC.
    row("level character typed, descriptions only", ".CC")
        << false << true << 0 << 0 << none << none << "." << 1 << none << false << 0
        << QStringList {};
}

void SmartFillBaseTest::acceptanceTable()
{
    QFETCH(QString, text);
    QFETCH(bool, allRows);
    QFETCH(bool, sorted);
    QFETCH(int, limit);
    QFETCH(int, disabled);
    QFETCH(QString, excludedKey);
    QFETCH(QString, excludedStarts);
    QFETCH(QString, levelChars);
    QFETCH(int, level);
    QFETCH(QString, keyPrefix);
    QFETCH(bool, searchKeysToo);
    QFETCH(int, count);
    QFETCH(QStringList, first);

    // The last argument becomes the first entry of ncdCercaIn, so the second chance searches
    // descriptions by default. Key joins it further down only in the cases that ask for it.
    ParamAddToListBox r(&chart(), text, Key, Des);
    r.tutteLeRighe = allRows;
    r.ordinaSuChiave = sorted;
    r.maxElementi = limit;
    r.ncdDisabilitato = disabled;
    if (!excludedKey.isEmpty())
        r.chiaviEscluse.insert(excludedKey);
    r.primiCaratteriEsclusi = excludedStarts;
    r.caratteriLivello = levelChars;
    r.livello = level;
    r.prefissoChiave = keyPrefix;
    if (searchKeysToo)
        r.ncdCercaIn.append(Key);
    KivPairModel model;
    // A leftover row that the search has to remove, also when it finds nothing. If it stayed, the
    // count would be one too high.
    model.kivAddPair(QStringLiteral("stale"), QStringLiteral("from before"));
    SmartFillBase::TrovaRighe(r, model);
    const QStringList found = keys(model);
    QCOMPARE(found.size(), count);
    // mid() cuts the answer to the length of `first`, so an empty `first` passes here and leaves
    // the check to `count`.
    QCOMPARE(found.mid(0, first.size()), first);
    if (!excludedKey.isEmpty())
        QVERIFY(!found.contains(excludedKey));
    // Title rows made only of level characters are never proposed.
    if (!levelChars.isEmpty())
        QVERIFY(!found.contains(QString()));
    // The request itself ends up with the text in upper case, so code that reads testo after a
    // search does not get back what was typed.
    QCOMPARE(r.testo, text.toUpper());
}

// Cutting the level character changes the key only; the value stays the description of the row.
// The second half uses the same model with a new request, which replaces the two rows found
// before.
void SmartFillBaseTest::levelProposalsKeepTheirDescriptions()
{
    ParamAddToListBox r(&chart(), QString(), Key, Des);
    r.caratteriLivello = QStringLiteral(".");
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(values(model), (QStringList { "Centre one", "Centre one-2" }));

    // Several description columns are joined; the key column never is.
    const RigaList two = rows({ { "A", "First", "Second" }, { "B", "", "" } });
    // Key is listed among the description columns but left out of the joined text: row A gives
    // "First; Second". Row B has only empty descriptions, so its value falls back to the key.
    ParamAddToListBox joined(&two, QString(), Key, QList<int> { Key, Des, Off });
    SmartFillBase::TrovaRighe(joined, model);
    QCOMPARE(values(model), (QStringList { "First; Second", "B" }));
}

// Shows how to merge two lists into one answer: keep the request, exchange its rows and search
// again. Keys already in the model keep their first value, so 1000 stays "Cash" and does not
// become "Old cash", and only 1300 is new.
void SmartFillBaseTest::twoSearchesMergeWithoutDuplicates()
{
    const RigaList lastYear = rows({ { "1000", "Old cash" }, { "1300", "Debtors" } });
    ParamAddToListBox r(&chart(), QStringLiteral("1"), Key, Des);
    // A flag for the proposed pairs. The loop at the end checks it on the rows of both searches,
    // since the request is not changed in this respect between them.
    r.flagsCoppia = stringPair::ExecuteMacro;
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    // Only the pointer is exchanged, so lastYear has to stay alive until the second search is
    // over. A new request here would drop the first answer instead of adding to it.
    r.righe = &lastYear;
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(keys(model), (QStringList { "1000", "1001", "1002", "1101", "1200", "1300" }));
    QCOMPARE(model.kivGetValue(0), QStringLiteral("Cash"));
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(model.kivHasFlag(row, stringPair::ExecuteMacro));
}

// X1 stands first and has a b only in its description, so it is set aside as a second chance
// before any key has matched. B1 and B2 then fill the limit of 2, and X1 is not proposed although
// it came first.
void SmartFillBaseTest::keyMatchesFillTheLimitBeforeSecondChances()
{
    // Once a key matched, descriptions are no longer searched.
    const RigaList list
        = rows({ { "X1", "has b" }, { "B1", "first" }, { "B2", "second" }, { "B3", "third" } });
    ParamAddToListBox r(&list, QStringLiteral("b"), Key, Des);
    r.maxElementi = 2;
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(keys(model), (QStringList { "B1", "B2" }));
    // The second chance noted for X1 stays behind in the request even though the answer does not
    // use it.
    QCOMPARE(r.modelloContiene.rowCount(), 1);
}

// Having no list and finding nothing are different outcomes: with null rows the search leaves the
// model as it was, while a list without a match empties it.
void SmartFillBaseTest::nullRowsLeaveTheModelAndEmptyFindsClearIt()
{
    KivPairModel model;
    // A display setting of the caller. The search may remove rows but has to keep this setting,
    // which the last check confirms.
    model.setShowOnlyKey(true);
    model.kivAddPair(QStringLiteral("kept"), QStringLiteral("value"));
    ParamAddToListBox missing(nullptr, QString(), Key, Des);
    SmartFillBase::TrovaRighe(missing, model);
    QCOMPARE(keys(model), QStringList { "kept" });
    ParamAddToListBox nothing(&chart(), QStringLiteral("nothing like this"), Key, Des);
    SmartFillBase::TrovaRighe(nothing, model);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.showOnlyKey());
}

// The list searched holds a;b, c:d, e:f;g:h and a;b again. Items of a multiple value are separated
// by ";" and tokens by ":".
void SmartFillBaseTest::tokensMultipleValuesAndScanOrder_data()
{
    QTest::addColumn<int>("token");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("fromBottom");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // A token of -1 takes the value whole, and a skipped row of -1 leaves no row out. The repeated
    // a;b is proposed once.
    QTest::newRow("whole values") << -1 << false << false << -1 << ""
                                  << QStringList { "a;b", "c:d", "e:f;g:h" };
    QTest::newRow("items") << -1 << true << false << -1 << ""
                           << QStringList { "a", "b", "c:d", "e:f", "g:h" };
    // Index 1 after splitting at ":": c:d gives d, and e:f;g:h falls into e, f;g and h and gives
    // f;g, because without multiple values the semicolon does not separate. The rows with a;b have
    // no second token and propose nothing.
    QTest::newRow("second token") << 1 << false << false << -1 << ""
                                  << QStringList { "d", "f;g" };
    QTest::newRow("token beyond the last") << 5 << false << false << -1 << "" << QStringList {};
    // Row 2 is e:f;g:h, so both of its items are missing from the answer.
    QTest::newRow("edited row left out") << -1 << true << false << 2 << ""
                                         << QStringList { "a", "b", "c:d" };
    // Items are matched one by one: g:h begins with G, and e:f from the same row is not proposed
    // along with it.
    QTest::newRow("items matching") << -1 << true << false << -1 << "G"
                                    << QStringList { "g:h" };
    // Read from the bottom, the last a;b is met first and the one in row 0 is then a duplicate.
    // That puts a;b in front and c:d at the end.
    QTest::newRow("last row first") << -1 << false << true << -1 << ""
                                    << QStringList { "a;b", "e:f;g:h", "c:d" };
}

void SmartFillBaseTest::tokensMultipleValuesAndScanOrder()
{
    QFETCH(int, token);
    QFETCH(bool, multiple);
    QFETCH(bool, fromBottom);
    QFETCH(int, skipped);
    QFETCH(QString, text);
    const RigaList list = rows({ { "a;b" }, { "c:d" }, { "e:f;g:h" }, { "a;b" } });
    // The same column serves as key and as searched text, as when a column is completed from its
    // own values.
    ParamAddToListBox r(&list, text, Key, Key);
    r.indiceToken = token;
    r.valoriMultipli = multiple;
    r.dalFondo = fromBottom;
    // Sorting would hide the order of the scan, so it is off when the list is read from the
    // bottom.
    r.ordinaSuChiave = !fromBottom;
    r.rigaEsclusa = skipped;
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    QTEST(keys(model), "expected");
}

void SmartFillBaseTest::oddTypedTextsGiveEmptyAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("levelChars");
    QTest::newRow("only level characters") << ":::" << ":";
    QTest::newRow("separators") << ":;" << ":";
    QTest::newRow("dots") << "..." << "";
    QTest::newRow("semicolons") << ";;;" << "";
}

// The request asks for all rows and for split items, yet a text made only of level characters or
// separators has to bring an empty answer.
void SmartFillBaseTest::oddTypedTextsGiveEmptyAnswers()
{
    QFETCH(QString, text);
    QFETCH(QString, levelChars);
    ParamAddToListBox r(&chart(), text, Key, Des);
    r.caratteriLivello = levelChars;
    r.valoriMultipli = true;
    r.tutteLeRighe = true;
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(model.rowCount(), 0);
    // Rows without the columns asked for give empty values, not proposals.
    ParamAddToListBox other(&chart(), text, 4711, QList<int> { 4712, 4713 });
    SmartFillBase::TrovaRighe(other, model);
    QCOMPARE(model.rowCount(), 0);
}

void SmartFillBaseTest::textColumnsOfATableAreSearched()
{
    const auto doc = DocumentBuilder().table(200, QStringLiteral("Items")).build();
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(200);
    table->AppendColonna(TipoColonna(QStringLiteral("Name"), 10, TipoDefCampo(TVC_TESTO), 100));
    table->AppendColonna(TipoColonna(QStringLiteral("Price"), 11, TipoDefCampo(TVC_IMPORTO), 100));
    table->AppendColonna(TipoColonna(QStringLiteral("Note"), 12, TipoDefCampo(TVC_TESTO), 100));
    // The constructor already puts column 10 into ncdCercaIn. Adding the text columns does not
    // look for duplicates, so 10 appears twice afterwards, and the amount column 11 is skipped.
    ParamAddToListBox r(nullptr, QString(), 10, 10);
    SmartFillBase::AddTextColumnsToNcdCercaIn(table, r);
    // Appended to what the request had, in field-list order.
    QCOMPARE(r.ncdCercaIn, (QList<int> { 10, 10, 12 }));
    const QList<int> before = r.ncdCercaIn;
    // A null table leaves the request as it was.
    SmartFillBase::AddTextColumnsToNcdCercaIn(nullptr, r);
    QCOMPARE(r.ncdCercaIn, before);
}

// Column 10 of the table holds x, plum;apple, pear;;Apple and apple. `answered` is the return
// value: the cases with false are those where the cell gets no default proposals.
void SmartFillBaseTest::defaultProposalsOfACell_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("expected");
    // The cell is in row 0, so its own x is missing. The empty item in pear;;Apple is dropped and
    // apple, found in two rows, appears once, while Apple differs in case and is kept.
    QTest::newRow("other rows' items") << 200 << 10 << 0 << ""
                                       << true << QStringList { "apple", "Apple", "pear", "plum" };
    // apple contains a p as well, but pear and plum begin with it, and key matches rule out the
    // second chance.
    QTest::newRow("beginning with the text") << 200 << 10 << 0 << "P"
                                             << true << QStringList { "pear", "plum" };
    // plum occurs only in row 1, which is the row being edited.
    QTest::newRow("edited row left out") << 200 << 10 << 1 << "p"
                                         << true << QStringList { "pear" };
    QTest::newRow("amount column") << 200 << 11 << 0 << "" << false << QStringList {};
    QTest::newRow("missing column") << 200 << 99 << 0 << "" << false << QStringList {};
    QTest::newRow("missing table") << 201 << 10 << 0 << "" << false << QStringList {};
    // The cast gives the value the int type of its column, which QTestData compares when the row
    // is added.
    QTest::newRow("system keys") << int(KivCartella::IdTabellaSysKey) << 10 << 0 << "" << false
                                 << QStringList {};
}

void SmartFillBaseTest::defaultProposalsOfACell()
{
    QFETCH(int, table);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, text);
    const auto doc = DocumentBuilder()
                         .systemKeys()
                         .table(200, QStringLiteral("Fruit"))
                         .row({ { 10, "x" }, { 11, "1.00" } })
                         .row({ { 10, "plum;apple" }, { 11, "2.00" } })
                         .row({ { 10, "pear;;Apple" } })
                         .row({ { 10, "apple" } })
                         .build();
    QVERIFY(doc);
    KDTabDati* fruit = doc->GetTabDati(200);
    fruit->AppendColonna(TipoColonna(QStringLiteral("Name"), 10, TipoDefCampo(TVC_TESTO), 100));
    fruit->AppendColonna(TipoColonna(QStringLiteral("Price"), 11, TipoDefCampo(TVC_IMPORTO), 100));
    // The system table gets the same text column, so that the refusal is due to the table and not
    // to a missing column.
    if (KDTabDati* keys = doc->GetTabDati(KivCartella::IdTabellaSysKey))
        keys->AppendColonna(TipoColonna(QStringLiteral("F10"), 10, TipoDefCampo(TVC_TESTO), 100));
    KivPairModel model;
    const TabDatiPosition cell(table, KDTabDati::ListaBase, row, column, TabDatiPosition::SourceEdit);
    QTEST(SmartFillBase::GetSmartFills_Default(doc.get(), cell, text, model), "answered");
    QTEST(keys(model), "expected");
    // The model is switched to keys only together with proposals; for a refused cell the setting
    // stays off.
    QCOMPARE(model.showOnlyKey(), model.rowCount() > 0);
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(model.kivGetValue(r), model.kivGetKey(r));
}

KIVARA_REGISTER_TEST(SmartFillBaseTest)
#include "tst_smartfillbase.moc"
