/*
 * Tests the lists of recently used files that ImpostazioniBase keeps, at two levels. The first
 * tests pass a ListaContCampo to the class-level calls and check order, the limit of sixteen
 * entries, duplicates and empty names. The last one works on an ImpostazioniBase object, where a
 * list is chosen by its id, and also counts the change signals and checks that the other lists
 * stay as they were. Expected lists are built with the same two path helpers as the input, so an
 * entry's number shows where it came from.
 */
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

QString path(int n)
{
    return QStringLiteral("/books/file%1.ac2").arg(n);
}

// Both ends are included: paths(2, 4) gives file2, file3 and file4. A last below first gives an
// empty list.
QStringList paths(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << path(n);
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. Because Q_OBJECT stands in a .cpp file, the .moc include at the
// end is needed for the class to link.
class RecentFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void prependKeepsNewestSixteen();
    void prependMovesListedFileToFront();
    void prependTellsLetterCaseApart();
    void prependRefusesEmptyName();
    void addAppendsUntilFull();
    void removeDropsEveryCopy();
    void set_data();
    void set();
    void getAtPosition_data();
    void getAtPosition();
    void getStopsAtFirstEmptyPath();
    void operationsById_data();
    void operationsById();
};

void RecentFilesTest::prependKeepsNewestSixteen()
{
    ListaContCampo list;
    for (int n = 1; n <= 17; ++n)
        QVERIFY(ImpostazioniBase::ListaFileUltimiUsati_Prepend(list, path(n)));
    QCOMPARE(list.count(), 16);
    // Each prepend goes to the front, so the seventeenth pushes out file1 and the list reads
    // file17 down to file2.
    QStringList expected = paths(2, 17);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list), expected);
}

void RecentFilesTest::prependMovesListedFileToFront()
{
    ListaContCampo list;
    ImpostazioniBase::ListaFileUltimiUsati_Set(list, paths(1, 16));
    QVERIFY(ImpostazioniBase::ListaFileUltimiUsati_Prepend(list, path(9)));
    QCOMPARE(list.count(), 16);
    const QStringList got = ImpostazioniBase::ListaFileUltimiUsati_Get(list);
    QCOMPARE(got.first(), path(9));
    // Guards against a copy left at the old place, which the check of the first entry would not
    // notice.
    QCOMPARE(got.count(path(9)), 1);
    // Nothing was pushed out: the list was full but held the file already.
    QCOMPARE(got.last(), path(16));
}

void RecentFilesTest::prependTellsLetterCaseApart()
{
    ListaContCampo list;
    ImpostazioniBase::ListaFileUltimiUsati_Prepend(list, QStringLiteral("/books/Year.ac2"));
    ImpostazioniBase::ListaFileUltimiUsati_Prepend(list, QStringLiteral("/books/year.ac2"));
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list),
        QStringList({ QStringLiteral("/books/year.ac2"), QStringLiteral("/books/Year.ac2") }));
}

void RecentFilesTest::prependRefusesEmptyName()
{
    ListaContCampo list;
    ImpostazioniBase::ListaFileUltimiUsati_Set(list, paths(1, 2));
    QVERIFY(!ImpostazioniBase::ListaFileUltimiUsati_Prepend(list, QString()));
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list), paths(1, 2));
}

void RecentFilesTest::addAppendsUntilFull()
{
    ListaContCampo list;
    QVERIFY(ImpostazioniBase::ListaFileUltimiUsati_Add(list, path(1)));
    // No duplicate check while a list is rebuilt.
    QVERIFY(ImpostazioniBase::ListaFileUltimiUsati_Add(list, path(1)));
    QVERIFY(!ImpostazioniBase::ListaFileUltimiUsati_Add(list, QString()));
    QCOMPARE(list.count(), 2);
    // With file1 in twice, fourteen more entries, file3 to file16, fill the list. That is why
    // position 15 holds file16 below.
    for (int n = 3; n <= 16; ++n)
        QVERIFY(ImpostazioniBase::ListaFileUltimiUsati_Add(list, path(n)));
    QVERIFY(!ImpostazioniBase::ListaFileUltimiUsati_Add(list, path(17)));
    QCOMPARE(list.count(), 16);
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list, 15), path(16));
}

void RecentFilesTest::removeDropsEveryCopy()
{
    // Copies at the start and two side by side: a loop that steps past the entry following a
    // removed one would leave a copy behind.
    ListaContCampo list;
    ImpostazioniBase::ListaFileUltimiUsati_Set(
        list, { path(1), path(2), path(1), path(1), path(3) });
    ImpostazioniBase::ListaFileUltimiUsati_Remove(list, path(1));
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list), QStringList({ path(2), path(3) }));
    ImpostazioniBase::ListaFileUltimiUsati_Remove(list, path(9));
    QCOMPARE(list.count(), 2);
    ImpostazioniBase::ListaFileUltimiUsati_Clear(list);
    QCOMPARE(list.count(), 0);
}

void RecentFilesTest::set_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // Files 4 and 11 are blanked. Only the first sixteen names are looked at and the blanks are
    // then left out, so fourteen remain and file17 does not move up to fill a gap.
    QStringList twenty = paths(1, 20);
    twenty[3].clear();
    twenty[10].clear();
    QStringList kept = paths(1, 16);
    // The higher index goes first; removing index 3 before it would shift file11 down to index 9.
    kept.removeAt(10);
    kept.removeAt(3);
    QTest::newRow("empty names count among sixteen") << twenty << kept;
    QTest::newRow("duplicates kept")
        << QStringList({ path(1), path(1) }) << QStringList({ path(1), path(1) });
    QTest::newRow("empty") << QStringList() << QStringList();
}

