#pragma once

#include <QByteArray>
#include <QString>

// Builds tar archives in memory for the reader's tests: ustar headers with a
// valid checksum, data padded to 512-byte blocks, two zero blocks at the end.
// Names are given as the bytes to store.
class TarFixtureWriter
{
public:
    void addFile(const QByteArray& name, const QByteArray& data);
    void addFolder(const QByteArray& name);
    // The name goes in a preceding long-name member; the header keeps its
    // first 99 bytes, as the common tar tools write it.
    void addLongNameFile(const QByteArray& name, const QByteArray& data);
    // A header with the size field and type written as given, then the data.
    void addRaw(
        const QByteArray& name, char type, const QByteArray& sizeField, const QByteArray& data);
    // Bytes as they stand, for damaged archives.
    void appendBytes(const QByteArray& bytes);

    // Without the end blocks, so a test can cut or extend the archive.
    QByteArray body() const { return m_archive; }
    QByteArray archive() const;

    // A gzip member around the bytes (deflate through qCompress, own header
    // and trailer), fixed time stamp so the output is reproducible.
    static QByteArray gzip(const QByteArray& data);
    // Writes under the path's UTF-8 bytes, creating the folder.
    static bool writeFile(const QString& path, const QByteArray& bytes);

private:
    QByteArray m_archive;
};
