// File listings: a directory tree read into the file list with each entry's
// data (hidden entries included, special ones left out), the totals of every directory
// and the hashes of the files.
#include "base/document/kivcartella.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/ffilelisting.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"
#include "tests/support/scopedmanagers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace cartmgrtest;

namespace {

// Creates the missing folders on the way, so one call can build a whole branch. Empty content
// still leaves a file of zero bytes.
void scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
}

// The document stays with the manager of the fixture, so the result is valid only as long as f. It
// is null if no document was made or its action is of another type.
FFileListing* nuovaLista(ManagerFixture& f, KivCartella** documento = nullptr)
{
    KivCartella* cartella
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 1100, 100)), false);
    if (documento)
        *documento = cartella;
    return cartella ? qobject_cast<FFileListing*>(cartella->GetKivAction()) : nullptr;
}

// A progress whose clock runs a second per question, so every step reports
// its state at once.
class SteppingWait : public WaitTool
{
protected:
    // The method is const, hence the mutable counter. It is raised before it is returned: 1000,
    // then 2000, and so on.
    qint64 clockMs() const override { return now += 1000; }

private:
    mutable qint64 now = 0;
};

// The rows by their path: field -> text.
QMap<QString, TipoRiga> righePerPercorso(FFileListing* lista)
{
    // The rows are copied, so the map is a snapshot and has to be taken again after each
    // recalculation. Two rows with the same path would merge into one, which the size checks would
    // notice.
    QMap<QString, TipoRiga> out;
    const RigaList* righe = lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        out.insert(righe->at(i)->CampoDatiGetString(100), *righe->at(i));
    return out;
}

// A path that is not listed gives a default row instead of an error. An empty cell therefore
// proves something only once the path is known to be in the map.
QString campo(const QMap<QString, TipoRiga>& righe, const QString& percorso, int ncd)
{
    return righe.value(percorso).CampoDatiGetString(ncd);
}

