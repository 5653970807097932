/*
 * Fills the file list from a directory tree in steps that build on each other.
 * ReadFileInfo_FileList writes one row for each entry with just its path, and
 * ReadFileInfo_FileData derives type, parent, size, dates and level from that path.
 * ReadFileInfo_Hash adds checksums when asked, and ReadFileInfo_CalculateTotals sums what the file
 * data step wrote, so it cannot run before it. The steps share a list of row indexes taken after
 * the listing, so no row may be added or removed between them. Each way out of the whole reading
 * passes through finisci.
 */
#include "kivapp/flex/ffilelisting.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <utility>

namespace {

// Directory rows are made bold only in listings up to this size.
constexpr int MaxRigheConStile = 50000;
constexpr int StileGrassetto = 1024;

// Not every file system records every time, the birth time above all. An invalid time becomes an
// empty text.
QString dataOra(const QDateTime& t)
{
    return t.isValid() ? t.toString(Qt::ISODate) : QString();
}

// With the parent directory "/data", the path "/data/photos/a.jpg" is stored as "/photos/a.jpg".
// AbsoluteFilePath puts the parent back in front, so the two must change together.
QString percorsoRiga(const FFileListing_Parametri& p, const QString& percorso)
{
    return p.relativePaths ? percorso.mid(p.parentDirectory.length()) : percorso;
}

// An empty or non-numeric field counts as 0.
long long intero(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd).toLongLong();
}

// The indexes are a snapshot and hold only while the rows stay in place. A null table gives an
// empty list.
QList<int> tutteLeRighe(KDTabDati* tabella)
{
    QList<int> righe;
    const int n = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase)->count() : 0;
    for (int i = 0; i < n; ++i)
        righe.append(i);
    return righe;
}

} // namespace

QString FFileListing::AbsoluteFilePath(const FFileListing_Parametri& p, const TipoRiga& riga)
{
    const QString percorso = riga.CampoDatiGetString(100);
    return p.relativePaths ? p.parentDirectory + percorso : percorso;
}

void FFileListing::ReadFileInfo()
{
    const QString scelta = IFileDialogPrompt::Get()->GetExistingDirectory(
        QStringLiteral("Select directory"), parametri.baseDirectory);
    if (scelta.isEmpty())
        return;
    parametri.baseDirectory = scelta;
    ReadFileInfo(parametri);
}

void FFileListing::ReadFileInfo(FFileListing_Parametri& p)
{
    const int passi = 4 + (p.readMediaData ? 1 : 0) + (p.calculateHash ? 1 : 0);
    WaitToolAccess progresso(QStringLiteral("Reading: ") + p.baseDirectory, passi);
    if (!progresso.Step())
        return finisci(false);
    ReadFileInfo_FileList(p);
    // The rows are collected only now, because the listing has just replaced them all.
    ConcurrentReadFileData dati { &p, tabFileListing, tutteLeRighe(tabFileListing) };
    if (!progresso.Step())
        return finisci(false);
    ReadFileInfo_FileData(dati);
    if (!progresso.Step())
        return finisci(false);
    if (p.readMediaData)
        ReadFileInfo_MediaData(dati);
    if (!progresso.Step())
        return finisci(false);
    if (p.calculateHash)
        ReadFileInfo_Hash(dati);
    if (!progresso.Step())
        return finisci(false);
    ReadFileInfo_CalculateTotals(p, tabFileListing);
    if (!progresso.Step())
        return finisci(false);
    finisci(true);
}

void FFileListing::finisci(bool completo)
{
    if (!tabFileListing)
        return;
    // The listing already marks the table as modified when it clears the rows, so a reading
    // cancelled later is covered. This mark serves the work that replaces no rows, such as
    // CalculateHash.
    if (completo)
        tabFileListing->SetModified(true);
    tabFileListing->AllDataChanged();
}

