#pragma once

#include "base/files/strufileheader.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <QtEndian>

// Writes files of the older storage versions for the tests, from their byte
// layouts: version 2 (no header, 6-byte record heads, Latin-1 payloads with
// field codes), version 300 (header, 8-byte record heads, the same payloads)
// and version 400 (header, 10-byte record heads, complemented UTF-16
// payloads). Blocks are opened and closed as levels; the records 900 and 901
// switch the complement of the old payloads. Only for tests: the program
// writes version 500 alone.
class OldVersionWriter
{
public:
    using Fields = QList<QPair<int, QString>>;
    enum Layout { Ver2, Ver300, Ver400 };

    explicit OldVersionWriter(Layout layout)
        : layout(layout)
    {
    }

    // The 100-byte header of versions 300 and 400 (nothing for version 2).
    OldVersionWriter& header(int gruppo, int numero, int versioneTipo = 100)
    {
        StruFileHeader h;
        h.gruppo = quint32(gruppo);
        h.numero = quint32(numero);
        h.versioneTipo = quint32(versioneTipo);
        h.versioneStorage = layout == Ver400 ? 400 : 300;
        h.checksum = quint32(h.CalcolaThisCRC());
        uchar bytes[StruFileHeader::Size] = {};
        h.ToBytes(bytes);
        data.append(reinterpret_cast<const char*>(bytes), StruFileHeader::Size);
        return *this;
    }

    // One record at the current level.
    OldVersionWriter& rec(int id, const Fields& fields = {}) { return recAt(id, level, fields); }
    // One record at any level, for damaged or unusual files.
    OldVersionWriter& recAt(int id, int livello, const Fields& fields)
    {
        if (layout == Ver400)
            writeCurrent(id, livello, fields);
        else
            writeOld(id, livello, encodeOld(fields));
        return *this;
    }
    // An old-layout record with the payload bytes as given.
    OldVersionWriter& raw(int id, const QByteArray& payload)
    {
        writeOld(id, level, payload);
        return *this;
    }
    // The control record of a block, then the block's own level.
    OldVersionWriter& open(int id, const Fields& fields = {})
    {
        rec(id, fields);
        ++level;
        return *this;
    }
    OldVersionWriter& close()
    {
        --level;
        return *this;
    }
    // The switch records 900 (on) and 901 (off) of the old layouts.
    OldVersionWriter& complement(bool on, const Fields& fields = {})
    {
        writeOld(on ? 900 : 901, level, encodeOld(fields));
        complemented = on;
        return *this;
    }

    const QByteArray& bytes() const { return data; }
    bool save(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }

    // The payload form of the old layouts: 0x01 and a field code before each
    // field (n + 1 for 0 to 127, n - 383 for 512 to 638), Latin-1 text.
    static QByteArray encodeOld(const Fields& fields)
    {
        QByteArray out;
        for (const auto& campo : fields) {
            const int n = campo.first;
            Q_ASSERT((n >= 0 && n <= 127) || (n >= 512 && n <= 638));
            out.append(char(0x01));
            out.append(char(n <= 127 ? n + 1 : n - 383));
            out.append(campo.second.toLatin1());
        }
        return out;
    }

private:
    void writeOld(int id, int livello, QByteArray payload)
    {
        // A switch's own payload is written in the mode before it.
        if (complemented) {
            for (char& c : payload)
                c = char(~uchar(c));
        }
        uchar head[8] = {};
        qToLittleEndian<qint16>(qint16(id), head);
        if (layout == Ver2) {
            qToLittleEndian<qint16>(qint16(livello), head + 2);
            qToLittleEndian<qint16>(qint16(payload.size()), head + 4);
            data.append(reinterpret_cast<const char*>(head), 6);
        } else {
            head[2] = uchar(livello);
            qToLittleEndian<qint16>(qint16(payload.size()), head + 4);
            data.append(reinterpret_cast<const char*>(head), 8);
        }
        data.append(payload);
    }

    void writeCurrent(int id, int livello, const Fields& fields)
    {
        // The current payload: per field its number, its length as two
        // 16-bit halves and its UTF-16 text, every unit complemented.
        QVector<quint16> units;
        for (const auto& campo : fields) {
            units << quint16(campo.first) << quint16(campo.second.size() & 0xFFFF)
                  << quint16(campo.second.size() >> 16);
            for (const QChar c : campo.second)
                units << c.unicode();
        }
        uchar head[10] = {};
        qToLittleEndian<quint16>(quint16(id), head);
        head[2] = uchar(livello);
        head[3] = units.isEmpty() ? 0 : 1;
        qToLittleEndian<qint32>(qint32(units.size()), head + 4);
        data.append(reinterpret_cast<const char*>(head), 10);
        for (const quint16 unit : units) {
            uchar b[2];
            qToLittleEndian<quint16>(quint16(~unit), b);
            data.append(reinterpret_cast<const char*>(b), 2);
        }
    }

    Layout layout;
    QByteArray data;
    int level = 0;
    bool complemented = false;
};
