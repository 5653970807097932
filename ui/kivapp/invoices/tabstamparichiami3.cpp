/*
 * Lets the user choose the template, whether one statement covers an invoice or a customer, and
 * which items a statement includes. The constructor builds the widgets, fills the grouping combo
 * and then loads the rest from the shared settings record through AggiornaDatiDialog. That method
 * runs again when the template group asks for it or the grouping changes, because the grouping
 * decides whether the include boxes can be used. LeggiDatiDialog writes the page back to the
 * record.
 */
#include "ui/kivapp/invoices/tabstamparichiami3.h"

#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "ui/dialogs/namedobject.h"
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TabStampaRichiami3::TabStampaRichiami3(
    ContBase* contBase, StampaRichiami_Parametri& parametri, QWidget* parent)
    : QWizardPage(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("TabStampaRichiami3"));
    setWindowTitle(tr("General"));
    resize(319, 281);
    auto* pagina = new QVBoxLayout(this);
    pagina->setObjectName(QStringLiteral("verticalLayout_2"));

    templateGroupBox = new GruppoLayoutStampeClienti(IFilter::TASK_REPORT_CUSTOMER_REMINDER,
        contBase ? contBase->GetCartella() : nullptr, parametri, this);
    templateGroupBox->setTitle(tr("Template"));
    auto* raggruppa = new QHBoxLayout;
    raggruppa->setObjectName(QStringLiteral("horizontalLayout_6"));
    raggruppa->addWidget(
        named(new QLabel(tr("Create one statement per"), templateGroupBox), "label"));
    groupStatementComboBox = named(new QComboBox(templateGroupBox), "groupStatementComboBox");
    raggruppa->addWidget(groupStatementComboBox);
    // The cast is unchecked: the template group must have a box layout, or addLayout would run on
    // the wrong type.
    static_cast<QBoxLayout*>(templateGroupBox->layout())->addLayout(raggruppa);
    pagina->addWidget(templateGroupBox);

    auto* includi = named(new QGroupBox(tr("Include"), this), "groupBox_2");
    auto* layoutIncludi = new QVBoxLayout(includi);
    layoutIncludi->setObjectName(QStringLiteral("verticalLayout_5"));
    includeOpenInvoiceCheckBox
        = named(new QCheckBox(tr("&Open invoices"), includi), "includeOpenInvoiceCheckBox");
    includePayedInvoiceCheckBox
        = named(new QCheckBox(tr("&Paid invoices"), includi), "includePayedInvoiceCheckBox");
    includeOpeningBalanceCheckBox
        = named(new QCheckBox(tr("Opening &balance"), includi), "includeOpeningBalanceCheckBox");
    summaryCheckBox = named(new QCheckBox(tr("Reminders' &summary"), includi), "summaryCheckBox");
    for (QCheckBox* c : { includeOpenInvoiceCheckBox, includePayedInvoiceCheckBox,
             includeOpeningBalanceCheckBox, summaryCheckBox })
        layoutIncludi->addWidget(c);
    pagina->addWidget(includi);
    pagina->addStretch();
    // Each call links one pair, so the chain has to follow the order on the page; a new widget
    // needs a link before and after it.
    setTabOrder(templateGroupBox->templateComboBox, templateGroupBox->manageTemplatesButton);
    setTabOrder(templateGroupBox->manageTemplatesButton, groupStatementComboBox);
    setTabOrder(groupStatementComboBox, includeOpenInvoiceCheckBox);
    setTabOrder(includeOpenInvoiceCheckBox, includePayedInvoiceCheckBox);
    setTabOrder(includePayedInvoiceCheckBox, includeOpeningBalanceCheckBox);
    setTabOrder(includeOpeningBalanceCheckBox, summaryCheckBox);

    // The combo is filled first because AggiornaDatiDialog, which the connections below can
    // trigger, reads the current grouping.
    RiempiListaRaggruppamentoRichiami();
    connect(templateGroupBox, &GruppoLayoutStampeClienti::aggiornaDatiDialog, this,
        &TabStampaRichiami3::AggiornaDatiDialog);
    templateGroupBox->InizializzaFiltri();
    AggiornaDatiDialog();
    // Connected last, so setting the stored grouping above does not refresh the page; the direct
    // call has already done that once.
    connect(groupStatementComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabStampaRichiami3::AggiornaDatiDialog);
}

void TabStampaRichiami3::RiempiListaRaggruppamentoRichiami()
{
    modelloRaggruppamento = new KivPairModel(this);
    modelloRaggruppamento->kivAddPair(QStringLiteral("0"), tr("invoice"));
    modelloRaggruppamento->kivAddPair(QStringLiteral("1"), tr("customer"));
    groupStatementComboBox->setModel(modelloRaggruppamento);
    groupStatementComboBox->setModelColumn(1);
    // A stored 1 is looked up as "1" and selects row 1, customer. A value with no row, such as 7,
    // gives a negative row and falls back to row 0, invoice.
    const int riga = modelloRaggruppamento->kivFindRowFromKey(
        QString::number(parametri.raggruppamentoRichiami));
    groupStatementComboBox->setCurrentIndex(riga >= 0 ? riga : 0);
}

// Gives the key of the chosen row as a number, 0 for invoice and 1 for customer, or -1 with no
// model or no selection.
int TabStampaRichiami3::raggruppamentoCorrente() const
{
    const int riga = groupStatementComboBox->currentIndex();
    return modelloRaggruppamento && riga >= 0 ? modelloRaggruppamento->kivGetKey(riga).toInt() : -1;
}

void TabStampaRichiami3::AggiornaDatiDialog()
{
    includeOpenInvoiceCheckBox->setChecked(parametri.includiFattureAperte);
    includePayedInvoiceCheckBox->setChecked(parametri.includiFatturePagate);
    includeOpeningBalanceCheckBox->setChecked(parametri.includiAperture);
    summaryCheckBox->setChecked(parametri.stampaSommario);
    // The include boxes can be changed only for statements per customer. Disabled boxes keep their
    // ticks, and LeggiDatiDialog stores them all the same.
    const bool perCliente = raggruppamentoCorrente() == StampaRichiami_Parametri::PerCliente;
    for (QCheckBox* c : { includeOpenInvoiceCheckBox, includePayedInvoiceCheckBox,
             includeOpeningBalanceCheckBox, summaryCheckBox })
        c->setEnabled(perCliente);
    templateGroupBox->RiempiListaTemplates();
}

bool TabStampaRichiami3::LeggiDatiDialog()
{
    parametri.scriptFile = templateGroupBox->GetScriptFile();
    const int raggruppamento = raggruppamentoCorrente();
    // The record never receives the -1 of an empty selection; it becomes PerFattura.
    parametri.raggruppamentoRichiami
        = raggruppamento >= 0 ? raggruppamento : StampaRichiami_Parametri::PerFattura;
    parametri.includiFattureAperte = includeOpenInvoiceCheckBox->isChecked();
    parametri.includiFatturePagate = includePayedInvoiceCheckBox->isChecked();
    parametri.includiAperture = includeOpeningBalanceCheckBox->isChecked();
    parametri.stampaSommario = summaryCheckBox->isChecked();
    return true;
}
