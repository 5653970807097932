/*
 * Takes the place of the dialogs that scripts open, answering from fields the test fills in and
 * noting the calls it gets. Most calls add their method name and title to asked; a preview is
 * counted in previews instead. ScopedJsGuiPrompt hands such an object to IJsGuiPrompt::Set and
 * keeps a plain pointer to it, through which a test sets the answers before the script runs and
 * reads the record afterwards.
 */
#pragma once

#include "kivapp/filtri/jsscripts/ijsguiprompt.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>

// Answers the script dialogs from the values a test sets and records what
// was asked; installed for the holder's life. Main thread.
class RecordingJsGuiPrompt : public JsScripts::IJsGuiPrompt
{
public:
    // False plays a cancelled dialog: the get methods return false and leave the caller's value as
    // it was. showQuestion does not look at it and answers with yes.
    bool answerOk = true;
    double doubleAnswer = 0;
    int intAnswer = 0;
    QString textAnswer;
    PeriodAnswer periodAnswer;
    bool yes = true;

    QStringList asked;
    // Proposed value, minimum, maximum and decimals of the latest getDouble call, in this order;
    // the next call overwrites them.
    QList<double> doubleBounds;
    // Proposed value, minimum, maximum and step of the latest getInt call.
    QList<int> intBounds;
    PeriodRequest period;
    TextRequest text;
    QSharedPointer<Report::DocumentNode> previewDocument;
    QSharedPointer<Report::CssStyleSheet> previewStyleSheet;
    QString previewScriptPath;
    int previews = 0;

    bool getDouble(const QString& title, const QString&, double& value, double min, double max,
        int decimals) override
    {
        asked << QStringLiteral("getDouble:") + title;
        // Has to come before the answer is written, because value brings in the proposed number
        // and carries out the result.
        doubleBounds = { value, min, max, double(decimals) };
        if (answerOk)
            value = doubleAnswer;
        return answerOk;
    }
    bool getInt(
        const QString& title, const QString&, int& value, int min, int max, int step) override
    {
        asked << QStringLiteral("getInt:") + title;
        intBounds = { value, min, max, step };
        if (answerOk)
            value = intAnswer;
        return answerOk;
    }
    bool getItem(const QString& title, const QString&, const QStringList& items, int current, bool,
        QString& item) override
    {
        asked << QStringLiteral("getItem:") + title;
        // Accepts the entry that was preselected: with items a and b and current 1 the answer is
        // b. An index outside the list gives an empty text.
        if (answerOk)
            item = items.value(current);
        return answerOk;
    }
    bool getText(const QString& title, const QString&, QString& value) override
    {
        asked << QStringLiteral("getText:") + title;
        if (answerOk)
            value = textAnswer;
        return answerOk;
    }
    bool getPeriod(const PeriodRequest& request, PeriodAnswer& answer) override
    {
        asked << QStringLiteral("getPeriod:") + request.title;
        period = request;
        if (answerOk)
            answer = periodAnswer;
        return answerOk;
    }
    void showInformation(const QString& title, const QString&) override
    {
        asked << QStringLiteral("showInformation:") + title;
    }
    bool showQuestion(const QString& title, const QString&) override
    {
        asked << QStringLiteral("showQuestion:") + title;
        return yes;
    }
    void showText(const TextRequest& request) override
    {
        asked << QStringLiteral("showText:") + request.title;
        text = request;
    }
    void showHelp(const QString& name) override { asked << QStringLiteral("showHelp:") + name; }
    void showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet, const QString& scriptPath,
        QSharedPointer<IFileProvider>) override
    {
        // The counter tells how often a preview was shown, while the fields below hold the last
        // one. The shared pointers keep its document and style sheet alive after the script has
        // ended.
        ++previews;
        previewDocument = document;
        previewStyleSheet = styleSheet;
        previewScriptPath = scriptPath;
    }
};

// Installs a RecordingJsGuiPrompt and goes back to nobody at the end.
class ScopedJsGuiPrompt
{
public:
    ScopedJsGuiPrompt()
    {
        auto owned = std::make_unique<RecordingJsGuiPrompt>();
        // Taken before the move, which leaves owned empty.
        prompt = owned.get();
        JsScripts::IJsGuiPrompt::Set(std::move(owned));
    }
    ~ScopedJsGuiPrompt() { JsScripts::IJsGuiPrompt::Set(nullptr); }
    // A copy would clear the installed prompt when it ends, while the first holder is still in
    // use.
    ScopedJsGuiPrompt(const ScopedJsGuiPrompt&) = delete;
    ScopedJsGuiPrompt& operator=(const ScopedJsGuiPrompt&) = delete;

    RecordingJsGuiPrompt* operator->() const { return prompt; }

    // Not owned here: the object was handed over to Set.
    RecordingJsGuiPrompt* prompt;
};
