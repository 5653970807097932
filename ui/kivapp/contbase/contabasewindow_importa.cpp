/*
 * Offers the kinds of file and the import apps that fit the open accounting file, and carries out
 * the imports that need no further dialog of their own. The two methods that fill the dialog look
 * at which tables the engine has, so a kind bound to a table appears just where that table exists.
 * Once a kind is chosen, importOtherKind finds its source, a file, an archive member or the
 * clipboard, passes it to the matching importer and notifies the document. It relies on
 * importaDaClipboard and importaUtf8 being set beforehand.
 */
#include "ui/kivapp/contbase/contabasewindow.h"

#include "base/document/kivcartella.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/cprogrversion.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importacodiva.h"
#include "kivapp/contbase/import/cd_importaconti.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/contbase/import/contaimportatuttoconverti.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/doppiaba/cd_importacambi.h"
#include "kivapp/doppiaba/cd_importamovcassa.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "ui/dialogs/archivetool.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryFile>

namespace {

// The answer steers importOtherKind in three places: whether the clipboard may be the source,
// which file filter is shown and whether the column-header reader runs. A text kind missing from
// this list would be treated as a native file.
bool isText(int tipo)
{
    return tipo == DlgImportaInContabilita::ContiTxt
        || tipo == DlgImportaInContabilita::CategorieTxt
        || tipo == DlgImportaInContabilita::CambiTxt || tipo == DlgImportaInContabilita::CodIvaTxt;
}

// An import format of the accounting catalogue, translated, with the
// document file extension in place of its "%1".
QString importFormat(ContaText::TextId id)
{
    // A format without the marker passes through unchanged, whereas arg() would print a warning
    // for it.
    return ContaText(id, -1).translate(nullptr).replace(
        QLatin1String("%1"), CProgrVersion::GetFileExtention());
}

} // namespace

void ContaBaseWindow::addImportKinds(DlgImportaInContabilita& scelta) const
{
    ContBase* motore = GetContBase();
    if (!motore)
        return;
    using D = DlgImportaInContabilita;
    using T = ContaText;
    // Both engines use the same kind; just the label follows the bookkeeping method.
    scelta.AggiungiTipo(D::MovimentiConIntestazione,
        importFormat(
            motore->IsDoppia() ? T::CDIMPORTA_MOV_TXT_DOPPIA : T::CDIMPORTA_MOV_TXT_SEMPLICE));
    scelta.AggiungiTipo(D::EntrateUscite, importFormat(T::CDIMPORTA_MOV_TXT_CONTO));
    // One reader takes both kinds of statement.
    scelta.AggiungiTipo(D::EstrattoBancario, importFormat(T::CDIMPORTA_MOV_MT940));
    scelta.AggiungiTipo(D::EstrattoBancario, importFormat(T::CDIMPORTA_MOV_ISO20022));
    // The tables share their formats: the table's name tells them apart.
    const QString testo = importFormat(T::CDIMPORTA_TXT_COLHEADER);
    const QString file = importFormat(T::CDIMPORTA_CONTI_CDAC2);
    // importOtherKind hands this table pointer to the importer without testing it, so leaving the
    // kind out here is what keeps a null table from being chosen.
    if (motore->tabConti) {
        scelta.AggiungiTipo(D::ContiAC2, tr("Accounts: %1").arg(file));
        scelta.AggiungiTipo(D::ContiTxt, tr("Accounts: %1").arg(testo));
    }
    if (motore->tabCategorie) {
        scelta.AggiungiTipo(D::CategorieAC2, tr("Categories: %1").arg(file));
        scelta.AggiungiTipo(D::CategorieTxt, tr("Categories: %1").arg(testo));
    }
    if (motore->tabCambi) {
        scelta.AggiungiTipo(
            D::CambiAC2, tr("Exchange rates: %1").arg(importFormat(T::CDIMPORTA_CAMBI_AC2)));
        scelta.AggiungiTipo(D::CambiTxt, tr("Exchange rates: %1").arg(testo));
    }
    if (motore->tabIvaCod) {
        scelta.AggiungiTipo(D::CodIvaAC2, tr("VAT codes: %1").arg(file));
        scelta.AggiungiTipo(D::CodIvaTxt, tr("VAT codes: %1").arg(testo));
    }
    // A double-entry file gets this kind and the two below, three native transaction formats in
    // all; a simple one gets just the two below.
    if (motore->IsDoppia())
        scelta.AggiungiTipo(D::MovDoppiaAC2, importFormat(T::CDIMPORTA_MOV_CDAC2));
    if (motore->IsDoppia() || motore->IsSemplice()) {
        scelta.AggiungiTipo(D::MovSempliceAC2, importFormat(T::CDIMPORTA_MOV_SEMPLICEAC2));
        scelta.AggiungiTipo(D::MovCassaAC2, importFormat(T::CDIMPORTA_MOV_CASSAAC2));
    }
    scelta.AggiungiTipo(D::TuttoAC2, importFormat(T::CDIMPORTA_FILE_AC2_CONVERTI_CONTI));
}

