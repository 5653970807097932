/*
 * Writes the texts table out as a TS file for one language or as a CSV glossary of all languages,
 * and sets up new languages. ExportTs asks for the language, ExportTs_Language finds its block,
 * its files row and the target, and ExportTs_Text builds the document with appendContext adding
 * one context at a time. Each message starts from its stored XML and only its translation is
 * altered, so the rest goes out as stored. CreateNewLanguage fills a block and a files row before
 * its closing export, which looks for both. Both formats reach the disk through writeWhole.
 */
#include "kivapp/tsfiles/qttsfiles.h"

#include "base/document/kivcartella.h"
#include "base/export/exporttarget.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "kivapp/tsfiles/tiporigatext.h"
#include "system/xmlserialiser.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>

namespace {

QString tr(const char* testo)
{
    return QCoreApplication::translate("QtTsFiles", testo);
}

void startMessages(KivCartella* cartella)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->ClearList(cartella, false);
}

// Written aside and put in place whole, so a failed write leaves the old
// file as it was.
bool writeWhole(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
    // The stream has a buffer of its own, so it must be flushed before its status is read and
    // before the commit. On a return without commit QSaveFile discards what it has written aside.
    stream.flush();
    if (stream.status() != QTextStream::Ok)
        return false;
    return file.commit();
}

void reportNotWritten(const QString& path)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), path, static_cast<KivCartella*>(nullptr));
}

// Adds only the outer quotes: quotes inside the text must already be doubled, as
// ExportGlossary_ReplaceText does. An empty text gives an empty field without quotes.
QString cell(const QString& text)
{
    return text.isEmpty() ? QString() : QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

void QtTsFiles::ExportTs()
{
    startMessages(GetCartella());
    ListaContCampo lista;
    const QMap<QString, int> lingue = LanguageMap();
    for (auto it = lingue.cbegin(); it != lingue.cend(); ++it) {
        ContCampo voce;
        voce.CampoDatiSet(1, it.key());
        voce.CampoDatiSet(3, it.key());
        lista.AddContCampo(voce);
    }
    IUserPrompt::RichiestaLista richiesta;
    richiesta.messaggio = tr("Choose language to export");
    richiesta.helpId = QStringLiteral("DlgExportTs");
    richiesta.conTestoInput = false;
    QStringList chiavi;
    // A cancelled dialog and an empty choice both end here. The list was filled with the keys of
    // LanguageMap, which is the form of code ExportTs_Language looks up, and only the first chosen
    // one is exported.
    if (!IUserPrompt::Get()->InputBoxLista(richiesta, lista, chiavi) || chiavi.isEmpty())
        return;
    ExportTs_Language(chiavi.first());
}

// Returns true only when the file has been written. An unknown code, a missing files row, a
// cancelled dialog and a refused target give a plain false, while a failed write is also reported
// in the message list.
bool QtTsFiles::ExportTs_Language(QString code)
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabFiles)
        return false;
    // Blocks start at 1100, so 0 can stand for a code that is not in the map.
    const int ncdBase = LanguageMap().value(code, 0);
    if (ncdBase == 0)
        return false;
    // The blocks hold the cleaned code, the languages table the file's own.
    const RigaList* file = tabFiles->GetRigheMap(RigaList::ListaBase);
    const TipoRiga* riga = nullptr;
    // The first matching row wins, and rows without a language are passed over.
    for (int i = 0; i < file->count() && !riga; ++i) {
        const QString lingua = file->at(i)->CampoDatiGetString(QtTsFilesColumns::CD_FILES_LANGUAGE);
        if (!lingua.isEmpty() && CleanLanguageCode(lingua) == code)
            riga = file->at(i);
    }
    if (!riga)
        return false;
    // The row's values are copied out before the dialog opens, so the pointer into the row list is
    // no longer used once the user is choosing.
    const QString path
        = cartella->absoluteFilePath(riga->CampoDatiGetString(QtTsFilesColumns::CD_FILES_FILE));
    const QString version = riga->CampoDatiGetString(QtTsFilesColumns::CD_FILES_VERSION);
    const QString lingua = riga->CampoDatiGetString(QtTsFilesColumns::CD_FILES_LANGUAGE);
    const QString target = IFileDialogPrompt::Get()->GetSaveFileName(
        cartella->GetLocalizedString(AppText(AppText::CAPTION_SALVA_FILE, -1)), path,
        AppCommonFileTypes(AppCommonFileTypes::AllFiles).FileFilterString());
    if (target.isEmpty() || !ExportTarget::Accepts(target, cartella))
        return false;
    if (!writeWhole(target, ExportTs_Text(lingua, ncdBase, version))) {
        reportNotWritten(target);
        return false;
    }
    return true;
}

