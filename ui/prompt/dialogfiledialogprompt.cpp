/*
 * Hands the file questions to Qt's static dialog functions, which block until the user answers and
 * return an empty string on cancel. The overloads without a window forward to those with one.
 */
#include "ui/prompt/dialogfiledialogprompt.h"

#include <QApplication>
#include <QFileDialog>

QString DialogFileDialogPrompt::GetOpenFileName(
    const QString& caption, const QString& dir, const QString& filter)
{
    // The active window is null while no window of the program has the focus; the dialog then
    // opens without a parent.
    return GetOpenFileName(caption, dir, filter, QApplication::activeWindow());
}

QString DialogFileDialogPrompt::GetOpenFileName(
    const QString& caption, const QString& dir, const QString& filter, QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogFileDialogPrompt::GetSaveFileName(
    const QString& caption, const QString& dir, const QString& filter)
{
    // A null parent makes the dialog a window of its own, tied to none of the program's.
    return GetSaveFileName(caption, dir, filter, nullptr);
}

QString DialogFileDialogPrompt::GetSaveFileName(
    const QString& caption, const QString& dir, const QString& filter, QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString DialogFileDialogPrompt::GetExistingDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(nullptr, caption, dir, QFileDialog::ShowDirsOnly);
}