// The form in which hashes are stored: the 32 bytes of SHA-256 make 44 Base64 characters, the last
// of them a padding sign, and without it 43 remain.
QString sha(const QByteArray& contenuto)
{
    return QString::fromLatin1(QCryptographicHash::hash(contenuto, QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

// Answers only the question for a directory and records it as caption and start directory joined
// by a bar. While answer is unset it behaves like a chooser that was cancelled.
class Directory : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetExistingDirectory(const QString& caption, const QString& dir) override
    {
        asked << caption + QLatin1Char('|') + dir;
        return answer;
    }
    QString answer;
    QStringList asked;
};

} // namespace

class FFileListingTest : public QObject
{
    Q_OBJECT

private slots:
    void newListingAndItsViews();
    void parametersAsXml();
    void smallTree();
    void linksHiddenEntriesAndSpecialFiles();
    void relativePaths();
    void directoryChosenOrCancelled();
    void cancelledTotalsKeepWhatWasWritten();
    void directoriesKeptWithTheFile();
    void generatedTreeTotalsAndHashes();
};

void FFileListingTest::newListingAndItsViews()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    KDTabDati* tabella = lista->tabFileListing;
    QVERIFY(tabella);
    QCOMPARE(tabella->GetNameXML(), QStringLiteral("FileList"));
    QCOMPARE(tabella->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    QCOMPARE(viste.CountViste(), 3);
    // GetNrVista takes a position and gives the number of the view there, so the order 1, 4, 2 is
    // part of the check. GetVista below takes the number itself.
    QCOMPARE(viste.GetNrVista(0), 1);
    QCOMPARE(viste.GetNrVista(1), 4);
    QCOMPARE(viste.GetNrVista(2), 2);
    // Walks the columns in the order of the view and keeps the visible ones, so the lists below
    // fix the order as well as the choice.
    const auto visibili = [&](int nr) {
        QStringList out;
        const ColonnaList v = viste.GetVista(nr);
        for (int i = 0; i < v.length(); ++i)
            if (v.GetColonnaAtPosition(i).IsVisible())
                out << v.GetColonnaAtPosition(i).GetNomeCampoXML();
        return out;
    };
    QCOMPARE(visibili(4),
        QStringList({ "FileType", "Level", "RowId", "Name", "Suffix", "Size", "Created",
            "LastModified", "Hash" }));
    QCOMPARE(visibili(1),
        QStringList({ "FileType", "Level", "RowId", "Count", "Size", "CountTree", "SizeTree",
            "Created", "LastModified", "LastRead", "Hash", "RowSequence" }));
    QCOMPARE(visibili(2).size(), 20);
    const TipoColonna id = viste.GetColonna(100);
    QCOMPARE(id.GetLargUnit(), 1400);
    QCOMPARE(viste.GetColonna(3912).GetDescrizione(), QStringLiteral("Filey type"));
}

void FFileListingTest::parametersAsXml()
{
    FFileListing_Parametri p;
    const QDomNode xml = p.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("FFileListing_Parametri"));
    QCOMPARE(xml.firstChild().nodeName(), QStringLiteral("baseDirectory"));
    QCOMPARE(xml.lastChild().nodeName(), QStringLiteral("ParametriDlgCC_default"));

    FFileListing_Parametri q;
    // The start value shows that reading really overwrites: p has an empty directory, its element
    // is present in the XML, and so /kept must disappear. Only a missing element leaves the old
    // value, as the last case shows.
    q.baseDirectory = QStringLiteral("/kept");
    q.FromXml(xml);
    QVERIFY(q.baseDirectory.isEmpty());

    // A node without the record's element is read as the element itself.
    QDomDocument doc;
    QDomElement nudo = doc.createElement(QStringLiteral("any"));
    QDomElement base = doc.createElement(QStringLiteral("baseDirectory"));
    base.appendChild(doc.createTextNode(QStringLiteral("/x/y")));
    nudo.appendChild(base);
    q.FromXml(nudo);
    QCOMPARE(q.baseDirectory, QStringLiteral("/x/y"));
    // Without the element the directory stays.
    q.FromXml(doc.createElement(QStringLiteral("FFileListing_Parametri")));
    QCOMPARE(q.baseDirectory, QStringLiteral("/x/y"));
}

