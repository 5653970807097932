#include "ui/kivapp/swissvat/dlgivach.h"

#include "kivapp/swissvat/resocontoivach2011.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/tabselezionaperiodo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QComboBox* aggiungiLinguaModulo(DlgTabBase& dialogo, const ResocontoIvaChBase* report)
{
    auto* scelta = new QComboBox(&dialogo);
    scelta->setObjectName(QStringLiteral("linguaModulo"));
    // The names of the form's languages stand in their own language, as the
    // form prints them.
    scelta->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    scelta->addItem(QStringLiteral("Italiano"), QStringLiteral("it"));
    scelta->addItem(QString::fromUtf8("Fran\xc3\xa7" "ais"), QStringLiteral("fr"));
    const int attuale = report ? scelta->findData(report->lingua) : -1;
    scelta->setCurrentIndex(attuale < 0 ? 0 : attuale);
    auto* etichetta = new QLabel(QCoreApplication::translate("DlgIvaCh", "Language of the form:"), &dialogo);
    etichetta->setBuddy(scelta);
    auto* riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(scelta);
    riga->addStretch(1);
    if (auto* principale = qobject_cast<QVBoxLayout*>(dialogo.layout()))
        principale->insertLayout(1, riga);
    return scelta;
}

void applicaLinguaModulo(const QComboBox* scelta, ResocontoIvaChBase* report)
{
    if (!scelta || !report)
        return;
    const QString codice = scelta->currentData().toString();
    if (codice == report->lingua)
        return;
    report->SetLocal(codice);
    report->versioneReport.clear();
}

DlgIvaCh::DlgIvaCh(DatiSelezionaPeriodo& periodo, DatiSelezionaPeriodo& intero,
    ResocontoIvaCh2011* report, QWidget* parent)
    : DlgTabBase(parent)
    , report(report)
    , periodo(periodo)
{
    setObjectName(QStringLiteral("DlgIvaCh"));
    setWindowTitle(GetDlgTitle());
    paginaPeriodo = new TabSelezionaPeriodo(this->periodo, intero, this);
    addTab(paginaPeriodo);
    lingua = aggiungiLinguaModulo(*this, report);
}

void DlgIvaCh::completaDatiLeggiDialog()
{
    applicaLinguaModulo(lingua, report);
}

QString DlgIvaCh::GetDlgTitle()
{
    return tr("Swiss VAT tax report - effective method");
}

void DlgIvaCh::helpRequested()
{
    if (report)
        HelpMgr::ShowTopic(report->GetIdReport());
}
