#include "ui/kivapp/swissvat/dlgivachasaldo.h"

#include "kivapp/swissvat/resocontoivachasaldo2011.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/kivapp/swissvat/tabivachasaldo.h"

#include <QDoubleSpinBox>
#include <QLabel>

DlgIvaChASaldo::DlgIvaChASaldo(ResocontoIvaChASaldo2011* report, ResocontoIvaChASaldoParam& record,
    DatiSelezionaPeriodo& intero, QWidget* parent)
    : DlgTabBase(parent)
    , report(report)
{
    setObjectName(QStringLiteral("DlgIvaChASaldo"));
    setWindowTitle(GetDlgTitle());
    opzioni = new TabIvaChASaldo(record, this);
    addTab(opzioni);
    addTab(new TabSelezionaPeriodo(record.periodo, intero, this));
}

QString DlgIvaChASaldo::GetDlgTitle()
{
    return tr("Swiss VAT tax report - flat tax rate method");
}

void DlgIvaChASaldo::helpRequested()
{
    if (report)
        HelpMgr::ShowTopic(report->GetIdReport());
}

void DlgIvaChASaldo::disabilita(int aliquota)
{
    if (!opzioni)
        return;
    opzioni->etichetta(aliquota)->setEnabled(false);
    opzioni->casella(aliquota)->setEnabled(false);
}

void DlgIvaChASaldo::DisabilitaAliquota1()
{
    disabilita(0);
}

void DlgIvaChASaldo::DisabilitaAliquota2()
{
    disabilita(1);
}

void DlgIvaChASaldo::DisabilitaAliquota1_2010()
{
    disabilita(2);
}

void DlgIvaChASaldo::DisabilitaAliquota2_2010()
{
    disabilita(3);
}
