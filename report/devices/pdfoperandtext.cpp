#include "report/devices/pdfoperandtext.h"

#include <hpdf.h>
#include <hpdf_streams.h>
#include <hpdf_utils.h>

#include <dlfcn.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using RealFormat = char* (*)(char*, HPDF_REAL, char*);

// libHaru's own formatting: looked up in the library itself, past the
// definition below that its calls reach.
RealFormat libraryFormat()
{
    static const RealFormat format = [] {
        Dl_info info {};
        void* library = nullptr;
        if (dladdr(reinterpret_cast<void*>(&HPDF_New), &info) && info.dli_fname)
            library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        auto* found = library ? reinterpret_cast<RealFormat>(dlsym(library, "HPDF_FToA")) : nullptr;
        return found == &HPDF_FToA ? nullptr : found;
    }();
    return format;
}

// The room a formatting is learnt in: far more than the longest text of a
// real (the library limits reals to five digits either side of the point).
constexpr int Room = 32;

struct Written
{
    std::uint32_t bits = 0;
    // The bytes written from the start, 0 for an empty slot, and the offset
    // of the returned end.
    std::uint8_t size = 0;
    std::uint8_t end = 0;
    char bytes[26];
};

constexpr int Slots = 4096;

using Memo = std::array<Written, Slots>;

// What the library writes for `value`, learnt from two runs into buffers
// of opposite fills: a byte is written when it differs from its fill in
// either. False when the written bytes are no run from the start.
bool learn(RealFormat format, float value, Written& slot)
{
    char zeros[Room + 1];
    char ones[Room + 1];
    std::memset(zeros, 0, sizeof(zeros));
    std::memset(ones, 0xff, sizeof(ones));
    const char* endZeros = format(zeros, value, zeros + Room - 1);
    const char* endOnes = format(ones, value, ones + Room - 1);
    if (endZeros - zeros != endOnes - ones || endZeros < zeros || endZeros - zeros > Room)
        return false;
    int size = Room + 1;
    while (size > 0 && zeros[size - 1] == 0 && ones[size - 1] == char(0xff))
        --size;
    if (size == 0 || size > int(sizeof(slot.bytes)) || std::memcmp(zeros, ones, size_t(size)) != 0)
        return false;
    std::memcpy(&slot.bits, &value, sizeof(slot.bits));
    slot.size = std::uint8_t(size);
    slot.end = std::uint8_t(endZeros - zeros);
    std::memcpy(slot.bytes, zeros, size_t(size));
    return true;
}

using StreamWrite = HPDF_STATUS (*)(HPDF_Stream, const HPDF_BYTE*, HPDF_UINT);

StreamWrite libraryWrite()
{
    static const StreamWrite write = [] {
        Dl_info info {};
        void* library = nullptr;
        if (dladdr(reinterpret_cast<void*>(&HPDF_New), &info) && info.dli_fname)
            library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        auto* found
            = library ? reinterpret_cast<StreamWrite>(dlsym(library, "HPDF_Stream_Write")) : nullptr;
        return found == &HPDF_Stream_Write ? nullptr : found;
    }();
    return write;
}

// The writing function of the library's memory streams, learnt from one made
// for it: the memory a page's operators are written into.
std::atomic<HPDF_Stream_Write_Func> memoryWrite { nullptr };

HPDF_Stream_Write_Func memoryWriteOf(HPDF_MMgr mmgr)
{
    HPDF_Stream_Write_Func known = memoryWrite.load(std::memory_order_relaxed);
    if (known || !mmgr)
        return known;
    if (HPDF_Stream probe = HPDF_MemStream_New(mmgr, 16)) {
        known = probe->write_fn;
        HPDF_Stream_Free(probe);
        memoryWrite.store(known, std::memory_order_relaxed);
    }
    return known;
}

// memmove for the few bytes of an operator: everything is read before
// anything is written.
inline void copyShort(HPDF_BYTE* out, const HPDF_BYTE* in, HPDF_UINT size)
{
    if (size >= 16) {
        std::memmove(out, in, size);
    } else if (size >= 8) {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + size - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + size - 8, &tail, 8);
    } else if (size >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + size - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + size - 4, &tail, 4);
    } else if (size > 0) {
        const HPDF_BYTE first = in[0];
        const HPDF_BYTE middle = in[size / 2];
        const HPDF_BYTE last = in[size - 1];
        out[0] = first;
        out[size / 2] = middle;
        out[size - 1] = last;
    }
}

