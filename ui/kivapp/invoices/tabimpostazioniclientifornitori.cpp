/*
 * Edits one ClientiFornitori_Parametri object, held by reference, which must outlive the page. The
 * constructor creates the widgets, fills the model behind the account list and then loads the
 * parameters; the order matters because the stored group is looked up as a row of the filled
 * model. LeggiDatiDialog copies the widgets back into the same object, and until it runs the
 * user's edits live in the widgets alone.
 */
#include "ui/kivapp/invoices/tabimpostazioniclientifornitori.h"

#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The parent owns the returned label. The object name is independent of the text, so a translation
// doesn't change the name the widget is found by.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int massimo, int iniziale)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range comes before the value because QSpinBox clamps to its current range, 0 to 99 by
    // default. Later setValue calls are clamped too: a payment term of 400 loaded into a box
    // limited to 360 shows as 360, and is read back as 360.
    s->setRange(0, massimo);
    s->setValue(iniziale);
    return s;
}

} // namespace

TabImpostazioniClientiFornitori::TabImpostazioniClientiFornitori(
    ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("TabImpostazioniClientiFornitori"));
    setWindowTitle(tr("General"));

    accountsComboBox = new QComboBox(this);
    accountsComboBox->setObjectName(QStringLiteral("accountsComboBox"));
    accountsComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    accountsLabel = label(this, "accountsLabel", tr("&Group or account"));
    // A label takes no focus itself; the buddy is where the shortcut marked by & in its text
    // leads.
    accountsLabel->setBuddy(accountsComboBox);
    includePreviousYearSpinBox = spinBox(this, "includePreviousYearSpinBox", 10, 0);
    QLabel* anniLabel
        = label(this, "includePreviousYearLabel", tr("&Include transactions from previous"));
    anniLabel->setBuddy(includePreviousYearSpinBox);
    QLabel* anniLabel2 = label(this, "includePreviousYearLabel2", tr("year(s)"));

    auto* pagamenti = new QGroupBox(tr("Payments"), this);
    pagamenti->setObjectName(QStringLiteral("groupBox"));
    auto* griglia = new QGridLayout(pagamenti);
    paymentTermSpinBox = spinBox(pagamenti, "paymentTermSpinBox", 360, 30);
    QLabel* termine = label(pagamenti, "paymentTermLabel", tr("Invoices are &due"));
    termine->setBuddy(paymentTermSpinBox);
    griglia->addWidget(termine, 0, 0);
    griglia->addWidget(paymentTermSpinBox, 0, 1);
    // The right-hand labels take the grid's extra width, so the spin boxes
    // keep their size when the dialog widens.
    QLabel* termine2 = label(pagamenti, "paymentTermLabel2", tr("day(s) after receipt"));
    termine2->setSizePolicy(QSizePolicy::Expanding, termine2->sizePolicy().verticalPolicy());
    griglia->addWidget(termine2, 0, 2);
    // The reminder terms are set in the reminder letters' dialog; the rows
    // stay, hidden, under the names style sheets and tests know.
    const struct
    {
        const char* nome;
        const char* spin;
        const char* nome2;
        QString testo;
        QString testo2;
    } richiami[] = {
        { "firstReminderLabel", "firstReminderSpinBox", "firstReminderLabel2", tr("&1. reminder"),
            tr("days after due date") },
        { "secondReminderLabel", "secondReminderSpinBox", "secondReminderLabel2",
            tr("&2. reminder"), tr("days after 1. reminder") },
        { "thirdReminderLabel", "thirdReminderSpinBox", "thirdReminderLabel2", tr("&3. reminder"),
            tr("days after 2. reminder") },
    };
    // Row 0 holds the payment term, so the reminder rows take 1, 2 and 3.
    int riga = 1;
    for (const auto& r : richiami) {
        // No member keeps these spin boxes, so AggiornaDatiDialog and LeggiDatiDialog leave the
        // reminder terms in parametri untouched.
        QSpinBox* s = spinBox(pagamenti, r.spin, 360, 0);
        QLabel* a = label(pagamenti, r.nome, r.testo);
        a->setBuddy(s);
        QLabel* b = label(pagamenti, r.nome2, r.testo2);
        b->setSizePolicy(QSizePolicy::Expanding, b->sizePolicy().verticalPolicy());
        griglia->addWidget(a, riga, 0);
        griglia->addWidget(s, riga, 1);
        griglia->addWidget(b, riga, 2);
        // The casts give the braced list one element type, which a mix of label and spin box
        // pointers lacks. Widgets hidden explicitly stay hidden when their parent is shown.
        for (QWidget* w :
            { static_cast<QWidget*>(a), static_cast<QWidget*>(s), static_cast<QWidget*>(b) })
            w->hide();
        ++riga;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(accountsLabel);
    layout->addWidget(accountsComboBox);
    auto* anni = new QHBoxLayout;
    anni->addWidget(anniLabel);
    anni->addWidget(includePreviousYearSpinBox);
    anni->addWidget(anniLabel2);
    anni->addStretch();
    layout->addLayout(anni);
    layout->addSpacing(10);
    layout->addWidget(pagamenti);
    layout->addStretch();
    setTabOrder(accountsComboBox, includePreviousYearSpinBox);

    // CreaListaContiGruppi fills this model without creating one, so it must exist first. The
    // page, as parent, deletes it.
    modello = new KivPairModel(this);
    CreaListaContiGruppi();
    AggiornaDatiDialog();
}

