/*
 * Checks the helpers of AppExtention that work on rows, columns, amounts and dates. Small builders
 * make row lists from short literals; where a helper also accepts a table, a document with table
 * 100 is built and the same rows are copied into its base list, so both forms must give the same
 * answer. The input goes through the helper, and the returned value or the changed list is
 * compared with fixed results. Data-driven tests take their cases from the function of the same
 * name ending in _data. The field numbers passed to a helper must match those the builders fill.
 */
#include "base/document/datibasecartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "tests/support/documentbuilder.h"

#include <QMap>
#include <QTest>

namespace {

// Group code in 1010, belongs-to in 1014.
RigaList groupRows(const QList<QPair<QString, QString>>& groups)
{
    RigaList righe;
    for (const auto& g : groups) {
        TipoRiga r;
        // An empty code makes a row that defines no group but can still belong to one, as an
        // account does.
        r.CampoDatiSet(1010, g.first);
        r.CampoDatiSet(1014, g.second);
        righe.AddRiga(r, true);
    }
    return righe;
}

RigaList dateRows(const QStringList& dates)
{
    RigaList righe;
    for (const QString& d : dates) {
        TipoRiga r;
        r.CampoDatiSet(1000, d);
        // This second field keeps a row with an empty date from counting as a row without user
        // data, which some helpers skip. It lets the tests tell "no date" from "no data".
        r.CampoDatiSet(1001, QStringLiteral("data"));
        righe.AddRiga(r, true);
    }
    return righe;
}

QStringList column(const RigaList& righe, int ncd)
{
    QStringList valori;
    for (int i = 0; i < righe.count(); ++i) {
        // Declared inside the loop, so a cell that yields nothing gives an empty text and not the
        // value of the row before.
        QString v;
        righe.CampoDatiGet(i, ncd, v);
        valori.append(v);
    }
    return valori;
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which it calls first to
// fill the table of cases for their partner. Renaming one of a pair without the other separates
// the test from its cases.
class AppExtentionTest : public QObject
{
    Q_OBJECT

private slots:
    void appendsTheBaseColumns();
    void groupPathsRunTopGroupFirst();
    void groupPathsOfLoopsAreFollowedOnceAround();
    void membershipFollowsTheParents();
    void largestWholeValueOfAColumn_data();
    void largestWholeValueOfAColumn();
    void earliestAndLatestDateOfARowList();
    void rowsOutsideAPeriodAreDeleted_data();
    void rowsOutsideAPeriodAreDeleted();
    void amountsAddedOrSubtractedBySign();
    void sortColumnsByName();
    void rowWithOnlySystemFieldsIsEmptyOfData();
    void percentageOfAReference_data();
    void percentageOfAReference();
    void periodText_data();
    void periodText();
    void differenceColumn_data();
    void differenceColumn();
};

void AppExtentionTest::appendsTheBaseColumns()
{
    OpzioniCreaCartella opzioni;
    // A fixed locale keeps the language of the machine running the test out of the options.
    opzioni.lingua = QLocale::c();
    const DatiBaseCartella dati(opzioni);
    ColonnaList vista;
    vista.append(
        BaseColumns::CreateColonna(BaseColumns::CD_BASE_DESCRIPTION, dati, {}, 0, QString()));
    vista.append(BaseColumns::CreateColonna(BaseColumns::CD_BASE_SYSCOD, dati, {}, 0, QString()));
    AppExtention::CreateCampiBase(vista, dati, 7);
    // Two columns were put in by hand and only two more arrive, so the system code column already
    // present is not added a second time.
    QCOMPARE(vista.length(), 4);
    const QList<int> expected { 102, 2, 1, 4 };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(vista.GetColonnaAtPosition(i).GetNrCampoDati(), expected.at(i));
    // Field number 1 is the index column. Comparing it with a freshly created one ties the helper
    // to the definition in BaseColumns without repeating its XML name and width here.
    const TipoColonna index = vista.GetColonnaByNcd(1);
    const TipoColonna reference
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_INDEX, dati, {}, 0, QString());
    QCOMPARE(index.GetNomeCampoXML(), reference.GetNomeCampoXML());
    QCOMPARE(index.GetLargUnit(), reference.GetLargUnit());
}

void AppExtentionTest::groupPathsRunTopGroupFirst()
{
    // Children stand before their parents on purpose: C is read first, yet its path needs B and A
    // from later rows. The result must not depend on the row order.
    const RigaList righe = groupRows({ { "C", "B" }, { "", "C" }, { "B", "A" }, { "A", "" },
        { "LOOSE", "MISSING" }, { "KEPT", "A" } });
    QMap<QString, QString> percorsi;
    // A path already in the map is kept. Computed from its row, KEPT in A would have become
    // "A/KEPT/".
    percorsi.insert(QStringLiteral("KEPT"), QStringLiteral("before"));
    AppExtention::GroupPathCrea_All(righe, 1010, 1014, percorsi);
    QCOMPARE(percorsi.value(QStringLiteral("C")), QStringLiteral("A/B/C/"));
    QCOMPARE(percorsi.value(QStringLiteral("B")), QStringLiteral("A/B/"));
    QCOMPARE(percorsi.value(QStringLiteral("A")), QStringLiteral("A/"));
    // A parent no row defines is a top group of its own.
    QCOMPARE(percorsi.value(QStringLiteral("LOOSE")), QStringLiteral("MISSING/LOOSE/"));
    QCOMPARE(percorsi.value(QStringLiteral("KEPT")), QStringLiteral("before"));
    QCOMPARE(percorsi.size(), 6);
}

void AppExtentionTest::groupPathsOfLoopsAreFollowedOnceAround()
{
    QMap<QString, QString> percorsi;
    AppExtention::GroupPathCrea_All(
        groupRows({ { "A", "B" }, { "B", "A" } }), 1010, 1014, percorsi);
    // Going up from A leads to B and then to A again, where the climb stops. Written from the top,
    // that is "A/B/A/" for A, and the part up to B is "A/B/".
    QCOMPARE(percorsi.value(QStringLiteral("B")), QStringLiteral("A/B/"));
    QCOMPARE(percorsi.value(QStringLiteral("A")), QStringLiteral("A/B/A/"));

    // An empty map makes sure that the path of A checked below was stored by the next call and is
    // not left from the first loop.
    percorsi.clear();
    const RigaList self = groupRows({ { "A", "A" } });
    // A group that names itself as parent ends after three levels. The same path is both returned
    // and stored in the map.
    QCOMPARE(AppExtention::GroupPathCrea_Single(
                 self, QStringLiteral("A"), QString(), 1010, 1014, percorsi),
        QStringLiteral("A/A/A/"));
    QCOMPARE(percorsi.value(QStringLiteral("A")), QStringLiteral("A/A/A/"));
    QCOMPARE(AppExtention::GroupPathCrea_Single(self, QString(), QString(), 1010, 1014, percorsi),
        QString());
}

void AppExtentionTest::membershipFollowsTheParents()
{
    // Rows: 0 C in B, 1 an account in C, 2 B in A, 3 A, 4 G1 in G2, 5 G2 in G1,
    // 6 an account in G1.
    const RigaList righe = groupRows({ { "C", "B" }, { "", "C" }, { "B", "A" }, { "A", "" },
        { "G1", "G2" }, { "G2", "G1" }, { "", "G1" } });
    DocumentBuilder builder;
    builder.table(100, QStringLiteral("Accounts"));
    std::unique_ptr<KivCartella> doc = builder.build();
    // The table is reached through doc, which therefore has to stay in scope for the whole test.
    KDTabDati* tabella = doc->GetTabDati(100);
    *tabella->GetRigheMap(KDTabDati::ListaBase) = righe;

    // Asks the list form and the table form the same question. When they disagree it gives -100,
    // which is neither a row index nor the -1 for "not found", so the comparison fails whatever
    // was expected.
    const auto both = [&](int riga, const char* codice) {
        const int inList
            = AppExtention::AppartieneAlGruppo(&righe, riga, QLatin1String(codice), 1010, 1014);
        const int inTable
            = AppExtention::AppartieneAlGruppo(tabella, riga, QLatin1String(codice), 1010, 1014);
        return inList == inTable ? inList : -100;
    };
    // The result is the index of the row that defines the group. Row 1 belongs to C (row 0), C to
    // B (row 2) and B to A (row 3), hence 3.
    QCOMPARE(both(1, "A"), 3);
    QCOMPARE(both(1, "B"), 2);
    // Index 0 is a valid hit, so callers must compare with -1 and not treat the result as true or
    // false.
    QCOMPARE(both(1, "C"), 0);
    // A group belongs to itself.
    QCOMPARE(both(2, "B"), 2);
    // A has no parent, so the climb ends at once; B lies below A, and membership does not run
    // downwards.
    QCOMPARE(both(3, "B"), -1);
    QCOMPARE(both(1, "X"), -1);
    // A loop ends without an answer.
    QCOMPARE(both(6, "X"), -1);
    QCOMPARE(both(6, "G2"), 5);
    // This form also reports the groups it passed, in climbing order. Each of the two groups in
    // the loop appears once, which shows that the climb stopped after one round.
    QStringList visitati;
    QCOMPARE(
        AppExtention::AppartieneAlGruppo(&righe, 6, QStringLiteral("X"), 1010, 1014, visitati), -1);
    QCOMPARE(visitati, QStringList({ "G1", "G2" }));
    // The cast chooses the overload, since a bare nullptr would fit the table pointer and the list
    // pointer alike. Both forms answer -1 for null.
    QCOMPARE(AppExtention::AppartieneAlGruppo(
                 static_cast<KDTabDati*>(nullptr), 1, QStringLiteral("A"), 1010, 1014),
        -1);
    QCOMPARE(AppExtention::AppartieneAlGruppo(
                 static_cast<const RigaList*>(nullptr), 1, QStringLiteral("A"), 1010, 1014),
        -1);
}

void AppExtentionTest::largestWholeValueOfAColumn_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<qint64>("expected");
    // Compared as text, "7" would beat "12"; the result 12 shows a comparison by number.
    QTest::newRow("mixed") << QStringList({ "7", "", "12" }) << qint64(12);
    // The largest value is below zero here, so the search cannot simply start from 0. Only a list
    // without rows falls back to 0.
    QTest::newRow("all negative") << QStringList({ "-5", "-3", "-9" }) << qint64(-3);
    // An empty cell reads 0 and competes.
    QTest::newRow("negative and empty") << QStringList({ "-5", "" }) << qint64(0);
    // The unreadable cell counts as 0 and so beats -2. The -1 in several cases below serves the
    // same end: if a bad cell were skipped, the result would be -1 instead of 0.
    QTest::newRow("no number") << QStringList({ "abc", "-2" }) << qint64(0);
    QTest::newRow("none") << QStringList() << qint64(0);
    // Read as whole numbers are read everywhere: blanks and a sign allowed,
    // codes, decimals and numbers beyond 64 bits read 0.
    QTest::newRow("blanks and signs") << QStringList({ " 20 ", "+30", "-40" }) << qint64(30);
    QTest::newRow("codes") << QStringList({ "INV-9", "A7", "9B", "-1" }) << qint64(0);
    QTest::newRow("padded") << QStringList({ "-1", "0012" }) << qint64(12);
    QTest::newRow("decimal") << QStringList({ "-1", "12.5" }) << qint64(0);
    QTest::newRow("18 digits") << QStringList({ "999999999999999999" })
                               << qint64(999999999999999999LL);
    // The largest value a qint64 can hold. Reading it by way of a double would not keep all its
    // digits.
    QTest::newRow("19 digits") << QStringList({ "9223372036854775807" })
                               << qint64(9223372036854775807LL);
    QTest::newRow("beyond 64 bits") << QStringList({ "-1", "99999999999999999999" }) << qint64(0);
}

