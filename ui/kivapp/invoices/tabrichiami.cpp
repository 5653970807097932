/*
 * Lets the user choose what the reminder letters cover, and spreads the answers over two parameter
 * objects held by reference, which must outlive the page. The constructor builds the widgets, then
 * CreaListaClienti fills the customer list from the accounts of the configured group, then
 * AggiornaDatiDialog loads the stored values. The last two steps keep that order because the
 * stored customer is looked up in the model the first one creates. LeggiDatiDialog writes the
 * widgets back, including a customer chosen while the filter is off.
 */
#include "ui/kivapp/invoices/tabrichiami.h"

#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "ui/dialogs/namedobject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The account table's number for GetTabDati. The three values after it are column numbers in that
// table, used by CreaListaClienti to test group membership and read the account.
constexpr int idConti = 100;
constexpr int ncdGroup = 1010;
constexpr int ncdAccount = 1011;
constexpr int ncdBClass = 1014;
// Upper limit of the three reminder terms. QSpinBox clamps to it, so a stored term of 400 days
// shows as 360 and is read back as 360.
constexpr int maxGiorni = 360;

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title, const char* layout)
{
    auto* box = named(new QGroupBox(title, parent), name);
    // Constructing the layout with the box as parent installs it, which is why callers can reach
    // it later through box->layout().
    named(new QVBoxLayout(box), layout);
    return box;
}

} // namespace

