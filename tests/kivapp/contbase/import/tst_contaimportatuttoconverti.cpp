/*
 * Merges one whole accounting file into another book through ContaImportaTuttoConverti and checks
 * what changes and what stays. Most tests build a source ImportBook, save it in a temporary
 * folder, build a destination book, construct the merge on the destination's engine with the
 * source's path, then call Importa. With Importa(true) the options come from a dialog answered by
 * ImportPrompt; with Importa(false) the test sets params itself first. Smaller tests skip the
 * files and call the mapping and conversion methods on rows made in memory. Text snapshots of
 * tables and base data, taken before a merge, show that a refusal or an undo leaves the book as it
 * was.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/contaimportatuttoconverti.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/import/importbook.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTest>

// Needed so that CartellaAppDes fits in a QVariant: the test data table with a book and a source
// type stores them through addColumn and reads them back with QFETCH.
Q_DECLARE_METATYPE(CartellaAppDes)

namespace {

// Column numbers count per table, so a number may occur twice: 1010 is the date in transactions
// (table 103) and the currency in the rate table (105). MatchColumn belongs to no table until a
// test appends it.
enum : int {
    Account = 1011,
    Description = 1012,
    Cc1 = 1020,
    Opening = 1024,
    Balance = 1025,
    Budget = 1035,
    Prior = 1037,
    Currency = 1050,
    OpeningCurrency = 1051,
    Date = 1010,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
    RateCurrency = 1010,
    RateMultiplier = 1013,
    Rate = 1014,
    RateOpening = 1015,
    RateDate = 1016,
    RateReference = 1018,
    MatchColumn = 4096,
};

// The merge compares these descriptions: a different first number (100 against 110), or 100
// against 110 as the second, is refused. Tests that expect a merge therefore give both books the
// same constant.
const CartellaAppDes doubleEntry(100, 100, 100);
const CartellaAppDes doubleEntryVat(100, 110, 100);
const CartellaAppDes multiCurrency(100, 120, 100);
const CartellaAppDes incomeExpense(110, 100, 100);

// Appends a text column to the accounts table. The name is what the options refer to, while the
// number is MatchColumn whatever the name, so rows can be filled through the same constant in
// either file.
void addMatchColumn(ImportBook& book, const QString& name)
{
    book.table(100)->AppendColonna(TipoColonna(name, MatchColumn, TipoDefCampo(TVC_TESTO), 300));
}

// Builds a row that belongs to no table, for calling the conversion methods directly.
TipoRiga rowOf(const LibroContabile::Riga& fields)
{
    TipoRiga row;
    for (const auto& f : fields)
        row.CampoDatiSet(f.first, f.second);
    return row;
}

// Gives the FillMap methods a list of rows without a book or a file behind it.
RigaList rowsOf(const QList<LibroContabile::Riga>& rows)
{
    RigaList list;
    for (const auto& r : rows)
        list.AddRiga(rowOf(r), true);
    return list;
}

// QMap iterates in ascending key order, so the dump does not depend on the order of insertion.
// Expected lists have to follow that order: ".P1" before "1000", and "A1" before "a1".
QStringList mapDump(const QMap<QString, QString>& map)
{
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << it.key() + QStringLiteral("=") + it.value();
    return out;
}

// Every table of a book, every list, every row, as text.
QStringList everyTable(const ImportBook& book)
{
    QStringList out;
    for (const int id : { 100, 101, 103, 105, 106, 110 }) {
        // Which tables exist depends on the type of book; an id the book does not have is passed
        // over, so one function serves all types.
        KDTabDati* t = book.table(id);
        if (!t)
            continue;
        // Recurring transactions sit in their own list of the same table. Both lists are dumped
        // because the merge can add to either, and an undo has to empty both again.
        for (const int list : { int(KDTabDati::ListaBase), int(RigaList::ListaTemplates) }) {
            const RigaList* rows = t->GetRigheMap(list);
            // The null test sits in the loop condition, so a table without the asked list adds no
            // lines.
            for (int r = 0; rows && r < rows->count(); ++r) {
                QStringList fields;
                for (const ContCampo::Voce c : rows->at(r)->contDati)
                    fields << QStringLiteral("%1=%2").arg(c.ncd).arg(c.valore);
                // Each line starts with table, list and row position, so a row that moved, or went
                // to another list, makes the comparison fail even when its fields are equal.
                out << QStringLiteral("%1/%2/%3: ").arg(id).arg(list).arg(r)
                        + fields.join(QLatin1Char(' '));
            }
        }
    }
    return out;
}

// The order matters to callers: propertiesNeedBothOptions takes only the first four values with
// mid(0, 4), while the undo test compares all seven, including the recheck flag and the two
// differences.
QStringList baseData(const ImportBook& book)
{
    const DatiBaseConta& d = book.motore->datiBaseConta;
    const DatiBaseCartella& c = book.cartella->GetDatiBase();
    return { d.DataInizio, d.DataFine, c.intestazione1, c.intestazione2,
        d.DeveRicalcolareTutto ? "recheck" : "", d.DifferenzaSaldiIniziali.GetAsQString(),
        d.DifferenzaDareAvere.GetAsQString() };
}

// Answers the questions of the merge and records them.
struct Questions
{
    Questions()
    {
        auto owned = std::make_unique<ScriptedUserPrompt>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // is used later to read the recorded questions while the prompt is installed.
        prompt = owned.get();
        IUserPrompt::Set(std::move(owned));
    }
    // Takes the scripted prompt out again so that later tests do not run with it. The object must
    // therefore live through the Importa call and the checks on its questions.
    ~Questions() { IUserPrompt::Set(nullptr); }
    // Texts in the order they were asked. Comparing the whole list with a single expected text
    // also proves that no second question followed.
    QStringList shown() const
    {
        QStringList out;
        for (const auto& q : prompt->Domande())
            out << q.messaggio;
        return out;
    }
    ScriptedUserPrompt* prompt;
};

// Adds amounts given as cell texts in CDecimal, so no binary rounding enters the expected balance.
// The result is text again, which lets calls nest to add three amounts.
QString sum(const QString& a, const QString& b)
{
    CDecimal total(a);
    total += CDecimal(b);
    return total.GetAsQString();
}

} // namespace

// Another whole accounting file merged into a book: the options and where
// they are kept, the conversion of account numbers, what each option takes
// over, the refusals, and the merge undone in one step.
class ContaImportaTuttoConvertiTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is no
    // test: it fills the table for the slot of the same name, which then runs once per row.
    void optionsInXmlAndTheirDefaults();
    void optionsFoundAgainThroughTheRelativePath();
    void matchesKeptInTheSource_data();
    void matchesKeptInTheSource();
    void matchesKeptInTheDestination();
    void accountsDifferingInCaseKeepTheirMatches();
    void accountReferencesConverted_data();
    void accountReferencesConverted();
    void costCentreReferencesConverted_data();
    void costCentreReferencesConverted();
    void columnsOfferedForMatches();
    void incompatibleSourcesRefused_data();
    void incompatibleSourcesRefused();
    void ownFileRefused();
    void protectedRateRowBlocksOnlyWhenAmountsAreReplaced();
    void propertiesNeedBothOptions();
    void amountsSummedIntoConvertedAccounts();
    void missingDestinationAccountAsksForARecheck();
    void rowsAppendedUnprotectedAndRecurringKept();
    void rateRowUpdatedWhateverItsDate();
    void noConversionWithoutAType();
    void matchesInEitherFileGiveTheSameBookAndOneUndoRestoresIt();
    void damagedSourceChangesNothing();
    void matchNamingAMissingAccountAsksForARecheck();
    void incomeExpenseCategoriesConverted();
    void multiCurrencyRowsTakeTheBooksMultiplier();
};

// Each flag is set to the opposite of its default and the type to 2 instead of 0. A field lost by
// ToXml or FromXml would come back with its default and fail the round trip.
void ContaImportaTuttoConvertiTest::optionsInXmlAndTheirDefaults()
{
    const Param_ImportaTutto defaults;
    QVERIFY(defaults.importa_tabMov && defaults.importa_movRicorrenti && defaults.importa_tabBudget
        && defaults.rimpiazza_importiTabConti && defaults.rimpiazza_datiBase);
    QVERIFY(!defaults.convertAccountNumber);
    QCOMPARE(defaults.conversionType, 0);

    Param_ImportaTutto chosen;
    chosen.importa_tabMov = false;
    chosen.importa_movRicorrenti = false;
    chosen.importa_tabBudget = false;
    chosen.rimpiazza_importiTabConti = false;
    chosen.rimpiazza_datiBase = false;
    chosen.convertAccountNumber = true;
    chosen.conversionType = 2;
    chosen.columnAccountsConversion = QStringLiteral("NewNumber");
    chosen.columnCategoriesConversion = QStringLiteral("NewCategory");
    chosen.csDescrizioneParametri = QStringLiteral("merge");
    const QDomNode xml = chosen.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("ImportaTutto"));
    QStringList children;
    for (QDomNode n = xml.firstChild(); !n.isNull(); n = n.nextSibling())
        children << n.nodeName();
    // The options are stored in the book as this XML, so renaming a child element would leave
    // older stored options unread. The comparison pins the names, their number and their order.
    QCOMPARE(children,
        QStringList({ "importa_tabMov", "importa_movRicorrenti", "importa_tabBudget",
            "rimpiazza_importiTabConti", "rimpiazza_datiBase", "convertAccountNumber",
            "conversionType", "columnAccountsConversion", "columnCategoriesConversion",
            "ParametriDlgCC_default" }));
    QCOMPARE(xml.firstChildElement(QStringLiteral("conversionType")).text(), QStringLiteral("2"));

    Param_ImportaTutto back;
    back.FromXml(xml);
    QCOMPARE(back.importa_tabMov, false);
    QCOMPARE(back.importa_movRicorrenti, false);
    QCOMPARE(back.importa_tabBudget, false);
    QCOMPARE(back.rimpiazza_importiTabConti, false);
    QCOMPARE(back.rimpiazza_datiBase, false);
    QCOMPARE(back.convertAccountNumber, true);
    QCOMPARE(back.conversionType, 2);
    QCOMPARE(back.columnAccountsConversion, QStringLiteral("NewNumber"));
    QCOMPARE(back.columnCategoriesConversion, QStringLiteral("NewCategory"));
    QCOMPARE(back.csDescrizioneParametri, QStringLiteral("merge"));

    // An element without children leaves the defaults; a null node too.
    QDomDocument doc;
    Param_ImportaTutto empty;
    empty.FromXml(doc.createElement(QStringLiteral("ImportaTutto")));
    empty.FromXml(QDomNode());
    // text() on the root joins the texts of all its descendants, so this one comparison covers
    // every value written as text.
    QCOMPARE(empty.ToXml().toElement().text(), defaults.ToXml().toElement().text());
}

// Options accepted in the dialog are stored in the book under the source's path relative to the
// book. Three constructions of the merge show when they are found: at the first place, after both
// files moved, and from another folder.
void ContaImportaTuttoConvertiTest::optionsFoundAgainThroughTheRelativePath()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    const QDir docs(folder.filePath(QString()));
    ImportBook source(doubleEntry);
    QVERIFY(source.valido());
    const QString first = docs.filePath(QStringLiteral("a/year.ac2"));
    QVERIFY(source.save(first));
    ImportBook book(doubleEntry);
    QVERIFY(docs.mkpath(QStringLiteral("b")));
    // The book needs a file of its own before the merge, since the source's path is taken relative
    // to it. With both in folder a, the path is just "year.ac2", as the key read below shows.
    QVERIFY(book.cartella->SalvaInFile(docs.filePath(QStringLiteral("a/book.ac2")), false, false));

    ImportPrompt answers;
    // Stands for the user changing the options and accepting the dialog. All three values checked
    // later differ from the defaults, so finding them again cannot be chance.
    answers.accept<Param_ImportaTutto>([](Param_ImportaTutto& p) {
        p.importa_tabBudget = false;
        p.convertAccountNumber = true;
        p.conversionType = 1;
        p.columnAccountsConversion = QStringLiteral("Old");
    });
    {
        ContaImportaTuttoConverti merge(book.motore, first);
        QVERIFY(merge.Importa(true));
    }
    QString stored;
    QVERIFY(book.cartella->SysKey_GetValue(stored, QStringLiteral("IMPORTATUTTOCONVERTI"),
        QStringLiteral("FILENAME_year.ac2"), QString()));
    QVERIFY(stored.contains(QLatin1String("<ImportaTutto>")));

    // Both files moved together: found again.
    QVERIFY(book.cartella->SalvaInFile(docs.filePath(QStringLiteral("b/book.ac2")), false, false));
    const QString moved = docs.filePath(QStringLiteral("b/year.ac2"));
    QVERIFY(QFile::copy(first, moved));
    {
        // The constructor alone reads the stored options into params; Importa is not called here.
        // Book and source now both lie in b, so the relative path is "year.ac2" again and leads to
        // the same key.
        ContaImportaTuttoConverti again(book.motore, moved);
        QCOMPARE(again.params.importa_tabBudget, false);
        QCOMPARE(again.params.conversionType, 1);
        QCOMPARE(again.params.columnAccountsConversion, QStringLiteral("Old"));
    }
    // The same file seen from elsewhere is another path: the defaults.
    ContaImportaTuttoConverti elsewhere(book.motore, first);
    // The book was last saved in b, so the source in a is now "../a/year.ac2" to it, and nothing
    // was stored for that path.
    QCOMPARE(elsewhere.params.importa_tabBudget, true);
    QCOMPARE(elsewhere.params.conversionType, 0);
    QVERIFY(elsewhere.params.columnAccountsConversion.isEmpty());
}

// Here the source's own accounts table holds the matches: a row's account becomes the key and its
// match the value. The account's leading "." or ":" is put before the match exactly once, so "b1"
// and ".b1" under ".a1" both give ".B1".
void ContaImportaTuttoConvertiTest::matchesKeptInTheSource_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("mapped");
    // The key is the account as written, the match upper-cased.
    QTest::newRow("cost centre") << ".a1"
                                 << "b1"
                                 << ".a1=.B1";
    QTest::newRow("prefix already written") << ".a1"
                                            << ".b1"
                                            << ".a1=.B1";
    // Every "." goes before the single prefix is put back: "1.5" becomes "15" and then ".15", not
    // ".1.5".
    QTest::newRow("every prefix character removed") << ".c"
                                                    << "1.5"
                                                    << ".c=.15";
    // Spaces round the match are trimmed before the prefix is added and the case changed: " x1 "
    // gives ":X1".
    QTest::newRow("segment") << ":s1"
                             << " x1 "
                             << ":s1=:X1";
    QTest::newRow("account") << "1000"
                             << "4000"
                             << "1000=4000";
    // An empty match adds no entry at all, so the account keeps its number later instead of being
    // turned into an empty one.
    QTest::newRow("no match") << "1000"
                              << ""
                              << "";
}

void ContaImportaTuttoConvertiTest::matchesKeptInTheSource()
{
    QFETCH(QString, account);
    QFETCH(QString, match);
    QFETCH(QString, mapped);
    ImportBook book(doubleEntry);
    // The named file does not exist here. That does no harm, because the map is filled from the
    // rows passed in and Importa is not called.
    ContaImportaTuttoConverti merge(book.motore, QStringLiteral("other.ac2"));
    // The second row has a match but no account. No expected map mentions it, so every data row
    // also checks that a row without an account is skipped.
    const RigaList rows = rowsOf({ { { Account, account }, { MatchColumn, match } },
        { { Account, "" }, { MatchColumn, "9" } } });
    merge.FillMap_ConversionInfoInSource(rows, MatchColumn);
    QCOMPARE(mapDump(merge.conversionMap).join(QLatin1Char(',')), mapped);
    // No column, no match.
    ContaImportaTuttoConverti none(book.motore, QStringLiteral("other.ac2"));
    // A column number of -1 stands for a match column that was not found, and must leave the map
    // empty even though the rows hold matches.
    none.FillMap_ConversionInfoInSource(rows, -1);
    QVERIFY(none.conversionMap.isEmpty());
}

// The opposite direction: a destination row lists the source numbers it takes over, separated by
// ";". Each listed number becomes a key and the row's own account the value, so several keys may
// share one value.
void ContaImportaTuttoConvertiTest::matchesKeptInTheDestination()
{
    ImportBook book(doubleEntry);
    ContaImportaTuttoConverti merge(book.motore, QStringLiteral("other.ac2"));
    // "1000; 1001 ;" gives two trimmed keys for 2000, and ";; ;" gives none. Under ".P2" both "p1"
    // and ".q1" get the prefix once. Unlike in the source direction, it is the keys that are
    // upper-cased here: "abc" becomes "ABC".
    merge.FillMap_ConversionInfoInDestination(
        rowsOf({ { { Account, "2000" }, { MatchColumn, "1000; 1001 ;" } },
            { { Account, "2100" }, { MatchColumn, ";; ;" } },
            { { Account, ".P2" }, { MatchColumn, "p1;.q1" } },
            { { Account, "2200" }, { MatchColumn, "abc" } } }),
        MatchColumn);
    QCOMPARE(mapDump(merge.conversionMap),
        QStringList({ ".P1=.P2", ".Q1=.P2", "1000=2000", "1001=2000", "ABC=2200" }));
    // References are looked up as written: a source account in lower case
    // does not meet the upper-cased key.
    TipoRiga row = rowOf({ { Debit, "abc" }, { Credit, "1001" } });
    // The conversion changes the row in place, one column per call. A value without an entry in
    // the map stays as it is.
    merge.Converti_Movimenti_ConvertiConto(row, Debit, merge.conversionMap);
    merge.Converti_Movimenti_ConvertiConto(row, Credit, merge.conversionMap);
    QCOMPARE(row.CampoDatiGetString(Debit), QStringLiteral("abc"));
    QCOMPARE(row.CampoDatiGetString(Credit), QStringLiteral("2000"));
}

// Where ids may be in lower case, accounts differing only in case keep
// their own matches.
void ContaImportaTuttoConvertiTest::accountsDifferingInCaseKeepTheirMatches()
{
    ImportBook book(doubleEntry);
    ContaImportaTuttoConverti merge(book.motore, QStringLiteral("other.ac2"));
    // Keys read from the source keep their case. If they were upper-cased, both rows would share
    // the key "A1", and the entries of one account would end up on the other's match.
    merge.FillMap_ConversionInfoInSource(
        rowsOf({ { { Account, "a1" }, { MatchColumn, "5000" } },
            { { Account, "A1" }, { MatchColumn, "6000" } } }),
        MatchColumn);
    QCOMPARE(mapDump(merge.conversionMap), QStringList({ "A1=6000", "a1=5000" }));
    // Both spellings are converted in one row, which shows that the lookup keeps the case as well
    // as the map does.
    TipoRiga row = rowOf({ { Debit, "a1" }, { Credit, "A1" } });
    merge.Converti_Movimenti_ConvertiConto(row, Debit, merge.conversionMap);
    merge.Converti_Movimenti_ConvertiConto(row, Credit, merge.conversionMap);
    QCOMPARE(row.CampoDatiGetString(Debit), QStringLiteral("5000"));
    QCOMPARE(row.CampoDatiGetString(Credit), QStringLiteral("6000"));
}

void ContaImportaTuttoConvertiTest::accountReferencesConverted_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("converted");
    // The reference is split at the colon and each part is looked up on its own, the segment
    // together with its colon: "1000" gives "4000", ":A1" gives ":X1", joined again to "4000:X1".
    QTest::newRow("account and segment") << "1000:A1"
                                         << "4000:X1";
    // The map has no ":B2", so that part is kept while the account before it is still converted.
    QTest::newRow("segment without match") << "1000:B2"
                                           << "4000:B2";
    // The brackets take no part in the lookup and are put back round the result.
    QTest::newRow("commented") << "[1000]"
                               << "[4000]";
    QTest::newRow("plain") << "1000"
                           << "4000";
    // Looked up as written: "a1" is not "A1".
    QTest::newRow("written in lower case") << "a1"
                                           << "a1";
    // Without a colon, "A1" is an account and meets the key "A1", not ":A1". Hence "Z9" and not
    // "X1".
    QTest::newRow("written in upper case") << "A1"
                                           << "Z9";
    QTest::newRow("no match") << "2000"
                              << "2000";
    QTest::newRow("empty") << ""
                           << "";
}

void ContaImportaTuttoConvertiTest::accountReferencesConverted()
{
    QFETCH(QString, value);
    QFETCH(QString, converted);
    ImportBook book(doubleEntry);
    // The expected values count on the colon as separator. If the minus sign were set as segment
    // separator they would not hold, so this is checked before anything is converted.
    QVERIFY(!book.motore->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti);
    ContaImportaTuttoConverti merge(book.motore, QStringLiteral("other.ac2"));
    // "A1" is in the map both as a segment and as an account, with different targets, so mixing up
    // the two kinds of key would show in the result.
    QMap<QString, QString> map { { "1000", "4000" }, { ":A1", ":X1" }, { "A1", "Z9" } };
    TipoRiga row = rowOf({ { Debit, value } });
    merge.Converti_Movimenti_ConvertiConto(row, Debit, map);
    QCOMPARE(row.CampoDatiGetString(Debit), converted);
}

// Transactions hold cost centres without a prefix, and the column decides which prefix is used for
// the lookup: "." for 1020 and "," for 1021. The prefix of the match is dropped again before the
// value is written.
void ContaImportaTuttoConvertiTest::costCentreReferencesConverted_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("converted");
    // The sign stays outside the lookup: "-X" is looked up as ".X", finds ".Y" and is written as
    // "-Y".
    QTest::newRow("negative") << int(Cc1) << "-X"
                              << "-Y";
    QTest::newRow("commented") << int(Cc1) << "[X]"
                               << "[Y]";
    QTest::newRow("plain") << int(Cc1) << "X"
                           << "Y";
    QTest::newRow("no match") << int(Cc1) << "W"
                              << "W";
    // The map used by the test has entries with "." and "," only, so column 1022 finds nothing and
    // keeps its value.
    QTest::newRow("other level") << 1022 << "X"
                                 << "X";
    // The same "X" gives "V" here and "Y" in column 1020, because ",X" and ".X" are separate keys.
    QTest::newRow("cost centre 2") << 1021 << "X"
                                   << "V";
    QTest::newRow("cost centre in lower case") << 1021 << "x"
                                               << "x";
    // Called on a column that holds no cost centre, the method leaves the value alone, even if the
    // text equals a known cost centre.
    QTest::newRow("no cost centre column") << int(Debit) << "X"
                                           << "X";
}

void ContaImportaTuttoConvertiTest::costCentreReferencesConverted()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, converted);
    ImportBook book(doubleEntry);
    ContaImportaTuttoConverti merge(book.motore, QStringLiteral("other.ac2"));
    QMap<QString, QString> map { { ".X", ".Y" }, { ",X", ",V" } };
    // The column under test comes from the data row, so the same map serves every level.
    TipoRiga row = rowOf({ { column, value } });
    merge.Converti_Movimenti_ConvertiCC(row, column, map);
    QCOMPARE(row.CampoDatiGetString(column), converted);
}

void ContaImportaTuttoConvertiTest::columnsOfferedForMatches()
{
    ImportBook book(doubleEntry);
    KDTabDati* accounts = book.table(100);
    TipoColonna text(QStringLiteral("NewNumber"), 4096, TipoDefCampo(TVC_TESTO), 300);
    text.SetDescrizione(QStringLiteral("New number"));
    accounts->AppendColonna(text);
    // A number column cannot hold account numbers as matches and must not be offered, though its
    // column number lies next to the accepted one.
    accounts->AppendColonna(
        TipoColonna(QStringLiteral("Amount2"), 4097, TipoDefCampo(TVC_NUMERO), 300));
    // A second column with the same name but another number. Options store the name only, so two
    // entries could not be told apart; the name may appear once.
    TipoColonna again(QStringLiteral("NewNumber"), 4098, TipoDefCampo(TVC_TESTO), 300);
    accounts->AppendColonna(again);
    // A text column like the first but numbered 8192, which lies beyond the numbers accepted for
    // the list.
    accounts->AppendColonna(
        TipoColonna(QStringLiteral("Beyond"), 8192, TipoDefCampo(TVC_TESTO), 300));
    KivPairModel list;
    ContaImportaTuttoConverti::CreaListaColonnePerAlias(accounts, list);
    // A null table must add nothing and leave the entries already in the list. This call comes
    // second so that the checks below would notice a list that had been cleared.
    ContaImportaTuttoConverti::CreaListaColonnePerAlias(nullptr, list);
    QStringList keys;
    for (int i = 0; i < list.rowCount(); ++i)
        keys << list.kivGetKey(i);
    QCOMPARE(keys.count(QStringLiteral("NewNumber")), 1);
    QVERIFY(!keys.contains(QStringLiteral("Amount2")));
    QVERIFY(!keys.contains(QStringLiteral("Beyond")));
    // Of the program's own columns only Text ones numbered 1028 or 1350.
    QVERIFY(!keys.contains(QStringLiteral("Account")));
    // The key is the bare column name, which is what the options store. The shown value puts the
    // description first and the name in brackets after it.
    QCOMPARE(list.kivGetValue(list.kivFindRowFromKey(QStringLiteral("NewNumber"))),
        QStringLiteral("New number [NewNumber]"));
}

void ContaImportaTuttoConvertiTest::incompatibleSourcesRefused_data()
{
    QTest::addColumn<CartellaAppDes>("book");
    QTest::addColumn<CartellaAppDes>("other");
    QTest::newRow("income and expense into double entry") << doubleEntry << incomeExpense;
    QTest::newRow("double entry into income and expense") << incomeExpense << doubleEntry;
    QTest::newRow("with and without VAT") << doubleEntry << doubleEntryVat;
}

// The refusal has to come before the options dialog and before any change to the book: no dialog
// is counted, the tables are equal and the undo list is empty.
void ContaImportaTuttoConvertiTest::incompatibleSourcesRefused()
{
    QFETCH(CartellaAppDes, book);
    QFETCH(CartellaAppDes, other);
    OutsideTempFolder folder;
    ImportBook source(other);
    QVERIFY(source.valido());
    // The source holds an opening amount for account 1000 that differs from the book's, and a
    // transaction too, so a merge that went ahead even partly would change the snapshot.
    source.add(100, { { Account, "1000" }, { Opening, "5.00" } });
    source.add(103, { { Date, "20240105" }, { Debit, "1000" }, { Amount, "10.00" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook destination(book);
    destination.add(100, { { Account, "1000" }, { Opening, "1.00" } });
    const QStringList before = everyTable(destination);
    // Both prompts have to be in place before Importa runs: one records message boxes, the other
    // counts option dialogs.
    Questions questions;
    ImportPrompt answers;
    ContaImportaTuttoConverti merge(destination.motore, file);
    QVERIFY(!merge.Importa(true));
    QCOMPARE(questions.shown(),
        QStringList({ "Applications incompatible: impossible to proceed with import or merge." }));
    // An information box, not a critical one.
    QCOMPARE(questions.prompt->Domande().first().tipo, ScriptedUserPrompt::TipoInformation);
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(everyTable(destination), before);
    QCOMPARE(destination.undoCount(), 0);
}

void ContaImportaTuttoConvertiTest::ownFileRefused()
{
    OutsideTempFolder folder;
    const QString file = folder.filePath(QStringLiteral("book.ac2"));
    {
        // The inner scope ends the life of the book that wrote the file before the same file is
        // opened again below.
        ImportBook saved(doubleEntry);
        saved.add(100, { { Account, "1000" }, { Opening, "5.00" } });
        saved.add(103, { { Date, "20240105" }, { Debit, "1000" }, { Amount, "10.00" } });
        QVERIFY(saved.save(file));
    }
    ImportBook holder(doubleEntry);
    // Opened through the manager of another book, so that the engine under test really was read
    // from the path that is then given to the merge.
    KivCartella* open = holder.manager.LeggiDaFile(file, QString(), false);
    QVERIFY(open);
    auto* engine = qobject_cast<ContBase*>(open->GetKivAction());
    QVERIFY(engine);
    const int rows = engine->tabMov->GetNrRighe();
    Questions questions;
    ImportPrompt answers;
    {
        ContaImportaTuttoConverti merge(engine, file);
        QVERIFY(!merge.Importa(true));
    }
    QCOMPARE(questions.shown(), QStringList({ "Impossible to merge file with itself" }));
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(engine->tabMov->GetNrRighe(), rows);
    QCOMPARE(open->GetStoriaUndo().GetUndoCount(), 0);
    // This document was opened by hand and is released by hand. The merge built on its engine has
    // gone out of scope by then and cannot refer to a released book.
    holder.manager.RilasciaKivCartella(open, false);
}

// With the amounts replaced, the rate table would have to be edited, so a protected row in it
// stops the whole merge before any change. With the amounts kept, the row is not touched and the
// merge goes through.
void ContaImportaTuttoConvertiTest::protectedRateRowBlocksOnlyWhenAmountsAreReplaced()
{
    for (const bool replace : { true, false }) {
        OutsideTempFolder folder;
        ImportBook source(multiCurrency);
        // The test adds no rates to the source: the block depends on the protected row in the book
        // and on the option alone.
        source.add(103, { { Date, "20240105" }, { Debit, "1000" }, { Amount, "10.00" } });
        const QString file = folder.filePath(QStringLiteral("other.ac2"));
        QVERIFY(source.save(file));
        ImportBook book(multiCurrency);
        book.add(105, { { RateCurrency, "EUR" }, { RateMultiplier, "1" }, { Rate, "0.9" } });
        book.table(105)->GetRigheMap(KDTabDati::ListaBase)->listaRighe[0]->protezione
            = TipoRiga::Protetta;
        const QStringList before = everyTable(book);
        ContaImportaTuttoConverti merge(book.motore, file);
        merge.params.rimpiazza_importiTabConti = replace;
        const bool done = merge.Importa(false);
        const QString at = replace ? QStringLiteral("replacing") : QStringLiteral("keeping");
        // Success is expected exactly when nothing is replaced, so one check serves both passes;
        // the text says which pass failed.
        QVERIFY2(done == !replace, qPrintable(at));
        if (replace) {
            QCOMPARE(everyTable(book), before);
            QCOMPARE(book.undoCount(), 0);
            QVERIFY(book.messageTexts().contains(
                QStringLiteral("Protected rows: cannot delete or edit=")));
        } else {
            // The book started without transactions, so the one row is the source's and shows that
            // the merge did its work.
            QCOMPARE(book.table(103)->GetNrRighe(), 1);
        }
    }
}

// Start and end date and the two headers are taken from the source only if both options are on.
// Each of the other three combinations must leave the book's own values.
void ContaImportaTuttoConvertiTest::propertiesNeedBothOptions()
{
    const struct
    {
        bool amounts;
        bool properties;
    } cases[] = { { true, true }, { true, false }, { false, true }, { false, false } };
    for (const auto& c : cases) {
        OutsideTempFolder folder;
        ImportBook source(doubleEntry);
        source.motore->datiBaseConta.DataInizio = QStringLiteral("20250101");
        source.motore->datiBaseConta.DataFine = QStringLiteral("20251231");
        source.cartella->GetDatiBase().intestazione1 = QStringLiteral("Source Ltd");
        source.cartella->GetDatiBase().intestazione2 = QStringLiteral("2025");
        source.cartella->SysKey_SetSysKeyConValoriVariabili();
        const QString file = folder.filePath(QStringLiteral("other.ac2"));
        QVERIFY(source.save(file));
        ImportBook book(doubleEntry);
        book.motore->datiBaseConta.DataInizio = QStringLiteral("20240101");
        book.motore->datiBaseConta.DataFine = QStringLiteral("20241231");
        book.cartella->GetDatiBase().intestazione1 = QStringLiteral("Mine");
        book.cartella->GetDatiBase().intestazione2 = QStringLiteral("2024");
        ContaImportaTuttoConverti merge(book.motore, file);
        merge.params.rimpiazza_importiTabConti = c.amounts;
        merge.params.rimpiazza_datiBase = c.properties;
        QVERIFY(merge.Importa(false));
        const QStringList expected = c.amounts && c.properties
            ? QStringList({ "20250101", "20251231", "Source Ltd", "2025" })
            : QStringList({ "20240101", "20241231", "Mine", "2024" });
        // Only the four properties are compared. The recheck flag and the differences that follow
        // in the list are no concern of this test.
        QCOMPARE(baseData(book).mid(0, 4), expected);
    }
}

void ContaImportaTuttoConvertiTest::amountsSummedIntoConvertedAccounts()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    addMatchColumn(source, QStringLiteral("NewNumber"));
    // Two source accounts lead to 4000. Opening is 10.00 + 5.25 = 15.25 and budget 3.00 + 2.00 =
    // 5.00, while the prior year has 1.50 from the first account alone.
    source.add(100,
        { { Account, "1000" }, { Opening, "10.00" }, { Budget, "3.00" }, { Prior, "1.50" },
            { MatchColumn, "4000" } });
    source.add(100,
        { { Account, "1001" }, { Opening, "5.25" }, { Budget, "2.00" }, { MatchColumn, "4000" } });
    // No amounts and no destination: passed over without a word.
    source.add(100, { { Account, "1002" }, { MatchColumn, "4999" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    // The opening 99.00 and the prior year 8.00 have to vanish: amounts from the source are added
    // to each other, not to what the book held.
    book.add(100, { { Account, "4000" }, { Opening, "99.00" }, { Prior, "8.00" } });
    book.add(100, { { Account, "4001" }, { Opening, "7.00" }, { Budget, "4.00" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    merge.params.convertAccountNumber = true;
    merge.params.conversionType = 2;
    merge.params.columnAccountsConversion = QStringLiteral("NewNumber");
    QVERIFY(merge.Importa(false));
    // The options give a name only. Importa looks it up in the source's accounts table and keeps
    // the number found.
    QCOMPARE(merge.accountsConversionColumn, int(MatchColumn));
    KDTabDati* accounts = book.table(100);
    // Compared as decimals, so the number of digits in the cell text does not matter.
    QVERIFY(CDecimal(book.cella(accounts, 0, Opening)) == CDecimal(QStringLiteral("15.25")));
    QVERIFY(CDecimal(book.cella(accounts, 0, Budget)) == CDecimal(QStringLiteral("5.00")));
    QVERIFY(CDecimal(book.cella(accounts, 0, Prior)) == CDecimal(QStringLiteral("1.50")));
    // Not filled by the source: empty.
    QCOMPARE(book.cella(accounts, 1, Opening), QString());
    QCOMPARE(book.cella(accounts, 1, Budget), QString());
    QVERIFY(!book.motore->datiBaseConta.DeveRicalcolareTutto);
    for (const QString& m : book.messageTexts())
        QVERIFY2(!m.contains(QLatin1String("No destination account")), qPrintable(m));
}

// An account that has an amount but no counterpart in the book does not stop the merge. It leaves
// a message and sets the recheck flag, since its 4.00 could not be placed anywhere.
void ContaImportaTuttoConvertiTest::missingDestinationAccountAsksForARecheck()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    source.add(100, { { Account, "1000" }, { Opening, "10.00" } });
    source.add(100, { { Account, "3000" }, { Opening, "4.00" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    book.add(100, { { Account, "1000" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    QVERIFY(merge.Importa(false));
    QVERIFY(book.messageTexts().contains(
        QStringLiteral("3000=No destination account found for account in source file")));
    QVERIFY(book.motore->datiBaseConta.DeveRicalcolareTutto);
    // The accounts that do have a counterpart still get their amounts in the same run.
    QVERIFY(CDecimal(book.cella(book.table(100), 0, Opening)) == CDecimal(QStringLiteral("10")));
}

void ContaImportaTuttoConvertiTest::rowsAppendedUnprotectedAndRecurringKept()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    source.add(100, { { Account, "1000" } });
    source.add(100, { { Account, "2000" } });
    source.add(103,
        { { Date, "20240105" }, { Description, "locked" }, { Debit, "1000" }, { Credit, "2000" },
            { Amount, "10.00" } });
    // Locked on the row itself after it was added, so the saved file holds a locked transaction.
    source.table(103)->GetRigheMap(KDTabDati::ListaBase)->listaRighe[0]->protezione
        = TipoRiga::Bloccata;
    // Recurring rows go to the template list of the same table, so this one does not count among
    // the ordinary transactions.
    source.table(103)
        ->GetRigheMap(RigaList::ListaTemplates)
        ->AddRiga(rowOf({ { Description, "monthly" }, { Debit, "1000" }, { Credit, "2000" },
                      { Amount, "3.00" } }),
            true);
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    book.add(100, { { Account, "1000" } });
    book.add(100, { { Account, "2000" } });
    book.add(103,
        { { Date, "20240101" }, { Description, "mine" }, { Debit, "1000" }, { Credit, "2000" },
            { Amount, "1.00" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    QVERIFY(merge.Importa(false));
    KDTabDati* transactions = book.table(103);
    // The rows of the source are appended after the book's own, without sorting them in by date.
    QCOMPARE(book.column(103, Description), QStringList({ "mine", "locked" }));
    // The whole table is tested: the lock on the source row must not come along, or the user could
    // not edit it in this book.
    QVERIFY(!transactions->RigheProtette(0, transactions->GetNrRighe()));
    const RigaList* recurring = transactions->GetRigheMap(RigaList::ListaTemplates);
    QCOMPARE(recurring->count(), 1);
    QCOMPARE(recurring->at(0)->CampoDatiGetString(Description), QStringLiteral("monthly"));
    // The appended rows were posted: the recalculated balance counts them,
    // not the recurring row.
    QVERIFY(CDecimal(book.cella(book.table(100), 0, Balance)) == CDecimal(QStringLiteral("11")));
}

// The book's row has a date and the source's has none, yet both name EUR against CHF. That is
// enough for the rate and the opening rate to be taken over.
void ContaImportaTuttoConvertiTest::rateRowUpdatedWhateverItsDate()
{
    OutsideTempFolder folder;
    ImportBook source(multiCurrency);
    source.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    source.add(105,
        { { RateCurrency, "EUR" }, { RateReference, "CHF" }, { RateMultiplier, "1" },
            { Rate, "0.95" }, { RateOpening, "0.93" } });
    // USD has no row in the book. Rates are only updated, not added, so the row count below must
    // stay at 1.
    source.add(105,
        { { RateCurrency, "USD" }, { RateReference, "CHF" }, { RateMultiplier, "1" },
            { Rate, "0.80" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(multiCurrency);
    book.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    book.add(105,
        { { RateCurrency, "EUR" }, { RateReference, "CHF" }, { RateDate, "20240630" },
            { RateMultiplier, "1" }, { Rate, "0.90" }, { RateOpening, "0.91" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    QVERIFY(merge.Importa(false));
    QCOMPARE(book.table(105)->GetNrRighe(), 1);
    QVERIFY(CDecimal(book.cella(book.table(105), 0, Rate)) == CDecimal(QStringLiteral("0.95")));
    QVERIFY(
        CDecimal(book.cella(book.table(105), 0, RateOpening)) == CDecimal(QStringLiteral("0.93")));
}

void ContaImportaTuttoConvertiTest::noConversionWithoutAType()
{
    // Conversion takes both the flag and a type. One pass has the flag with type 0, the other type
    // 2 without the flag; the column name is set in both and is not enough by itself.
    for (const bool convert : { true, false }) {
        OutsideTempFolder folder;
        ImportBook source(doubleEntry);
        addMatchColumn(source, QStringLiteral("NewNumber"));
        source.add(100, { { Account, "1000" }, { MatchColumn, "4000" } });
        source.add(103, { { Date, "20240105" }, { Debit, "1000" }, { Amount, "10.00" } });
        const QString file = folder.filePath(QStringLiteral("other.ac2"));
        QVERIFY(source.save(file));
        ImportBook book(doubleEntry);
        book.add(100, { { Account, "4000" } });
        ContaImportaTuttoConverti merge(book.motore, file);
        merge.params.convertAccountNumber = convert;
        merge.params.conversionType = convert ? 0 : 2;
        merge.params.columnAccountsConversion = QStringLiteral("NewNumber");
        QVERIFY(merge.Importa(false));
        QVERIFY(merge.conversionMap.isEmpty());
        // The reference keeps "1000" although the book only knows 4000, since no map was built.
        QCOMPARE(book.column(103, Debit), QStringList({ "1000" }));
    }
}

// Runs the same merge twice, with the matches read from the source (type 2) and from the
// destination (type 1), and expects equal books. Each run also checks that one undo brings back
// the state before.
void ContaImportaTuttoConvertiTest::matchesInEitherFileGiveTheSameBookAndOneUndoRestoresIt()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    addMatchColumn(source, QStringLiteral("NewNumber"));
    // "A100" and "a100" both become A100, so 1000 and 1001 are joined in one account. "q1" under
    // ".P1" becomes ".Q1". The order matters: rows 0 and 1 are addressed by position further down.
    const QList<QPair<QString, QString>> chart = { { "1000", "A100" }, { "1001", "a100" },
        { "1020", "A120" }, { "3000", "A300" }, { ".P1", "q1" } };
    for (const auto& a : chart)
        source.add(100, { { Account, a.first }, { MatchColumn, a.second } });
    source.table(100)
        ->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe[0]
        ->CampoDatiSet(Opening, QStringLiteral("100.00"));
    source.table(100)
        ->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe[1]
        ->CampoDatiSet(Opening, QStringLiteral("20.00"));
    source.add(103,
        { { Date, "20240105" }, { Debit, "1000" }, { Credit, "3000" }, { Amount, "50.00" },
            { Cc1, "P1" } });
    source.add(103,
        { { Date, "20240106" }, { Debit, "1001" }, { Credit, "1020" }, { Amount, "7.00" },
            { Cc1, "-P1" } });
    source.add(
        103, { { Date, "20240107" }, { Debit, "[1020]" }, { Credit, "1000" }, { Amount, "2.00" } });
    // Computes the source's balances before it is saved, because the expected balance below is
    // built from them.
    source.motore->RicalcolaTutto();
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    // Reads from the source book still in memory; the row is the position in the chart, so 0 is
    // account 1000 and 1 is account 1001.
    const auto sourceBalance
        = [&](int row) { return source.cella(source.table(100), row, Balance); };

    QList<QStringList> results;
    for (const int type : { 2, 1 }) {
        ImportBook book(doubleEntry);
        // Added in both runs, though only type 1 reads it. Otherwise the dumps of the two books
        // would differ in this column and could not be compared.
        addMatchColumn(book, QStringLiteral("OldNumbers"));
        // These lists say the same as the source's match column, seen from the other side. Stray
        // spaces and a trailing ";" are put in on purpose, and "P1" lacks its prefix.
        book.add(100, { { Account, "A100" }, { MatchColumn, "1000;1001" } });
        book.add(100, { { Account, "A120" }, { MatchColumn, " 1020 ;" } });
        book.add(100, { { Account, "A300" }, { MatchColumn, "3000" } });
        book.add(100, { { Account, ".Q1" }, { MatchColumn, "P1" } });
        book.add(103,
            { { Date, "20240101" }, { Debit, "A100" }, { Credit, "A300" }, { Amount, "1.00" } });
        book.motore->datiBaseConta.DataInizio = QStringLiteral("20240101");
        book.cartella->GetDatiBase().intestazione1 = QStringLiteral("Mine");
        // Recalculated before the snapshots are taken, so the undo has to bring back the computed
        // columns too.
        book.motore->RicalcolaTutto();
        const QStringList tablesBefore = everyTable(book);
        const QStringList dataBefore = baseData(book);
        // The balance of A100 from the book's own transaction, kept because the merge adds the
        // source's movements to it.
        const QString mineA100 = book.cella(book.table(100), 0, Balance);

        ContaImportaTuttoConverti merge(book.motore, file);
        merge.params.convertAccountNumber = true;
        merge.params.conversionType = type;
        merge.params.columnAccountsConversion
            = type == 2 ? QStringLiteral("NewNumber") : QStringLiteral("OldNumbers");
        QVERIFY(merge.Importa(false));
        const QString at = QStringLiteral("type %1").arg(type);
        QVERIFY2(!book.motore->datiBaseConta.DeveRicalcolareTutto, qPrintable(at));
        // The first entry is the book's own transaction, the other three come from the source. The
        // bracketed account is converted and keeps its brackets.
        QCOMPARE(book.column(103, Debit), QStringList({ "A100", "A100", "A100", "[A120]" }));
        QCOMPARE(book.column(103, Credit), QStringList({ "A300", "A300", "A120", "A100" }));
        // The sign of "-P1" survives the conversion to "-Q1".
        QCOMPARE(book.column(103, Cc1), QStringList({ "", "Q1", "-Q1", "" }));
        // The converted account holds its own balance and the sum of its
        // source accounts'.
        QVERIFY2(CDecimal(book.cella(book.table(100), 0, Balance))
                == CDecimal(sum(sum(sourceBalance(0), sourceBalance(1)), mineA100)),
            qPrintable(at + QLatin1Char(' ') + book.cella(book.table(100), 0, Balance)));
        // A100 had no opening amount, so it now holds the sum of its two sources: 100.00 + 20.00.
        QVERIFY2(
            CDecimal(book.cella(book.table(100), 0, Opening)) == CDecimal(QStringLiteral("120")),
            qPrintable(at));
        const QStringList converted = everyTable(book);
        results << converted;

        // However many tables the merge touches, it must be one entry in the undo list, or a
        // single undo would leave the book half merged.
        QCOMPARE(book.undoCount(), 1);
        QCOMPARE(book.cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Merge files"));
        QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
        // Covers the amounts, the appended rows and the computed columns; the next check does the
        // same for dates, headers, recheck flag and differences.
        QCOMPARE(everyTable(book), tablesBefore);
        QCOMPARE(baseData(book), dataBefore);
    }
    QCOMPARE(results.at(0), results.at(1));
}

// A file cut in half, a file of meaningless bytes and a path without a file must each end in a
// plain false: no dialog, no change to the tables and no undo entry.
void ContaImportaTuttoConvertiTest::damagedSourceChangesNothing()
{
    OutsideTempFolder folder;
    ImportBook saved(doubleEntry);
    saved.add(103, { { Date, "20240105" }, { Debit, "1000" }, { Amount, "10.00" } });
    const QString good = folder.filePath(QStringLiteral("good.ac2"));
    QVERIFY(saved.save(good));
    QFile in(good);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    in.close();
    const QString damaged = folder.filePath(QStringLiteral("damaged.ac2"));
    // Keeps the first half of a valid file, so its beginning looks right and the damage only shows
    // further in.
    QVERIFY(writeText(damaged, bytes.left(bytes.size() / 2)));
    const QString garbage = folder.filePath(QStringLiteral("garbage.ac2"));
    QVERIFY(writeText(garbage, QByteArray(4096, '\x7f')));
    for (const QString& file : { damaged, garbage, folder.filePath(QStringLiteral("none.ac2")) }) {
        ImportBook book(doubleEntry);
        book.add(100, { { Account, "1000" }, { Opening, "1.00" } });
        const QStringList before = everyTable(book);
        ImportPrompt answers;
        ContaImportaTuttoConverti merge(book.motore, file);
        QVERIFY2(!merge.Importa(true), qPrintable(file));
        QCOMPARE(answers.asked(), 0);
        QCOMPARE(everyTable(book), before);
        QCOMPARE(book.undoCount(), 0);
    }
}

void ContaImportaTuttoConvertiTest::matchNamingAMissingAccountAsksForARecheck()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    addMatchColumn(source, QStringLiteral("NewNumber"));
    // The match leads to 9999, which the book does not have, while the account carries an amount
    // that now has nowhere to go.
    source.add(100, { { Account, "1000" }, { Opening, "10.00" }, { MatchColumn, "9999" } });
    // Three spaces are trimmed to nothing and count as no match, so 1001 must reach the book's
    // account of the same number.
    source.add(100, { { Account, "1001" }, { Opening, "2.00" }, { MatchColumn, "   " } });
    source.add(103, { { Date, "20240105" }, { Debit, "1000" }, { Amount, "10.00" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    book.add(100, { { Account, "1001" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    merge.params.convertAccountNumber = true;
    merge.params.conversionType = 2;
    merge.params.columnAccountsConversion = QStringLiteral("NewNumber");
    QVERIFY(merge.Importa(false));
    // The match is taken as written: the reference follows it.
    QCOMPARE(book.column(103, Debit), QStringList({ "9999" }));
    // The message names the account as numbered in the source, 1000, and not the number it was
    // matched with.
    QVERIFY(book.messageTexts().contains(
        QStringLiteral("1000=No destination account found for account in source file")));
    QVERIFY(book.motore->datiBaseConta.DeveRicalcolareTutto);
    // A blank match is no match: the account keeps its number and amount.
    QVERIFY(CDecimal(book.cella(book.table(100), 0, Opening)) == CDecimal(QStringLiteral("2")));
}

void ContaImportaTuttoConvertiTest::incomeExpenseCategoriesConverted()
{
    // In this type of book the transaction columns 1350 to 1352 mean something else than in double
    // entry, so Debit, Credit and Amount from above are not used here.
    enum : int { Category = 1350, Income = 1351, Expenses = 1352, IeAccount = 1357 };
    OutsideTempFolder folder;
    ImportBook source(incomeExpense);
    QVERIFY(source.valido());
    QVERIFY(source.table(101));
    addMatchColumn(source, QStringLiteral("NewNumber"));
    // Categories have their own table, 101, and their own match column. It may share the number
    // 4096 with the one in table 100, since numbers count per table.
    source.table(101)->AppendColonna(
        TipoColonna(QStringLiteral("NewCategory"), MatchColumn, TipoDefCampo(TVC_TESTO), 300));
    // Ids as a book of upper-case ids holds them.
    source.add(100, { { Account, "BANK" }, { Opening, "50.00" }, { MatchColumn, "B1" } });
    source.add(101, { { Account, "FOOD" }, { Budget, "30.00" }, { MatchColumn, "F1" } });
    source.add(103,
        { { Date, "20240105" }, { IeAccount, "BANK" }, { Category, "FOOD" },
            { Expenses, "12.00" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(incomeExpense);
    book.add(100, { { Account, "B1" } });
    book.add(101, { { Account, "F1" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    merge.params.convertAccountNumber = true;
    merge.params.conversionType = 2;
    merge.params.columnAccountsConversion = QStringLiteral("NewNumber");
    // The categories column is chosen separately from the accounts column, and Importa finds its
    // number in table 101.
    merge.params.columnCategoriesConversion = QStringLiteral("NewCategory");
    QVERIFY(merge.Importa(false));
    QCOMPARE(merge.categoriesConversionColumn, int(MatchColumn));
    // One transaction refers to both tables: its account is converted by the matches of table 100
    // and its category by those of table 101.
    QCOMPARE(book.column(103, IeAccount), QStringList({ "B1" }));
    QCOMPARE(book.column(103, Category), QStringList({ "F1" }));
    QVERIFY(CDecimal(book.cella(book.table(100), 0, Opening)) == CDecimal(QStringLiteral("50")));
    QVERIFY(CDecimal(book.cella(book.table(101), 0, Budget)) == CDecimal(QStringLiteral("30")));
    QVERIFY(!book.motore->datiBaseConta.DeveRicalcolareTutto);
}

// A multiplier in a merged transaction has to agree with the rate table of the book it arrives in,
// not with that of the file it came from.
void ContaImportaTuttoConvertiTest::multiCurrencyRowsTakeTheBooksMultiplier()
{
    enum : int { ExchangeCurrency = 1370, ExchangeMultiplier = 1373 };
    OutsideTempFolder folder;
    ImportBook source(multiCurrency);
    source.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    source.add(105, { { RateCurrency, "EUR" }, { RateMultiplier, "1" }, { Rate, "0.95" } });
    source.add(103,
        { { Date, "20240105" }, { ExchangeCurrency, "EUR" }, { ExchangeMultiplier, "1" },
            { Amount, "10.00" } });
    // The book has no rate row for XYZ, so there is nothing to take a multiplier from.
    source.add(103,
        { { Date, "20240106" }, { ExchangeCurrency, "XYZ" }, { ExchangeMultiplier, "7" },
            { Amount, "1.00" } });
    const QString file = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(multiCurrency);
    book.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    // The same rate as in the source, written per 100 instead of per 1: 95 for 100 is 0.95 for 1.
    book.add(105, { { RateCurrency, "EUR" }, { RateMultiplier, "100" }, { Rate, "95" } });
    ContaImportaTuttoConverti merge(book.motore, file);
    // Keeps the book's rate row out of the merge. With amounts replaced, the source's rates would
    // be taken over and the difference between the two tables could be lost.
    merge.params.rimpiazza_importiTabConti = false;
    QVERIFY(merge.Importa(false));
    // The book's rate row gives its multiplier; without one the source's stays.
    QCOMPARE(book.column(103, ExchangeMultiplier), QStringList({ "100", "7" }));
}

// Enters the class in the test registry. The moc file included after it is needed because a class
// with Q_OBJECT is declared in this source file and not in a header.
KIVARA_REGISTER_TEST(ContaImportaTuttoConvertiTest)
#include "tst_contaimportatuttoconverti.moc"