void FFileListingTest::smallTree()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    QTemporaryDir dir;
    const QString base = dir.path();
    // The suffix in capitals is expected in lower case in 3902, while the name in 3900 keeps its
    // spelling.
    scrivi(base + QStringLiteral("/a.TXT"), "0123456789");
    scrivi(base + QStringLiteral("/b"), QByteArray());
    // An empty directory still gets a row of its own, with nothing to add up.
    QVERIFY(QDir(base).mkdir(QStringLiteral("s")));
    scrivi(base + QStringLiteral("/t/u/deep.bin"), "xyz");

    lista->parametri.baseDirectory = base;
    lista->ReadFileInfo(lista->parametri);
    const auto righe = righePerPercorso(lista);
    // The base directory itself, a.TXT, b, s, t, t/u and deep.bin.
    QCOMPARE(righe.size(), 7);
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(100), base);

    // Size and count of a directory cover the files directly in it, the tree values everything
    // below. The base has 10 + 0 bytes in 2 files of its own and, with the 3 bytes of deep.bin, 13
    // bytes in 3 files. /t holds no file directly, so only its tree values are filled. A file
    // counts as 1 and repeats its own size as tree size.
    const struct
    {
        const char* percorso;
        const char* tipo;
        const char* suffisso;
        const char* size;
        const char* count;
        const char* sizeTree;
        const char* countTree;
        const char* livello;
    } attesi[] = {
        { "", "2", "", "10", "2", "13", "3", "0" },
        { "/a.TXT", "1", "txt", "10", "1", "10", "1", "1" },
        { "/b", "1", "", "", "1", "", "1", "1" },
        { "/s", "2", "", "", "", "", "", "1" },
        { "/t", "2", "", "", "", "3", "1", "1" },
        { "/t/u", "2", "", "3", "1", "3", "1", "2" },
        { "/t/u/deep.bin", "1", "bin", "3", "1", "3", "1", "3" },
    };
    for (const auto& a : attesi) {
        const QString p = base + QLatin1String(a.percorso);
        QVERIFY2(righe.contains(p), qPrintable(p));
        QCOMPARE(campo(righe, p, 3912), QLatin1String(a.tipo));
        QCOMPARE(campo(righe, p, 3902), QLatin1String(a.suffisso));
        // Zero sizes and counts are stored as empty cells.
        QCOMPARE(campo(righe, p, 3903).toLongLong(), QByteArray(a.size).toLongLong());
        QCOMPARE(campo(righe, p, 3905).toLongLong(), QByteArray(a.count).toLongLong());
        QCOMPARE(campo(righe, p, 3904).toLongLong(), QByteArray(a.sizeTree).toLongLong());
        QCOMPARE(campo(righe, p, 3906).toLongLong(), QByteArray(a.countTree).toLongLong());
        // The level is the depth below the base directory, which is itself level 0; deep.bin under
        // /t/u is at 3.
        QCOMPARE(campo(righe, p, 3913), QLatin1String(a.livello));
        // Column 903 holds a key for the directories while the totals are computed. After a
        // complete run it must be empty again in every row.
        QVERIFY(campo(righe, p, 903).isEmpty());
    }
    QCOMPARE(campo(righe, base + QStringLiteral("/a.TXT"), 3900), QStringLiteral("a.TXT"));
    QCOMPARE(campo(righe, base + QStringLiteral("/a.TXT"), 3901), base);
    QVERIFY(!campo(righe, base + QStringLiteral("/a.TXT"), 3921).isEmpty());
    // No hash was asked for in this run, so the column stays empty.
    QVERIFY(campo(righe, base + QStringLiteral("/a.TXT"), 3923).isEmpty());
    // Owner read and write are bits 0x4000 and 0x2000.
    QVERIFY((campo(righe, base + QStringLiteral("/a.TXT"), 3911).toInt() & 0x6000) == 0x6000);

    // A directory that does not exist empties the table.
    lista->parametri.baseDirectory = base + QStringLiteral("/missing");
    lista->ReadFileInfo(lista->parametri);
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
}

