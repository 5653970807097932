#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace JsScripts {

// The files a script's engine may read and write: those the user chose in
// a file dialog during this run. One per engine, kept by its IO object.
// The JavaScript engine keeps and compares names in canonical form, links
// and ".." resolved as the system resolves them when the file is opened, so
// a name that leads elsewhere through a link is not the chosen file. The
// legacy engine keeps them as written and compares exact texts: only the
// name the dialog gave, passed back as it was, is granted. Either way the
// name to open is the one checked (fileToOpen). Main thread.
class LocalFileAccessManager : public QObject
{
    Q_OBJECT

public:
    enum class Names { Canonical, AsWritten };

    explicit LocalFileAccessManager(Names names = Names::Canonical, QObject* parent = nullptr);

    // The file a name opens: the canonical path of an existing file, or for
    // one not made yet the file's name in the canonical path of its folder.
    // Empty when the folder does not exist, the name ends in a folder or
    // names a link that leads nowhere.
    static QString canonicalName(const QString& name);

    // The name a file object checks and opens: in canonical form, or as
    // written.
    QString fileToOpen(const QString& name) const;

    // An empty name is ignored; in canonical form a relative one is kept as
    // given, which no file's name matches.
    void allowReadFile(const QString& name, bool allow);
    void allowWriteFile(const QString& name, bool allow);
    bool isReadFileAllowed(const QString& name) const;
    bool isWriteFileAllowed(const QString& name) const;
    bool isOpenFileAllowed(const QString& name) const;

private:
    void allow(QSet<QString>& list, const QString& name, bool allowed) const;
    bool listed(const QSet<QString>& list, const QString& name) const;

    Names m_names;
    QSet<QString> m_read;
    QSet<QString> m_write;
};

} // namespace JsScripts
