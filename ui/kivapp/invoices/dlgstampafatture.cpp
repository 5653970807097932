/*
 * Builds the dialog that edits a StampaFatture_Parametri record for printing invoices, selected by
 * number, by date or by not being printed yet. The constructor creates the widgets and connects
 * them, and AggiornaDatiDialog copies the record into them when the layout group emits
 * aggiornaDatiDialog. AggiornaControls enables only the fields of the chosen selection. On Ok,
 * accept has LeggiDatiDialog write the widgets back into the record, which is held by reference
 * and must outlive the dialog.
 */
#include "ui/kivapp/invoices/dlgstampafatture.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cdate.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates a date field without setting a date; AggiornaDatiDialog supplies it from the record.
QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

} // namespace

DlgStampaFatture::DlgStampaFatture(
    ContBase* contBase, StampaFatture_Parametri& parametri, QWidget* parent)
    : DlgBase(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("DlgStampaFatture"));
    setWindowTitle(tr("Print invoices"));

    auto* selezione = new QGroupBox(tr("Select"), this);
    selezione->setObjectName(QStringLiteral("groupBox_2"));
    // The three radio buttons share this group box as parent, which is what makes them exclude
    // each other, although they sit in different rows of the grid.
    invoiceNoRadioButton = new QRadioButton(tr("Invoice &numbers"), selezione);
    invoiceNoRadioButton->setObjectName(QStringLiteral("invoiceNoRadioButton"));
    invoicesLineEdit = new QLineEdit(selezione);
    invoicesLineEdit->setObjectName(QStringLiteral("invoicesLineEdit"));
    auto* esempio
        = new QLabel(tr("Example: 1, 3 for single invoices or 5-12 for range"), selezione);
    esempio->setObjectName(QStringLiteral("label"));
    esempio->setWordWrap(true);
    invoiceDateRadioButton = new QRadioButton(tr("Invoices &from"), selezione);
    invoiceDateRadioButton->setObjectName(QStringLiteral("invoiceDateRadioButton"));
    fromDateEdit = dateEdit(selezione, "fromDateEdit");
    auto* a = new QLabel(tr("to"), selezione);
    a->setObjectName(QStringLiteral("label_4"));
    toDateEdit = dateEdit(selezione, "toDateEdit");
    invoiceUnprintedRadioButton = new QRadioButton(tr("&Unprinted invoices"), selezione);
    invoiceUnprintedRadioButton->setObjectName(QStringLiteral("invoiceUnprintedRadioButton"));

    auto* griglia = new QGridLayout(selezione);
    griglia->setObjectName(QStringLiteral("gridLayout"));
    griglia->addWidget(invoiceNoRadioButton, 0, 0);
    griglia->addWidget(invoicesLineEdit, 0, 1);
    // The spacer keeps the first column at least 98 pixels wide, and the one in row 2 leaves a gap
    // of 10 pixels above the dates. The grid takes ownership of both.
    griglia->addItem(new QSpacerItem(98, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    griglia->addWidget(esempio, 1, 1);
    griglia->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    griglia->addWidget(invoiceDateRadioButton, 3, 0);
    auto* date = new QHBoxLayout;
    date->setObjectName(QStringLiteral("horizontalLayout"));
    date->addWidget(fromDateEdit);
    date->addWidget(a);
    date->addWidget(toDateEdit);
    date->addStretch();
    griglia->addLayout(date, 3, 1);
    griglia->addWidget(invoiceUnprintedRadioButton, 4, 0);

    // The layout group works with the same record. A missing accounting file is passed on as a
    // null document.
    gruppoLayout = new GruppoLayoutStampeClienti(IFilter::TASK_REPORT_CUSTOMER_INVOICE,
        contBase ? contBase->GetCartella() : nullptr, parametri, this);
    gruppoLayout->setTitle(tr("Layout"));

    updatePrintedCheckBox = new QCheckBox(tr("&Update 'Printed' column after printing"), this);
    updatePrintedCheckBox->setObjectName(QStringLiteral("updatePrintedCheckBox"));
    buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->addWidget(selezione);
    layout->addWidget(gruppoLayout);
    auto* stampato = new QHBoxLayout;
    stampato->setObjectName(QStringLiteral("horizontalLayout_2"));
    stampato->addSpacing(5);
    stampato->addWidget(updatePrintedCheckBox);
    layout->addLayout(stampato);
    layout->addStretch();
    layout->addWidget(buttons);

    // Each call links one pair, so the calls form a chain in which the second widget of one is the
    // first of the next. A new field has to be inserted by splitting a pair. The layout group must
    // exist by now, as two of its widgets take part.
    setTabOrder(invoiceNoRadioButton, invoicesLineEdit);
    setTabOrder(invoicesLineEdit, invoiceDateRadioButton);
    setTabOrder(invoiceDateRadioButton, fromDateEdit);
    setTabOrder(fromDateEdit, toDateEdit);
    setTabOrder(toDateEdit, invoiceUnprintedRadioButton);
    setTabOrder(invoiceUnprintedRadioButton, gruppoLayout->templateComboBox);
    setTabOrder(gruppoLayout->templateComboBox, gruppoLayout->manageTemplatesButton);
    setTabOrder(gruppoLayout->manageTemplatesButton, updatePrintedCheckBox);

    // This connection has to exist before InizializzaFiltri is called, or a signal emitted during
    // that call would not fill the dialog.
    connect(gruppoLayout, &GruppoLayoutStampeClienti::aggiornaDatiDialog, this,
        &DlgStampaFatture::AggiornaDatiDialog);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgStampaFatture::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgStampaFatture::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // All three are connected since only the button pressed by the user emits clicked, and each
    // choice enables a different set of fields.
    for (QRadioButton* r :
        { invoiceNoRadioButton, invoiceDateRadioButton, invoiceUnprintedRadioButton })
        connect(r, &QRadioButton::clicked, this, &DlgStampaFatture::AggiornaControls);
    gruppoLayout->InizializzaFiltri();
}

// Copies the record into the widgets. Any selection type other than dates or unprinted invoices
// ends up as the list of numbers, the same fallback LeggiDatiDialog uses in the other direction.
void DlgStampaFatture::AggiornaDatiDialog()
{
    if (parametri.tipoSelezione == StampaFatture_Parametri::SelezioneDate)
        invoiceDateRadioButton->setChecked(true);
    else if (parametri.tipoSelezione == StampaFatture_Parametri::SelezioneNonStampate)
        invoiceUnprintedRadioButton->setChecked(true);
    else
        invoiceNoRadioButton->setChecked(true);
    invoicesLineEdit->setText(parametri.csListaFattureInStampa);
    // QDateEdit ignores an invalid date. If a stored date does not convert, the field keeps the
    // date it shows, and LeggiDatiDialog stores that one on Ok.
    fromDateEdit->setDate(CDate::ToQDate(parametri.csFromDate));
    toDateEdit->setDate(CDate::ToQDate(parametri.csToDate));
    gruppoLayout->RiempiListaTemplates();
    updatePrintedCheckBox->setChecked(parametri.aggiornaColonnaStampato);
    // Setting the radio buttons from code does not emit clicked, so the enabled states are brought
    // up to date here.
    AggiornaControls();
}

// Numbers enable the list field, dates enable the two date fields, and unprinted invoices leave
// all three disabled. Disabled fields keep their contents, so switching back and forth loses
// nothing.
void DlgStampaFatture::AggiornaControls()
{
    const bool numeri = invoiceNoRadioButton->isChecked();
    invoicesLineEdit->setEnabled(numeri);
    const bool date = !numeri && invoiceDateRadioButton->isChecked();
    fromDateEdit->setEnabled(date);
    toDateEdit->setEnabled(date);
}

// Copies the widgets into the record and returns true in every case. The list and both dates are
// stored whatever the selection, so tipoSelezione alone tells which of them applies.
bool DlgStampaFatture::LeggiDatiDialog()
{
    if (invoiceUnprintedRadioButton->isChecked())
        parametri.tipoSelezione = StampaFatture_Parametri::SelezioneNonStampate;
    else if (invoiceDateRadioButton->isChecked())
        parametri.tipoSelezione = StampaFatture_Parametri::SelezioneDate;
    else
        parametri.tipoSelezione = StampaFatture_Parametri::SelezioneLista;
    parametri.csListaFattureInStampa = invoicesLineEdit->text();
    parametri.csFromDate = CDate::FromQDate(fromDateEdit->date());
    parametri.csToDate = CDate::FromQDate(toDateEdit->date());
    // The message only informs. With a range from the 20th to the 5th, both dates stay in the
    // record as entered, reading goes on and the dialog still closes. Equal dates pass without a
    // message and describe a single day.
    if (toDateEdit->date() < fromDateEdit->date())
        KivMessageBox::Information(QStringLiteral("From date greater than to date"), this);
    parametri.scriptFile = gruppoLayout->GetScriptFile();
    parametri.aggiornaColonnaStampato = updatePrintedCheckBox->isChecked();
    return true;
}

void DlgStampaFatture::accept()
{
    // The list is the printout's to read: it reports a list it cannot use.
    LeggiDatiDialog();
    // Called last, so the record is complete by the time the caller learns that the dialog was
    // accepted.
    DlgBase::accept();
}
