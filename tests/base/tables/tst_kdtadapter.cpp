/*
 * Checks the static readers of KDTAdapter against a table from CellFixture, which starts with the
 * lists 1, 3 and 7. A cell read takes a row and a column name or field number, answers whether the
 * cell could be reached and puts its exchange text into the last argument. Other functions
 * translate between list ids and names or pick columns by XML name. Reading must not change the
 * table: asking for a list that is not there may not create it.
 */
#include "base/tables/kdtadapter.h"
#include "devtools/testregistry.h"
#include "tests/base/tables/cellfixture.h"

#include <QTest>

using JsScripts::KDTAdapter;

// Cells in their exchange form, row-list names and the choice of columns,
// which scripts, the HTTP API and the example checker all read through.
class KDTAdapterTest : public QObject
{
    Q_OBJECT

private slots:
    void exchangeForm_data();
    void exchangeForm();
    void byNameAndByNumberAgree();
    void failedReadsAreFalseAndEmpty();
    void attachmentsThatAreNotText();
    void rowListNames();
    void rowListIds_data();
    void rowListIds();
    void ownNamesComeFirst();
    void chosenColumns();
};

void KDTAdapterTest::exchangeForm_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << 1 << 0 << "Date"
                          << "2024-01-31";
    // A date that is too short gives an empty text and still counts as read, so the answer alone
    // does not tell it from an empty date.
    QTest::newRow("date of 7 characters") << 1 << 1 << "Date"
                                          << "";
    QTest::newRow("empty date") << 1 << 2 << "Date"
                                << "";
    QTest::newRow("time with milliseconds") << 1 << 0 << "Time"
                                            << "10:15:00.250";
    QTest::newRow("time without") << 1 << 1 << "Time"
                                  << "08:00:00";
    QTest::newRow("text attachment") << 1 << 0 << "Attachment"
                                     << "Plain note";
    QTest::newRow("amount") << 1 << 0 << "Amount"
                            << "-1234.50";
    QTest::newRow("number") << 1 << 0 << "Number"
                            << "12.5";
    QTest::newRow("boolean") << 1 << 0 << "Flag"
                             << "1";
    // A date-time stays in its compact digits, whereas a plain date or time comes out with
    // separators.
    QTest::newRow("date-time kept") << 1 << 0 << "Stamp"
                                    << "20240131101500";
    QTest::newRow("text") << 1 << 0 << "Text"
                          << "Rent <flat> & more";
    QTest::newRow("absent field") << 1 << 2 << "Text"
                                  << "";
    // List 1 ends at row 2, but list 3 goes on to row 4. The row must be checked against the list
    // that was asked for; a check against list 1 would refuse this read.
    QTest::newRow("archive beyond the main rows") << 3 << 4 << "Date"
                                                  << "2023-12-05";
    QTest::newRow("own list") << 7 << 0 << "Text"
                              << "seven";
}

void KDTAdapterTest::exchangeForm()
{
    QFETCH(int, list);
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    CellFixture c;
    // Starting from a text that no case expects proves that the call writes its result even when
    // that is empty.
    QString out = QStringLiteral("stale");
    QVERIFY(KDTAdapter::CampoDatiGet(c.table, list, row, column, out));
    QCOMPARE(out, expected);
}

void KDTAdapterTest::byNameAndByNumberAgree()
{
    CellFixture c;
    QString byName;
    QString byNumber;
    QVERIFY(KDTAdapter::CampoDatiGet(c.table, 0, QStringLiteral("Time"), byName));
    QVERIFY(KDTAdapter::CampoDatiGet(c.table, 0, CellFixture::Ora, byNumber));
    QCOMPARE(byName, QStringLiteral("10:15:00.250"));
    QCOMPARE(byNumber, byName);
    // A field number that no column has reads as an empty text.
    QVERIFY(KDTAdapter::CampoDatiGet(c.table, 0, 999, byNumber));
    QCOMPARE(byNumber, QString());
}

