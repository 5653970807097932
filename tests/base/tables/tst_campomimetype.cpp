/*
 * Exercises CampoMimeType, a record with two open maps: text values and attachments, the latter
 * made of a content type and encoded data. The tests fill it through its setters or write into the
 * maps directly, then read it back through the getters, usually after a trip through ToJson and
 * FromJson. Text attachments are kept as base64 of UTF-8, while images are kept as hexadecimal of
 * a length-prefixed zlib stream around a PNG or JPEG file. An empty attachment key stands for the
 * key "_0", so the two spellings are mixed on purpose.
 */
#include "base/tables/campomimetype.h"
#include "devtools/testregistry.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QtEndian>

namespace {
// The single red pixel makes the picture more than a plain fill, so a lossless comparison would
// notice lost or moved pixels. RGB32 carries no alpha, which keeps transparency out of that
// comparison.
QImage sampleImage()
{
    // Width and height differ, so a swap of the two would show in the size check.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(3, 2, qRgb(250, 0, 0));
    return image;
}

// The stored image bytes behind an attachment's hexadecimal data.
QByteArray storedBytes(const CampoMimeType& mime, const QString& key)
{
    // Peels off the two outer layers: hexadecimal to bytes, then qUncompress, which expects a
    // four-byte length before the zlib stream. What remains is an encoded image file, not pixels.
    // A missing key gives empty bytes, because value() returns a default entry.
    return qUncompress(QByteArray::fromHex(mime.allegati.value(key).data));
}

// Writes straight into the map instead of calling SetAttachment, so a damaged frame reaches the
// image reader unchanged. The key "_0" is the one an empty key resolves to.
CampoMimeType withImageData(const QByteArray& framed)
{
    CampoMimeType mime;
    mime.allegati[QStringLiteral("_0")].contentType = QStringLiteral("image/png");
    mime.allegati[QStringLiteral("_0")].data = framed.toHex();
    return mime;
}
} // namespace

// Each slot builds its own objects, so the tests can run in any order. A slot whose name ends in
// _data supplies the rows for the slot of the same name.
class CampoMimeTypeTest : public QObject
{
    Q_OBJECT

private slots:
    void fromJson_data();
    void fromJson();
    void roundTripKeepsValuesAndTexts();
    void toJsonLayout();
    void mapValueKeys();
    void contentTypes_data();
    void contentTypes();
    void setAttachmentType();
    void attachmentText();
    void removeAttachment();
    void imageRoundTrip_data();
    void imageRoundTrip();
    void nullImageEmptiesData();
    void badImageData_data();
    void badImageData();
};

// The result of FromJson tells whether the text parsed as JSON, not whether anything useful was
// found in it. The column names must match the QFETCH names in fromJson().
void CampoMimeTypeTest::fromJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("attachments");
    QTest::newRow("empty text") << "" << false << 0 << 0;
    QTest::newRow("plain text") << "Hello world" << false << 0 << 0;
    QTest::newRow("truncated object") << "{\"a\": \"x\"" << false << 0 << 0;
    // An array is valid JSON, so reading succeeds, but it has no keys to take values or
    // attachments from.
    QTest::newRow("array root") << "[]" << true << 0 << 0;
    QTest::newRow("empty object") << "{}" << true << 0 << 0;
    // The attachments object is not counted as a value: "a" and "b" give 2 values, "_0" and "x"
    // give 2 attachments. The empty object under "x" still creates an entry.
    QTest::newRow("values and attachments")
        << "{\"a\":\"1\",\"b\":\"2\",\"_attachements\":{\"_0\":{\"contentType\":\"text/plain\","
           "\"data\":\"eA==\"},\"x\":{}}}"
        << true << 2 << 2;
    // A wrongly typed attachments member is passed over without failing the read, and "a" is still
    // picked up.
    QTest::newRow("attachments not an object")
        << "{\"_attachements\":\"none\",\"a\":\"1\"}" << true << 1 << 0;
}

