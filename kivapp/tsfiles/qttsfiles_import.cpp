/*
 * Reads Qt .ts translation files into the texts table, which has one row per message and one block
 * of fields per language. A file is first parsed and checked into a QDomDocument and a file row;
 * its messages are then collected in a separate list and merged into the table. An empty table
 * takes that list as it is; otherwise messages are matched to rows by context and source text, and
 * a live message without a row makes the merge fail. ImportFile, ImportAllFiles and FromTsFile are
 * the ways in, and all three go through the same read and merge steps.
 */
#include "kivapp/tsfiles/qttsfiles.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "kivapp/tsfiles/tiporigatext.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Looks the text up under the fixed context QtTsFiles, which the translation catalogues must use
// too; a text without a translation comes back unchanged.
QString tr(const char* testo)
{
    return QCoreApplication::translate("QtTsFiles", testo);
}

// Empties the list and turns the display on, so that what is listed afterwards belongs to the
// import now starting. The message manager may be missing, which is why it is tested for null here
// and before each message below.
void startMessages(KivCartella* cartella)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->ClearList(cartella, false);
    ToolMgr::msgMgr->SetMsgDisplay(true);
}

void notSynchronised()
{
    IUserPrompt::Get()->Critical(tr("Can't import: Import file not sicronized."));
}

// TS files declare no entities; a file that does is refused before its
// declarations can grow the text.
bool declaresEntities(const QByteArray& bytes)
{
    return bytes.contains("<!ENTITY");
}

} // namespace

// Returns true only for a root element named ts, in any letter case, that has both a language and
// a version. When the file is too big, can't be opened, declares entities or doesn't parse, doc is
// left empty: its root is null, the tag name and attributes are empty, and all these cases end in
// the same message. The row is written only on success.
bool QtTsFiles::ImportSingleFile_ReadXmlDocument(
    const QString& path, QDomDocument& doc, TipoRiga& row)
{
    KivCartella* cartella = GetCartella();
    doc = QDomDocument();
    QFile file(path);
    // The same limit as every other import: a bigger file is refused before
    // the whole tree is built in memory.
    if (file.size() <= TipoFileImporta::MaxFileBytes && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (declaresEntities(bytes) || !doc.setContent(bytes, true))
            doc = QDomDocument();
    }
    const QDomElement root = doc.documentElement();
    const QString lingua = root.attribute(QStringLiteral("language"));
    const QString versione = root.attribute(QStringLiteral("version"));
    if (root.tagName().toLower() == QLatin1String("ts") && !lingua.isEmpty()
        && !versione.isEmpty()) {
        row.CampoDatiSet(QtTsFilesColumns::CD_FILES_LANGUAGE, lingua);
        // Stored relative to the document, because ImportAllFiles turns it back with
        // absoluteFilePath; without a document the path is kept as given.
        row.CampoDatiSet(
            QtTsFilesColumns::CD_FILES_FILE, cartella ? cartella->relativeFilePath(path) : path);
        row.CampoDatiSet(QtTsFilesColumns::CD_FILES_VERSION, versione);
        row.CampoDatiSet(QtTsFilesColumns::CD_FILES_DATE, TipoFile::GetFileTime(path));
        return true;
    }
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(AppMsg::ERR_FILENONVALIDO, -1), path, static_cast<KivCartella*>(nullptr));
    }
    return false;
}

// ReadXml leaves the context name and the sequence number alone, so the values the caller put into
// text beforehand survive.
bool QtTsFiles::ImportSingleFile_AddLanguage_RiempiRiga(
    TipoRigaText& text, const QDomElement& message)
{
    if (message.isNull())
        return false;
    text.ReadXml(message);
    return true;
}

// Blanks one language block in each row of the table. In the first block only the translation type
// and texts go: context and source must stay, as GetSourceKey builds the matching key from them.
// In any other block each field that TipoRigaText covers is written back empty.
void QtTsFiles::ImportSingleFile_AddLanguage_VuotaEsistenti(int ncdBase)
{
    if (!tabTexts)
        return;
    RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga riga = *righe->at(i);
        TipoRigaText testo;
        testo.ConvertFromRiga(riga, ncdBase);
        if (ncdBase == NcdBase) {
            testo.translationType.clear();
            testo.translationText.clear();
            testo.translationText2.clear();
        } else {
            testo = TipoRigaText();
        }
        testo.ConvertToRiga(riga, ncdBase);
        righe->RigaSet(i, riga);
    }
}

