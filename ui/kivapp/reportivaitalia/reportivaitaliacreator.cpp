/*
 * Connects three Italian VAT printouts to the favourites and to the report output. The base class
 * holds the settings record and the common flow: load a favourite into the record, show the
 * settings dialog, store the result on OK, and later lay the report out. The subclasses supply
 * what differs, namely the dialog, the report object and the identifier and description of the
 * favourite.
 */
#include "ui/kivapp/reportivaitalia/reportivaitaliacreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/kivapp/reportivaitalia/dlgivaitaliaregistri.h"

#include <memory>

ReportIvaItaliaCreator::ReportIvaItaliaCreator(ContBase* contabilita)
    : contabilita(contabilita)
{
}

ReportIvaItaliaCreator::~ReportIvaItaliaCreator() = default;

// Always false, nothing edited: the settings change through ModificaPreferito.
bool ReportIvaItaliaCreator::ModificaParametri(QWidget*)
{
    return false;
}

bool ReportIvaItaliaCreator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    // Loaded before the dialog is created, because the dialog's pages are built over parametri.
    // After a Cancel the favourite's stored values stay loaded here.
    preferiti.GetParametriPreferito(id, parametri);
    // Owned here, so the dialog goes at the end of the call rather than living on until its parent
    // is destroyed.
    std::unique_ptr<DlgTabBase> dialogo(creaDialogo(parent));
    if (dialogo->exec() != QDialog::Accepted)
        return false;
    // Page and settings go in before Salva, so that one save covers both.
    preferiti.SetLastPageIndex(dialogo->currentTabIndex());
    preferiti.SetParametriPreferito(id, parametri);
    preferiti.Salva(true);
    return true;
}

// Needs both the document and the style sheet, and returns false without them. The page size goes
// unused. risultato then decides the outcome: the registers report passes on what Stampa returned,
// the two customer and supplier ones give true in any case.
bool ReportIvaItaliaCreator::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    if (!documento || !stile)
        return false;
    // A faulty VAT group shows in the journal's register column only.
    return risultato(reportIva().Stampa(*documento, *stile, margini));
}

QString ReportIvaItaliaCreator::TitoloReport() const
{
    // Without an accounting or an open document the title is empty.
    KivCartella* cartella = contabilita ? contabilita->GetCartella() : nullptr;
    if (!cartella)
        return QString();
    return TipoFile::EstraiFileName(cartella->GetNomeFile(), false);
}

// The base part is constructed first, so parametri already exists when it is handed to the report.
RegistriIvaItalia_Creator::RegistriIvaItalia_Creator(
    ContBase* contabilita, QSharedPointer<DatiContribuente> dati)
    : ReportIvaItaliaCreator(contabilita)
    , report(contabilita, dati, parametri)
{
}

RegistriIvaItalia_Creator::~RegistriIvaItalia_Creator() = default;

QString RegistriIvaItalia_Creator::GetIdPreferiti() const
{
    return QStringLiteral("REPORTIVAITALIA_REGISTRIIVA");
}

QString RegistriIvaItalia_Creator::GetDescrizionePreferiti() const
{
    return QStringLiteral("ReportIvaItalia - Registri Iva");
}

DlgTabBase* RegistriIvaItalia_Creator::creaDialogo(QWidget* parent)
{
    return new DlgIvaItaliaRegistri(contabilita, parametri, parent);
}

ClientiFornitoriItalia_Totali_Creator::ClientiFornitoriItalia_Totali_Creator(
    ContBase* contabilita, QSharedPointer<DatiContribuente> dati)
    : ReportIvaItaliaCreator(contabilita)
    , report(contabilita, dati, parametri)
{
}

ClientiFornitoriItalia_Totali_Creator::~ClientiFornitoriItalia_Totali_Creator() = default;

QString ClientiFornitoriItalia_Totali_Creator::GetIdPreferiti() const
{
    return QStringLiteral("REPORTIVAITALIA_TOTALICLIENTIFORNITORI");
}

QString ClientiFornitoriItalia_Totali_Creator::GetDescrizionePreferiti() const
{
    return QStringLiteral("ReportIvaItalia - Totali clienti fornitori");
}

DlgTabBase* ClientiFornitoriItalia_Totali_Creator::creaDialogo(QWidget* parent)
{
    return new DlgIvaItaliaClientiFornitori(contabilita, parametri, parent);
}

ClientiFornitoriItalia_Dettaglio_Creator::ClientiFornitoriItalia_Dettaglio_Creator(
    ContBase* contabilita, QSharedPointer<DatiContribuente> dati)
    : ReportIvaItaliaCreator(contabilita)
    , report(contabilita, dati, parametri)
{
}

ClientiFornitoriItalia_Dettaglio_Creator::~ClientiFornitoriItalia_Dettaglio_Creator() = default;

QString ClientiFornitoriItalia_Dettaglio_Creator::GetIdPreferiti() const
{
    return QStringLiteral("REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI");
}

QString ClientiFornitoriItalia_Dettaglio_Creator::GetDescrizionePreferiti() const
{
    return QStringLiteral("ReportIvaItalia - Dettaglio clienti fornitori");
}

DlgTabBase* ClientiFornitoriItalia_Dettaglio_Creator::creaDialogo(QWidget* parent)
{
    return new DlgIvaItaliaClientiFornitoriDettaglio(contabilita, parametri, parent);
}
