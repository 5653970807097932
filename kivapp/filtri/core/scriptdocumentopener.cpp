#include "kivapp/filtri/core/scriptdocumentopener.h"

#include "base/document/kivcartella.h"
#include "base/files/ifileprovider.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"
#include "system/scriptwatchdogpause.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A name read without asking must end in a document's own suffix: the file
// types' test also takes any suffix merely ending in those letters
// ("notes.bac2").
bool isDocumentName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    const QStringList extensions = AppCommonFileTypes(AppCommonFileTypes::Document).Extentions();
    return std::any_of(extensions.begin(), extensions.end(), [&](const QString& extension) {
        return suffix.compare(extension, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

ScriptDocumentOpener::ScriptDocumentOpener(Remembered remembered)
    : m_remembered(remembered)
{
}

ScriptDocumentOpener::~ScriptDocumentOpener()
{
    if (m_remembered != Remembered::WithOwnReference)
        return;
    for (const QPointer<KivCartella>& document : qAsConst(m_opened)) {
        if (document && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(document, true);
    }
}

void ScriptDocumentOpener::setFileGrants(JsScripts::LocalFileAccessManager* grants)
{
    m_grants = grants;
}

QString ScriptDocumentOpener::pathToOpen(
    const QString& fileName, const QString& title, IFileProvider* provider)
{
    const bool choose = fileName.isEmpty() || fileName.contains(QLatin1Char('*'))
        || fileName.contains(QLatin1Char('?'));
    if (!choose) {
        const QString named = provider
            ? provider->ToLocalFile(fileName, QStringLiteral("file:document"))
            : fileName;
        if (named.isEmpty())
            return QString();
        // Reading turns any text into a table: only the program's documents
        // are read by name alone.
        const QString target = JsScripts::LocalFileAccessManager::canonicalName(named);
        if (target.isEmpty())
            return QString();
        // The IO object's grants compare the name in their own way; it
        // leads to the target.
        if (isDocumentName(target) || m_chosen.contains(target)
            || (m_grants && m_grants->isReadFileAllowed(named)))
            return target;
        return QString();
    }
    const QString folder = provider
        ? provider->ToLocalFile(QStringLiteral("file:document"), QString())
        : QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    const AppCommonFileTypes types = fileName.isEmpty()
        ? AppCommonFileTypes(AppCommonFileTypes::Document)
        : AppCommonFileTypes(fileName);
    const QString chosen = ScriptDialogRules::openFileName(
        title.isEmpty() ? QString(AppText(AppText::CAPTION_APRI_FILE, -1)) : title, folder,
        types.FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    if (chosen.isEmpty())
        return QString();
    const QString target = JsScripts::LocalFileAccessManager::canonicalName(chosen);
    if (target.isEmpty())
        return chosen;
    m_chosen.insert(target);
    return target;
}

bool ScriptDocumentOpener::open(const QString& fileName, const QString& pw, const QString& title,
    IFileProvider* provider, const std::function<void(KivCartella*)>& makeObject)
{
    const auto remembered = m_opened.constFind(fileName);
    if (remembered != m_opened.constEnd() && remembered.value()) {
        makeObject(remembered.value());
        return true;
    }

    const QString path = pathToOpen(fileName, title, provider);
    if (path.isEmpty() || !ToolMgr::cartMgr)
        return false;
    KivCartella* document = ToolMgr::cartMgr->TrovaCartellaDaNomeFile(path, false);
    // A protected file without the right password asks for it, as an opening
    // by the user does; nobody to answer means cancel.
    if (!document) {
        const ScriptWatchdogPause scriptTimeStands;
        document = ToolMgr::cartMgr->LeggiDaFile(path, pw, false);
    }
    if (!document)
        return false;

    const QPointer<KivCartella> earlier = m_opened.value(fileName);
    m_opened.insert(fileName, document);
    if (m_remembered == Remembered::WithOwnReference) {
        // The reference taken above stays until this object goes.
        if (earlier)
            ToolMgr::cartMgr->RilasciaKivCartella(earlier, true);
        makeObject(document);
    } else {
        makeObject(document);
        ToolMgr::cartMgr->RilasciaKivCartella(document, true);
    }
    return true;
}
