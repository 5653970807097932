#pragma once

#include <QString>

#include <memory>

class QWidget;

// How engines let the user choose a file: the open and save dialogs of the
// platform. The user interface answers with its dialogs, tests from a
// script. Only the GUI thread asks. While none is set every choice is
// cancelled (an empty name), so a run without a user never waits.
class IFileDialogPrompt
{
public:
    virtual ~IFileDialogPrompt() = default;

    // The chosen file, empty when cancelled; filter entries separated by ";;".
    virtual QString GetOpenFileName(
        const QString& caption, const QString& dir, const QString& filter)
        = 0;
    // The same over `parent`, none for a dialog of its own; an answerer
    // without windows ignores it.
    virtual QString GetOpenFileName(
        const QString& caption, const QString& dir, const QString& filter, QWidget* parent);
    virtual QString GetSaveFileName(
        const QString& caption, const QString& dir, const QString& filter)
        = 0;
    // The same over the window that asks; an answerer without windows
    // ignores it.
    virtual QString GetSaveFileName(
        const QString& caption, const QString& dir, const QString& filter, QWidget* parent);
    // A directory, empty when cancelled; cancelled unless an answerer says otherwise.
    virtual QString GetExistingDirectory(const QString& caption, const QString& dir);

    // Never null: without one set, the answerer that cancels everything.
    static IFileDialogPrompt* Get();
    // Takes ownership; null goes back to cancelling everything.
    static void Set(std::unique_ptr<IFileDialogPrompt> prompt);
};
