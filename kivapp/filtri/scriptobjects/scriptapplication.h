#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScriptValue>
#include <QString>
#include <QStringList>

#include <memory>

class IFileProvider;
class IFilter;
class KivCartella;
class QScriptEngine;
class WaitToolAccess;
class WaitToolPauser;

namespace ScriptObjects {

class Document;

// "Kivara.application.progressBar": nested progress steps of a long script
// on the program's progress display, and the user's cancel. Steps left
// open close with the engine.
class ProgressBar : public QObject
{
    Q_OBJECT

public:
    explicit ProgressBar(QScriptEngine* engine);
    ~ProgressBar() override;

public slots:
    void start(int stepsMax);
    // False once the user cancelled; true while no step is open.
    bool step(int steps = 1);
    void finish();
    void pause();
    void resume();

private:
    QList<WaitToolAccess*> m_steps;
    WaitToolPauser* m_pauser = nullptr;
};

// "Kivara.application": the program's version and language, the message
// list, further documents a script opens, and the progress object; for the
// root object it makes the document objects. Its Qt parent is the engine.
class Application : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBeta READ isBeta CONSTANT)
    Q_PROPERTY(bool isExperimental READ isExperimental CONSTANT)
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QString locale READ locale)
    Q_PROPERTY(QScriptValue progressBar READ progressBar)

public:
    explicit Application(QScriptEngine* engine);
    ~Application() override;

    bool isBeta() const;
    bool isExperimental() const;
    QString version() const;
    QString locale() const;
    QScriptValue progressBar() const { return m_progressBar; }

    // A new document object holding a reference while it lives; null for a
    // null document. The caller wraps it.
    Document* createDocument(KivCartella* document);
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
    QScriptValue openDocument(
        const QString& fileName, const QString& pw = QString(), const QString& title = QString());

private:
    QString currentFolder() const;

    QScriptEngine* m_engine;
    std::shared_ptr<IFileProvider> m_fileProvider;
    QString m_scriptId;
    QScriptValue m_progressBar;
    // By the name the script passed; each entry holds a reference, so a
    // remembered document stays open until this object goes.
    QHash<QString, QPointer<KivCartella>> m_opened;
};

// "Kivara.script": the header parameters of the running add-on, its
// comment lines "// @name = value". Empty results without an add-on.
class Script : public QObject
{
    Q_OBJECT

public:
    explicit Script(QScriptEngine* engine);

    void SetFilter(IFilter* filter) { m_filter = filter; }
    void setFileProvider(std::shared_ptr<IFileProvider> provider);

public slots:
    QString getParamValue(const QString& paramName) const;
    QStringList getParamValues(const QString& paramName) const;
    // The value for the program's language first, then the plain one.
    QString getParamLocaleValue(const QString& paramName) const;

private:
    IFilter* m_filter = nullptr;
    std::shared_ptr<IFileProvider> m_fileProvider;
};

} // namespace ScriptObjects
