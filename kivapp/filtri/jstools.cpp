#include "kivapp/filtri/jstools.h"

#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"

#include <QFile>
#include <QTextStream>

namespace JsScripts {

namespace {
constexpr int documentsTableId = 60;
constexpr int ncdRowId = 100;
constexpr int ncdAttachments = 105;
} // namespace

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
    text.clear();
    const QLatin1String prefix("documents:");
    if (!document || !name.startsWith(prefix))
        return false;
    const QString id = name.mid(prefix.size());
    KDTabDati* documents = document->GetTabDati(documentsTableId);
    int row = -1;
    if (id.isEmpty() || !documents || !documents->GetNrRiga(ncdRowId, id, row) || row < 0)
        return false;
    QString cell;
    documents->CampoDatiGet(row, ncdAttachments, cell);
    CampoMimeType attachment;
    if (!attachment.FromJson(cell) || !attachment.isAttachmentText(QString()))
        return false;
    text = attachment.GetAttachmentString(QString());
    // The text was stored from a file: a byte-order mark may lead it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

} // namespace JsScripts
