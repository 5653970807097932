#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

class QTemporaryFile;

// Where an export's table texts wait until the file's head can be written
// (the XHTML index and the spreadsheet's names come before the tables but
// are known only after them). Small exports stay in memory; past a
// megabyte the bytes move to a temporary file, so that the memory of an
// export does not grow with the book. Write-only until CopyTo; main thread.
class ExportSpool : public QIODevice
{
public:
    ExportSpool();
    ~ExportSpool() override;

    bool isSequential() const override { return true; }
    // Every byte written so far, in order, into the device; false when one
    // could not be read back or written.
    bool CopyTo(QIODevice* device);
    // The same as text, for a stream without a device.
    QString ReadAllText();
    // False once a write to the temporary file failed.
    bool IsGood() const { return good; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool spill();

    QByteArray memory;
    std::unique_ptr<QTemporaryFile> file;
    bool good = true;
};
