/*
 * Offers a choice between the last payment reminders and new ones, and between all customers and
 * one. AggiornaDatiDialog asks StampaRichiami for the two dates, and writes them, and sometimes a
 * corrected choice, into the shared parametri besides updating the widgets. LeggiDatiDialog copies
 * the user's choices back, while AggiornaOpzioni does so only when something differs and then
 * signals the change. The parameter object is held by reference and must outlive the page.
 */
#include "ui/kivapp/invoices/tabstamparichiami.h"

#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/invoices/stamparichiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cstringnumero.h"
#include "ui/dialogs/namedobject.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An empty date stays empty and is not passed to the conversion.
QString dataVisibile(const QString& data)
{
    return data.isEmpty() ? QString()
                          : CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

// The returned layout has no parent, so the caller must add it to another layout, which then owns
// it. Passing false for spazio leaves the end open for more widgets, as the single customer row
// needs.
QHBoxLayout* riga(const char* nome, QWidget* widget, bool spazio)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(nome));
    layout->addWidget(widget);
    if (spazio)
        layout->addStretch();
    return layout;
}

} // namespace

TabStampaRichiami::TabStampaRichiami(ContBase* contBase, StampaRichiami_Parametri& parametri,
    const ListaContCampo& clienti, QWidget* parent)
    : QWizardPage(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("TabStampaRichiami"));
    setWindowTitle(tr("General"));
    resize(399, 426);
    auto* pagina = new QVBoxLayout(this);
    pagina->setObjectName(QStringLiteral("verticalLayout_2"));

    auto* movimenti = named(new QGroupBox(tr("Transactions"), this), "groupBox");
    auto* layoutMovimenti = new QVBoxLayout(movimenti);
    layoutMovimenti->setObjectName(QStringLiteral("verticalLayout"));
    transactionsExistingRadioButton
        = named(new QRadioButton(tr("&Use last payment reminders"), movimenti),
            "transactionsExistingRadioButton");
    // Kept without the date, so that AggiornaDatiDialog can append the current one on each call
    // instead of adding a second date to the button's text.
    testoNuovi = tr("Create new payment reminders on");
    transactionsNewRadioButton
        = named(new QRadioButton(testoNuovi, movimenti), "transactionsNewRadioButton");
    transactionsNewRadioButton->setChecked(true);
    layoutMovimenti->addLayout(riga("horizontalLayout_3", transactionsExistingRadioButton, true));
    layoutMovimenti->addLayout(riga("horizontalLayout", transactionsNewRadioButton, true));
    pagina->addWidget(movimenti);
    pagina->addStretch();

    auto* gruppoClienti = named(new QGroupBox(tr("Customers"), this), "groupBox_2");
    auto* layoutClienti = new QVBoxLayout(gruppoClienti);
    layoutClienti->setObjectName(QStringLiteral("verticalLayout_3"));
    // These two buttons have a different parent from the two above, so Qt treats them as a
    // separate exclusive pair: choosing a customer option leaves the transactions choice alone.
    allCustomersRadioButton
        = named(new QRadioButton(tr("&All customers"), gruppoClienti), "allCustomersRadioButton");
    allCustomersRadioButton->setChecked(true);
    singleCustomerRadioButton
        = named(new QRadioButton(tr("&One customer"), gruppoClienti), "singleCustomerRadioButton");
    singleCustomerComboBox = named(new QComboBox(gruppoClienti), "singleCustomerComboBox");
    layoutClienti->addWidget(allCustomersRadioButton);
    auto* uno = riga("horizontalLayout_2", singleCustomerRadioButton, false);
    uno->addWidget(singleCustomerComboBox);
    uno->addStretch();
    layoutClienti->addLayout(uno);
    pagina->addWidget(gruppoClienti);
    pagina->addStretch();
    setTabOrder(transactionsExistingRadioButton, transactionsNewRadioButton);
    setTabOrder(transactionsNewRadioButton, allCustomersRadioButton);
    setTabOrder(allCustomersRadioButton, singleCustomerRadioButton);
    setTabOrder(singleCustomerRadioButton, singleCustomerComboBox);

    CreaListaClienti(clienti);
    AggiornaDatiDialog();
    // Set by hand because the buttons report through clicked, which a programmatic setChecked, as
    // in AggiornaDatiDialog, does not emit.
    singleCustomerComboBox->setEnabled(singleCustomerRadioButton->isChecked());
    for (QRadioButton* b : { transactionsExistingRadioButton, transactionsNewRadioButton,
             allCustomersRadioButton, singleCustomerRadioButton })
        connect(b, &QAbstractButton::clicked, this, &TabStampaRichiami::AggiornaControls);
}