TabRichiami::TabRichiami(ContBase* contBase, Richiami_Parametri& parametriRichiami,
    ClientiFornitori_Parametri& parametriClienti, QWidget* parent)
    : TabWidgetBase(parent)
    , contBase(contBase)
    , parametriRichiami(parametriRichiami)
    , parametriClienti(parametriClienti)
{
    setObjectName(QStringLiteral("TabRichiami"));
    setWindowTitle(tr("Options"));

    singleCustomerGroupBox
        = named(new QGroupBox(tr("&Only customer"), this), "singleCustomerGroupBox");
    // A checkable group box disables its children while unchecked, so the combo box follows the
    // check mark without a connection.
    singleCustomerGroupBox->setCheckable(true);
    singleCustomerGroupBox->setChecked(false);
    auto* cliente = named(new QVBoxLayout(singleCustomerGroupBox), "verticalLayout");
    auto* rientro = named(new QHBoxLayout, "horizontalLayout");
    rientro->addSpacing(15);
    singleCustomerComboBox = named(new QComboBox(singleCustomerGroupBox), "singleCustomerComboBox");
    singleCustomerComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rientro->addWidget(singleCustomerComboBox);
    cliente->addLayout(rientro);

    QGroupBox* stampa = groupBox(this, "groupBox", tr("Print"), "verticalLayout_5");
    // The three radio buttons share one parent, and Qt makes such siblings exclusive, so no button
    // group is needed.
    openInvoicesRadioButton
        = named(new QRadioButton(tr("Open in&voices"), stampa), "openInvoicesRadioButton");
    openInvoicesRadioButton->setChecked(true);
    overdueInvoicesRadioButton = named(
        new QRadioButton(tr("Only over&due invoices"), stampa), "overdueInvoicesRadioButton");
    balanceDetailRadioButton = named(
        new QRadioButton(tr("C&ustomer balance detail"), stampa), "balanceDetailRadioButton");
    for (QWidget* w :
        { openInvoicesRadioButton, overdueInvoicesRadioButton, balanceDetailRadioButton })
        stampa->layout()->addWidget(w);

    QGroupBox* includi
        = groupBox(this, "includeGroupBox", tr("Include in printout"), "verticalLayout_2");
    pageHeadingCheckBox = named(new QCheckBox(tr("&Page heading"), includi), "pageHeadingCheckBox");
    summaryTableCheckBox
        = named(new QCheckBox(tr("&Summary table"), includi), "summaryTableCheckBox");
    includi->layout()->addWidget(pageHeadingCheckBox);
    includi->layout()->addWidget(summaryTableCheckBox);

    QGroupBox* richiami = groupBox(this, "reminderGroupBox", tr("Reminders"), "verticalLayout_3");
    auto* griglia = named(new QGridLayout, "gridLayout");
    const struct
    {
        const char* label;
        const char* spin;
        const char* label2;
        QString testo;
        QString testo2;
        // Address of the member that is to receive the spin box, so that one loop can both build
        // the rows and set the three members.
        QSpinBox** campo;
    } termini[] = {
        { "firstReminderLabel", "firstReminderSpinBox", "firstReminderLabel2",
            tr("&1. reminder is sent"), tr("day(s) after due date"), &firstReminderSpinBox },
        { "secondReminderLabel", "secondReminderSpinBox", "secondReminderLabel2",
            tr("&2. reminder is sent"), tr("day(s) after 1. reminder"), &secondReminderSpinBox },
        { "thirdReminderLabel", "thirdReminderSpinBox", "thirdReminderLabel2",
            tr("&3. reminder is sent"), tr("day(s) after 2. reminder"), &thirdReminderSpinBox },
    };
    int riga = 0;
    // Each pass fills one grid row: the first puts its widgets in row 0 and sets
    // firstReminderSpinBox, the third ends in row 2. The members have no value before this loop,
    // so code using them, such as the tab order and AggiornaDatiDialog, has to come after it.
    for (const auto& t : termini) {
        auto* spin = named(new QSpinBox(richiami), t.spin);
        spin->setRange(0, maxGiorni);
        auto* etichetta = named(new QLabel(t.testo, richiami), t.label);
        etichetta->setBuddy(spin);
        griglia->addWidget(etichetta, riga, 0);
        griglia->addWidget(spin, riga, 1);
        griglia->addWidget(named(new QLabel(t.testo2, richiami), t.label2), riga, 2);
        *t.campo = spin;
        ++riga;
    }
    // Column 3 is empty and takes the extra width, which keeps the labels next to their spin
    // boxes.
    griglia->setColumnStretch(3, 1);
    // QLayout has no public addLayout, hence the cast. It is valid because groupBox installs a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(richiami->layout())->addLayout(griglia);

    QGroupBox* dopo
        = groupBox(this, "afterPrintoutGroupBox", tr("After printout"), "verticalLayout_4");
    reminderTransactionsCheckBox = named(
        new QCheckBox(tr("&Create reminder transactions"), dopo), "reminderTransactionsCheckBox");
    dopo->layout()->addWidget(reminderTransactionsCheckBox);

    auto* pagina = named(new QVBoxLayout(this), "verticalLayout_6");
    for (QWidget* w : { static_cast<QWidget*>(singleCustomerGroupBox),
             static_cast<QWidget*>(stampa), static_cast<QWidget*>(includi),
             static_cast<QWidget*>(richiami), static_cast<QWidget*>(dopo) })
        pagina->addWidget(w);
    pagina->addStretch();

    QWidget* ordine[] = { singleCustomerGroupBox, singleCustomerComboBox, openInvoicesRadioButton,
        overdueInvoicesRadioButton, balanceDetailRadioButton, pageHeadingCheckBox,
        summaryTableCheckBox, firstReminderSpinBox, secondReminderSpinBox, thirdReminderSpinBox,
        reminderTransactionsCheckBox };
    // Links each widget to the one before it, so i starts at 1; the 11 widgets give 10 links. A
    // new widget only needs its place in the array.
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    CreaListaClienti();
    AggiornaDatiDialog();
}

