#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The zip package of an OpenDocument spreadsheet around its content
// document: the "mimetype" entry first and stored uncompressed, as readers
// detect the type from the file's first bytes, then "META-INF/manifest.xml"
// and "content.xml", compressed. Written and read with libzip, in memory,
// by a library of its own that is loaded the first time a package is
// written or read: libzip brings libcrypto along, which every start would
// otherwise load and bind. Any thread; no state.
class OdsPackage
{
public:
    static const char* MimeType() { return "application/vnd.oasis.opendocument.spreadsheet"; }

    // The package bytes; empty when libzip fails or its library cannot be
    // loaded.
    static QByteArray Write(const QByteArray& contentXml);
    // The entries of a package in their order, name to bytes; empty for
    // bytes that are no zip archive. `compressed` gets the names stored
    // with compression.
    static QList<QPair<QString, QByteArray>> Read(
        const QByteArray& package, QStringList* compressed = nullptr);

    // The zip library's entries, found by these names.
    using WriteEntry = void (*)(const QByteArray&, QByteArray*);
    using ReadEntry = void (*)(const QByteArray&, QStringList*, QList<QPair<QString, QByteArray>>*);
};
