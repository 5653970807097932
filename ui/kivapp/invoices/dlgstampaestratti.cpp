/*
 * Builds the dialog that edits a StampaEstratti_Parametri record for printing customer statements.
 * The constructor lays out the widgets, fills the customer list and connects the signals; the
 * record reaches the widgets through AggiornaDatiDialog, which runs when the layout group emits
 * aggiornaDatiDialog. AggiornaControls then enables the fields that fit the choices, and on Ok
 * accept has LeggiDatiDialog write the widgets back. Both directions pass the statement date
 * through ImpostaDataEstratto, which works on the record and not on the date field.
 */
#include "ui/kivapp/invoices/dlgstampaestratti.h"

#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/setupinternazionale.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/dialogs/namedobject.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Column of the tabMov table whose latest date limits the statement date.
constexpr int ncdDate = 1010;

} // namespace

DlgStampaEstratti::DlgStampaEstratti(ContBase* contBase, StampaEstratti_Parametri& parametri,
    const ListaContCampo& clienti, QWidget* parent)
    : DlgBase(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("DlgStampaEstratti"));
    setWindowTitle(tr("Print statements"));

    auto* etichettaData = named(new QLabel(tr("Statement &date"), this), "label_6");
    dateEdit = named(new QDateEdit(QDate::currentDate(), this), "dateEdit");
    dateEdit->setCalendarPopup(true);
    etichettaData->setBuddy(dateEdit);

    auto* clientiBox = named(new QGroupBox(tr("Customers"), this), "groupBox");
    allCustomersRadioButton
        = named(new QRadioButton(tr("&All customers"), clientiBox), "allCustomersRadioButton");
    singleCustomerRadioButton
        = named(new QRadioButton(tr("One &customer"), clientiBox), "singleCustomerRadioButton");
    singleCustomerComboBox = named(new QComboBox(clientiBox), "singleCustomerComboBox");
    singleCustomerComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* clientiLayout = named(new QVBoxLayout(clientiBox), "verticalLayout_4");
    clientiLayout->addWidget(allCustomersRadioButton);
    auto* unCliente = named(new QHBoxLayout, "horizontalLayout_9");
    unCliente->addWidget(singleCustomerRadioButton);
    unCliente->addWidget(singleCustomerComboBox);
    clientiLayout->addLayout(unCliente);

    auto* fattureBox = named(new QGroupBox(tr("Invoices"), this), "invoicesGroupBox");
    allInvoicesRadioButton
        = named(new QRadioButton(tr("A&ll"), fattureBox), "allInvoicesRadioButton");
    openInvoicesRadioButton
        = named(new QRadioButton(tr("&Open"), fattureBox), "openInvoicesRadioButton");
    // Provisional choice; AggiornaDatiDialog replaces it with the one in the record.
    openInvoicesRadioButton->setChecked(true);
    onlyOverdueInvoicesCheckBox
        = named(new QCheckBox(tr("&Include only invoices over"), fattureBox),
            "onlyOverdueInvoicesCheckBox");
    dueDaysLineEdit = named(new QLineEdit(fattureBox), "dueDaysLineEdit");
    dueDaysLineEdit->setMaximumWidth(100);
    auto* giorni = named(new QLabel(tr("days past due date"), fattureBox), "label_7");
    auto* fattureLayout = named(new QVBoxLayout(fattureBox), "verticalLayout_5");
    fattureLayout->addWidget(allInvoicesRadioButton);
    fattureLayout->addWidget(openInvoicesRadioButton);
    auto* scadute = named(new QHBoxLayout, "horizontalLayout_10");
    scadute->addSpacing(13);
    scadute->addWidget(onlyOverdueInvoicesCheckBox);
    scadute->addWidget(dueDaysLineEdit);
    scadute->addWidget(giorni);
    scadute->addStretch();
    fattureLayout->addLayout(scadute);

    // The layout group is handed the same record as this dialog. Without an accounting file it
    // gets a null document.
    gruppoLayout = new GruppoLayoutStampeClienti(IFilter::TASK_REPORT_CUSTOMER_STATEMENT,
        contBase ? contBase->GetCartella() : nullptr, parametri, this);
    gruppoLayout->setTitle(tr("Layout"));

    moreOptionsButton
        = named(new QPushButton(tr("&Show more details") + QStringLiteral(" >>"), this),
            "moreOptionsButton");
    optionsGroupBox = named(new QGroupBox(tr("Additional options"), this), "optionsGroupBox");
    includeOpeningCheckBox = named(
        new QCheckBox(tr("Include o&pening balances"), optionsGroupBox), "includeOpeningCheckBox");
    auto* nonCreare
        = named(new QLabel(tr("Do not create statements:"), optionsGroupBox), "label_9");
    zeroBalanceCheckBox
        = named(new QCheckBox(tr("with a &zero balance"), optionsGroupBox), "zeroBalanceCheckBox");
    balanceLessThanCheckBox = named(
        new QCheckBox(tr("with a &balance less than"), optionsGroupBox), "balanceLessThanCheckBox");
    balanceLessThanLineEdit = named(new QLineEdit(optionsGroupBox), "balanceLessThanLineEdit");
    balanceLessThanLineEdit->setMaximumWidth(100);
    auto* opzioni = named(new QVBoxLayout(optionsGroupBox), "verticalLayout");
    opzioni->addWidget(includeOpeningCheckBox);
    opzioni->addWidget(nonCreare);
    opzioni->addWidget(zeroBalanceCheckBox);
    auto* minimo = named(new QHBoxLayout, "horizontalLayout_13");
    minimo->addWidget(balanceLessThanCheckBox);
    minimo->addWidget(balanceLessThanLineEdit);
    minimo->addStretch();
    opzioni->addLayout(minimo);

    buttons
        = named(new QDialogButtonBox(
                    QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
            "buttonBox");

    auto* layout = named(new QVBoxLayout(this), "verticalLayout_3");
    auto* rigaData = named(new QHBoxLayout, "horizontalLayout_5");
    rigaData->addWidget(etichettaData);
    rigaData->addWidget(dateEdit);
    rigaData->addStretch();
    layout->addLayout(rigaData);
    layout->addWidget(clientiBox);
    layout->addWidget(fattureBox);
    layout->addWidget(gruppoLayout);
    auto* rigaAltro = named(new QHBoxLayout, "horizontalLayout_11");
    rigaAltro->addStretch();
    rigaAltro->addWidget(moreOptionsButton);
    layout->addLayout(rigaAltro);
    layout->addWidget(optionsGroupBox);
    layout->addStretch();
    layout->addWidget(buttons);

    // The order follows the layout from top to bottom, with the button that unfolds the options
    // just before them. The array reads two widgets of gruppoLayout, so the group must already
    // exist.
    QWidget* ordine[] = { dateEdit, allCustomersRadioButton, singleCustomerRadioButton,
        singleCustomerComboBox, allInvoicesRadioButton, openInvoicesRadioButton,
        onlyOverdueInvoicesCheckBox, dueDaysLineEdit, gruppoLayout->templateComboBox,
        gruppoLayout->manageTemplatesButton, moreOptionsButton, includeOpeningCheckBox,
        zeroBalanceCheckBox, balanceLessThanCheckBox, balanceLessThanLineEdit };
    // Each step links a widget to the one before it, so the loop starts at 1: the 15 entries give
    // 14 links.
    for (size_t i = 1; i < sizeof(ordine) / sizeof(ordine[0]); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    // Needed before the record is shown, since AggiornaDatiDialog selects the customer through
    // this model.
    RiempiListaClienti(clienti);
    // Connected before InizializzaFiltri is called below, so that a signal emitted during that
    // call already reaches AggiornaDatiDialog.
    connect(gruppoLayout, &GruppoLayoutStampeClienti::aggiornaDatiDialog, this,
        &DlgStampaEstratti::AggiornaDatiDialog);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgStampaEstratti::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgStampaEstratti::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // The list type is spelled out because radio buttons and check boxes have different pointer
    // types, from which the compiler could not deduce one. These are the buttons whose state
    // decides whether another field is enabled.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*> { allCustomersRadioButton,
             singleCustomerRadioButton, allInvoicesRadioButton, openInvoicesRadioButton,
             onlyOverdueInvoicesCheckBox, balanceLessThanCheckBox })
        connect(b, &QAbstractButton::clicked, this, &DlgStampaEstratti::AggiornaControls);
    connect(moreOptionsButton, &QPushButton::clicked, this, &DlgStampaEstratti::VisualizzaDettagli);
    // Comes after all widgets, the customer model and the connections, because AggiornaDatiDialog
    // touches nearly all of them. The constructor does not call that slot directly.
    gruppoLayout->InizializzaFiltri();
    // Hidden before adjustSize, so the dialog opens at the size it needs without the additional
    // options.
    optionsGroupBox->hide();
    adjustSize();
}