// Works by subtraction: it lists the accounts first, then walks the table and takes out those that
// don't belong to the customers' group.
void TabRichiami::CreaListaClienti()
{
    listaClienti = ListaContCampo();
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    KDTabDati* conti = cartella ? cartella->GetTabDati(idConti) : nullptr;
    const QString gruppo = parametriClienti.csGruppo;
    // Without an account table or a group there is nothing to choose from, so the combo box gets
    // an empty model. On the first call modello stays null, which AggiornaDatiDialog and
    // LeggiDatiDialog check for.
    if (!conti || gruppo.isEmpty()) {
        singleCustomerComboBox->setModel(new KivPairModel(this));
        return;
    }
    ClasseListaConti lista;
    ClasseListaConti::ParamAddConti scelta;
    scelta.SetContiNormale();
    scelta.SetCentriCosto();
    scelta.insertTab = false;
    lista.AddConti(conti, scelta);
    listaClienti = lista.entries;
    const int righe = conti->GetNrRighe(KDTabDati::ListaBase);
    for (int i = 0; i < righe; ++i) {
        // A result of 0 or more means the row belongs to the group, so its account stays in the
        // list.
        if (AppExtention::AppartieneAlGruppo(conti, i, gruppo, ncdGroup, ncdBClass) >= 0)
            continue;
        TipoRiga riga;
        // A row that can't be read, or has no account below, gives nothing to search for, so the
        // list is left as it is.
        if (!conti->RigaGet(i, riga))
            continue;
        const QString conto = riga.CampoDatiGetString(ncdAccount);
        if (conto.isEmpty())
            continue;
        // The index is looked up afresh for each row because every removal shifts the entries
        // behind it. A negative index means that the account was not in the list to begin with.
        const int indice = listaClienti.FindValueUguale(ListaContCampo::NcdReturnValue, conto);
        if (indice >= 0)
            listaClienti.EliminaContCampoAtIndex(indice);
    }
    // The page is the parent of each model, so without this a repeated call would keep the old
    // ones until the page is destroyed. On the first call the pointer is null and delete does
    // nothing.
    delete modello;
    modello = new KivPairModel(this);
    modello->kivFill(listaClienti);
    singleCustomerComboBox->setModel(modello);
    singleCustomerComboBox->setModelColumn(1);
}

void TabRichiami::AggiornaDatiDialog()
{
    singleCustomerGroupBox->setChecked(parametriClienti.filtraSingoloConto);
    firstReminderSpinBox->setValue(parametriClienti.csPrimoTermineRichiamoInGiorni);
    secondReminderSpinBox->setValue(parametriClienti.csSecondoTermineRichiamoInGiorni);
    thirdReminderSpinBox->setValue(parametriClienti.csTerzoTermineRichiamoInGiorni);
    summaryTableCheckBox->setChecked(parametriRichiami.stampaTabellaRiepilogo);
    pageHeadingCheckBox->setChecked(parametriRichiami.stampaIntestazionePagina);
    reminderTransactionsCheckBox->setChecked(parametriRichiami.creaRegistrazioniRichiami);
    // The balance detail wins if both flags are set, and open invoices is the choice when neither
    // is. With both true, LeggiDatiDialog later writes back stampaEstratto true and
    // soloFattureScadute false.
    if (parametriClienti.stampaEstratto)
        balanceDetailRadioButton->setChecked(true);
    else if (parametriClienti.soloFattureScadute)
        overdueInvoicesRadioButton->setChecked(true);
    else
        openInvoicesRadioButton->setChecked(true);

    // A customer no longer offered leaves no row current.
    singleCustomerComboBox->setCurrentIndex(
        modello ? modello->kivFindRowFromKey(parametriClienti.csSingoloConto) : -1);
}

bool TabRichiami::LeggiDatiDialog()
{
    parametriClienti.filtraSingoloConto = singleCustomerGroupBox->isChecked();
    const int riga = singleCustomerComboBox->currentIndex();
    // The key is stored even when the group box is unchecked, so the customer is remembered for
    // the next time the filter is turned on. No model or no current row gives an empty key.
    parametriClienti.csSingoloConto = modello && riga >= 0 ? modello->kivGetKey(riga) : QString();
    parametriClienti.csPrimoTermineRichiamoInGiorni = firstReminderSpinBox->value();
    parametriClienti.csSecondoTermineRichiamoInGiorni = secondReminderSpinBox->value();
    parametriClienti.csTerzoTermineRichiamoInGiorni = thirdReminderSpinBox->value();
    parametriRichiami.stampaTabellaRiepilogo = summaryTableCheckBox->isChecked();
    parametriRichiami.stampaIntestazionePagina = pageHeadingCheckBox->isChecked();
    parametriRichiami.creaRegistrazioniRichiami = reminderTransactionsCheckBox->isChecked();
    parametriClienti.soloFattureScadute = overdueInvoicesRadioButton->isChecked();
    // Uses the flag set just above, so that at most one of the two is true; both false stands for
    // open invoices.
    parametriClienti.stampaEstratto
        = !parametriClienti.soloFattureScadute && balanceDetailRadioButton->isChecked();
    return true;
}
