#pragma once

#include "base/prompt/ifiledialogprompt.h"

// The platform's file dialogs: open over the active window, the others over
// the asking window where one is given.
class DialogFileDialogPrompt : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(
        const QString& caption, const QString& dir, const QString& filter) override;
    QString GetOpenFileName(const QString& caption, const QString& dir, const QString& filter,
        QWidget* parent) override;
    QString GetSaveFileName(
        const QString& caption, const QString& dir, const QString& filter) override;
    QString GetSaveFileName(const QString& caption, const QString& dir, const QString& filter,
        QWidget* parent) override;
    QString GetExistingDirectory(const QString& caption, const QString& dir) override;
};
