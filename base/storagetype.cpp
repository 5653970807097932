#include "base/storagetype.h"

#include "base/datibasecartella.h"
#include "base/kivcartella.h"
#include "base/tipofileparsec.h"

#include <QCoreApplication>
#include <QFileDevice>

namespace {

QString trStorage(const char* text)
{
    return QCoreApplication::translate("StorageType", text);
}

} // namespace

StorageType::StorageType(TipoFileParsec& stream, KivCartella* cartella)
    : cartella(cartella)
    , stream(stream)
{
    if (cartella) {
        const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
        header.gruppo = quint32(tipo.gruppo);
        header.numero = quint32(tipo.numero);
        header.versioneTipo = quint32(tipo.versione);
    }
}

StorageType::~StorageType() = default;

bool StorageType::ReadStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header)
{
    // The padding is never interpreted, but a file without it is no document.
    uchar bytes[StruFileHeader::Size];
    if (!stream.SeekTo(0) || !stream.ReadBytes(bytes, sizeof bytes)) {
        stream.SetFormatError(trStorage("The file is too short to be a document"));
        return false;
    }
    header.FromBytes(bytes);
    // The writer stores the low 32 bits of the sum; the same 32 bits are
    // compared here, so that any header the writer makes reads back.
    if (quint32(header.CalcolaThisCRC()) != header.checksum) {
        stream.SetFormatError(
            trStorage("The file header is damaged or the file is not a document"));
        return false;
    }
    return stream.SeekTo(StruFileHeader::Size);
}

bool StorageType::WriteStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header)
{
    if (!stream.SeekTo(0))
        return false;
    header.checksum = quint32(header.CalcolaThisCRC());
    uchar bytes[StruFileHeader::Size] = {};
    header.ToBytes(bytes);
    if (!stream.WriteBytes(bytes, sizeof bytes))
        return false;
    return stream.SeekTo(StruFileHeader::Size);
}
