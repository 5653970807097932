/*
 * Edits the three header rows and two options of one report column. A header is stored either as a
 * keyword or as free text: the combo box shows which, and the line edit holds the stored value,
 * hidden while it is a keyword. A new choice in a combo box runs sceltaCambiata, which saves the
 * page to colonna, replaces that row's header and reloads the page. Choices therefore reach
 * colonna at once, while typed text gets there at the next choice or call of LeggiDatiDialog.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonneintestazioni.h"

#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/periodseries/colonnareport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// KeyText is deliberately outside this test: it is an entry of the combo box, while the record
// holds the text itself.
bool isKeyword(const QString& valore)
{
    using Tab = TabDoppiabaseStampaColonneIntestazioni;
    return valore == QLatin1String(Tab::KeyNone) || valore == QLatin1String(Tab::KeyColumnName)
        || valore == QLatin1String(Tab::KeyPeriod);
}

// Puts the key in field 1 and the visible text in field 3.
void addChoice(ListaContCampo& lista, const QString& chiave, const QString& testo)
{
    ContCampo voce;
    voce.CampoDatiSet(1, chiave);
    voce.CampoDatiSet(3, testo);
    lista.AddContCampo(voce);
}

} // namespace

TabDoppiabaseStampaColonneIntestazioni::TabDoppiabaseStampaColonneIntestazioni(
    ColonnaReport& colonna, QWidget* parent)
    : TabWidgetBase(parent)
    , colonna(colonna)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaColonneIntestazioni"));
    setWindowTitle(tr("Headers and Options"));
    resize(325, 310);

    auto* headers = new QGroupBox(tr("Headers"), this);
    headers->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(headers);
    const QString etichette[3] = { tr("Row &1"), tr("Row &2"), tr("Row &3") };
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        combo[i] = new QComboBox(headers);
        combo[i]->setObjectName(QStringLiteral("header%1ComboBox").arg(n));
        campo[i] = new QLineEdit(headers);
        campo[i]->setObjectName(QStringLiteral("header%1LineEdit").arg(n));
        auto* label = new QLabel(etichette[i], headers);
        label->setObjectName(QStringLiteral("header%1Label").arg(n));
        // The buddy makes the label's shortcut, such as Alt+1 for "Row &1", move the focus to the
        // combo box.
        label->setBuddy(combo[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(combo[i], i, 1);
        grid->addWidget(campo[i], i, 2);
    }
    auto* options = new QGroupBox(tr("Options"), this);
    options->setObjectName(QStringLiteral("groupBox_4"));
    visibleCheckBox = new QCheckBox(tr("&Visible"), options);
    visibleCheckBox->setObjectName(QStringLiteral("visibleCheckBox"));
    onlyTotalCheckBox = new QCheckBox(tr("&Display as a total column"), options);
    onlyTotalCheckBox->setObjectName(QStringLiteral("onlyTotalCheckBox"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(visibleCheckBox);
    optionsLayout->addWidget(onlyTotalCheckBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headers);
    layout->addWidget(options);
    layout->addStretch();
    // Each call places its second widget right after its first, so the calls form a chain and must
    // stay in this order.
    setTabOrder(combo[0], campo[0]);
    setTabOrder(campo[0], combo[1]);
    setTabOrder(combo[1], campo[1]);
    setTabOrder(campo[1], combo[2]);
    setTabOrder(combo[2], campo[2]);
    setTabOrder(campo[2], visibleCheckBox);
    setTabOrder(visibleCheckBox, onlyTotalCheckBox);

    // Must run before the loop below, which fills each combo box's own model from this list.
    CreaListaIntestazioni();
    for (int i = 0; i < 3; ++i) {
        modelli[i] = new KivPairModel(this);
        combo[i]->setModel(modelli[i]);
        combo[i]->setModelColumn(1);
        modelli[i]->kivFill(listaIntestazioni);
    }
    // Connected only after the models are filled. An index change during filling would run
    // sceltaCambiata, and its LeggiDatiDialog would copy the still empty line edits over the
    // column's headers.
    connect(combo[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox1);
    connect(combo[1], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox2);
    connect(combo[2], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox3);
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaColonneIntestazioni::CreaListaIntestazioni()
{
    // Starts from an empty list, so that a repeated call doesn't double the entries.
    listaIntestazioni = ListaContCampo();
    addChoice(listaIntestazioni, QLatin1String(KeyNone), tr("None"));
    addChoice(listaIntestazioni, QLatin1String(KeyColumnName),
        tr("Column Name") + QStringLiteral(" [") + colonna.nomeColonna + QStringLiteral("]"));
    const QString& id = colonna.idColonna;
    // Account, description and text columns have no period of their own.
    if (id != QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT)
        && id != QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION)
        && !id.startsWith(QLatin1String(ColonnaReport::COL_TEXT)))
        addChoice(listaIntestazioni, QLatin1String(KeyPeriod), tr("Period"));
    addChoice(listaIntestazioni, QLatin1String(KeyText), tr("Text"));
}

// Returns a reference, so callers can assign to the header as well as read it. Rows count from 0,
// and a value other than 0 or 1 gives the third header.
QString& TabDoppiabaseStampaColonneIntestazioni::intestazione(int riga)
{
    return riga == 0 ? colonna.intestazione1
                     : (riga == 1 ? colonna.intestazione2 : colonna.intestazione3);
}

void TabDoppiabaseStampaColonneIntestazioni::AggiornaDatiDialog()
{
    for (int i = 0; i < 3; ++i) {
        // Without it, setCurrentIndex would emit currentIndexChanged and re-enter sceltaCambiata,
        // which calls this method again, with the later rows not yet loaded.
        const QSignalBlocker blocca(combo[i]);
        const QString valore = intestazione(i);
        // Set even when the field gets hidden, because LeggiDatiDialog reads the header back from
        // here and not from the combo box.
        campo[i]->setText(valore);
        QString chiave = valore;
        // A header such as "Forecast" is no keyword, so its field is shown and the combo box is
        // set to the Text entry.
        if (!isKeyword(valore)) {
            campo[i]->setVisible(true);
            chiave = QLatin1String(KeyText);
        } else {
            campo[i]->setVisible(false);
        }
        // KeyPeriod may be stored for a column whose list doesn't offer it. A negative row then
        // selects entry 0, None.
        const int riga = modelli[i]->kivFindRowFromKey(chiave);
        combo[i]->setCurrentIndex(riga < 0 ? 0 : riga);
    }
    visibleCheckBox->setChecked(colonna.visibile);
    onlyTotalCheckBox->setChecked(colonna.stampaSoloTotale);
}

bool TabDoppiabaseStampaColonneIntestazioni::LeggiDatiDialog()
{
    // A hidden line edit holds its row's keyword, so keyword rows keep it.
    bool periodo = false;
    for (int i = 0; i < 3; ++i) {
        intestazione(i) = campo[i]->text();
        periodo = periodo || intestazione(i) == QLatin1String(KeyPeriod);
    }
    // Derived from the headers, with no control of its own: one row set to Period is enough to
    // make it true.
    colonna.visualizzaTestoPeriodo = periodo;
    colonna.visibile = visibleCheckBox->isChecked();
    colonna.stampaSoloTotale = onlyTotalCheckBox->isChecked();
    return true;
}

void TabDoppiabaseStampaColonneIntestazioni::sceltaCambiata(int riga)
{
    // Free texts typed in the other rows survive the refresh below.
    LeggiDatiDialog();
    const int scelta = combo[riga]->currentIndex();
    // An index of -1 means that nothing is selected, so there is no key to look up.
    if (scelta < 0)
        return;
    const QString chiave = modelli[riga]->kivGetKey(scelta);
    // Must follow LeggiDatiDialog, which would otherwise put the field's old content back over the
    // new choice. For Text the header is emptied rather than set to the key.
    intestazione(riga) = isKeyword(chiave) ? chiave : QString();
    AggiornaDatiDialog();
}

// The slots differ only in the row they pass on, counted from 0.
void TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox1()
{
    sceltaCambiata(0);
}

void TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox2()
{
    sceltaCambiata(1);
}

void TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox3()
{
    sceltaCambiata(2);
}
