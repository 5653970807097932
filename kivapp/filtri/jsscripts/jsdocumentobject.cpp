#include "kivapp/filtri/jsscripts/jsdocumentobject.h"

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
#include "kivapp/filtri/jsscripts/jscursorposition.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "system/carrotonda.h"
#include "system/langmodule.h"

#include <QJSEngine>

namespace JsScripts {

namespace {

// Where a script's own settings live among the system keys.
QString settingsKey()
{
    return QStringLiteral("PREFERITI");
}

QString settingsGroup()
{
    return QStringLiteral("Apps");
}

bool isSysKeyTable(const KDTabDati* table)
{
    return table && table->GetId() == KivCartella::IdTabellaSysKey;
}

// The system keys as scripts see them: the reserved keys, such as the
// password verifier, are left out, as every export leaves them out.
RigaList sysKeysForScripts(KDTabDati* table)
{
    RigaList righe;
    const RigaList& tutte = *table->GetRigheMap(KDTabDati::ListaBase);
    righe.tipoLista = tutte.tipoLista;
    righe.nomeXml = tutte.nomeXml;
    for (int i = 0; i < tutte.count(); ++i) {
        const TipoRiga* riga = tutte.at(i);
        if (!KivCartella::SysKey_IsRiservata(riga->contDati))
            righe.AddRiga(*riga, false);
    }
    return righe;
}

} // namespace

JsDocumentObject::JsDocumentObject(
    KivCartella* document, const QString& scriptId, QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_document(document)
    , m_scriptId(scriptId)
    , m_cursor(new JsCursorPosition(engine))
{
    if (!document)
        return;
    connect(document, &KivCartella::CartellaModified, this, &JsDocumentObject::dataChanged);
    connect(document, &KivCartella::CartellaModified, this, &JsDocumentObject::CartellaChanged);
    document->ReferenceAdd();
}

JsDocumentObject::~JsDocumentObject()
{
    if (m_document) {
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(m_document, false);
        else
            m_document->ReferenceRemove();
    }
    m_report.reset();
    m_fileProvider.reset();
}

KivCartella* JsDocumentObject::getKivCartella() const
{
    return m_document.data();
}

void JsDocumentObject::setCursor(const QString& tableName, int rowNr, const QString& columnName)
{
    m_cursor->setPosition(tableName, rowNr, columnName);
}

void JsDocumentObject::setSelection(int top, int bottom)
{
    m_cursor->setSelection(top, bottom);
}

void JsDocumentObject::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

std::shared_ptr<StructFaiStatistica> JsDocumentObject::getStatistisca()
{
    if (!m_document)
        return nullptr;
    if (!m_report || !m_reportValid) {
        auto report = std::make_shared<StructFaiStatistica>(m_document);
        report->ricalcolaPrima = false;
        report->chiediRicalcolo = false;
        report->mostraTabella = false;
        m_document->FaiStatistica(*report);
        m_report = report;
        m_reportValid = true;
    }
    return m_report;
}

QJSValue JsDocumentObject::cursorValue() const
{
    return m_engine->newQObject(m_cursor);
}

QVariantMap JsDocumentObject::getRounding() const
{
    QVariantMap map;
    if (!m_document)
        return map;
    const CArrotonda& arrotonda = m_document->GetDatiBase().GetArrotondaImporto();
    map.insert(QStringLiteral("decimals"), arrotonda.decimals());
    // Half to even is the only type the decimal object tells apart.
    map.insert(QStringLiteral("mode"), arrotonda.roundType() == 2 ? 1 : 0);
    return map;
}

QString JsDocumentObject::locale() const
{
    const LangModule* lingua = m_document ? m_document->LangCurrent() : nullptr;
    return lingua ? lingua->LocaleName() : QString();
}

QStringList JsDocumentObject::tableNames() const
{
    QStringList nomi;
    if (!m_document)
        return nomi;
    for (KDTabDati* tabella : m_document->GetTabDatiList(false, false)) {
        if (tabella->IsVisibile() && !isSysKeyTable(tabella))
            nomi.append(tabella->GetNameXML());
    }
    return nomi;
}

void JsDocumentObject::addMessage(const QString& msg, const QString& idMsg)
{
    if (!ToolMgr::msgMgr)
        return;
    const QString helpId = ScriptHelpTopic::Of(m_scriptId, idMsg);
    ToolMgr::msgMgr->Aggiungi(helpId, msg, QString(), m_document.data());
}

void JsDocumentObject::clearMessages()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(m_document.data(), false);
}

QJSValue JsDocumentObject::info(const QString& section, const QString& id)
{
    const std::shared_ptr<StructFaiStatistica> report = getStatistisca();
    if (!report)
        return QJSValue();
    int riga = -1;
    if (!report->righe.GetNrRiga(
            StructFaiStatistica::NcdSectionXml, section, StructFaiStatistica::NcdIdXml, id, riga))
        return QJSValue();
    QString valore;
    report->righe.CampoDatiGet(riga, StructFaiStatistica::NcdValueXml, valore);
    return QJSValue(valore);
}

KDTabDati* JsDocumentObject::findTable(const QString& tableName) const
{
    if (!m_document)
        return nullptr;
    for (KDTabDati* tabella : m_document->GetTabDatiList(false, false)) {
        if (tabella->GetNameXML() == tableName)
            return tabella;
    }
    return nullptr;
}

QJSValue JsDocumentObject::wrapTable(KDTabDati* table)
{
    if (isSysKeyTable(table))
        return m_engine->newQObject(new JsTableObject(m_document.data(), table->GetNameXML(),
            table->GetVisteList().GetListaCampi(), sysKeysForScripts(table), m_engine));
    return m_engine->newQObject(new JsTableObject(table, m_engine));
}

QJSValue JsDocumentObject::table(const QString& tableName)
{
    KDTabDati* tabella = findTable(tableName);
    return tabella ? wrapTable(tabella) : QJSValue();
}

QJSValue JsDocumentObject::table(const QString& tableName, const QString& listName)
{
    KDTabDati* tabella = findTable(tableName);
    if (!tabella)
        return QJSValue();
    auto* oggetto = qobject_cast<JsTableObject*>(wrapTable(tabella).toQObject());
    return oggetto ? oggetto->list(listName) : QJSValue();
}

QJSValue JsDocumentObject::value(const QString& tableName, int rowNr, const QString& colName)
{
    if (!m_document)
        return QJSValue();
    auto* tabella
        = qobject_cast<KDTabDati*>(m_document->GetKivDataUnitFromNameXml(tableName, true));
    if (!tabella)
        return QJSValue();
    QString testo;
    bool letto = false;
    if (isSysKeyTable(tabella)) {
        KDTabDati copia(m_document.data(), 0);
        copia.GetVisteList().SetVista(tabella->GetVisteList().GetListaCampi());
        const RigaList righe = sysKeysForScripts(tabella);
        copia.SetRighe(&righe);
        letto = KDTAdapter::CampoDatiGet(&copia, rowNr, colName, testo);
    } else {
        letto = KDTAdapter::CampoDatiGet(tabella, rowNr, colName, testo);
    }
    return letto ? QJSValue(testo) : QJSValue();
}

QString JsDocumentObject::scriptReadSettings() const
{
    QString testo;
    if (m_document && !m_scriptId.isEmpty())
        m_document->SysKey_GetValue(testo, settingsKey(), settingsGroup(), m_scriptId);
    return testo;
}

void JsDocumentObject::scriptSaveSettings(const QString& settings)
{
    if (m_document && !m_scriptId.isEmpty())
        m_document->SysKey_SetValue(settings, settingsKey(), settingsGroup(), m_scriptId);
}

void JsDocumentObject::CartellaChanged()
{
    m_reportValid = false;
}

} // namespace JsScripts
