#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The zip package of an OpenDocument spreadsheet around its content
// document: the "mimetype" entry first and stored uncompressed, as readers
// detect the type from the file's first bytes, then "META-INF/manifest.xml"
// and "content.xml", compressed. Written and read with libzip, in memory.
// Any thread; no state.
class OdsPackage
{
public:
    static const char* MimeType();

    // The package bytes; empty when libzip fails.
    static QByteArray Write(const QByteArray& contentXml);
    // The entries of a package in their order, name to bytes; empty for
    // bytes that are no zip archive. `compressed` gets the names stored
    // with compression.
    static QList<QPair<QString, QByteArray>> Read(
        const QByteArray& package, QStringList* compressed = nullptr);
};