// Places one live message in a row with the same key, or returns false so that a later pass can
// try again. Where several rows share the key, the passes get looser: 1 wants the same file name
// and line, 2 the same comment, 3 the same file name, 4 takes any row that isn't obsolete.
bool QtTsFiles::ImportSingleFile_AddLanguage_SetNuoviValori_NonObsolete(
    QMultiMap<QString, int>& keys, RigaList& working, const TipoRiga& imported, int ncdBase,
    int pass)
{
    TipoRigaText messaggio;
    // Imported rows are filled in the first block whatever their language, while the candidates
    // below are read from the block being imported.
    messaggio.ConvertFromRiga(imported, NcdBase);
    if (messaggio.isTypeObsolete())
        return false;
    const QString chiave = messaggio.GetSourceKey();
    if (chiave.isEmpty() || !keys.contains(chiave))
        return false;
    int scelta = -1;
    // The last row left for a key is taken in any pass, without comparing location or comment.
    // With rows 3 and 7 under one key, once 7 is used the next live message with that key gets row
    // 3, even in pass 1.
    if (keys.count(chiave) == 1) {
        scelta = keys.value(chiave);
    } else {
        // For equal keys QMultiMap starts at the value inserted last, and the rows went in by
        // ascending index. Rows 3, 7 and 9 are therefore visited as 9, 7, 3, and pass 4 takes 9
        // unless it is obsolete.
        for (auto it = keys.constFind(chiave); it != keys.cend() && it.key() == chiave; ++it) {
            TipoRigaText candidato;
            const TipoRiga* riga = working.at(it.value());
            if (!riga)
                continue;
            candidato.ConvertFromRiga(*riga, ncdBase);
            if (candidato.isTypeObsolete())
                continue;
            bool adatto = false;
            switch (pass) {
            case 1:
                // The location is the one in the target language's block. Where that block is
                // still blank both values are empty, so the row fits here only a message without a
                // location and otherwise waits for pass 4.
                adatto = candidato.locationFileName == messaggio.locationFileName
                    && candidato.locationLine == messaggio.locationLine;
                break;
            case 2:
                // Two empty comments are equal but prove nothing, so a row without a comment never
                // matches in this pass.
                adatto = !candidato.comment.isEmpty() && candidato.comment == messaggio.comment;
                break;
            case 3:
                adatto = candidato.locationFileName == messaggio.locationFileName;
                break;
            default:
                adatto = true;
                break;
            }
            if (adatto) {
                scelta = it.value();
                break;
            }
        }
    }
    if (scelta < 0)
        return false;
    TipoRiga riga;
    // The row is read, changed and put back because ConvertToRiga writes a single block; the other
    // languages in the same row must keep their values.
    working.RigaGet(scelta, riga);
    messaggio.ConvertToRiga(riga, ncdBase);
    working.RigaSet(scelta, riga);
    // A used row leaves the map, so no second message can land on it.
    keys.remove(chiave, scelta);
    return true;
}

// Runs in pass 5, so an obsolete message gets only a row that the live ones left over. It prefers
// a row that is already obsolete and falls back to the last one visited. The loop has no break and
// visits rows 3, 7 and 9 as 9, 7, 3: if 7 and 9 are obsolete it takes 7, if none is it takes 3.
bool QtTsFiles::ImportSingleFile_AddLanguage_SetNuoviValori_Obsolete(
    QMultiMap<QString, int>& keys, RigaList& working, const TipoRiga& imported, int ncdBase)
{
    TipoRigaText messaggio;
    messaggio.ConvertFromRiga(imported, NcdBase);
    if (!messaggio.isTypeObsolete())
        return false;
    const QString chiave = messaggio.GetSourceKey();
    if (chiave.isEmpty() || !keys.contains(chiave))
        return false;
    int scelta = -1;
    int ultimo = -1;
    for (auto it = keys.constFind(chiave); it != keys.cend() && it.key() == chiave; ++it) {
        ultimo = it.value();
        TipoRigaText candidato;
        if (const TipoRiga* riga = working.at(it.value()))
            candidato.ConvertFromRiga(*riga, ncdBase);
        if (candidato.isTypeObsolete())
            scelta = it.value();
    }
    if (scelta < 0)
        scelta = ultimo;
    TipoRiga riga;
    working.RigaGet(scelta, riga);
    messaggio.ConvertToRiga(riga, ncdBase);
    working.RigaSet(scelta, riga);
    keys.remove(chiave, scelta);
    return true;
}

