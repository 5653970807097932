/*
 * Converts an attachment cell between its JSON text and two maps, and packs or unpacks the
 * attachments held in them. Text is kept as Base64 of UTF-8; an image is written as an image file,
 * compressed with zlib behind a length, then turned into hexadecimal. The setters change only the
 * maps, so a change reaches the cell text when ToJson is called. The content type steers the work:
 * it picks the format an image is written in, and text is returned only for a text type.
 */
#include "base/tables/campomimetype.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtEndian>

#include <zlib.h>

namespace {

// Getters and setters both go through this, so an empty key and "_0" reach the same entry.
QString attachmentKey(const QString& key)
{
    return key.isEmpty() ? QString(CampoMimeType::ATTACHEMENTKEY0) : key;
}

// GetAttachmentType reads this table backwards by comparing whole strings, so a changed string
// would make stored cells unrecognised. The match is exact: "image/jpeg" is not "image/jpg" and
// reads as ContentTypeNone.
QString contentTypeString(CampoMimeType::ContentType type)
{
    switch (type) {
    case CampoMimeType::ContentTypeHtml:
        return QStringLiteral("text/html");
    case CampoMimeType::ContentTypeText:
        return QStringLiteral("text/plain");
    case CampoMimeType::ContentTypeJpg:
        return QStringLiteral("image/jpg");
    case CampoMimeType::ContentTypePng:
        return QStringLiteral("image/png");
    case CampoMimeType::ContentTypeCss:
        return QStringLiteral("text/css");
    case CampoMimeType::ContentTypeJavascript:
        return QStringLiteral("text/javascript");
    case CampoMimeType::ContentTypeNone:
        break;
    }
    return QString();
}

// The output is emptied before the attempt and again after a failure, so a half-written file never
// mixes with the next format tried.
bool writeImage(const QImage& image, const char* format, QByteArray& out)
{
    out.clear();
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&buffer, format);
    if (writer.write(image))
        return true;
    out.clear();
    return false;
}

// The uncompressed length as 4 bytes big-endian, then the zlib stream.
QByteArray compressFramed(const QByteArray& bytes)
{
    // compressBound gives the worst-case stream size, so compress2 cannot run out of room; the 4
    // extra bytes hold the length.
    uLongf streamSize = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(4 + static_cast<int>(streamSize), Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), out.data());
    // streamSize goes in as the room available and comes back as the bytes used, which the resize
    // below relies on.
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data() + 4), &streamSize,
        reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uLong>(bytes.size()), 9);
    if (rc != Z_OK)
        return QByteArray();
    out.resize(4 + static_cast<int>(streamSize));
    return out;
}

// Empty on any fault. The declared length is checked before the buffer is
// made, so a corrupt or hostile cell cannot make us allocate gigabytes.
QByteArray uncompressFramed(const QByteArray& framed)
{
    // Up to 4 bytes there is at most a length and no stream behind it.
    if (framed.size() <= 4)
        return QByteArray();
    const quint32 declared = qFromBigEndian<quint32>(framed.constData());
    if (declared == 0 || declared > CampoMimeType::MaxImageBytes) {
        qWarning("Attachment image refused: declared size %u bytes", declared);
        return QByteArray();
    }
    QByteArray out(static_cast<int>(declared), Qt::Uninitialized);
    uLongf outSize = declared;
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
        reinterpret_cast<const Bytef*>(framed.constData() + 4),
        static_cast<uLong>(framed.size() - 4));
    // The stream must fill the declared length exactly. A longer one makes uncompress fail for
    // lack of room, a shorter one leaves outSize below the declared value.
    if (rc != Z_OK || outSize != declared)
        return QByteArray();
    return out;
}

} // namespace

bool CampoMimeType::FromJson(const QString& text)
{
    // Emptied before parsing, so after a failed read the object is empty and does not keep the
    // former cell's content.
    valori.clear();
    allegati.clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    // Valid JSON that is not an object, such as an array, gives an empty root: the result is true
    // with both maps empty.
    const QJsonObject root = doc.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (it.key() == ATTACHEMENTKEY) {
            const QJsonObject attachments = it.value().toObject();
            for (auto att = attachments.constBegin(); att != attachments.constEnd(); ++att) {
                const QJsonObject obj = att.value().toObject();
                Allegato allegato;
                allegato.contentType = obj.value(ATTACHEMENTTYPE).toString();
                allegato.data = obj.value(ATTACHEMENTDATA).toString().toLatin1();
                allegati.insert(att.key(), allegato);
            }
        } else {
            // Only JSON strings keep their text; a number such as 5 is entered under its key with
            // an empty value.
            valori.insert(it.key(), it.value().toString());
        }
    }
    return true;
}

QString CampoMimeType::ToJson() const
{
    QJsonObject root;
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it)
        root.insert(it.key(), it.value());
    QJsonObject attachments;
    for (auto it = allegati.constBegin(); it != allegati.constEnd(); ++it) {
        QJsonObject obj;
        obj.insert(ATTACHEMENTTYPE, it.value().contentType);
        obj.insert(ATTACHEMENTDATA, QString::fromLatin1(it.value().data));
        attachments.insert(it.key(), obj);
    }
    // Inserted after the plain values, so the attachments win if the public map holds a value
    // under the same key. The member is written even when there are no attachments.
    root.insert(ATTACHEMENTKEY, attachments);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

