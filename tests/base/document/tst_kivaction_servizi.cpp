/*
 * Checks two services of the base KivAction on a real document: finding the favourites list that
 * belongs to a command, and exporting to a file from command parameters. Document builds a small
 * document in a temporary folder, can store export settings in it and runs exports through
 * ArchiviaParam. The target comes from the command line, from stored settings when the command
 * asks for them, or from the document's own name. Each test gets a new message manager from
 * init(), and the failing exports are judged by their messages as well as by the files left on
 * disk.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/import/cmdexecute_param.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The C locale keeps descriptions and messages the same on every machine, as the tests compare
// them literally.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.lingua = QLocale::c();
    return o;
}

// A document with one saved table in a folder of its own.
struct Document
{
    explicit Document(const QString& folder)
        : cartella(options())
    {
        // Installs a plain KivAction, so the tests see the base services and not overrides of an
        // engine for some document type.
        cartella.SetKivAction(new KivAction(&cartella, options()));
        cartella.SysKey_CreateUnit();
        // The number 103 returns in ids such as "EstraiRighe_103", which the action resolves to
        // the name of this table.
        auto* table = new KDTabDati(&cartella, 103);
        table->SetName(QStringLiteral("Transactions"));
        table->SetSalvaConRighe(true);
        // The view has one column, Description, so the single row is exported as ["coffee"], the
        // text the tests search for.
        ColonnaList view;
        view.SetNrVista(1);
        view.append(TipoColonna(QStringLiteral("Description"), 1012, TipoDefCampo(TVC_TESTO), 100));
        table->GetVisteList().SetVista(view);
        TipoRiga row;
        row.CampoDatiSet(1012, QStringLiteral("coffee"));
        table->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
        cartella.AddKivDataUnit(table);
        // Gives the document a folder without saving it: default file names and relative stored
        // names are resolved from here.
        cartella.PathCartella_SetDefault(folder);
    }

    // Stores the default export favourite of the format with a file name.
    void storeFavourite(int format, const QString& fileName)
    {
        ConvertTo_Parametri record(format, &cartella, nullptr);
        record.InitValues();
        record.csFileName = fileName;
        record.shellExecute = true;
        // The list is a working copy. The change reaches the document, where a later export looks
        // for it, only through Salva.
        IPreferiti preferiti = cartella.GetKivAction()->Archivia_Preferiti(format);
        QVERIFY(preferiti.SetParametriPreferito(
            QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), record));
        preferiti.Salva(false);
    }

    // The file an export without a file name writes in `folder`.
    QString defaultFile(const QString& folder, const QString& suffix) const
    {
        // Only the last extension of the document's save name is replaced: "name.abc" with suffix
        // ".jcsv" gives "name.jcsv". The base name is asked from the document, so the tests need
        // not know it.
        return QDir(folder).filePath(
            QFileInfo(cartella.GetNomePerSalvataggio(true)).completeBaseName() + suffix);
    }

    // The map must be filled before ExtractParameters_SetVariable, which reads it, and both must
    // come before the export. In the tests cmd_p2 is the format, cmd_p1 the target file, and
    // export_use_param asks for the stored settings.
    bool exportWith(const QMap<QString, QString>& parameters)
    {
        CmdExecute_param param;
        param.parameters = parameters;
        param.ExtractParameters_SetVariable();
        return cartella.GetKivAction()->ArchiviaParam(param);
    }

    KivCartella cartella;
};

// A file that cannot be opened reads as empty, so a check for expected content fails instead of
// needing a separate test for existence.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves the function with a bare return. That ends only this helper:
// the failure is recorded, but the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class KivActionServiziTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportFavourites_data();
    void exportFavourites();
    void extractAndSortFavourites_data();
    void extractAndSortFavourites();
    void favouritesById_data();
    void favouritesById();
    void exportFormatMatchedExactly();
    void exportToCommandLineName();
    void exportDefaultNameInDocumentFolder();
    void storedNameInsideFolderIsUsed();
    void storedNameOutsideFolderIsRefused_data();
    void storedNameOutsideFolderIsRefused();
    void savedSettingsOfTheOtherFormatReplaceNoFile_data();
    void savedSettingsOfTheOtherFormatReplaceNoFile();
    void failedExportKeepsOldFile();
    void unwritableFileReportsMessage();

private:
    QStringList messageTexts() const;

    // Owned here; managers only receives the raw pointer, so it has to let go first.
    std::unique_ptr<MsgMgr> messages;
    ScopedManagers managers;
};

// A new manager for each test makes the message list start empty, which the checks for exactly one
// message rely on.
void KivActionServiziTest::init()
{
    messages = std::make_unique<MsgMgr>();
    messages->SetTestMode(true);
    managers.set(messages.get());
}

void KivActionServiziTest::cleanup()
{
    // Order matters: the registration is undone first, so that nothing still refers to the manager
    // when it is destroyed.
    managers.restore();
    messages.reset();
}

// Gives the texts only. The value that goes with a message, such as a path, has to be read from
// the list itself, as unwritableFileReportsMessage does.
QStringList KivActionServiziTest::messageTexts() const
{
    QStringList out;
    for (const TipoMessaggio& m : messages->GetListaMessaggi())
        out << m.testo;
    return out;
}

// The formats are given as plain numbers, which pins their values along with the ids. Html is the
// only one whose description has no "Export" in front.
void KivActionServiziTest::exportFavourites_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("description");
    QTest::newRow("html") << 1 << QStringLiteral("ArchiviaHtml") << QStringLiteral("Html");
    QTest::newRow("ods") << 7 << QStringLiteral("ArchiviaOds") << QStringLiteral("ExportOds");
    QTest::newRow("xml") << 2 << QStringLiteral("ArchiviaXml") << QStringLiteral("ExportXml");
    QTest::newRow("excel") << 3 << QStringLiteral("ArchiviaExcel") << QStringLiteral("ExportExcel");
    QTest::newRow("pdf") << 5 << QStringLiteral("ArchiviaPdf") << QStringLiteral("ExportPdf");
    QTest::newRow("jcsv") << 9 << QStringLiteral("ArchiviaJCsv") << QStringLiteral("ExportJCsv");
}

void KivActionServiziTest::exportFavourites()
{
    QFETCH(int, format);
    QFETCH(QString, id);
    QFETCH(QString, description);
    QTemporaryDir dir;
    Document doc(dir.path());
    const IPreferiti preferiti = doc.cartella.GetKivAction()->Archivia_Preferiti(format);
    QCOMPARE(preferiti.Id(), id);
    QCOMPARE(preferiti.Descrizione(), description);
}

// "id" is what is asked for and "listId" what the list must answer to; they differ where the
// request is not a known id.
void KivActionServiziTest::extractAndSortFavourites_data()
{
    QTest::addColumn<bool>("extract");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("listId");
    QTest::addColumn<QString>("description");
    QTest::newRow("extract plain") << true << QStringLiteral("EstraiRighe")
                                   << QStringLiteral("EstraiRighe") << QStringLiteral("Extract");
    // The number after the underscore is looked up as a table: 103 gives "Extract_Transactions".
    QTest::newRow("extract table")
        << true << QStringLiteral("EstraiRighe_103") << QStringLiteral("EstraiRighe_103")
        << QStringLiteral("Extract_Transactions");
    // No table has this number, so the description keeps the number itself and the list can still
    // be used.
    QTest::newRow("extract no table")
        << true << QStringLiteral("EstraiRighe_999") << QStringLiteral("EstraiRighe_999")
        << QStringLiteral("Extract_999");
    // An id without the expected beginning falls back to the plain list rather than to an empty
    // one.
    QTest::newRow("extract other id") << true << QStringLiteral("Other")
                                      << QStringLiteral("EstraiRighe") << QStringLiteral("Extract");
    QTest::newRow("sort table") << false << QStringLiteral("OrdinaRighe_103")
                                << QStringLiteral("OrdinaRighe_103")
                                << QStringLiteral("Sort_Transactions");
    QTest::newRow("sort plain") << false << QStringLiteral("x") << QStringLiteral("OrdinaRighe")
                                << QStringLiteral("Sort");
}

void KivActionServiziTest::extractAndSortFavourites()
{
    QFETCH(bool, extract);
    QFETCH(QString, id);
    QFETCH(QString, listId);
    QFETCH(QString, description);
    QTemporaryDir dir;
    Document doc(dir.path());
    KivAction* action = doc.cartella.GetKivAction();
    const IPreferiti preferiti
        = extract ? action->EstraiRighe_Preferiti(id) : action->OrdinaRighe_Preferiti(id);
    QCOMPARE(preferiti.Id(), listId);
    QCOMPARE(preferiti.Descrizione(), description);
    // Only extraction gives the default favourite a text of its own; nothing is checked for
    // sorting.
    if (extract)
        QCOMPARE(preferiti.GetDescrPreferitoDefault(), QStringLiteral("Same content"));
}

// Unlike the two direct calls above, the lookup by id has no fallback: an unknown id gives a list
// whose id and description are empty.
void KivActionServiziTest::favouritesById_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("listId");
    QTest::addColumn<QString>("description");
    QTest::newRow("extract") << QStringLiteral("EstraiRighe_103")
                             << QStringLiteral("EstraiRighe_103")
                             << QStringLiteral("Extract_Transactions");
    QTest::newRow("sort") << QStringLiteral("OrdinaRighe") << QStringLiteral("OrdinaRighe")
                          << QStringLiteral("Sort");
    QTest::newRow("labels") << QStringLiteral("RubricaStampaEtichette")
                            << QStringLiteral("RubricaStampaEtichette") << QStringLiteral("Label");
    QTest::newRow("label formats")
        << QStringLiteral("RubricaFormatiEtichette") << QStringLiteral("RubricaFormatiEtichette")
        << QStringLiteral("Label");
    // Ids are compared with case, so a lower-case spelling is unknown.
    QTest::newRow("lower case") << QStringLiteral("estrairighe") << QString() << QString();
    // The export favourites are no id of the base engine.
    for (const char* esportazione :
        { "ArchiviaHtml", "ArchiviaXml", "ArchiviaExcel", "ArchiviaPdf", "ArchiviaJCsv",
            "ArchiviaOds" })
        QTest::newRow(esportazione) << QString::fromLatin1(esportazione) << QString() << QString();
    QTest::newRow("labels lower") << QStringLiteral("rubricastampaetichette") << QString()
                                  << QString();
}

void KivActionServiziTest::favouritesById()
{
    QFETCH(QString, id);
    QFETCH(QString, listId);
    QFETCH(QString, description);
    QTemporaryDir dir;
    Document doc(dir.path());
    const IPreferiti preferiti = doc.cartella.GetKivAction()->PreferitiGetParam(id);
    QCOMPARE(preferiti.Id(), listId);
    QCOMPARE(preferiti.Descrizione(), description);
}

void KivActionServiziTest::exportFormatMatchedExactly()
{
    QTemporaryDir dir;
    Document doc(dir.path());
    // The name ends in .xls, but the format is taken from cmd_p2 alone, and "Excel" with a capital
    // is not a known format.
    const QString target = dir.filePath(QStringLiteral("out.xls"));
    QVERIFY(!doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("Excel") },
        { QStringLiteral("cmd_p1"), target } }));
    // The format is rejected before anything is written, so no empty file may be left.
    QVERIFY(!QFile::exists(target));
    // The format the command named is told, not silently dropped.
    QCOMPARE(messageTexts(),
        QStringList { AppMsg(AppMsg::ERR_ESPORTA_FORMATO, -1)
                          .translate(nullptr)
                          .arg(QStringLiteral("Excel")) });
}

void KivActionServiziTest::exportToCommandLineName()
{
    QTemporaryDir dir;
    // A second folder, unrelated to the document's, so that success shows there is no limit to the
    // document folder for this name.
    QTemporaryDir elsewhere;
    Document doc(dir.path());
    // A name given on the command line is the user's own choice, any folder.
    const QString target = elsewhere.filePath(QStringLiteral("all.jcsv"));
    QVERIFY(doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("jcsv") },
        { QStringLiteral("cmd_p1"), target } }));
    // The header must be the very first line and end in CR LF, whatever the platform.
    const QByteArray written = readAll(target);
    QVERIFY(written.startsWith(R"({"jcsv" : {"version" : "1.0", "encoding":"UTF-8"}})"
                               "\r\n"));
    QVERIFY(written.contains(R"({"table":"Transactions"})"));
    QVERIFY(written.contains(R"(["coffee"])"));
    // The file information is computed but has no item of its own id.
    QVERIFY(!written.contains(R"({"table":"FileInfo"})"));
}

// With neither a file name nor stored settings, the file goes into the document's folder under its
// save name with the suffix of the format.
void KivActionServiziTest::exportDefaultNameInDocumentFolder()
{
    QTemporaryDir dir;
    Document doc(dir.path());
    QVERIFY(doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("jcsv") } }));
    const QString expected = doc.defaultFile(dir.path(), QStringLiteral(".jcsv"));
    QVERIFY2(QFile::exists(expected), qPrintable(expected));
    QVERIFY(readAll(expected).contains(R"(["coffee"])"));
}

void KivActionServiziTest::storedNameInsideFolderIsUsed()
{
    QTemporaryDir dir;
    Document doc(dir.path());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // A relative stored name counts from the document's folder and may go down into a subfolder of
    // it.
    doc.storeFavourite(9, QStringLiteral("sub/stored.jcsv"));
    QVERIFY(doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("jcsv") },
        { QStringLiteral("export_use_param"), QStringLiteral("1") } }));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sub/stored.jcsv"))));
}

void KivActionServiziTest::storedNameOutsideFolderIsRefused_data()
{
    QTest::addColumn<QString>("stored");
    // From the books folder this leads to escape.jcsv in the folder above, which the test checks
    // separately.
    QTest::newRow("parent") << QStringLiteral("../escape.jcsv");
    // The outside folder is temporary and its path unknown while the rows are built, so the test
    // fills in %1.
    QTest::newRow("absolute") << QStringLiteral("%1/escape.jcsv");
    // By its text this path lies inside the folder. Only resolving the link shows that the file
    // would land outside, so a comparison of strings is not enough.
    QTest::newRow("through link") << QStringLiteral("link/escape.jcsv");
    // The folder is not a file in itself, so it is refused like a path outside.
    QTest::newRow("the folder itself") << QStringLiteral(".");
}

// Builds a root with two folders side by side, books for the document and outside, plus a link in
// books that leads to outside. Every stored name must make the export fail and leave no file
// behind.
void KivActionServiziTest::storedNameOutsideFolderIsRefused()
{
    QFETCH(QString, stored);
    QTemporaryDir root;
    const QString docFolder = root.filePath(QStringLiteral("books"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(docFolder) && QDir().mkpath(outside));
    QVERIFY(QFile::link(outside, docFolder + QStringLiteral("/link")));
    if (stored.contains(QLatin1String("%1")))
        stored = stored.arg(outside);

    Document doc(docFolder);
    doc.storeFavourite(9, stored);
    // The parameter has an empty value here: its presence is enough to make the export use the
    // stored settings.
    QVERIFY(!doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("jcsv") },
        { QStringLiteral("export_use_param"), QString() } }));
    // Covers the absolute path and the link, the line below the parent path.
    QVERIFY(QDir(outside).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("escape.jcsv"))));
    const QStringList texts = messageTexts();
    // Exactly one message, and it names the reason, so the user does not get a second, general
    // error on top.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(QStringLiteral("outside")), qPrintable(texts.first()));
}

// The spreadsheet and the page once shared their saved settings: a batch
// export of one with them wrote over the file the other had last written,
// a page the user made replaced by a spreadsheet under its name, without a
// question. Each writes its own file.
void KivActionServiziTest::savedSettingsOfTheOtherFormatReplaceNoFile_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("savedFile");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("written");
    // The first bytes tell the formats apart: an .ods file is a zip archive and starts with "PK",
    // a page starts with "<".
    QTest::newRow("spreadsheet after page") << int(ConvertTo_Parametri::Html)
                                            << QStringLiteral("report.html")
                                            << QStringLiteral("ods") << QByteArray("PK");
    QTest::newRow("page after spreadsheet") << int(ConvertTo_Parametri::Ods)
                                            << QStringLiteral("sheet.ods")
                                            << QStringLiteral("html") << QByteArray("<");
}

// Stores settings for one format, puts a user's file under their name, then exports the other
// format with stored settings switched on and no file name. The user's file must keep its bytes.
void KivActionServiziTest::savedSettingsOfTheOtherFormatReplaceNoFile()
{
    QFETCH(int, saved);
    QFETCH(QString, savedFile);
    QFETCH(QString, format);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    Document doc(dir.path());
    doc.storeFavourite(saved, savedFile);
    const QString users = dir.filePath(savedFile);
    writeAll(users, "the user's own");
    QVERIFY(doc.exportWith({ { QStringLiteral("cmd_p2"), format },
        { QStringLiteral("export_use_param"), QString() } }));
    QCOMPARE(readAll(users), QByteArray("the user's own"));
    // The export has no settings of its own format, so it takes the default name: "ods" as format
    // gives the document's base name with ".ods".
    const QByteArray exported = readAll(doc.defaultFile(dir.path(), QLatin1Char('.') + format));
    QVERIFY2(exported.startsWith(written), exported.left(40).constData());
}

// An export that fails midway must leave an existing target as it was, not truncated or half
// written.
void KivActionServiziTest::failedExportKeepsOldFile()
{
    QTemporaryDir dir;
    Document doc(dir.path());
    const QString target = dir.filePath(QStringLiteral("report.html"));
    writeAll(target, "old content");
    // Cancelled while the rows are written: the export fails after the file
    // was opened.
    WaitTool progress;
    // Declared after progress and therefore destroyed before it.
    ScopedManagers withProgress;
    withProgress.set(&progress);
    // Opens an outer step and cancels it before the export starts, so the export finds the request
    // already made.
    progress.Start(QStringLiteral("outer"), 1);
    progress.Cancel();
    QVERIFY(!doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("xml") },
        { QStringLiteral("cmd_p1"), target } }));
    QCOMPARE(readAll(target), QByteArray("old content"));
    // The old file must also be the only one: no temporary or partial file may stay in the folder.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("report.html") });
}

void KivActionServiziTest::unwritableFileReportsMessage()
{
    QTemporaryDir dir;
    Document doc(dir.path());
    // Neither parent folder exists. The export does not create them, it fails.
    const QString target = dir.filePath(QStringLiteral("missing/folder/out.jcsv"));
    QVERIFY(!doc.exportWith({ { QStringLiteral("cmd_p2"), QStringLiteral("jcsv") },
        { QStringLiteral("cmd_p1"), target } }));
    const QList<TipoMessaggio> list = messages->GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().testo, QStringLiteral("Error: saving to disk not possible"));
    // The path travels in the message's value, apart from the text, so the text stays the same for
    // any file.
    QCOMPARE(list.first().valore, target);
}

KIVARA_REGISTER_TEST(KivActionServiziTest)
#include "tst_kivaction_servizi.moc"
