/*
 * Lays out report documents, draws them page by page through a PdfDevice into one libHaru document
 * and saves that as PDF. To keep memory low, a finished page's content goes to a compressor and
 * then to a temporary spill file, and its dictionary is written ahead too; callbacks copy those
 * bytes back at the save. Documents are written first, in whole or as table parts between
 * BeginTableParts and EndTableParts; Save then finalizes once, after which writing is refused.
 * libHaru errors thrown by the handler are caught and the first one is kept, and most methods do
 * nothing until ClearError removes it.
 */
#include "report/outputs/reportpdfout.h"

#include "report/css/csspagesize.h"
#include "report/devices/pdfdevice.h"
#include "report/devices/pdfexception.h"
#include "report/document/documentnode.h"
#include "report/document/outlinebuilder.h"
#include "report/layout/docview.h"
#include "report/layout/layoutcontext.h"
#include "report/layout/segmentconstraintlayout.h"
#include "report/outputs/pagecompressor.h"
#include "report/views/pageview.h"
#include "report/views/tableview.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QPointF>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

#include <hpdf_encrypt.h>
#include <hpdf_encryptdict.h>
#include <hpdf_error.h>
#include <hpdf_gstate.h>
#include <hpdf_mmgr.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Report {

namespace {

// Pairs a libHaru error code with the spelling of its macro, for log lines people can search for.
struct ErrorName
{
    unsigned long code;
    const char* name;
};

// The # operator takes the argument before it is expanded, so the text stays the macro's name
// while the first member gets its number.
#define ERROR_NAME(code)                                                                           \
    {                                                                                              \
        code, #code                                                                                \
    }

// Searched from the top by pdf_error_no_to_text. A code without a row still gets a text there, its
// number in hex, so a new libHaru code needs no change here to be reported.
const ErrorName errorNames[] = {
    ERROR_NAME(HPDF_ARRAY_COUNT_ERR),
    ERROR_NAME(HPDF_ARRAY_ITEM_NOT_FOUND),
    ERROR_NAME(HPDF_ARRAY_ITEM_UNEXPECTED_TYPE),
    ERROR_NAME(HPDF_BINARY_LENGTH_ERR),
    ERROR_NAME(HPDF_CANNOT_GET_PALLET),
    ERROR_NAME(HPDF_DICT_COUNT_ERR),
    ERROR_NAME(HPDF_DICT_ITEM_NOT_FOUND),
    ERROR_NAME(HPDF_DICT_ITEM_UNEXPECTED_TYPE),
    ERROR_NAME(HPDF_DICT_STREAM_LENGTH_NOT_FOUND),
    ERROR_NAME(HPDF_DOC_ENCRYPTDICT_NOT_FOUND),
    ERROR_NAME(HPDF_DOC_INVALID_OBJECT),
    ERROR_NAME(HPDF_DUPLICATE_REGISTRATION),
    ERROR_NAME(HPDF_EXCEED_JWW_CODE_NUM_LIMIT),
    ERROR_NAME(HPDF_ENCRYPT_INVALID_PASSWORD),
    ERROR_NAME(HPDF_ERR_UNKNOWN_CLASS),
    ERROR_NAME(HPDF_EXCEED_GSTATE_LIMIT),
    ERROR_NAME(HPDF_FAILD_TO_ALLOC_MEM),
    ERROR_NAME(HPDF_FILE_IO_ERROR),
    ERROR_NAME(HPDF_FILE_OPEN_ERROR),
    ERROR_NAME(HPDF_FONT_EXISTS),
    ERROR_NAME(HPDF_FONT_INVALID_WIDTHS_TABLE),
    ERROR_NAME(HPDF_INVALID_AFM_HEADER),
    ERROR_NAME(HPDF_INVALID_ANNOTATION),
    ERROR_NAME(HPDF_INVALID_BIT_PER_COMPONENT),
    ERROR_NAME(HPDF_INVALID_CHAR_MATRICS_DATA),
    ERROR_NAME(HPDF_INVALID_COLOR_SPACE),
    ERROR_NAME(HPDF_INVALID_COMPRESSION_MODE),
    ERROR_NAME(HPDF_INVALID_DATE_TIME),
    ERROR_NAME(HPDF_INVALID_DESTINATION),
    ERROR_NAME(HPDF_INVALID_DOCUMENT),
    ERROR_NAME(HPDF_INVALID_DOCUMENT_STATE),
    ERROR_NAME(HPDF_INVALID_ENCODER),
    ERROR_NAME(HPDF_INVALID_ENCODER_TYPE),
    ERROR_NAME(HPDF_INVALID_ENCODING_NAME),
    ERROR_NAME(HPDF_INVALID_ENCRYPT_KEY_LEN),
    ERROR_NAME(HPDF_INVALID_FONTDEF_DATA),
    ERROR_NAME(HPDF_INVALID_FONTDEF_TYPE),
    ERROR_NAME(HPDF_INVALID_FONT_NAME),
    ERROR_NAME(HPDF_INVALID_IMAGE),
    ERROR_NAME(HPDF_INVALID_JPEG_DATA),
    ERROR_NAME(HPDF_INVALID_N_DATA),
    ERROR_NAME(HPDF_INVALID_OBJECT),
    ERROR_NAME(HPDF_INVALID_OBJ_ID),
    ERROR_NAME(HPDF_INVALID_OPERATION),
    ERROR_NAME(HPDF_INVALID_OUTLINE),
    ERROR_NAME(HPDF_INVALID_PAGE),
    ERROR_NAME(HPDF_INVALID_PAGES),
    ERROR_NAME(HPDF_INVALID_PARAMETER),
    ERROR_NAME(HPDF_INVALID_PNG_IMAGE),
    ERROR_NAME(HPDF_INVALID_STREAM),
    ERROR_NAME(HPDF_MISSING_FILE_NAME_ENTRY),
    ERROR_NAME(HPDF_INVALID_TTC_FILE),
    ERROR_NAME(HPDF_INVALID_TTC_INDEX),
    ERROR_NAME(HPDF_INVALID_WX_DATA),
    ERROR_NAME(HPDF_ITEM_NOT_FOUND),
    ERROR_NAME(HPDF_LIBPNG_ERROR),
    ERROR_NAME(HPDF_NAME_INVALID_VALUE),
    ERROR_NAME(HPDF_NAME_OUT_OF_RANGE),
    ERROR_NAME(HPDF_PAGE_INVALID_PARAM_COUNT),
    ERROR_NAME(HPDF_PAGES_MISSING_KIDS_ENTRY),
    ERROR_NAME(HPDF_PAGE_CANNOT_FIND_OBJECT),
    ERROR_NAME(HPDF_PAGE_CANNOT_GET_ROOT_PAGES),
    ERROR_NAME(HPDF_PAGE_CANNOT_RESTORE_GSTATE),
    ERROR_NAME(HPDF_PAGE_CANNOT_SET_PARENT),
    ERROR_NAME(HPDF_PAGE_FONT_NOT_FOUND),
    ERROR_NAME(HPDF_PAGE_INVALID_FONT),
    ERROR_NAME(HPDF_PAGE_INVALID_FONT_SIZE),
    ERROR_NAME(HPDF_PAGE_INVALID_GMODE),
    ERROR_NAME(HPDF_PAGE_INVALID_INDEX),
    ERROR_NAME(HPDF_PAGE_INVALID_ROTATE_VALUE),
    ERROR_NAME(HPDF_PAGE_INVALID_SIZE),
    ERROR_NAME(HPDF_PAGE_INVALID_XOBJECT),
    ERROR_NAME(HPDF_PAGE_OUT_OF_RANGE),
    ERROR_NAME(HPDF_REAL_OUT_OF_RANGE),
    ERROR_NAME(HPDF_STREAM_EOF),
    ERROR_NAME(HPDF_STREAM_READLN_CONTINUE),
    ERROR_NAME(HPDF_STRING_OUT_OF_RANGE),
    ERROR_NAME(HPDF_THIS_FUNC_WAS_SKIPPED),
    ERROR_NAME(HPDF_TTF_CANNOT_EMBEDDING_FONT),
    ERROR_NAME(HPDF_TTF_INVALID_CMAP),
    ERROR_NAME(HPDF_TTF_INVALID_FOMAT),
    ERROR_NAME(HPDF_TTF_MISSING_TABLE),
    ERROR_NAME(HPDF_UNSUPPORTED_FONT_TYPE),
    ERROR_NAME(HPDF_UNSUPPORTED_FUNC),
    ERROR_NAME(HPDF_UNSUPPORTED_JPEG_FORMAT),
    ERROR_NAME(HPDF_UNSUPPORTED_TYPE1_FONT),
    ERROR_NAME(HPDF_XREF_COUNT_ERR),
    ERROR_NAME(HPDF_ZLIB_ERROR),
    ERROR_NAME(HPDF_INVALID_PAGE_INDEX),
    ERROR_NAME(HPDF_INVALID_URI),
    ERROR_NAME(HPDF_PAGE_LAYOUT_OUT_OF_RANGE),
    ERROR_NAME(HPDF_PAGE_MODE_OUT_OF_RANGE),
    ERROR_NAME(HPDF_PAGE_NUM_STYLE_OUT_OF_RANGE),
    ERROR_NAME(HPDF_ANNOT_INVALID_ICON),
    ERROR_NAME(HPDF_ANNOT_INVALID_BORDER_STYLE),
    ERROR_NAME(HPDF_PAGE_INVALID_DIRECTION),
    ERROR_NAME(HPDF_INVALID_FONT),
    ERROR_NAME(HPDF_PAGE_INSUFFICIENT_SPACE),
    ERROR_NAME(HPDF_PAGE_INVALID_DISPLAY_TIME),
    ERROR_NAME(HPDF_PAGE_INVALID_TRANSITION_TIME),
    ERROR_NAME(HPDF_INVALID_PAGE_SLIDESHOW_TYPE),
    ERROR_NAME(HPDF_EXT_GSTATE_OUT_OF_RANGE),
    ERROR_NAME(HPDF_INVALID_EXT_GSTATE),
    ERROR_NAME(HPDF_EXT_GSTATE_READ_ONLY),
    ERROR_NAME(HPDF_INVALID_U3D_DATA),
    ERROR_NAME(HPDF_NAME_CANNOT_GET_NAMES),
    ERROR_NAME(HPDF_INVALID_ICC_COMPONENT_NUM),
};

#undef ERROR_NAME

// Owner passwords nobody is told: permissions then bind every reader.
QString randomPassword()
{
    // Sixteen random bytes become 32 hex digits, which is also the length to which PDF's standard
    // encryption pads or cuts a password.
    QByteArray bytes(16, '\0');
    // fillRange counts in quint32 words, not bytes: 16 / 4 = 4 words fill the array exactly.
    QRandomGenerator::system()->fillRange(
        reinterpret_cast<quint32*>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

// Upper-cases the digits only, so 255 gives 0xFF and not 0XFF.
QString hexNumber(unsigned long number)
{
    return QStringLiteral("0x") + QString::number(qulonglong(number), 16).toUpper();
}

} // namespace

// Where a spilled page's content lies in the spill file; the stream that
// libHaru reads it through at the save. The file outlives the document.
struct SpilledContent
{
    // Borrowed from ReportPdfOut; spilledFree deletes this record and leaves the file alone.
    QFile* file = nullptr;
    qint64 offset = 0;
    HPDF_UINT32 size = 0;
    // Read position relative to `offset`, kept between 0 and `size` by spilledSeek and
    // spilledRead.
    HPDF_UINT32 pos = 0;
};

namespace {

HPDF_STATUS spilledWrite(HPDF_Stream stream, const HPDF_BYTE*, HPDF_UINT)
{
    // A finished page takes no more drawing.
    return HPDF_SetError(stream->error, HPDF_INVALID_OPERATION, 0);
}

// Reads up to the page's own end, not the file's. With size 100 and pos 90, a request for 32 bytes
// returns 10 and HPDF_STREAM_EOF; a request for exactly 10 returns HPDF_OK, and the next one gives
// 0 bytes and the end.
HPDF_STATUS spilledRead(HPDF_Stream stream, HPDF_BYTE* data, HPDF_UINT* size)
{
    auto* content = static_cast<SpilledContent*>(stream->attr);
    const HPDF_UINT wanted = *size;
    // Both values are unsigned; the difference cannot wrap because pos never passes size.
    const HPDF_UINT count = std::min<HPDF_UINT>(wanted, content->size - content->pos);
    *size = 0;
    if (count > 0) {
        // The file is shared with other pages, whose reads and writes move its position, so it is
        // set again before each read.
        if (!content->file->seek(content->offset + content->pos)
            || content->file->read(reinterpret_cast<char*>(data), count) != qint64(count))
            return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, 0);
        content->pos += count;
        *size = count;
    }
    // As libHaru's own streams tell their end, without leaving an error.
    return count < wanted ? HPDF_STATUS(HPDF_STREAM_EOF) : HPDF_STATUS(HPDF_OK);
}

// Only moves the remembered position; the file itself is moved by the next read. For size 100, -10
// from the end gives 90, while +1 gives 101 and is refused with the position unchanged. Standing
// exactly at the end is allowed.
HPDF_STATUS spilledSeek(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode)
{
    auto* content = static_cast<SpilledContent*>(stream->attr);
    // Added up in 64 bits, so a negative or too large target is seen before it is narrowed to the
    // unsigned pos.
    qint64 target = pos;
    if (mode == HPDF_SEEK_CUR)
        target += content->pos;
    else if (mode == HPDF_SEEK_END)
        target += content->size;
    if (target < 0 || target > content->size)
        return HPDF_SetError(stream->error, HPDF_STREAM_EOF, 0);
    content->pos = HPDF_UINT32(target);
    return HPDF_OK;
}

HPDF_INT32 spilledTell(HPDF_Stream stream)
{
    return HPDF_INT32(static_cast<SpilledContent*>(stream->attr)->pos);
}

HPDF_UINT32 spilledSize(HPDF_Stream stream)
{
    return static_cast<SpilledContent*>(stream->attr)->size;
}

// libHaru calls this when it frees the stream; it releases the record that spillPage made with
// new.
void spilledFree(HPDF_Stream stream)
{
    delete static_cast<SpilledContent*>(stream->attr);
    stream->attr = nullptr;
}

} // namespace

namespace {

// Copies `size` bytes of the spill file from `from` into the save,
// encrypted on the way with `encrypt` when it is given.
HPDF_STATUS copySpilled(
    QFile* file, qint64 from, HPDF_UINT size, HPDF_Stream out, HPDF_Encrypt encrypt = nullptr)
{
    // One seek is enough, as the pieces below follow each other in the file. A size of 0 copies
    // nothing and succeeds.
    if (!file->seek(from))
        return HPDF_SetError(out->error, HPDF_FILE_IO_ERROR, 0);
    // Copies in pieces: 10000 bytes go as 4096, 4096 and 1808. A piece that comes back short is a
    // file error, since the ranges asked for were written in full before.
    HPDF_BYTE buffer[4096];
    HPDF_BYTE crypted[sizeof(buffer)];
    while (size > 0) {
        const qint64 wanted = std::min<qint64>(size, qint64(sizeof(buffer)));
        if (file->read(reinterpret_cast<char*>(buffer), wanted) != wanted)
            return HPDF_SetError(out->error, HPDF_FILE_IO_ERROR, 0);
        // The cipher's state runs on from piece to piece, so the pieces together equal one
        // encryption of the whole. The caller must reset it before the first.
        if (encrypt)
            HPDF_Encrypt_CryptBuf(encrypt, buffer, crypted, HPDF_UINT(wanted));
        const HPDF_STATUS status
            = HPDF_Stream_Write(out, encrypt ? crypted : buffer, HPDF_UINT(wanted));
        if (status != HPDF_OK)
            return status;
        size -= HPDF_UINT(wanted);
    }
    return HPDF_OK;
}

// Appends what libHaru writes to the spill file; a refused write only marks
// the writer, the caller then drops what it wrote.
struct SpillWriter
{
    QFile* file;
    // Stays set after the first refused write, so nothing more is appended behind a gap.
    bool failed = false;
};

// Reports failure by its return value alone and sets no error itself: writeAheadContent decides
// from `failed` whether the page simply stays in memory.
HPDF_STATUS spillWrite(HPDF_Stream stream, const HPDF_BYTE* data, HPDF_UINT size)
{
    auto* writer = static_cast<SpillWriter*>(stream->attr);
    if (!writer->failed
        && writer->file->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        writer->failed = true;
    return writer->failed ? HPDF_STATUS(HPDF_FILE_IO_ERROR) : HPDF_STATUS(HPDF_OK);
}

// The pages handed to the compressor and not yet back: more wait for it.
constexpr size_t MaxCompressing = 8;

// The bytes that open and close a stream's data, as libHaru writes them.
constexpr char streamOpening[] = "\012stream\015\012";
constexpr char streamClosing[] = "\012endstream";
// The terminating null is not counted: the opening is 9 bytes and the closing 10. Every size and
// offset around a spilled stream relies on these two numbers.
constexpr int streamOpeningSize = int(sizeof(streamOpening)) - 1;
constexpr int streamClosingSize = int(sizeof(streamClosing)) - 1;

// A content object written ahead: the save writes its brackets around what
// lies inside them in the spill file, then the stream that follows them,
// its data encrypted there when the file is (the key is the object's and
// only the save makes it; the cipher keeps the length). One block, freed
// with the object.
struct WrittenContent
{
    HPDF_Doc doc;
    QFile* file;
    // Start of the dictionary's entries in the spill file, after the opening bracket and its line
    // break.
    qint64 inside;
    HPDF_UINT insideSize;
    // Start of the stream in the spill file, opening bytes included. It is -1 from
    // writeAheadContent until takeCompressed has stored the data, so the queue must be emptied
    // before a save.
    qint64 after;
    HPDF_UINT afterSize;
    // Set only between the two write callbacks of one save.
    HPDF_Stream out;
};

HPDF_STATUS writeContentInside(HPDF_Dict object, HPDF_Stream out)
{
    auto* written = static_cast<WrittenContent*>(object->attr);
    // The callback that follows gets the object but no stream, so the output is remembered here
    // for it.
    written->out = out;
    return copySpilled(written->file, written->inside, written->insideSize, out);
}

HPDF_STATUS writeContentAfter(HPDF_Dict object)
{
    auto* written = static_cast<WrittenContent*>(object->attr);
    HPDF_Stream out = written->out;
    // Cleared at once, so a call without a preceding writeContentInside finds null and is refused.
    written->out = nullptr;
    if (!out)
        return HPDF_SetError(object->error, HPDF_INVALID_OPERATION, 0);
    HPDF_Doc doc = written->doc;
    if (!doc->encrypt_on)
        return copySpilled(written->file, written->after, written->afterSize, out);
    // The save has just set the encryption key of this object.
    HPDF_Encrypt encrypt = HPDF_EncryptDict_GetAttr(doc->encrypt_dict);
    if (!encrypt)
        return HPDF_SetError(object->error, HPDF_DOC_ENCRYPTDICT_NOT_FOUND, 0);
    // The opening and closing bytes must stay readable, so only what lies between is encrypted: of
    // 1019 bytes, 9 and 10 are brackets and 1000 are data. The three copies below go through that
    // range in order.
    const HPDF_UINT data = written->afterSize - streamOpeningSize - streamClosingSize;
    HPDF_STATUS status = copySpilled(written->file, written->after, streamOpeningSize, out);
    if (status == HPDF_OK) {
        // Starts the cipher afresh for this object; without it the data would be encrypted with a
        // state left by earlier use and could not be read back.
        HPDF_Encrypt_Reset(encrypt);
        status = copySpilled(
            written->file, written->after + streamOpeningSize, data, out, encrypt);
    }
    if (status == HPDF_OK)
        status = copySpilled(written->file, written->after + streamOpeningSize + data,
            streamClosingSize, out);
    return status;
}

// The block came from HPDF_GetMem, so it goes back to the same memory manager and not to delete.
void freeWrittenContent(HPDF_Dict object)
{
    HPDF_FreeMem(object->mmgr, object->attr);
    object->attr = nullptr;
}

// The stream a page drawn to the end is left with: it takes no more drawing.
HPDF_STATUS closedWrite(HPDF_Stream stream, const HPDF_BYTE*, HPDF_UINT)
{
    return HPDF_SetError(stream->error, HPDF_INVALID_OPERATION, 0);
}

// Frees the values and their elements but keeps the list itself, so libHaru still finds a valid,
// empty dictionary. Callers first check the values with writtenAsNow and write them out.
void freeEntries(HPDF_Dict dict)
{
    HPDF_List entries = dict->list;
    for (HPDF_UINT i = 0; i < entries->count; ++i) {
        auto* entry = static_cast<HPDF_DictElement>(entries->obj[i]);
        HPDF_Obj_Free(dict->mmgr, entry->value);
        HPDF_FreeMem(dict->mmgr, entry);
    }
    HPDF_List_Clear(entries);
}

bool writtenAsNow(const void* value);

} // namespace

// Writes the content object's dictionary to the spill file and queues its data for compression.
// The object is left as an empty shell whose callbacks replay both at the save. On false the
// object still owns its data, so spillPage can try the plain way or leave the page in memory; on
// true the data has left libHaru and exists only in the compressor's queue.
bool ReportPdfOut::writeAheadContent(HPDF_PageAttr attr)
{
    HPDF_Dict contents = attr->contents;
    // These slots are taken over below, so an object that already uses one of them is left alone.
    if (contents->before_write_fn || contents->write_fn || contents->after_write_fn
        || contents->free_fn || contents->attr || contents->filterParams)
        return false;
    for (HPDF_UINT i = 0; i < contents->list->count; ++i)
        if (!writtenAsNow(static_cast<HPDF_DictElement>(contents->list->obj[i])->value))
            return false;
    // One stream serves all pages written ahead: it is made for the first of them and freed by the
    // destructor.
    if (!closedStream) {
        closedStream = HPDF_CallbackWriter_New(doc->mmgr, &closedWrite, nullptr);
        if (!closedStream) {
            recordPendingError();
            return false;
        }
    }
    // The object as the save would write it, its stream compressed and its
    // length object set.
    const qint64 offset = spillFile->size();
    // Reads elsewhere may have moved the position, so appending starts with a seek to the end.
    if (!spillFile->seek(offset))
        return false;
    SpillWriter writer { spillFile.get() };
    const std::unique_ptr<HPDF_Stream_Rec, void (*)(HPDF_Stream)> stream(
        HPDF_CallbackWriter_New(doc->mmgr, &spillWrite, &writer), &HPDF_Stream_Free);
    if (!stream) {
        recordPendingError();
        return false;
    }
    // The data goes to the compressor; the object is written with an empty
    // stream, whose data is left out of the file.
    HPDF_Stream data = contents->stream;
    // libHaru keeps the data in several buffers; the compressor gets them joined into one array.
    QByteArray raw;
    raw.reserve(int(data->size));
    for (HPDF_UINT i = 0; i < HPDF_MemStream_GetBufCount(data); ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* buffer = HPDF_MemStream_GetBufPtr(data, i, &length);
        raw.append(reinterpret_cast<const char*>(buffer), int(length));
    }
    // The compressed size is not known yet; takeCompressed puts it into this number object later.
    auto* length
        = static_cast<HPDF_Number>(HPDF_Dict_GetItem(contents, "Length", HPDF_OCLASS_NUMBER));
    HPDF_Stream empty = HPDF_MemStream_New(doc->mmgr, 16);
    // A sum that differs from the stream's own size means the data was not gathered whole, and the
    // page then stays as it is.
    if (!empty || !length || raw.size() != int(data->size)) {
        if (empty)
            HPDF_Stream_Free(empty);
        recordPendingError();
        return false;
    }
    contents->stream = empty;
    const bool written = HPDF_Dict_Write(contents, stream.get(), nullptr) == HPDF_OK;
    // Put back before the result is looked at, so that each way out below finds the object with
    // its real data.
    contents->stream = data;
    HPDF_Stream_Free(empty);
    const qint64 size = qint64(stream->size);
    static const char open[] = "<<\012";
    static const char close[] = ">>\012stream\015\012";
    QByteArray head;
    QByteArray tail;
    // Only the first 1024 bytes are searched. A dictionary that does not end within them gives no
    // match and is refused.
    if (written && spillFile->seek(offset))
        head = spillFile->read(std::min<qint64>(size, 1024));
    if (written && size >= streamClosingSize && spillFile->seek(offset + size - streamClosingSize))
        tail = spillFile->read(streamClosingSize);
    // For a head of "<<", a line break, "/Length 5 0 R", a line break and ">>", the entries start
    // at 3 and closing is 17. So inside is 3, insideSize is 14, and the file is cut after 19
    // bytes.
    const int closing = head.startsWith(open) ? head.indexOf(close) : -1;
    // Checks the exact shape that the callbacks rely on: known opening, known ending, nothing else
    // in the file behind it, and at least 9 + 10 = 19 bytes of stream brackets after the
    // dictionary.
    if (!written || closing < 0 || tail != streamClosing || spillFile->size() != offset + size
        || size - closing - 2 < streamOpeningSize + streamClosingSize) {
        // What the writing added to the object the save writes again.
        spillFile->resize(offset);
        spillFile->seek(offset);
        // A refused write rules out the spill file for later pages too. It is no fault of the
        // document, so libHaru's error is reset; any other libHaru error is recorded and counts.
        spillUnusable = spillUnusable || writer.failed;
        if (writer.failed)
            HPDF_ResetError(doc);
        else
            recordPendingError();
        return false;
    }
    // Allocated before anything of the object is released, so running out of memory here still
    // leaves a whole page.
    auto* kept = static_cast<WrittenContent*>(HPDF_GetMem(doc->mmgr, sizeof(WrittenContent)));
    if (!kept) {
        recordPendingError();
        return false;
    }
    const int inside = int(sizeof(open)) - 1;
    kept->doc = doc;
    kept->file = spillFile.get();
    kept->inside = offset + inside;
    kept->insideSize = HPDF_UINT(closing - inside);
    // The stream follows once compressed.
    kept->after = -1;
    kept->afterSize = 0;
    kept->out = nullptr;
    // Cuts off the empty stream and keeps the file up to the closing bracket; the real stream is
    // appended elsewhere once compressed.
    spillFile->resize(offset + closing + 2);
    spillFile->seek(spillFile->size());
    // The point of no return: from here the entries exist only in the spill file, so no step below
    // may refuse.
    freeEntries(contents);
    HPDF_Stream_Free(contents->stream);
    // Without a stream of its own the object is written as a plain dictionary, and
    // writeContentAfter supplies the stream.
    contents->stream = nullptr;
    contents->filter = HPDF_STREAM_FILTER_NONE;
    contents->attr = kept;
    contents->write_fn = &writeContentInside;
    contents->after_write_fn = &writeContentAfter;
    contents->free_fn = &freeWrittenContent;
    attr->stream = closedStream;
    if (!compressor)
        compressor = std::make_unique<PageCompressor>();
    // takeCompressed matches each result with the front of `compressing`, so both queues must be
    // filled in the same order, once per page.
    compressor->Add(std::move(raw));
    compressing.push_back({ contents, length });
    return true;
}

// Stores finished streams in the spill file and completes their records. While more than `waiting`
// pages are out, Take's last argument is true; at or below that it is false, and the loop ends
// when Take has nothing to give. With 9 pages out and a limit of 8, only the first call passes
// true. Save passes 0 to empty the queue.
void ReportPdfOut::takeCompressed(size_t waiting)
{
    QByteArray compressed;
    bool ok = false;
    while (!compressing.empty()
        && compressor->Take(compressed, ok, compressing.size() > waiting)) {
        const CompressingContent content = compressing.front();
        compressing.pop_front();
        // After an error the results are still taken, so the queue empties, but they are no longer
        // stored.
        if (HasError())
            continue;
        auto* kept = static_cast<WrittenContent*>(content.object->attr);
        const qint64 offset = spillFile->size();
        // Brackets and data are written without a gap, because the save copies them as a single
        // range.
        const bool stored = ok && spillFile->seek(offset)
            && spillFile->write(streamOpening, streamOpeningSize) == streamOpeningSize
            && spillFile->write(compressed) == compressed.size()
            && spillFile->write(streamClosing, streamClosingSize) == streamClosingSize;
        if (!stored) {
            // The page's data is only here: the document fails.
            spillUnusable = true;
            HPDF_SetError(&doc->error, ok ? HPDF_FILE_IO_ERROR : HPDF_ZLIB_ERROR, 0);
            recordPendingError();
            continue;
        }
        kept->after = offset;
        kept->afterSize = HPDF_UINT(streamOpeningSize + compressed.size() + streamClosingSize);
        // The length entry counts the data alone: 1000 compressed bytes give afterSize 1019 and a
        // length of 1000.
        content.length->value = HPDF_INT32(compressed.size());
    }
}

// Called right after a page is drawn, to move its content out of memory. Compressing ahead is
// tried first. If the object does not allow that, the raw bytes are spilled and libHaru reads them
// through the spilled* callbacks at the save. A page that fits neither way stays in memory, which
// costs space but changes nothing in the output.
void ReportPdfOut::spillPage(HPDF_Page page)
{
    // Done before adding another page, so the uncompressed data held in the queue stays bounded.
    takeCompressed(MaxCompressing);
    if (!page || spillUnusable || HasError())
        return;
    auto* attr = static_cast<HPDF_PageAttr>(page->attr);
    HPDF_Stream content = attr ? attr->stream : nullptr;
    // At the save libHaru closes an open text or path and restores saved graphics states by
    // appending to the content. A page that still needs this must keep a writable stream, so only
    // pages in plain description mode with no saved state are taken.
    if (!content || !attr->contents || attr->contents->stream != content
        || content->type != HPDF_STREAM_MEMORY || attr->gmode != HPDF_GMODE_PAGE_DESCRIPTION
        || !attr->gstate || attr->gstate->prev)
        return;
    if (!spillFile) {
        spillFile = std::make_unique<QTemporaryFile>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("kivara-pdf-XXXXXX")));
        // Without a temporary file the pages just stay in memory; no error is recorded and no
        // further attempt is made.
        if (!spillFile->open()) {
            spillFile.reset();
            spillUnusable = true;
            return;
        }
    }
    if (writeAheadContent(attr))
        return;
    // False can also mean that the file or the document failed, and then the plain way must not be
    // tried.
    if (spillUnusable || HasError())
        return;
    const qint64 offset = spillFile->size();
    if (!spillFile->seek(offset))
        return;
    qint64 written = 0;
    const HPDF_UINT buffers = HPDF_MemStream_GetBufCount(content);
    for (HPDF_UINT i = 0; i < buffers; ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* bytes = HPDF_MemStream_GetBufPtr(content, i, &length);
        // The old stream is still in place here, so a failed write loses nothing of the page.
        if (!bytes || spillFile->write(reinterpret_cast<const char*>(bytes), length) != length) {
            spillUnusable = true;
            return;
        }
        written += length;
    }
    // Anything unexpected keeps the page in memory as it was.
    if (written != content->size) {
        spillFile->resize(offset);
        return;
    }
    // Built by hand as a stream that can be read and sought. It comes from libHaru's memory
    // manager because HPDF_Stream_Free gives it back there.
    auto spilled = static_cast<HPDF_Stream>(HPDF_GetMem(content->mmgr, sizeof(HPDF_Stream_Rec)));
    if (!spilled) {
        recordPendingError();
        return;
    }
    std::memset(spilled, 0, sizeof(HPDF_Stream_Rec));
    spilled->sig_bytes = HPDF_STREAM_SIG_BYTES;
    spilled->type = HPDF_STREAM_CALLBACK;
    spilled->mmgr = content->mmgr;
    spilled->error = content->error;
    spilled->size = content->size;
    spilled->write_fn = &spilledWrite;
    spilled->read_fn = &spilledRead;
    spilled->seek_fn = &spilledSeek;
    spilled->tell_fn = &spilledTell;
    spilled->size_fn = &spilledSize;
    spilled->free_fn = &spilledFree;
    spilled->attr = new SpilledContent { spillFile.get(), offset, HPDF_UINT32(written), 0 };
    // The page and its content object both point at the stream, so both are switched before the
    // old one is freed.
    attr->contents->stream = spilled;
    attr->stream = spilled;
    HPDF_Stream_Free(content);
}

