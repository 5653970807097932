// The HTML editor as the rest of the program reaches it. The editor needs
// the web engine, whose libraries alone take longer to load than the rest
// of Qt together; it lives in a library of its own, loaded the first time
// it is asked for, so that no start of the program (batch runs included)
// waits for them. GUI thread.
#pragma once

#include "base/tables/campomimetype.h"

#include <QString>

class KivCartella;
class QWidget;

namespace HtmlEditorLibrary {

// Edits `text` in the editor's dialog; true, with the text, when the user
// took it with Ok. False, after telling the user, when the editor's library
// cannot be loaded.
bool editText(
    KivCartella* cartella, QWidget* parent, QString& text, CampoMimeType::ContentType type);

// Runs a script on its document or shows any other text in the print
// preview, as the editor's run command does.
void runText(
    KivCartella* cartella, QWidget* parent, const QString& text, CampoMimeType::ContentType type);

// The library's entries, found by these names.
using EditText = bool (*)(KivCartella*, QWidget*, QString&, CampoMimeType::ContentType);
using RunText = void (*)(KivCartella*, QWidget*, const QString&, CampoMimeType::ContentType);

} // namespace HtmlEditorLibrary