// Builds the text and touches no file. Contexts follow the order of ContextsList, and the messages
// within one follow the table. Without the texts table the result is a root element with no
// contexts.
QString QtTsFiles::ExportTs_Text(const QString& code, int ncdBase, const QString& version)
{
    QDomDocument doc(QStringLiteral("TS"));
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("TS"));
    root.setAttribute(QStringLiteral("version"), version);
    root.setAttribute(QStringLiteral("language"), code);
    doc.appendChild(root);
    if (!tabTexts)
        return doc.toString(1);
    // The rows of each context gathered once: a file of thousands of
    // contexts must not scan every row for each of them.
    QHash<QString, QList<int>> righeDi;
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    const int ncd = ncdBase + TipoRigaText::OffContextName;
    // If rows 0 and 2 belong to "Main" and row 1 to "Dialog", the hash ends up with 0, 2 under
    // "Main" and 1 under "Dialog".
    for (int i = 0; i < righe->count(); ++i)
        righeDi[righe->at(i)->CampoDatiGetString(ncd)].append(i);
    for (const QString& contesto : ContextsList(ncdBase))
        appendContext(doc, root, contesto, ncdBase, righeDi.value(contesto));
    return doc.toString(1);
}

// Adds a single context by scanning the whole table, where ExportTs_Text groups the rows
// beforehand; both end in appendContext. A name that matches no row still adds a context element
// holding just the name.
void QtTsFiles::ExportTs_Language(
    QDomDocument& doc, QDomElement& root, QString contextName, int ncdBase)
{
    if (!tabTexts)
        return;
    QList<int> indici;
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        if (righe->at(i)->CampoDatiGetString(ncdBase + TipoRigaText::OffContextName) == contextName)
            indici.append(i);
    }
    appendContext(doc, root, contextName, ncdBase, indici);
}

// The texts table must exist and rows must hold valid indexes into it. Neither is checked here;
// both callers test tabTexts first and take the indexes from the table itself.
void QtTsFiles::appendContext(QDomDocument& doc, QDomElement& root, const QString& contextName,
    int ncdBase, const QList<int>& rows)
{
    QDomElement ctx = doc.createElement(QStringLiteral("context"));
    XmlSerialiser::StringToXml(QStringLiteral("name"), contextName, ctx);
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    for (int i : rows) {
        TipoRigaText cur;
        cur.ConvertFromRiga(*righe->at(i), ncdBase);
        QDomDocument scratch;
        // A row whose XML is empty or cannot be parsed has no message to write for this language
        // and is left out.
        if (!scratch.setContent(cur.messageXml))
            continue;
        const QDomElement msg = scratch.documentElement();
        TipoRigaText file;
        file.ConvertFromXml(msg);
        // The message belongs to the scratch document, so a copy owned by doc is made, with true
        // to bring its child elements along.
        QDomElement el = doc.importNode(msg, true).toElement();
        // The comparisons below use the texts as the cells hold them; the unescaped forms are only
        // for writing.
        const QString tr1 = TipoRigaText::UnescapeLineFeeds(cur.translationText);
        const QString tr2 = TipoRigaText::UnescapeLineFeeds(cur.translationText2);
        if (cur.numerus.isEmpty()) {
            // A type changed alone must reach the file too.
            if (cur.translationText != file.translationText
                || cur.translationType != file.translationType) {
                // The old element is replaced whole, so that its type does not linger: when
                // "unfinished" has been cleared in the cell, the new element gets no type
                // attribute. A message without differences keeps the element it had.
                el.removeChild(el.firstChildElement(QStringLiteral("translation")));
                QDomElement t = XmlSerialiser::StringToXml(QStringLiteral("translation"), tr1, el)
                                    .toElement();
                if (!cur.translationType.isEmpty())
                    t.setAttribute(QStringLiteral("type"), cur.translationType);
            }
        } else if (cur.numerus == QLatin1String("yes")) {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(
                    tr("Numerusform found (program has not been tested for this case)"),
                    static_cast<KivCartella*>(nullptr));
            // With plural forms the element is edited in place, not rebuilt, so numerusform
            // children after the second stay as they are.
            QDomElement t = el.firstChildElement(QStringLiteral("translation"));
            if (!t.isNull()) {
                if (!cur.translationType.isEmpty())
                    t.setAttribute(QStringLiteral("type"), cur.translationType);
                else
                    t.removeAttribute(QStringLiteral("type"));
                // The form is passed by value, but a QDomElement is a handle to its node, so the
                // tree itself changes. A form the message does not have arrives null and is
                // skipped.
                const auto setText = [&doc](QDomElement form, const QString& testo) {
                    if (form.isNull())
                        return;
                    // The old content goes first, or the new text would be added to it. An empty
                    // translation leaves the form element empty.
                    while (!form.firstChild().isNull())
                        form.removeChild(form.firstChild());
                    if (!testo.isEmpty())
                        form.appendChild(doc.createTextNode(testo));
                };
                const QDomElement primo = t.firstChildElement(QStringLiteral("numerusform"));
                setText(primo, tr1);
                setText(primo.nextSiblingElement(QStringLiteral("numerusform")), tr2);
            }
        }
        ctx.appendChild(el);
    }
    root.appendChild(ctx);
}

