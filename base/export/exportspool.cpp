#include "base/export/exportspool.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

// Beyond this the texts go to disk. A whole-book export reaches it in its
// first large table, beside that table's rows.
constexpr int MemoryLimit = 1024 * 1024;
constexpr qint64 CopyChunk = 256 * 1024;

} // namespace

ExportSpool::ExportSpool()
{
    open(QIODevice::WriteOnly);
}

ExportSpool::~ExportSpool() = default;

qint64 ExportSpool::readData(char*, qint64)
{
    return -1;
}

bool ExportSpool::spill()
{
    auto temporary = std::make_unique<QTemporaryFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("kivara-export-XXXXXX")));
    // Without a temporary folder the texts stay in memory.
    if (!temporary->open())
        return false;
    if (temporary->write(memory) != memory.size()) {
        good = false;
        return false;
    }
    memory.clear();
    memory.squeeze();
    file = std::move(temporary);
    return true;
}

qint64 ExportSpool::writeData(const char* data, qint64 size)
{
    if (!good)
        return -1;
    if (!file) {
        // Spilled before the texts outgrow the limit, not after: the buffer
        // grows by doubling, and the append past the limit would double it.
        if (memory.size() + size > MemoryLimit && !spill() && !good)
            return -1;
        if (!file) {
            memory.append(data, int(size));
            return size;
        }
    }
    if (file->write(data, size) != size) {
        good = false;
        return -1;
    }
    return size;
}

bool ExportSpool::CopyTo(QIODevice* device)
{
    if (!good || !device)
        return false;
    if (!file)
        return device->write(memory) == memory.size();
    if (!file->flush() || !file->seek(0))
        return false;
    QByteArray chunk;
    while (!file->atEnd()) {
        chunk = file->read(CopyChunk);
        if (chunk.isEmpty() || device->write(chunk) != chunk.size())
            return false;
    }
    return file->seek(file->size());
}

QString ExportSpool::ReadAllText()
{
    if (!file)
        return QString::fromUtf8(memory);
    if (!file->flush() || !file->seek(0))
        return QString();
    const QString text = QString::fromUtf8(file->readAll());
    file->seek(file->size());
    return text;
}
