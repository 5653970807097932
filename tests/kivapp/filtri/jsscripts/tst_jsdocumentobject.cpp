/*
 * Evaluates snippets against a document object in a real QJSEngine and checks both what the script
 * gets and what happens to the document behind it. A fixture builds the document, the message list
 * and the engine anew for each use, so no case sees the changes of another. Most cases read
 * through the script and then look at the same state from C++: the key table, the message list,
 * the modified flag or the reference count. The order of the fixture's members matters, since the
 * engine's objects refer to the document until the engine goes.
 */
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jscursorposition.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QJSEngine>
#include <QTest>

using JsScripts::JsDocumentObject;

namespace {

// A document of two tables, one of them hidden, with the system keys, and
// a real engine with the document object published as "document".
struct ScriptDocument
{
    explicit ScriptDocument(const QString& scriptId = QStringLiteral("ch.test.script"))
    {
        // In test mode clearMessages leaves the list whole; messagesCarryTheScriptId turns the
        // mode off for the one call that has to clear.
        messages.SetTestMode(true);
        managers.set(&messages);
        document = DocumentBuilder()
                       .systemKeys()
                       .table(100, QStringLiteral("Items"))
                       .row({ { 10, QStringLiteral("first") }, { 11, QStringLiteral("20240229") } })
                       .row({ { 10, QStringLiteral("second") } })
                       .table(101, QStringLiteral("Hidden"))
                       .row({ { 10, QStringLiteral("secret row") } })
                       .build();
        // The builder's rows hold cells by number only. The columns added here give 10 and 11 the
        // names scripts use and the types that decide how a cell is read: as TVC_DATA the stored
        // 20240229 reaches the script as 2024-02-29.
        KDTabDati* items = document->GetTabDati(100);
        items->AppendColonna(
            TipoColonna(QStringLiteral("Description"), 10, TipoDefCampo(TVC_TESTO), 100));
        items->AppendColonna(TipoColonna(QStringLiteral("Date"), 11, TipoDefCampo(TVC_DATA), 100));
        KDTabDati* hidden = document->GetTabDati(101);
        hidden->AppendColonna(
            TipoColonna(QStringLiteral("Description"), 10, TipoDefCampo(TVC_TESTO), 100));
        hidden->SetVisibile(false);
        items->SetVisibile(true);
        // The engine is the parent and deletes the object; the pointer kept here is only for calls
        // from C++.
        object = new JsDocumentObject(document.get(), scriptId, &engine);
        engine.globalObject().setProperty(QStringLiteral("document"), engine.newQObject(object));
    }

    QJSValue run(const QString& code)
    {
        // An error is printed and still returned, so a failing snippet shows its reason beside the
        // failed comparison. Where an error is expected the engine is called directly, which keeps
        // the warning out of the log.
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    QString text(const QString& code) { return run(code).toString(); }

    // Members go in reverse order: the engine with its objects, then the document, then the
    // managers, and last the messages that the managers were given a pointer to.
    MsgMgr messages;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> document;
    // Before the document goes: the engine's objects hold a reference on it.
    QJSEngine engine;
    JsDocumentObject* object = nullptr;
};

} // namespace

// The document object through which a script sees its document.
class JsDocumentObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void cursorAndSelection();
    void tablesAndValues();
    void systemKeysKeepTheirSecret();
    void rounding_data();
    void rounding();
    void fileInformationIsBuiltOncePerChange();
    void messagesCarryTheScriptId();
    void settingsKeptInTheDocument();
    void referenceHeldForTheEngine();
};

