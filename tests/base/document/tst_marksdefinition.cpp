/*
 * Checks a list of colour marks that are kept under integer ids and saved as JSON text. Two marks
 * count as the same when their text and background colours agree, and findOrAdd either returns the
 * id of such a mark or stores a new one. Id 0 stands for "no mark": a new list already holds it,
 * without colours. The ids that findOrAdd returns show how the list picks its next id after
 * adding, deleting, reading, merging and copying. toString serves as a snapshot, so a call that
 * must change nothing is checked by comparing the text before and after.
 */
#include "base/document/marksdefinition.h"
#include "base/document/marksdetails.h"
#include "devtools/testregistry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {
// An invalid colour leaves its role out of the map altogether, so mark({}, {}) has an empty map
// and not two invalid entries.
MarksDetails mark(
    const QColor& fore, const QColor& background, const QString& description = QString())
{
    MarksDetails details;
    if (fore.isValid())
        details.colors.insert(MarksDetails::foreColor, fore);
    if (background.isValid())
        details.colors.insert(MarksDetails::backgroundColor, background);
    details.description = description;
    return details;
}

// QJsonObject keeps its keys sorted, so expected texts must list backgroundColor, description and
// foreColor in that order.
QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject parse(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The text of a list holding only the empty id-0 entry.
QString resetText()
{
    // Compared byte for byte with toString, so the four-space indent, the sorted keys and the
    // final newline all matter.
    return QStringLiteral("{\n"
                          "    \"tags\": [\n"
                          "        {\n"
                          "            \"description\": \"\",\n"
                          "            \"id\": 0\n"
                          "        }\n"
                          "    ]\n"
                          "}\n");
}

// The id the next new mark would get, without touching the list.
int nextId(const MarksDefinition& list)
{
    // The new mark goes into the copy, so no id of the list itself is used up. This holds only
    // while the list has no mark with exactly these two colours; otherwise the id of that mark
    // would come back instead of the next free one.
    MarksDefinition copy = list;
    return copy.findOrAdd(mark(QColor(1, 2, 3), QColor(4, 5, 6)));
}
} // namespace

// Lets QTest carry MarksDetails values in the data columns below.
Q_DECLARE_METATYPE(MarksDetails)

class MarksDefinitionTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs a slot ending in _data first and then calls the test of the same name once for
    // each row it added.
    void detailsValidityAndEquality_data();
    void detailsValidityAndEquality();
    void detailsJson_data();
    void detailsJson();

    // The tests from here on build their own lists, so they do not depend on the order in which
    // they run.
    void resetListRoundTrip();
    void findOrAddSharesMarksByColour();
    void idsReadFromTextAreNotReused();
    void deletedIdsAndRoundTrip();
    void editAndMissingIds();
    void mergeAddsOnlyNewColours();
    void copiesAreIndependent();
    void readsMarkObjects();
    void malformedText_data();
    void malformedText();
    void highestIdAtLimit();
};

void MarksDefinitionTest::detailsValidityAndEquality_data()
{
    QTest::addColumn<MarksDetails>("a");
    QTest::addColumn<MarksDetails>("b");
    // Applies to a only; the validity of b is not checked.
    QTest::addColumn<bool>("aValid");
    QTest::addColumn<bool>("equal");

    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Filled by hand because mark() would drop the invalid colour. Here the role is present in the
    // map but holds no usable colour.
    MarksDetails explicitInvalid;
    explicitInvalid.colors.insert(MarksDetails::foreColor, QColor());

    QTest::newRow("empty") << MarksDetails() << MarksDetails() << false << true;
    QTest::newRow("description only")
        << mark({}, {}, QStringLiteral("x")) << MarksDetails() << false << true;
    QTest::newRow("missing equals invalid") << explicitInvalid << MarksDetails() << false << true;
    QTest::newRow("text colour only") << mark(red, {}) << mark(red, {}) << true << true;
    QTest::newRow("background only") << mark({}, blue) << mark({}, blue) << true << true;
    QTest::newRow("descriptions ignored") << mark(red, blue, QStringLiteral("a"))
                                          << mark(red, blue, QStringLiteral("b")) << true << true;
    // The same red as text and as background makes two different marks, so the role takes part in
    // the comparison.
    QTest::newRow("same colour other role") << mark(red, {}) << mark({}, red) << true << false;
    QTest::newRow("text colour vs both") << mark(red, {}) << mark(red, blue) << true << false;
    // QColor compares alpha too: red with alpha 128 is not equal to red with the default 255.
    QTest::newRow("alpha differs")
        << mark(QColor(255, 0, 0, 128), {}) << mark(red, {}) << true << false;
}

