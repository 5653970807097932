#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QMap>
#include <QString>

class QImage;

// An attachment cell value: a JSON object with named text values and, under
// "_attachements", attachments (HTML or plain text, style sheet, script or
// image) keyed by attachment key. An empty attachment key means "_0".
class CampoMimeType
{
public:
    enum ContentType {
        ContentTypeNone = 0,
        ContentTypeHtml = 1,
        ContentTypeText = 2,
        ContentTypeJpg = 3,
        ContentTypePng = 4,
        ContentTypeCss = 5,
        ContentTypeJavascript = 6,
    };

    struct Allegato
    {
        QString contentType;
        // Base64 of UTF-8 text, or hexadecimal of a compressed image file.
        QByteArray data;
    };

    // Sizes given: clang does not evaluate strlen in a constant expression.
    static constexpr QLatin1String ATTACHEMENTKEY { "_attachements", 13 };
    static constexpr QLatin1String ATTACHEMENTTYPE { "contentType", 11 };
    static constexpr QLatin1String ATTACHEMENTDATA { "data", 4 };
    static constexpr QLatin1String ATTACHEMENTKEY0 { "_0", 2 };

    // Largest uncompressed image a cell may declare; a bigger declared size is
    // refused before anything is allocated for it.
    static constexpr quint32 MaxImageBytes = 64u * 1024u * 1024u;

    // Empties the object, then reads the text; false when it is not valid JSON.
    bool FromJson(const QString& text);
    QString ToJson() const;

    QString GetMapValue(const QString& key) const;
    // Ignored for an empty key or one beginning with "_".
    void SetMapValue(const QString& key, const QString& value);

    QString GetAttachmentTypeString(const QString& key) const;
    ContentType GetAttachmentType(const QString& key) const;
    bool isAttachmentText(const QString& key) const;
    void SetAttachmentType(ContentType type, const QString& key);

    QString GetAttachmentString(const QString& key) const;
    // Keeps the content type; creates the attachment when missing.
    void SetAttachment(const QString& text, const QString& key);
    // Null when there is no data or it does not decompress or load.
    QImage GetAttachmentImage(const QString& key) const;
    void SetAttachment(const QImage& image, const QString& key);
    // Empties the data, keeping the content type; creates the attachment when missing.
    void RemoveAttachment(const QString& key);

    QMap<QString, QString> valori;
    QMap<QString, Allegato> allegati;
};