void CampoMimeTypeTest::fromJson()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, values);
    QFETCH(int, attachments);
    CampoMimeType mime;
    // Old content is put in first, so the expected counts also prove that FromJson drops it, even
    // in the rows where parsing fails.
    mime.SetMapValue(QStringLiteral("stale"), QStringLiteral("value"));
    mime.SetAttachmentType(CampoMimeType::ContentTypeHtml, QString());
    QCOMPARE(mime.FromJson(text), ok);
    QCOMPARE(mime.valori.size(), values);
    QCOMPARE(mime.allegati.size(), attachments);
}

// The texts contain quotes, line ends, a tab and non-ASCII letters, which have to survive both
// JSON escaping and the base64 of the attachments.
void CampoMimeTypeTest::roundTripKeepsValuesAndTexts()
{
    CampoMimeType mime;
    mime.SetMapValue(QStringLiteral("titolo"), QStringLiteral("Caffè \"forte\"\nseconda riga\t€"));
    mime.SetMapValue(QStringLiteral("z"), QStringLiteral("ultimo"));
    mime.SetAttachmentType(CampoMimeType::ContentTypeHtml, QString());
    mime.SetAttachment(QStringLiteral("<p>Grüße</p>\r\n"), QString());
    mime.SetAttachmentType(CampoMimeType::ContentTypeCss, QStringLiteral("style"));
    mime.SetAttachment(QStringLiteral("p { color: red; }"), QStringLiteral("style"));

    CampoMimeType read;
    QVERIFY(read.FromJson(mime.ToJson()));
    QCOMPARE(read.valori, mime.valori);
    QCOMPARE(read.GetAttachmentString(QStringLiteral("_0")), QStringLiteral("<p>Grüße</p>\r\n"));
    QCOMPARE(
        read.GetAttachmentString(QStringLiteral("style")), QStringLiteral("p { color: red; }"));
    QCOMPARE(read.GetAttachmentType(QStringLiteral("style")), CampoMimeType::ContentTypeCss);
    // Writing the reread object must give the same text again, which also covers parts not
    // compared one by one above.
    QCOMPARE(read.ToJson(), mime.ToJson());
    // Non-string values read as empty text.
    QVERIFY(read.FromJson(QStringLiteral("{\"n\": 12, \"b\": true}")));
    // The fallback "missing" tells an entry stored with empty text from an entry that was never
    // stored.
    QCOMPARE(read.valori.value(QStringLiteral("n"), QStringLiteral("missing")), QString());
    QCOMPARE(read.valori.value(QStringLiteral("b"), QStringLiteral("missing")), QString());
}

// Pins the exact text, including the four-space indent and the final line end. The attachments
// object is written even when it is empty.
void CampoMimeTypeTest::toJsonLayout()
{
    CampoMimeType mime;
    QCOMPARE(mime.ToJson(), QStringLiteral("{\n    \"_attachements\": {\n    }\n}\n"));

    // "b" is set before "a" but written after it: the output follows key order, not the order of
    // insertion. The underscore sorts before lower-case letters, so the attachments come first.
    mime.SetMapValue(QStringLiteral("b"), QStringLiteral("2"));
    mime.SetMapValue(QStringLiteral("a"), QStringLiteral("x\"y"));
    mime.SetAttachmentType(CampoMimeType::ContentTypeText, QString());
    mime.SetAttachment(QStringLiteral("Grüße\n€"), QString());
    // The text is 11 bytes in UTF-8, since ü and ß take two each and € takes three. That gives 16
    // base64 characters with one "=" as padding.
    QCOMPARE(mime.allegati.value(QStringLiteral("_0")).data, QByteArray("R3LDvMOfZQrigqw="));
    QCOMPARE(mime.ToJson(),
        QStringLiteral("{\n"
                       "    \"_attachements\": {\n"
                       "        \"_0\": {\n"
                       "            \"contentType\": \"text/plain\",\n"
                       "            \"data\": \"R3LDvMOfZQrigqw=\"\n"
                       "        }\n"
                       "    },\n"
                       "    \"a\": \"x\\\"y\",\n"
                       "    \"b\": \"2\"\n"
                       "}\n"));
}

