/*
 * Lets script code ask and show things through an interface, without knowing the widgets behind
 * it. The object holds no state of its own: each call brings what its dialog needs, and answers
 * come back through reference arguments that change only when the call returns true.
 */
#pragma once

#include "kivapp/filtri/jsscripts/ijsguiprompt.h"

// Answers the script dialogs with the program's input boxes, message boxes,
// period dialog, text viewer, help and print preview, over the active window.
class DialogJsGuiPrompt : public JsScripts::IJsGuiPrompt
{
public:
    // The caller must set `value` beforehand, since the box opens on it.
    bool getDouble(const QString& title, const QString& label, double& value, double min,
        double max, int decimals) override;
    bool getInt(const QString& title, const QString& label, int& value, int min, int max,
        int step) override;
    bool getItem(const QString& title, const QString& label, const QStringList& items, int current,
        bool editable, QString& item) override;
    bool getText(const QString& title, const QString& label, QString& text) override;
    // The request stays as it was; the choice goes into the separate answer.
    bool getPeriod(const PeriodRequest& request, PeriodAnswer& answer) override;
    void showInformation(const QString& title, const QString& information) override;
    bool showQuestion(const QString& title, const QString& question) override;
    void showText(const TextRequest& request) override;
    void showHelp(const QString& name) override;
    void showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet, const QString& scriptPath,
        QSharedPointer<IFileProvider> provider) override;
};
