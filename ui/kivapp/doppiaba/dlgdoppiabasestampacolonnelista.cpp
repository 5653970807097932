/*
 * Shows one group's report columns as table rows and writes the rows back into the list. Loading
 * copies the group's columns into colonneGruppo and makes a row of each; saving goes the other way
 * and rebuilds each column from its row's item roles, check mark and colours cell. Edits and
 * removals therefore stay in the table until a save, and whatever reloads the table has to save
 * first or they are lost. Moves, header drags and Add save, reload and then set the current row
 * again; OK only saves.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonnelista.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonne.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonneprop.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonneintestazioni.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

bool colourOk(const QString& nome)
{
    return !nome.isEmpty() && QColor(nome).isValid();
}

const LangModule* languageOf(ContBase* contBase)
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    return cartella ? cartella->LangCurrent() : nullptr;
}

} // namespace

DlgDoppiabaseStampaColonneLista::DlgDoppiabaseStampaColonneLista(
    ContBase* contBase, ListaColonneReport& lista, const QString& gruppo, QWidget* parent)
    : DlgBase(parent)
    , contBase(contBase)
    , lista(lista)
    , gruppo(gruppo)
{
    setObjectName(QStringLiteral("DlgDoppiabaseStampaColonneLista"));
    setWindowTitle(tr("Columns"));
    resize(438, 339);
    tableViewColumns = new QTableView(this);
    tableViewColumns->setObjectName(QStringLiteral("tableViewColumns"));
    pushButtonEditColumn = button(this, "pushButtonEditColumn", tr("&Properties..."));
    pushButtonAddColumn = button(this, "pushButtonAddColumn", tr("&Add..."));
    pushButtonRemoveColumn = button(this, "pushButtonRemoveColumn", tr("&Remove"));
    pushButtonUp = button(this, "pushButtonUp", tr("Move &Up"));
    pushButtonDown = button(this, "pushButtonDown", tr("Move &Down"));
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* pulsanti = new QVBoxLayout;
    pulsanti->addWidget(pushButtonEditColumn);
    pulsanti->addWidget(pushButtonAddColumn);
    pulsanti->addWidget(pushButtonRemoveColumn);
    pulsanti->addSpacing(12);
    pulsanti->addWidget(pushButtonUp);
    pulsanti->addWidget(pushButtonDown);
    pulsanti->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(tableViewColumns);
    centro->addLayout(pulsanti);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(centro);
    layout->addWidget(buttonBox);
    setTabOrder(tableViewColumns, pushButtonEditColumn);
    setTabOrder(pushButtonEditColumn, pushButtonAddColumn);
    setTabOrder(pushButtonAddColumn, pushButtonRemoveColumn);
    setTabOrder(pushButtonRemoveColumn, pushButtonUp);
    setTabOrder(pushButtonUp, pushButtonDown);
    setTabOrder(pushButtonDown, buttonBox);

    modello = new QStandardItemModel(0, 3, tableViewColumns);
    tableViewColumns->setModel(modello);
    tableViewColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewColumns->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewColumns->setDragDropMode(QAbstractItemView::NoDragDrop);
    tableViewColumns->setAlternatingRowColors(false);
    tableViewColumns->setEditTriggers(QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // A drag of a row header changes only the view's visual order, not modello; CmSectionMoved
    // turns it into a new model order.
    tableViewColumns->verticalHeader()->setSectionsMovable(true);
    AggiornaDatiDialog();
    tableViewColumns->resizeColumnsToContents();

    connect(pushButtonAddColumn, &QPushButton::clicked, this,
        &DlgDoppiabaseStampaColonneLista::ModificaListaColonne);
    connect(pushButtonRemoveColumn, &QPushButton::clicked, this,
        &DlgDoppiabaseStampaColonneLista::EliminaColonna);
    connect(pushButtonEditColumn, &QPushButton::clicked, this,
        &DlgDoppiabaseStampaColonneLista::ModificaProprietaColonna);
    connect(
        pushButtonDown, &QPushButton::clicked, this, &DlgDoppiabaseStampaColonneLista::SpostaGiu);
    connect(pushButtonUp, &QPushButton::clicked, this, &DlgDoppiabaseStampaColonneLista::SpostaSu);
    connect(tableViewColumns, &QTableView::doubleClicked, this,
        &DlgDoppiabaseStampaColonneLista::ModificaProprietaColonna);
    connect(tableViewColumns->verticalHeader(), &QHeaderView::sectionMoved, this,
        &DlgDoppiabaseStampaColonneLista::CmSectionMoved);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(this, &QDialog::accepted, this, &DlgDoppiabaseStampaColonneLista::LeggiDatiDialog);
}

// Reloads the table from lista, not from the rows, and so discards unsaved row edits. The reset
// also leaves no current row, which is why the moves and Add go on to rendiCorrente.
void DlgDoppiabaseStampaColonneLista::AggiornaDatiDialog()
{
    QItemSelectionModel* selezione = tableViewColumns->selectionModel();
    const QSignalBlocker blocca(selezione);
    CaricaListaColonne();
    const bool righe = modello->rowCount() > 0;
    pushButtonEditColumn->setEnabled(righe);
    pushButtonUp->setEnabled(righe);
    pushButtonDown->setEnabled(righe);
}

void DlgDoppiabaseStampaColonneLista::CaricaListaColonne()
{
    // clear also drops the column count, the header labels and the view's column widths; the first
    // two are set again here and ricarica restores the widths.
    modello->clear();
    modello->setColumnCount(3);
    modello->setHorizontalHeaderLabels({ tr("Column"), tr("Headers"), tr("Colors") });
    colonneGruppo.clear();
    for (const ColonnaReport& c : lista.listaColonne)
        if (c.grColonna == gruppo)
            colonneGruppo.append(c);
    for (const ColonnaReport& c : colonneGruppo)
        aggiungiRiga(c);
}

void DlgDoppiabaseStampaColonneLista::aggiungiRiga(const ColonnaReport& c)
{
    const int riga = modello->rowCount();
    // The prefix goes into the shown text only. GetColonna doesn't read that text back, so
    // prefixes can't pile up over reloads.
    QString nome = c.nomeColonna;
    if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_ACTUAL))
        nome.prepend(tr("[A] "));
    else if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_BUDGET))
        nome.prepend(tr("[B] "));
    auto* colonna = new QStandardItem(nome);
    colonna->setData(nome, Qt::ToolTipRole);
    // What a save must bring back is kept in roles. A further field of ColonnaReport needs a role
    // here, a read in GetColonna and a write in ModificaProprietaColonna, otherwise a save
    // replaces it by what CreaColonna sets.
    colonna->setData(c.idColonna, RuoloId);
    colonna->setData(c.ncd, RuoloNcd);
    colonna->setData(c.intestazione1, RuoloIntestazione1);
    colonna->setData(c.intestazione2, RuoloIntestazione2);
    colonna->setData(c.intestazione3, RuoloIntestazione3);
    colonna->setData(c.visualizzaTestoPeriodo, RuoloTestoPeriodo);
    colonna->setData(c.stampaSoloTotale, RuoloSoloTotale);
    colonna->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    colonna->setCheckState(c.visibile ? Qt::Checked : Qt::Unchecked);
    auto* intestazioni = new QStandardItem(GetIntestazioneUnica(c));
    intestazioni->setFlags(intestazioni->flags() & ~Qt::ItemIsEditable);
    auto* colori = new QStandardItem;
    // The cell must stay read-only because GetColonna takes its text as the text colour.
    colori->setFlags(colori->flags() & ~Qt::ItemIsEditable);
    modello->setItem(riga, 0, colonna);
    modello->setItem(riga, 1, intestazioni);
    modello->setItem(riga, 2, colori);
    // mostraColori looks the cell up through the model, so it can run only after setItem.
    mostraColori(riga, c, false);
}

// Fills the colours cell, which doubles as storage: its text is the text colour's name and its
// background brush the background colour, both read back by GetColonna. dopoModifica is false on
// loading and true after the properties dialog.
void DlgDoppiabaseStampaColonneLista::mostraColori(
    int riga, const ColonnaReport& c, bool dopoModifica)
{
    QStandardItem* colori = modello->item(riga, 2);
    if (!colori)
        return;
    if (colourOk(c.coloreTesto)) {
        colori->setText(c.coloreTesto);
        colori->setForeground(QColor(c.coloreTesto));
    } else {
        // As loaded, a name that is no colour stays; an edit drops it.
        colori->setText(dopoModifica ? QString() : c.coloreTesto);
        colori->setForeground(dopoModifica ? QColor(Qt::black) : QColor(Qt::transparent));
    }
    const bool sfondo = colourOk(c.coloreSfondo);
    colori->setBackground(sfondo ? QColor(c.coloreSfondo) : QColor(Qt::transparent));
}

// Joins the headers in use, leaving out empty ones and those equal to KeyNone. With "Sales",
// KeyNone, "2nd half" and stampaSoloTotale set, the cell reads "Sales, 2nd half, <total>".
QString DlgDoppiabaseStampaColonneLista::GetIntestazioneUnica(const ColonnaReport& c)
{
    QString testo;
    for (const QString& riga : { c.intestazione1, c.intestazione2, c.intestazione3 }) {
        if (riga.isEmpty()
            || riga == QLatin1String(TabDoppiabaseStampaColonneIntestazioni::KeyNone))
            continue;
        if (!testo.isEmpty())
            testo += QStringLiteral(", ");
        testo += riga;
    }
    if (c.stampaSoloTotale) {
        if (!testo.isEmpty())
            testo += QStringLiteral(", ");
        testo += tr("<total>");
    }
    return testo;
}

// Rebuilds a column from its row: CreaColonna makes a fresh one from the id, group and visibility,
// then the values kept in the row go over it, so the two steps must keep that order. An absent row
// or an empty id gives a default ColonnaReport; callers test idColonna for empty.
ColonnaReport DlgDoppiabaseStampaColonneLista::GetColonna(int index)
{
    QStandardItem* item = modello->item(index, 0);
    if (!item)
        return ColonnaReport();
    const QVariant stato = item->data(Qt::CheckStateRole);
    const int spunta = stato.canConvert<int>() ? stato.toInt() : 0;
    const QString id = item->data(RuoloId).toString();
    if (id.isEmpty())
        return ColonnaReport();
    ColonnaReport c
        = ColonnaReport::CreaColonna(id, gruppo, languageOf(contBase), spunta == Qt::Checked);
    c.ncd = item->data(RuoloNcd).isValid() ? item->data(RuoloNcd).toInt() : 0;
    c.intestazione1 = item->data(RuoloIntestazione1).toString();
    c.intestazione2 = item->data(RuoloIntestazione2).toString();
    c.intestazione3 = item->data(RuoloIntestazione3).toString();
    c.visualizzaTestoPeriodo = item->data(RuoloTestoPeriodo).toBool();
    c.stampaSoloTotale = item->data(RuoloSoloTotale).toBool();
    if (QStandardItem* colori = modello->item(index, 2)) {
        c.coloreTesto = colori->text();
        // The background as shown: a name that is no colour is gone, a valid
        // one becomes "#rrggbb".
        const QBrush pennello = colori->background();
        // Alpha 0 means no background and saves as an empty name. "red" comes back as "#ff0000",
        // and so does "#80ff0000", because HexRgb leaves out the alpha.
        const QColor sfondo = pennello.color();
        c.coloreSfondo = pennello.style() == Qt::NoBrush || sfondo.alpha() == 0
            ? QString()
            : sfondo.name(QColor::HexRgb);
    }
    return c;
}

// Appends to colonneGruppo, so the order of the calls sets the order of the columns; index only
// names the row to read. Rows without an id are skipped.
void DlgDoppiabaseStampaColonneLista::InserisciColonna(int index)
{
    const ColonnaReport c = GetColonna(index);
    if (!c.idColonna.isEmpty())
        colonneGruppo.append(c);
}

// QMap iterates by ascending key, so walking the values gives the model rows from top to bottom.
// If row 2 of three was dragged to the top, visualIndex yields 1, 2, 0 for rows 0, 1, 2, and the
// values come out as 2, 0, 1.
QMap<int, int> DlgDoppiabaseStampaColonneLista::ordineMostrato() const
{
    QMap<int, int> ordine;
    for (int r = 0; r < modello->rowCount(); ++r)
        ordine.insert(tableViewColumns->verticalHeader()->visualIndex(r), r);
    return ordine;
}

void DlgDoppiabaseStampaColonneLista::SalvaListaColonne()
{
    SalvaListaColonne(ordineMostrato());
}

// The keys only serve for sorting and must be unique: a second insert under one key would drop a
// row and with it its column. The rows are read into colonneGruppo before the new list is built
// from it.
void DlgDoppiabaseStampaColonneLista::SalvaListaColonne(const QMap<int, int>& listaOrdinamento)
{
    colonneGruppo.clear();
    for (int riga : listaOrdinamento)
        InserisciColonna(riga);
    // The other groups' columns first, then this group's in the order shown.
    std::list<ColonnaReport> nuova;
    for (const ColonnaReport& c : lista.listaColonne) {
        if (c.grColonna != gruppo)
            nuova.push_back(c);
    }
    for (const ColonnaReport& c : colonneGruppo)
        nuova.push_back(c);
    lista.listaColonne = nuova;
}

// Column widths survive the reload.
void DlgDoppiabaseStampaColonneLista::ricarica()
{
    // Callers save first, as the reload reads only lista. The header state has to be taken before
    // AggiornaDatiDialog, whose clear drops the columns, and put back once they exist again.
    const QByteArray intestazione = tableViewColumns->horizontalHeader()->saveState();
    AggiornaDatiDialog();
    tableViewColumns->horizontalHeader()->restoreState(intestazione);
}

void DlgDoppiabaseStampaColonneLista::rendiCorrente(int riga)
{
    const QModelIndex indice = modello->index(riga, 0);
    tableViewColumns->setCurrentIndex(indice);
    tableViewColumns->scrollTo(indice);
}

// Swaps the current row with the one below by exchanging their sort keys, then saves and reloads.
// With four rows and d = 1 the keys become 0, 2, 1, 3, so the rows are saved in the order 0, 2, 1,
// 3 and the moved one is current at 2. The last row stays where it is.
void DlgDoppiabaseStampaColonneLista::SpostaGiu()
{
    QItemSelectionModel* selezione = tableViewColumns->selectionModel();
    if (!selezione->hasSelection() || !selezione->currentIndex().isValid())
        return;
    const int d = selezione->currentIndex().row();
    int corrente = d;
    if (d + 1 < modello->rowCount()) {
        QMap<int, int> ordine;
        for (int i = 0; i < modello->rowCount(); ++i) {
            // Adding and subtracting 1 keeps the keys unique because visual index and model row
            // agree here: a header drag ends in CmSectionMoved, and its reload resets the header's
            // order.
            int chiave = tableViewColumns->verticalHeader()->visualIndex(i);
            if (i == d)
                chiave += 1;
            else if (i == d + 1)
                chiave -= 1;
            ordine.insert(chiave, i);
        }
        SalvaListaColonne(ordine);
        ricarica();
        corrente = d + 1;
    }
    rendiCorrente(corrente);
}

// Mirror of SpostaGiu: with d = 2 of three rows the keys become 0, 2, 1 and the moved row is
// current at 1. Row 0 stays and is made current again.
void DlgDoppiabaseStampaColonneLista::SpostaSu()
{
    QItemSelectionModel* selezione = tableViewColumns->selectionModel();
    if (!selezione->hasSelection() || !selezione->currentIndex().isValid())
        return;
    const int d = selezione->currentIndex().row();
    int corrente = 0;
    if (d >= 1) {
        QMap<int, int> ordine;
        for (int i = 0; i < modello->rowCount(); ++i) {
            int chiave = tableViewColumns->verticalHeader()->visualIndex(i);
            if (i == d)
                chiave -= 1;
            else if (i == d - 1)
                chiave += 1;
            ordine.insert(chiave, i);
        }
        SalvaListaColonne(ordine);
        ricarica();
        corrente = d - 1;
    }
    rendiCorrente(corrente);
}

// By now the header shows the new order while modello still has the old one. The save reads the
// shown order and the reload makes the model rows follow it, so newVisualIndex is then the moved
// row's model row.
void DlgDoppiabaseStampaColonneLista::CmSectionMoved(int, int, int newVisualIndex)
{
    SalvaListaColonne();
    ricarica();
    rendiCorrente(newVisualIndex);
}

// Takes the column out of the table and colonneGruppo only; lista still holds it until the next
// save. As that save rebuilds colonneGruppo from the rows, removing the row is the step that
// counts.
void DlgDoppiabaseStampaColonneLista::EliminaColonna()
{
    const QModelIndex corrente = tableViewColumns->currentIndex();
    if (!corrente.isValid())
        return;
    const ColonnaReport c = GetColonna(corrente.row());
    if (c.idColonna.isEmpty())
        return;
    for (int i = 0; i < colonneGruppo.size(); ++i) {
        if (colonneGruppo.at(i).idColonna == c.idColonna
            && colonneGruppo.at(i).grColonna == gruppo) {
            colonneGruppo.removeAt(i);
            modello->removeRow(corrente.row());
            return;
        }
    }
}

// Saves first so that the chooser starts from what the table now shows: a removed row counts as
// absent, and edited properties survive the reload. After a cancelled choice the table needs no
// reload.
void DlgDoppiabaseStampaColonneLista::ModificaListaColonne()
{
    SalvaListaColonne();
    DlgDoppiabaseStampaColonne scelta(contBase, lista, gruppo, this);
    if (scelta.exec() != QDialog::Accepted)
        return;
    AggiornaDatiDialog();
    rendiCorrente(0);
}

void DlgDoppiabaseStampaColonneLista::ModificaProprietaColonna()
{
    const QModelIndex corrente = tableViewColumns->currentIndex();
    if (!corrente.isValid())
        return;
    const int riga = corrente.row();
    ColonnaReport c = GetColonna(riga);
    if (c.idColonna.isEmpty())
        return;
    // Column 2 holds the colours, so starting from there opens the colours page; other cells open
    // the headers page.
    DlgDoppiabaseStampaColonneProp proprieta(c, corrente.column() == 2 ? 1 : 0, this);
    if (proprieta.exec() != QDialog::Accepted)
        return;
    // The values go back to the places GetColonna reads; lista gets them with the next save.
    mostraColori(riga, c, true);
    QStandardItem* item = modello->item(riga, 0);
    item->setData(c.intestazione1, RuoloIntestazione1);
    item->setData(c.intestazione2, RuoloIntestazione2);
    item->setData(c.intestazione3, RuoloIntestazione3);
    item->setData(c.visualizzaTestoPeriodo, RuoloTestoPeriodo);
    item->setData(c.stampaSoloTotale, RuoloSoloTotale);
    item->setCheckState(c.visibile ? Qt::Checked : Qt::Unchecked);
    if (QStandardItem* intestazioni = modello->item(riga, 1))
        intestazioni->setText(GetIntestazioneUnica(c));
}

bool DlgDoppiabaseStampaColonneLista::LeggiDatiDialog()
{
    SalvaListaColonne();
    return true;
}
