/*
 * Resolves, opens and reads the libraries a script includes, and tells whether a text was already
 * accepted to run. An Include object may push its file's folder for nested includes to resolve
 * against, and its destructor pops the last one, so Include objects must end in reverse order of
 * their creation.
 */
#include "kivapp/filtri/core/scriptlibraries.h"

#include "base/files/ifileprovider.h"
#include "system/hashcalcola.h"

#include <QIODevice>
#include <QTextStream>

ScriptLibraries::Include::Include(
    ScriptLibraries& libraries, IFileProvider* provider, const QString& jsFile)
    : m_libraries(libraries)
    , m_provider(provider)
    , m_path(libraries.includePath(jsFile))
{
    if (!m_provider)
        return;
    m_device = m_provider->GetDevice(m_path);
    // "lib/a.js" pushes "lib"; "b.js" included from there resolves to "lib/b.js" and pushes
    // nothing.
    m_pushed = m_device && jsFile.contains(QLatin1Char('/'));
    if (m_pushed)
        m_libraries.m_includeFolders.append(m_path.left(m_path.lastIndexOf(QLatin1Char('/'))));
}

ScriptLibraries::Include::~Include()
{
    if (m_pushed)
        m_libraries.m_includeFolders.removeLast();
}

QString ScriptLibraries::Include::errorString() const
{
    return m_provider ? m_provider->ErrorString() : QString();
}

QString ScriptLibraries::includePath(const QString& jsFile) const
{
    if (jsFile.contains(QLatin1Char(':')) || m_includeFolders.isEmpty())
        return jsFile;
    return m_includeFolders.last() + QLatin1Char('/') + jsFile;
}

bool ScriptLibraries::shouldRun(const QString& code)
{
    if (code.isEmpty())
        return false;
    // The key is the text, not its path, and it is stored before the code runs, so a library
    // including itself is refused the second time.
    const QString digest = HashCalcola::hashString(code, QCryptographicHash::Md5);
    if (m_loadedDigests.contains(digest))
        return false;
    m_loadedDigests.insert(digest);
    return true;
}

bool ScriptLibraries::readable(QIODevice* device, QString& error)
{
    if (!device) {
        error = QStringLiteral("device is undefined");
        return false;
    }
    if ((!device->isOpen() && !device->open(QIODevice::ReadOnly)) || !device->isReadable()) {
        error = device->errorString();
        return false;
    }
    return true;
}

QString ScriptLibraries::readAll(QIODevice* device, Reading reading)
{
    if (reading == Reading::Utf8Bytes)
        return QString::fromUtf8(device->readAll());
    // QTextStream by default recognises a UTF-16 or UTF-32 byte order mark and then overrides the
    // codec, unlike fromUtf8.
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    return stream.readAll();
}
