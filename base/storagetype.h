#pragma once

#include "base/strufileheader.h"

class TipoFileParsec;
class KivCartella;

// Reads or writes one document through one open record stream: the file
// header, the records of the storage version found in the file, and the
// document's post-read steps. Neither opens nor closes the stream. Runs on
// the GUI thread, one instance per read or write.
class StorageType
{
public:
    StorageType(TipoFileParsec& stream, KivCartella* cartella);
    ~StorageType();

    StorageType(const StorageType&) = delete;
    StorageType& operator=(const StorageType&) = delete;

    void SetKivCartella(KivCartella* cartella) { this->cartella = cartella; }
    KivCartella* GetKivCartella() const { return cartella; }
    const StruFileHeader& GetHeader() const { return header; }

    // Reads and checks the header; the stream is left at the first record.
    // A failure leaves its reason in the stream's error text.
    static bool ReadStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header);
    // Stores the checksum into the header and writes its 100 bytes.
    static bool WriteStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header);

private:
    KivCartella* cartella;
    TipoFileParsec& stream;
    StruFileHeader header;
};