void AppExtentionTest::largestWholeValueOfAColumn()
{
    QFETCH(QStringList, values);
    QFETCH(qint64, expected);
    // dateRows serves for numbers too, because it stores plain text in field 1000.
    const RigaList righe = dateRows(values);
    QCOMPARE(AppExtention::GetValoreMax(&righe, 1000), expected);
    DocumentBuilder builder;
    builder.table(100, QStringLiteral("Numbers"));
    std::unique_ptr<KivCartella> doc = builder.build();
    KDTabDati* tabella = doc->GetTabDati(100);
    *tabella->GetRigheMap(KDTabDati::ListaBase) = righe;
    QCOMPARE(AppExtention::GetValoreMax(tabella, 1000), expected);
    QCOMPARE(AppExtention::GetValoreMax(static_cast<KDTabDati*>(nullptr), 1000), qint64(0));
}

void AppExtentionTest::earliestAndLatestDateOfARowList()
{
    RigaList righe = dateRows({ "20240315", "20240101", "" });
    // Rows without user data never count.
    TipoRiga sistema;
    // Field 900 lies below the limit of 999 at which fields count as user data, see
    // rowWithOnlySystemFieldsIsEmptyOfData.
    sistema.CampoDatiSet(900, QStringLiteral("1"));
    righe.AddRiga(sistema, true);
    // With false, rows without a date are passed over. With true, an empty date counts as the
    // earliest, so the result is empty as soon as one data row lacks its date.
    QCOMPARE(AppExtention::GetDateMin(righe, 1000, false), QStringLiteral("20240101"));
    QCOMPARE(AppExtention::GetDateMin(righe, 1000, true), QString());
    QCOMPARE(AppExtention::GetDateMax(righe, 1000), QStringLiteral("20240315"));
    // Removes the data row with the empty date. The system row, which has no date either, remains,
    // and the next line shows that it does not make the minimum empty.
    righe.DeleteRiga(2);
    QCOMPARE(AppExtention::GetDateMin(righe, 1000, true), QStringLiteral("20240101"));
    const RigaList vuote;
    QCOMPARE(AppExtention::GetDateMin(vuote, 1000, true), QString());
    QCOMPARE(AppExtention::GetDateMax(vuote, 1000), QString());
}

