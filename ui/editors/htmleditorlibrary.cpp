#include "ui/editors/htmleditorlibrary.h"

#include "ui/dialogs/kivmessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

// The editor's library lies beside this one, in the build folder as where
// the program is installed.
QString libraryPath()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&HtmlEditorLibrary::editText), &info) || !info.dli_fname)
        return QStringLiteral("libkivara_htmleditor.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname))
        .dir()
        .filePath(QStringLiteral("libkivara_htmleditor.so"));
}

// The entry `name` of the loaded library; null, after telling the user,
// when the library or the entry is missing.
QFunctionPointer entry(const char* name, QWidget* parent)
{
    static QLibrary library(libraryPath());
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
    const auto edit = reinterpret_cast<EditText>(entry("kivaraHtmlEditorEdit", parent));
    return edit && edit(cartella, parent, text, type);
}

void runText(KivCartella* cartella, QWidget* parent, const QString& text,
    CampoMimeType::ContentType type, const QString& where)
{
    if (const auto run = reinterpret_cast<RunText>(entry("kivaraHtmlEditorRun", parent)))
        run(cartella, parent, text, type, where);
}

} // namespace HtmlEditorLibrary
