/*
 * Checks TipoCampoConParti, which treats one string as a row of parts split by a separator, with
 * an optional remark after a second separator. In the table-driven tests a slot ending in _data
 * fills the rows, and the slot of the same name runs once for each row. Reads give back a part
 * with its id and its start and end offsets. Edits change the text in place and are checked on
 * both the new text and the offsets they report. The text is passed to each call, so one edit
 * reaches the next through the string alone.
 */
#include "base/tables/tipocampoconparti.h"
#include "devtools/testregistry.h"

#include <QTest>

namespace {
// The part separator and the remark separator of these tests. An object built with the colon alone
// knows no remark.
constexpr QChar colon { u':' };
constexpr QChar slash { u'/' };

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

// The end offset is exclusive: in "xxx:yyy" the second part runs from 4 to 7. Id -1 stands for no
// part and -2 for the remark.
bool sameInfo(const TipoCampoConPartiInfo& a, int id, int start, int end)
{
    return a.id == id && a.start == start && a.end == end;
}
} // namespace

class TipoCampoConPartiTest : public QObject
{
    Q_OBJECT

private slots:
    void identifiers();
    void partCount_data();
    void partCount();
    void partAtPos_data();
    void partAtPos();
    void partByIndex_data();
    void partByIndex();
    void partId_data();
    void partId();
    void remark();
    void setPartAtPos_data();
    void setPartAtPos();
    void setPartByIndex_data();
    void setPartByIndex();
    void deleteAndRemove_data();
    void deleteAndRemove();
    void separatorsInsideRemark();
};

void TipoCampoConPartiTest::identifiers()
{
    // An id carries one separator for each part in front of it, so part 2 gets two colons before
    // "A".
    QCOMPARE(TipoCampoConParti::ConstructId(str("A"), 2), str("::A"));
    QCOMPARE(TipoCampoConParti::ConstructId(QString(), 0), QString());
    // A negative index adds no separators and leaves the part text as it is.
    QCOMPARE(TipoCampoConParti::ConstructId(str("A"), -3), str("A"));
    QCOMPARE(TipoCampoConParti::ConstructIdEmpty(0), str("{}"));
    QCOMPARE(TipoCampoConParti::ConstructIdEmpty(2), str("::{}"));
}

void TipoCampoConPartiTest::partCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // Empty text has no parts, while a lone separator already makes two empty ones. The count is
    // the number of separators plus one, except for empty text.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one part") << "xxx" << 1;
    QTest::newRow("separator only") << ":" << 2;
    QTest::newRow("two parts") << "xxx:yyy" << 2;
    QTest::newRow("leading empty parts") << "::zzz" << 3;
}

void TipoCampoConPartiTest::partCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(TipoCampoConParti(colon).GetPartCount(text), count);
}

void TipoCampoConPartiTest::partAtPos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("start of single part") << "xxx" << 0 << "xxx" << 0 << 0 << 3;
    QTest::newRow("end of single part") << "xxx" << 3 << "xxx" << 0 << 0 << 3;
    // A position equal to the end of a part still belongs to it. Offset 3 therefore gives part 0,
    // and offset 4 is the first to give part 1.
    QTest::newRow("at the separator") << "xxx:yyy" << 3 << "xxx" << 0 << 0 << 3;
    QTest::newRow("after the separator") << "xxx:yyy" << 4 << "yyy" << 1 << 4 << 7;
    // The separators stand at 3 and 4, so the empty part between them starts and ends at 4.
    QTest::newRow("inside empty part") << "xxx::zzz" << 4 << "" << 1 << 4 << 4;
    QTest::newRow("last part") << "xxx::zzz" << 5 << "zzz" << 2 << 5 << 8;
    // Text of length 3 accepts positions 0 to 3. At 4 there is no part, and id, start and end are
    // all -1.
    QTest::newRow("beyond the end") << "xxx" << 4 << "" << -1 << -1 << -1;
    // The remark is not returned as a part, but its range is still reported: "rem" runs from 6 to
    // 9.
    QTest::newRow("in the remark") << "aa:bb/rem" << 7 << "" << -2 << 6 << 9;
    // The slash at 5 is also the end of "bb", and the part wins over the remark there.
    QTest::newRow("at the remark separator") << "aa:bb/rem" << 5 << "bb" << 1 << 3 << 5;
}

void TipoCampoConPartiTest::partAtPos()
{
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(QString, part);
    QFETCH(int, id);
    QFETCH(int, start);
    QFETCH(int, end);
    const TipoCampoConParti parti(colon, slash);
    TipoCampoConPartiInfo info;
    QCOMPARE(parti.GetPartAtPos(text, pos, &info), part);
    QVERIFY(sameInfo(info, id, start, end));
    // The call that returns just the index must agree with the id in info, for -1 and -2 as well.
    QCOMPARE(parti.GetIndextAtPos(text, pos), id);
}

