// The entries by which the program reaches the editor's library.
#include "ui/editors/htmleditorlibrary.h"
#include "ui/htmleditor/dlghtmleditor.h"

#include <type_traits>

extern "C" {

bool kivaraHtmlEditorEdit(
    KivCartella* cartella, QWidget* parent, QString& text, CampoMimeType::ContentType type)
{
    DlgHtmlEditor editor(cartella, parent);
    editor.setText(text, type);
    if (editor.exec() != QDialog::Accepted)
        return false;
    text = editor.getText();
    return true;
}

void kivaraHtmlEditorRun(
    KivCartella* cartella, QWidget* parent, const QString& text, CampoMimeType::ContentType type)
{
    DlgHtmlEditor runner(cartella, parent);
    runner.runCommandDirectly(text, type);
}
}

// The types the program calls them by.
static_assert(std::is_same_v<decltype(&kivaraHtmlEditorEdit), HtmlEditorLibrary::EditText>);
static_assert(std::is_same_v<decltype(&kivaraHtmlEditorRun), HtmlEditorLibrary::RunText>);