void FFileListingTest::linksHiddenEntriesAndSpecialFiles()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    QTemporaryDir dir;
    const QString base = dir.path();
    scrivi(base + QStringLiteral("/.hidden"), "h");
    scrivi(base + QStringLiteral("/.hdir/in.txt"), "h");
    scrivi(base + QStringLiteral("/real/f.txt"), "data");
    // The first link leads to an existing directory inside the tree, the second to a target that
    // was never created.
    QVERIFY(QFile::link(base + QStringLiteral("/real"), base + QStringLiteral("/link")));
    QVERIFY(QFile::link(base + QStringLiteral("/gone"), base + QStringLiteral("/broken")));
    QCOMPARE(::mkfifo(QFile::encodeName(base + QStringLiteral("/pipe")).constData(), 0600), 0);
    // A socket bound to a name in the folder.
    const int presa = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(presa >= 0);
    // Closes the socket on every way out, including a check that fails and returns early.
    const auto chiudi = qScopeGuard([presa]() { ::close(presa); });
    sockaddr_un indirizzo {};
    indirizzo.sun_family = AF_UNIX;
    const QByteArray nomePresa = QFile::encodeName(base + QStringLiteral("/sock"));
    // The name field of the address is a short fixed array. The strict comparison leaves room for
    // the closing zero, so a long temporary path fails here instead of being cut to another name.
    QVERIFY(size_t(nomePresa.size()) < sizeof indirizzo.sun_path);
    qstrncpy(indirizzo.sun_path, nomePresa.constData(), sizeof indirizzo.sun_path);
    // It is the bind that creates the entry in the directory; the socket alone has no name there.
    QCOMPARE(::bind(presa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo), 0);

    lista->parametri.baseDirectory = base;
    lista->parametri.calculateHash = true;
    lista->ReadFileInfo(lista->parametri);
    const auto righe = righePerPercorso(lista);
    QStringList percorsi = righe.keys();
    percorsi.sort();
    // Hidden entries count; the FIFO, the socket and the broken link are no
    // files or folders and stay out; the link is listed, not followed.
    QCOMPARE(percorsi,
        QStringList({ base, base + "/.hdir", base + "/.hdir/in.txt", base + "/.hidden",
            base + "/link", base + "/real", base + "/real/f.txt" }));
    // The link counts as a directory because its target is one, but it has no tree count since
    // nothing below it is read.
    QCOMPARE(campo(righe, base + "/link", 3912), QStringLiteral("2"));
    QVERIFY(campo(righe, base + "/link", 3906).isEmpty());
    // The hidden files count in their folders' totals.
    QCOMPARE(campo(righe, base, 3905), QStringLiteral("1"));
    // The three files are .hidden, .hdir/in.txt and real/f.txt, with 1 + 1 + 4 = 6 bytes. If the
    // link were followed, f.txt would count twice and give 4 files and 10 bytes.
    QCOMPARE(campo(righe, base, 3906), QStringLiteral("3"));
    QCOMPARE(campo(righe, base, 3904), QStringLiteral("6"));
    QCOMPARE(campo(righe, base + "/.hdir", 3905), QStringLiteral("1"));
    QCOMPARE(campo(righe, base + "/.hidden", 3923), sha("h"));
    const QString hash = campo(righe, base + "/real/f.txt", 3923);
    QCOMPARE(hash.size(), 43);
    QVERIFY(!hash.contains(QLatin1Char('=')));
    QCOMPARE(hash, sha("data"));

    // The hash on its own never opens a FIFO typed as a row, so nothing blocks.
    {
        TipoRiga riga;
        // Reading the directory leaves the pipe out, so its row is added by hand with nothing but
        // the path.
        riga.CampoDatiSet(100, base + QStringLiteral("/pipe"));
        lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    }
    // Works on the rows already in the table without reading the directory again, which is why the
    // added row is still there afterwards.
    lista->CalculateHash();
    QVERIFY(righePerPercorso(lista).contains(base + "/pipe"));
    QVERIFY(campo(righePerPercorso(lista), base + "/pipe", 3923).isEmpty());
    // The second pass over a file that has not changed ends in the same hash.
    QCOMPARE(campo(righePerPercorso(lista), base + "/real/f.txt", 3923), hash);
}

void FFileListingTest::relativePaths()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/b");
    scrivi(base + QStringLiteral("/f"), "1");
    lista->parametri.baseDirectory = base;
    lista->parametri.relativePaths = true;
    lista->ReadFileInfo(lista->parametri);
    // The parent of the base directory is what relative paths leave out. A stored path begins with
    // the name of the base, so /b/f joined to the parent gives the full path again.
    QCOMPARE(lista->parametri.parentDirectory, dir.path());
    const RigaList* righe = lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase);
    QCOMPARE(righe->count(), 2);
    QCOMPARE(righe->at(0)->CampoDatiGetString(100), QStringLiteral("/b"));
    QCOMPARE(righe->at(1)->CampoDatiGetString(100), QStringLiteral("/b/f"));
    QCOMPARE(FFileListing::AbsoluteFilePath(lista->parametri, *righe->at(1)), base + "/f");
    // The total of the base also comes out right when the rows carry shortened paths.
    QCOMPARE(righe->at(0)->CampoDatiGetString(3906), QStringLiteral("1"));
}

