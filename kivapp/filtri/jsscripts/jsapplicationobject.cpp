#include "kivapp/filtri/jsscripts/jsapplicationobject.h"

#include "base/app/appcommonfiletypes.h"
#include "base/app/apptext.h"
#include "base/app/cprogrversion.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/storage/ifileprovider.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "kivapp/filtri/jsscripts/jsdocinvoicesobject.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jsgui.h"
#include "kivapp/filtri/jsscripts/jsprogressbarobject.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "kivapp/invoices/invoices.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include "system/scriptwatchdogpause.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QLocale>
#include <QStandardPaths>

namespace JsScripts {

JsApplicationObject::JsApplicationObject(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    if (engine)
        m_progressBar = engine->newQObject(new JsProgressBarObject(engine));
}

bool JsApplicationObject::isBeta() const
{
    return CProgrVersion::IsBeta();
}

bool JsApplicationObject::isExperimental() const
{
    return CProgrVersion::IsExperimental();
}

QString JsApplicationObject::version() const
{
    return CProgrVersion::GetCurrentVersionString();
}

QString JsApplicationObject::locale() const
{
    LanguageDll* lingue = LanguageDll::GetInstance();
    const LangModule* modulo = lingue ? lingue->GetActiveLanguageModule() : nullptr;
    return modulo ? modulo->LocaleName() : QLocale().name();
}

JsDocumentObject* JsApplicationObject::createDocument(KivCartella* document)
{
    if (!document)
        return nullptr;
    // Accounting files answer the accounting questions too.
    if (qobject_cast<ContBase*>(document->GetKivAction()))
        return new JsDocContBaseObject(document, m_scriptId, m_engine);
    if (qobject_cast<Invoices*>(document->GetKivAction()))
        return new JsDocInvoicesObject(document, m_scriptId, m_engine);
    return new JsDocumentObject(document, m_scriptId, m_engine);
}

void JsApplicationObject::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

void JsApplicationObject::addMessage(const QString& msg, const QString& idMsg)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(ScriptHelpTopic::Of(m_scriptId, idMsg), msg, QString(),
            static_cast<KivCartella*>(nullptr));
}

void JsApplicationObject::clearMessages()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(false);
}

void JsApplicationObject::showMessages(bool show)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(show);
}

QString JsApplicationObject::currentFolder() const
{
    if (m_fileProvider)
        return m_fileProvider->ToLocalFile(QStringLiteral("file:document"), QString());
    return QString();
}

QString JsApplicationObject::chooseFile(const QString& fileName, const QString& title) const
{
    QString cartella = currentFolder();
    if (!m_fileProvider) {
        const QStringList documenti
            = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        cartella = documenti.value(0);
    }
    const AppCommonFileTypes tipi = fileName.isEmpty()
        ? AppCommonFileTypes(AppCommonFileTypes::Document)
        : AppCommonFileTypes(fileName);
    const QString filtro = tipi.FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString titolo
        = title.isEmpty() ? QString(AppText(AppText::CAPTION_APRI_FILE, -1)) : title;
    return JsGui::openFileName(titolo, cartella, filtro);
}

QJSValue JsApplicationObject::openDocument(
    const QString& fileName, const QString& pw, const QString& title)
{
    const auto aperto = m_opened.constFind(fileName);
    if (aperto != m_opened.constEnd())
        return m_engine->newQObject(createDocument(aperto.value()));

    const bool daScegliere = fileName.isEmpty() || fileName.contains(QLatin1Char('*'))
        || fileName.contains(QLatin1Char('?'));
    QString percorso;
    if (daScegliere)
        percorso = chooseFile(fileName, title);
    else if (m_fileProvider)
        percorso = m_fileProvider->ToLocalFile(fileName, QStringLiteral("file:document"));
    else
        percorso = fileName;
    if (percorso.isEmpty() || !ToolMgr::cartMgr)
        return QJSValue();

    KivCartella* documento = ToolMgr::cartMgr->TrovaCartellaDaNomeFile(percorso, false);
    // A protected file without the right password asks for it, as an opening
    // by the user does; nobody to answer means cancel.
    if (!documento) {
        const ScriptWatchdogPause scriptTimeStands;
        documento = ToolMgr::cartMgr->LeggiDaFile(percorso, pw, false);
    }
    if (!documento)
        return QJSValue();
    m_opened.insert(fileName, documento);
    JsDocumentObject* oggetto = createDocument(documento);
    ToolMgr::cartMgr->RilasciaKivCartella(documento, true);
    return m_engine->newQObject(oggetto);
}

} // namespace JsScripts