// Reduces a text to its glossary form. "Menu;&Open..." has one separator, so the part after it is
// kept, then the mark before the letter and the dots go, leaving "Open". With three or more
// separators the text is not cut.
QString QtTsFiles::ExportGlossary_ReplaceText(QString text)
{
    const int separatori = text.count(QLatin1Char(';'));
    if (separatori == 1 || separatori == 2)
        text = text.mid(text.lastIndexOf(QLatin1Char(';')) + 1);
    const int e = text.indexOf(QLatin1Char('&'));
    // Only the first ampersand is looked at, and it stays when no letter follows: "Drag & drop"
    // keeps its own.
    if (e >= 0 && e + 1 < text.size()) {
        const QChar dopo = text.at(e + 1);
        const bool lettera = (dopo >= QLatin1Char('A') && dopo <= QLatin1Char('Z'))
            || (dopo >= QLatin1Char('a') && dopo <= QLatin1Char('z'))
            || (dopo.unicode() > 127 && dopo.isLetter());
        if (lettera)
            text.remove(e, 1);
    }
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    text.remove(QLatin1String("..."));
    return text;
}

void QtTsFiles::ExportGlossary()
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabTexts)
        return;
    const QString target = IFileDialogPrompt::Get()->GetSaveFileName(
        cartella->GetLocalizedString(AppText(AppText::CAPTION_SALVA_FILE, -1)), QString(),
        AppCommonFileTypes(AppCommonFileTypes::Csv).FileFilterString());
    if (target.isEmpty() || !ExportTarget::Accepts(target, cartella))
        return;
    startMessages(cartella);
    const QMap<QString, int> lingue = LanguageMap();
    QStringList righeCsv;
    QStringList intestazione { cell(QStringLiteral("en")) };
    for (auto it = lingue.cbegin(); it != lingue.cend(); ++it)
        intestazione << cell(QString(it.key()).replace(QLatin1Char('_'), QLatin1Char('-')));
    righeCsv << intestazione.join(QLatin1Char(','));
    QSet<QString> fatte;
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    // Without languages the loop does not run and the file holds only the header line.
    for (int i = 0; i < righe->count() && !lingue.isEmpty(); ++i) {
        QString sorgente;
        bool salta = false;
        QStringList valori;
        // The header was built from the same map in the same order, so each value falls under its
        // language.
        for (int n : lingue) {
            TipoRigaText cur;
            cur.ConvertFromRiga(*righe->at(i), n);
            // The source is taken from the first language that has one, since a message can be
            // missing from some blocks.
            if (sorgente.isEmpty())
                sorgente = ExportGlossary_ReplaceText(cur.sourceText);
            // Being obsolete in one language is enough to drop the row for all of them.
            if (cur.isTypeObsolete()) {
                salta = true;
                valori << QString();
            } else {
                valori << ExportGlossary_ReplaceText(cur.translationText);
            }
        }
        // Sources are compared in reduced form, so "&Open" and "Open..." are one entry; the first
        // row wins and the translations of later ones are not written. Sources of fewer than two
        // characters are left out.
        if (salta || sorgente.size() < 2 || fatte.contains(sorgente))
            continue;
        fatte.insert(sorgente);
        QStringList celle { cell(sorgente) };
        for (const QString& valore : qAsConst(valori))
            celle << cell(valore);
        righeCsv << celle.join(QLatin1Char(','));
    }
    QString testo;
    for (const QString& riga : qAsConst(righeCsv))
        testo += riga + QLatin1String("\r\n");
    if (!writeWhole(target, testo))
        reportNotWritten(target);
}

