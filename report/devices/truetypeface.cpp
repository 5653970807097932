#include "report/devices/truetypeface.h"

#include <QFile>
#include <QVector>
#include <QtEndian>

namespace Report {

namespace {

quint16 bigEndian16(const QByteArray& data, int at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

quint32 bigEndian32(const QByteArray& data, int at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

// Reads one part of a font file: a table directory or a table. Empty
// when the part is not all in the file.
class FontFileReader
{
public:
    explicit FontFileReader(const QString& path)
        : file(path)
    {
        // Unbuffered: the parts are small and far apart.
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            size = file.size();
    }

    qint64 fileSize() const { return size; }

    QByteArray read(qint64 offset, qint64 length)
    {
        if (offset < 0 || length <= 0 || offset > size - length || !file.seek(offset))
            return QByteArray();
        QByteArray data = file.read(length);
        return data.size() == length ? data : QByteArray();
    }

private:
    QFile file;
    qint64 size = 0;
};

// The table directory of a face: tag to offset and length. The first
// entry of a tag with a length counts, as the font engine looks tables up.
class TableDirectory
{
public:
    // False when an entry reaches past the end of the file.
    bool read(FontFileReader& reader, qint64 faceOffset)
    {
        const QByteArray header = reader.read(faceOffset, 12);
        if (header.isEmpty())
            return false;
        const quint32 version = bigEndian32(header, 0);
        if (version != 0x00010000 && version != 0x74727565) // "true"
            return false;
        const int count = bigEndian16(header, 4);
        const QByteArray entries = reader.read(faceOffset + 12, qint64(count) * 16);
        if (count == 0 || entries.isEmpty())
            return false;
        for (int i = 0; i < count; ++i) {
            const Entry entry { bigEndian32(entries, i * 16), bigEndian32(entries, i * 16 + 8),
                bigEndian32(entries, i * 16 + 12) };
            if (qint64(entry.offset) + entry.length > reader.fileSize())
                return false;
            if (entry.length > 0 && !find(entry.tag))
                tables.append(entry);
        }
        return true;
    }

    // The table's bytes when it is there with at least that many.
    QByteArray table(FontFileReader& reader, const char* tag, quint32 atLeast) const
    {
        const Entry* entry = find(qFromBigEndian<quint32>(tag));
        if (!entry || entry->length < atLeast)
            return QByteArray();
        return reader.read(entry->offset, entry->length);
    }

    bool has(const char* tag) const { return find(qFromBigEndian<quint32>(tag)); }

private:
    struct Entry
    {
        quint32 tag;
        quint32 offset;
        quint32 length;
    };

    const Entry* find(quint32 tag) const
    {
        for (const Entry& entry : tables) {
            if (entry.tag == tag)
                return &entry;
        }
        return nullptr;
    }

    QVector<Entry> tables;
};

// The records of a "name" table, each string inside the table. False for
// another format or a record or string outside it.
bool nameTableIsSound(const QByteArray& table)
{
    if (table.size() < 6 || bigEndian16(table, 0) != 0)
        return false;
    const int count = bigEndian16(table, 2);
    const int storage = bigEndian16(table, 4);
    if (6 + count * 12 > table.size() || storage > table.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const int record = 6 + i * 12;
        if (storage + bigEndian16(table, record + 10) + bigEndian16(table, record + 8)
            > table.size())
            return false;
    }
    return true;
}

// One name of a sound "name" table, chosen and decoded as the raw font's
// engine does: a Windows name in English, else a Macintosh one in English
// or Roman, else any Windows one, else a Unicode one; every character
// outside printable ASCII becomes a question mark. None when no record
// holds the name.
std::optional<QString> tableName(const QByteArray& table, quint16 nameId)
{
    int windows = -1;
    int macEnglish = -1;
    int macRoman = -1;
    int unicode = -1;
    bool windowsEnglish = false;
    const int count = bigEndian16(table, 2);
    for (int i = 0; i < count; ++i) {
        const int record = 6 + i * 12;
        const quint16 platform = bigEndian16(table, record);
        const quint16 encoding = bigEndian16(table, record + 2);
        const quint16 language = bigEndian16(table, record + 4);
        if (bigEndian16(table, record + 6) != nameId || bigEndian16(table, record + 8) == 0)
            continue;
        const bool english = (language & 0x3ff) == 0x009;
        if (platform == 0 || platform == 2) {
            unicode = i;
        } else if (platform == 1) {
            if (language == 0)
                macEnglish = i;
            else if (encoding == 0)
                macRoman = i;
        } else if (platform == 3 && (windows == -1 || english)
            && (encoding == 0 || encoding == 1 || encoding == 10)) {
            windows = i;
            windowsEnglish = english;
        }
    }
    const int mac = macEnglish >= 0 ? macEnglish : macRoman;
    int chosen;
    bool wide = true;
    if (windows >= 0 && !(mac >= 0 && !windowsEnglish)) {
        chosen = windows;
    } else if (mac >= 0) {
        chosen = mac;
        wide = false;
    } else if (unicode >= 0) {
        chosen = unicode;
    } else {
        return std::nullopt;
    }
    const int record = 6 + chosen * 12;
    const int length = bigEndian16(table, record + 8);
    const int start = bigEndian16(table, 4) + bigEndian16(table, record + 10);
    QString name;
    for (int at = start; at + (wide ? 2 : 1) <= start + length; at += wide ? 2 : 1) {
        const int code = wide ? bigEndian16(table, at) : quint8(table.at(at));
        if (code == 0)
            break;
        name.append(QLatin1Char(code < 32 || code > 127 ? '?' : char(code)));
    }
    return name;
}

// The OS/2 table's length for its version, as far as the font engine reads it.
int os2Length(const QByteArray& os2)
{
    const int version = bigEndian16(os2, 0);
    return version >= 5 ? 100 : version >= 2 ? 96 : version == 1 ? 86 : 78;
}

} // namespace

int TrueTypeFace::QtWeight(int weightClass, int otherwise)
{
    if (weightClass < 1 || weightClass > 1000)
        return otherwise;
    static const struct
    {
        int upTo;
        int weight;
    } scale[] = { { 150, QFont::Thin }, { 250, QFont::ExtraLight }, { 350, QFont::Light },
        { 450, QFont::Normal }, { 550, QFont::Medium }, { 650, QFont::DemiBold },
        { 750, QFont::Bold }, { 850, QFont::ExtraBold } };
    for (const auto& step : scale) {
        if (weightClass <= step.upTo)
            return step.weight;
    }
    return QFont::Black;
}

std::optional<TrueTypeFace> TrueTypeFace::Read(const QString& path)
{
    FontFileReader reader(path);
    qint64 faceOffset = 0;
    const QByteArray collection = reader.read(0, 16);
    if (collection.startsWith("ttcf")) {
        const quint32 faces = bigEndian32(collection, 8);
        if (faces == 0 || faces > quint64(reader.fileSize()) / 32)
            return std::nullopt;
        faceOffset = bigEndian32(collection, 12);
    }
    TableDirectory directory;
    if (!directory.read(reader, faceOffset))
        return std::nullopt;
    const QByteArray head = directory.table(reader, "head", 54);
    const QByteArray maxp = directory.table(reader, "maxp", 6);
    if (head.isEmpty() || maxp.isEmpty() || !directory.has("hmtx") || !directory.has("glyf")
        || !directory.has("loca") || directory.table(reader, "hhea", 36).isEmpty())
        return std::nullopt;
    const int unitsPerEm = bigEndian16(head, 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384 || bigEndian16(maxp, 4) == 0
        || (bigEndian32(maxp, 0) >= 0x00010000 && maxp.size() < 32))
        return std::nullopt;
    const QByteArray os2 = directory.table(reader, "OS/2", 78);
    const QByteArray names = directory.table(reader, "name", 6);
    if (os2.isEmpty() || os2.size() < os2Length(os2) || !nameTableIsSound(names))
        return std::nullopt;
    const quint16 selection = bigEndian16(os2, 62);
    // A face marked weight-width-slope names its family plainly; others
    // may have a name for just that.
    std::optional<QString> family;
    if (!(selection & 0x100))
        family = tableName(names, 21);
    if (!family)
        family = tableName(names, 16);
    if (!family)
        family = tableName(names, 1);
    if (!family)
        return std::nullopt;
    const int bold = selection & 0x20 ? QFont::Bold : QFont::Normal;
    return TrueTypeFace { *family, QtWeight(bigEndian16(os2, 4), bold),
        selection & 0x201 ? QFont::StyleItalic : QFont::StyleNormal };
}

} // namespace Report
