#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>
#include <QStringList>

#include <memory>

class IFileProvider;
class QScriptEngine;

namespace ScriptObjects {

// "Kivara.Ui": input dialogs, message boxes, the text viewer, the help
// browser and forms of the add-on's folder, all through the dialogs set at
// start-up (IScriptDialogs). Off the GUI thread nothing is shown and every
// function gives undefined. Cancelled dialogs give undefined, not an empty
// value. Its Qt parent is the engine.
class ScriptUi : public QObject
{
    Q_OBJECT

public:
    explicit ScriptUi(QScriptEngine* engine);

    void setFileProvider(std::shared_ptr<IFileProvider> provider);

    // The open dialog for the application object; empty when cancelled or
    // off the GUI thread.
    static QString getOpenFileName(
        const QString& caption, const QString& path, const QString& filter);

public slots:
    QScriptValue createUi(const QString& uiFilePath);
    QScriptValue createQml(const QString& qmlFilePath);
    QScriptValue createQml(const QString& title, const QString& qmlFilePath);
    QScriptValue getDouble(const QString& title, const QString& label, double value = 0,
        double min = -2147483647, double max = 2147483647, int decimals = 2);
    QScriptValue getInt(const QString& title, const QString& label, int value = 0,
        int min = -2147483647, int max = 2147483647, int steps = 1);
    QScriptValue getItem(const QString& title, const QString& label, const QStringList& items,
        int currentItem = 0, bool editable = false);
    QScriptValue getText(
        const QString& title, const QString& label, const QString& text = QString());
    QScriptValue getPeriod(const QString& title, QScriptValue startDate, QScriptValue endDate,
        QScriptValue selectionStartDate = QScriptValue(),
        QScriptValue selectionEndDate = QScriptValue(), bool selectionChecked = false);
    void showHelp(const QString& name);
    void showInformation(const QString& title, const QString& information);
    bool showQuestion(const QString& title, const QString& question);
    void showText(const QString& text);
    void showText(const QString& title, const QString& text);
    void showText(const QString& title, const QString& text, QScriptValue options);

private:
    void throwScriptError(const QString& text);

    QScriptEngine* m_engine;
    std::shared_ptr<IFileProvider> m_fileProvider;
};

} // namespace ScriptObjects
