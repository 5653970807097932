/*
 * Carries a script's reads and writes to one document, which may be absent or may disappear while
 * this object lives, so the data reads test the weak pointer first. The constructor takes a
 * counted reference and the destructor gives it back. Cell values come by two paths: an ordinary
 * table is read in place, the system-key table through a temporary copy without its reserved rows.
 * The statistics report is built on demand and reused until documentChanged marks it stale.
 */
#include "kivapp/filtri/core/scriptdocumentaccess.h"

#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/files/ifileprovider.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "system/carrotonda.h"
#include "system/langmodule.h"

namespace {

// Where a script's own settings live among the system keys.
const char* const scriptSettingsSection = "PREFERITI";
const char* const scriptSettingsGroup = "Apps";

} // namespace

ScriptDocumentAccess::ScriptDocumentAccess(KivCartella* document, const QString& scriptId)
    : m_document(document)
    , m_scriptId(scriptId)
{
    if (document)
        document->ReferenceAdd();
}

ScriptDocumentAccess::~ScriptDocumentAccess()
{
    if (m_document)
        releaseReference(m_document);
    m_statistics.reset();
    m_fileProvider.reset();
}

// The document must not be null, since without a manager the pointer is dereferenced directly. One
// call gives back one reference, so it has to be matched by one that was taken.
void ScriptDocumentAccess::releaseReference(KivCartella* document)
{
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
    else
        document->ReferenceRemove();
}

KivCartella* ScriptDocumentAccess::document() const
{
    return m_document.data();
}

void ScriptDocumentAccess::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString ScriptDocumentAccess::locale() const
{
    const LangModule* language = m_document ? m_document->LangCurrent() : nullptr;
    return language ? language->LocaleName() : QString();
}

QStringList ScriptDocumentAccess::tableNames() const
{
    QStringList names;
    if (!m_document)
        return names;
    for (KDTabDati* table : m_document->GetTabDatiList(false, false)) {
        if (table->IsVisibile() && !isSysKeyTable(table))
            names.append(table->GetNameXML());
    }
    return names;
}

// Without a document the map has neither key, so a script's object has to cope with missing
// entries. Rounding type 2 gives mode 1; a type of 1 and one of 3 would both give mode 0.
QVariantMap ScriptDocumentAccess::rounding() const
{
    QVariantMap map;
    if (!m_document)
        return map;
    const CArrotonda& rule = m_document->GetDatiBase().GetArrotondaImporto();
    map.insert(QStringLiteral("decimals"), rule.decimals());
    // Half to even is the only type the decimal object tells apart.
    map.insert(QStringLiteral("mode"), rule.roundType() == 2 ? 1 : 0);
    return map;
}

// The message is dropped when there is no message manager. A document that is gone does not stop
// it: the null pointer is passed on.
void ScriptDocumentAccess::addMessage(const QString& msg, const QString& idMsg) const
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            ScriptHelpTopic::Of(m_scriptId, idMsg), msg, QString(), m_document.data());
}

void ScriptDocumentAccess::clearMessages() const
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(m_document.data(), false);
}

// documentChanged only clears a flag, so the old report stays in memory until the next call here
// replaces it. The result is shared: a caller still holding the old report keeps it, with its old
// figures.
std::shared_ptr<StructFaiStatistica> ScriptDocumentAccess::statistics()
{
    if (!m_document)
        return nullptr;
    if (!m_statistics || !m_statisticsValid) {
        auto report = std::make_shared<StructFaiStatistica>(m_document);
        report->ricalcolaPrima = false;
        report->chiediRicalcolo = false;
        report->mostraTabella = false;
        m_document->FaiStatistica(*report);
        m_statistics = report;
        m_statisticsValid = true;
    }
    return m_statistics;
}

bool ScriptDocumentAccess::info(const QString& section, const QString& id, QString& value)
{
    const std::shared_ptr<StructFaiStatistica> report = statistics();
    if (!report)
        return false;
    int row = -1;
    // Section and id have to match in the same row. On a miss value is left as the caller passed
    // it, so the returned bool must be tested.
    if (!report->righe.GetNrRiga(
            StructFaiStatistica::NcdSectionXml, section, StructFaiStatistica::NcdIdXml, id, row))
        return false;
    report->righe.CampoDatiGet(row, StructFaiStatistica::NcdValueXml, value);
    return true;
}

KDTabDati* ScriptDocumentAccess::findTable(const QString& tableName) const
{
    if (!m_document)
        return nullptr;
    for (KDTabDati* table : m_document->GetTabDatiList(false, false)) {
        if (table->GetNameXML() == tableName)
            return table;
    }
    return nullptr;
}

bool ScriptDocumentAccess::isSysKeyTable(const KDTabDati* table)
{
    return table && table->GetId() == KivCartella::IdTabellaSysKey;
}

// Every export leaves the reserved keys out as well.
RigaList ScriptDocumentAccess::sysKeysForScripts(KDTabDati* table)
{
    // Leaving rows out shifts the numbers after them: with rows 0 to 3 and row 1 reserved, row 1
    // of this list is the table's row 2, and row 2 is its row 3. Numbers from this list must not
    // be used on the table itself.
    RigaList rows;
    const RigaList& all = *table->GetRigheMap(KDTabDati::ListaBase);
    rows.tipoLista = all.tipoLista;
    rows.nomeXml = all.nomeXml;
    for (int i = 0; i < all.count(); ++i) {
        const TipoRiga* row = all.at(i);
        if (!KivCartella::SysKey_IsRiservata(row->contDati))
            rows.AddRiga(*row, false);
    }
    return rows;
}

bool ScriptDocumentAccess::value(const QString& tableName, int rowNr, const QString& colName,
    ScriptRowObject::CellForm form, QString& text) const
{
    if (!m_document)
        return false;
    // A null pointer and a data unit of another class both come out of the cast as null, so both
    // end as false.
    auto* table = qobject_cast<KDTabDati*>(m_document->GetKivDataUnitFromNameXml(tableName, true));
    if (!table)
        return false;
    if (!isSysKeyTable(table))
        return ScriptRowObject::readCell(table, KDTabDati::ListaBase, rowNr, colName, form, text);
    // rowNr counts the filtered rows here, so the cell is read from a temporary table holding just
    // those rows and given the real table's view fields. The list is built again at each call, so
    // reading this table cell by cell costs a full pass over its rows each time.
    KDTabDati copy(m_document.data(), 0);
    copy.GetVisteList().SetVista(table->GetVisteList().GetListaCampi());
    const RigaList rows = sysKeysForScripts(table);
    copy.SetRighe(&rows);
    return ScriptRowObject::readCell(&copy, KDTabDati::ListaBase, rowNr, colName, form, text);
}

QString ScriptDocumentAccess::readSettings() const
{
    QString text;
    // The script id is the key within section and group, so scripts with the same id share one
    // text.
    if (m_document && !m_scriptId.isEmpty())
        m_document->SysKey_GetValue(text, QString::fromLatin1(scriptSettingsSection),
            QString::fromLatin1(scriptSettingsGroup), m_scriptId);
    return text;
}

void ScriptDocumentAccess::saveSettings(const QString& settings)
{
    // Section, group and id must stay the same as in readSettings, or a stored text is no longer
    // found.
    if (m_document && !m_scriptId.isEmpty())
        m_document->SysKey_SetValue(settings, QString::fromLatin1(scriptSettingsSection),
            QString::fromLatin1(scriptSettingsGroup), m_scriptId);
}