void MarksDefinitionTest::detailsValidityAndEquality()
{
    QFETCH(MarksDetails, a);
    QFETCH(MarksDetails, b);
    QFETCH(bool, aValid);
    QFETCH(bool, equal);
    QCOMPARE(a.isValid(), aValid);
    // Compared both ways round because the two maps may differ in size, as in "missing equals
    // invalid", where a has one entry and b has none. A comparison that walked only one side's
    // entries could give two answers.
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void MarksDefinitionTest::detailsJson_data()
{
    QTest::addColumn<MarksDetails>("details");
    QTest::addColumn<QString>("json");
    QTest::addColumn<MarksDetails>("readBack");

    const QColor red(255, 0, 0);
    // The description is written even when it is empty, while a colour without a value gets no
    // key.
    QTest::newRow("empty") << MarksDetails() << QStringLiteral("{\"description\":\"\"}")
                           << MarksDetails();
    // The read-back value has no description because equality ignores it; the test compares the
    // description on its own.
    QTest::newRow("both colours lower-case")
        << mark(QColor(0xAB, 0xCD, 0xEF), QColor(1, 2, 3), QStringLiteral("Paid"))
        << QStringLiteral("{\"backgroundColor\":\"#010203\",\"description\":\"Paid\",\"foreColor\":"
                          "\"#abcdef\"}")
        << mark(QColor(0xAB, 0xCD, 0xEF), QColor(1, 2, 3));
    // Transparency is not written and comes back opaque.
    QTest::newRow("alpha dropped")
        << mark(QColor(255, 0, 0, 100), {})
        << QStringLiteral("{\"description\":\"\",\"foreColor\":\"#ff0000\"}") << mark(red, {});
}

void MarksDefinitionTest::detailsJson()
{
    QFETCH(MarksDetails, details);
    QFETCH(QString, json);
    QFETCH(MarksDetails, readBack);

    const QJsonObject object = details.toJsonObject();
    QCOMPARE(compact(object), json);
    MarksDetails read;
    read.fromQJsonObject(object);
    QVERIFY(read == readBack);
    // Also compared directly so that a failure prints both colours. In the "alpha dropped" row,
    // alpha 100 goes out as #ff0000 and must return as 255.
    QCOMPARE(read.getColor(MarksDetails::foreColor), readBack.getColor(MarksDetails::foreColor));
    QCOMPARE(read.description, details.description);
}

void MarksDefinitionTest::resetListRoundTrip()
{
    MarksDefinition list;
    QCOMPARE(list.toString(), resetText());
    QVERIFY(list.exists(0));
    QVERIFY(!list.getMarkDetails(0).isValid());

    MarksDefinition read;
    QVERIFY(read.fromString(resetText()));
    QCOMPARE(read.toString(), resetText());
    // The highest id in the text is 0, so the first new mark gets 0 + 1 = 1, the same as in a
    // newly built list.
    QCOMPARE(read.findOrAdd(mark(Qt::red, {})), 1);

    // A new document reads its marks from an empty text.
    MarksDefinition fresh;
    // Empty text counts as success, unlike text that is not JSON, which fromString refuses in
    // malformedText.
    QVERIFY(fresh.fromString(QString()));
    QCOMPARE(fresh.toString(), resetText());
}

void MarksDefinitionTest::findOrAddSharesMarksByColour()
{
    MarksDefinition list;
    const QString before = list.toString();
    // A mark without any colour maps to id 0 and is not stored, even though it has a description.
    QCOMPARE(list.findOrAdd(mark({}, {}, QStringLiteral("no colour"))), 0);
    QCOMPARE(list.toString(), before);

    const QColor red(255, 0, 0);
    const QColor yellow(255, 255, 0);
    // New colour pairs are numbered 1, 2, 3. Mark 3 combines the colours of marks 1 and 2 and
    // still counts as a new one.
    QCOMPARE(list.findOrAdd(mark(red, {})), 1);
    QCOMPARE(list.findOrAdd(mark({}, yellow)), 2);
    QCOMPARE(list.findOrAdd(mark(red, yellow, QStringLiteral("Overdue"))), 3);

    // Same colours, another description: mark 3 keeps its own.
    QCOMPARE(list.findOrAdd(mark(red, yellow, QStringLiteral("Other"))), 3);
    QCOMPARE(list.getMarkDetails(3).description, QStringLiteral("Overdue"));
    // Mark 3 has red text as well, but its yellow background rules it out, so the lookup still
    // ends at mark 1.
    QCOMPARE(list.findOrAdd(mark(red, {})), 1);

    // Only the text colour of mark 3 is a different mark.
    QCOMPARE(list.findOrAdd(mark(red, QColor(0, 0, 1))), 4);
    QCOMPARE(list.getMarkDetails(4).getColor(MarksDetails::backgroundColor), QColor(0, 0, 1));
}

void MarksDefinitionTest::idsReadFromTextAreNotReused()
{
    MarksDefinition list;
    QVERIFY(list.fromString(QStringLiteral(
        R"({"tags":[{"id":0,"description":""},{"id":2,"foreColor":"#00ff00","description":"two"},)"
        R"({"id":7,"backgroundColor":"#0000ff","description":"seven"}]})")));
    QVERIFY(list.exists(0));
    QVERIFY(list.exists(2));
    QVERIFY(list.exists(7));
    QVERIFY(!list.exists(1));
    QCOMPARE(list.getMarkDetails(7).description, QStringLiteral("seven"));
    // Green is found under the id it was read with; marks are not renumbered on reading.
    QCOMPARE(list.findOrAdd(mark(QColor(0, 255, 0), {})), 2);
    // The next id is the highest one read plus one, 7 + 1 = 8. The gaps at 1 and 3 to 6 are not
    // filled.
    QCOMPARE(list.findOrAdd(mark(QColor(9, 9, 9), {})), 8);
}

void MarksDefinitionTest::deletedIdsAndRoundTrip()
{
    MarksDefinition list;
    // The spy has to exist before deleteMark is called, since it records only signals sent after
    // it connects.
    QSignalSpy deleted(&list, &MarksDefinition::markDeleted);
    QCOMPARE(list.findOrAdd(mark(Qt::red, {})), 1);
    QCOMPARE(list.findOrAdd(mark(Qt::blue, {})), 2);
    list.deleteMark(2);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toInt(), 2);
    QVERIFY(!list.exists(2));
    // Asking for a deleted id gives details without colours, so callers can ask without testing
    // exists first.
    QVERIFY(!list.getMarkDetails(2).isValid());
    // Deleting does not give the id back: only mark 1 is left, yet the next id is 3 and not 2.
    QCOMPARE(nextId(list), 3);

    // Saved and read again, the highest id is the largest one stored.
    MarksDefinition read;
    QVERIFY(read.fromString(list.toString()));
    // The text does not carry the counter. Only ids 0 and 1 were saved, so counting resumes at 1 +
    // 1 = 2 and the deleted id 2 can be handed out again.
    QCOMPARE(nextId(read), 2);
    QCOMPARE(read.toString(), list.toString());

    // A deleted blue comes back under a new id; an unknown id changes nothing.
    const QString text = list.toString();
    list.deleteMark(42);
    QCOMPARE(list.toString(), text);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(list.findOrAdd(mark(Qt::blue, {})), 3);
}

void MarksDefinitionTest::editAndMissingIds()
{
    MarksDefinition list;
    list.findOrAdd(mark(Qt::red, {}, QStringLiteral("old")));
    // An edit replaces the whole mark: the invalid text colour removes the old red, it does not
    // mean "leave as it is".
    list.editMark(1, QColor(), QColor(Qt::green), QStringLiteral("new"));
    const MarksDetails edited = list.getMarkDetails(1);
    QVERIFY(!edited.getColor(MarksDetails::foreColor).isValid());
    QCOMPARE(edited.getColor(MarksDetails::backgroundColor), QColor(Qt::green));
    QCOMPARE(edited.description, QStringLiteral("new"));
    // Lookup follows the edited colours at once. Green background now leads to mark 1, while red
    // is no longer known and becomes mark 2.
    QCOMPARE(list.findOrAdd(mark({}, Qt::green)), 1);
    QCOMPARE(list.findOrAdd(mark(Qt::red, {})), 2);

    const QString text = list.toString();
    // Editing an id that does not exist must not create it.
    list.editMark(5, Qt::black, Qt::white, QStringLiteral("ghost"));
    QVERIFY(!list.exists(5));
    QCOMPARE(list.toString(), text);
}

void MarksDefinitionTest::mergeAddsOnlyNewColours()
{
    MarksDefinition target;
    target.findOrAdd(mark(Qt::red, {}, QStringLiteral("target red")));
    target.findOrAdd(mark({}, Qt::yellow));

    MarksDefinition source;
    // Three cases in one source: blue is new to the target, red is there already under another
    // description, and mark 6 has no readable colour.
    QVERIFY(source.fromString(QStringLiteral(
        R"({"tags":[{"id":0,"description":""},{"id":4,"foreColor":"#0000ff","description":"blue"},)"
        R"({"id":5,"foreColor":"#ff0000","description":"source red"},)"
        R"({"id":6,"foreColor":"nonsense","description":"broken"}]})")));

    const QString before = target.toString();
    // Merging a list into itself finds all its colours present and must leave it as it was,
    // although source and target are the same object.
    target.merge(target);
    QCOMPARE(target.toString(), before);

    target.merge(source);
    // Blue is new and gets the next id of the target, not its source id.
    QCOMPARE(target.findOrAdd(mark(Qt::blue, {})), 3);
    QCOMPARE(target.getMarkDetails(3).description, QStringLiteral("blue"));
    // Where both lists know a colour, the description in the target wins.
    QCOMPARE(target.getMarkDetails(1).description, QStringLiteral("target red"));
    QVERIFY(!target.exists(4));
    QVERIFY(!target.exists(6));
    // Red, yellow and blue hold 1 to 3. A next id of 4 shows that neither the duplicate red nor
    // the broken mark used one up.
    QCOMPARE(nextId(target), 4);
}

void MarksDefinitionTest::copiesAreIndependent()
{
    MarksDefinition original;
    original.findOrAdd(mark(Qt::red, {}));
    original.findOrAdd(mark(Qt::blue, {}));
    original.deleteMark(2);

    MarksDefinition copy(original);
    QCOMPARE(copy.toString(), original.toString());
    // The id counter is copied along with the marks. Counting from the marks left, with 1 as the
    // highest, would give 2.
    QCOMPARE(nextId(copy), 3);
    copy.editMark(1, Qt::black, QColor(), QString());
    // Takes id 3 in the copy, which the original must not gain.
    copy.findOrAdd(mark(Qt::green, {}));
    QCOMPARE(original.getMarkDetails(1).getColor(MarksDetails::foreColor), QColor(Qt::red));
    QVERIFY(!original.exists(3));

    // Assignment has to carry the counter over as well, just like the copy constructor.
    MarksDefinition assigned;
    assigned = original;
    QCOMPARE(assigned.toString(), original.toString());
    QCOMPARE(nextId(assigned), 3);
}

void MarksDefinitionTest::readsMarkObjects()
{
    MarksDefinition list;
    // Good and odd entries share one array, which shows that a bad entry does not make the whole
    // text fail.
    QVERIFY(list.fromString(QStringLiteral(
        R"({"tags":[)"
        R"({"id":1,"foreColor":"red","backgroundColor":"#abc","description":"svg and short"},)"
        R"({"id":2,"foreColor":"not a colour","description":"bad colour"},)"
        R"({"id":3,"foreColor":7,"backgroundColor":"#00ff00","description":9},)"
        R"({"id":3,"foreColor":"#0000ff","description":"later wins"},)"
        R"({"id":"4","foreColor":"#111111"},)"
        R"({"id":5.5,"foreColor":"#222222"},)"
        R"({"id":1e300,"foreColor":"#333333"},)"
        R"({"foreColor":"#444444"},)"
        R"(17,"text",null,[]]})")));

    // Colour names are accepted, and the short form doubles each digit: #abc becomes aa, bb, cc.
    QCOMPARE(list.getMarkDetails(1).getColor(MarksDetails::foreColor), QColor(255, 0, 0));
    QCOMPARE(
        list.getMarkDetails(1).getColor(MarksDetails::backgroundColor), QColor(0xaa, 0xbb, 0xcc));

    // Stored, but without a colour it never matches.
    QVERIFY(list.exists(2));
    QVERIFY(!list.getMarkDetails(2).isValid());
    QCOMPARE(list.getMarkDetails(2).description, QStringLiteral("bad colour"));

    // The second object with id 3 replaces the first one completely; the green background of the
    // first is not mixed in.
    const MarksDetails three = list.getMarkDetails(3);
    QCOMPARE(three.getColor(MarksDetails::foreColor), QColor(0, 0, 255));
    QVERIFY(!three.getColor(MarksDetails::backgroundColor).isValid());
    QCOMPARE(three.description, QStringLiteral("later wins"));

    // Ids that are not whole numbers in range fall to 0, which stays without
    // colours: unmarked rows must keep their default look.
    QVERIFY(!list.exists(4));
    QVERIFY(!list.exists(5));
    QVERIFY(!list.getMarkDetails(0).isValid());
    // This colour was in the text, but on an object without an id, so it was not kept. It is added
    // as new after the highest id, 3 + 1 = 4.
    QCOMPARE(list.findOrAdd(mark(QColor(0x44, 0x44, 0x44), {})), 4);
}

void MarksDefinitionTest::malformedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    const QString valid = QStringLiteral(R"({"tags":[{"id":1,"foreColor":"#ff0000"}]})");
    QTest::newRow("not json") << QStringLiteral("marks: red") << false;
    // Cuts off the three closing brackets, so the mark itself is complete but the JSON is not.
    QTest::newRow("truncated") << valid.left(valid.size() - 3) << false;
    QTest::newRow("root array") << QStringLiteral(R"([{"tags":[]}])") << false;
    QTest::newRow("no tags") << QStringLiteral(R"({"marks":[{"id":1,"foreColor":"#ff0000"}]})")
                             << false;
    QTest::newRow("tags a number") << QStringLiteral(R"({"tags":5})") << false;
    QTest::newRow("tags an object")
        << QStringLiteral(R"({"tags":{"id":1,"foreColor":"#ff0000"}})") << false;
    // An empty array is valid: the list then holds just the id-0 entry.
    QTest::newRow("empty tags") << QStringLiteral(R"({"tags":[]})") << true;

    // The loop includes its upper bound, so the array has MaxMarks + 1 entries, one more than
    // allowed. Ids start at 1, which keeps the reserved 0 out of it.
    QString huge = QStringLiteral(R"({"tags":[)");
    for (int i = 0; i <= MarksDefinition::MaxMarks; ++i)
        huge += QStringLiteral(R"({"id":%1,"foreColor":"#ff0000"},)").arg(i + 1);
    // Removes the comma after the last object, without which the text would fail as bad JSON and
    // not because of its size.
    huge.chop(1);
    huge += QStringLiteral("]}");
    QTest::newRow("too many marks") << huge << false;
}

void MarksDefinitionTest::malformedText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);

    MarksDefinition list;
    // Gives the list some content first, so that a failed read leaving old marks behind would be
    // noticed.
    list.findOrAdd(mark(Qt::red, {}));
    QCOMPARE(list.fromString(text), ok);
    // Whatever was there before is gone; a bad text leaves the empty list.
    QCOMPARE(list.toString(), resetText());
    // The counter starts over too: the red mark had id 1, and the next new mark gets 1 again, not
    // 2.
    QCOMPARE(nextId(list), 1);
}

void MarksDefinitionTest::highestIdAtLimit()
{
    const int max = std::numeric_limits<int>::max();
    MarksDefinition list;
    QVERIFY(
        list.fromString(QStringLiteral(R"({"tags":[{"id":%1,"foreColor":"#ff0000"}]})").arg(max)));
    // The largest int is a usable id and is found by colour like any other.
    QCOMPARE(list.findOrAdd(mark(Qt::red, {})), max);
    const QString text = list.toString();
    // No id is left for a new colour: no mark rather than a wrapped id.
    QCOMPARE(list.findOrAdd(mark(Qt::blue, {})), 0);
    // The refused mark must not be stored under id 0 either, so the text stays the same.
    QCOMPARE(list.toString(), text);
}

KIVARA_REGISTER_TEST(MarksDefinitionTest)

#include "tst_marksdefinition.moc"