void TabStampaRichiami::CreaListaClienti(const ListaContCampo& ccListaClienti)
{
    modelloClienti = new KivPairModel(this);
    for (int i = 0; i < ccListaClienti.count(); ++i) {
        ContCampo voce;
        ccListaClienti.GetContCampoAtIndex(i, voce);
        // Takes fields 1 and 3 of each entry as the pair. Model columns count from 0, so the combo
        // box, set to column 1 below, shows the second of them.
        modelloClienti->kivAddPair(voce.CampoDatiGetString(1), voce.CampoDatiGetString(3));
    }
    singleCustomerComboBox->setModel(modelloClienti);
    singleCustomerComboBox->setModelColumn(1);
}

void TabStampaRichiami::AggiornaDatiDialog()
{
    // Without a contBase no dates can be determined, so the page keeps the constructor's defaults:
    // new reminders for all customers.
    if (!contBase)
        return;
    StampaRichiami builder(contBase, parametri);
    parametri.csDataMovRichiamiEsistenti = builder.GetDataUltimoRichiamo();
    if (!parametri.csDataMovRichiamiEsistenti.isEmpty()) {
        transactionsExistingRadioButton->setEnabled(true);
        transactionsExistingRadioButton->setText(
            QStringLiteral("Use last payment reminders of %1")
                .arg(dataVisibile(parametri.csDataMovRichiamiEsistenti)));
    } else {
        // With no earlier reminders there is nothing to reuse, so a stored choice to do so is
        // overridden.
        transactionsExistingRadioButton->setEnabled(false);
        parametri.creaNuoviMovRichiami = true;
    }
    parametri.csDataNuoviMovRichiami = builder.GetDataNuovoRichiamo();
    transactionsNewRadioButton->setText(
        testoNuovi + QLatin1Char(' ') + dataVisibile(parametri.csDataNuoviMovRichiami));
    // Needs both dates, so it follows the two queries. If the last reminders are of 3 March and
    // new ones would be of 20 March, the stored choice stands; if new ones would also be of 3
    // March, the existing ones are selected and the parameter is set to match.
    if (!parametri.creaNuoviMovRichiami
        || parametri.csDataNuoviMovRichiami == parametri.csDataMovRichiamiEsistenti) {
        transactionsExistingRadioButton->setChecked(true);
        parametri.creaNuoviMovRichiami = false;
    } else {
        transactionsNewRadioButton->setChecked(true);
    }
    // A filter without a customer key falls back to all customers.
    if (parametri.filtraSingoloCliente && !parametri.csSingoloCliente.isEmpty())
        singleCustomerRadioButton->setChecked(true);
    else
        allCustomersRadioButton->setChecked(true);
    singleCustomerComboBox->setCurrentIndex(
        modelloClienti ? modelloClienti->kivFindRowFromKey(parametri.csSingoloCliente) : -1);
}

void TabStampaRichiami::AggiornaControls()
{
    singleCustomerComboBox->setEnabled(singleCustomerRadioButton->isChecked());
}

QString TabStampaRichiami::clienteCorrente() const
{
    // An index of -1, no current row, gives an empty key.
    const int riga = singleCustomerComboBox->currentIndex();
    return modelloClienti && riga >= 0 ? modelloClienti->kivGetKey(riga) : QString();
}

bool TabStampaRichiami::LeggiDatiDialog()
{
    parametri.creaNuoviMovRichiami = transactionsNewRadioButton->isChecked();
    parametri.filtraSingoloCliente = !allCustomersRadioButton->isChecked();
    // Stored even when all customers are chosen, so the selection in the combo box is not lost.
    parametri.csSingoloCliente = clienteCorrente();
    return true;
}

void TabStampaRichiami::AggiornaOpzioni()
{
    // Compares the three choices LeggiDatiDialog stores. With the filter on, a checked "All
    // customers" is a difference; with it off, a checked "One customer" is.
    const bool diverso = transactionsNewRadioButton->isChecked() != parametri.creaNuoviMovRichiami
        || (parametri.filtraSingoloCliente ? allCustomersRadioButton->isChecked()
                                           : singleCustomerRadioButton->isChecked())
        || clienteCorrente() != parametri.csSingoloCliente;
    if (!diverso)
        return;
    // Has to precede the signal, so that receivers find the new choices in parametri. It also
    // makes a second call without further edits return above, with no signal.
    LeggiDatiDialog();
    emit updateRigaListRichiami();
}
