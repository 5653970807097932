#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>

class IFileProvider;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

namespace JsScripts {

// How the script objects reach the user: input boxes, the period dialog,
// message boxes, the text viewer, help and the print preview. The user
// interface answers with its dialogs, tests from a script. Only the GUI
// thread asks. While none is set every dialog is cancelled and nothing is
// shown, so a script run without a user never waits.
class IJsGuiPrompt
{
public:
    // A period asked for; all dates internal ("yyyyMMdd"), empty when open.
    struct PeriodRequest
    {
        QString title;
        QString startDate;
        QString endDate;
        QString selectionStartDate;
        QString selectionEndDate;
        bool selectionChecked = false;
    };
    struct PeriodAnswer
    {
        QString startDate;
        QString endDate;
        bool selectionChecked = false;
    };
    // What the text viewer needs besides the text.
    struct TextRequest
    {
        QString title;
        QString text;
        QString outputDir;
        QString outputFileName;
        QString codecName;
    };

    virtual ~IJsGuiPrompt() = default;

    // Each gives false when cancelled; the value only on Ok.
    virtual bool getDouble(const QString& title, const QString& label, double& value, double min,
        double max, int decimals)
        = 0;
    virtual bool getInt(
        const QString& title, const QString& label, int& value, int min, int max, int step)
        = 0;
    virtual bool getItem(const QString& title, const QString& label, const QStringList& items,
        int current, bool editable, QString& item)
        = 0;
    virtual bool getText(const QString& title, const QString& label, QString& text) = 0;
    virtual bool getPeriod(const PeriodRequest& request, PeriodAnswer& answer) = 0;
    virtual void showInformation(const QString& title, const QString& information) = 0;
    // True only for Yes.
    virtual bool showQuestion(const QString& title, const QString& question) = 0;
    virtual void showText(const TextRequest& request) = 0;
    virtual void showHelp(const QString& name) = 0;
    // The preview shares the document and the sheet while it shows them; a
    // refresh runs the add-on at the script path again.
    virtual void showPreview(QSharedPointer<Report::DocumentNode> document,
        QSharedPointer<Report::CssStyleSheet> styleSheet, const QString& scriptPath,
        QSharedPointer<IFileProvider> provider)
        = 0;

    // Never null: without one set, the answerer that cancels everything.
    static IJsGuiPrompt* Get();
    // Takes ownership; null goes back to cancelling everything.
    static void Set(std::unique_ptr<IJsGuiPrompt> prompt);
};

} // namespace JsScripts
