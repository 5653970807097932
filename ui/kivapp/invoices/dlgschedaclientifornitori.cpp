/*
 * Builds a dialog that edits one ClientiFornitori_Parametri record in place, for either the
 * customer or the supplier side. The constructor creates the widgets, has CreaListaClienti fill
 * the account combo box, connects the signals, sets the wording for the side and lets
 * AggiornaDatiDialog copy the record into the widgets. On Ok, accept runs LeggiDatiDialog, which
 * copies the widgets back, before the dialog closes. The record is held by reference, so it must
 * outlive the dialog.
 */
#include "ui/kivapp/invoices/dlgschedaclientifornitori.h"

#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Column numbers in the tabConti table. CreaListaClienti reads the first itself and hands the
// other two to AppartieneAlGruppo for the group test.
constexpr int ncdAccount = 1011;
constexpr int ncdGroup = 1010;
constexpr int ncdBelongsTo = 1014;

// Qt makes radio buttons exclusive among siblings, so the group box passed as parent decides which
// buttons form one choice. Passing the dialog instead would merge the invoice and customer choices
// into one.
QRadioButton* radio(QWidget* parent, const char* name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

} // namespace

DlgSchedaClientiFornitori::DlgSchedaClientiFornitori(
    ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent)
    : DlgBase(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("DlgSchedaClientiFornitori"));
    invoicesGroupBox = new QGroupBox(tr("Invoices"), this);
    invoicesGroupBox->setObjectName(QStringLiteral("invoicesGroupBox"));
    allInvoicesRadioButton = radio(invoicesGroupBox, "allInvoicesRadioButton", tr("A&ll"));
    openInvoicesRadioButton = radio(invoicesGroupBox, "openInvoicesRadioButton", tr("&Open"));
    overdueInvoicesRadioButton
        = radio(invoicesGroupBox, "overdueInvoicesRadioButton", tr("O&verdue"));
    openInvoicesRadioButton->setChecked(true);
    auto* fatture = new QVBoxLayout(invoicesGroupBox);
    for (QRadioButton* r :
        { allInvoicesRadioButton, openInvoicesRadioButton, overdueInvoicesRadioButton })
        fatture->addWidget(r);

    customersGroupBox = new QGroupBox(this);
    customersGroupBox->setObjectName(QStringLiteral("customersGroupBox"));
    allCustomersRadioButton = radio(customersGroupBox, "allCustomersRadioButton", tr("&All"));
    singleCustomerRadioButton = radio(customersGroupBox, "singleCustomerRadioButton", QString());
    // This default matters: AggiornaDatiDialog switches to the single account when the record asks
    // for it, but has no branch that checks this button.
    allCustomersRadioButton->setChecked(true);
    singleCustomerComboBox = new QComboBox(customersGroupBox);
    singleCustomerComboBox->setObjectName(QStringLiteral("singleCustomerComboBox"));
    singleCustomerComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* clienti = new QVBoxLayout(customersGroupBox);
    clienti->addWidget(allCustomersRadioButton);
    clienti->addWidget(singleCustomerRadioButton);
    auto* rientro = new QHBoxLayout;
    rientro->addSpacing(15);
    rientro->addWidget(singleCustomerComboBox);
    clienti->addLayout(rientro);

    groupByAccountCheckBox = new QCheckBox(this);
    groupByAccountCheckBox->setObjectName(QStringLiteral("groupByAccountCheckBox"));
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->addWidget(invoicesGroupBox);
    layout->addWidget(customersGroupBox);
    layout->addSpacing(10);
    layout->addWidget(groupByAccountCheckBox);
    layout->addStretch();
    layout->addWidget(buttonBox);

    // Must run before AggiornaDatiDialog, which looks up the stored account in the model created
    // here.
    CreaListaClienti();
    // Both buttons are connected because clicked comes only from the button the user pressed, not
    // from the one that loses its check. It is not emitted by setChecked either, so
    // AggiornaDatiDialog calls CmRadioButton itself.
    connect(singleCustomerRadioButton, &QRadioButton::clicked, this,
        &DlgSchedaClientiFornitori::CmRadioButton);
    connect(allCustomersRadioButton, &QRadioButton::clicked, this,
        &DlgSchedaClientiFornitori::CmRadioButton);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgSchedaClientiFornitori::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgSchedaClientiFornitori::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);

    // Side 2 gets the supplier wording; any other value gets the customer wording. Only texts
    // differ, as the accounts offered depend on csGruppo.
    if (ClientiFornitoriGiornale::Side(parametri) == 2) {
        setWindowTitle(tr("Invoices received from suppliers"));
        singleCustomerRadioButton->setText(tr("&Only selected supplier"));
        customersGroupBox->setTitle(tr("Suppliers"));
        groupByAccountCheckBox->setText(tr("&Group by supplier"));
    } else {
        setWindowTitle(tr("Invoices issued to customers"));
        singleCustomerRadioButton->setText(tr("&Only selected customer"));
        customersGroupBox->setTitle(tr("Customers"));
        groupByAccountCheckBox->setText(tr("&Group by customer"));
    }
    AggiornaDatiDialog();
}