void FFileListing::ReadFileInfo_FileList(FFileListing_Parametri& p)
{
    if (!tabFileListing)
        return;
    tabFileListing->SetModified(true);
    RigaList* righe = tabFileListing->GetRigheMap(KDTabDati::ListaBase);
    // The old rows go before the directory is checked, so an empty or missing directory leaves an
    // empty table.
    righe->clear();
    const QFileInfo base(p.baseDirectory);
    if (p.baseDirectory.isEmpty() || !base.isDir())
        return;
    // Has to be set before the first row is added, because relative paths are cut by its length.
    p.parentDirectory = base.path();

    // Hidden entries are listed too: a listing that left out dot files would
    // give counts and sizes that are short without a word. System entries
    // (FIFOs, sockets, devices, broken links) are neither files nor folders
    // and stay out.
    const QDir::Filters tutte = QDir::AllEntries | QDir::Hidden;
    // These names serve only the progress. They include "." and "..", which the iterator below
    // returns as well.
    const QStringList primoLivello
        = QDir(p.baseDirectory).entryList(QDir::Dirs | QDir::Hidden, QDir::Unsorted);
    const auto aggiungi = [&](const QString& percorso) {
        TipoRiga riga;
        riga.CampoDatiSet(100, percorsoRiga(p, percorso));
        righe->AddRiga(riga, true);
    };
    aggiungi(p.baseDirectory);
    WaitToolAccess progresso(primoLivello.count() + 1);
    const QString prefisso = p.baseDirectory + QLatin1Char('/');
    // Links are listed, not followed, so a link never leads the walk in a circle.
    QDirIterator voci(p.baseDirectory, tutte, QDirIterator::Subdirectories);
    while (voci.hasNext()) {
        const QString percorso = voci.next();
        // The progress advances once for each directory directly below the base, not for each
        // entry, and a cancel is noticed only there. Below "/data/photos" the entry "2023" makes a
        // step, but "2023/a.jpg" does not match a first-level name. A cancel keeps the rows added
        // so far.
        if (percorso.startsWith(prefisso)
            && primoLivello.contains(percorso.mid(prefisso.length())) && !progresso.Step())
            return;
        // The filter also returns the "." and ".." entries; as rows they would repeat directories.
        if (percorso.endsWith(QLatin1String("/.")) || percorso.endsWith(QLatin1String("/..")))
            continue;
        aggiungi(percorso);
    }
    tabFileListing->AllDataChanged();
}

void FFileListing::ReadFileInfo_FileData(ConcurrentReadFileData& dati)
{
    if (!dati.parametri || !dati.tabDati)
        return;
    const FFileListing_Parametri& p = *dati.parametri;
    RigaList* righe = dati.tabDati->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess progresso(dati.righe.count());
    const int profonditaBase = p.baseDirectory.endsWith(QLatin1Char('/'))
        ? 0
        : int(p.baseDirectory.count(QLatin1Char('/')));
    const bool conStile = righe->count() <= MaxRigheConStile;
    for (const int indice : dati.righe) {
        if (!progresso.Step())
            return;
        const TipoRiga* originale = righe->at(indice);
        if (!originale)
            continue;
        // The changes are made on a copy, which RigaSet writes back at the end of the round.
        TipoRiga riga = *originale;
        const QString assoluto = AbsoluteFilePath(p, riga);
        const QFileInfo info(assoluto);
        QString tipo;
        if (info.isFile()) {
            tipo = QStringLiteral("1");
            riga.stileNr = 0;
        } else if (info.isDir() || info.isBundle()) {
            // The type is 1 for a file, 2 for a directory and 3 for a bundle that is not a
            // directory; it stays empty for an entry that is none of these, such as one deleted
            // since the listing. QFileInfo looks through links, so a link to a directory gets 2
            // although its contents are not listed.
            tipo = info.isDir() ? QStringLiteral("2") : QStringLiteral("3");
            if (conStile)
                riga.stileNr = StileGrassetto;
        }
        // The root directory is its own path, so this test keeps it from becoming its own parent.
        // The parent is stored as an absolute path even when column 100 is relative, because the
        // totals look directories up by it.
        if (info.path() != assoluto)
            riga.CampoDatiSet(3901, info.path());
        riga.CampoDatiSet(3900, info.fileName());
        riga.CampoDatiSet(3907, info.owner());
        riga.CampoDatiSet(3908, QString::number(info.ownerId()));
        riga.CampoDatiSet(3909, info.group());
        riga.CampoDatiSet(3910, QString::number(info.groupId()));
        if (info.isFile()) {
            const QString nome = info.fileName();
            const int punto = nome.lastIndexOf(QLatin1Char('.'));
            // "a.tar.gz" gives "gz" and ".profile" gives "profile"; a name without a dot, or with
            // one only at its end, gives an empty text.
            riga.CampoDatiSet(3902, punto >= 0 ? nome.mid(punto + 1).toLower() : QString());
            const QString dimensione = QString::number(info.size());
            // Size and count are each stored twice. For directories, 3903 and 3905 later hold the
            // sums of the files directly inside, while 3904 and 3906 are totalled over the levels.
            riga.CampoDatiSet(3903, dimensione);
            riga.CampoDatiSet(3904, dimensione);
            riga.CampoDatiSet(3905, QStringLiteral("1"));
            riga.CampoDatiSet(3906, QStringLiteral("1"));
        }
        riga.CampoDatiSet(3912, tipo);
        riga.CampoDatiSet(3920, dataOra(info.birthTime()));
        riga.CampoDatiSet(3921, dataOra(info.lastModified()));
        riga.CampoDatiSet(3922, dataOra(info.lastRead()));
        // The number holds Qt's permission flags in decimal, not a Unix mode such as 644.
        riga.CampoDatiSet(3911, QString::number(int(info.permissions())));
        // The level is the number of slashes below the base. With the base "/data/photos", which
        // has 2, the base itself is at level 0 and "/data/photos/2023/a.jpg", with 4, at level 2.
        riga.CampoDatiSet(
            3913, QString::number(int(assoluto.count(QLatin1Char('/'))) - profonditaBase));
        righe->RigaSet(indice, riga);
    }
}