void JsDocumentObjectTest::cursorAndSelection()
{
    // Before a cursor is set the names are empty and the row and both ends of the selection are
    // -1.
    ScriptDocument d;
    QCOMPARE(d.text(QStringLiteral("var c = document.cursor; [c.tableName, c.rowNr, "
                                   "c.columnName, c.selectionTop, c.selectionBottom].join('|')")),
        QStringLiteral("|-1||-1|-1"));
    // Setting the cursor also selects its row alone, so top and bottom become 5 with it.
    d.object->setCursor(QStringLiteral("Items"), 5, QStringLiteral("Date"));
    QCOMPARE(d.text(QStringLiteral("var c = document.cursor; [c.tableName, c.rowNr, "
                                   "c.columnName, c.selectionTop, c.selectionBottom].join('|')")),
        QStringLiteral("Items|5|Date|5|5"));
    d.object->setSelection(2, 7);
    QCOMPARE(d.text(QStringLiteral("document.cursor.selectionTop + '-' + "
                                   "document.cursor.selectionBottom")),
        QStringLiteral("2-7"));
    // Scripts cannot move it.
    QVERIFY(d.engine.evaluate(QStringLiteral("document.cursor.rowNr = 9;")).isError());
    // The refused assignment left the row as C++ had set it, not at 9.
    QCOMPARE(d.object->cursor()->rowNr(), 5);
}

void JsDocumentObjectTest::tablesAndValues()
{
    ScriptDocument d;
    // The hidden and system tables are not listed.
    QCOMPARE(d.text(QStringLiteral("document.tableNames.join(',')")), QStringLiteral("Items"));
    // Left out of the list is not the same as out of reach: a hidden table still opens by its
    // name.
    QCOMPARE(d.text(QStringLiteral("document.table('Hidden').row(0).value('Description')")),
        QStringLiteral("secret row"));
    // Names are compared with their case, so items does not find Items.
    QVERIFY(d.run(QStringLiteral("document.table('items')")).isUndefined());
    QVERIFY(d.run(QStringLiteral("document.table('Nothing')")).isUndefined());
    QCOMPARE(
        d.text(QStringLiteral("document.table('Items', 'Base').rowCount")), QStringLiteral("2"));
    QVERIFY(d.run(QStringLiteral("document.table('Items', 'Archive')")).isUndefined());
    QCOMPARE(
        d.text(QStringLiteral("document.value('Items', 0, 'Date')")), QStringLiteral("2024-02-29"));
    QVERIFY(d.run(QStringLiteral("document.value('Items', 0, 'Nothing')")).isUndefined());
    // The table has rows 0 and 1, so 2 is the first index past its end.
    QVERIFY(d.run(QStringLiteral("document.value('Items', 2, 'Date')")).isUndefined());
    QVERIFY(d.run(QStringLiteral("document.value('items', 0, 'Date')")).isUndefined());
    // Each call gives a new object.
    QCOMPARE(d.run(QStringLiteral("document.table('Items') === document.table('Items')")).toBool(),
        false);

    ScriptDocument none;
    // A deleted QObject leaves its parent's children, so the engine will not delete it a second
    // time; the property that wrapped it is set anew below.
    delete none.object;
    none.object = new JsDocumentObject(nullptr, QStringLiteral("id"), &none.engine);
    none.engine.globalObject().setProperty(
        QStringLiteral("document"), none.engine.newQObject(none.object));
    // Without a document a script still gets values it can work with: an empty list, an empty text
    // and an object without keys, joined here to 0||0.
    QCOMPARE(none.text(QStringLiteral("document.tableNames.length + '|' + document.locale + '|' "
                                      "+ Object.keys(document.rounding).length")),
        QStringLiteral("0||0"));
    QVERIFY(none.run(QStringLiteral("document.table('Items')")).isUndefined());
    QVERIFY(none.run(QStringLiteral("document.info('Base', 'Date')")).isUndefined());
    QCOMPARE(none.text(QStringLiteral("document.scriptReadSettings()")), QString());
}