// The result is the importer's own. It is also false without an engine or document, when the file
// dialog is cancelled, when an archive can't be unpacked and for a kind that has no case in the
// switch.
bool ContaBaseWindow::importOtherKind(int tipo)
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    using D = DlgImportaInContabilita;
    const bool text = isText(tipo);
    // For a native kind such as ContiAC2 a set importaDaClipboard is ignored and the file dialog
    // opens. With the clipboard, `nome` stays empty.
    const bool clipboard = text && importaDaClipboard;
    QString nome;
    // Holds the file taken out of an archive while it is imported.
    QTemporaryFile estratto;
    if (!clipboard) {
        const AppCommonFileTypes types(
            text ? AppCommonFileTypes::Text : AppCommonFileTypes::DocumentNative);
        // The title reuses the action's text without its mnemonic marker, which a window title
        // would show as a plain ampersand.
        nome = QFileDialog::getOpenFileName(this, importaAction->text().remove(QLatin1Char('&')),
            cartella->PathCartella(),
            types.FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
        if (nome.isEmpty())
            return false;
        if (AppCommonFileTypes::IsFileType(nome, AppCommonFileTypes::Tar)) {
            const QStringList estensioni = types.Extentions();
            // The extension follows the X's, which QTemporaryFile replaces with a unique part, so
            // the extracted copy still ends like a file of the expected type.
            estratto.setFileTemplate(QDir(QDir::tempPath())
                                         .filePath(QStringLiteral("kivara-import-XXXXXX.")
                                             + estensioni.value(0)));
            // With the extensions txt and csv, for example, the pattern becomes (?i).*\.(txt|csv),
            // which matches member names in upper or lower case.
            const QString modello = QStringLiteral("(?i).*\\.(%1)").arg(estensioni.join(QLatin1Char('|')));
            // The importer gets the copy by its name, so bytes still in the buffer have to reach
            // the disk first.
            if (!estratto.open() || !ArchiveTool::EstraiFile(&estratto, nome, modello)
                || !estratto.flush())
                return false;
            // The copy is deleted when `estratto` goes out of scope, so this name is good just
            // until the method returns.
            nome = estratto.fileName();
        }
    }
    bool done = false;
    switch (tipo) {
    case D::ContiAC2:
    case D::ContiTxt:
    case D::CategorieAC2:
    case D::CategorieTxt: {
        const bool categories = tipo == D::CategorieAC2 || tipo == D::CategorieTxt;
        CD_ImportaConti importa(motore, nome, clipboard);
        importa.utf8 = importaUtf8;
        // toCategories and the table chosen on the next line must agree; both follow from the same
        // flag.
        importa.toCategories = categories;
        KDTabDati* table = categories ? motore->tabCategorie : motore->tabConti;
        done = text ? importa.ImportaTxtColHeader(table) : importa.Importa_AC2(table);
        break;
    }
    case D::CambiAC2:
    case D::CambiTxt: {
        CD_ImportaCambi importa(motore, nome, clipboard);
        importa.utf8 = importaUtf8;
        done = text ? importa.ImportaTxtColHeader() : importa.Importa_Cambi_AC2();
        break;
    }
    case D::CodIvaAC2:
    case D::CodIvaTxt: {
        CD_ImportaCodIva importa(motore, nome, clipboard);
        importa.utf8 = importaUtf8;
        done = text ? importa.ImportaTxtColHeader() : importa.Importa_CodIva_AC2();
        break;
    }
    case D::MovDoppiaAC2: {
        CD_ImportaMovimenti importa(motore, nome, false);
        // In a file without double entry the importer isn't called and the result stays false.
        done = motore->IsDoppia() && importa.Doppia_ImportaDoppiaAC2(true, nullptr);
        break;
    }
    case D::MovSempliceAC2: {
        CD_ImportaMovimenti importa(motore, nome, false);
        // The source format is the same in both branches; the engine of the open file decides
        // which method converts it.
        done = motore->IsDoppia() ? importa.Doppia_ImportaSempliceAC2(true, nullptr)
                                  : importa.Semplice_ImportaSempliceAC2(true, nullptr);
        break;
    }
    case D::MovCassaAC2: {
        CD_ImportaMovCassa importa(motore, nome);
        done = importa.Importa();
        break;
    }
    case D::TuttoAC2: {
        ContaImportaTuttoConverti importa(motore, nome);
        done = importa.Importa(true);
        break;
    }
    default:
        break;
    }
    // Reached after a failed import too, since the importer may have changed something before it
    // stopped; just the early returns above skip it.
    cartella->ChangeNotifyAfterCommand(true);
    return done;
}

// Builds a set of task flags from the tables present: a file with accounts and VAT codes but
// neither categories nor exchange rates asks for transactions, accounts and VAT codes.
void ContaBaseWindow::addImportApps(DlgImportaInContabilita& scelta) const
{
    ContBase* motore = GetContBase();
    if (!motore)
        return;
    // The transactions' task also makes the manager work on the import
    // apps' own list.
    IFilter::Tasks tasks = IFilter::TASK_IMPORT_TRANSACTIONS;
    if (motore->tabConti)
        tasks |= IFilter::TASK_IMPORT_ACCOUNTS;
    if (motore->tabCategorie)
        tasks |= IFilter::TASK_IMPORT_CATEGORIES;
    if (motore->tabCambi)
        tasks |= IFilter::TASK_IMPORT_EXCHANGERATES;
    if (motore->tabIvaCod)
        tasks |= IFilter::TASK_IMPORT_VATCODES;
    scelta.AggiungiApps(tasks, GetKivCartella(), importaApp);
}

bool ContaBaseWindow::importWithApp(const QString& path)
{
    const FilterAddonsLibrary library;
    // A path that matches no app gives null, and the method then returns false without running
    // anything. The library stays in scope until the app has run.
    IFilter* app = library.GetAddonByPath(path);
    return app && FilterTools::Esegui(app, this);
}