// Values share the top JSON object with "_attachements", so refusing a key with a leading
// underscore keeps a value from colliding with it. Refused keys are dropped silently, and reading
// an unknown key gives empty text.
void CampoMimeTypeTest::mapValueKeys()
{
    CampoMimeType mime;
    mime.SetMapValue(QStringLiteral("_hidden"), QStringLiteral("x"));
    mime.SetMapValue(QString(), QStringLiteral("x"));
    QVERIFY(mime.valori.isEmpty());
    mime.SetMapValue(QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(mime.GetMapValue(QStringLiteral("k")), QStringLiteral("v"));
    QCOMPARE(mime.GetMapValue(QString()), QString());
    QCOMPARE(mime.GetMapValue(QStringLiteral("missing")), QString());
}

// Fixes the number behind each content type and shows that matching is exact: another letter case
// or "image/jpeg" counts as unknown, which is 0.
void CampoMimeTypeTest::contentTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isText");
    QTest::newRow("html") << "text/html" << 1 << true;
    QTest::newRow("plain") << "text/plain" << 2 << true;
    QTest::newRow("jpg") << "image/jpg" << 3 << false;
    QTest::newRow("png") << "image/png" << 4 << false;
    QTest::newRow("css") << "text/css" << 5 << true;
    QTest::newRow("javascript") << "text/javascript" << 6 << true;
    QTest::newRow("jpeg is unknown") << "image/jpeg" << 0 << false;
    QTest::newRow("case differs") << "Text/HTML" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void CampoMimeTypeTest::contentTypes()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(bool, isText);
    CampoMimeType mime;
    // The text goes directly into the map because SetAttachmentType takes a number and could not
    // store an unknown text.
    mime.allegati[QStringLiteral("k")].contentType = text;
    QCOMPARE(int(mime.GetAttachmentType(QStringLiteral("k"))), type);
    QCOMPARE(mime.isAttachmentText(QStringLiteral("k")), isText);
    QCOMPARE(mime.GetAttachmentTypeString(QStringLiteral("k")), text);
    // The reverse direction is checked for known types alone, since 0 stands for several texts and
    // cannot be turned back into one.
    if (type != 0) {
        CampoMimeType set;
        set.SetAttachmentType(CampoMimeType::ContentType(type), QStringLiteral("k"));
        QCOMPARE(set.GetAttachmentTypeString(QStringLiteral("k")), text);
    }
}

void CampoMimeTypeTest::setAttachmentType()
{
    CampoMimeType mime;
    QCOMPARE(int(mime.GetAttachmentType(QStringLiteral("missing"))), 0);
    mime.SetAttachmentType(CampoMimeType::ContentTypePng, QString());
    QCOMPARE(mime.GetAttachmentTypeString(QStringLiteral("_0")), QStringLiteral("image/png"));
    // Setting no type clears the text but keeps the entry, and a number outside the enumeration
    // also ends in empty text.
    mime.SetAttachmentType(CampoMimeType::ContentTypeNone, QStringLiteral("_0"));
    QVERIFY(mime.allegati.contains(QStringLiteral("_0")));
    QCOMPARE(mime.GetAttachmentTypeString(QString()), QString());
    mime.SetAttachmentType(CampoMimeType::ContentType(99), QStringLiteral("_0"));
    QCOMPARE(mime.GetAttachmentTypeString(QString()), QString());
}

