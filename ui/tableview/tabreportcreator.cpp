/*
 * Builds the printed report of the table behind a view, and edits the print settings that report
 * uses. The constructor takes a reference on the table's document; releaseDocument gives it back,
 * from the table's deletion signal or from the destructor. The report methods ask the guarded view
 * for its table at the time of the call, so once the view is gone they return false, an empty
 * title or a default orientation. ModificaParametri passes the accepted settings to
 * SalvaParametri, which writes them into the table's list of column views.
 */
#include "ui/tableview/tabreportcreator.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "report/outputs/qtmarginsf.h"
#include "report/tabdati/reporttabdati.h"
#include "ui/dialogs/dlgdeftabstampa.h"
#include "ui/tableview/kivunitview.h"

#include <memory>

TabReportCreator::TabReportCreator(KivUnitView* view)
    : view(view)
{
    KDTabDati* shown = view ? view->GetKivDataUnit() : nullptr;
    if (!shown)
        return;
    // Connected before the document is checked, so the table's deletion is reported even when no
    // reference could be taken.
    connect(shown, &KivDataUnit::AboutToDelete, this, &TabReportCreator::TabDatiDeleted);
    KivCartella* cartella = shown->GetCartella();
    // Only a document the manager lists can be given back through it.
    if (cartella && ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(cartella)) {
        // The pointer is set together with the reference, so releaseDocument has nothing to give
        // back when none was taken.
        cartella->ReferenceAdd();
        document = cartella;
    }
}

TabReportCreator::~TabReportCreator()
{
    // Giving the last reference back deletes the document and its table,
    // whose announcement must not reach a creator being destroyed.
    if (KDTabDati* shown = table())
        disconnect(shown, nullptr, this, nullptr);
    releaseDocument();
}

void TabReportCreator::releaseDocument()
{
    KivCartella* cartella = document.data();
    // Cleared before the release, because giving back the last reference can announce the table's
    // deletion and come in here again; the second pass then finds null and releases nothing.
    document.clear();
    if (cartella && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(cartella, true);
}

void TabReportCreator::TabDatiDeleted()
{
    // The reference and the view go first, so that a receiver of the signal calling back finds a
    // creator without a table.
    releaseDocument();
    view.clear();
    emit sourceDataDeleted();
}

KDTabDati* TabReportCreator::table() const
{
    return view ? view->GetKivDataUnit() : nullptr;
}

bool TabReportCreator::CreaDocumento(Report::DocumentNode* documentNode,
    Report::CssStyleSheet* styles, const QSizeF& pageSize, const QtMarginsF& margins)
{
    KDTabDati* shown = table();
    if (!shown)
        return false;
    const TabDatiSelection selection = view->GetPrintableSelection();
    KivCartella* cartella = shown->GetCartella();
    // A table without a document still prints, with empty headings and a null language.
    Report::ReportTabDati builder(*shown, selection,
        cartella ? cartella->GetDatiBase().intestazione1 : QString(),
        cartella ? cartella->GetDatiBase().intestazione2 : QString(),
        cartella ? cartella->LangCurrent() : nullptr);
    builder.SetParametri(selection.vista.GetDefStruTabStampa());
    // True only when both flags are false: a partial selection with ignoraSelezione set prints
    // without the restriction.
    builder.SetSoloSelezione(!ignoraSelezione && !selection.tuttaTabella);
    return builder.CreaDocumento(documentNode, styles, pageSize, margins);
}

bool TabReportCreator::ModificaParametri(QWidget* parent)
{
    if (!table())
        return false;
    ColonnaList printed = view->GetPrintableSelection().vista;
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    DlgDefTabStampa dialog(printed.GetDefStruTabStampa(), settings && settings->PrintAllBW,
        printed.GetNomeVista(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This choice goes into the program's settings, not the column view, so the undo step below
    // does not cover it.
    if (settings)
        settings->PrintAllBW = dialog.GetStampaBiancoNero();
    printed.SetDefStruTabStampa(dialog.GetDefStruTabStampa());
    SalvaParametri(printed, true);
    return true;
}

bool TabReportCreator::SalvaParametri(const ColonnaList& printed, bool withUndo)
{
    KDTabDati* shown = table();
    if (!shown)
        return false;
    KivCartella* cartella = shown->GetCartella();
    if (withUndo && cartella) {
        auto step
            = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_MODIFICAVISTA, -1));
        OperazioneUndo* op = step->AddUndo(TipoOpUndo::Other, shown);
        // Must be copied before SetVista: taken afterwards, the undo step would hold the new
        // settings and restore nothing.
        op->visteListSalvata = std::make_unique<ColonneVisteContainer>(shown->GetVisteList());
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(step.release());
    }
    // Starts from the stored view because the one passed in may carry just the printable columns;
    // storing that one whole would lose the others.
    ColonnaList stored = shown->GetVisteList().GetVista(printed.GetNrVista());
    stored.SetDefStruTabStampa(printed.GetDefStruTabStampa());
    const bool done = shown->GetVisteList().SetVista(stored);
    shown->SetModified(true);
    return done;
}

int TabReportCreator::OrientamentoPagina() const
{
    if (!view)
        return 2;
    // 1 when stOrizzontale is set, else 2, which is also the answer without a view.
    return view->GetPrintableSelection().vista.GetDefStruTabStampa().stOrizzontale ? 1 : 2;
}

QString TabReportCreator::TitoloReport() const
{
    KDTabDati* shown = table();
    if (!shown)
        return QString();
    QStringList parts;
    if (KivCartella* cartella = shown->GetCartella()) {
        const QString name = cartella->GetNomeFile();
        if (!name.isEmpty())
            parts << TipoFile::EstraiFileName(name, true);
    }
    const QString header = shown->GetHeader();
    parts << header;
    const QString vista = view->GetPrintableSelection().vista.GetNomeVista();
    // A view named like the table's header is not repeated: "Lavori", "Prezzi", "Prezzi" gives
    // "Lavori - Prezzi".
    if (vista != header)
        parts << vista;
    // Drops empty parts, which would otherwise leave a separator with nothing beside it.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" - "));
}
