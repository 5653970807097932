/*
 * Reads script text, either the built-in template from the program's resources or a script that
 * belongs to a document, and hands it to the caller without running it.
 */
#include "kivapp/filtri/jstools.h"

#include "kivapp/filtri/fileproviderkivara.h"

#include <QFile>
#include <QTextStream>

namespace JsScripts {

QString JsTools::GetDefaultScriptTemplateForEditor()
{
    QFile file(QStringLiteral(":/kivara/kivapp/scripts/scripttemplate.js"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

bool JsTools::LoadJsFile(KivCartella* document, QString name, QString& text)
{
    // Cleared first, so that a failed read does not leave the caller's earlier text.
    text.clear();
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(document);
    QIODevice* device = provider.GetDevice(name);
    if (!device || !device->open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    // A byte-order mark, of a file or of a text stored from one, decides.
    stream.setAutoDetectUnicode(true);
    text = stream.readAll();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // An empty script counts as read: true with an empty text.
    return true;
}

} // namespace JsScripts