void FFileListingTest::cancelledTotalsKeepWhatWasWritten()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    QTemporaryDir dir;
    const QString base = dir.path();
    scrivi(base + QStringLiteral("/a/x"), "12");
    scrivi(base + QStringLiteral("/b/y"), "345");
    scrivi(base + QStringLiteral("/c/z"), "6");
    lista->parametri.baseDirectory = base;
    lista->ReadFileInfo(lista->parametri);
    KDTabDati* tabella = lista->tabFileListing;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // The base, the directories a, b and c, and one file in each: four of the seven rows are
    // directories.
    QCOMPARE(righe->count(), 7);
    // Reads the live rows on each call, so the handler below sees a key as soon as it has been
    // written.
    const auto chiavi = [righe] {
        QStringList out;
        for (int i = 0; i < righe->count(); ++i) {
            if (!righe->at(i)->CampoDatiGetString(903).isEmpty())
                out.append(righe->at(i)->CampoDatiGetString(903));
        }
        return out;
    };
    // The complete run above has removed its keys, so any found later come from the cancelled one.
    QVERIFY(chiavi().isEmpty());

    // Cancelled as soon as the first pass has given a directory its key.
    SteppingWait progresso;
    ScopedManagers managers;
    // The cancellation reaches the calculation through this progress, so it must be in place
    // before the totals start.
    managers.set(&progresso);
    // With the clock jumping a second per question, the state is reported at each step and the
    // handler can stop the run early, in the middle of the first pass.
    QObject::connect(&progresso, &WaitTool::stateChanged, [&] {
        if (!chiavi().isEmpty())
            progresso.Cancel();
    });
    progresso.Start(1);
    // Runs the totals alone on the rows already listed, without reading the directory again.
    lista->ReadFileInfo_CalculateTotals(lista->parametri, tabella);
    progresso.Stop();
    const QStringList rimaste = chiavi();
    // A cancelled run leaves its keys where they are, unlike a complete one.
    QVERIFY(!rimaste.isEmpty());
    for (int i = 0; i < righe->count(); ++i) {
        const QString chiave = righe->at(i)->CampoDatiGetString(903);
        // A key that was written is whole: it is the absolute path of its own row.
        if (!chiave.isEmpty())
            QCOMPARE(chiave, lista->AbsoluteFilePath(lista->parametri, *righe->at(i)));
    }
    // Fewer keys than the four directories shows that the run stopped before the first pass had
    // reached them all.
    QVERIFY(rimaste.size() < 4);
}

void FFileListingTest::directoryChosenOrCancelled()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    auto owned = std::make_unique<Directory>();
    Directory* chooser = owned.get();
    IFileDialogPrompt::Set(std::move(owned));
    QTemporaryDir dir;
    scrivi(dir.path() + QStringLiteral("/x"), "1");
    // The directory set here is only the place where the chooser starts, so it need not exist.
    lista->parametri.baseDirectory = QStringLiteral("/start");
    lista->ReadFileInfo();
    QCOMPARE(chooser->asked, QStringList({ "Select directory|/start" }));
    // Without an answer nothing is read: the table keeps the single row of a new listing and the
    // directory stays as it was.
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
    QCOMPARE(lista->parametri.baseDirectory, QStringLiteral("/start"));
    chooser->answer = dir.path();
    lista->ReadFileInfo();
    // The chosen directory and the file x in it; the row from before is gone.
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->count(), 2);
    QCOMPARE(lista->parametri.baseDirectory, dir.path());
    // Takes the chooser away again, after which chooser is no longer used.
    IFileDialogPrompt::Set(nullptr);
}

