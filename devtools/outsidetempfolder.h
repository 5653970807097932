// A folder for books that must keep their names. Files in the system's
// temporary folder open as unnamed copies, and the checkout, the current
// folder and the home may all lie inside it (a clone in /tmp), so for its own
// life this object moves the temporary folder into a `tmp` beside its `docs`:
// `docs` is then outside it wherever the run happens and whatever TMPDIR was.
// Not thread-safe: it changes the process environment.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class OutsideTempFolder
{
public:
    OutsideTempFolder()
        : previous(qgetenv("TMPDIR"))
        , wasSet(qEnvironmentVariableIsSet("TMPDIR"))
    {
        const QDir dir(root.path());
        valid = root.isValid() && dir.mkdir(QStringLiteral("docs"))
            && dir.mkdir(QStringLiteral("tmp"));
        docs = dir.filePath(QStringLiteral("docs"));
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    }

    ~OutsideTempFolder()
    {
        if (wasSet)
            qputenv("TMPDIR", previous);
        else
            qunsetenv("TMPDIR");
    }

    OutsideTempFolder(const OutsideTempFolder&) = delete;
    OutsideTempFolder& operator=(const OutsideTempFolder&) = delete;

    bool isValid() const { return valid; }
    QString path() const { return docs; }
    QString filePath(const QString& name) const { return QDir(docs).filePath(name); }

private:
    // Made in the temporary folder of the caller, before it moves.
    QTemporaryDir root;
    QByteArray previous;
    bool wasSet;
    bool valid = false;
    QString docs;
};
