/*
 * Reads or writes one document over a stream that is already open. Reading checks the header,
 * makes the first record current, chooses the reader for the storage version found and then runs
 * the document's closing steps; writing puts down the header and then the body in version 500. The
 * steps share the header, the document pointer and a progress pointer. A reader of an older
 * version may redirect the document pointer to a converted document, which the caller has to take
 * before this object goes.
 */
#include "base/storage/storagetype.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/rigalist.h"

#include <QCoreApplication>

namespace {

QString trStorage(const char* text)
{
    return QCoreApplication::translate("StorageType", text);
}

void addMessage(AppMsg::TextId id, const QString& argument)
{
    // Without a message manager the text is dropped and the read goes on.
    if (!ToolMgr::msgMgr)
        return;
    AppMsg message(id, -1);
    message.addArg(argument);
    ToolMgr::msgMgr->Aggiungi(message, nullptr);
}

} // namespace

StorageType::StorageType(TipoFileParsec& stream, KivCartella* cartella)
    : cartella(cartella)
    , stream(stream)
    , righeLavoro(std::make_unique<RigaList>())
{
    // A null document is accepted here; the header then keeps its default type numbers.
    if (cartella) {
        const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
        header.gruppo = quint32(tipo.gruppo);
        header.numero = quint32(tipo.numero);
        header.versioneTipo = quint32(tipo.versione);
    }
}

// Defined here because the header only forward-declares classes held by unique_ptr members, and
// deleting them needs their full definitions.
StorageType::~StorageType() = default;

KivCartella* StorageType::TakeCartellaSostituita()
{
    // Gives up ownership, so a second call returns null, while `cartella` still points to the
    // document. One that is not taken is deleted with this object.
    return cartellaSostituita.release();
}

void StorageType::SetRichieste(bool interattivo, const QString& password)
{
    this->interattivo = interattivo;
    this->password = password;
}

bool StorageType::ReadStuctFileHeader(TipoFileParsec& stream, StruFileHeader& header)
{
    // The padding is never interpreted, but a file without it is no document.
    uchar bytes[StruFileHeader::Size];
    if (!stream.SeekTo(0) || !stream.ReadBytes(bytes, sizeof bytes)) {
        stream.SetFormatError(trStorage("The file is too short to be a document"));
        return false;
    }
    header.FromBytes(bytes);
    // The whole sum must equal the stored value: a sum that is negative or
    // beyond 32 bits belongs to no header this program writes.
    if (header.CalcolaThisCRC() != qint64(header.checksum)) {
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
    // Computed before the field is filled, whereas the reader computes it with the field already
    // set; both agree only if the sum leaves the field out.
    header.checksum = quint32(header.CalcolaThisCRC());
    uchar bytes[StruFileHeader::Size] = {};
    header.ToBytes(bytes);
    if (!stream.WriteBytes(bytes, sizeof bytes))
        return false;
    return stream.SeekTo(StruFileHeader::Size);
}

bool StorageType::StartRead()
{
    if (!ReadStuctFileHeader(stream, header))
        return false;
    stream.SetStorageVersion(int(header.versioneStorage));
    const QString versione = QString::number(header.versioneStorage) + QLatin1Char('.')
        + QString::number(header.sottoVersione);
    // The block readers expect their control record to be current, so the first record is fetched
    // before one of them is chosen.
    if (!stream.ReadNextStru())
        return false;
    if (header.versioneStorage > 500) {
        addMessage(AppMsg::VERSIONEPIURECENTENUM, versione);
        stream.SetFormatError(
            trStorage("The file was written by a newer program (storage version %1)")
                .arg(versione));
        return false;
    }
    // Only the plain forms count as version 300: 300.0 and 0.0 pass and 300.1 is refused, while
    // 400 passes with whatever subversion it has.
    const quint32 versioneFile = header.versioneStorage;
    const bool versione300
        = (versioneFile == 300 || versioneFile == 0) && header.sottoVersione == 0;
    if (versioneFile != 500 && versioneFile != 400 && !versione300) {
        stream.SetFormatError(
            trStorage("Files of storage version %1 cannot be read").arg(versione));
        return false;
    }
    WaitToolAccess progress(stream.GetFileSize(stream.GetNomeFileCompleto()));
    // Points to a local object, so it must be null again before this function returns;
    // reportPosition tests it.
    progressRead = &progress;
    bool letto = false;
    if (versioneFile == 500) {
        // A higher subversion, such as 500.2, is read with a message; only a main version above
        // 500 is refused.
        if (header.sottoVersione != 0)
            addMessage(AppMsg::VERSIONEPIURECENTE, versione);
        letto = DatiReadVersion500_Start() && VerifyLettoTuttoDaFile();
    } else {
        if (cartella)
            cartella->SetConvertito(true);
        letto = versioneFile == 400 ? DatiReadVersion400_Start() : DatiReadVersion300_Start();
        // An older file is saved in today's version: the document starts
        // modified, and its first save keeps the original as a backup.
        if (letto) {
            // Repeated after reading because the reader may have put a new document in `cartella`,
            // which has not had the mark set above.
            cartella->SetConvertito(true);
            cartella->SetModified(true);
        }
    }
    progressRead = nullptr;
    return letto;
}

bool StorageType::StartWrite()
{
    return WriteStuctFileHeader(stream, header) && DatiWriteVersion500();
}

bool StorageType::VerifyLettoTuttoDaFile()
{
    if (!cartella)
        return false;
    if (!cartella->VerifyLettoTuttoDaFile()) {
        stream.SetFormatError(trStorage("The file lacks tables that its type of document needs"));
        return false;
    }
    cartella->SysKey_SetVaribiliConValoriSysKey();
    cartella->VerifyLettoTutto_AggiornaValori();
    return true;
}