void CampoMimeTypeTest::attachmentText()
{
    CampoMimeType mime;
    // The content type decides; the data of a non-text attachment is not read.
    mime.SetAttachment(QStringLiteral("hello"), QString());
    QCOMPARE(mime.GetAttachmentString(QString()), QString());
    mime.SetAttachmentType(CampoMimeType::ContentTypeJpg, QString());
    QCOMPARE(mime.GetAttachmentString(QString()), QString());
    // The text was stored before any type was set. It becomes readable once the type is a text
    // type, which shows that changing the type leaves the data alone.
    mime.SetAttachmentType(CampoMimeType::ContentTypeJavascript, QString());
    QCOMPARE(mime.GetAttachmentString(QString()), QStringLiteral("hello"));

    // The explicit length 7 carries the zero byte and "def" into the data; without it the literal
    // would end at "abc". The reader itself stops at the first zero byte.
    mime.allegati[QStringLiteral("_0")].data = QByteArray("abc\0def", 7).toBase64();
    QCOMPARE(mime.GetAttachmentString(QString()), QStringLiteral("abc"));
    // What decodes is read; characters outside the alphabet are passed over.
    mime.allegati[QStringLiteral("_0")].data = QByteArray("aGVs\nbG8=\n");
    QCOMPARE(mime.GetAttachmentString(QString()), QStringLiteral("hello"));
    mime.allegati[QStringLiteral("_0")].data = QByteArray("aGVs*bG8");
    QCOMPARE(mime.GetAttachmentString(QString()), QStringLiteral("hello"));
    // Nothing here belongs to the base64 alphabet, so nothing is left to decode and the text is
    // empty.
    mime.allegati[QStringLiteral("_0")].data = QByteArray("*!*");
    QCOMPARE(mime.GetAttachmentString(QString()), QString());
    QCOMPARE(mime.GetAttachmentString(QStringLiteral("missing")), QString());
}

// Removing empties the data but does not erase the entry, and it even creates one for an unknown
// key. Callers must therefore look at the data, not at the presence of the key. The content type
// survives.
void CampoMimeTypeTest::removeAttachment()
{
    CampoMimeType mime;
    mime.RemoveAttachment(QStringLiteral("new"));
    QVERIFY(mime.allegati.contains(QStringLiteral("new")));
    QVERIFY(mime.allegati.value(QStringLiteral("new")).data.isEmpty());
    QVERIFY(mime.allegati.value(QStringLiteral("new")).contentType.isEmpty());

    mime.SetAttachmentType(CampoMimeType::ContentTypeHtml, QString());
    mime.SetAttachment(QStringLiteral("<b>x</b>"), QString());
    mime.RemoveAttachment(QString());
    QCOMPARE(mime.GetAttachmentTypeString(QStringLiteral("_0")), QStringLiteral("text/html"));
    QCOMPARE(mime.GetAttachmentString(QStringLiteral("_0")), QString());
}

// Storing an image under an empty or HTML type changes the type to PNG, while "image/jpg" is kept
// and selects JPEG. The leading bytes show which format was really encoded, whatever the type text
// says.
void CampoMimeTypeTest::imageRoundTrip_data()
{
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<bool>("lossless");
    const QByteArray pngMagic("\x89PNG", 4);
    QTest::newRow("no content type becomes png") << ""
                                                 << "image/png" << pngMagic << true;
    QTest::newRow("text type becomes png") << "text/html"
                                           << "image/png" << pngMagic << true;
    QTest::newRow("png stays png") << "image/png"
                                   << "image/png" << pngMagic << true;
    QTest::newRow("jpg written as jpeg") << "image/jpg"
                                         << "image/jpg" << QByteArray("\xFF\xD8\xFF", 3) << false;
}