void RecentFilesTest::set()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    ListaContCampo list;
    // Filled beforehand so that the second call must replace the content; an append would leave
    // files 30 to 33 in the result.
    ImpostazioniBase::ListaFileUltimiUsati_Set(list, paths(30, 33));
    ImpostazioniBase::ListaFileUltimiUsati_Set(list, names);
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list), expected);
}

void RecentFilesTest::getAtPosition_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 0 << path(1);
    QTest::newRow("last") << 15 << path(16);
    QTest::newRow("past the end") << 16 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void RecentFilesTest::getAtPosition()
{
    QFETCH(int, pos);
    QFETCH(QString, expected);
    ListaContCampo list;
    ImpostazioniBase::ListaFileUltimiUsati_Set(list, paths(1, 16));
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list, pos), expected);
}

void RecentFilesTest::getStopsAtFirstEmptyPath()
{
    ListaContCampo list;
    // The path is stored in field 1 of an entry. The default entry added next has no path and ends
    // the reading, so the third entry is not returned although it has one.
    ContCampo entry;
    entry.CampoDatiSet(1, path(1));
    list.AddContCampo(entry);
    list.AddContCampo(ContCampo());
    list.AddContCampo(entry);
    QCOMPARE(ImpostazioniBase::ListaFileUltimiUsati_Get(list), QStringList { path(1) });
}

void RecentFilesTest::operationsById_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<QStringList>("after");
    const QStringList start { path(1), path(2) };
    const QStringList added { path(5), path(1), path(2) };
    // The result column matters for "add" only; the other operations return nothing here, so their
    // rows say false. For an id outside 0 to 3 the last column is not compared, since the test
    // then expects an empty list.
    QTest::newRow("add recent") << "add" << 0 << path(5) << true << 1 << added;
    QTest::newRow("add auto-backup") << "add" << 1 << path(5) << true << 1 << added;
    QTest::newRow("add favourite") << "add" << 2 << path(5) << true << 1 << added;
    QTest::newRow("add empty") << "add" << 0 << QString() << false << 1 << start;
    // Id 3 is valid, so the signal comes even though the add is refused and the list stays the
    // same. Ids 4 and -1 give no signal.
    QTest::newRow("add fourth list") << "add" << 3 << path(5) << false << 1 << start;
    QTest::newRow("add id 4") << "add" << 4 << path(5) << false << 0 << start;
    QTest::newRow("add id -1") << "add" << -1 << path(5) << false << 0 << start;
    QTest::newRow("remove listed")
        << "remove" << 0 << path(1) << false << 1 << QStringList { path(2) };
    QTest::newRow("remove not listed") << "remove" << 0 << path(9) << false << 1 << start;
    QTest::newRow("remove bad id") << "remove" << 5 << path(1) << false << 0 << start;
    QTest::newRow("clear") << "clear" << 2 << QString() << false << 1 << QStringList();
    QTest::newRow("clear bad id") << "clear" << -1 << QString() << false << 0 << start;
    QTest::newRow("set") << "set" << 3 << path(7) << false << 1 << QStringList { path(7) };
    QTest::newRow("set bad id") << "set" << 4 << path(7) << false << 0 << start;
    // Reading announces nothing.
    QTest::newRow("get") << "get" << 0 << QString() << false << 0 << start;
}

void RecentFilesTest::operationsById()
{
    QFETCH(QString, op);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(int, signalCount);
    QFETCH(QStringList, after);

    ImpostazioniBase s;
    const QStringList start { path(1), path(2) };
    for (int list = 0; list < ImpostazioniBase::FileListCount; ++list)
        s.ListaFileUltimiUsati_Set(list, start);
    // Created after the lists are filled, so that the signals from that setup are not counted.
    QSignalSpy spy(&s, &ImpostazioniBase::ListaUltimiFilesChanged);

    bool got = false;
    if (op == QLatin1String("add"))
        got = s.ListaFileUltimiUsati_Add(id, name);
    else if (op == QLatin1String("remove"))
        s.ListaFileUltimiUsati_Remove(id, name);
    else if (op == QLatin1String("clear"))
        s.ListaFileUltimiUsati_Clear(id);
    else if (op == QLatin1String("set"))
        s.ListaFileUltimiUsati_Set(id, { name });
    else
        QCOMPARE(s.ListaFileUltimiUsati_Get(id), start);

    QCOMPARE(got, result);
    QCOMPARE(spy.count(), signalCount);
    const bool validId = id >= 0 && id < ImpostazioniBase::FileListCount;
    if (validId)
        QCOMPARE(s.ListaFileUltimiUsati_Get(id), after);
    else
        QVERIFY(s.ListaFileUltimiUsati_Get(id).isEmpty());
    // The other lists are never touched.
    for (int list = 0; list < ImpostazioniBase::FileListCount; ++list) {
        // With an invalid id this holds for every list, so all of them are checked for being
        // unchanged.
        if (list != id)
            QCOMPARE(s.ListaFileUltimiUsati_Get(list), start);
    }
}

KIVARA_REGISTER_TEST(RecentFilesTest)

#include "tst_recentfiles.moc"
