#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class IFileProvider;
class QIODevice;

// The script files the root objects ("Kivara") of both script engines load
// on one engine: where an include is looked for (in the folder of the
// nearest enclosing include that named a folder), and which library texts
// already ran, each text at most once per engine whatever file it came
// from. Main thread.
class ScriptLibraries
{
public:
    // How a library file's bytes become text: the legacy engine reads it as
    // a UTF-8 text stream, which also follows a UTF-16 or UTF-32 byte-order
    // mark; the JavaScript engine decodes the bytes as UTF-8 only.
    enum class Reading { TextStream, Utf8Bytes };

    // One include of a script file through the file provider: the path it
    // reads (see includePath) and the provider's device for it. While it
    // lives, an include found that names a folder ("lib/a.js") makes that
    // folder where the includes inside it are taken.
    class Include
    {
    public:
        Include(ScriptLibraries& libraries, IFileProvider* provider, const QString& jsFile);
        ~Include();
        Include(const Include&) = delete;
        Include& operator=(const Include&) = delete;

        bool hasProvider() const { return m_provider != nullptr; }
        // Null when the provider has no such file; its error text then tells why.
        QIODevice* device() const { return m_device; }
        QString errorString() const;
        const QString& path() const { return m_path; }

    private:
        ScriptLibraries& m_libraries;
        IFileProvider* m_provider;
        QString m_path;
        QIODevice* m_device = nullptr;
        bool m_pushed = false;
    };

    // The path an include of jsFile reads: a name with ':' (a provider
    // reference with a protocol or host) stands on its own; any other is
    // taken in the innermost include folder, when there is one.
    QString includePath(const QString& jsFile) const;

    // True when the code is to be evaluated now: not empty and not run
    // before. It is recorded first, so a library that includes itself, or
    // failed, is not run again.
    bool shouldRun(const QString& code);

    // True when the device is readable, opened for reading when it was not;
    // else false with the device's error text, or "device is undefined".
    static bool readable(QIODevice* device, QString& error);
    // The whole text of a readable device.
    static QString readAll(QIODevice* device, Reading reading);

private:
    QStringList m_includeFolders;
    QSet<QString> m_loadedDigests;
};