void CampoMimeTypeTest::imageRoundTrip()
{
    QFETCH(QString, contentType);
    QFETCH(QString, storedType);
    QFETCH(QByteArray, magic);
    QFETCH(bool, lossless);
    CampoMimeType mime;
    mime.allegati[QStringLiteral("img")].contentType = contentType;
    const QImage image = sampleImage();
    mime.SetAttachment(image, QStringLiteral("img"));
    QCOMPARE(mime.GetAttachmentTypeString(QStringLiteral("img")), storedType);

    const QByteArray hex = mime.allegati.value(QStringLiteral("img")).data;
    // Equal to its own lower-case form means the hexadecimal digits are written in lower case.
    QCOMPARE(hex, hex.toLower());
    QVERIFY(storedBytes(mime, QStringLiteral("img")).startsWith(magic));

    CampoMimeType read;
    QVERIFY(read.FromJson(mime.ToJson()));
    const QImage back = read.GetAttachmentImage(QStringLiteral("img"));
    QCOMPARE(back.size(), image.size());
    // JPEG alters colours, so there the size has to suffice. The conversion is needed because the
    // PNG reader may pick another pixel format, and QImage equality takes the format into account.
    if (lossless)
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
}

void CampoMimeTypeTest::nullImageEmptiesData()
{
    CampoMimeType mime;
    mime.SetAttachment(sampleImage(), QString());
    QVERIFY(!mime.GetAttachmentImage(QString()).isNull());
    // With an image type already set, the null image must empty the data and leave that type as it
    // is, not switch it to PNG.
    mime.SetAttachmentType(CampoMimeType::ContentTypeJpg, QString());
    mime.SetAttachment(QImage(), QString());
    QVERIFY(mime.allegati.value(QStringLiteral("_0")).data.isEmpty());
    QCOMPARE(mime.GetAttachmentTypeString(QString()), QStringLiteral("image/jpg"));
    QVERIFY(mime.GetAttachmentImage(QString()).isNull());
    QVERIFY(mime.GetAttachmentImage(QStringLiteral("missing")).isNull());
}

// Most rows start from one valid frame and damage a single aspect of it, so a failing row points
// to the check concerned.
void CampoMimeTypeTest::badImageData_data()
{
    QTest::addColumn<QByteArray>("framed");
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        sampleImage().save(&buffer, "PNG");
    }
    // qCompress puts the uncompressed length in bytes 0 to 3, big-endian, and the zlib stream from
    // byte 4 on. The rows below rely on that layout.
    const QByteArray good = qCompress(png, 9);
    // Changes the declared length in a copy and leaves the stream intact; 256, for example, is
    // written as 00 00 01 00.
    auto withDeclared = [&good](quint32 declared) {
        QByteArray framed = good;
        qToBigEndian<quint32>(declared, framed.data());
        return framed;
    };
    QTest::newRow("absurd declared size") << withDeclared(0xFFFFFFFFu);
    QTest::newRow("just over the limit") << withDeclared(CampoMimeType::MaxImageBytes + 1);
    // A difference of one byte in either direction between declared and real length is enough for
    // the image to be rejected.
    QTest::newRow("declared larger than the stream") << withDeclared(quint32(png.size()) + 1);
    QTest::newRow("declared smaller than the stream") << withDeclared(quint32(png.size()) - 1);
    QTest::newRow("declared zero") << withDeclared(0);
    // Offset 8 lies behind the four length bytes and the two-byte zlib header, so the damage hits
    // the compressed data itself.
    QTest::newRow("corrupt stream") << QByteArray(good).replace(8, 4, "junk");
    QTest::newRow("cut stream") << good.left(good.size() / 2);
    QTest::newRow("only the length") << good.left(4);
    // This frame unpacks correctly, so the null image has to come from the image decoding step.
    QTest::newRow("not an image") << qCompress(QByteArray("plain bytes, no image"), 9);
}

void CampoMimeTypeTest::badImageData()
{
    QFETCH(QByteArray, framed);
    // The empty key must reach the entry stored under "_0". A missing entry also gives a null
    // image, so with another key each row would pass without testing anything.
    QVERIFY(withImageData(framed).GetAttachmentImage(QString()).isNull());
}

KIVARA_REGISTER_TEST(CampoMimeTypeTest)

#include "tst_campomimetype.moc"
