#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class QObject;

// How scripts talk to the user: input dialogs, message boxes, the text
// viewer, the help browser and forms loaded at run time. The user interface
// answers with its widgets, tests from a script. Only the GUI thread asks.
// While none is set every question is answered as cancelled and nothing is
// shown, so a run without a user never waits.
class IScriptDialogs
{
public:
    // What the period dialog starts with and gives back; internal dates.
    struct Period
    {
        QString startDate;
        QString endDate;
        QString selectionStartDate;
        QString selectionEndDate;
        bool selectionChecked = false;
    };

    virtual ~IScriptDialogs() = default;

    // Each returns false when cancelled; the result is written only on true.
    virtual bool GetDouble(const QString& title, const QString& label, double value, double min,
        double max, int decimals, double& result)
        = 0;
    virtual bool GetInt(const QString& title, const QString& label, int value, int min, int max,
        int step, int& result)
        = 0;
    virtual bool GetItem(const QString& title, const QString& label, const QStringList& items,
        int current, bool editable, QString& result)
        = 0;
    virtual bool GetText(
        const QString& title, const QString& label, const QString& text, QString& result)
        = 0;
    // On acceptance `period` holds the chosen selection and its flag.
    virtual bool GetPeriod(const QString& title, Period& period) = 0;
    virtual void ShowInformation(const QString& title, const QString& text) = 0;
    // True only for Yes.
    virtual bool ShowQuestion(const QString& title, const QString& text) = 0;
    // Plain text or HTML, with the folder, file name and codec proposed
    // for saving it.
    virtual void ShowText(const QString& title, const QString& text, const QString& saveFolder,
        const QString& fileName, const QString& codecName)
        = 0;
    virtual void ShowHelp(const QString& topic) = 0;
    // A form of the device, not shown, or null: `invalid` tells a form that
    // could not be read from nobody there to build it.
    virtual QObject* CreateForm(QIODevice* device, bool& invalid) = 0;

    // Never null: without one set, the answerer that cancels everything.
    static IScriptDialogs* Get();
    // Takes ownership; null goes back to cancelling everything.
    static void Set(std::unique_ptr<IScriptDialogs> dialogs);
};