void JsDocumentObjectTest::systemKeysKeepTheirSecret()
{
    ScriptDocument d;
    d.document->GetDatiBase().password = QStringLiteral("VERIFIER-0123");
    d.document->SysKey_SetSysKeyConValoriVariabili();
    KDTabDati* keys = d.document->SysKey_GetUnit();
    QVERIFY(keys);
    QString stored;
    QVERIFY(d.document->SysKey_GetValue(stored, QStringLiteral("CARTELLA"),
        QStringLiteral("DATIBASECARTELLA"), QStringLiteral("PW")));
    // This shows that the password did reach the key table. Without it the checks below, which
    // look for its absence, would also pass on a table that never held it.
    QCOMPARE(stored, QStringLiteral("VERIFIER-0123"));
    d.engine.globalObject().setProperty(QStringLiteral("keysName"), keys->GetNameXML());

    const QJSValue table = d.run(QStringLiteral("document.table(keysName)"));
    QVERIFY(table.isQObject());
    const int visible = d.run(QStringLiteral("document.table(keysName).rowCount")).toInt();
    // The script counts one row fewer than the table holds: the row of the password is left out,
    // and the rest must stay visible.
    QCOMPARE(visible, keys->GetNrRighe(1) - 1);
    QVERIFY(visible > 0);
    QVERIFY(!d.text(QStringLiteral("document.table(keysName).toJSON()"))
                 .contains(QLatin1String("VERIFIER")));
    QVERIFY(!d.text(QStringLiteral("document.table(keysName).toTsv()"))
                 .contains(QLatin1String("VERIFIER")));
    // No row and column reads the verifier through single values either.
    const QString every = d.text(QStringLiteral(
        "var t = document.table(keysName); var all = [];"
        "for (var r = 0; r < t.rowCount + 2; ++r) for (var c = 0; c < t.columnNames.length; ++c)"
        " all.push(document.value(keysName, r, t.columnNames[c])); all.join('|')"));
    QVERIFY(!every.isEmpty());
    QVERIFY(!every.contains(QLatin1String("VERIFIER")));
    // The document keeps its key.
    QCOMPARE(keys->GetNrRighe(1), visible + 1);
}

void JsDocumentObjectTest::rounding_data()
{
    // The type is what the document stores, the mode what the script reads: of the four types
    // tried, 2 gives mode 1 and the others give 0.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2 half even") << 2 << 1;
    QTest::newRow("3") << 3 << 0;
}

void JsDocumentObjectTest::rounding()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    ScriptDocument d;
    // The 3 is the number of decimals and comes back unchanged beside each type.
    d.document->GetDatiBase().SetArrotondaImporto(CArrotonda(3, type));
    QCOMPARE(d.run(QStringLiteral("document.rounding.decimals")).toInt(), 3);
    QCOMPARE(d.run(QStringLiteral("document.rounding.mode")).toInt(), mode);
}

void JsDocumentObjectTest::fileInformationIsBuiltOncePerChange()
{
    ScriptDocument d;
    const QString decimals = d.text(QStringLiteral("document.info('Base', 'DecimalsAmounts')"));
    QVERIFY(!decimals.isEmpty());
    // Holding the first result keeps its memory in use, so a rebuilt one cannot land on the same
    // address and be taken for it in the comparisons below.
    const auto first = d.object->getStatistisca();
    QVERIFY(d.run(QStringLiteral("document.info('Base', 'NoSuchEntry')")).isUndefined());
    QVERIFY(d.run(QStringLiteral("document.info('NoSection', 'DecimalsAmounts')")).isUndefined());
    d.run(QStringLiteral("document.info('Base', 'FileType')"));
    // Neither the two unknown names nor another known entry made the information be built again.
    QCOMPARE(d.object->getStatistisca().get(), first.get());

    int changes = 0;
    connect(d.object, &JsDocumentObject::dataChanged, this, [&] { ++changes; });
    // One change of the document gives one signal, and the information built before it is no
    // longer used: the next call of info builds it anew.
    d.document->SetModified(true);
    QCOMPARE(changes, 1);
    d.run(QStringLiteral("document.info('Base', 'DecimalsAmounts')"));
    QVERIFY(d.object->getStatistisca().get() != first.get());
}

