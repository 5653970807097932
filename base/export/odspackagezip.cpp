// The entries of the library that writes and reads OpenDocument packages
// with libzip (see odspackage.h).
#include "base/export/odspackage.h"

#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include <zip.h>

namespace {

// Lists the package root and the content document; the "mimetype" entry and the manifest itself
// are not named in it.
const QByteArray& manifest()
{
    static const QByteArray text = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
        " manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
        " manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\""
        " manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n");
    return text;
}

// Adds a copy of the bytes: libzip reads its sources only when the archive
// is closed.
bool addEntry(zip_t* archive, const char* name, const QByteArray& bytes, bool store)
{
    // At least one byte is asked for: malloc(0) may answer null, which would pass for a lack of
    // memory when an entry is empty.
    void* copy = ::malloc(size_t(qMax(1, bytes.size())));
    if (!copy)
        return false;
    ::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    // The last argument hands the copy to libzip, which frees it together with the source. Only
    // when no source was made is it still ours to free.
    zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
    if (!source) {
        ::free(copy);
        return false;
    }
    // Once added, the source belongs to the archive. After a failure it is still ours, and freeing
    // it frees the copy too.
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(
               archive, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0)
        == 0;
}

// Builds the archive in a memory source that libzip grows, then reads the finished bytes back out
// of that source. A failure at any step gives an empty array, never part of a package.
QByteArray writePackage(const QByteArray& contentXml)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!memory) {
        zip_error_fini(&error);
        return QByteArray();
    }
    // Kept past the archive's close, whose result it then holds.
    zip_source_keep(memory);
    // Truncating makes libzip start a new archive instead of looking for one in the empty source.
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(memory);
        return QByteArray();
    }
    // The order of the calls is the order of the entries, so "mimetype" has to stay first; the
    // first failure skips the rest.
    const bool added = addEntry(archive, "mimetype", QByteArray(OdsPackage::MimeType()), true)
        && addEntry(archive, "META-INF/manifest.xml", manifest(), false)
        && addEntry(archive, "content.xml", contentXml, false);
    if (!added) {
        zip_discard(archive);
        zip_source_free(memory);
        return QByteArray();
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded. That gives up
        // the archive's hold on the source, and the next line ours.
        zip_discard(archive);
        zip_source_free(memory);
        return QByteArray();
    }
    QByteArray out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size counts only when libzip marks it as valid, and it must fit the int that QByteArray
    // takes.
    if (zip_source_stat(memory, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size < zip_uint64_t(std::numeric_limits<int>::max())
        && zip_source_open(memory) == 0) {
        out.resize(int(stat.size));
        const zip_int64_t read = zip_source_read(memory, out.data(), stat.size);
        zip_source_close(memory);
        if (read != zip_int64_t(stat.size))
            out.clear();
    }
    zip_source_free(memory);
    return out;
}

// Reads the entries in archive order and stops at the first one that fails or is too large; those
// read before it are still returned.
QList<QPair<QString, QByteArray>> readPackage(const QByteArray& package, QStringList* compressed)
{
    QList<QPair<QString, QByteArray>> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The zero leaves the bytes with the caller: libzip reads them in place, so `package` must
    // outlive the archive.
    zip_source_t* source
        = zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip_t* archive
        = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // Only an opened archive takes over the source and frees it on closing.
        if (source)
            zip_source_free(source);
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // The size an entry claims is checked before memory is reserved for it. Exactly 67108864
        // bytes (64 MiB) still pass, one more ends the reading; the limit also keeps the cast to
        // int below in range.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0
            || stat.size > zip_uint64_t(64 * 1024 * 1024))
            break;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            break;
        QByteArray bytes(int(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size))
            break;
        const QString name = QString::fromUtf8(stat.name);
        if (compressed && stat.comp_method != ZIP_CM_STORE)
            compressed->append(name);
        entries.append({ name, bytes });
    }
    zip_close(archive);
    return entries;
}

} // namespace

extern "C" {

// C linkage keeps the name unmangled, so that it can be resolved by its plain text.
void kivaraOdsPackageWrite(const QByteArray& contentXml, QByteArray* package)
{
    *package = writePackage(contentXml);
}

void kivaraOdsPackageRead(
    const QByteArray& package, QStringList* compressed, QList<QPair<QString, QByteArray>>* entries)
{
    *entries = readPackage(package, compressed);
}
}

// The types the program calls them by.
static_assert(std::is_same_v<decltype(&kivaraOdsPackageWrite), OdsPackage::WriteEntry>);
// The resolved pointers are cast without a check at run time, so a signature that differs has to
// stop the build here.
static_assert(std::is_same_v<decltype(&kivaraOdsPackageRead), OdsPackage::ReadEntry>);