void TabImpostazioniClientiFornitori::CreaListaContiGruppi()
{
    // Starting from an empty list keeps a repeated call from piling up entries. Without a contBase
    // or its account table, the model is filled from this empty list.
    listaConti = ListaContCampo();
    if (contBase && contBase->tabConti) {
        ClasseListaConti lista;
        // Puts a blank choice ahead of the accounts, which are added next, and the groups, which
        // follow them.
        lista.AddItem(QString());
        ClasseListaConti::ParamAddConti conti;
        conti.SetContiNormale();
        conti.SetCentriCosto();
        conti.insertTab = false;
        lista.AddConti(contBase->tabConti, conti);
        ClasseListaConti::ParamAddGruppi gruppi;
        gruppi.insertTab = false;
        gruppi.withPrefix = false;
        lista.AddGruppi(contBase->tabConti, gruppi, false);
        listaConti = lista.entries;
        listaConti.AddContCampo(ContCampo());
        listaConti.AddContCampo(ContCampo());
    }
    modello->kivFill(listaConti);
    accountsComboBox->setModel(modello);
    // The combo box shows column 1, while LeggiDatiDialog asks the model for the key of the row,
    // so the text shown is not what gets stored.
    accountsComboBox->setModelColumn(1);
}

void TabImpostazioniClientiFornitori::AggiornaDatiDialog()
{
    // One field stands for two parameters, with 0 meaning off. If the flag is off and the stored
    // count is 3, the box shows 0 and LeggiDatiDialog then writes 0 as the count.
    includePreviousYearSpinBox->setValue(parametri.journalParam.includiAnnoPrecedente
            ? parametri.journalParam.maxNrAnniPrecedenti
            : 0);
    paymentTermSpinBox->setValue(parametri.csScadenzaFattureInGiorni);
    // A group or account deleted since leaves no selection.
    accountsComboBox->setCurrentIndex(modello->kivFindRowFromKey(parametri.csGruppo));
}

bool TabImpostazioniClientiFornitori::LeggiDatiDialog()
{
    const int anni = includePreviousYearSpinBox->value();
    parametri.journalParam.maxNrAnniPrecedenti = anni;
    // Derived from the count so that the two agree: 2 years gives true, 0 gives false.
    parametri.journalParam.includiAnnoPrecedente = anni > 0;
    // Cleared first so that a combo box without a current row, index -1, stores an empty group and
    // not the previous one.
    parametri.csGruppo.clear();
    const int riga = accountsComboBox->currentIndex();
    if (riga >= 0)
        parametri.csGruppo = modello->kivGetKey(riga);
    parametri.csScadenzaFattureInGiorni = paymentTermSpinBox->value();
    return true;
}