void FFileListingTest::directoriesKeptWithTheFile()
{
    ManagerFixture f;
    KivCartella* documento = nullptr;
    FFileListing* lista = nuovaLista(f, &documento);
    QVERIFY(lista);
    QTemporaryDir dir;
    lista->parametri.baseDirectory = dir.path();
    lista->parametri.calculateHash = true;
    lista->ReadFileInfo(lista->parametri);
    const QString path = f.doc(QStringLiteral("listing.ac2"));
    // Has to come before the document is written, so that the directories of the parameters are
    // stored along with the table.
    documento->SysKey_SetSysKeyConValoriVariabili();
    QVERIFY(writeDocumentFile(*documento, path));
    KivCartella* letto = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(letto);
    auto* riletta = qobject_cast<FFileListing*>(letto->GetKivAction());
    QVERIFY(riletta);
    QVERIFY(riletta->tabFileListing);
    QCOMPARE(riletta->parametri.baseDirectory, dir.path());
    // The parent directory is kept even though this run did not use relative paths.
    QCOMPARE(riletta->parametri.parentDirectory, QFileInfo(dir.path()).path());
    // The request for hashes was on when the file was written but does not come back: only the
    // directories are kept, and a reopened listing does not hash until asked again.
    QVERIFY(!riletta->parametri.calculateHash);
    QCOMPARE(riletta->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
}

// A few hundred files in nested folders: every directory's totals equal the
// sums computed here, every hash equals the one computed here, and hashing
// again changes nothing.
void FFileListingTest::generatedTreeTotalsAndHashes()
{
    ManagerFixture f;
    FFileListing* lista = nuovaLista(f);
    QVERIFY(lista);
    QTemporaryDir dir;
    const QString base = dir.path();
    QMap<QString, QByteArray> files;
    // The index alone decides depth, folders and content, so each run builds the same tree. File 7
    // goes 7 % 4 = 3 levels deep, into d1, d0 and d2 from 7, 3 and 2 modulo 3, and holds the digit
    // 7 seven times.
    for (int i = 0; i < 300; ++i) {
        QString percorso = base;
        for (int livello = 0; livello < i % 4; ++livello)
            percorso += QStringLiteral("/d%1").arg((i / (livello + 1)) % 3);
        percorso += QStringLiteral("/f%1.dat").arg(i);
        // Multiples of 17 give empty files, so sizes of zero and the hash of empty content are
        // covered too.
        const QByteArray contenuto = QByteArray::number(i).repeated(i % 17);
        scrivi(percorso, contenuto);
        files.insert(percorso, contenuto);
    }
    lista->parametri.baseDirectory = base;
    lista->parametri.calculateHash = true;
    lista->ReadFileInfo(lista->parametri);
    const auto righe = righePerPercorso(lista);

    // Each pair is the sum of the bytes and the number of files: diretti for the files directly in
    // a folder, albero for those at any depth below it.
    QMap<QString, QPair<long long, long long>> diretti, albero;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString cartella = QFileInfo(it.key()).path();
        diretti[cartella].first += it.value().size();
        diretti[cartella].second += 1;
        // Climbs from the folder of the file up to the base and adds the file at each step. The
        // parent of the base is shorter than the base and no longer starts with it, which ends the
        // loop.
        for (QString c = cartella; c.startsWith(base); c = QFileInfo(c).path()) {
            albero[c].first += it.value().size();
            albero[c].second += 1;
        }
        QCOMPARE(campo(righe, it.key(), 3923), sha(it.value()));
    }
    int cartelle = 0;
    for (auto it = righe.cbegin(); it != righe.cend(); ++it) {
        if (it.value().CampoDatiGetString(3912) != QLatin1String("2"))
            continue;
        ++cartelle;
        // A folder without files of its own is missing from diretti; value() then gives a pair of
        // zeros, which matches the empty cells read as 0.
        QCOMPARE(it.value().CampoDatiGetString(3903).toLongLong(), diretti.value(it.key()).first);
        QCOMPARE(it.value().CampoDatiGetString(3905).toLongLong(), diretti.value(it.key()).second);
        QCOMPARE(it.value().CampoDatiGetString(3904).toLongLong(), albero.value(it.key()).first);
        QCOMPARE(it.value().CampoDatiGetString(3906).toLongLong(), albero.value(it.key()).second);
    }
    // Each folder was created for a file somewhere below it, so albero knows them all and an extra
    // or lost folder row shows up here.
    QCOMPARE(cartelle, albero.size());
    QCOMPARE(righe.size(), files.size() + cartelle);

    lista->CalculateHash();
    // QMap keeps its keys sorted, so firstKey and first belong to the same file.
    QCOMPARE(righePerPercorso(lista).value(files.firstKey()).CampoDatiGetString(3923),
        sha(files.first()));
}

KIVARA_REGISTER_TEST(FFileListingTest)
#include "tst_ffilelisting.moc"
