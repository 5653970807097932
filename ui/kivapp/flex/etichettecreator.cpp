/*
 * Supplies label sheets to the print preview and lets the user edit their parameters. Each edit
 * runs on a copy of parametri, which replaces the original only once the dialog is accepted.
 * CreaDocumento hands the current parameters to a StampaEtichette and keeps the document
 * references it reports.
 */
#include "ui/kivapp/flex/etichettecreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/flex/fcontacts.h"
#include "kivapp/flex/stampaetichette.h"
#include "ui/kivapp/flex/dlgrubricastampa.h"

EtichetteCreator::EtichetteCreator(
    KivAction* application, KDTabDati* table, const TabDatiSelection& selection)
    : application(application)
    , table(table)
    , selection(selection)
{
    // Without a table the column list stays empty, and modifica later returns false before opening
    // a dialog.
    if (table)
        colonne = table->GetVisteList().GetListaCampi();
    applicaSelezione(parametri);
    if (auto* rubrica = qobject_cast<FContacts*>(application))
        rubrica->CreateEtichetteCampiInd(parametri);
}

void EtichetteCreator::applicaSelezione(StruStampaEtichette& p) const
{
    // For a whole table nothing is written, so row limits already in p remain as they are.
    if (selection.tuttaTabella)
        return;
    p.selezioneDaRiga = selection.primaRiga;
    p.selezioneARiga = selection.ultimaRiga;
    p.soloRigheSelezionate = true;
}

bool EtichetteCreator::SetParametri(IPreferiti& preferiti, const QString& nome)
{
    const bool letto = IReportCreator::SetParametri(preferiti, nome);
    // Runs even when loading failed, so the row range is in place whichever way the call ends; the
    // result still tells whether the favourite was read.
    applicaSelezione(parametri);
    return letto;
}

bool EtichetteCreator::CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
    const QSizeF& pagina, const QtMarginsF& margini)
{
    StampaEtichette stampa(application, table, selection);
    stampa.SetParametri(parametri);
    // Read back before the sheets are built, so parametri holds what the printing object made of
    // the values.
    parametri = stampa.GetParametri();
    const bool fatto = stampa.CreaDocumento(documento, stile, pagina, margini);
    // Taken whatever the outcome, so the references belong to the latest attempt.
    riferimentiDoc = stampa.GetDocReferences();
    return fatto;
}

QString EtichetteCreator::TitoloReport() const
{
    KivCartella* cartella = application ? application->GetCartella() : nullptr;
    return cartella ? TipoFile::EstraiFileName(cartella->GetNomeFile(), false) : QString();
}

bool EtichetteCreator::modifica(
    StruStampaEtichette& copia, IPreferiti* preferiti, QString* nome, QWidget* parent)
{
    if (!table)
        return false;
    ColonnaList lista = colonne;
    KivCartella* cartella = application ? application->GetCartella() : nullptr;
    if (cartella && copia.tabDatiIdEtichette > 0) {
        // The id of a table deleted since stays: the dialog then offers
        // "(Current)", the table printing started from.
        if (KDTabDati* scelta = cartella->GetTabDati(copia.tabDatiIdEtichette))
            lista = scelta->GetVisteList().GetListaCampi();
        copia.paramEstraiRighe.tabDatiId = copia.tabDatiIdEtichette;
    } else {
        // Both ids are set together, so that labels and row filter refer to the same table.
        copia.tabDatiIdEtichette = table->GetId();
        copia.paramEstraiRighe.tabDatiId = table->GetId();
    }
    DlgRubricaStampa dialogo(application, copia, lista, table->GetId(), parent);
    dialogo.VisualizzaSelezioneRigheTabFiltra(false);
    // The favourite page needs both pointers; a plain edit passes nulls and reopens at the page
    // where the last accepted one ended.
    if (preferiti && nome) {
        dialogo.addTabPreferito(*preferiti, *nome, copia);
        connect(&dialogo, &DlgTabBase::applicaClicked, this, &IParametriEditor::ModificheApplicate);
    } else {
        dialogo.setCurrentTabIndex(indicePagina);
    }
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Reached only on acceptance, so a cancelled dialog changes neither the favourite's id nor the
    // remembered page.
    if (preferiti && nome)
        *nome = dialogo.GetIdPreferito();
    else
        indicePagina = dialogo.currentTabIndex();
    return true;
}

bool EtichetteCreator::ModificaParametri(QWidget* parent)
{
    StruStampaEtichette copia = parametri;
    if (!modifica(copia, nullptr, nullptr, parent))
        return false;
    parametri = copia;
    return true;
}

bool EtichetteCreator::ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent)
{
    StruStampaEtichette copia = parametri;
    preferiti.GetParametriPreferito(nome, copia);
    // The favourite was loaded over the copy, so the row range must be put back before the dialog
    // opens.
    applicaSelezione(copia);
    if (!modifica(copia, &preferiti, &nome, parent))
        return false;
    parametri = copia;
    return true;
}