void KDTAdapterTest::failedReadsAreFalseAndEmpty()
{
    CellFixture c;
    struct Case
    {
        KDTabDati* table;
        int list;
        int row;
        QString column;
    };
    // Rows run from 0 to 2 in list 1 and from 0 to 4 in list 3, so 3 and 5 are the first numbers
    // past the end. Lists 0 and 4 do not exist. An unknown column name fails, unlike an unknown
    // field number, which reads as empty.
    const QList<Case> cases {
        { nullptr, 1, 0, QStringLiteral("Text") },
        { c.table, 1, -1, QStringLiteral("Text") },
        { c.table, 1, 3, QStringLiteral("Text") },
        { c.table, 3, 5, QStringLiteral("Text") },
        { c.table, 4, 0, QStringLiteral("Text") },
        { c.table, 0, 0, QStringLiteral("Text") },
        // XML names are exact.
        { c.table, 1, 0, QStringLiteral("text") },
        { c.table, 1, 0, QStringLiteral("Nothing") },
    };
    for (const Case& k : cases) {
        QString out = QStringLiteral("stale");
        QVERIFY(!KDTAdapter::CampoDatiGet(k.table, k.list, k.row, k.column, out));
        QCOMPARE(out, QString());
    }
    QString out = QStringLiteral("stale");
    QVERIFY(!KDTAdapter::CampoDatiGet(c.table, 4, 0, TableFixture::Testo, out));
    QCOMPARE(out, QString());
    // GetRigheMap would create list 4 when asked for it. The failed reads above must look lists up
    // without that side effect, or 4 would appear in this set.
    QVERIFY(c.table->GetRigheMapId() == (QList<int> { 1, 3, 7 }));
}

void KDTAdapterTest::attachmentsThatAreNotText()
{
    CellFixture c;
    QString out;
    // An image stays the JSON text of the cell.
    QVERIFY(KDTAdapter::CampoDatiGet(c.table, 1, QStringLiteral("Attachment"), out));
    QCOMPARE(out, CellFixture::imageAttachment());
    QVERIFY(out.startsWith(QLatin1Char('{')));

    // Broken JSON, a NUL character and a huge text are kept as they are.
    const QString broken = QStringLiteral("{\"contentType\": ");
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const QString huge(2 * 1024 * 1024, QLatin1Char('x'));
    for (const QString& value : { broken, withNul, huge }) {
        TipoRiga riga;
        riga.CampoDatiSet(CellFixture::Allegato, value);
        c.table->GetRigheMap(1)->RigaSet(2, riga);
        QVERIFY(KDTAdapter::CampoDatiGet(c.table, 2, CellFixture::Allegato, out));
        QCOMPARE(out, value);
    }
    // A huge text attachment comes out whole.
    const QString bigText(300000, QLatin1Char('y'));
    TipoRiga riga;
    // This text is wrapped as an attachment, unlike the raw one above, so reading has to unwrap it
    // and return all 300000 characters.
    riga.CampoDatiSet(CellFixture::Allegato, CellFixture::textAttachment(bigText));
    c.table->GetRigheMap(1)->RigaSet(2, riga);
    QVERIFY(KDTAdapter::CampoDatiGet(c.table, 2, CellFixture::Allegato, out));
    QCOMPARE(out, bigText);
}

void KDTAdapterTest::rowListNames()
{
    CellFixture c;
    // Lists made by the table carry their standard names.
    QCOMPARE(KDTAdapter::getRowListName(c.table, 1), QStringLiteral("Base"));
    QCOMPARE(KDTAdapter::getRowListName(c.table, 3), QStringLiteral("Archive"));
    // Without a list, or without a table, the id alone decides.
    QCOMPARE(KDTAdapter::getRowListName(c.table, 2), QStringLiteral("Templates"));
    // An id with no standard name becomes an underscore and the number. That holds for 0 and -2 as
    // well, although getRowListId turns negative names such as _-5 into 0.
    QCOMPARE(KDTAdapter::getRowListName(c.table, 5), QStringLiteral("_5"));
    QCOMPARE(KDTAdapter::getRowListName(nullptr, 3), QStringLiteral("Archive"));
    QCOMPARE(KDTAdapter::getRowListName(nullptr, 0), QStringLiteral("_0"));
    QCOMPARE(KDTAdapter::getRowListName(nullptr, -2), QStringLiteral("_-2"));
    c.table->GetRigheMap(7)->nomeXml.clear();
    QCOMPARE(KDTAdapter::getRowListName(c.table, 7), QStringLiteral("_7"));
    c.table->GetRigheMap(7)->nomeXml = QStringLiteral("Closing");
    QCOMPARE(KDTAdapter::getRowListName(c.table, 7), QStringLiteral("Closing"));
}

