#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class IFileProvider;
class QJSEngine;

namespace JsScripts {

// "Kivara.Ui": modal dialogs for scripts, asked through IJsGuiPrompt with
// the progress display paused. A cancelled dialog gives undefined, and so
// does any call made outside the main thread (showQuestion: false). Its Qt
// parent is the engine.
class JsGui : public QObject
{
    Q_OBJECT

public:
    explicit JsGui(QJSEngine* engine);

    void setFileProvider(std::shared_ptr<IFileProvider> provider) { m_fileProvider = provider; }
    // The chosen file, empty when cancelled or outside the main thread; the
    // documents folder when dir is empty. The progress display waits.
    QString getOpenFileName(const QString& caption, const QString& dir, const QString& filter);
    static QString openFileName(const QString& caption, const QString& dir, const QString& filter);

public slots:
    QJSValue getDouble(const QString& title, const QString& label, double value = 0,
        double min = -2147483647, double max = 2147483647, int decimals = 2);
    QJSValue getInt(const QString& title, const QString& label, int value = 0,
        int min = -2147483647, int max = 2147483647, int steps = 1);
    QJSValue getItem(const QString& title, const QString& label, const QStringList& items,
        int currentItem = 0, bool editable = false);
    QJSValue getText(const QString& title, const QString& label, const QString& text = QString());
    // "startDate" and "endDate" as ISO dates, "hasSelection" the text "true" or "false".
    QJSValue getPeriod(const QString& title, const QJSValue& startDate, const QJSValue& endDate,
        const QJSValue& selectionStartDate = QJSValue(),
        const QJSValue& selectionEndDate = QJSValue(), bool selectionChecked = false);
    void showInformation(const QString& title, const QString& information);
    bool showQuestion(const QString& title, const QString& question);
    void showText(const QString& text);
    void showText(const QString& title, const QString& text, const QJSValue& options = QJSValue());
    void showHelp(const QString& name);
    // The view, or an error object (returned, never thrown).
    QJSValue createQml(const QString& title, const QString& qmlFilePath);
    QJSValue createQml(const QString& qmlFilePath);

private:
    QJSEngine* m_engine;
    std::shared_ptr<IFileProvider> m_fileProvider;
};

} // namespace JsScripts
