/*
 * Builds the three settings dialogs of the Italian VAT printouts, each from pages for options,
 * period and margins, the registers one also with a page of texts. The option, text and margin
 * pages get the caller's settings record itself, or its margins part, while the period page works
 * on the dialog's member copy. keepPeriodOnOk joins the two by copying the period back when the
 * dialog is accepted.
 */
#include "ui/kivapp/reportivaitalia/dlgivaitaliaregistri.h"

#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "ui/dialogs/tabmargini.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/kivapp/reportivaitalia/tabivaitaliaopzioniclientifornitori.h"
#include "ui/kivapp/reportivaitalia/tabivaitaliaopzioniregistri.h"
#include "ui/kivapp/reportivaitalia/tabivaitaliatestiregistri.h"

namespace {

// Both objects are captured by reference, so record must outlive the dialog and edited must live
// as long as the dialog does. Using the dialog as context ends the connection with it. If the user
// moves the start from 1 January to 1 April and cancels, accepted is never emitted and record
// still starts on 1 January.
void keepPeriodOnOk(QDialog* dialog, DatiSelezionaPeriodo& record, const DatiSelezionaPeriodo& edited)
{
    QObject::connect(dialog, &QDialog::accepted, dialog, [&record, &edited]() { record = edited; });
}

} // namespace

DlgIvaItaliaRegistri::DlgIvaItaliaRegistri(
    ContBase* contabilita, ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
    , parametri(parametri)
    , intero(DatiSelezionaPeriodo::GetPeriodoConta(contabilita, false))
    , periodo(parametri.periodo)
{
    setObjectName(QStringLiteral("DlgIvaItaliaRegistri"));
    setWindowTitle(GetDlgTitle());
    addTab(new TabIvaItaliaOpzioniRegistri(parametri, this));
    addTab(new TabSelezionaPeriodo(periodo, intero, this));
    keepPeriodOnOk(this, parametri.periodo, periodo);
    addTab(new TabIvaItaliaTestiRegistri(parametri, this));
    addTab(new TabMargini(parametri.ccMargini, this));
}

QString DlgIvaItaliaRegistri::GetDlgTitle()
{
    return QStringLiteral("Stampa registri iva");
}

DlgIvaItaliaClientiFornitori::DlgIvaItaliaClientiFornitori(
    ContBase* contabilita, ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
    , parametri(parametri)
    , intero(DatiSelezionaPeriodo::GetPeriodoConta(contabilita, false))
    , periodo(parametri.periodo)
{
    setObjectName(QStringLiteral("DlgIvaItaliaClientiFornitori"));
    setWindowTitle(GetDlgTitle());
    addTab(new TabIvaItaliaOpzioniClientiFornitori(parametri, this));
    // The member copy goes to the page, not parametri.periodo, which would change even on Cancel.
    addTab(new TabSelezionaPeriodo(periodo, intero, this));
    keepPeriodOnOk(this, parametri.periodo, periodo);
    addTab(new TabMargini(parametri.ccMargini, this));
}

QString DlgIvaItaliaClientiFornitori::GetDlgTitle()
{
    return QStringLiteral("Stampa totali clienti/fornitori");
}

DlgIvaItaliaClientiFornitoriDettaglio::DlgIvaItaliaClientiFornitoriDettaglio(
    ContBase* contabilita, ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
    , parametri(parametri)
    , intero(DatiSelezionaPeriodo::GetPeriodoConta(contabilita, false))
    , periodo(parametri.periodo)
{
    setObjectName(QStringLiteral("DlgIvaItaliaClientiFornitoriDettaglio"));
    setWindowTitle(GetDlgTitle());
    addTab(new TabIvaItaliaOpzioniClientiFornitoriDettaglio(parametri, this));
    addTab(new TabSelezionaPeriodo(periodo, intero, this));
    keepPeriodOnOk(this, parametri.periodo, periodo);
    addTab(new TabMargini(parametri.ccMargini, this));
}

QString DlgIvaItaliaClientiFornitoriDettaglio::GetDlgTitle()
{
    return QStringLiteral("Stampa riepilogo aliquote IVA clienti/fornitori");
}
