#pragma once

#include "kivapp/filtri/iscriptdialogs.h"

// The dialogs scripts open, over the application's active window: Qt's
// input dialogs and message boxes and the period page. Forms and the text
// viewer are not offered here: those requests show nothing.
class DialogScriptDialogs : public IScriptDialogs
{
public:
    bool GetDouble(const QString& title, const QString& label, double value, double min, double max,
        int decimals, double& result) override;
    bool GetInt(const QString& title, const QString& label, int value, int min, int max, int step,
        int& result) override;
    bool GetItem(const QString& title, const QString& label, const QStringList& items, int current,
        bool editable, QString& result) override;
    bool GetText(
        const QString& title, const QString& label, const QString& text, QString& result) override;
    bool GetPeriod(const QString& title, Period& period) override;
    void ShowInformation(const QString& title, const QString& text) override;
    bool ShowQuestion(const QString& title, const QString& text) override;
    void ShowText(const QString& title, const QString& text, const QString& saveFolder,
        const QString& fileName, const QString& codecName) override;
    void ShowHelp(const QString& topic) override;
    QObject* CreateForm(QIODevice* device, bool& invalid) override;
};
