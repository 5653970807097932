/*
 * Builds the four tables of a translation document and manages the languages of its texts table. A
 * language is a block of BlockSize consecutive column numbers starting at NcdBase, and its code is
 * kept only in the XML name of the block's first column, from which LanguageMap reads it back. The
 * other language methods rest on that map and on offsets within a block. The table pointers are
 * shared by all of this: CreateAllDataUnits sets them for a new document, VerifyLettoTuttoDaFile
 * for one read from a file, and one of the two must run first.
 */
#include "kivapp/tsfiles/qttsfiles.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "kivapp/tsfiles/qttsfilestext.h"
#include "kivapp/tsfiles/tiporigatext.h"

#include <QCoreApplication>
#include <QSet>

#include <memory>

namespace {

const LangModule* languageOf(KivCartella* cartella)
{
    return cartella ? cartella->LangCurrent() : nullptr;
}

TipoColonna tsColumn(int id, const DatiBaseCartella& datiBase)
{
    return QtTsFilesColumns::CreateColonna(
        QtTsFilesColumns::TextId(id), datiBase, ColumnDef::ColumnStyles(), 0, QString());
}

} // namespace

QtTsFiles::QtTsFiles(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(IdTexts);
}

// The position in the list is also the display order, 1 to 4. Without a cartella the tables are
// still made, but added to nothing.
bool QtTsFiles::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    tabTexts = CreateUnitTexts();
    tabFiles = CreateUnitFiles();
    tabChanges = CreateUnitChanges();
    tabParameters = CreateUnitParameters();
    int ordine = 1;
    for (KDTabDati* tabella : { tabTexts, tabFiles, tabChanges, tabParameters }) {
        tabella->SetOrdineVisualizzazione(ordine++);
        if (cartella)
            cartella->AddKivDataUnit(tabella);
    }
    return true;
}

KDTabDati* QtTsFiles::createTable(int id, const TextDef& nome, const QList<int>& colonne)
{
    KivCartella* cartella = GetCartella();
    auto* tabella = new KDTabDati(cartella, id);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetName(TipoNomeCampoCrea(nome, languageOf(cartella)));
    tabella->RigaAppend();
    // The texts table stops here, without columns or view: AddLanguage supplies both with the
    // first language.
    if (colonne.isEmpty())
        return tabella;
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), languageOf(cartella)));
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    for (int ncd : colonne)
        vista.append(tsColumn(ncd, datiBase));
    vista.SetNrVista(1);
    tabella->GetVisteList().AppendColonne(vista);
    tabella->GetVisteList().SetVista(vista);
    tabella->GetVisteList().SetDefaultNrVista(1);
    return tabella;
}

KDTabDati* QtTsFiles::CreateUnitTexts()
{
    return createTable(IdTexts, QtTsFilesText(QtTsFilesText::TAB_TEXTS_NOMETAB, -1), {});
}

KDTabDati* QtTsFiles::CreateUnitFiles()
{
    return createTable(IdFiles, QtTsFilesText(QtTsFilesText::TAB_FILES_NOMETAB, -1),
        QtTsFilesColumns::GetColonneLangs());
}

KDTabDati* QtTsFiles::CreateUnitChanges()
{
    return createTable(IdChanges, QtTsFilesText(QtTsFilesText::TAB_CHANGES_NOMETAB, -1),
        QtTsFilesColumns::GetColonneChanges());
}

KDTabDati* QtTsFiles::CreateUnitParameters()
{
    return createTable(IdParameters, QtTsFilesText(QtTsFilesText::TAB_PARAMETERS_NOMETAB, -1),
        QtTsFilesColumns::GetColonneParameters());
}

// The file name is the key: a known one has its row replaced, a new one is appended. Returns the
// row's index, or -1 without a table or a key.
int QtTsFiles::AddFile(TipoRiga row)
{
    if (!tabFiles)
        return -1;
    const QString key = row.CampoDatiGetString(QtTsFilesColumns::CD_FILES_FILE);
    if (key.isEmpty())
        return -1;
    RigaList* righe = tabFiles->GetRigheMap(RigaList::ListaBase);
    int indice = -1;
    if (righe->GetNrRiga(QtTsFilesColumns::CD_FILES_FILE, key, indice)) {
        righe->RigaSet(indice, row);
    } else {
        righe->AddRiga(row, true);
        indice = righe->count() - 1;
    }
    tabFiles->SetModified(true);
    tabFiles->NotifyViewResetTable();
    return indice;
}

// Sends the code through the XML name of a scratch column, so it is cleaned exactly as the real
// columns' names are. The cut then drops 12 characters, "ContextName" and the underscore:
// "ContextName_de" gives "de".
QString QtTsFiles::CleanLanguageCode(const QString& code)
{
    const QString prefisso = QStringLiteral("ContextName");
    TipoColonna colonna;
    colonna.SetNomeCampoXML(prefisso + QLatin1Char('_') + code);
    return colonna.GetNomeCampoXML().mid(prefisso.size() + 1);
}

