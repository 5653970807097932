#pragma once

#include <QScriptEngine>
#include <QString>

class CArrotonda;
class KivCartella;

// Base of the object on whose behalf an engine evaluates; the functions an
// engine offers find their own kind of caller again by a dynamic cast.
class ObjectCallingScript
{
public:
    virtual ~ObjectCallingScript() = default;
};

// Evaluates the formulas of one document's cells. Every evaluation is stopped
// after 2000 ms. The engine holds only the standard computation objects; its
// user adds the objects that formulas may call, and none of them may reach
// files, the network or write to the document.
class KivScript : public QScriptEngine
{
public:
    explicit KivScript(KivCartella* document);

    void AddNewObjects();

    // The result as text; empty on a syntax error, an exception or a time-out.
    QString Evaluate(QString script);
    // The result as an internal number rounded by the rule; empty when the
    // result is no number, is zero, or the evaluation failed.
    QString EvaluateToNumber(QString script, CArrotonda rounding);

    // Not owned; null until the engine's user sets it.
    ObjectCallingScript* GetCallingObject() const { return m_callingObject; }
    void SetCallingObject(ObjectCallingScript* object) { m_callingObject = object; }

private:
    QScriptValue evaluateGuarded(const QString& script);

    KivCartella* m_document;
    ObjectCallingScript* m_callingObject = nullptr;
};
