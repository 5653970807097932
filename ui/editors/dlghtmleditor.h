#pragma once

#include "base/tables/campomimetype.h"

#include <QDialog>
#include <QString>

class KivCartella;
class QPlainTextEdit;

// Edits the text of an HTML, text, style-sheet or script attachment of a
// document as source text, and shows or runs such a text without editing it.
class DlgHtmlEditor : public QDialog
{
    Q_OBJECT

public:
    // How long a script may run before it is stopped, unless set otherwise.
    static constexpr int ScriptTimeLimitMs = 30000;

    DlgHtmlEditor(KivCartella* cartella, QWidget* parent);

    void setText(const QString& text, CampoMimeType::ContentType type);
    QString getText() const;
    // A script (content type 6) runs at once, under the time limit; any other
    // content is shown in the print preview. False when the script failed.
    bool runCommandDirectly(const QString& text, CampoMimeType::ContentType type);
    // The error of the last script run; empty when it ended well.
    QString lastScriptError() const { return scriptError; }
    void setScriptTimeLimit(int ms) { scriptTimeLimit = ms; }

private:
    KivCartella* cartella = nullptr;
    QPlainTextEdit* editor = nullptr;
    CampoMimeType::ContentType contentType = CampoMimeType::ContentTypeNone;
    QString scriptError;
    int scriptTimeLimit = ScriptTimeLimitMs;
};
