#pragma once

#include "kivapp/flex/ffilelisting_parametri.h"
#include "kivapp/flex/flex.h"

#include <QList>

class ColonnaList;
class KDTabDati;

// The work of one reading step: the rows of the table to visit, by index.
struct ConcurrentReadFileData
{
    FFileListing_Parametri* parametri = nullptr;
    KDTabDati* tabDati = nullptr;
    QList<int> righe;
};

// The engine of file listings: one table "FileList" with a row for a
// directory and every entry below it, their data, hashes on request and the
// totals of each directory. Reading runs in the GUI thread under the
// program's progress, and Escape stops it. GUI thread only.
class FFileListing : public Flex
{
    Q_OBJECT

public:
    static constexpr int IdFileList = 200;

    FFileListing(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Editing the table reads nothing and totals nothing again.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    void RicalcolaTutto() override;
    void SysKey_SetVaribiliConValoriSysKey() override;
    void SysKey_SetSysKeyConValoriVariabili() override;
    // False for a document without the file list.
    bool VerifyLettoTuttoDaFile() override;
    // Not the check the full recalculation makes: that one is the base's.
    void RicontrollaValori(KDTabDati*, bool) { }

    KDTabDati* CreateTabFileListing(const QString& nome) const;
    ColonnaList CreateTabFileListingCampi() const;

    // Asks for the directory, then reads it; a cancelled choice changes nothing.
    void ReadFileInfo();
    // Replaces the table by the directory tree of p.baseDirectory.
    void ReadFileInfo(FFileListing_Parametri& p);
    void ReadFileInfo_FileList(FFileListing_Parametri& p);
    void ReadFileInfo_FileData(ConcurrentReadFileData& dati);
    void ReadFileInfo_MediaData(ConcurrentReadFileData&) { }
    void ReadFileInfo_Hash(ConcurrentReadFileData& dati);
    void ReadFileInfo_CalculateTotals(FFileListing_Parametri& p, KDTabDati* tabella);
    // Hashes every row that names a regular file.
    void CalculateHash();
    // The row's path made absolute again when the rows hold relative paths.
    static QString AbsoluteFilePath(const FFileListing_Parametri& p, const TipoRiga& riga);

    KDTabDati* tabFileListing = nullptr;
    FFileListing_Parametri parametri;

private:
    // Views reset once, also after a cancelled reading: they never show
    // rows the listing removed.
    void finisci(bool completo);
};