void KDTAdapterTest::rowListIds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("Base") << "Base" << 1;
    QTest::newRow("Templates without the list") << "Templates" << 2;
    QTest::newRow("Archive") << "Archive" << 3;
    QTest::newRow("_5 without the list") << "_5" << 5;
    QTest::newRow("_7") << "_7" << 7;
    QTest::newRow("_0") << "_0" << 0;
    QTest::newRow("_-1") << "_-1" << 0;
    QTest::newRow("_x") << "_x" << 0;
    // The part after the underscore is converted as a number, so blanks around it and a plus sign
    // are accepted. In _5x the letter makes the conversion fail, and a negative number is answered
    // with 0.
    QTest::newRow("_ 5") << "_ 5" << 5;
    QTest::newRow("_+5") << "_+5" << 5;
    QTest::newRow("_5 blank after") << "_5 " << 5;
    QTest::newRow("_-5") << "_-5" << 0;
    QTest::newRow("_5x") << "_5x" << 0;
    QTest::newRow("_") << "_" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("lower case") << "base" << 0;
}

void KDTAdapterTest::rowListIds()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    CellFixture c;
    // The answer 0 means that no list has this name. Table and null must give the same id, since
    // the list names of this fixture agree with the standard ones.
    QCOMPARE(KDTAdapter::getRowListId(c.table, name), id);
    QCOMPARE(KDTAdapter::getRowListId(nullptr, name), id);
}

void KDTAdapterTest::ownNamesComeFirst()
{
    CellFixture c;
    c.table->GetRigheMap(1)->nomeXml = QStringLiteral("Main");
    // GetRigheMap creates list 4 here. It now carries the standard name of list 1, so Base leads
    // to 4 and not to 1: names held in the table are searched before the standard ones.
    c.table->GetRigheMap(4)->nomeXml = QStringLiteral("Base");
    QCOMPARE(KDTAdapter::getRowListId(c.table, QStringLiteral("Base")), 4);
    QCOMPARE(KDTAdapter::getRowListId(c.table, QStringLiteral("Main")), 1);
    QCOMPARE(KDTAdapter::getRowListName(c.table, 4), QStringLiteral("Base"));
    // Two lists of one name: the first in list order wins.
    c.table->GetRigheMap(7)->nomeXml = QStringLiteral("Main");
    QCOMPARE(KDTAdapter::getRowListId(c.table, QStringLiteral("Main")), 1);
}

void KDTAdapterTest::chosenColumns()
{
    CellFixture c;
    auto names = [](const ColonnaList& list) {
        QStringList out;
        for (int i = 0; i < list.length(); ++i)
            out.append(list.GetColonnaAtPosition(i).GetNomeCampoXML());
        return out;
    };
    // Date comes before Text, as requested, although the table has Text first. The second Date and
    // the unknown X are passed over.
    QCOMPARE(names(KDTAdapter::getTableColumns(c.table,
                 { QStringLiteral("Date"), QStringLiteral("Text"), QStringLiteral("Date"),
                     QStringLiteral("X") })),
        (QStringList { QStringLiteral("Date"), QStringLiteral("Text") }));
    QCOMPARE(names(KDTAdapter::getTableColumns(c.table, {})),
        (QStringList { QStringLiteral("Text"), QStringLiteral("Number"), QStringLiteral("Date"),
            QStringLiteral("Amount"), QStringLiteral("Time"), QStringLiteral("Flag"),
            QStringLiteral("Attachment"), QStringLiteral("Stamp") }));
    QCOMPARE(KDTAdapter::getTableColumns(nullptr, {}).length(), 0);
    // A request that matches nothing gives an empty list; only an empty request selects all
    // columns.
    QCOMPARE(KDTAdapter::getTableColumns(c.table, { QStringLiteral("date") }).length(), 0);
}

KIVARA_REGISTER_TEST(KDTAdapterTest)
#include "tst_kdtadapter.moc"
