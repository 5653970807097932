// Helpers of the PDF tests: a libHaru document with the output's error
// handler, a font folder made of copies of installed test fonts (so that no
// result depends on the machine's own fonts), and the poppler and qpdf tools
// that read a produced file back.
#pragma once

#include "report/devices/pdffontmanager.h"
#include "report/outputs/reportpdfout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <hpdf.h>

namespace PdfTest {

inline const QString& dejaVuFolder()
{
    static const QString folder = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    return folder;
}

inline const QString& urwFolder()
{
    static const QString folder = QStringLiteral("/usr/share/fonts/type1/urw-base35");
    return folder;
}

// Copies an installed font; false (and the test fails) when it is missing.
inline bool copyFont(const QString& from, const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    return QFile::copy(from, target);
}

// Sets a 16-bit field of the OS/2 table of a TrueType file in place: the
// weight class at offset 4, the embedding flags (fsType) at offset 8.
inline bool setOs2Field(const QString& path, int field, quint16 value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    if (data.size() < 12)
        return false;
    const int tables = qFromBigEndian<quint16>(data.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const int entry = 12 + i * 16;
        if (entry + 16 > data.size())
            return false;
        if (data.mid(entry, 4) != "OS/2")
            continue;
        const quint32 offset = qFromBigEndian<quint32>(data.constData() + entry + 8);
        if (offset + quint32(field) + 2 > quint32(data.size()))
            return false;
        qToBigEndian<quint16>(value, data.data() + offset + field);
        file.seek(0);
        return file.write(data) == data.size();
    }
    return false;
}

inline bool setFsType(const QString& path, quint16 fsType)
{
    return setOs2Field(path, 8, fsType);
}

// Renames a font family of the same length in place, in the single-byte and
// the UTF-16 names of the file.
inline bool renameFamily(const QString& path, const QString& from, const QString& to)
{
    QFile file(path);
    if (from.size() != to.size() || !file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    const auto utf16 = [](const QString& text) {
        QByteArray bytes;
        for (const QChar c : text)
            bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return bytes;
    };
    const QByteArray before = data;
    data.replace(from.toLatin1(), to.toLatin1());
    data.replace(utf16(from), utf16(to));
    file.seek(0);
    return data != before && file.write(data) == data.size();
}

// A libHaru document that logs its errors as the PDF output does.
struct Document
{
    Document()
        : doc(HPDF_New(Report::pdf_error_handler, nullptr))
    {
        HPDF_SetCompressionMode(doc, HPDF_COMP_NONE);
    }
    ~Document() { HPDF_Free(doc); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The saved file's bytes; empty when saving failed.
    QByteArray Save() const
    {
        if (HPDF_SaveToStream(doc) != HPDF_OK)
            return QByteArray();
        HPDF_ResetStream(doc);
        QByteArray all;
        for (;;) {
            char buffer[4096];
            HPDF_UINT32 size = sizeof(buffer);
            const HPDF_STATUS status
                = HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(buffer), &size);
            all.append(buffer, int(size));
            if (status != HPDF_OK || size == 0)
                break;
        }
        HPDF_ResetError(doc);
        return all;
    }

    HPDF_Doc doc;
};

// Runs a tool on a file; its standard output, or a text starting "FAILED"
// that makes the comparison of the caller fail and says why.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("FAILED to run ") + program;
    if (process.exitStatus() != QProcess::NormalExit
        || (process.exitCode() != 0
            && !(program == QLatin1String("qpdf") && process.exitCode() == 3)))
        return QStringLiteral("FAILED ") + program + QLatin1Char(' ')
            + QString::fromLocal8Bit(process.readAllStandardError());
    // Whole, also past NUL bytes of binary streams.
    const QByteArray output = process.readAllStandardOutput();
    return QString::fromUtf8(output.constData(), output.size());
}

inline QString pdfText(const QString& file)
{
    return run(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
}

inline QString pdfInfo(const QString& file, const QStringList& extra = {})
{
    return run(QStringLiteral("pdfinfo"), QStringList(extra) << file);
}

inline QString pdfFonts(const QString& file)
{
    return run(QStringLiteral("pdffonts"), { file });
}

// The file's objects uncompressed, for reading content streams.
inline QString qdf(const QString& file)
{
    return run(QStringLiteral("qpdf"),
        { QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), file,
            QStringLiteral("-") });
}

// Fonts put into the user's fonts folder for a test, removed when it is
// done: the font scan reads that folder after the application's.
struct UserFonts
{
    UserFonts()
        : folder(QStandardPaths::writableLocation(QStandardPaths::FontsLocation))
    {
        made = !QDir(folder).exists() && QDir().mkpath(folder);
    }
    ~UserFonts()
    {
        for (const QString& name : qAsConst(names))
            QFile::remove(QDir(folder).filePath(name));
        if (made)
            QDir(folder).removeRecursively();
    }
    UserFonts(const UserFonts&) = delete;
    UserFonts& operator=(const UserFonts&) = delete;

    bool add(const QString& from, const QString& name)
    {
        names << name;
        return QDir().mkpath(folder) && copyFont(from, folder, name);
    }

    QString folder;
    QStringList names;
    bool made = false;
};

} // namespace PdfTest