void AppExtentionTest::rowsOutsideAPeriodAreDeleted_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("kept");
    // Must stay the same as the list built in the test itself, since the case without a period
    // expects it back unchanged.
    const QStringList all { "20231231", "20240101", "", "20240615", "20241231", "20250101" };
    // Both limits belong to the period. The row without a date goes as soon as a start is given,
    // as if its date lay before any start.
    QTest::newRow("both boundaries stay")
        << "20240101"
        << "20241231" << QStringList({ "20240101", "20240615", "20241231" });
    QTest::newRow("only an end keeps rows without date")
        << ""
        << "20240615" << QStringList({ "20231231", "20240101", "", "20240615" });
    QTest::newRow("only a start") << "20241231"
                                  << "" << QStringList({ "20241231", "20250101" });
    QTest::newRow("no period") << ""
                               << "" << all;
    // No date can be on or after 20241231 and also on or before 20240101, so the list ends up
    // empty; the two limits are not swapped.
    QTest::newRow("reversed dates") << "20241231"
                                    << "20240101" << QStringList();
}

void AppExtentionTest::rowsOutsideAPeriodAreDeleted()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, kept);
    RigaList righe = dateRows({ "20231231", "20240101", "", "20240615", "20241231", "20250101" });
    AppExtention::EliminaRigheFuoriPeriodo(righe, start, end, 1000);
    QCOMPARE(column(righe, 1000), kept);
}

