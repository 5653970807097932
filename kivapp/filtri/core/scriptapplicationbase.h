#pragma once

#include "kivapp/filtri/core/scriptdocumentopener.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class IFileProvider;
class KivCartella;

// What the "application" objects of both script engines do, their slots of
// plain values included: the program's version, build kind and language,
// the program's message list, and the documents a script opens. Each
// engine's object adds the progress bar, its own document objects and the
// values of its engine. Off the GUI thread (formulas evaluated on a thread
// of their own) it leaves the message list alone and opens no document.
class ScriptApplicationBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBeta READ isBeta CONSTANT)
    Q_PROPERTY(bool isExperimental READ isExperimental CONSTANT)

public:
    ScriptApplicationBase(ScriptDocumentOpener::Remembered remembered, QObject* parent);
    ~ScriptApplicationBase() override;

    bool isBeta() const;
    bool isExperimental() const;
    // Major, minor and revision joined by points.
    QString version() const;
    // The active language module's locale, else the platform's.
    QString locale() const;

    void setScriptId(const QString& id) { m_scriptId = id; }
    const QString& scriptId() const { return m_scriptId; }
    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    // The files the user chose through the engine's IO object, which
    // `openDocument` may read by name too.
    void setFileGrants(JsScripts::LocalFileAccessManager* grants)
    {
        m_opened.setFileGrants(grants);
    }

public slots:
    // A message of no document, its help id "<script id>::<idMsg>".
    void addMessage(const QString& msg, const QString& idMsg = QString());
    void clearMessages();
    void showMessages(bool show = true);

protected:
    // The document an `openDocument` call names or the user chooses, handed
    // to `makeObject` while it is surely open; false when there is none.
    bool openDocumentFor(const QString& fileName, const QString& pw, const QString& title,
        const std::function<void(KivCartella*)>& makeObject);

private:
    std::shared_ptr<IFileProvider> m_fileProvider;
    QString m_scriptId;
    ScriptDocumentOpener m_opened;
};
