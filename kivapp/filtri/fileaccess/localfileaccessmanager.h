#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace JsScripts {

// The files a script's engine may read and write: those the user chose in
// a file dialog during this run. Names are kept and compared in canonical
// form, links and ".." resolved as the system resolves them when the file
// is opened, so a name that leads elsewhere through a link is not the
// chosen file. One per engine, kept by its IO object. Main thread.
class LocalFileAccessManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The file a name opens: the canonical path of an existing file, or for
    // one not made yet the file's name in the canonical path of its folder.
    // Empty when the folder does not exist, the name ends in a folder or
    // names a link that leads nowhere.
    static QString canonicalName(const QString& name);

    // An empty name is ignored; a relative one is kept as given, which no
    // file's name matches.
    void allowReadFile(const QString& name, bool allow);
    void allowWriteFile(const QString& name, bool allow);
    bool isReadFileAllowed(const QString& name) const;
    bool isWriteFileAllowed(const QString& name) const;
    bool isOpenFileAllowed(const QString& name) const;

private:
    QSet<QString> m_read;
    QSet<QString> m_write;
};

} // namespace JsScripts
