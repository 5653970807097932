#pragma once

#include "base/services/tipomessaggio.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

// What every taxonomy reader shares: readers that resolve no external
// entity and cap entity expansion and nesting, the bounded reading of a
// local file, and the form of their messages. GUI thread, like the readers.
namespace XbrlXml {

// Files and downloads above this are refused rather than held in memory.
constexpr qint64 MaxBytes = 64 * 1024 * 1024;
constexpr int EntityExpansionLimit = 4096;

// A reader over the bytes with namespace processing on and entity
// expansion capped.
void prepare(QXmlStreamReader& reader);

// The next token; false once the reader is at its end or in its error
// state. An element nested past XmlDepthCheck::MaxDepth puts the reader in
// its error state, so every pass stops there with its message. `depth`
// counts the elements open since the caller began.
bool next(QXmlStreamReader& reader, int& depth);

// True when the reader stands on a start tag of that local name.
bool isStart(const QXmlStreamReader& reader, const QString& localName);

// Reads a local file whole. On failure the content stays empty and the
// result is the reason; a null result means success.
QString readFile(const QString& path, QByteArray& content);

// A message as the taxonomy readers make them: information level, no
// document, no table, row -1, column 0.
TipoMessaggio message(const QString& text);

} // namespace XbrlXml