QMap<QString, int> QtTsFiles::LanguageMap() const
{
    QMap<QString, int> mappa;
    if (!tabTexts)
        return mappa;
    const ColonnaList& campi = tabTexts->GetVisteList().GetListaCampi();
    const int lunghezza = QStringLiteral("ContextName").size() + 1;
    for (int c = NcdBase; c < NcdLanguagesEnd; c += BlockSize) {
        // Blocks must follow each other without gaps: the first missing one ends the search, and
        // languages behind a gap would not be found.
        if (!campi.NcdExist(c))
            break;
        mappa[campi.GetColonnaByNcd(c).GetNomeCampoXML().mid(lunghezza)] = c;
    }
    return mappa;
}

// May return a number at or past NcdLanguagesEnd when the document is full; AddLanguage checks for
// that.
int QtTsFiles::GetNextLanguageNcd() const
{
    const QMap<QString, int> mappa = LanguageMap();
    int massimo = 0;
    for (int ncd : mappa)
        massimo = qMax(massimo, ncd);
    return massimo == 0 ? NcdBase : massimo + BlockSize;
}

// Expects the first column of a block; another column's number gives an empty string, so pass it
// through GetNcdLanguage first.
QString QtTsFiles::GetLanguage(int ncdBase) const
{
    const QMap<QString, int> mappa = LanguageMap();
    for (auto it = mappa.cbegin(); it != mappa.cend(); ++it) {
        if (it.value() == ncdBase)
            return it.key();
    }
    return QString();
}

// The same column in the first block: NcdBase + BlockSize + 2 gives NcdBase + 2. Numbers out of
// range give 0.
int QtTsFiles::GetNcdBase(int ncd)
{
    if (ncd < NcdBase || ncd > 4095)
        return 0;
    return NcdBase + (ncd - NcdBase) % BlockSize;
}

// The first column of the block that holds ncd: NcdBase + BlockSize + 2 gives NcdBase + BlockSize.
int QtTsFiles::GetNcdLanguage(int ncd)
{
    if (ncd < NcdBase || ncd > 4095)
        return 0;
    return ncd - (ncd - NcdBase) % BlockSize;
}

// Moves a first-block column into the block starting at ncdBase, the reverse of GetNcdBase.
// Neither argument is range-checked.
int QtTsFiles::GetNcdCurrenLanguage(int ncdDef, int ncdBase)
{
    return ncdDef + ncdBase - NcdBase;
}