// Returns true when no live message is left without a row. False has two meanings: the language
// was refused, before any text row was touched, or some messages found no row, in which case the
// matched ones are already written to the table. ImportAllFiles takes these back through the undo
// history, and ImportFile tells the two cases apart with LanguageMap.
bool QtTsFiles::ImportSingleFile_AddLanguage(QDomDocument& doc, TipoRiga& row)
{
    if (!tabTexts)
        return false;
    ncdWordsEnglish = 0;
    const QDomElement root = doc.documentElement();
    const QString linguaFile = root.attribute(QStringLiteral("language"));
    const QString nomeFile = row.CampoDatiGetString(QtTsFilesColumns::CD_FILES_FILE);
    const int righeTesti = tabTexts->GetNrRighe();
    WaitToolAccess progresso(tr("Import file"), righeTesti >= 2 ? 20000 : 5 * righeTesti);

    RigaList importati;
    int sequenza = 1;
    for (QDomElement ctx = root.firstChildElement(QStringLiteral("context")); !ctx.isNull();
         ctx = ctx.nextSiblingElement(QStringLiteral("context"))) {
        const QString contesto = ctx.firstChildElement(QStringLiteral("name")).text();
        for (QDomElement msg = ctx.firstChildElement(QStringLiteral("message")); !msg.isNull();
             msg = msg.nextSiblingElement(QStringLiteral("message"))) {
            progresso.Step();
            TipoRigaText testo;
            testo.contextName = contesto;
            // The number runs on through the whole file and doesn't restart with each context.
            testo.sequenceNumber = QString::number(sequenza++);
            if (!ImportSingleFile_AddLanguage_RiempiRiga(testo, msg))
                continue;
            TipoRiga riga;
            testo.ConvertToRiga(riga, NcdBase);
            importati.AddRiga(riga, true);
        }
    }

    // A refused language adds no file row either.
    const int ncdBase = AddLanguage(linguaFile);
    if (ncdBase <= 0)
        return false;
    AddFile(row);
    RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    // Only a table without messages is taken over whole: a single message
    // of an earlier file must be matched like any other, not overwritten.
    if (righe->count() == 0 || (righe->count() == 1 && righe->at(0)->IsRigaVuota())) {
        *righe = importati;
        tabTexts->SetModified(true);
        tabTexts->NotifyViewResetTable();
        return true;
    }

    // Matching works on this list, and the rows go back into the table one by one at the end. It
    // is taken before the block is blanked, so that candidates still have their old type, comment
    // and location to compare.
    RigaList lavoro = *righe;
    ImportSingleFile_AddLanguage_VuotaEsistenti(ncdBase);
    QMultiMap<QString, int> chiavi;
    // The key comes from the first block whatever language is imported. Rows with equal keys all
    // stay in the map; a row without context or source gets no key and can't be matched.
    for (int i = 0; i < lavoro.count(); ++i) {
        TipoRigaText base;
        base.ConvertFromRiga(*lavoro.at(i), NcdBase);
        const QString chiave = base.GetSourceKey();
        if (!chiave.isEmpty())
            chiavi.insert(chiave, i);
    }
    QSet<int> piazzati;
    // Each pass goes over all messages not yet placed before the next, looser one starts. Obsolete
    // messages are turned down at once in passes 1 to 4, live ones in pass 5.
    for (int pass = 1; pass <= 5; ++pass) {
        for (int i = 0; i < importati.count(); ++i) {
            if (piazzati.contains(i))
                continue;
            progresso.Step();
            const bool fatto = pass <= 4 ? ImportSingleFile_AddLanguage_SetNuoviValori_NonObsolete(
                                   chiavi, lavoro, *importati.at(i), ncdBase, pass)
                                         : ImportSingleFile_AddLanguage_SetNuoviValori_Obsolete(
                                             chiavi, lavoro, *importati.at(i), ncdBase);
            if (fatto)
                piazzati.insert(i);
        }
    }

    int obsolete = 0;
    int senzaRiga = 0;
    const QString lingua = GetLanguage(ncdBase);
    for (int i = 0; i < importati.count(); ++i) {
        if (piazzati.contains(i))
            continue;
        TipoRigaText testo;
        testo.ConvertFromRiga(*importati.at(i), NcdBase);
        // An obsolete message without a row is only counted for the summary below and doesn't make
        // the import fail.
        if (testo.isTypeObsolete()) {
            ++obsolete;
            continue;
        }
        ++senzaRiga;
        // All four texts go in with one arg call, so a source such as 'Page %1' isn't itself taken
        // for a placeholder. The cut to 120 characters comes last and applies to the finished
        // line.
        const QString messaggio
            = QStringLiteral(
                "No text matching for Language: %1 Type:'%2' Context:'%3' Source: '%4'")
                  .arg(lingua, testo.translationType, testo.contextName, testo.sourceText)
                  .left(120);
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(messaggio, nomeFile, tabTexts, -1, 0);
    }
    if (obsolete > 0 && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("Total count for obsolete not matching %1 : "
                                                 "language: %2")
                                      .arg(obsolete)
                                      .arg(linguaFile),
            nomeFile, tabTexts, -1, 0);

    // The table keeps its own counters and names.
    for (int i = 0; i < lavoro.count() && i < righe->count(); ++i)
        righe->RigaSet(i, *lavoro.at(i));
    if (senzaRiga > 0)
        return false;
    tabTexts->SetModified(true);
    tabTexts->NotifyViewResetTable();
    return true;
}

