#pragma once

#include <QJSValue>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class IFileProvider;
class KivCartella;
class QJSEngine;

namespace JsScripts {

class JsDocumentObject;

// "Kivara.application": the program's version and language, the message
// list, and further documents a script opens; for the root object it makes
// the document objects. Its Qt parent is the engine. Main thread.
class JsApplicationObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBeta READ isBeta CONSTANT)
    Q_PROPERTY(bool isExperimental READ isExperimental CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString locale READ locale CONSTANT)
    Q_PROPERTY(QJSValue progressBar READ progressBar CONSTANT)

public:
    explicit JsApplicationObject(QJSEngine* engine);

    bool isBeta() const;
    bool isExperimental() const;
    QString version() const;
    QString locale() const;
    QJSValue progressBar() const { return m_progressBar; }

    // A new document object holding a reference until the engine ends;
    // null for a null document.
    JsDocumentObject* createDocument(KivCartella* document);
    void setScriptId(const QString& id) { m_scriptId = id; }
    const QString& scriptId() const { return m_scriptId; }
    void setFileProvider(std::shared_ptr<IFileProvider> provider);

public slots:
    void addMessage(const QString& msg, const QString& idMsg = QString());
    void clearMessages();
    void showMessages(bool show = true);
    // An empty name or one with wildcards lets the user choose. A named
    // document that is neither open nor beside the script's document is
    // opened only when the user agrees; never a password question:
    // undefined for a wrong password.
    QJSValue openDocument(
        const QString& fileName, const QString& pw = QString(), const QString& title = QString());

private:
    QString chooseFile(const QString& fileName, const QString& title) const;
    QString currentFolder() const;

    QJSEngine* m_engine;
    std::shared_ptr<IFileProvider> m_fileProvider;
    QString m_scriptId;
    QJSValue m_progressBar;
    // By the name the script passed; the document objects hold the references.
    QMap<QString, KivCartella*> m_opened;
};

} // namespace JsScripts