// Turns the caller's customer list into a model owned by the dialog. Field 1 of each entry becomes
// the key, which is compared with csSingoloCliente, and field 3 the text shown in the combo box.
void DlgStampaEstratti::RiempiListaClienti(const ListaContCampo& ccListaClienti)
{
    modelloClienti = new KivPairModel(this);
    for (int i = 0; i < ccListaClienti.count(); ++i) {
        ContCampo voce;
        ccListaClienti.GetContCampoAtIndex(i, voce);
        modelloClienti->kivAddPair(voce.CampoDatiGetString(1), voce.CampoDatiGetString(3));
    }
    singleCustomerComboBox->setModel(modelloClienti);
    singleCustomerComboBox->setModelColumn(1);
    // A QComboBox selects a first row by itself when it receives a filled model, so the stored
    // customer has to be selected after setModel.
    singleCustomerComboBox->setCurrentIndex(
        modelloClienti->kivFindRowFromKey(parametri.csSingoloCliente));
}

// Normalises parametri.csDataEstratto in place: a date that cannot be converted becomes today, and
// one before the last transaction is raised to that transaction's date. For example, with the last
// transaction on the 15th, the 10th becomes the 15th, while the 15th and the 20th stay. The
// warning argument decides only whether the user is told; the date is raised either way.
void DlgStampaEstratti::ImpostaDataEstratto(bool warning)
{
    QDate data = CDate::ToQDate(parametri.csDataEstratto);
    if (!data.isValid())
        data = QDate::currentDate();
    // Without an accounting file or a transaction table this is an invalid date, which switches
    // the lower limit off.
    const QDate ultima = contBase && contBase->tabMov
        ? CDate::ToQDate(AppExtention::GetDateMax(contBase->tabMov, ncdDate))
        : QDate();
    if (ultima.isValid() && data < ultima) {
        if (warning) {
            // The message belongs to the current document window if the window manager is a
            // KDWindowMangager; otherwise it has no parent.
            QWidget* finestra = nullptr;
            if (auto* finestre = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr()))
                finestra = finestre->currentKivWindow();
            KivMessageBox::Information(QStringLiteral("Transaction's date after statement's date"),
                QMessageBox::Ok, finestra);
        }
        data = ultima;
    }
    // Written back in every case, so callers can rely on the record holding a usable date
    // afterwards.
    parametri.csDataEstratto = CDate::FromQDate(data);
}