void JsDocumentObjectTest::messagesCarryTheScriptId()
{
    ScriptDocument d;
    d.run(QStringLiteral("document.addMessage('one'); document.addMessage('two', 'E1');"));
    const auto list = d.messages.GetListaMessaggi();
    QCOMPARE(list.size(), 2);
    // The help id is the script id, two colons and the id given with the message; without one it
    // ends at the colons.
    QCOMPARE(list.at(0).helpId, QStringLiteral("ch.test.script::"));
    QCOMPARE(list.at(0).testo, QStringLiteral("one"));
    QCOMPARE(list.at(0).cartella, d.document.get());
    QCOMPARE(list.at(1).helpId, QStringLiteral("ch.test.script::E1"));
    // A continuous log keeps them; otherwise the document's go.
    d.run(QStringLiteral("document.clearMessages();"));
    QCOMPARE(d.messages.GetListaMessaggi().size(), 2);
    // This message belongs to no document, so clearing the document's messages must leave it. The
    // cast gives the null its pointer type.
    d.messages.Aggiungi(QStringLiteral("other"), static_cast<KivCartella*>(nullptr));
    d.messages.SetTestMode(false);
    d.run(QStringLiteral("document.clearMessages();"));
    d.messages.SetTestMode(true);
    // Of the three messages the two added through the document are gone.
    QCOMPARE(d.messages.GetListaMessaggi().size(), 1);
    QCOMPARE(d.messages.GetListaMessaggi().at(0).testo, QStringLiteral("other"));
}

void JsDocumentObjectTest::settingsKeptInTheDocument()
{
    ScriptDocument d;
    // Cleared first, so that the check after the save shows that storing settings does not mark
    // the document as modified.
    d.document->SetModified(false);
    QCOMPARE(d.text(QStringLiteral("document.scriptReadSettings()")), QString());
    d.run(QStringLiteral("document.scriptSaveSettings('{\"a\":1}');"));
    QCOMPARE(d.text(QStringLiteral("document.scriptReadSettings()")), QStringLiteral("{\"a\":1}"));
    QString stored;
    // The settings are a system key of the document, filed under the script id, so each script
    // finds its own.
    QVERIFY(d.document->SysKey_GetValue(stored, QStringLiteral("PREFERITI"), QStringLiteral("Apps"),
        QStringLiteral("ch.test.script")));
    QCOMPARE(stored, QStringLiteral("{\"a\":1}"));
    QVERIFY(!d.document->IsModified());

    // Settings under an empty id are never a script's.
    ScriptDocument anonymous((QString()));
    anonymous.document->SysKey_SetValue(
        QStringLiteral("foreign"), QStringLiteral("PREFERITI"), QStringLiteral("Apps"), QString());
    QCOMPARE(anonymous.text(QStringLiteral("document.scriptReadSettings()")), QString());
    anonymous.run(QStringLiteral("document.scriptSaveSettings('mine');"));
    QVERIFY(anonymous.document->SysKey_GetValue(
        stored, QStringLiteral("PREFERITI"), QStringLiteral("Apps"), QString()));
    // The save under the empty id was dropped: the value put there from C++ is still foreign, not
    // mine.
    QCOMPARE(stored, QStringLiteral("foreign"));
}

void JsDocumentObjectTest::referenceHeldForTheEngine()
{
    ScriptDocument d;
    // Compared as a difference, because the fixture's own document object already holds a
    // reference.
    const int before = d.document->ReferenceCount();
    {
        QJSEngine engine;
        // No pointer is kept: the inner engine is the parent, deletes the object at the end of the
        // block, and the reference goes back with it.
        new JsDocumentObject(d.document.get(), QString(), &engine);
        QCOMPARE(d.document->ReferenceCount(), before + 1);
    }
    QCOMPARE(d.document->ReferenceCount(), before);
}

KIVARA_REGISTER_TEST(JsDocumentObjectTest)
#include "tst_jsdocumentobject.moc"
