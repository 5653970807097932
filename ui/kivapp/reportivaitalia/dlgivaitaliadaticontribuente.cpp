/*
 * Assembles the two-page taxpayer dialog, personal data first and VAT data second. Both pages get
 * the same record by reference, so the caller must keep it alive as long as the dialog.
 */
#include "ui/kivapp/reportivaitalia/dlgivaitaliadaticontribuente.h"

#include "ui/kivapp/reportivaitalia/tabivaitaliadaticontribuente.h"

DlgIvaItaliaDatiContribuente::DlgIvaItaliaDatiContribuente(
    ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent)
    : DlgTabBase(parent)
    , contabilita(contabilita)
    , dati(dati)
{
    setObjectName(QStringLiteral("DlgIvaItaliaDatiContribuente"));
    setWindowTitle(GetDlgTitle());
    addTab(new TabIvaItaliaDatiAnagraficiContribuente(contabilita, dati, this));
    addTab(new TabIvaItaliaDatiIvaContribuente(contabilita, dati, this));
}

QString DlgIvaItaliaDatiContribuente::GetDlgTitle()
{
    return QStringLiteral("Dati contribuente");
}