void AppExtentionTest::amountsAddedOrSubtractedBySign()
{
    // The helpers change valore in place, so the steps build on each other: 10 + 2.5 = 12.5, then
    // 12, 8 and 9. The flag false reverses the operation, so the third subtraction call adds 1,
    // and an empty amount leaves 9 as it is.
    CDecimal valore(QStringLiteral("10"));
    QVERIFY(AppExtention::ImportoAddiziona(valore, QStringLiteral("2.5"), true)
        == CDecimal(QStringLiteral("12.5")));
    AppExtention::ImportoAddiziona(valore, QStringLiteral("0.5"), false);
    AppExtention::ImportoSottrae(valore, QStringLiteral("4"), true);
    AppExtention::ImportoSottrae(valore, QStringLiteral("1"), false);
    AppExtention::ImportoSottrae(valore, QString(), true);
    QVERIFY(valore == CDecimal(9));
}

void AppExtentionTest::sortColumnsByName()
{
    DocumentBuilder builder;
    builder.table(100, QStringLiteral("Items"));
    std::unique_ptr<KivCartella> doc = builder.build();
    KDTabDati* tabella = doc->GetTabDati(100);
    ColonnaList base;
    base.SetNrVista(1);
    tabella->GetVisteList().SetVista(base);
    // Item10 comes before Item9 here and in plain text order. The expected result has Item9 first,
    // so digits within names are compared as numbers.
    for (const auto& c : QList<QPair<QString, int>>(
             { { "Zeta", 1001 }, { "Alpha", 1002 }, { "Item10", 1003 }, { "Item9", 1004 } }))
        tabella->AppendColonna(TipoColonna(c.first, c.second, TipoDefCampo(TVC_TESTO), 100));
    const auto returned = [](const ListaContCampo& lista) {
        QStringList valori;
        for (int i = 0; i < lista.count(); ++i)
            valori.append(lista.GetReturnValueAtIndex(i));
        return valori;
    };
    ListaContCampo lista;
    // An entry from earlier use, which must be gone afterwards: the helper replaces the content of
    // the list and does not add to it.
    lista.AddString(QStringLiteral("old"));
    AppExtention::GetListaCampiPerSort(tabella, lista, false);
    QCOMPARE(returned(lista), QStringList({ "1002", "1004", "1003", "1001" }));
    ContCampo voce;
    QVERIFY(lista.GetContCampoAtIndex(0, voce));
    // Field 3 of an entry holds the column name, while its return value is the field number as
    // text.
    QCOMPARE(voce.CampoDatiGetString(3), QStringLiteral("Alpha"));
    // True puts an entry with an empty return value in front, for the choice of no column.
    AppExtention::GetListaCampiPerSort(tabella, lista, true);
    QCOMPARE(returned(lista), QStringList({ "", "1002", "1004", "1003", "1001" }));
    // Without a table the list is emptied, and even the leading empty entry is left out.
    AppExtention::GetListaCampiPerSort(nullptr, lista, true);
    QCOMPARE(lista.count(), 0);
}

