#pragma once

#include <QString>

#include <functional>

class IFileProvider;

// Whether the caller runs on the thread of the application object: the
// script objects change documents, messages and windows only there, and a
// dialog opens only there, as the formulas of a document may run on a thread
// of their own.
bool onGuiThread();

// The rules the dialog objects ("Kivara.Ui") of both script engines show
// their dialogs by: only on the application's main thread, with the progress
// display and the script's time limit standing while the user answers; the
// folders they start in; the answer of the period dialog; and where a QML
// view may come from. Each engine's object asks its own dialog interface
// and turns the answers into its engine's values.
class ScriptDialogRules
{
public:
    ScriptDialogRules() = delete;

    // Runs the dialog with the progress display and the script's time limit
    // standing; false, with nothing shown, off the main thread, else what the
    // dialog answers (false when cancelled).
    static bool ask(const std::function<bool()>& dialog);
    // The same for a dialog that answers nothing.
    static void show(const std::function<void()>& dialog);

    // The open-file dialog of the application objects: the chosen file,
    // empty when cancelled or off the main thread; it starts in the user's
    // documents folder when dir is empty.
    static QString openFileName(const QString& caption, const QString& dir, const QString& filter);
    // Where the text viewer proposes to save: the folder of the script's
    // document, else the first documents folder of the platform, or empty.
    static QString documentFolder(IFileProvider* provider);

    // An accepted period as scripts receive it: ISO dates of the selection
    // when it is checked, else of the whole period, and "hasSelection" the
    // text "true" or "false", which stored add-ons compare with "true".
    struct Period
    {
        QString startDate;
        QString endDate;
        QString hasSelection;
    };
    // Dates internal ("yyyyMMdd").
    static Period chosenPeriod(const QString& startDate, const QString& endDate, bool selected);

    // A QML view runs code of its own: only a file of an add-on package
    // (a Qt resource, its local name beginning with ':') is used.
    enum class QmlFile { Usable, OutsideResource, NotFound };
    // The file "file:script/<qmlFilePath>" resolves to, in localFile.
    static QmlFile qmlFile(IFileProvider& provider, const QString& qmlFilePath, QString& localFile);
};
