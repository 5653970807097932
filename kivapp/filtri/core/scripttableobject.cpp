/*
 * Gives scripts one row list of a table, known by the table pointer and a list id. The table is
 * either passed in or created here, and m_ownsTable decides whether rows may be filled in and
 * whether the destructor deletes it. Cell reads and messages go through ScriptRowObject, the text
 * forms through TableConverters. Rows taken by lendRows() live in the object's own table until the
 * destructor moves them back.
 */
#include "kivapp/filtri/core/scripttableobject.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "system/cdate.h"
#include "system/ctime.h"

using JsScripts::KDTAdapter;
using JsScripts::TableConverters;

ScriptTableObject::ScriptTableObject(KDTabDati* table, int listId, Rules rules, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_listId(listId)
    , m_ownsTable(false)
    , m_rules(rules)
{
}

// The object works on the base list of the new table, the same list that copyRows() and lendRows()
// fill.
ScriptTableObject::ScriptTableObject(KivCartella* document, const QString& xmlName,
    const ColonnaList& columns, Rules rules, QObject* parent)
    : QObject(parent)
    , m_table(new KDTabDati(document, 0))
    , m_listId(KDTabDati::ListaBase)
    , m_ownsTable(true)
    , m_rules(rules)
{
    m_table->SetNameXMLAsIs(xmlName);
    m_table->GetVisteList().SetVista(columns);
}

ScriptTableObject::~ScriptTableObject()
{
    // The rows must go back before the table that holds them is deleted. The list given to
    // lendRows() must therefore still exist when this object ends.
    if (m_lent) {
        // Moving keeps every row where it was: pointers to them stay valid.
        *m_lent = std::move(*m_table->GetRigheMap(KDTabDati::ListaBase));
        // Written after the move, so that the list ends with the type it had when lent, whatever
        // the assignment left there.
        m_lent->tipoLista = m_lentType;
    }
    if (m_ownsTable)
        delete m_table;
}

void ScriptTableObject::copyRows(const RigaList& rows)
{
    // On a table passed in this does nothing, so the rows of a table owned elsewhere are not
    // replaced.
    if (m_ownsTable)
        m_table->SetRighe(&rows);
}

void ScriptTableObject::lendRows(RigaList* rows)
{
    // A second loan is refused, because m_lent can remember only one list to give rows back to.
    if (!m_ownsTable || !rows || m_lent)
        return;
    m_lent = rows;
    // Noted before the move below, after which the type of the emptied list is not to be relied
    // on.
    m_lentType = rows->tipoLista;
    m_table->SetRighe(std::move(*m_lent));
}

bool ScriptTableObject::hasList() const
{
    // rowCount(), setRow() and findRowIndexByValue() need this test before they ask for the list
    // by its id.
    return m_table && m_table->ContainsListId(m_listId);
}

QString ScriptTableObject::name() const
{
    return m_table ? m_table->GetNameXML() : QString();
}

QStringList ScriptTableObject::columnNames() const
{
    QStringList names;
    if (!m_table)
        return names;
    const ColonnaList& columns = m_table->GetVisteList().GetListaCampi();
    for (int i = 0; i < columns.length(); ++i)
        names.append(columns.GetColonnaAtPosition(i).GetNomeCampoXML());
    return names;
}

QString ScriptTableObject::listName() const
{
    return KDTAdapter::getRowListName(m_table, m_listId);
}

QStringList ScriptTableObject::listNames() const
{
    QStringList names;
    if (!m_table)
        return names;
    QList<int> ids = m_table->GetRigheMapId();
    // The ids are collected anew in a fixed order, whatever order the table keeps them in. A table
    // with just an archive and a base list gives two names, the base list's first.
    if (m_rules.listNames == ListNames::StandardLists) {
        ids.clear();
        for (const int id :
            { KDTabDati::ListaBase, KDTabDati::ListaTemplates, KDTabDati::ListaArchivio }) {
            if (m_table->ContainsListId(id))
                ids.append(id);
        }
    }
    // qAsConst keeps the range loop from detaching the list, which would copy it if it is shared.
    for (const int id : qAsConst(ids))
        names.append(KDTAdapter::getRowListName(m_table, id));
    return names;
}

int ScriptTableObject::rowCount() const
{
    return hasList() ? m_table->GetNrRighe(m_listId) : 0;
}

bool ScriptTableObject::setRow(int rowNr, const TipoRiga& row)
{
    // An index equal to the row count is refused, since this replaces rows and does not append.
    // With 5 rows, 4 is the last index accepted.
    if (!hasList() || rowNr < 0 || rowNr >= m_table->GetNrRighe(m_listId))
        return false;
    return m_table->GetRigheMap(m_listId)->RigaSet(rowNr, row);
}

QVariant ScriptTableObject::value(int rowNr, const QString& colName) const
{
    QString text;
    if (!ScriptRowObject::readCell(m_table, m_listId, rowNr, colName, m_rules.cellForm, text))
        return QVariant();
    return text;
}

int ScriptTableObject::findRowIndexByValue(const QString& colName, const QString& findValue) const
{
    // The column must be known to exist before its number is used to read its definition.
    if (!m_table || !m_table->ExistColonna(colName) || !hasList())
        return -1;
    const int ncd = m_table->GetColonnaNcdByXmlName(colName);
    QString value = findValue;
    // Date and time cells are compared in their internal form, so the ISO text is converted first:
    // "2024-03-31" goes through CDate::FromIsoDate() for a date column, but is searched as it
    // stands in a text column.
    switch (m_table->GetColonna(ncd).GetDefCampo().tipo) {
    case TVC_DATA:
        value = CDate::FromIsoDate(findValue);
        break;
    case TVC_ORA:
        value = CTime::FromIsoTime(findValue);
        break;
    default:
        break;
    }
    int found = -1;
    const bool ok = m_listId == KDTabDati::ListaBase
        ? m_table->GetNrRiga(ncd, value, found)
        : m_table->GetRigheMap(m_listId)->GetNrRiga(ncd, value, found);
    // A failed search and a negative index both come out as -1, so callers need just one test.
    return ok && found >= 0 ? found : -1;
}

int ScriptTableObject::existingListId(const QString& listName) const
{
    const int id = KDTAdapter::getRowListId(m_table, listName);
    // An id for the name is not enough: the table must also hold that list. An id of 0 counts as
    // no list.
    return m_table && id != 0 && m_table->ContainsListId(id) ? id : 0;
}

void ScriptTableObject::showExtract(const QList<int>& kept, const QString& tableHeader) const
{
    // The indexes count within this object's list, so its id goes along with them.
    KDTAdapter::showExtract(m_table, m_listId, kept, tableHeader);
}

void ScriptTableObject::addMessage(
    const QString& msg, int rowNr, const QString& colName, const QString& idMsg)
{
    ScriptRowObject::addCellMessage(m_table, rowNr, colName, msg, idMsg);
}

QString ScriptTableObject::toHtml(const QStringList& colXmlNames, bool formatValues)
{
    return TableConverters::tableToHtml(m_table, m_listId, colXmlNames, formatValues);
}

QString ScriptTableObject::toJSON(const QStringList& colXmlNames, bool includeEmptyValues)
{
    return TableConverters::tableToJSon(m_table, m_listId, colXmlNames, includeEmptyValues);
}

QString ScriptTableObject::toLatex(const QStringList& colXmlNames)
{
    return TableConverters::tableToLatex(m_table, m_listId, colXmlNames, false);
}

QString ScriptTableObject::toTsv(const QStringList& colXmlNames)
{
    return TableConverters::tableToTsv(m_table, m_listId, colXmlNames);
}
