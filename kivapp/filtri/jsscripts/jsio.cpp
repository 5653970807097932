#include "kivapp/filtri/jsscripts/jsio.h"

#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/fileaccess/localfile.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"

#include "system/scriptwatchdogpause.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>

namespace JsScripts {

JsIO::JsIO(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_access(new LocalFileAccessManager(this))
{
}

void JsIO::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString JsIO::getAbsolutePath(const QString& path) const
{
    if (m_fileProvider) {
        const QString local = m_fileProvider->ToLocalFile(path, QStringLiteral("file:document"));
        if (!local.isEmpty())
            return local;
    }
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return QDir::cleanPath(documents.absoluteFilePath(path));
}

QString JsIO::getOpenFileName(const QString& caption, const QString& path, const QString& filter)
{
    const ScriptWatchdogPause scriptTimeStands;
    const QString name
        = IFileDialogPrompt::Get()->GetOpenFileName(caption, getAbsolutePath(path), filter);
    if (!name.isEmpty())
        m_access->allowReadFile(QFileInfo(name).absoluteFilePath(), true);
    return name;
}

QString JsIO::getSaveFileName(const QString& caption, const QString& path, const QString& filter)
{
    const ScriptWatchdogPause scriptTimeStands;
    const QString name
        = IFileDialogPrompt::Get()->GetSaveFileName(caption, getAbsolutePath(path), filter);
    if (!name.isEmpty()) {
        const QString absolute = QFileInfo(name).absoluteFilePath();
        m_access->allowWriteFile(absolute, true);
        m_access->allowReadFile(absolute, true);
    }
    return name;
}

QJSValue JsIO::getLocalFile(const QString& path)
{
    return m_engine->newQObject(new LocalFile(getAbsolutePath(path), m_access, m_engine));
}

bool JsIO::openUrl(const QString&)
{
    return false;
}

bool JsIO::openPath(const QString&)
{
    return false;
}

} // namespace JsScripts