namespace {

// A page written ahead: its state as libHaru keeps it, and the entries of
// its dictionary as written, in the spill file or following the state. One
// block, freed with the page.
struct WrittenPage
{
    // Must stay the first member: libHaru goes on reading the page's attr as an HPDF_PageAttr_Rec.
    HPDF_PageAttr_Rec state;
    // Null when the entries follow in `bytes` instead.
    QFile* file;
    qint64 offset;
    HPDF_UINT size;
    // The block is allocated longer than the struct when the entries are kept in memory, so this
    // array really holds `size` bytes then.
    HPDF_BYTE bytes[1];
};

HPDF_STATUS writeWrittenPage(HPDF_Dict page, HPDF_Stream stream)
{
    const auto* written = static_cast<const WrittenPage*>(page->attr);
    if (written->file)
        return copySpilled(written->file, written->offset, written->size, stream);
    return HPDF_Stream_Write(stream, written->bytes, written->size);
}

// A value the save writes just as it would now: names, numbers and
// references, in arrays and dictionaries of their own. Not strings: an
// encrypted file encrypts them with a key made at the save.
bool writtenAsNow(const void* value)
{
    // libHaru objects begin with this header, so the class can be read before the real type is
    // known.
    const auto* header = static_cast<const HPDF_Obj_Header*>(value);
    // An object with its own number is written elsewhere in the file, not in place, so it cannot
    // be part of the bytes kept.
    if (!header || (header->obj_id & HPDF_OTYPE_INDIRECT))
        return false;
    // The mask drops the subclass bits, so special kinds of arrays and dictionaries are judged by
    // their main class.
    switch (header->obj_class & HPDF_OCLASS_ANY) {
    case HPDF_OCLASS_NULL:
    case HPDF_OCLASS_BOOLEAN:
    case HPDF_OCLASS_NUMBER:
    case HPDF_OCLASS_REAL:
    case HPDF_OCLASS_NAME:
    case HPDF_OCLASS_PROXY:
        return true;
    case HPDF_OCLASS_ARRAY: {
        const HPDF_List items = static_cast<const HPDF_Array_Rec*>(value)->list;
        for (HPDF_UINT i = 0; i < items->count; ++i)
            if (!writtenAsNow(items->obj[i]))
                return false;
        return true;
    }
    case HPDF_OCLASS_DICT: {
        const auto* dict = static_cast<const HPDF_Dict_Rec*>(value);
        // A stream or a write callback could give other bytes at the save than now.
        if (dict->stream || dict->before_write_fn || dict->write_fn || dict->after_write_fn)
            return false;
        for (HPDF_UINT i = 0; i < dict->list->count; ++i)
            if (!writtenAsNow(static_cast<HPDF_DictElement>(dict->list->obj[i])->value))
                return false;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// The page before is written ahead only when the next one starts. The last page of the document
// therefore keeps its normal dictionary, and the save writes it in the usual way.
void ReportPdfOut::addPage(const QSizeF& size)
{
    writeAheadPage(finishedPage);
    finishedPage = nullptr;
    device->AddPage(size);
}

// Replaces a finished page's dictionary entries by their written bytes and frees the entries and
// the drawing state. Each check that fails before the freeing leaves the page whole for the normal
// save.
void ReportPdfOut::writeAheadPage(HPDF_Page page)
{
    // A page for which the device reports pending links keeps its entries.
    if (!page || HasError() || HPDF_GetError(doc) != HPDF_OK
        || page->header.obj_class != (HPDF_OCLASS_DICT | HPDF_OSUBCLASS_PAGE)
        || device->HasPendingLinks(page))
        return;
    auto* attr = static_cast<HPDF_PageAttr>(page->attr);
    // Only a page whose writing adds nothing to its content.
    if (!attr || attr->gmode != HPDF_GMODE_PAGE_DESCRIPTION || !attr->gstate || attr->gstate->prev
        || page->stream || page->write_fn || page->after_write_fn)
        return;
    HPDF_List entries = page->list;
    for (HPDF_UINT i = 0; i < entries->count; ++i)
        if (!writtenAsNow(static_cast<HPDF_DictElement>(entries->obj[i])->value))
            return;
    // Written to memory first, so a failure touches neither the page nor the spill file.
    HPDF_Stream stream = HPDF_MemStream_New(page->mmgr, 1024);
    if (!stream) {
        recordPendingError();
        return;
    }
    QByteArray bytes;
    // No encryption is passed, and none is needed: writtenAsNow has refused strings, the values
    // that would be encrypted.
    const bool written = HPDF_Dict_Write(page, stream, nullptr) == HPDF_OK;
    for (HPDF_UINT i = 0; written && i < HPDF_MemStream_GetBufCount(stream); ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* buffer = HPDF_MemStream_GetBufPtr(stream, i, &length);
        bytes.append(reinterpret_cast<const char*>(buffer), int(length));
    }
    HPDF_Stream_Free(stream);
    // The save writes the brackets itself, around what the page writes.
    static const char open[] = "<<\012";
    static const char close[] = ">>";
    if (!written || !bytes.startsWith(open) || !bytes.endsWith(close)) {
        recordPendingError();
        return;
    }
    // Leaves only the entries: "<<", a line break, "/Type /Page", a line break and ">>" becomes
    // "/Type /Page" and its line break.
    bytes.chop(int(sizeof(close)) - 1);
    bytes.remove(0, int(sizeof(open)) - 1);
    // In the spill file where there is one, in memory otherwise.
    qint64 offset = -1;
    if (spillFile && !spillUnusable) {
        offset = spillFile->size();
        // When the file refuses the bytes, it is cut back to its old end and the entries are kept
        // in memory instead, so the page is still written ahead.
        if (!spillFile->seek(offset) || spillFile->write(bytes) != bytes.size()) {
            spillFile->resize(offset);
            spillFile->seek(offset);
            spillUnusable = true;
            offset = -1;
        }
    }
    // Zero when the file holds the entries: the block then gets no extra room and the memcpy below
    // copies nothing.
    const int inMemory = offset < 0 ? bytes.size() : 0;
    auto* kept = static_cast<WrittenPage*>(
        HPDF_GetMem(page->mmgr, HPDF_UINT(sizeof(WrittenPage) + inMemory)));
    if (!kept) {
        recordPendingError();
        return;
    }
    // Copied whole because libHaru still needs the rest of the page's state, such as its content
    // object, after the entries are gone.
    kept->state = *attr;
    // Their dictionaries go with the entries; nothing draws on the page again.
    kept->state.fonts = nullptr;
    kept->state.xobjects = nullptr;
    kept->state.ext_gstates = nullptr;
    // Freed below; left set, it would be released a second time together with the page.
    kept->state.gstate = nullptr;
    kept->file = offset < 0 ? nullptr : spillFile.get();
    kept->offset = offset;
    kept->size = HPDF_UINT(bytes.size());
    std::memcpy(kept->bytes, bytes.constData(), size_t(inMemory));
    freeEntries(page);
    HPDF_GState_Free(page->mmgr, attr->gstate);
    HPDF_FreeMem(page->mmgr, attr);
    page->attr = kept;
    // This step already ran inside HPDF_Dict_Write above, and it would look at the graphics state
    // that is now gone.
    page->before_write_fn = nullptr;
    page->write_fn = &writeWrittenPage;
}

// A4 upright in points, 72 to the inch: 210 / 25.4 * 72 is about 595.28 and 297 / 25.4 * 72 about
// 841.89.
const QSizeF ReportPdfOut::DEFAULT_PAGE_SIZE(595.2755994913236, 841.8897764234434);

// Given to HPDF_New, so libHaru calls it for the errors it raises. Apart from the end of a stream,
// each is logged and then either tolerated by returning or thrown as PdfException, which leaves
// libHaru's call at once and is caught by recorded() or by Save.
void pdf_error_handler(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData)
{
    // Reaching the end of a stream is how libHaru's readers tell it.
    if (errorNumber == HPDF_STREAM_EOF)
        return;
    qWarning("%s",
        qPrintable(QStringLiteral("LibHaru: %1, detail_no=%2")
                       .arg(pdf_error_no_to_text(errorNumber))
                       .arg(qulonglong(detailNumber))));
    switch (errorNumber) {
    case HPDF_INVALID_JPEG_DATA:
    case HPDF_INVALID_PNG_IMAGE:
    case HPDF_TTF_INVALID_CMAP:
    case HPDF_TTF_INVALID_FOMAT:
    case HPDF_TTF_MISSING_TABLE:
    case HPDF_UNSUPPORTED_FONT_TYPE:
    case HPDF_UNSUPPORTED_JPEG_FORMAT:
        // libHaru fails the call; the device goes on without that image or font.
        return;
    default:
        throw PdfException(errorNumber, detailNumber, userData);
    }
}

QString pdf_error_no_to_text(unsigned long errorNumber)
{
    for (const ErrorName& entry : errorNames) {
        if (entry.code == errorNumber)
            return QString::fromLatin1(entry.name);
    }
    // Written in hex, at least four characters wide: 4242 gives error_no=0x1092.
    return QStringLiteral("error_no=0x%1").arg(qulonglong(errorNumber), 4, 16, QLatin1Char(' '));
}

namespace {

// Runs a step that reaches libHaru: an error the handler throws leaves the
// step and is recorded, the first one counting. False after such an error.
template <typename Step> bool recorded(ReportPdfOut& out, Step step)
{
    // True only says that nothing was thrown. An error that libHaru merely noted is still pending,
    // which is why callers run recordPendingError afterwards.
    try {
        step();
        return true;
    } catch (const PdfException& error) {
        // The handler's user data is not the output's to keep.
        out.SaveError(error.errorNumber, error.detailNumber, nullptr);
        return false;
    }
}

} // namespace

IReportPdfOut::~IReportPdfOut() = default;

// The caller owns the engine it gets.
IReportPdfOut* IReportPdfOut::CreateEngine()
{
    return new ReportPdfOut();
}

ReportPdfOut::ReportPdfOut()
{
    Init(PdfEncoding::Default);
}

// The language picks only the character set, which goes to the device and to the choice of
// encoding for document info and outline titles.
ReportPdfOut::ReportPdfOut(QLocale::Language language)
{
    switch (language) {
    case QLocale::Russian:
        Init(PdfEncoding::Cyrillic);
        break;
    case QLocale::Arabic:
        Init(PdfEncoding::Arabic);
        break;
    case QLocale::Chinese:
        Init(PdfEncoding::Chinese);
        break;
    case QLocale::Japanese:
        Init(PdfEncoding::Japanese);
        break;
    case QLocale::Korean:
        Init(PdfEncoding::Korean);
        break;
    default:
        Init(PdfEncoding::Default);
        break;
    }
}

ReportPdfOut::~ReportPdfOut()
{
    // The device's fonts and images point into the document.
    device.reset();
    // Freed before the document, whose memory manager it was allocated from. Freeing the document
    // then runs the free callbacks of spilled and written-ahead content, while the spill file, a
    // member, still exists.
    if (closedStream)
        HPDF_Stream_Free(closedStream);
    if (doc)
        HPDF_Free(doc);
    std::free(errorData);
}

void ReportPdfOut::Init(PdfEncoding::CharacterSet set)
{
    defaultPageSize = DEFAULT_PAGE_SIZE;
    charSet = set;
    // The outline starts at the root, and the outline methods use this pointer without a null
    // check.
    currentOutline = &outlineRoot;
    ownerPassword = randomPassword();
    // If this fails, `device` stays null and the error is recorded; the methods that need a device
    // then do nothing or return false.
    recorded(*this, [&] {
        doc = HPDF_New(pdf_error_handler, nullptr);
        if (!doc) {
            SaveError(HPDF_FAILD_TO_ALLOC_MEM, 0, nullptr);
            return;
        }
        HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
        HPDF_SetPageLayout(doc, HPDF_PAGE_LAYOUT_ONE_COLUMN);
        // libHaru accepts this only while the document has no pages, so it cannot be moved to a
        // later step.
        HPDF_SetPagesConfiguration(doc, 16);
        recordPendingError();
        device = std::make_unique<PdfDevice>(doc, set);
    });
}

// Copies an error libHaru holds into this object without clearing it there. Repeated calls do no
// harm, since SaveError keeps the first.
void ReportPdfOut::recordPendingError()
{
    if (!doc)
        return;
    const HPDF_STATUS pending = HPDF_GetError(doc);
    if (pending != HPDF_OK)
        SaveError(pending, HPDF_GetErrorDetail(doc), nullptr);
}

// Takes over `data`, which must come from malloc: it is freed at once when an error is already
// held, otherwise by ClearError or the destructor.
void ReportPdfOut::SaveError(unsigned long number, unsigned long detail, void* data)
{
    if (HasError()) {
        std::free(data);
        return;
    }
    errorNumber = number;
    detailNumber = detail;
    errorData = data;
}

void ReportPdfOut::ClearError()
{
    errorNumber = 0;
    detailNumber = 0;
    std::free(errorData);
    errorData = nullptr;
    // libHaru's own error goes too; otherwise the next recordPendingError would bring the old one
    // back.
    if (doc)
        HPDF_ResetError(doc);
}

bool ReportPdfOut::HasError() const
{
    return errorNumber != 0 || detailNumber != 0 || errorData != nullptr;
}

QString ReportPdfOut::GetError() const
{
    return QStringLiteral("HPDF Error ") + hexNumber(errorNumber) + QStringLiteral(", ")
        + hexNumber(detailNumber);
}

// Gives the messages of the layouts in their order, then the held error, then one message for each
// replaced font. Nothing is removed, so it can be called again.
QList<LayoutMsg> ReportPdfOut::GetLayoutMessages() const
{
    QList<LayoutMsg> messages = layoutMessages;
    if (HasError())
        messages.append(LayoutMsg(LayoutMsg::OutputError, GetError(), nullptr, 0));
    if (device) {
        QStringList families = device->GetReplacedFonts().values();
        // Sorted so that the order of the messages does not depend on the device's container.
        families.sort();
        for (const QString& family : qAsConst(families))
            messages.append(LayoutMsg(LayoutMsg::FontReplaced, family, nullptr, 0));
    }
    return messages;
}

namespace {

// The last body row of the last table part on the page, or null.
const INode* lastTableRow(IView* view)
{
    if (auto* table = dynamic_cast<TableView*>(view)) {
        BlockView* body = table->GetBodyView();
        return body && !body->GetChilds().isEmpty() ? &body->GetChilds().last()->GetDocNode()
                                                     : nullptr;
    }
    const QList<IView*>& childs = view->GetChilds();
    for (auto child = childs.crbegin(); child != childs.crend(); ++child)
        if (const INode* row = lastTableRow(*child))
            return row;
    return nullptr;
}

} // namespace

bool ReportPdfOut::WriteDoc(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, IFileProvider* fileProvider)
{
    return writeDoc(document, styleSheet, fileProvider, nullptr);
}

// Null in `lastRow` means that all pages were written. Otherwise the last page was left out, and
// `lastRow` is the last table row on the page before it, behind which the next part has to go on.
bool ReportPdfOut::WriteDocButLastPage(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, const INode*& lastRow)
{
    lastRow = nullptr;
    return writeDoc(document, styleSheet, nullptr, &lastRow);
}

bool ReportPdfOut::writeDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
    IFileProvider* fileProvider, const INode** lastRow)
{
    recordPendingError();
    if (HasError() || finalized || !doc || !device)
        return false;
    // A libHaru error leaves the layout; its objects go with this scope.
    recorded(*this, [&] { layOutAndDraw(document, styleSheet, fileProvider, lastRow); });
    // The provider is the caller's and is used for this call only, so the device must not keep it.
    device->SetFileProvider(nullptr);
    recordPendingError();
    return !HasError();
}

// Lays out one document and draws its pages behind those already there. Runs inside recorded(), so
// a libHaru error may leave it at any device call; the counters then show only the pages finished
// so far.
void ReportPdfOut::layOutAndDraw(const DocumentNode& document, const ICssStyleSheet* styleSheet,
    IFileProvider* fileProvider, const INode** lastRow)
{
    LayoutContext context;
    // Both connections end with the local context, so nothing has to be disconnected.
    connect(
        &context, &LayoutContext::LayoutProgressChanged, this, &IReportOut::LayoutProgressChanged);
    connect(this, &ReportPdfOut::TaskCanceled, &context, &LayoutContext::CancelLayouting);
    const bool continuing = inTableParts && partsWritten > 0;
    if (inTableParts)
        context.ShareTableColLayouts(&partColumns);
    DocView view(document, styleSheet);
    // With running numbers, 3 pages written and a start of 1 give 4. A later table part counts on
    // from the first: if that began at 4 and the parts have 10 pages so far, this one starts at
    // 14.
    int start = progrPageNumber ? pagesWritten + startNumbering : startNumbering;
    if (continuing)
        start = partsStart + partsPages;
    else if (inTableParts)
        partsStart = start;
    view.SetStartNumbering(start);
    view.SetPrefixNumbering(prefixNumbering);
    view.SetColumnsMeasured(inTableParts && partsMeasured);
    OutlineBuilder builder;
    view.SetWalkAlong(&builder);
    device->SetFileProvider(fileProvider);
    // The page is there before the layout with the default size; its real size is set once the
    // layout knows it.
    addPage(defaultPageSize);
    view.Layout(*device, context, defaultPageSize, 0);

    // A width or height of zero means that the layout gave no usable size, and A4 upright is used.
    QSizeF firstSize = view.GetPageSize(1);
    if (firstSize.width() == 0 || firstSize.height() == 0) {
        const CssPageSize a4(CssPageSize::PageSize::A4, Qt::Vertical);
        firstSize = a4.SizeF();
    }
    device->SetPageSize(firstSize);
    // A later part gets no entry of its own, since the entry of the first part is still open.
    const bool ownEntry = titleInBookmarks && currentOutline && !continuing;
    if (ownEntry) {
        // The counter keeps the names apart when several documents go into one file.
        const QString name = QStringLiteral("_doc_") + QString::number(docBookmarkCounter++);
        device->CreateBookmark(name, QPointF(0, 0));
        currentOutline = currentOutline->Add(document.GetTitle(), name);
    }
    int pages = view.TotalPages();
    // Of 5 pages, the row is looked for on page 4 and page 5 is left out. If page 4 ends without a
    // table row there is no place to go on from, and all 5 are drawn.
    if (lastRow && pages > 1) {
        *lastRow = lastTableRow(const_cast<PageView*>(view.GetPage(pages - 1)));
        if (*lastRow) {
            // Its rows and their messages come again with the next part.
            context.RemoveMessagesOfTree(const_cast<PageView*>(view.GetPage(pages)));
            --pages;
        }
    }
    for (int page = 1; view.HasPage(page) && page <= pages; ++page) {
        if (page > 1)
            addPage(view.GetPageSize(page));
        view.Draw(*device, page);
        // The content leaves memory now, the page's dictionary when the next page is added.
        finishedPage = HPDF_GetCurrentPage(doc);
        spillPage(finishedPage);
        ++pagesWritten;
    }
    if (inTableParts) {
        // Counts drawn pages only, so a page left out here gets the same number when the next part
        // draws it.
        partsPages += pages;
        ++partsWritten;
    }
    if (!builder.GetOutline().GetChilds().isEmpty())
        currentOutline->Add(builder.GetOutline().GetChilds());
    // The entries of a table's later parts go under the entry of its first,
    // as in one document.
    if (ownEntry && inTableParts)
        partsEntry = true;
    else if (ownEntry && currentOutline->GetParent())
        currentOutline = currentOutline->GetParent();
    // The views die with this call: the messages keep what stays true.
    for (const LayoutMsg& message : context.GetMessages()) {
        layoutMessages.append(LayoutMsg(LayoutMsg::Category(message.GetCategory()),
            message.GetDescrizione(), nullptr, message.GetDataRef()));
    }
}

// Starts a table that comes as several documents. MeasureDoc may be called for the parts first, so
// that the shared column layouts know them all; then each part is written, and EndTableParts
// closes the group.
void ReportPdfOut::BeginTableParts()
{
    partColumns.clear();
    inTableParts = true;
    partsMeasured = false;
    partsDigitsChecked = false;
    partsDigitsUnlike = false;
    partsWritten = 0;
    partsEntry = false;
    partsStart = 0;
    partsPages = 0;
}

void ReportPdfOut::EndTableParts()
{
    partColumns.clear();
    inTableParts = false;
    // Closes the outline entry that layOutAndDraw left open for the first part.
    if (partsEntry && currentOutline->GetParent())
        currentOutline = currentOutline->GetParent();
    partsEntry = false;
}

// Measures one document without adding a page. Unlike writeDoc, it also returns false when the
// layout was cancelled.
bool ReportPdfOut::MeasureDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet)
{
    recordPendingError();
    if (HasError() || finalized || !doc || !device)
        return false;
    LayoutContext context;
    connect(this, &ReportPdfOut::TaskCanceled, &context, &LayoutContext::CancelLayouting);
    if (inTableParts)
        context.ShareTableColLayouts(&partColumns);
    DocView view(document, styleSheet);
    recorded(*this, [&] { view.Measure(*device, context, defaultPageSize); });
    // These flags gather over all parts measured: once set, they stay set until BeginTableParts.
    partsMeasured = partsMeasured || inTableParts;
    partsDigitsChecked = partsDigitsChecked || context.DigitsChecked();
    partsDigitsUnlike = partsDigitsUnlike || context.DigitsUnlike();
    recordPendingError();
    return !HasError() && !context.IsLayoutingCancelled();
}

void ReportPdfOut::finalize()
{
    if (finalized || !doc || !device)
        return;
    // Set before the work, so a failure halfway does not let a second call create the outline
    // again.
    finalized = true;
    recorded(*this, [&] {
        if (bookmarks) {
            HPDF_SetPageMode(doc, HPDF_PAGE_MODE_USE_OUTLINE);
            CreateDocOutline(device.get(), nullptr, &outlineRoot);
        }
        // No PDF/A claim: libHaru writes neither the structure tags of PDF/A-1a
        // nor an output intent, and its XMP packet is not valid XML for texts
        // outside ASCII, so no file of ours would meet the claim.
        device->Finalize();
    });
    recordPendingError();
}

// Optional before Save, which finalizes by itself. After this call no further document can be
// written.
void ReportPdfOut::ClosePdf()
{
    if (!HasError())
        finalize();
}

namespace {

// Where the save writes: the file's bytes go to the device as they are
// written, through a buffer, instead of the whole file first in memory.
struct SaveSink
{
    QIODevice* device = nullptr;
    QByteArray buffer;
    bool failed = false;

    // Empties the buffer even on failure, so a refusing device does not make it grow; once failed,
    // it stays failed and writes no more.
    bool flush()
    {
        if (!failed && !buffer.isEmpty()
            && device->write(buffer.constData(), buffer.size()) != buffer.size())
            failed = true;
        buffer.clear();
        return !failed;
    }
};

constexpr int SaveBufferSize = 64 * 1024;

// Gathers libHaru's many small writes: 60000 bytes waiting plus 8000 new ones pass 65536 and go
// out together. Less than that stays in the buffer until Save's last flush.
HPDF_STATUS saveWrite(HPDF_Stream stream, const HPDF_BYTE* data, HPDF_UINT size)
{
    auto* sink = static_cast<SaveSink*>(stream->attr);
    sink->buffer.append(reinterpret_cast<const char*>(data), int(size));
    if (sink->buffer.size() >= SaveBufferSize && !sink->flush())
        return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, 0);
    return HPDF_OK;
}

} // namespace

bool ReportPdfOut::Save(QIODevice* out)
{
    recordPendingError();
    if (!out || HasError() || !doc)
        return false;
    finalize();
    // The compressed data and its length must be in place before the save, which copies both from
    // the spill file and the length objects.
    takeCompressed(0);
    if (HasError())
        return false;
    // libHaru saves into the document's stream, which is otherwise a memory
    // stream holding the whole file.
    SaveSink sink;
    sink.device = out;
    sink.buffer.reserve(SaveBufferSize);
    HPDF_Stream stream = nullptr;
    if (!recorded(*this, [&] { stream = HPDF_CallbackWriter_New(doc->mmgr, &saveWrite, &sink); })
        || !stream) {
        recordPendingError();
        return false;
    }
    HPDF_Stream kept = doc->stream;
    doc->stream = stream;
    bool saved = false;
    // Not run through recorded(), because an error that began with a refusing device must not be
    // kept as the document's.
    try {
        saved = HPDF_SaveToStream(doc) == HPDF_OK;
    } catch (const PdfException& error) {
        if (!sink.failed)
            SaveError(error.errorNumber, error.detailNumber, nullptr);
    }
    // The document gets its own stream back before the temporary one is freed, so it holds no
    // dangling pointer and can be saved again, for example to another device.
    doc->stream = kept;
    HPDF_Stream_Free(stream);
    if (!saved) {
        // A device that refused a write fails the save, not the document.
        if (sink.failed)
            HPDF_ResetError(doc);
        else
            recordPendingError();
        return false;
    }
    // The end of the file is still in the buffer here, and a write refused now also makes the save
    // fail.
    return sink.flush();
}

bool ReportPdfOut::Save(const QString& fileName)
{
    recordPendingError();
    if (HasError() || !doc)
        return false;
    // The previous file stays until the new one is complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile commits even when its last buffered write failed.
    if (!Save(&file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Does nothing when the device could not be created, as do the two setters below.
void ReportPdfOut::SetEmbedExternalFonts(bool embed)
{
    if (device)
        device->SetEmbedExternalFonts(embed);
}

void ReportPdfOut::SetEnableExternalFonts(bool enable)
{
    if (device)
        device->SetEnableExternalFonts(enable);
}

void ReportPdfOut::SetApplicationFontFolder(const QString& folder)
{
    if (device)
        device->SetApplicationFontFolder(folder);
}

// Both sides must be above zero; otherwise the built-in A4 size is used, not the size set before.
void ReportPdfOut::SetDefaultPageSize(QSizeF size)
{
    defaultPageSize = size.width() > 0 && size.height() > 0 ? size : DEFAULT_PAGE_SIZE;
}

void ReportPdfOut::SetInfoAuthor(const QString& text)
{
    SetInfo(HPDF_INFO_AUTHOR, text);
}

void ReportPdfOut::SetInfoCreator(const QString& text)
{
    SetInfo(HPDF_INFO_CREATOR, text);
}

void ReportPdfOut::SetInfoTitle(const QString& text)
{
    SetInfo(HPDF_INFO_TITLE, text);
}

void ReportPdfOut::SetInfoSubject(const QString& text)
{
    SetInfo(HPDF_INFO_SUBJECT, text);
}

void ReportPdfOut::SetInfoKeywords(const QString& text)
{
    SetInfo(HPDF_INFO_KEYWORDS, text);
}

void ReportPdfOut::SetInfo(HPDF_InfoType infoType, const QString& text)
{
    // An empty text leaves the entry as it was and does not erase it.
    if (!doc || text.isEmpty() || HasError())
        return;
    // Chosen from the text itself, with the document's character set handed in, so a title can use
    // another encoding than the report.
    const PdfEncoding encoding = PdfEncoding::GetEncoding(text, device.get(), charSet);
    QByteArray bytes;
    encoding.Encode(text, &bytes);
    recorded(*this, [&] {
        HPDF_SetCurrentEncoder(doc, encoding.GetCharSetName());
        HPDF_SetInfoAttr(doc, infoType, bytes.constData());
    });
    recordPendingError();
}

void ReportPdfOut::SetInfoDate(const QDateTime& dateTime)
{
    if (!doc || !dateTime.isValid() || HasError())
        return;
    const QDateTime local = dateTime.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The sign goes into `ind`, so hours and minutes are taken from the positive value: -12600
    // seconds gives '-', 3 and 30.
    const int absolute = offset < 0 ? -offset : offset;
    HPDF_Date date {};
    date.year = local.date().year();
    date.month = local.date().month();
    date.day = local.date().day();
    date.hour = local.time().hour();
    date.minutes = local.time().minute();
    date.seconds = local.time().second();
    date.ind = offset >= 0 ? '+' : '-';
    date.off_hour = absolute / 3600;
    date.off_minutes = absolute % 3600 / 60;
    recorded(*this, [&] { HPDF_SetInfoDateAttr(doc, HPDF_INFO_CREATION_DATE, date); });
    recordPendingError();
}

void ReportPdfOut::SetPermissions(bool edit, bool annotate)
{
    if ((!edit && !annotate) || !doc || HasError())
        return;
    // Printing and copying are granted in each case; the flags only add to them.
    HPDF_UINT permission = HPDF_ENABLE_PRINT | HPDF_ENABLE_COPY;
    if (edit)
        permission |= HPDF_ENABLE_EDIT_ALL;
    if (annotate)
        permission |= HPDF_ENABLE_EDIT;
    recorded(*this, [&] {
        // The password comes first because it turns encryption on, and libHaru refuses permissions
        // without it. The empty user password lets readers open the file without asking. Pages
        // already spilled are covered too, as writeContentAfter looks at the encryption only at
        // the save.
        HPDF_SetPassword(doc, ownerPassword.toUtf8().constData(), "");
        HPDF_SetPermission(doc, permission);
    });
    recordPendingError();
}

// Opens a heading without a bookmark made for it; documents written next are placed under it until
// CloseOutline.
void ReportPdfOut::OpenOutline(const QString& title)
{
    currentOutline = currentOutline->Add(title, QStringLiteral("_none"));
}

void ReportPdfOut::CloseOutline()
{
    // The root has no parent, so one close too many leaves the position where it is.
    if (IBaseOutline* parent = currentOutline->GetParent())
        currentOutline = parent;
}

// Adds the children of `entry`, each followed by its own subtree, and not `entry` itself: the root
// is only a holder, and its children get a null parent, libHaru's top level. The first failure
// ends the whole walk.
bool ReportPdfOut::CreateDocOutline(
    PdfDevice* pdfDevice, HPDF_Outline parent, const IBaseOutline* entry)
{
    if (HasError() || !entry || !doc)
        return false;
    for (const IBaseOutline* child : entry->GetChilds()) {
        if (!child)
            continue;
        // The device loads the CJK encoders a title may need.
        const PdfEncoding encoding
            = PdfEncoding::GetEncoding(child->GetTitle(), pdfDevice, charSet);
        QByteArray bytes;
        encoding.Encode(child->GetTitle(), &bytes);
        HPDF_Encoder encoder = HPDF_GetEncoder(doc, encoding.GetCharSetName());
        HPDF_Outline item = HPDF_CreateOutline(doc, parent, bytes.constData(), encoder);
        if (!item) {
            recordPendingError();
            return false;
        }
        if (pdfDevice) {
            // An id the device does not know leaves the item as a title without a target.
            if (HPDF_Destination destination = pdfDevice->GetBookmark(child->GetBookmarkId()))
                HPDF_Outline_SetDestination(item, destination);
        }
        if (!CreateDocOutline(pdfDevice, item, child))
            return false;
    }
    return true;
}

// Reaches the layout context of a running writeDoc or MeasureDoc, which connect to this signal for
// the length of the call.
void ReportPdfOut::CancelTask()
{
    emit TaskCanceled();
}

} // namespace Report