// A write the fast path above leaves: the first into a memory stream, which
// learns the streams' writing function, or any the library does itself.
[[gnu::noinline]] HPDF_STATUS slowWrite(HPDF_Stream stream, const HPDF_BYTE* ptr, HPDF_UINT size)
{
    if (stream && stream->type == HPDF_STREAM_MEMORY && stream->write_fn && stream->attr
        && stream->write_fn == memoryWriteOf(stream->mmgr) && stream->error
        && stream->error->error_no == HPDF_OK) {
        auto* memory = static_cast<HPDF_MemStreamAttr>(stream->attr);
        if (memory->w_ptr && memory->buf_siz >= memory->w_pos
            && memory->buf_siz - memory->w_pos >= size) {
            if (size > 0)
                std::memmove(memory->w_ptr, ptr, size);
            memory->w_ptr += size;
            memory->w_pos += size;
            stream->size += size;
            return HPDF_OK;
        }
    }
    const StreamWrite write = libraryWrite();
    return write ? write(stream, ptr, size) : HPDF_INVALID_OPERATION;
}

} // namespace

char* PdfOperandText::WriteReal(char* s, float value, char* end)
{
    const RealFormat format = libraryFormat();
    if (!format)
        return s;
    if (end - s < Room - 1)
        return format(s, value, end);
    // The memo is the first writing thread's; others format every time.
    // The thread test reads a register, where a memo of each thread's own
    // would cost a call to find it on every real written.
    static const pthread_t owner = pthread_self();
    static const std::unique_ptr<Memo> memo = std::make_unique<Memo>();
    if (!pthread_equal(pthread_self(), owner))
        return format(s, value, end);
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    Written& slot = (*memo)[(bits * 0x9E3779B1u) >> 20];
    if ((slot.size == 0 || slot.bits != bits) && !learn(format, value, slot))
        return format(s, value, end);
    std::memcpy(s, slot.bytes, slot.size);
    return s + slot.end;
}

extern "C" {

char* HPDF_FToA(char* s, HPDF_REAL val, char* eptr)
{
    return PdfOperandText::WriteReal(s, val, eptr);
}

void* HPDF_MemSet(void* s, HPDF_BYTE c, HPDF_UINT n)
{
    std::memset(s, c, n);
    return static_cast<char*>(s) + n;
}

HPDF_BYTE* HPDF_MemCpy(HPDF_BYTE* out, const HPDF_BYTE* in, HPDF_UINT n)
{
    // A copy forwards onto itself repeats its first bytes, as libHaru's
    // loop of one byte at a time does.
    if (out > in && out < in + n) {
        for (; n > 0; --n)
            *out++ = *in++;
        return out;
    }
    if (n > 0)
        std::memmove(out, in, n);
    return out + n;
}

HPDF_BYTE* HPDF_StrCpy(char* out, const char* in, char* eptr)
{
    const size_t n = in && eptr > out ? strnlen(in, size_t(eptr - out)) : 0;
    // As above: a copy forwards onto its own text reads what it wrote.
    if (n > 0 && out > in && out <= in + n) {
        while (eptr > out && *in != 0)
            *out++ = *in++;
        *out = 0;
        return reinterpret_cast<HPDF_BYTE*>(out);
    }
    if (n > 0)
        std::memmove(out, in, n);
    out[n] = 0;
    return reinterpret_cast<HPDF_BYTE*>(out + n);
}

HPDF_STATUS HPDF_Stream_Write(HPDF_Stream stream, const HPDF_BYTE* ptr, HPDF_UINT size)
{
    // Into the room left in a memory stream's last block, as the library's
    // memory stream copies it; anything else the library's own way. Most
    // writes are an operator of a few bytes: the test and the copy stay
    // short, and the rest is out of line.
    if (stream && stream->type == HPDF_STREAM_MEMORY && stream->attr && stream->error
        && stream->error->error_no == HPDF_OK) {
        const HPDF_Stream_Write_Func known = memoryWrite.load(std::memory_order_relaxed);
        auto* memory = static_cast<HPDF_MemStreamAttr>(stream->attr);
        if (known && stream->write_fn == known && memory->w_ptr
            && memory->buf_siz >= memory->w_pos && memory->buf_siz - memory->w_pos >= size) {
            HPDF_BYTE* out = memory->w_ptr;
            copyShort(out, ptr, size);
            memory->w_ptr = out + size;
            memory->w_pos += size;
            stream->size += size;
            return HPDF_OK;
        }
    }
    return slowWrite(stream, ptr, size);
}

HPDF_UINT HPDF_StrLen(const char* s, HPDF_INT maxlen)
{
    if (!s)
        return 0;
    return HPDF_UINT(maxlen < 0 ? std::strlen(s) : strnlen(s, size_t(maxlen)));
}
}