void TipoCampoConPartiTest::partByIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("part");
    QTest::newRow("empty middle part") << "xxx::zzz" << 1 << "";
    QTest::newRow("last part") << "xxx::zzz" << 2 << "zzz";
    QTest::newRow("beyond the last part") << "xxx::zzz" << 3 << "";
    // The remark has to be cut off before splitting, or part 0 would read "xxx/r".
    QTest::newRow("first part before remark") << "xxx/r:s" << 0 << "xxx";
    QTest::newRow("negative index") << "xxx:yyy" << -1 << "";
}

void TipoCampoConPartiTest::partByIndex()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, part);
    QCOMPARE(TipoCampoConParti(colon, slash).GetPartByIndex(text, index), part);
}

void TipoCampoConPartiTest::partId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    // The id keeps the index even for a missing part: three colons and no text say part 3.
    // GetPartByIndex gives an empty string in such a case, which says nothing about the index.
    QTest::newRow("missing part") << "xxx" << 3 << ":::";
    QTest::newRow("second part") << "xxx:yyy" << 1 << ":yyy";
    QTest::newRow("third part") << "xxx::zzz" << 2 << "::zzz";
    QTest::newRow("far beyond") << "xxx::zzz" << 5 << ":::::";
}

void TipoCampoConPartiTest::partId()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, id);
    QCOMPARE(TipoCampoConParti(colon).GetPartId(text, index), id);
}

void TipoCampoConPartiTest::remark()
{
    const TipoCampoConParti withRemark(colon, slash);
    const TipoCampoConParti noRemark(colon);
    QCOMPARE(withRemark.GetRemark(str("bbb:9ooo/aaa")), str("aaa"));
    QCOMPARE(noRemark.GetRemark(str("bbb:9ooo/aaa")), QString());
    QCOMPARE(withRemark.GetRemark(str("bbb")), QString());

    // One string runs through the next three edits, so their order matters: the remark goes
    // together with its slash, comes back with a new slash, and is then replaced.
    QString text = str("xxx::zzz/eee");
    withRemark.SetRemark(text, QString());
    QCOMPARE(text, str("xxx::zzz"));
    withRemark.SetRemark(text, str("mmm"));
    QCOMPARE(text, str("xxx::zzz/mmm"));
    withRemark.SetRemark(text, str("nnn"));
    QCOMPARE(text, str("xxx::zzz/nnn"));

    // Without a remark separator both setting and removing a remark must leave the text untouched,
    // slash included.
    text = str("xxx::zzz/eee");
    noRemark.SetRemark(text, str("mmm"));
    QCOMPARE(text, str("xxx::zzz/eee"));
    noRemark.RemoveRemark(text);
    QCOMPARE(text, str("xxx::zzz/eee"));
    withRemark.RemoveRemark(text);
    QCOMPARE(text, str("xxx::zzz"));

    // Taking the remark away leaves two separators at the end, and these are trimmed too. In
    // "xxx::zzz" they stay because a part follows them.
    text = str("xxx::/eee");
    withRemark.RemoveRemark(text);
    QCOMPARE(text, str("xxx"));
}

void TipoCampoConPartiTest::setPartAtPos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // The reported range is that of the new part in the changed text, so "b" runs from 4 to 5.
    QTest::newRow("fills empty part") << "xxx::nnn" << 4 << "b"
                                      << "xxx:b:nnn" << 1 << 4 << 5;
    QTest::newRow("replaces part") << "xxx:yyy" << 5 << "zz"
                                   << "xxx:zz" << 1 << 4 << 6;
    QTest::newRow("replaces remark") << "aa/old" << 4 << "new"
                                     << "aa/new" << -2 << 3 << 6;
    // The text shrinks to length 2, yet info still tells where the empty part 1 would stand, at 3.
    // These offsets can lie beyond the end of the text.
    QTest::newRow("emptying last part drops separator") << "aa:bb" << 4 << ""
                                                        << "aa" << 1 << 3 << 3;
    QTest::newRow("beyond the end unchanged") << "aa" << 9 << "x"
                                              << "aa" << -1 << -1 << -1;
}

void TipoCampoConPartiTest::setPartAtPos()
{
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(QString, part);
    QFETCH(QString, result);
    QFETCH(int, id);
    QFETCH(int, start);
    QFETCH(int, end);
    TipoCampoConPartiInfo info;
    TipoCampoConParti(colon, slash).SetPartAtPos(text, pos, part, &info);
    QCOMPARE(text, result);
    QVERIFY(sameInfo(info, id, start, end));
}