// Returns true if the import may go on, because nothing was edited or because the user agrees. A
// translation counts as edited when it differs from the one read again from the message XML kept
// in the same block; both have their line feeds escaped, so a text of several lines compares
// equal. An empty language checks all blocks.
bool QtTsFiles::Import_CheckModifiche(const QString& language)
{
    startMessages(GetCartella());
    if (!tabTexts)
        return true;
    QList<int> blocchi;
    const QMap<QString, int> lingue = LanguageMap();
    if (language.isEmpty())
        blocchi = lingue.values();
    else
        blocchi << lingue.value(CleanLanguageCode(language), 0);
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    WaitToolAccess progresso(righe->count());
    int modifiche = 0;
    for (int i = 0; i < righe->count(); ++i) {
        progresso.Step();
        for (int n : qAsConst(blocchi)) {
            // A language that the document doesn't have yet maps to 0 and is skipped, so importing
            // it raises no question.
            if (n <= 0)
                continue;
            TipoRigaText cur;
            cur.ConvertFromRiga(*righe->at(i), n);
            TipoRigaText letto;
            // Empty XML doesn't parse and leaves letto blank, so a row without a message in this
            // language counts only if it has a translation all the same.
            letto.ConvertFromXml(cur.messageXml);
            if (cur.translationText != letto.translationText)
                ++modifiche;
        }
    }
    if (modifiche == 0)
        return true;
    return IUserPrompt::Get()->Continue(
        tr("You will loose all %1 changes. Continue?").arg(modifiche), true);
}

