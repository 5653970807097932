/*
 * Keeps the derived columns of the texts table in step with the translations and reports on them.
 * A field change reaches ChangeNotifyAfterTabTexts, which reads the row, compares each language's
 * translation with the stored message XML and with the source, and writes the row back.
 * RecuperaInfo shows the check message stored there, but works out the reason not to translate
 * afresh from the parameters table. RicalcolaTutto sends a notification for each row, and
 * DeleteObsolete removes the rows that no language still uses.
 */
#include "kivapp/tsfiles/qttsfiles.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "kivapp/tsfiles/tiporigatext.h"

#include <QCoreApplication>

namespace {

// Overlapping occurrences: four dots hold "..." twice.
int countOverlapping(const QString& text, const QString& token)
{
    int n = 0;
    for (int at = text.indexOf(token); at >= 0; at = text.indexOf(token, at + 1))
        ++n;
    return n;
}

// Stands for an empty original, because an empty changed-from cell already means that nothing has
// changed.
const QString& originalEmpty()
{
    static const QString testo = QStringLiteral(">original empty");
    return testo;
}

} // namespace

bool QtTsFiles::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    if (posizione.nrTabella == IdTexts)
        ChangeNotifyAfterTabTexts(posizione);
    return true;
}

// The override leaves the value as typed and does not call the base class.
void QtTsFiles::ChangeNotifyTestValore_Pulisci(const TabDatiPosition&, QString&) { }

// Lists the tokens whose number differs between the two texts; their position does not matter.
// "Apri %1" against "&Open %1..." gives ">... >&". The search is plain text, so "%10" also counts
// as one "%1".
QString QtTsFiles::CheckTranslation(const QString& translation, const QString& source)
{
    static const QStringList tokens { QStringLiteral(";"), QStringLiteral("..."),
        QStringLiteral("&"), QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3"),
        QStringLiteral("%4"), QStringLiteral("%5"), QStringLiteral("%6"), QStringLiteral("%7"),
        QStringLiteral("%8"), QStringLiteral("%9") };
    QStringList lista;
    for (const QString& token : tokens) {
        if (countOverlapping(translation, token) != countOverlapping(source, token))
            lista << QLatin1Char('>') + token;
    }
    return lista.join(QLatin1Char(' '));
}

// A change in one column recalculates all language blocks of the row. The work is done on riga,
// and a row that cannot be read ends the method before anything is written.
void QtTsFiles::ChangeNotifyAfterTabTexts(const TabDatiPosition& posizione)
{
    if (!tabTexts)
        return;
    TipoRiga riga;
    if (!tabTexts->RigaGet(posizione.nrRiga, riga))
        return;
    TipoRigaText base;
    base.ConvertFromRiga(riga, NcdBase);
    // The rules are matched once, against the context and source of the first block, and the
    // answer is used for all languages of the row.
    const QString dnt = TextDoNotTranlate(base.contextName, base.sourceText);
    const QMap<QString, int> lingue = LanguageMap();
    for (int n : lingue) {
        TipoRigaText cur;
        cur.ConvertFromRiga(riga, n);
        TipoRigaText file;
        // The message XML holds what the file said and is the reference for both changed-from
        // columns. They are cleared before each comparison, so a translation set back to the
        // file's text counts as unchanged again.
        file.ConvertFromXml(cur.messageXml);
        cur.translationText1ChangedFrom.clear();
        if (cur.translationText != file.translationText)
            cur.translationText1ChangedFrom
                = file.translationText.isEmpty() ? originalEmpty() : file.translationText;
        // The second form follows the rule of the first.
        cur.translationText2ChangedFrom.clear();
        if (cur.numerus == QLatin1String("yes") && cur.translationText2 != file.translationText2)
            cur.translationText2ChangedFrom
                = file.translationText2.isEmpty() ? originalEmpty() : file.translationText2;
        // An empty translation of a non-empty source is not compared, since its tokens would all
        // be reported; it gets a message only when a do-not-translate rule applies. Two empty
        // texts are compared and give no message.
        if (!cur.translationText.isEmpty() || cur.sourceText.isEmpty())
            cur.checkMessage = CheckTranslation(cur.translationText, cur.sourceText);
        else
            cur.checkMessage = dnt.isEmpty() ? QString() : QStringLiteral("translation was empty");
        cur.ConvertToRiga(riga, n);
    }
    // Straight into the row list: the table's hooks would start this again.
    tabTexts->GetRigheMap(RigaList::ListaBase)->RigaSet(posizione.nrRiga, riga);
    // Writing past the hooks means that the views have to be told here.
    tabTexts->NotifyViewRowsDataChanged(posizione.nrRiga, 1);
}

