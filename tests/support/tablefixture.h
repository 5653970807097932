/*
 * Gives table tests a small document whose logic, view signals and messages can be inspected.
 * TableFixture builds the document, attaches a ScriptedAction as its logic and fills a four-column
 * table. A test then sets the action's answers, changes the table, and reads back the recorded
 * positions, cells and message count. ViewLog is separate: it is created on a table and hears just
 * the signals sent from then on, so those of the fixture's own construction are not in it.
 */
#pragma once

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "tests/support/scopedmanagers.h"

#include <QList>
#include <QStringList>

#include <memory>

// A document logic that records every hook it hears and answers as told.
class ScriptedAction : public KivAction
{
public:
    explicit ScriptedAction(KivCartella* cartella)
        : KivAction(cartella, OpzioniCreaCartella())
    {
    }

    bool ChangeNotifyCampoBefore(const TabDatiPosition& p) override
    {
        before.append(p);
        return answerBefore;
    }
    // An entry goes into seenAfter only when the table is set and the position names a column
    // above 0, while after gets one for each call. The two lists can therefore differ in length,
    // and their indexes need not match.
    bool ChangeNotifyCampoAfter(const TabDatiPosition& p) override
    {
        // What the hook sees of the cell after the write.
        if (table && p.nrColonna > 0) {
            QString seen;
            table->CampoDatiGet(p, seen);
            seenAfter.append(seen);
        }
        after.append(p);
        return answerAfter;
    }
    // Changes the text in place, so "12,50" becomes "12.50"; with commaToPoint false the value
    // stays as typed.
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition&, QString& valore) override
    {
        if (commaToPoint)
            valore.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // Stores a copy of the text as it stands at the call. The value itself is left unchanged, also
    // when the answer is a refusal.
    bool ChangeNotifyTestValore_Verifica(const TabDatiPosition&, QString& valore) override
    {
        verified.append(valore);
        return answerVerify;
    }
    // A row with text in the field nameField gives that text as its index, without the prefix.
    // With nameField 0, or an empty field, the base class decides.
    bool IndexGet(
        KDTabDati* tabella, TipoRiga& riga, const QString& prefisso, QString& testo) override
    {
        const QString nome = riga.CampoDatiGetString(nameField);
        if (nameField == 0 || nome.isEmpty())
            return KivAction::IndexGet(tabella, riga, prefisso, testo);
        testo = nome;
        return true;
    }

    // Not owned here; TableFixture sets it once the table exists. While it is null, the after hook
    // records positions but reads no cell.
    KDTabDati* table = nullptr;
    bool answerBefore = true;
    bool answerAfter = true;
    bool answerVerify = true;
    bool commaToPoint = true;
    int nameField = 0;
    QList<TabDatiPosition> before;
    QList<TabDatiPosition> after;
    QStringList seenAfter;
    QStringList verified;
};

