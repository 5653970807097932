#pragma once

#include "system/sha256.h"

#include <QCryptographicHash>
#include <QString>

#include <optional>

// Digests of texts and CRC-32 of the program. Hash values end up stored in
// documents and compared later, so the bytes digested and the text forms of the
// results must never change.
//
// A hash-method id, stored with a document, is the number of a Qt algorithm:
// 0 and 1 MD5, 2 SHA-1, 4 SHA-256, 8 Keccak-256.
//
// An object serves one computation and is used by one thread at a time; the
// static operations are stateless.
class HashCalcola
{
public:
    // What the users of an object feed into it: 0 the data values only, any
    // other kind also formats, formulas and notes. The object only keeps it.
    enum HashTipo {
        HashTipoDati = 0,
        HashTipoCompleto = 1,
    };

    HashCalcola(HashTipo tipo, QCryptographicHash::Algorithm algorithm);
    HashCalcola(const HashCalcola&) = delete;
    HashCalcola& operator=(const HashCalcola&) = delete;

    HashTipo tipo() const { return m_tipo; }
    QCryptographicHash::Algorithm algorithm() const { return m_algorithm; }

    // Adds the text's UTF-16 code units, low byte first.
    void addData(const QString& text);
    void addData(const char* data, int length);
    // The running digest in URL-safe Base64 without '=' padding.
    QString resultAsString() const;

    // Digest of the text's UTF-16 code units: lower-case hexadecimal for MD5
    // (also used for algorithm 0) and SHA-1, Base64 without '=' padding for the
    // others. The empty text is returned unchanged.
    static QString hashString(const QString& text, QCryptographicHash::Algorithm algorithm);
    // hashString of the texts one after the other, without joining them; a
    // null pointer counts as an empty text.
    static QString hashStrings(
        const QString* const* texts, int count, QCryptographicHash::Algorithm algorithm);

    // True with the algorithm of a supported id; false otherwise, when the
    // algorithm is left alone except for ids above 10 or negative, which set SHA-256.
    static bool getSupportedInternalHashMethod(int id, QCryptographicHash::Algorithm& algorithm);
    // The algorithm to use from now on for a stored id: MD5 and SHA-1 become SHA-256.
    static QCryptographicHash::Algorithm ConvertToSecureAlgorithm(int id);
    static QCryptographicHash::Algorithm DefaultAlgorithm();
    static QString hashAlgorithmDescription(int id);

    // CRC-32 (reflected polynomial EDB88320) over one byte per UTF-16 code unit,
    // 0 for units above 255. A start value of 0 starts the register at FFFFFFFF;
    // there is no final inversion, so a result passed back as start value goes on
    // over a further text. The empty text gives 0.
    static unsigned long calculateCRC(const QString& text, unsigned long start);

private:
    HashTipo m_tipo;
    QCryptographicHash::Algorithm m_algorithm;
    // SHA-256 on the processor's instructions where it has them; the Qt
    // object, an allocation of its own, is made only when they are missing.
    bool m_fast;
    Sha256 m_sha;
    std::optional<QCryptographicHash> m_hash;
};
