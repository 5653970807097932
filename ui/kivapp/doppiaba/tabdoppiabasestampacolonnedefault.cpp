/*
 * Keeps a fixed set of check boxes in step with the column list in opzioni. One table ties a box's
 * number to its column, and the labels, the layout and the click handlers go by the same number. A
 * click runs through CmImpostaColonna into the list and is announced by listaColonneChanged, while
 * AggiornaDatiDialog goes the other way, from the list to the boxes, with their signals blocked.
 * The Advanced buttons edit a copy of the list in a modal dialog, and an accepted copy replaces
 * the list and reloads the page.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonnedefault.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonnelista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// A row's position in the table below is the box's number, so a row put in the middle would shift
// the labels, the grid positions and NumeroValuta. The number says nothing about the place on the
// page: 26 to 28 are balance sheet boxes although they follow the one of the notes.
struct Casella
{
    const char* nome;
    const char* id;
    // Needed beside the id because the same column can occur in two parts: COL_ACTUAL is box 2 in
    // GR_BALANCE and box 13 in GR_PL.
    const char* gruppo;
};

// By number: the box, its column and the column's group.
const Casella caselleColonne[TabDoppiabaseStampaColonneDefault::NumeroCaselle + 1] = {
    { nullptr, nullptr, nullptr },
    { "bsAccountNumberCheckBox", ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR_BALANCE },
    { "bsCurrentCheckBox", ColonnaReport::COL_ACTUAL, ColonnaReport::GR_BALANCE },
    { "bsPercCheckBox", ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR_BALANCE },
    { "bsForeignCurCheckBox", ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY,
        ColonnaReport::GR_BALANCE },
    { "bsOpeningCheckBox", ColonnaReport::COL_ACTUAL_OPENING, ColonnaReport::GR_BALANCE },
    { "bsPrevCheckBox", ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR_BALANCE },
    { "bsPrevChangeCheckBox", ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD,
        ColonnaReport::GR_BALANCE },
    { "bsPrevPercCheckBox", ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD,
        ColonnaReport::GR_BALANCE },
    { "bsPrevYearCheckBox", ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR_BALANCE },
    { "bsPrevYearChangeCheckBox", ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR,
        ColonnaReport::GR_BALANCE },
    { "bsPrevYearPercCheckBox", ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR,
        ColonnaReport::GR_BALANCE },
    { "plAccountNumberCheckBox", ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR_PL },
    { "plCurrentCheckBox", ColonnaReport::COL_ACTUAL, ColonnaReport::GR_PL },
    { "plPercCheckBox", ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR_PL },
    { "plPrevCheckBox", ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR_PL },
    { "plPrevChangeCheckBox", ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD, ColonnaReport::GR_PL },
    { "plPrevPercCheckBox", ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::GR_PL },
    { "plPrevYearCheckBox", ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR_PL },
    { "plPrevYearChangeCheckBox", ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR, ColonnaReport::GR_PL },
    { "plPrevYearPercCheckBox", ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR, ColonnaReport::GR_PL },
    { "plYtdCheckBox", ColonnaReport::COL_ACTUAL_YTD, ColonnaReport::GR_PL },
    { "plBudgetCheckBox", ColonnaReport::COL_BUDGET, ColonnaReport::GR_PL },
    { "plBudgetChangeCheckBox", ColonnaReport::COL_BUDGET_DIFF_ACTUAL, ColonnaReport::GR_PL },
    { "plBudgetPercCheckBox", ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL, ColonnaReport::GR_PL },
    { "notesDescriptionCheckBox", ColonnaReport::COL_VIRTUAL_DESCRIPTION, ColonnaReport::GR_NOTES },
    { "bsBudgetCheckBox", ColonnaReport::COL_BUDGET, ColonnaReport::GR_BALANCE },
    { "bsBudgetChangeCheckBox", ColonnaReport::COL_BUDGET_DIFF_ACTUAL, ColonnaReport::GR_BALANCE },
    { "bsBudgetPercCheckBox", ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL,
        ColonnaReport::GR_BALANCE },
};

// Number of bsForeignCurCheckBox in the table, the one box that also drives the combo box and a
// second column. It must follow that row if the table is reordered.
constexpr int NumeroValuta = 4;

// A column of the part that no box of the page controls.
bool isDefault(const ColonnaReport& c)
{
    // Accepted whatever the group is, so a description column never ticks a "More columns"
    // indicator.
    if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION))
        return true;
    // CmImpostaColonna adds and removes this column together with box 4, so it has no box of its
    // own but still counts as a usual one.
    if (c.grColonna == QLatin1String(ColonnaReport::GR_BALANCE)
        && c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY))
        return true;
    // The description, the only notes column with a box, has already been accepted above, so
    // whatever else is in the notes is a further column.
    if (c.grColonna == QLatin1String(ColonnaReport::GR_NOTES))
        return false;
    // Id and group must match in the same row. COL_ACTUAL_YTD in GR_PL is found at box 21, but in
    // GR_BALANCE no row matches and the column counts as a further one.
    for (int n = 1; n <= TabDoppiabaseStampaColonneDefault::NumeroCaselle; ++n)
        if (c.grColonna == QLatin1String(caselleColonne[n].gruppo)
            && c.idColonna == QLatin1String(caselleColonne[n].id))
            return true;
    return false;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// The page keeps a reference to opzioni and writes to it at each click, so the record must outlive
// the page.
TabDoppiabaseStampaColonneDefault::TabDoppiabaseStampaColonneDefault(
    ContDoppia* contDoppia, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent)
    : TabWidgetBase(parent)
    , contDoppia(contDoppia)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaColonneDefault"));
    setWindowTitle(tr("Columns"));
    // Parallel to caselleColonne, entry by entry: label n belongs to box n, and the empty first
    // entry stands for the unused number 0. Repeated texts such as "Difference" get their meaning
    // from the grid row they are placed in.
    const QString etichette[NumeroCaselle + 1]
        = { QString(), tr("Account numbers"), tr("Current"), tr("% of row"), tr("Foreign currency"),
              tr("Opening"), tr("Previous period"), tr("Difference"), tr("% Difference"),
              tr("Previous year"), tr("Difference"), tr("% Difference"), tr("Account numbers"),
              tr("Current"), tr("% of row"), tr("Previous period"), tr("Difference"),
              tr("% Difference"), tr("Previous year"), tr("Difference"), tr("% Difference"),
              tr("Year-to-date"), tr("Budget"), tr("Difference"), tr("% Difference"),
              tr("Description"), tr("&Budget"), tr("Difference"), tr("% Difference") };
    for (int n = 1; n <= NumeroCaselle; ++n)
        caselle[n] = checkBox(caselleColonne[n].nome, etichette[n]);
    bsForeignComboBox = new QComboBox(this);
    bsForeignComboBox->setObjectName(QStringLiteral("bsForeignComboBox"));
    bsForeignComboBox->addItem(tr("Only foreign currency amounts"));
    bsForeignComboBox->addItem(tr("All amounts"));
    bcMoreColumnsCheckBox = checkBox("bcMoreColumnsCheckBox", tr("More columns"));
    plMoreColumnsCheckBox = checkBox("plMoreColumnsCheckBox", tr("More columns"));
    notesMoreColumnsCheckBox = checkBox("notesMoreColumnsCheckBox", tr("More columns"));
    // The indicators only report what ControllaColonneDefiniteUtente finds. Disabled, they can't
    // be clicked, yet setChecked still works on them.
    for (QCheckBox* indicatore :
        { bcMoreColumnsCheckBox, plMoreColumnsCheckBox, notesMoreColumnsCheckBox })
        indicatore->setEnabled(false);
    bsMoreOptionsPushButton = button(this, "bsMoreOptionsPushButton", tr("Advanced..."));
    plMoreOptionsPushButton = button(this, "plMoreOptionsPushButton", tr("Advanced..."));
    notesMoreOptionsPushButton = button(this, "notesMoreOptionsPushButton", tr("Advanced..."));

    // Places the widgets from grid column 0 on. A shorter list leaves the remaining cells of the
    // row empty.
    auto riga = [](QGridLayout* grid, int r, std::initializer_list<QWidget*> widgets) {
        int c = 0;
        for (QWidget* w : widgets)
            grid->addWidget(w, r, c++);
    };
    auto piede = [](QVBoxLayout* box, QCheckBox* indicatore, QPushButton* pulsante) {
        auto* h = new QHBoxLayout;
        h->addWidget(indicatore);
        h->addStretch();
        h->addWidget(pulsante);
        box->addLayout(h);
    };
    auto* bs = new QGroupBox(tr("Balance sheet"), this);
    bs->setObjectName(QStringLiteral("bsGroupBox"));
    auto* bsBox = new QVBoxLayout(bs);
    auto* bsGrid = new QGridLayout;
    riga(bsGrid, 0, { caselle[1] });
    riga(bsGrid, 1, { caselle[2], caselle[3] });
    bsGrid->addWidget(caselle[4], 2, 0);
    // Spans grid columns 1 and 2, beside the box in column 0 that enables it.
    bsGrid->addWidget(bsForeignComboBox, 2, 1, 1, 2);
    riga(bsGrid, 3, { caselle[5] });
    riga(bsGrid, 4, { caselle[26], caselle[27], caselle[28] });
    riga(bsGrid, 5, { caselle[6], caselle[7], caselle[8] });
    riga(bsGrid, 6, { caselle[9], caselle[10], caselle[11] });
    // The grid has no parent widget while it is being filled. Adding it to the group box's layout
    // makes its widgets children of the group box.
    bsBox->addLayout(bsGrid);
    piede(bsBox, bcMoreColumnsCheckBox, bsMoreOptionsPushButton);
    auto* pl = new QGroupBox(tr("Profit and loss statement"), this);
    pl->setObjectName(QStringLiteral("plGroupBox"));
    auto* plBox = new QVBoxLayout(pl);
    auto* plGrid = new QGridLayout;
    riga(plGrid, 0, { caselle[12] });
    riga(plGrid, 1, { caselle[13], caselle[14] });
    riga(plGrid, 2, { caselle[22], caselle[23], caselle[24] });
    riga(plGrid, 3, { caselle[15], caselle[16], caselle[17] });
    riga(plGrid, 4, { caselle[18], caselle[19], caselle[20] });
    riga(plGrid, 5, { caselle[21] });
    plBox->addLayout(plGrid);
    piede(plBox, plMoreColumnsCheckBox, plMoreOptionsPushButton);
    auto* notes = new QGroupBox(tr("Notes"), this);
    notes->setObjectName(QStringLiteral("notesGroupBox"));
    auto* notesRow = new QHBoxLayout(notes);
    notesRow->addWidget(caselle[25]);
    notesRow->addWidget(notesMoreColumnsCheckBox);
    notesRow->addStretch();
    notesRow->addWidget(notesMoreOptionsPushButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bs);
    layout->addWidget(pl);
    layout->addWidget(notes);
    layout->addStretch();

    connect(bsMoreOptionsPushButton, &QPushButton::clicked, this,
        &TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneBilancio);
    connect(plMoreOptionsPushButton, &QPushButton::clicked, this,
        &TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneCE);
    connect(notesMoreOptionsPushButton, &QPushButton::clicked, this,
        &TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneNote);
    // The lambda captures n by value, so each box reports its own number. The explicit call also
    // picks the int overload of CmImpostaColonna.
    for (int n = 1; n <= NumeroCaselle; ++n)
        connect(caselle[n], &QCheckBox::toggled, this, [this, n]() { CmImpostaColonna(n); });
    // Comes last because it touches all the boxes, the combo box and the indicators. The
    // connections made above don't fire, since it blocks the boxes' signals while loading.
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaColonneDefault::AggiornaDatiDialog()
{
    // Without the block, the setChecked calls below would emit toggled and run CmImpostaColonna.
    // Merely clearing a ticked box would then delete its column from the list being loaded.
    for (int n = 1; n <= NumeroCaselle; ++n)
        caselle[n]->blockSignals(true);
    for (int n = 1; n <= NumeroCaselle; ++n)
        caselle[n]->setChecked(false);
    // Starts disabled and is enabled again in the loop only if the foreign currency column is
    // shown, as the choice concerns that column alone.
    bsForeignComboBox->setEnabled(false);
    for (int n = 1; n <= NumeroCaselle; ++n) {
        const bool visibile = opzioni.parametriColonne.ColonnaVisibile(
            QLatin1String(caselleColonne[n].id), QLatin1String(caselleColonne[n].gruppo));
        caselle[n]->setChecked(visibile);
        if (n == NumeroValuta && visibile)
            bsForeignComboBox->setEnabled(true);
    }
    for (int n = 1; n <= NumeroCaselle; ++n)
        caselle[n]->blockSignals(false);
    if (opzioni.parametriStile.visualizzaImportiDivisaBase && bsForeignComboBox->count() >= 2)
        bsForeignComboBox->setCurrentIndex(1);
    // Runs on each load because the list may have been replaced as a whole by the Advanced editor.
    ControllaColonneDefiniteUtente();
}

bool TabDoppiabaseStampaColonneDefault::LeggiDatiDialog()
{
    // Entry 1 is "All amounts", so the order of the two entries added in the constructor matters.
    // The check boxes need no reading here, since their clicks have already changed the list.
    opzioni.parametriStile.visualizzaImportiDivisaBase = bsForeignComboBox->currentIndex() == 1;
    return true;
}

void TabDoppiabaseStampaColonneDefault::CmImpostaColonna(int idCheckBoxSelezionato)
{
    const int n = idCheckBoxSelezionato;
    // Rejects 0, whose table row holds null pointers and which has no box, as well as numbers past
    // the end of the arrays.
    if (n < 1 || n > NumeroCaselle)
        return;
    // The signal passes only the number on, and toggled is emitted after the state has changed, so
    // the box already shows the wanted state.
    const bool aggiungi = caselle[n]->isChecked();
    CmImpostaColonna(
        QLatin1String(caselleColonne[n].id), QLatin1String(caselleColonne[n].gruppo), aggiungi);
    // Ticking box 4 makes two calls, first for COL_ACTUAL_FOREIGNCURRENCY and then for
    // COL_VIRTUAL_CURRENCY, so listaColonneChanged can be emitted twice for one click. The "More
    // columns" indicators stay valid, because isDefault accepts both columns.
    if (n == NumeroValuta) {
        bsForeignComboBox->setEnabled(aggiungi);
        // The currency column comes and goes with the amount in currency.
        CmImpostaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY),
            QLatin1String(ColonnaReport::GR_BALANCE), aggiungi);
    }
}

// Adds or removes one column and returns what the list reports. The signal goes out only when that
// result is true, so a refused change causes no update in the listeners.
bool TabDoppiabaseStampaColonneDefault::CmImpostaColonna(
    const QString& idColonna, const QString& idGruppo, bool aggiungi)
{
    bool fatto = false;
    if (aggiungi) {
        // Without a contDoppia or a document, the column is created with a null language instead
        // of dereferencing a null pointer.
        KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
        fatto = opzioni.parametriColonne.ColonnaAggiungi(ColonnaReport::CreaColonna(
            idColonna, idGruppo, cartella ? cartella->LangCurrent() : nullptr, true));
    } else {
        fatto = opzioni.parametriColonne.ColonnaElimina(idColonna, idGruppo);
    }
    if (fatto)
        emit listaColonneChanged();
    return fatto;
}

// Looks through the whole list once and ticks a part's indicator if at least one of its columns
// fails isDefault. For example, an opening column in GR_PL ticks plMoreColumnsCheckBox, since only
// the balance sheet has a box for it. An empty list unticks all three.
void TabDoppiabaseStampaColonneDefault::ControllaColonneDefiniteUtente()
{
    bool bilancio = false;
    bool economico = false;
    bool note = false;
    for (const ColonnaReport& c : opzioni.parametriColonne.listaColonne) {
        if (isDefault(c))
            continue;
        if (c.grColonna == QLatin1String(ColonnaReport::GR_BALANCE))
            bilancio = true;
        else if (c.grColonna == QLatin1String(ColonnaReport::GR_PL))
            economico = true;
        else if (c.grColonna == QLatin1String(ColonnaReport::GR_NOTES))
            note = true;
    }
    // The blockers last until the function returns, so the three setChecked calls below emit
    // nothing.
    const QSignalBlocker a(bcMoreColumnsCheckBox);
    const QSignalBlocker b(plMoreColumnsCheckBox);
    const QSignalBlocker c(notesMoreColumnsCheckBox);
    bcMoreColumnsCheckBox->setChecked(bilancio);
    plMoreColumnsCheckBox->setChecked(economico);
    notesMoreColumnsCheckBox->setChecked(note);
}

// Opens the list editor for one group and blocks until it closes. On cancel the copy is dropped,
// and neither the record nor the page changes.
void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonne(const QString& idGruppo)
{
    // The editor changes its list in place; the record waits for its OK.
    ListaColonneReport copia = opzioni.parametriColonne;
    DlgDoppiabaseStampaColonneLista editor(contDoppia, copia, idGruppo, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // Must come before AggiornaDatiDialog, which reads the boxes' states from the record. The
    // signal follows last, when list and page agree again.
    opzioni.parametriColonne = copia;
    AggiornaDatiDialog();
    emit listaColonneChanged();
}

// The clicked signal can't say which part is meant, so each of the three buttons has a slot that
// supplies its group.
void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneBilancio()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_BALANCE));
}

void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneCE()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_PL));
}

void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneNote()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_NOTES));
}
