/*
 * Keeps a page of check boxes in step with the column list of a report's parameters. A table
 * describes each box; build turns it into widgets, and the constructor then connects them and
 * fills them from the list. A toggle goes through CmImpostaColonna, which adds or removes the
 * column and emits listaColonneChanged if the list changed. The full editor works on a copy, and
 * its acceptance replaces the list and refreshes the boxes. The record is held by reference and
 * must outlive the page.
 */
#include "ui/kivapp/contbase/tabcontbasestampacolonneconti.h"

#include "base/document/kivcartella.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonnelista.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using C = ColonnaReport;
using Casella = TabContBaseStampaColonneConti::Casella;

// Must match the context written in the QT_TRANSLATE_NOOP marks below, because a translation is
// looked up by context and text together.
constexpr const char* contestoConti = "TabContCassaStampaColonneConti";

// The order here is the order in which the boxes are created; the ids only identify a box and need
// not ascend, as 12 to 14 stand before 6. Row and column place the box in the grid: 13 sits in row
// 3, column 1, right of the budget box in column 0. Only the notes entry names a group of its own,
// so the others follow the group of the page.
const QList<Casella>& caselleConti()
{
    static const QList<Casella> lista {
        { 1, "bsAccountNumberCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Account numbers"),
            C::COL_VIRTUAL_ACCOUNT, nullptr, 0, 0 },
        { 2, "bsCurrentCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Current"),
            C::COL_ACTUAL, nullptr, 1, 0 },
        { 3, "bsPercCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% of row"),
            C::COL_ACTUAL_ROWPERCENTAGE, nullptr, 1, 1 },
        { 5, "bsOpeningCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Opening"),
            C::COL_ACTUAL_OPENING, nullptr, 2, 0 },
        { 12, "bsBudgetCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Budget"),
            C::COL_BUDGET, nullptr, 3, 0 },
        { 13, "bsBudgetChangeCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Difference"),
            C::COL_BUDGET_DIFF_ACTUAL, nullptr, 3, 1 },
        { 14, "bsBudgetPercCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% Difference"),
            C::COL_BUDGET_DIFFPERC_ACTUAL, nullptr, 3, 2 },
        { 6, "bsPrevCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Previous period"),
            C::COL_ACTUAL_PREVPERIOD, nullptr, 4, 0 },
        { 7, "bsPrevChangeCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Difference"),
            C::COL_ACTUAL_DIFF_PREVPERIOD, nullptr, 4, 1 },
        { 8, "bsPrevPercCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% Difference"),
            C::COL_ACTUAL_DIFFPERC_PREVPERIOD, nullptr, 4, 2 },
        { 9, "bsPrevYearCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Previous year"),
            C::COL_ACTUAL_PREVYEAR, nullptr, 5, 0 },
        { 10, "bsPrevYearChangeCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Difference"),
            C::COL_ACTUAL_DIFF_PREVYEAR, nullptr, 5, 1 },
        { 11, "bsPrevYearPercCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% Difference"),
            C::COL_ACTUAL_DIFFPERC_PREVYEAR, nullptr, 5, 2 },
        { 25, "notesDescriptionCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Description"),
            C::COL_VIRTUAL_DESCRIPTION, C::GR_NOTES, -1, 0 },
    };
    return lista;
}

// QT_TRANSLATE_NOOP only marks a text for extraction; the lookup happens here, at run time, in the
// language then installed.
QString tradotto(const char* contesto, const char* testo)
{
    return QCoreApplication::translate(contesto, testo);
}

} // namespace

// The shared constructor runs first, so the part's button already exists when it is connected
// here. The temporary Pagina may go afterwards: its list is copied and its other members point to
// string literals.
TabContBaseStampaColonneConti::TabContBaseStampaColonneConti(
    ContCassa* contCassa, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent)
    : TabContBaseStampaColonneConti(contCassa, opzioni,
        Pagina { contestoConti, C::GR_BALANCE,
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Balance sheet"),
            "bcMoreColumnsCheckBox", "bsMoreOptionsPushButton", caselleConti() },
        parent)
{
    setObjectName(QStringLiteral("TabContBaseStampaColonneConti"));
    connect(pulsanteParte(), &QPushButton::clicked, this,
        &TabContBaseStampaColonneConti::CmVisualizzaElencoColonneBilancio);
}