bool QtTsFiles::ImportFile(const QString& path)
{
    if (!tabTexts || path.isEmpty())
        return false;
    CreateUndoAll(true);
    startMessages(GetCartella());
    QDomDocument doc;
    TipoRiga riga;
    // A failed read must return before Import_CheckModifiche, which empties the message list again
    // and would remove the reason for the failure.
    if (!ImportSingleFile_ReadXmlDocument(path, doc, riga))
        return false;
    // Asked only after reading, since the language whose changes would be lost is known from the
    // file's root element.
    if (!Import_CheckModifiche(riga.CampoDatiGetString(QtTsFilesColumns::CD_FILES_LANGUAGE)))
        return false;
    if (ImportSingleFile_AddLanguage(doc, riga)) {
        RicalcolaTutto();
        return true;
    }
    // A refused language has its own message and merged nothing.
    const QString lingua = riga.CampoDatiGetString(QtTsFilesColumns::CD_FILES_LANGUAGE);
    if (!LanguageMap().contains(CleanLanguageCode(lingua)))
        return false;
    KivCartella* cartella = GetCartella();
    // The prompt appears only while undo is active; otherwise the result false is the only sign.
    if (cartella && cartella->GetStoriaUndo().isActiveUndo())
        notSynchronised();
    return false;
}

void QtTsFiles::ImportSingleFile()
{
    const QString path = IFileDialogPrompt::Get()->GetOpenFileName(
        QString(), QString(), AppCommonFileTypes(AppCommonFileTypes::AllFiles).FileFilterString());
    if (!path.isEmpty())
        ImportFile(path);
}

// Rebuilds the texts from the files listed in the files table. The question comes before anything
// is emptied, and CreateUndoAll before the clearing, so that UndoOperazione can bring the old
// texts back. The first file merged finds an empty table and is taken over whole, the others are
// matched to it. A failed merge doesn't end the loop, so the message list covers the later files
// too.
void QtTsFiles::ImportAllFiles()
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabTexts || !tabFiles)
        return;
    startMessages(cartella);
    if (!Import_CheckModifiche(QString()))
        return;
    CreateUndoAll(true);
    tabTexts->GetRigheMap(RigaList::ListaBase)->clear();
    tabTexts->NotifyViewResetTable();
    // AddFile runs inside the loop, so the loop goes over a list of its own and not over the one
    // in the table.
    const RigaList file = *tabFiles->GetRigheMap(RigaList::ListaBase);
    WaitToolAccess progresso(tr("Reload all files"), file.count());
    bool fallito = false;
    for (int i = 0; i < file.count(); ++i) {
        progresso.Step();
        const QString nome = file.at(i)->CampoDatiGetString(QtTsFilesColumns::CD_FILES_FILE);
        if (nome.isEmpty())
            continue;
        QDomDocument doc;
        TipoRiga riga;
        if (ImportSingleFile_ReadXmlDocument(cartella->absoluteFilePath(nome), doc, riga)
            && !ImportSingleFile_AddLanguage(doc, riga))
            fallito = true;
    }
    if (!fallito) {
        RicalcolaTutto();
        return;
    }
    if (cartella->GetStoriaUndo().isActiveUndo()) {
        cartella->GetStoriaUndo().UndoOperazione();
        notSynchronised();
    }
}

// Returns a new document holding the file, or null. A document that was created but couldn't
// import the file is released here, so the caller has nothing to clean up after a null.
KivCartella* QtTsFiles::FromTsFile(const QString& fileName)
{
    KivCartMgr* manager = ToolMgr::cartMgr;
    if (!manager || !IsTsFile(fileName))
        return nullptr;
    KivCartella* cartella = manager->CreaKivCartella_ConTabelle(
        OpzioniCreaCartella(CartellaAppDes(410, 100, 100)), false);
    if (!cartella)
        return nullptr;
    // qobject_cast gives null for an action of another class as well as for a missing one, so one
    // test covers both.
    auto* motore = qobject_cast<QtTsFiles*>(cartella->GetKivAction());
    if (!motore || !motore->ImportFile(fileName)) {
        manager->RilasciaKivCartella(cartella, false);
        return nullptr;
    }
    // The opening is not a change the user made.
    cartella->GetStoriaUndo().VuotaUndo();
    return cartella;
}

// Only the last suffix counts: app_it.TS is accepted, app.ts.bak is not. The content is checked
// later, when the file is read.
bool QtTsFiles::IsTsFile(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("ts"), Qt::CaseInsensitive) == 0;
}
