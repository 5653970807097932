#include "kivapp/filtri/scriptobjects/scriptio.h"

#include "base/app/waittoolpauser.h"
#include "system/scriptwatchdogpause.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/fileaccess/localfile.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"

#include <QDir>
#include <QScriptEngine>
#include <QStandardPaths>

namespace ScriptObjects {

ScriptIO::ScriptIO(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
    , m_access(new JsScripts::LocalFileAccessManager(this))
{
}

void ScriptIO::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString ScriptIO::getAbsolutePath(const QString& path) const
{
    if (m_fileProvider) {
        const QString local = m_fileProvider->ToLocalFile(path, QStringLiteral("file:document"));
        if (!local.isEmpty())
            return local;
    }
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.absoluteFilePath(path);
}

QString ScriptIO::getOpenFileName(
    const QString& caption, const QString& path, const QString& filter)
{
    if (!onGuiThread())
        return QString();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    const QString name
        = IFileDialogPrompt::Get()->GetOpenFileName(caption, getAbsolutePath(path), filter);
    m_access->allowReadFile(name, true);
    return name;
}

QString ScriptIO::getSaveFileName(
    const QString& caption, const QString& path, const QString& filter)
{
    if (!onGuiThread())
        return QString();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    const QString name
        = IFileDialogPrompt::Get()->GetSaveFileName(caption, getAbsolutePath(path), filter);
    m_access->allowWriteFile(name, true);
    m_access->allowReadFile(name, true);
    return name;
}

QScriptValue ScriptIO::getLocalFile(const QString& path)
{
    auto* file = new JsScripts::LocalFile(getAbsolutePath(path), m_access, nullptr);
    file->setLegacyTexts(true);
    file->setParent(m_engine);
    // Text is UTF-8 unless the script names a codec.
    file->setCodecName(QString());
    return m_engine->newQObject(file);
}

bool ScriptIO::openUrl(const QString&)
{
    return false;
}

bool ScriptIO::openPath(const QString&)
{
    return false;
}

} // namespace ScriptObjects