// Builds the combo box entries by subtraction: ClasseListaConti first collects the accounts and
// cost centres of the whole table, then the loop removes those outside the group
// parametri.csGruppo. With no accounting file, no account table or an empty group it returns
// early, leaving modello null and the combo box empty, so the other methods test modello before
// using it.
void DlgSchedaClientiFornitori::CreaListaClienti()
{
    if (!contBase || !contBase->tabConti || parametri.csGruppo.isEmpty())
        return;
    ClasseListaConti lista;
    ClasseListaConti::ParamAddConti conti;
    conti.SetContiNormale();
    conti.SetCentriCosto();
    conti.insertTab = false;
    lista.AddConti(contBase->tabConti, conti);
    KDTabDati* tabella = contBase->tabConti;
    // The loop walks the table rows, not the list being shortened, so removing entries does not
    // disturb the index i. AppartieneAlGruppo is given the same i, which therefore has to be a
    // position in ListaBase.
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const QString conto = righe->at(i)->CampoDatiGetString(ncdAccount);
        if (conto.isEmpty())
            continue;
        // A result of zero or more means the account belongs to the group, so its entry stays.
        if (AppExtention::AppartieneAlGruppo(tabella, i, parametri.csGruppo, ncdGroup, ncdBelongsTo)
            >= 0)
            continue;
        // An account may be absent from the collected list, in which case the search gives a
        // negative index and there is nothing to remove.
        const int voce = lista.entries.FindValueUguale(ClasseListaConti::NcdId, conto);
        if (voce >= 0)
            lista.entries.EliminaContCampoAtIndex(voce);
    }
    listaClienti = lista.entries;
    // The dialog is the model's parent and deletes it; the combo box only refers to it.
    modello = new KivPairModel(this);
    modello->kivFill(listaClienti);
    singleCustomerComboBox->setModel(modello);
    singleCustomerComboBox->setModelColumn(1);
}

void DlgSchedaClientiFornitori::AggiornaDatiDialog()
{
    if (parametri.filtraSingoloConto)
        singleCustomerRadioButton->setChecked(true);
    // Two flags hold three choices. stampaEstratto is tested first, so it wins should both be set;
    // with neither set, the open invoices are chosen.
    if (parametri.stampaEstratto)
        allInvoicesRadioButton->setChecked(true);
    else if (parametri.soloFattureScadute)
        overdueInvoicesRadioButton->setChecked(true);
    else
        openInvoicesRadioButton->setChecked(true);
    groupByAccountCheckBox->setChecked(!parametri.removeGroupbyCustomer);
    if (modello)
        singleCustomerComboBox->setCurrentIndex(
            modello->kivFindRowFromKey(parametri.csSingoloConto));
    CmRadioButton();
}

// Copies the widgets into the record and returns true in every case. The account is stored even
// when all accounts are chosen, so the selection is still there the next time the record is shown.
bool DlgSchedaClientiFornitori::LeggiDatiDialog()
{
    parametri.filtraSingoloConto = singleCustomerRadioButton->isChecked();
    const int riga = singleCustomerComboBox->currentIndex();
    // Without a model or a current row, the stored key becomes empty.
    parametri.csSingoloConto = modello && riga >= 0 ? modello->kivGetKey(riga) : QString();
    // Both flags are cleared first so that at most one ends up set: overdue gives
    // soloFattureScadute, all gives stampaEstratto, and open leaves both false.
    parametri.soloFattureScadute = false;
    parametri.stampaEstratto = false;
    if (overdueInvoicesRadioButton->isChecked())
        parametri.soloFattureScadute = true;
    else if (allInvoicesRadioButton->isChecked())
        parametri.stampaEstratto = true;
    // The record holds the opposite of the check box: ticked means removeGroupbyCustomer is false.
    // AggiornaDatiDialog inverts it in the same way.
    parametri.removeGroupbyCustomer = !groupByAccountCheckBox->isChecked();
    return true;
}

void DlgSchedaClientiFornitori::CmRadioButton()
{
    singleCustomerComboBox->setEnabled(singleCustomerRadioButton->isChecked());
}

void DlgSchedaClientiFornitori::accept()
{
    // The record has to be filled before the base class ends the dialog, so that the caller finds
    // the new values once it is accepted.
    LeggiDatiDialog();
    DlgBase::accept();
}