void AppExtentionTest::rowWithOnlySystemFieldsIsEmptyOfData()
{
    TipoRiga riga;
    QVERIFY(AppExtention::IsRigaDatiVuota(riga));
    riga.CampoDatiSet(2, QStringLiteral("sys"));
    // 998 is the last field that still counts as a system field; 999 below is the first that makes
    // the row non-empty.
    riga.CampoDatiSet(998, QStringLiteral("x"));
    QVERIFY(AppExtention::IsRigaDatiVuota(riga));
    riga.CampoDatiSet(999, QStringLiteral("x"));
    QVERIFY(!AppExtention::IsRigaDatiVuota(riga));
}

void AppExtentionTest::percentageOfAReference_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // Typed parameters give the cells the types declared above and in the same order, which Qt
    // Test requires of a data row.
    auto row = [](const char* tag, const QString& value, const QString& reference, int decimals,
                   int limit, const QString& expected) {
        QTest::newRow(tag) << value << reference << decimals << limit << expected;
    };
    row("quarter", "25", "100", 1, 1000, "25.0");
    // 1 of 16 is 6.25 percent, which becomes 6.3. The negative case gives -6.3, so halves are
    // rounded away from zero.
    row("half up", "1", "16", 1, 1000, "6.3");
    row("negative half up", "-1", "16", 1, 1000, "-6.3");
    row("two decimals", "1", "3", 2, 0, "33.33");
    row("zero value", "0", "50", 1, 1000, "");
    // 0.0004 of 1 is 0.04 percent, or 0.0 with one decimal. A result that rounds to zero is shown
    // as empty, just like a true zero.
    row("rounds to zero", "0.0004", "1", 1, 1000, "");
    row("negative rounds to zero", "-0.0004", "1", 1, 1000, "");
    // 10 of 1 is 1000 percent. Reaching the limit is enough for the asterisks; it need not be
    // exceeded.
    row("limit reached", "10", "1", 1, 1000, "****");
    // The limit is tested on the whole percentage: 999.9 counts as 1000.
    row("whole percentage reaches limit", "9.999", "1", 1, 1000, "****");
    row("just below limit", "9.994", "1", 1, 1000, "999.4");
    // A limit of 0 turns the check off, so the same 1000 percent is written out.
    row("no limit", "10", "1", 1, 0, "1000.0");
    row("empty value", "", "1", 1, 1000, "");
    row("empty reference", "1", "", 1, 1000, "");
    // A zero written with decimals has to be recognised as zero too, before it is used as divisor.
    row("zero reference", "1", "0.00", 1, 1000, "");
    row("no number", "abc", "10", 1, 1000, "");
}

void AppExtentionTest::percentageOfAReference()
{
    QFETCH(QString, value);
    QFETCH(QString, reference);
    QFETCH(int, decimals);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(AppExtention::CalcolaPercentuale(value, reference, decimals, limit), expected);
}

