/*
 * Gives the taxonomy readers their limits: prepare sets up a reader, next moves it on while
 * keeping count of the depth, and readFile fetches the bytes. Failures come back as the reader's
 * error state or as a reason text.
 */
#include "kivapp/xbrl/xbrlxml.h"

#include "system/xmldepthcheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace XbrlXml {

void prepare(QXmlStreamReader& reader)
{
    reader.setNamespaceProcessing(true);
    reader.setEntityExpansionLimit(EntityExpansionLimit);
}

bool next(QXmlStreamReader& reader, int& depth)
{
    if (reader.atEnd() || reader.hasError())
        return false;
    reader.readNext();
    if (reader.hasError())
        return false;
    if (reader.isStartElement()) {
        // The count is raised first, so an element at exactly MaxDepth still passes.
        if (++depth > XmlDepthCheck::MaxDepth) {
            reader.raiseError(
                QCoreApplication::translate("XbrlXml", "Elements nested deeper than %1 levels.")
                    .arg(XmlDepthCheck::MaxDepth));
            return false;
        }
    } else if (reader.isEndElement()) {
        // A caller that began inside an element sees depth fall below its starting value at that
        // element's end tag.
        --depth;
    }
    return true;
}

bool isStart(const QXmlStreamReader& reader, const QString& localName)
{
    return reader.isStartElement() && reader.name() == localName;
}

QString readFile(const QString& path, QByteArray& content)
{
    content.clear();
    if (path.contains(QChar(0)))
        return QCoreApplication::translate("XbrlXml", "The path holds a null character.");
    const QFileInfo info(path);
    // A pipe or a device could block the load or never end; a folder gets
    // the file's own open message.
    if (info.exists() && !info.isFile() && !info.isDir())
        return QCoreApplication::translate("XbrlXml", "Not a regular file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return file.errorString();
    // The one extra byte tells a file of exactly MaxBytes from a larger one without reading the
    // rest.
    QByteArray data = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (data.size() > MaxBytes)
        return QCoreApplication::translate("XbrlXml", "The file is larger than %1 MB.")
            .arg(MaxBytes / (1024 * 1024));
    // Set only after every check, which keeps content empty on failure.
    content = data;
    return QString();
}

TipoMessaggio message(const QString& text)
{
    return TipoMessaggio(TipoMessaggio::Info, text, QString(), nullptr, nullptr, -1, 0);
}

} // namespace XbrlXml