TabContBaseStampaColonneConti::TabContBaseStampaColonneConti(ContCassa* contCassa,
    ReportBilancioPerGruppi_Parametri& opzioni, const Pagina& pagina, QWidget* parent)
    : TabWidgetBase(parent)
    , contCassa(contCassa)
    , opzioni(opzioni)
    , gruppo(QLatin1String(pagina.gruppo))
    , caselle(pagina.caselle)
{
    // Has to come before the connections below, since it creates the buttons and fills boxes. It
    // reads caselle, already set in the initializer list.
    build(pagina);
    connect(notesMoreOptionsPushButton, &QPushButton::clicked, this,
        &TabContBaseStampaColonneConti::CmVisualizzaElencoColonneNote);
    // Entry i of boxes belongs to entry i of caselle. The handler captures the id and looks up the
    // index again at each toggle.
    for (int i = 0; i < caselle.size(); ++i) {
        const int id = caselle.at(i).id;
        connect(boxes.at(i), &QCheckBox::toggled, this, [this, id]() { CmImpostaColonna(id); });
    }
    // Filling after the connections does no harm, as the check boxes are silent while they are
    // being set.
    TabContBaseStampaColonneConti::AggiornaDatiDialog();
}

void TabContBaseStampaColonneConti::build(const Pagina& pagina)
{
    setWindowTitle(
        tradotto(pagina.contesto, QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Columns")));
    const QString avanzate = tradotto(
        pagina.contesto, QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Advanced..."));
    const QString altre = tradotto(
        pagina.contesto, QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "More columns"));

    auto* parte = new QGroupBox(tradotto(pagina.contesto, pagina.titolo), this);
    auto* grid = new QGridLayout(parte);
    auto* note = new QGroupBox(
        tradotto(pagina.contesto, QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Notes")),
        this);
    auto* gridNote = new QGridLayout(note);
    int ultimaRiga = 0;
    for (const Casella& c : caselle) {
        QCheckBox* box = checkBox(c.nome, tradotto(pagina.contesto, c.testo));
        // Appended before the notes branch can skip the rest of the loop, so that boxes and
        // caselle keep the same indexes.
        boxes.append(box);
        // A negative row sends the box to the first cell of the notes grid whatever its column
        // says; row 1 there is taken by the indicator and its button.
        if (c.riga < 0) {
            gridNote->addWidget(box, 0, 0);
            continue;
        }
        grid->addWidget(box, c.riga, c.colonnaGriglia);
        // The highest row in use decides where the indicator and the button go: with the account
        // boxes it is 5, so they land in row 6, the button spanning columns 1 and 2.
        ultimaRiga = qMax(ultimaRiga, c.riga);
    }
    // The indicators only show state: the user cannot toggle them.
    groupMoreColumns = checkBox(pagina.indicatore, altre);
    groupMoreColumns->setEnabled(false);
    groupMoreOptions = new QPushButton(avanzate, parte);
    groupMoreOptions->setObjectName(QLatin1String(pagina.pulsante));
    grid->addWidget(groupMoreColumns, ultimaRiga + 1, 0);
    grid->addWidget(groupMoreOptions, ultimaRiga + 1, 1, 1, 2);
    notesMoreColumnsCheckBox = checkBox("notesMoreColumnsCheckBox", altre);
    notesMoreColumnsCheckBox->setEnabled(false);
    notesMoreColumnsCheckBox->setMinimumWidth(106);
    notesMoreOptionsPushButton = new QPushButton(avanzate, note);
    notesMoreOptionsPushButton->setObjectName(QStringLiteral("notesMoreOptionsPushButton"));
    gridNote->addWidget(notesMoreColumnsCheckBox, 1, 0);
    gridNote->addWidget(notesMoreOptionsPushButton, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(parte);
    layout->addWidget(note);
    layout->addStretch();
}

int TabContBaseStampaColonneConti::casella(int id) const
{
    for (int i = 0; i < caselle.size(); ++i)
        if (caselle.at(i).id == id)
            return i;
    return -1;
}

void TabContBaseStampaColonneConti::AggiornaDatiDialog()
{
    // Without the block, each box that changes state here would run CmImpostaColonna and edit the
    // very list being read, with a change signal on top.
    for (QCheckBox* box : boxes)
        box->blockSignals(true);
    for (int i = 0; i < caselle.size(); ++i) {
        const Casella& c = caselle.at(i);
        // A column counts as shown only in its own group: that of the box if it names one,
        // otherwise that of the page.
        boxes.at(i)->setChecked(opzioni.parametriColonne.ColonnaVisibile(
            QLatin1String(c.colonna), c.gruppo ? QLatin1String(c.gruppo) : gruppo));
    }
    for (QCheckBox* box : boxes)
        box->blockSignals(false);
    // The indicators depend on the same list, so they are worked out again with each refresh.
    ControllaColonneDefiniteUtente();
}

void TabContBaseStampaColonneConti::ControllaColonneDefiniteUtente()
{
    bool parte = false;
    bool note = false;
    for (const ColonnaReport& colonna : opzioni.parametriColonne.listaColonne) {
        // The description is skipped in whichever group it stands, so it never lights an
        // indicator; its box in the notes already shows it.
        if (colonna.idColonna == QLatin1String(C::COL_VIRTUAL_DESCRIPTION))
            continue;
        // Any other column of the notes has no box on the page, so a single one is enough.
        if (colonna.grColonna == QLatin1String(C::GR_NOTES)) {
            note = true;
        } else if (colonna.grColonna == gruppo) {
            bool conCasella = false;
            // Looks for a box that covers this column in the page's group. A budget column on the
            // balance page finds box 12 and leaves the indicator off; a column whose id is not in
            // the table turns it on. Columns of other groups reach neither branch.
            for (const Casella& c : caselle)
                conCasella
                    = conCasella || (!c.gruppo && colonna.idColonna == QLatin1String(c.colonna));
            parte = parte || !conCasella;
        }
    }
    // The blockers last until the function returns and then restore the earlier state, so setting
    // the indicators emits no toggled signal.
    const QSignalBlocker a(groupMoreColumns);
    const QSignalBlocker b(notesMoreColumnsCheckBox);
    groupMoreColumns->setChecked(parte);
    notesMoreColumnsCheckBox->setChecked(note);
}

void TabContBaseStampaColonneConti::CmImpostaColonna(int idCheckBoxSelezionato)
{
    // An id that belongs to no box is ignored. When called from toggled, the box already has its
    // new state, so isChecked tells whether to add or remove.
    const int i = casella(idCheckBoxSelezionato);
    if (i < 0)
        return;
    const Casella& c = caselle.at(i);
    CmImpostaColonna(QLatin1String(c.colonna), c.gruppo ? QLatin1String(c.gruppo) : gruppo,
        boxes.at(i)->isChecked());
}

// Works on the list only and leaves the check boxes alone. The result tells whether the list
// changed, and listeners are notified only in that case.
bool TabContBaseStampaColonneConti::CmImpostaColonna(
    QString idColonna, QString idGruppo, bool aggiungi)
{
    bool cambiata = false;
    if (aggiungi) {
        // Headers in the document's language.
        KivCartella* cartella = contCassa ? contCassa->GetCartella() : nullptr;
        // Without an engine or a document the language is passed as null.
        cambiata = opzioni.parametriColonne.ColonnaAggiungi(ColonnaReport::CreaColonna(
            idColonna, idGruppo, cartella ? cartella->LangCurrent() : nullptr, true));
    } else {
        cambiata = opzioni.parametriColonne.ColonnaElimina(idColonna, idGruppo);
    }
    if (cambiata)
        emit listaColonneChanged();
    return cambiata;
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonne(QString idGruppo)
{
    // The editor changes its list in place; the record waits for its OK.
    ListaColonneReport copia = opzioni.parametriColonne;
    DlgDoppiabaseStampaColonneLista editor(contCassa, copia, idGruppo, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The boxes are refreshed before the signal, so listeners find page and list in agreement. The
    // signal goes out after every accepted edit, even one that changed nothing.
    opzioni.parametriColonne = copia;
    AggiornaDatiDialog();
    emit listaColonneChanged();
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonneBilancio()
{
    // Opens the editor on the balance group whatever group the page has, which is why only the
    // public constructor connects it to the part's button.
    CmVisualizzaElencoColonne(QLatin1String(C::GR_BALANCE));
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonneCE()
{
    CmVisualizzaElencoColonne(QLatin1String(C::GR_PL));
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonneNote()
{
    // The notes group is the same for every page, so the shared constructor makes this connection.
    CmVisualizzaElencoColonne(QLatin1String(C::GR_NOTES));
}
