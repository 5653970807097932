#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

#include <memory>

class IFileProvider;
class QJSEngine;

namespace JsScripts {

class LocalFileAccessManager;

// "Kivara.IO": the file dialogs through which the user lets a script read
// or write a file, and the file objects. A file chosen to open may be read;
// one chosen to save may be read and written. Its Qt parent is the engine.
// Main thread.
class JsIO : public QObject
{
    Q_OBJECT

public:
    explicit JsIO(QJSEngine* engine);

    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    LocalFileAccessManager* accessManager() const { return m_access; }
    // A provider address or a path relative to the document, else to the
    // user's documents folder; absolute paths unchanged.
    QString getAbsolutePath(const QString& path) const;

public slots:
    QString getOpenFileName(const QString& caption = QString(), const QString& path = QString(),
        const QString& filter = QString());
    QString getSaveFileName(const QString& caption = QString(), const QString& path = QString(),
        const QString& filter = QString());
    // No access check here: the file object checks at each read and write.
    QJSValue getLocalFile(const QString& path);
    bool openUrl(const QString& filePath);
    bool openPath(const QString& path);

private:
    QJSEngine* m_engine;
    std::shared_ptr<IFileProvider> m_fileProvider;
    LocalFileAccessManager* m_access;
};

} // namespace JsScripts
