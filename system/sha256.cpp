/*
 * Computes SHA-256 over data that arrives in pieces of different lengths. addData() passes whole
 * 64-byte blocks straight to compress() and keeps the remainder in the buffer, so between calls
 * fewer than 64 bytes wait there. result() pads and finishes a copy, which leaves the running
 * state open for more data. Available() must have said true first: elsewhere compress() either
 * runs instructions the processor lacks or does nothing at all.
 */
#include "system/sha256.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define KIVARA_SHA_X86 1
#endif

namespace {

constexpr quint32 kInitial[8] = { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f,
    0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };

#ifdef KIVARA_SHA_X86
// The alignment is required by the aligned load in the round loop.
alignas(16) constexpr quint32 kRound[64] = { 0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5,
    0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3,
    0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
    0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
    0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
    0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3,
    0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5,
    0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
    0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2 };

// The target attribute lets this one function use the SHA instructions while the rest of the file
// is built for any x86-64 processor.
__attribute__((target("sha,sse4.1,ssse3"))) void compressBlocks(
    quint32* state, const unsigned char* data, int count)
{
    // The rounds work on the state as ABEF and CDGH.
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    // These four steps turn the stored order a..h into the two register halves the round
    // instruction expects; the steps after the loop undo them.
    tmp = _mm_shuffle_epi32(tmp, 0xB1);
    state1 = _mm_shuffle_epi32(state1, 0x1B);
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);

    for (; count > 0; --count, data += 64) {
        const __m128i abefSaved = state0;
        const __m128i cdghSaved = state1;
        // A ring of the last 16 schedule words, four to a vector; w[i & 3] is the oldest and is
        // overwritten by the newest.
        __m128i w[4];
        for (int i = 0; i < 16; ++i) {
            if (i < 4) {
                // SHA-256 reads its words big-endian: the bytes 01 02 03 04 must become
                // 0x01020304.
                w[i] = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
            } else {
                __m128i next = _mm_sha256msg1_epu32(w[i & 3], w[(i + 1) & 3]);
                // Adds the words seven places back. For i = 4, which makes words 16 to 19, the
                // shift picks words 9 to 12 out of two neighbouring vectors.
                next = _mm_add_epi32(next, _mm_alignr_epi8(w[(i + 3) & 3], w[(i + 2) & 3], 4));
                w[i & 3] = _mm_sha256msg2_epu32(next, w[(i + 3) & 3]);
            }
            __m128i message = _mm_add_epi32(
                w[i & 3], _mm_load_si128(reinterpret_cast<const __m128i*>(kRound + 4 * i)));
            // Each instruction does two rounds with the two low words of the message. The old ABEF
            // is the new CDGH, so the two variables swap roles and no move is needed.
            state1 = _mm_sha256rnds2_epu32(state1, state0, message);
            // Brings the two upper words down for the next two rounds.
            message = _mm_shuffle_epi32(message, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, message);
        }
        state0 = _mm_add_epi32(state0, abefSaved);
        state1 = _mm_add_epi32(state1, cdghSaved);
    }

    tmp = _mm_shuffle_epi32(state0, 0x1B);
    state1 = _mm_shuffle_epi32(state1, 0xB1);
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);
    state1 = _mm_alignr_epi8(state1, tmp, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}
#endif

} // namespace

bool Sha256::Available()
{
#ifdef KIVARA_SHA_X86
    // Asked of the processor once; the initialisation of a local static is thread-safe.
    static const bool available = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d))
            return false;
        // Kept now because the next query overwrites c.
        const bool sse = (c & bit_SSE4_1) && (c & bit_SSSE3);
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
            return false;
        return sse && (b & bit_SHA);
    }();
    return available;
#else
    return false;
#endif
}

Sha256::Sha256()
{
    std::memcpy(state, kInitial, sizeof state);
}

void Sha256::compress(const unsigned char* blocks, int count)
{
#ifdef KIVARA_SHA_X86
    compressBlocks(state, blocks, count);
#else
    Q_UNUSED(blocks);
    Q_UNUSED(count);
#endif
}

void Sha256::addData(const char* data, int length)
{
    // Null or empty input adds nothing, so the digest stays as it was.
    if (!data || length <= 0)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    total += quint64(length);
    if (buffered > 0) {
        const int taken = qMin(64 - buffered, length);
        std::memcpy(buffer + buffered, bytes, size_t(taken));
        buffered += taken;
        bytes += taken;
        length -= taken;
        // Without this return the end of the function would reset the fill: 10 bytes waiting plus
        // 20 new ones must stay 30, not become 0.
        if (buffered < 64)
            return;
        compress(buffer, 1);
        buffered = 0;
    }
    if (length >= 64) {
        // With 150 bytes, two blocks are compressed here and the last 22 go to the buffer.
        compress(bytes, length / 64);
        bytes += length / 64 * 64;
        length %= 64;
    }
    std::memcpy(buffer, bytes, size_t(length));
    buffered = length;
}

QByteArray Sha256::result() const
{
    Sha256 copy = *this;
    return copy.finish();
}

// Pads in place and so spoils the object for further data; result() calls it on a copy for that
// reason.
QByteArray Sha256::finish()
{
    // Padding: a one bit, zeros, then the length in bits, big-endian.
    const quint64 bits = total * 8;
    buffer[buffered++] = 0x80;
    // The length needs the last 8 bytes of a block. With 55 bytes waiting the mark makes 56 and
    // all fits; with 60 it makes 61, so this block is filled with zeros and the length goes into
    // another.
    if (buffered > 56) {
        std::memset(buffer + buffered, 0, size_t(64 - buffered));
        compress(buffer, 1);
        buffered = 0;
    }
    std::memset(buffer + buffered, 0, size_t(56 - buffered));
    for (int i = 0; i < 8; ++i)
        buffer[56 + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    compress(buffer, 1);
    buffered = 0;

    QByteArray digest(32, Qt::Uninitialized);
    // Through the raw bytes: an indexed write checks for sharing each time.
    char* out = digest.data();
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k)
            out[4 * i + k] = char(state[i] >> (24 - 8 * k));
    return digest;
}