void QtTsFiles::CreateNewLanguage()
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabTexts || !tabFiles)
        return;
    QString code;
    if (!IUserPrompt::Get()->InputText(tr("Insert language name"), code) || code.isEmpty())
        return;
    // The test uses the cleaned code, because that is the form the map's keys have.
    if (LanguageMap().contains(CleanLanguageCode(code))) {
        addMessage(tr("Language exist already"), code);
        return;
    }
    // The undo step has to come before AddLanguage and the row writes, ahead of the first change
    // to the tables.
    CreateUndoAll(true);
    const int base = AddLanguage(code);
    if (base <= 0)
        return;
    RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga riga = *righe->at(i);
        TipoRigaText testo;
        // The first block is the template. Its fields are read, the translations and locations
        // emptied, and the result is written to the columns from base on, so the first language
        // keeps its own values.
        testo.ConvertFromRiga(riga, NcdBase);
        testo.translationText.clear();
        testo.translationText2.clear();
        testo.locationFileName.clear();
        testo.locationLine.clear();
        // Obsolete messages keep their type and do not turn up as work to do. The others become
        // unfinished, even where the first language has them translated.
        if (!testo.isTypeObsolete())
            testo.translationType = QStringLiteral("unfinished");
        testo.ConvertToRiga(riga, base);
        righe->RigaSet(i, riga);
    }
    // A Languages row, so that the closing export has a file to propose.
    const RigaList* file = tabFiles->GetRigheMap(RigaList::ListaBase);
    QString cartellaFile;
    QString version;
    // The first files row with a name supplies the folder and the version. With "lang/app_it.ts"
    // and the code "fr" the proposed file is "lang/kiv8000_fr.ts"; with no folder or no such row
    // it is the bare name.
    for (int i = 0; i < file->count(); ++i) {
        const QString nome = file->at(i)->CampoDatiGetString(QtTsFilesColumns::CD_FILES_FILE);
        if (nome.isEmpty())
            continue;
        cartellaFile = QFileInfo(nome).path();
        version = file->at(i)->CampoDatiGetString(QtTsFilesColumns::CD_FILES_VERSION);
        break;
    }
    const QString nomeFile = QStringLiteral("kiv8000_") + code + QStringLiteral(".ts");
    TipoRiga lingua;
    lingua.CampoDatiSet(QtTsFilesColumns::CD_FILES_FILE,
        cartellaFile.isEmpty() || cartellaFile == QLatin1String(".")
            ? nomeFile
            : QDir(cartellaFile).filePath(nomeFile));
    lingua.CampoDatiSet(QtTsFilesColumns::CD_FILES_LANGUAGE, code);
    lingua.CampoDatiSet(QtTsFilesColumns::CD_FILES_VERSION, version);
    // This must come before the export, which gives up when no files row has the language.
    AddFile(lingua);
    // The rows were set straight into the row list, so the modified flag and the refresh of the
    // views are handled here, once for the whole table.
    tabTexts->SetModified(true);
    tabTexts->NotifyViewResetTable();
    ExportTs_Language(CleanLanguageCode(code));
}