// Returns the first column of the language's block, existing or new, or 0 when none can be made.
int QtTsFiles::AddLanguage(QString code)
{
    if (!tabTexts)
        return 0;
    // The columns keep the cleaned code, so the look-up must use it too, or
    // every import of such a file would add another block.
    code = CleanLanguageCode(code);
    const QMap<QString, int> mappa = LanguageMap();
    if (mappa.contains(code))
        return mappa.value(code);
    if (code.isEmpty())
        return 0;
    const int base = GetNextLanguageNcd();
    if (base >= NcdLanguagesEnd) {
        addMessage(QCoreApplication::translate(
                       "QtTsFiles", "Too many languages: a document holds at most %1 languages")
                       .arg((NcdLanguagesEnd - NcdBase) / BlockSize),
            code);
        return 0;
    }
    // The first language has shift 0 and keeps the defined column numbers; each further one lies a
    // multiple of BlockSize higher.
    const int shift = base - NcdBase;
    const QString suffisso = QLatin1Char('_') + code;
    const DatiBaseCartella& datiBase = tabTexts->GetDatiBaseCartella();
    ColonnaList blocco;
    for (int ncd : QtTsFilesColumns::GetColonneTexts()) {
        TipoColonna colonna = tsColumn(ncd, datiBase);
        colonna.SetNrCampoDati(ncd + shift);
        colonna.SetNomeCampo(colonna.GetNomeCampo() + suffisso);
        // LanguageMap finds the code again through this suffix.
        colonna.SetNomeCampoXML(colonna.GetNomeCampoXML() + suffisso);
        colonna.SetIntestazione1(colonna.GetIntestazione1() + QLatin1Char(' ') + code);
        colonna.SetDescrizione(colonna.GetDescrizione() + QLatin1Char(' ') + code);
        colonna.SetVisible(false);
        blocco.append(colonna);
    }
    ColonneVisteContainer& viste = tabTexts->GetVisteList();
    viste.AppendColonne(blocco);
    ColonnaList lavoro = viste.GetListaCampi();
    const LangModule* lingua = languageOf(GetCartella());
    // The first language creates the base view, which later ones only extend.
    if (base == NcdBase) {
        lavoro.SetNrVista(1);
        lavoro.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
        viste.SetVista(lavoro);
    }
    lavoro = viste.GetVista(1);
    QList<int> visibili { NcdBase, NcdBase + TipoRigaText::OffTranslationType,
        NcdBase + TipoRigaText::OffSourceText };
    // Read again, because the earlier map lacks the block just added.
    const QMap<QString, int> nuova = LanguageMap();
    for (int ncd : nuova)
        visibili << ncd + TipoRigaText::OffTranslationType
                 << ncd + TipoRigaText::OffTranslationText;
    lavoro.SetColonneVisibili(visibili);
    // The languages side by side in the order of their codes.
    QList<int> posti;
    // The first block's translation type is listed twice; its first place counts. With "fr" added
    // first and "de" second: context 0, fr type 1, source 2, de type 3, de text 4, fr text 5.
    for (int ncd : qAsConst(visibili)) {
        if (!posti.contains(ncd)) {
            lavoro.SetPosizione(ncd, posti.size());
            posti << ncd;
        }
    }
    viste.SetVista(lavoro);

    ColonnaList propria = lavoro;
    // Each language has a view of its own, numbered 100, 101 and so on by block, clear of the
    // shared views 1 and 2.
    propria.SetNrVista(100 + shift / BlockSize);
    propria.SetNomeVista(code, true);
    propria.SetColonneVisibili({ base, base + TipoRigaText::OffTranslationType,
        base + TipoRigaText::OffSourceText, base + TipoRigaText::OffTranslationText,
        base + TipoRigaText::OffTranslationText1ChangedFrom,
        base + TipoRigaText::OffCheckMessage });
    viste.SetVista(propria);

    if (tabFiles)
        tabFiles->SetModified(true);
    tabTexts->NotifyViewResetTable();

    // The complete view is rebuilt for each new language, so that it includes the added columns.
    lavoro.SetNrVista(2);
    lavoro.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    lavoro.SetAllHidden(false);
    viste.RemoveVista(2);
    viste.SetVista(lavoro);
    return base;
}

// Names come in the order of their first row; the set only speeds up the test for duplicates.
QStringList QtTsFiles::ContextsList(int ncdBase) const
{
    QStringList contesti;
    if (!tabTexts)
        return contesti;
    QSet<QString> visti;
    const int ncd = ncdBase + TipoRigaText::OffContextName;
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const QString nome = righe->at(i)->CampoDatiGetString(ncd);
        if (!nome.isEmpty() && !visti.contains(nome)) {
            visti.insert(nome);
            contesti.append(nome);
        }
    }
    return contesti;
}

// Must be called before the change, as it copies the present rows. With addToHistory false the
// caller owns the result; otherwise the history receives it and the pointer is only for reference.
// Null when undo is inactive or the history refuses it.
ContenitoreUndo* QtTsFiles::CreateUndoAll(bool addToHistory)
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabTexts || !tabFiles || !cartella->GetStoriaUndo().isActiveUndo())
        return nullptr;
    auto undo
        = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_RIGHEIMPORTA, -1));
    const RigaList& testi = *tabTexts->GetRigheMap(RigaList::ListaBase);
    undo->AddUndo(TipoOpUndo::ReplaceAllRigheNoNotify, tabTexts)->SetRigheUndo(testi);
    // Rows alone would not undo an added language, so the columns and views are saved too.
    OperazioneUndo* colonne = undo->AddUndo(TipoOpUndo::Other, tabTexts);
    colonne->visteListSalvata = std::make_unique<ColonneVisteContainer>(tabTexts->GetVisteList());
    colonne->SetRigheUndo(testi);
    undo->AddUndo(TipoOpUndo::ReplaceAllRigheNoNotify, tabFiles)
        ->SetRigheUndo(*tabFiles->GetRigheMap(RigaList::ListaBase));
    if (!addToHistory)
        return undo.release();
    ContenitoreUndo* registrato = undo.get();
    return cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(undo.release()) ? registrato
                                                                                    : nullptr;
}

// Pointers are set even on failure: a missing table leaves its own null, and the result is false.
bool QtTsFiles::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    tabTexts = cartella->GetTabDati(IdTexts);
    tabFiles = cartella->GetTabDati(IdFiles);
    tabChanges = cartella->GetTabDati(IdChanges);
    tabParameters = cartella->GetTabDati(IdParameters);
    return tabTexts && tabFiles && tabChanges && tabParameters;
}

void QtTsFiles::addMessage(const QString& text, const QString& value)
{
    // Without a message manager the text is dropped; callers report failure through their return
    // value.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, value, static_cast<KivCartella*>(nullptr));
}