QString CampoMimeType::GetMapValue(const QString& key) const
{
    if (key.isEmpty())
        return QString();
    return valori.value(key);
}

void CampoMimeType::SetMapValue(const QString& key, const QString& value)
{
    // The underscore is reserved: a plain value named "_attachements" would be replaced by the
    // attachments in ToJson.
    if (key.isEmpty() || key.startsWith(QLatin1Char('_')))
        return;
    valori.insert(key, value);
}

QString CampoMimeType::GetAttachmentTypeString(const QString& key) const
{
    return allegati.value(attachmentKey(key)).contentType;
}

CampoMimeType::ContentType CampoMimeType::GetAttachmentType(const QString& key) const
{
    const QString text = GetAttachmentTypeString(key);
    if (text.isEmpty())
        return ContentTypeNone;
    // Walks the enum by number, so a new type needs a value inside this range and a string in
    // contentTypeString to be found.
    for (int type = ContentTypeHtml; type <= ContentTypeJavascript; ++type) {
        if (contentTypeString(static_cast<ContentType>(type)) == text)
            return static_cast<ContentType>(type);
    }
    return ContentTypeNone;
}

bool CampoMimeType::isAttachmentText(const QString& key) const
{
    switch (GetAttachmentType(key)) {
    case ContentTypeHtml:
    case ContentTypeText:
    case ContentTypeCss:
    case ContentTypeJavascript:
        return true;
    default:
        return false;
    }
}

void CampoMimeType::SetAttachmentType(ContentType type, const QString& key)
{
    // Only the label changes. Data already stored is not converted, and ContentTypeNone stores an
    // empty type.
    allegati[attachmentKey(key)].contentType = contentTypeString(type);
}

QString CampoMimeType::GetAttachmentString(const QString& key) const
{
    // Hexadecimal digits are also valid Base64 characters, so without this test an image would
    // decode to meaningless text.
    if (!isAttachmentText(key))
        return QString();
    // Characters outside the alphabet (line breaks of a wrapped text) are
    // skipped: what decodes is shown.
    const QByteArray bytes = QByteArray::fromBase64(allegati.value(attachmentKey(key)).data);
    // The text ends at the first zero byte: "ab", a zero and "cd" give "ab".
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), zero < 0 ? bytes.size() : zero);
}

void CampoMimeType::SetAttachment(const QString& text, const QString& key)
{
    // A new entry has no content type yet, and GetAttachmentString returns nothing for it until
    // SetAttachmentType names a text type.
    allegati[attachmentKey(key)].data = text.toUtf8().toBase64();
}

QImage CampoMimeType::GetAttachmentImage(const QString& key) const
{
    const QByteArray hex = allegati.value(attachmentKey(key)).data;
    if (hex.isEmpty())
        return QImage();
    // Undoes the layers in the reverse order of storing: hexadecimal, then length and zlib stream,
    // then the image file. The content type plays no part.
    const QByteArray bytes = uncompressFramed(QByteArray::fromHex(hex));
    if (bytes.isEmpty())
        return QImage();
    return QImage::fromData(bytes);
}

// Tries formats in turn: JPEG only when the entry is labelled so, then PNG, then BMP. An entry
// labelled as text, or a JPEG that cannot be written, ends up as PNG with the label changed to
// match.
void CampoMimeType::SetAttachment(const QImage& image, const QString& key)
{
    Allegato& allegato = allegati[attachmentKey(key)];
    if (image.isNull()) {
        allegato.data.clear();
        return;
    }
    const QString png = contentTypeString(ContentTypePng);
    // A working copy: the stored type changes only together with new data, so the early returns
    // below leave it alone.
    QString contentType = allegato.contentType;
    QByteArray bytes;
    bool written = false;
    bool pngTried = false;
    if (contentType == contentTypeString(ContentTypeJpg)) {
        written = writeImage(image, "JPEG", bytes);
    } else if (contentType == png) {
        written = writeImage(image, "PNG", bytes);
        pngTried = true;
    }
    if (!written && !pngTried) {
        written = writeImage(image, "PNG", bytes);
        if (written)
            contentType = png;
    }
    if (!written) {
        // Labelled PNG all the same: the reader detects the format from the bytes.
        written = writeImage(image, "BMP", bytes);
        contentType = png;
    }
    if (!written) {
        allegato.data.clear();
        return;
    }
    // The limit applies to the uncompressed file because uncompressFramed tests that size when
    // reading; exactly 67108864 bytes passes both tests. Unlike a failed write, an oversized image
    // leaves the previous data in place.
    if (static_cast<quint32>(bytes.size()) > MaxImageBytes) {
        qWarning("Attachment image not stored: %d bytes exceed the limit", int(bytes.size()));
        return;
    }
    allegato.contentType = contentType;
    allegato.data = compressFramed(bytes).toHex();
}

void CampoMimeType::RemoveAttachment(const QString& key)
{
    // The entry itself stays in the map, so ToJson goes on writing it with empty data.
    allegati[attachmentKey(key)].data.clear();
}
