/*
 * Loads the editor's library on demand and passes each call on to the entry looked up by name; if
 * that fails, the user gets a message and the call ends without effect.
 */
#include "ui/editors/htmleditorlibrary.h"

#include "system/siblinglibrary.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// The entry `name` of the loaded library; null, after telling the user,
// when the library or the entry is missing.
QFunctionPointer entry(const char* name, QWidget* parent)
{
    // Static, so that later calls find the library already loaded.
    static QLibrary library(SiblingLibrary::path(QStringLiteral("libkivara_htmleditor.so")));
    if (library.load()) {
        if (QFunctionPointer found = library.resolve(name))
            return found;
    }
    KivMessageBox::Information(
        QCoreApplication::translate("HtmlEditorLibrary", "The HTML editor cannot be started: %1")
            .arg(library.errorString()),
        parent);
    return nullptr;
}

} // namespace

namespace HtmlEditorLibrary {

bool editText(
    KivCartella* cartella, QWidget* parent, QString& text, CampoMimeType::ContentType type)
{
    // The cast is unchecked: the exported function must have exactly the signature of EditText, so
    // the two have to be changed together. The same holds for RunText.
    const auto edit = reinterpret_cast<EditText>(entry("kivaraHtmlEditorEdit", parent));
    return edit && edit(cartella, parent, text, type);
}

void runText(
    KivCartella* cartella, QWidget* parent, const QString& text, CampoMimeType::ContentType type)
{
    if (const auto run = reinterpret_cast<RunText>(entry("kivaraHtmlEditorRun", parent)))
        run(cartella, parent, text, type);
}

} // namespace HtmlEditorLibrary