void TipoCampoConPartiTest::setPartByIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // Part 4 needs four separators in front and "x:nnn" has one, so three are added and "z" lands
    // at 8.
    QTest::newRow("beyond the last part") << "x:nnn" << 4 << "z"
                                          << "x:nnn:::z" << 4 << 8 << 9;
    QTest::newRow("into empty text") << "" << 3 << "xxx"
                                     << ":::xxx" << 3 << 3 << 6;
    // An empty part adds no separators, since they would only trail. Info still reports 8, the
    // place the part would have after padding.
    QTest::newRow("empty part beyond the end") << "x:nnn" << 4 << ""
                                               << "x:nnn" << 4 << 8 << 8;
    QTest::newRow("existing part") << "x:nnn:y" << 1 << "m"
                                   << "x:m:y" << 1 << 2 << 3;
    // Padding and part go in before the slash, so the remark moves right and keeps its text.
    QTest::newRow("before the remark") << "x/rem" << 2 << "z"
                                       << "x::z/rem" << 2 << 3 << 4;
    QTest::newRow("negative index") << "x" << -1 << "z"
                                    << "x" << -1 << -1 << -1;
}

void TipoCampoConPartiTest::setPartByIndex()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, part);
    QFETCH(QString, result);
    QFETCH(int, id);
    QFETCH(int, start);
    QFETCH(int, end);
    TipoCampoConPartiInfo info;
    TipoCampoConParti(colon, slash).SetPartByIndex(text, index, part, &info);
    QCOMPARE(text, result);
    QVERIFY(sameInfo(info, id, start, end));
}

void TipoCampoConPartiTest::deleteAndRemove_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("arg");
    QTest::addColumn<QString>("result");
    // Deleting empties the part but keeps its separator, so "zzz" is still part 2.
    QTest::newRow("delete first by id") << "xxx::zzz"
                                        << "id" << 0 << "::zzz";
    // With the last part gone, "xxx::" ends in separators, which are trimmed as well.
    QTest::newRow("delete last by id") << "xxx::zzz"
                                       << "id" << 2 << "xxx";
    // There is no part 5 to delete, but the trailing separator is trimmed all the same.
    QTest::newRow("delete missing by id") << "xxx:"
                                          << "id" << 5 << "xxx";
    QTest::newRow("delete at pos") << "aa:bb:cc"
                                   << "pos" << 4 << "aa::cc";
    QTest::newRow("delete in remark keeps it") << "aa/rr"
                                               << "pos" << 4 << "aa/rr";
    QTest::newRow("delete in empty text") << ""
                                          << "id" << 0 << "";
    QTest::newRow("drop dangling remark separator") << "aa::/"
                                                    << "empty" << 0 << "aa";
    // The final colon belongs to the remark, so trimming must stop at the slash.
    QTest::newRow("keep separators ending a remark") << "aa/see:"
                                                     << "empty" << 0 << "aa/see:";
}

void TipoCampoConPartiTest::deleteAndRemove()
{
    QFETCH(QString, text);
    QFETCH(QString, operation);
    QFETCH(int, arg);
    QFETCH(QString, result);
    const TipoCampoConParti parti(colon, slash);
    // Rows that name neither "id" nor "pos" go to RemoveEmptyParts, which takes no arg.
    if (operation == QLatin1String("id"))
        parti.DeletePartById(text, arg);
    else if (operation == QLatin1String("pos"))
        parti.DeletePartAtPos(text, arg);
    else
        parti.RemoveEmptyParts(text);
    QCOMPARE(text, result);
}

void TipoCampoConPartiTest::separatorsInsideRemark()
{
    // A part separator in the remark is remark text: it neither ends the last
    // part nor adds a part that edits could reach.
    const TipoCampoConParti parti(colon, slash);
    const QString text = str("a:b/x:y");
    QCOMPARE(parti.GetPartAtPos(text, 2), str("b"));
    QCOMPARE(parti.GetPartByIndex(text, 1), str("b"));
    QCOMPARE(parti.GetPartByIndex(text, 2), QString());
    QString edited = text;
    parti.SetPartByIndex(edited, 2, str("c"));
    // Splitting the whole text at colons would have found "y" at index 2 and overwritten it.
    QCOMPARE(edited, str("a:b:c/x:y"));
}

KIVARA_REGISTER_TEST(TipoCampoConPartiTest)

#include "tst_tipocampoconparti.moc"