void FFileListing::ReadFileInfo_Hash(ConcurrentReadFileData& dati)
{
    if (!dati.parametri || !dati.tabDati)
        return;
    RigaList* righe = dati.tabDati->GetRigheMap(KDTabDati::ListaBase);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    WaitToolAccess progresso(dati.righe.count());
    for (const int indice : dati.righe) {
        if (!progresso.Step())
            return;
        const TipoRiga* originale = righe->at(indice);
        if (!originale)
            continue;
        TipoRiga riga = *originale;
        const QString assoluto = AbsoluteFilePath(*dati.parametri, riga);
        // Only regular files are opened: a FIFO or a device would block.
        if (!QFileInfo(assoluto).isFile())
            continue;
        // Stays empty when the file cannot be opened or read to its end. It is stored even then,
        // so a checksum from an earlier run does not survive for contents that could not be read.
        QString testo;
        QFile file(assoluto);
        if (file.open(QIODevice::ReadOnly)) {
            hash.reset();
            // The file is read through the device, so it need not fit in memory. The 32 bytes of
            // SHA-256 give 44 Base64 characters, 43 without the closing equals sign.
            if (hash.addData(&file))
                testo = QString::fromLatin1(
                    hash.result().toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
        }
        riga.CampoDatiSet(3923, testo);
        righe->RigaSet(indice, riga);
    }
}

void FFileListing::ReadFileInfo_CalculateTotals(FFileListing_Parametri& p, KDTabDati* tabella)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // For each directory, by absolute path, the size and the number of the files directly inside
    // it.
    std::map<QString, std::pair<long long, long long>> cartelle;
    WaitToolAccess progresso(3LL * righe->count());
    bool interrotto = false;
    // The first pass enters the directories, the second adds each file to its parent, the third
    // writes the sums. They stay separate because a sum is complete only after every file has been
    // visited. Files of 10 and 20 bytes in one directory give it 30 and 2; a file in a
    // subdirectory counts only for that subdirectory here.
    for (int passo = 0; passo < 3 && !interrotto; ++passo) {
        for (int i = 0; i < righe->count(); ++i) {
            if (!progresso.Step()) {
                interrotto = true;
                break;
            }
            TipoRiga riga = *righe->at(i);
            const int tipo = riga.CampoDatiGetString(3912).toInt();
            if (passo == 0 && tipo == 2) {
                const QString assoluto = AbsoluteFilePath(p, riga);
                // Column 903 is a working field: it holds the directory's absolute path as the
                // group key for the level totals and is emptied after them.
                riga.CampoDatiSet(903, assoluto);
                righe->RigaSet(i, riga);
                cartelle[assoluto] = { 0, 0 };
            } else if (passo == 1 && tipo == 1) {
                auto& somma = cartelle[riga.CampoDatiGetString(3901)];
                somma.first += intero(riga, 3903);
                somma.second += intero(riga, 3905);
            } else if (passo == 2 && tipo == 2) {
                const auto& somma = cartelle[AbsoluteFilePath(p, riga)];
                riga.CampoDatiSet(3903, QString::number(somma.first));
                riga.CampoDatiSet(3905, QString::number(somma.second));
                righe->RigaSet(i, riga);
            }
        }
    }
    // A cancel ends the step on what was written so far.
    if (interrotto)
        return;
    StruCalcolaLivelli livelli(CArrotonda(0, CArrotonda::ARROT_HALF_UP));
    // A directory's key in 903 is matched with the parent path in 3901, which links the rows into
    // a tree.
    livelli.ncdGruppo = 903;
    livelli.ncdGr = 3901;
    livelli.AddCampoTotale(3904);
    livelli.AddCampoTotale(3906);
    livelli.RicalcolaTotali(*righe, tabella);
    righe->CampoDatiVuotaTutti(903);
}

// Works on the rows already in the table without listing the directory again. Their paths are
// resolved with the stored parameters, so these must still belong to the listing that made the
// rows.
void FFileListing::CalculateHash()
{
    ConcurrentReadFileData dati { &parametri, tabFileListing, tutteLeRighe(tabFileListing) };
    ReadFileInfo_Hash(dati);
    finisci(true);
}