// Copies the record into the widgets. The date is normalised first and silently, which means the
// record's date can change as soon as the dialog is filled, not just on Ok.
void DlgStampaEstratti::AggiornaDatiDialog()
{
    ImpostaDataEstratto(false);
    dateEdit->setDate(CDate::ToQDate(parametri.csDataEstratto));
    // The single customer is chosen only if the record also names one; the flag with an empty key
    // falls back to all customers.
    if (parametri.filtraSingoloCliente && !parametri.csSingoloCliente.isEmpty())
        singleCustomerRadioButton->setChecked(true);
    else
        allCustomersRadioButton->setChecked(true);
    // Selected again here because the record may have changed since RiempiListaClienti filled the
    // list. Index -1 clears the selection.
    singleCustomerComboBox->setCurrentIndex(
        modelloClienti ? modelloClienti->kivFindRowFromKey(parametri.csSingoloCliente) : -1);
    if (parametri.includiSoloFattureAperte)
        openInvoicesRadioButton->setChecked(true);
    else
        allInvoicesRadioButton->setChecked(true);
    onlyOverdueInvoicesCheckBox->setChecked(parametri.includiSoloFattureScadute);
    dueDaysLineEdit->setText(parametri.csGiorniFattureScadute);
    includeOpeningCheckBox->setChecked(parametri.includiAperture);
    zeroBalanceCheckBox->setChecked(parametri.escludiSaldiZero);
    balanceLessThanCheckBox->setChecked(parametri.escludiSaldiInferiori);
    // An empty minimum bypasses the conversion and stays empty, as it does in LeggiDatiDialog.
    balanceLessThanLineEdit->setText(parametri.csImportoMinimoSaldo.isEmpty()
            ? QString()
            : CStringNumero::ConvSNumToIntImporto(parametri.csImportoMinimoSaldo));
    gruppoLayout->RiempiListaTemplates();
    // Called explicitly because setChecked does not emit clicked, so the enabled states would
    // otherwise still fit the earlier choices.
    AggiornaControls();
}