// The first matching parameter row wins. Its id is both the answer and the reason RecuperaInfo
// shows; an empty string means that no rule applies, or that there is no parameters table.
QString QtTsFiles::TextDoNotTranlate(const QString& contextName, const QString& sourceText) const
{
    if (!tabParameters)
        return QString();
    const RigaList* righe = tabParameters->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        const QString id = riga->CampoDatiGetString(QtTsFilesColumns::CD_PARAMETERS_ID);
        const QString contesto = riga->CampoDatiGetString(QtTsFilesColumns::CD_PARAMETERS_CONTEXT);
        if (id == QLatin1String("doNotTranslateContext") && contesto == contextName)
            return id;
        // A text rule without a context applies in all contexts, one with a context only there.
        // The text must be equal in full, including case.
        if (id == QLatin1String("doNotTranslateText")
            && riga->CampoDatiGetString(QtTsFilesColumns::CD_PARAMETERS_VALUE) == sourceText
            && (contesto.isEmpty() || contesto == contextName))
            return id;
    }
    return QString();
}

void QtTsFiles::DeleteObsolete()
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabTexts)
        return;
    const QMap<QString, int> lingue = LanguageMap();
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    // Indexes are collected first and deleted in one call, so that no row moves during the scan.
    QList<int> obsolete;
    for (int i = 0; i < righe->count(); ++i) {
        bool vivo = false;
        for (int n : lingue) {
            TipoRigaText cur;
            cur.ConvertFromRiga(*righe->at(i), n);
            // One language with a message that is not obsolete is enough to keep the row. A block
            // with empty XML has no message and cannot keep it.
            if (!cur.messageXml.isEmpty() && !cur.isTypeObsolete()) {
                vivo = true;
                break;
            }
        }
        if (!vivo)
            obsolete << i;
    }
    if (!obsolete.isEmpty())
        cartella->TabDatiRigheDeleteConUndoEConNotify(tabTexts, obsolete, true, nullptr);
}

void QtTsFiles::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (posizione.nrTabella != IdTexts || !tabTexts)
        return;
    // The empty line below the last row reads as an empty row: its lines show
    // with empty values.
    TipoRiga riga;
    tabTexts->RigaGet(posizione.nrRiga, riga);
    TipoRigaText cur;
    const int blocco = GetNcdLanguage(posizione.nrColonna);
    // Outside the language blocks cur stays empty, so the lines drawn from it show empty values.
    // The do-not-translate check still works there, because it reads the first block.
    if (blocco > 0)
        cur.ConvertFromRiga(riga, blocco);
    TipoRigaText base;
    base.ConvertFromRiga(riga, NcdBase);
    TipoRigaText letto;
    letto.ConvertFromXml(cur.messageXml);
    const auto tr
        = [](const char* testo) { return QCoreApplication::translate("QtTsFiles", testo); };
    const QString motivo = TextDoNotTranlate(base.contextName, base.sourceText);
    if (!motivo.isEmpty())
        info.AddValueWarning(tr("Do not translate"), motivo);
    if (!cur.checkMessage.isEmpty())
        info.AddValueWarning(tr("Check"), cur.checkMessage);
    if (letto.translationText != cur.translationText)
        info.AddValueWarning(tr("Original"), letto.translationText);
    if (!cur.comment.isEmpty())
        info.AddValueWarning(tr("Comment"), cur.comment);
    if (!cur.extraComment.isEmpty())
        info.AddValueWarning(tr("Extra comment"), cur.extraComment);
    const QString vuoto;
    info.AddValueInfo(tr("Context"), cur.contextName, vuoto, vuoto, vuoto, vuoto, vuoto);
    info.AddValueInfo(tr("File"), cur.locationFileName, vuoto, vuoto, vuoto, vuoto, vuoto);
    info.AddValueInfo(tr("Type"), cur.translationType, vuoto, vuoto, vuoto, vuoto, vuoto);
    info.AddValueInfo(tr("Source"), cur.sourceText, vuoto, vuoto, vuoto, vuoto, vuoto);
    if (!cur.translationText2.isEmpty())
        info.AddValueInfo(
            tr("Translation2"), cur.translationText2, vuoto, vuoto, vuoto, vuoto, vuoto);
}

void QtTsFiles::RicalcolaTutto()
{
    if (!tabTexts)
        return;
    WaitToolAccess progresso(
        QCoreApplication::translate("QtTsFiles", "Recalculate"), tabTexts->GetNrRighe());
    for (int i = 0; i < tabTexts->GetNrRighe(); ++i) {
        progresso.Step();
        ChangeNotifyRigaAfter(IdTexts, i, TabDatiPosition::SourceRicalcola);
    }
}
