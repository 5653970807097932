#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace JsScripts {

// The files a script's engine may read and write: those the user chose in
// a file dialog during this run. Names are compared exactly in absolute
// form. One per engine, kept by its IO object. Main thread.
class LocalFileAccessManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // An empty name is ignored.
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
