#include "kivapp/filtri/scriptobjects/document.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/storage/ifileprovider.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "system/carrotonda.h"
#include "system/langmodule.h"

#include <QCoreApplication>
#include <QScriptEngine>
#include <QThread>

namespace ScriptObjects {

namespace {

// Where a script's own settings live among the system keys.
const char* const settingsSection = "PREFERITI";
const char* const settingsGroup = "Apps";

bool isSysKeyTable(const KDTabDati* table)
{
    return table && table->GetId() == KivCartella::IdTabellaSysKey;
}

// The system keys as scripts see them: without the reserved keys, as every
// export leaves them out.
RigaList sysKeysForScripts(KDTabDati* table)
{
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

} // namespace

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

CursorPosition::CursorPosition(QScriptEngine* engine)
    : QObject(engine)
{
}

CursorPosition::CursorPosition(
    const QString& tableName, int rowNr, const QString& columnName, QScriptEngine* engine)
    : QObject(engine)
{
    setPosition(tableName, rowNr, columnName);
}

void CursorPosition::setPosition(const QString& tableName, int rowNr, const QString& columnName)
{
    m_tableName = tableName;
    m_rowNr = rowNr;
    m_columnName = columnName;
    m_selectionTop = rowNr;
    m_selectionBottom = rowNr;
}

void CursorPosition::setSelection(int top, int bottom)
{
    m_selectionTop = top;
    m_selectionBottom = bottom;
}

Document::Document(KivCartella* document, QScriptEngine* engine)
    : Document(document, QString(), engine)
{
}

Document::Document(KivCartella* document, const QString& scriptId, QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_document(document)
    , m_scriptId(scriptId)
    , m_cursor(new CursorPosition(engine))
{
    if (engine)
        m_cursorValue = engine->newQObject(m_cursor);
    if (!document)
        return;
    connect(document, &KivCartella::CartellaModified, this, &Document::CartellaChanged);
    document->ReferenceAdd();
}

Document::~Document()
{
    if (m_document) {
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(m_document, false);
        else
            m_document->ReferenceRemove();
    }
    m_info.reset();
    m_fileProvider.reset();
}

KivCartella* Document::GetKivCartella() const
{
    return m_document.data();
}

void Document::setCursor(const QString& tableName, int rowNr, const QString& columnName)
{
    m_cursor->setPosition(tableName, rowNr, columnName);
}

void Document::setSelection(int top, int bottom)
{
    m_cursor->setSelection(top, bottom);
}

void Document::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString Document::locale() const
{
    const LangModule* language = m_document ? m_document->LangCurrent() : nullptr;
    return language ? language->LocaleName() : QString();
}

QStringList Document::tableNames() const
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

QVariantMap Document::rounding() const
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

void Document::addMessage(const QString& msg, const QString& idMsg)
{
    if (ToolMgr::msgMgr && onGuiThread())
        ToolMgr::msgMgr->Aggiungi(
            ScriptHelpTopic::Of(m_scriptId, idMsg), msg, QString(), m_document.data());
}

void Document::clearMessages()
{
    if (ToolMgr::msgMgr && onGuiThread())
        ToolMgr::msgMgr->ClearList(m_document.data(), false);
}

QScriptValue Document::info(const QString& section, const QString& id)
{
    if (!m_document)
        return QScriptValue();
    if (!m_info || !m_infoValid) {
        auto info = std::make_shared<StructFaiStatistica>(m_document);
        info->ricalcolaPrima = false;
        info->chiediRicalcolo = false;
        info->mostraTabella = false;
        m_document->FaiStatistica(*info);
        m_info = info;
        m_infoValid = true;
    }
    int row = -1;
    if (!m_info->righe.GetNrRiga(
            StructFaiStatistica::NcdSectionXml, section, StructFaiStatistica::NcdIdXml, id, row))
        return QScriptValue();
    QString text;
    m_info->righe.CampoDatiGet(row, StructFaiStatistica::NcdValueXml, text);
    return QScriptValue(text);
}

KDTabDati* Document::findTable(const QString& tableName) const
{
    if (!m_document)
        return nullptr;
    for (KDTabDati* table : m_document->GetTabDatiList(false, false)) {
        if (table->GetNameXML() == tableName)
            return table;
    }
    return nullptr;
}

Table* Document::tableObject(KDTabDati* table) const
{
    if (isSysKeyTable(table))
        return new Table(m_document.data(), table->GetNameXML(),
            table->GetVisteList().GetListaCampi(), sysKeysForScripts(table), m_engine);
    return new Table(table, m_engine);
}

QScriptValue Document::table(const QString& tableName)
{
    KDTabDati* found = findTable(tableName);
    if (!found || !m_engine)
        return QScriptValue();
    return m_engine->newQObject(tableObject(found), QScriptEngine::ScriptOwnership);
}

QScriptValue Document::table(const QString& tableName, const QString& listName)
{
    KDTabDati* found = findTable(tableName);
    if (!found || !m_engine)
        return QScriptValue();
    Table* object = tableObject(found);
    // The list's object reads the table object's table: both stay with the engine.
    const QScriptValue wrapper = m_engine->newQObject(object);
    Q_UNUSED(wrapper)
    return object->list(listName);
}

QScriptValue Document::value(const QString& tableName, int rowNr, const QString& colName)
{
    if (!m_document)
        return QScriptValue();
    auto* table = qobject_cast<KDTabDati*>(m_document->GetKivDataUnitFromNameXml(tableName, true));
    if (!table)
        return QScriptValue();
    QString text;
    bool read = false;
    if (isSysKeyTable(table)) {
        KDTabDati copy(m_document.data(), 0);
        copy.GetVisteList().SetVista(table->GetVisteList().GetListaCampi());
        const RigaList rows = sysKeysForScripts(table);
        copy.SetRighe(&rows);
        read = JsScripts::KDTAdapter::CampoDatiGetLegacy(
            &copy, KDTabDati::ListaBase, rowNr, colName, text);
    } else {
        read = JsScripts::KDTAdapter::CampoDatiGetLegacy(
            table, KDTabDati::ListaBase, rowNr, colName, text);
    }
    return read ? QScriptValue(text) : QScriptValue();
}

QString Document::scriptReadSettings() const
{
    QString text;
    if (m_document && !m_scriptId.isEmpty())
        m_document->SysKey_GetValue(text, QString::fromLatin1(settingsSection),
            QString::fromLatin1(settingsGroup), m_scriptId);
    return text;
}

void Document::scriptSaveSettings(const QString& settings)
{
    if (m_document && !m_scriptId.isEmpty() && onGuiThread())
        m_document->SysKey_SetValue(settings, QString::fromLatin1(settingsSection),
            QString::fromLatin1(settingsGroup), m_scriptId);
}

void Document::CartellaChanged()
{
    m_infoValid = false;
}

} // namespace ScriptObjects