// Derives each enabled state from the buttons alone. The day count needs two conditions: with all
// invoices chosen it is disabled even if the overdue box is ticked. Values in disabled fields are
// kept, not cleared.
void DlgStampaEstratti::AggiornaControls()
{
    singleCustomerComboBox->setEnabled(singleCustomerRadioButton->isChecked());
    const bool aperte = openInvoicesRadioButton->isChecked();
    onlyOverdueInvoicesCheckBox->setEnabled(aperte);
    dueDaysLineEdit->setEnabled(aperte && onlyOverdueInvoicesCheckBox->isChecked());
    balanceLessThanLineEdit->setEnabled(balanceLessThanCheckBox->isChecked());
}

// Copies the widgets into the record and returns true in every case. Disabled and hidden fields
// are read too, so includiSoloFattureScadute can be true while includiSoloFattureAperte is false;
// the first has a meaning only together with the second.
bool DlgStampaEstratti::LeggiDatiDialog()
{
    // The date must be in the record first, because ImpostaDataEstratto reads it from there. This
    // time the user is told if it is raised; the corrected date goes into the record, while the
    // date field keeps what was entered.
    parametri.csDataEstratto = CDate::FromQDate(dateEdit->date());
    ImpostaDataEstratto(true);
    parametri.filtraSingoloCliente = !allCustomersRadioButton->isChecked();
    const int riga = singleCustomerComboBox->currentIndex();
    parametri.csSingoloCliente
        = modelloClienti && riga >= 0 ? modelloClienti->kivGetKey(riga) : QString();
    parametri.includiSoloFattureAperte = !allInvoicesRadioButton->isChecked();
    parametri.includiSoloFattureScadute = onlyOverdueInvoicesCheckBox->isChecked();
    parametri.csGiorniFattureScadute = dueDaysLineEdit->text();
    parametri.scriptFile = gruppoLayout->GetScriptFile();
    parametri.includiAperture = includeOpeningCheckBox->isChecked();
    parametri.escludiSaldiZero = zeroBalanceCheckBox->isChecked();
    parametri.escludiSaldiInferiori = balanceLessThanCheckBox->isChecked();
    // Trimming makes a field holding only spaces count as empty, so no minimum is stored. Other
    // text is converted from the displayed form to the stored one, the reverse of
    // AggiornaDatiDialog.
    const QString minimo = balanceLessThanLineEdit->text().trimmed();
    parametri.csImportoMinimoSaldo
        = minimo.isEmpty() ? QString() : CStringNumero::ConvIntImportoToSNum(minimo);
    return true;
}

// Fills the record before the base class ends the dialog; a message about the date therefore
// appears while the dialog is still open.
void DlgStampaEstratti::accept()
{
    LeggiDatiDialog();
    DlgBase::accept();
}

// Switches the additional options on or off and resizes the dialog to match. The visibility of the
// group box is the only state kept, so the button text has to change together with it.
void DlgStampaEstratti::VisualizzaDettagli()
{
    if (optionsGroupBox->isVisible()) {
        optionsGroupBox->hide();
        moreOptionsButton->setText(tr("&Show more details") + QStringLiteral(" >>"));
    } else {
        optionsGroupBox->show();
        moreOptionsButton->setText(tr("&Hide more details") + QStringLiteral(" <<"));
    }
    adjustSize();
}