void AppExtentionTest::periodText_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");
    // The expected texts are built with the same date conversion, so the cases check how the
    // period is put together and not how a date is displayed.
    const QString first = CStringNumero::ConvSNumToIntDate(QStringLiteral("20240101"));
    const QString last = CStringNumero::ConvSNumToIntDate(QStringLiteral("20241231"));
    QTest::newRow("year") << "20240101"
                          << "20241231" << first + "\\" + last;
    // Equal dates are written once, without a separator.
    QTest::newRow("one day") << "20240101"
                             << "20240101" << first;
    QTest::newRow("open end") << "20240101"
                              << "" << first + "\\...";
    QTest::newRow("both empty") << ""
                                << ""
                                << "...";
    // A date that gives no display text reads as an open end too.
    QTest::newRow("no date") << "20240101"
                             << "nodate" << first + "\\...";
    QTest::newRow("neither a date") << "x"
                                    << "x"
                                    << "...";
}

void AppExtentionTest::periodText()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    // QTEST fetches the "expected" column itself, which is why it is not fetched above.
    QTEST(AppExtention::CreaQStringPeriodo(start, end), "expected");
}

void AppExtentionTest::differenceColumn_data()
{
    // Per row "first|second|difference|formula of the difference".
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("zeroColumn");
    // A missing amount counts as 0 if the other one is there: 0 - 2 gives -2.00, and 5 - 0 gives
    // 5.00 in place of the old 7. A difference of zero, 4 - 4, leaves the cell empty.
    QTest::newRow("first minus second")
        << QStringList({ "10|3||", "|2|9|", "5||7|", "4|4||" })
        << QStringList({ "7.00|", "-2.00|", "5.00|", "|" }) << false;
    // Without a second amount in any row there is nothing to compare, so even 10 and 5 give no
    // difference and the old 9 and 7 are cleared.
    QTest::newRow("no second amount empties the column")
        << QStringList({ "10||9|", "|||", "5||7|" }) << QStringList({ "|", "|", "|" }) << false;
    // A formula in the difference column goes with its value.
    QTest::newRow("formula emptied")
        << QStringList({ "10|3|1|1+1", "2|||x*2" }) << QStringList({ "7.00|", "2.00|" }) << false;
    QTest::newRow("formula emptied without second amount")
        << QStringList({ "10||1|1+1" }) << QStringList({ "|" }) << false;
    // 1.005 - 0.001 = 1.004, rounded to 1.00. Rounding the amounts first would give 1.01 - 0.00 =
    // 1.01, so rounding must come last.
    QTest::newRow("rounded") << QStringList({ "1.005|0.001||" }) << QStringList({ "1.00|" })
                             << false;
    QTest::newRow("a field number 0 changes nothing")
        << QStringList({ "10|3|1|1+1" }) << QStringList({ "1|1+1" }) << true;
}

void AppExtentionTest::differenceColumn()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    QFETCH(bool, zeroColumn);
    DocumentBuilder builder;
    builder.table(100, QStringLiteral("Accounts"));
    std::unique_ptr<KivCartella> doc = builder.build();
    KDTabDati* tabella = doc->GetTabDati(100);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (const QString& row : rows) {
        // split keeps empty parts, so three bars give four parts. A case with fewer bars would
        // make at(3) run past the end.
        const QStringList parti = row.split(QLatin1Char('|'));
        TipoRiga r;
        r.CampoDatiSet(1025, parti.at(0));
        r.CampoDatiSet(1035, parti.at(1));
        r.CampoDatiSet(1036, parti.at(2));
        r.FormulaSet(1036, parti.at(3));
        righe->AddRiga(r, true);
    }
    // Called once, after all rows are in, because whether a second amount exists is decided over
    // the whole list.
    AppExtention::AggiornaConfrontoImporti(
        tabella, zeroColumn ? 0 : 1025, 1035, 1036, CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    QStringList got;
    for (int i = 0; i < righe->count(); ++i) {
        QString formula;
        righe->at(i)->FormulaGet(1036, formula);
        got << righe->at(i)->CampoDatiGetString(1036) + QLatin1Char('|') + formula;
    }
    QCOMPARE(got, expected);
}

// Makes the class known to the test runner. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
KIVARA_REGISTER_TEST(AppExtentionTest)
#include "tst_appextention.moc"