// Records every view signal of a table, in order, as "Name(args)".
class ViewLog : public QObject
{
public:
    explicit ViewLog(KDTabDati* t)
    {
        auto add = [this](const QString& s) { events.append(s); };
        // Formats a signal with two numbers, so an insertion reported with 3 and 3 reads
        // "BeginInsert(3,3)".
        auto two = [](const char* name, int a, int b) {
            return QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(a).arg(b);
        };
        // With this log as the context object, the connections end when either the log or the
        // table is destroyed, so no lambda runs on a dead log.
        connect(t, &KDTabDati::BeginResetTable, this, [=] { add(QStringLiteral("BeginReset")); });
        connect(t, &KDTabDati::EndResetTable, this, [=] { add(QStringLiteral("EndReset")); });
        connect(t, &KDTabDati::ResetTable, this, [=] { add(QStringLiteral("Reset")); });
        connect(t, &KDTabDati::BeginInsertRows, this,
            [=](int a, int b) { add(two("BeginInsert", a, b)); });
        connect(t, &KDTabDati::EndInsertRows, this, [=] { add(QStringLiteral("EndInsert")); });
        connect(t, &KDTabDati::BeginRemoveRows, this,
            [=](int a, int b) { add(two("BeginRemove", a, b)); });
        connect(t, &KDTabDati::EndRemoveRows, this, [=] { add(QStringLiteral("EndRemove")); });
        connect(
            t, &KDTabDati::FieldDataChanged, this, [=](int a, int b) { add(two("Field", a, b)); });
        connect(t, &KDTabDati::RowDataChanged, this, [=](int a, int b) { add(two("Rows", a, b)); });
        connect(t, &KDTabDati::ColumnDataChanged, this,
            [=](int a) { add(QStringLiteral("Column(%1)").arg(a)); });
        // The orientation goes into the name, so a change of the vertical header from 0 to 2 reads
        // "VHeader(0,2)".
        connect(t, &KDTabDati::HeaderDataChanged, this, [=](Qt::Orientation o, int a, int b) {
            add(two(o == Qt::Vertical ? "VHeader" : "HHeader", a, b));
        });
        connect(t, &KDTabDati::AllDataChanged, this, [=] { add(QStringLiteral("AllData")); });
        connect(t, &KDTabDati::PreferitiChanged, this, [=] { add(QStringLiteral("Favourites")); });
        connect(t, &KivDataUnit::DataModified, this, [=] { add(QStringLiteral("DataModified")); });
    }

    // Empties the log as it returns it, so a test can take() after its preparation and then see
    // only the signals of the step it checks.
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }

    QStringList events;
};

// A document with one table (id 100) and its scripted logic. Columns: 10
// Text, 11 Number, 12 Date, 13 Amount. A message manager of its own stands in
// for the program's while the fixture lives.
struct TableFixture
{
    static constexpr int Id = 100;
    static constexpr int Testo = 10;
    static constexpr int Numero = 11;
    static constexpr int Data = 12;
    static constexpr int Importo = 13;

    explicit TableFixture(int rows = 3)
    {
        // Done before the logic and the table are built, so that messages raised through the
        // installed manager from here on land in this fixture.
        messages.SetTestMode(true);
        managers.set(&messages);
        action = new ScriptedAction(&document);
        document.SetKivAction(action);
        table = new KDTabDati(&document, Id);
        table->SetNameXML(QStringLiteral("Accounts"));
        table->SetSalvaConRighe(true);
        document.AddKivDataUnit(table);
        action->table = table;
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 100));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Number"), Numero, TipoDefCampo(TVC_NUMERO), 100));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Date"), Data, TipoDefCampo(TVC_DATA), 100));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Amount"), Importo, TipoDefCampo(TVC_IMPORTO), 100));
        // List 1 is also the default of cell() and the list column() counts, so all three must
        // keep the same number.
        RigaList* main = table->GetRigheMap(1);
        // Only the Text column gets a value: three rows hold "r0", "r1" and "r2". With rows 0 the
        // table keeps its columns and has no rows.
        for (int i = 0; i < rows; ++i) {
            TipoRiga row;
            row.CampoDatiSet(Testo, QStringLiteral("r%1").arg(i));
            main->AddRiga(row, true);
        }
        // Must stay last: the steps above build the document, and a test that checks the modified
        // state needs to start from an unmodified one.
        document.SetModified(false);
    }

    // The result of the read is not passed on: when nothing is written to the text, the caller
    // gets an empty string, the same as for an empty cell.
    QString cell(int row, int ncd, int list = 1) const
    {
        QString out;
        table->CampoDatiGet(TabDatiPosition(Id, list, row, ncd, TabDatiPosition::SourceNone), out);
        return out;
    }

    QStringList column(int ncd) const
    {
        QStringList out;
        for (int i = 0; i < table->GetNrRighe(1); ++i)
            out.append(cell(i, ncd));
        return out;
    }

    int messageCount() const { return messages.GetListaMessaggi().size(); }

    MsgMgr messages;
    KivCartella document { OpzioniCreaCartella() };
    ScriptedAction* action = nullptr;
    KDTabDati* table = nullptr;
    // Last, so that the document goes with the program's messages restored.
    ScopedManagers managers;
};
