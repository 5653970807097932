/*
 * Offers the columns a report can print as a two-level tree with check boxes and applies the
 * choice to a ListaColonneReport. CaricaColonne builds heading nodes with nodo and fills them with
 * entries from voce, each carrying its column id, its number and a check mark taken from the list.
 * The list is not touched while the user clicks: LeggiDatiDialog runs on acceptance, and
 * SalvaColonne then adds or removes only what differs. Cancel therefore leaves the list as it was.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonne.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "system/langmodule.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// RuoloId holds the column id in an entry and -1 in a heading node; LeggiDatiDialog tells the
// nodes by it. RuoloNcd is set on entries only.
constexpr int RuoloId = Qt::UserRole;
constexpr int RuoloNcd = Qt::UserRole + 1;

// The amounts among the catalogue's columns; percentages and differences
// stay in plain type.
bool isAmount(const QString& id)
{
    // Decides only about the bold type in CaricaColonneGruppo; a new amount column missing here
    // would still be offered and saved, just in plain type.
    static const char* const importi[]
        = { ColonnaReport::COL_ACTUAL, ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY,
              ColonnaReport::COL_ACTUAL_OPENING, ColonnaReport::COL_ACTUAL_PREVPERIOD,
              ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::COL_ACTUAL_PREV2YEARS,
              ColonnaReport::COL_ACTUAL_YTD, ColonnaReport::COL_BUDGET,
              ColonnaReport::COL_BUDGET_PREVPERIOD, ColonnaReport::COL_BUDGET_PREVYEAR };
    for (const char* importo : importi)
        if (id == QLatin1String(importo))
            return true;
    return false;
}

} // namespace

DlgDoppiabaseStampaColonne::DlgDoppiabaseStampaColonne(
    ContBase* contBase, ListaColonneReport& lista, const QString& gruppo, QWidget* parent)
    : DlgBase(parent)
    , contBase(contBase)
    , lista(lista)
    , gruppo(gruppo)
{
    setObjectName(QStringLiteral("DlgDoppiabaseStampaColonne"));
    setWindowTitle(tr("Print Columns"));
    resize(352, 511);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    columnsTreeView = new QTreeView(splitter);
    columnsTreeView->setObjectName(QStringLiteral("columnsTreeView"));
    columnsTreeView->header()->hide();
    columnsTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    columnsTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    columnsTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addWidget(buttonBox);

    modello = new QStandardItemModel(columnsTreeView);
    columnsTreeView->setModel(modello);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // The accepted signal is emitted before exec() returns, so a caller that waits on exec() finds
    // the list already updated.
    connect(this, &QDialog::accepted, this, &DlgDoppiabaseStampaColonne::LeggiDatiDialog);
    AggiornaDatiDialog();
}

// Returns null without a file or folder. Headings then fall back to the program's language, and
// CaricaColonneTabella adds no entries.
const LangModule* DlgDoppiabaseStampaColonne::lingua() const
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    return cartella ? cartella->LangCurrent() : nullptr;
}

void DlgDoppiabaseStampaColonne::AggiornaDatiDialog()
{
    CaricaColonne();
    if (modello->rowCount() > 0)
        columnsTreeView->setCurrentIndex(modello->index(0, 0));
}

// With a language module the text follows the file's language, otherwise the program's. The
// context written out here equals the class name, which tr() uses as its own, so both look under
// the same heading.
QString DlgDoppiabaseStampaColonne::GetTranslation(const char* text, const LangModule* langModule)
{
    if (langModule)
        return langModule->translate("DlgDoppiabaseStampaColonne", text, nullptr);
    return tr(text);
}

// The model takes ownership of the node. Callers wrap the text in QT_TR_NOOP, which only marks it
// for the translation tools; the translation itself happens here.
QStandardItem* DlgDoppiabaseStampaColonne::nodo(const char* testo, const LangModule* lingua)
{
    auto* item = new QStandardItem(GetTranslation(testo, lingua));
    item->setData(-1, RuoloId);
    modello->appendRow(item);
    return item;
}

// The entry belongs to nobody until the caller appends it to a node. The check mark is looked up
// by id and group together, so a column present in another group only stays unchecked.
QStandardItem* DlgDoppiabaseStampaColonne::voce(const QString& testo, const QString& id, int ncd)
{
    auto* item = new QStandardItem(testo);
    item->setData(id, RuoloId);
    item->setData(ncd, RuoloNcd);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(lista.ColonnaEsiste(id, gruppo) ? Qt::Checked : Qt::Unchecked);
    return item;
}

void DlgDoppiabaseStampaColonne::CaricaColonne()
{
    if (!contBase)
        return;
    {
        // Only clear() runs silently, because the blocker ends with this scope. The view does not
        // learn that its rows are gone, which makes the reset() below necessary.
        const QSignalBlocker blocca(modello);
        modello->clear();
    }
    const LangModule* l = lingua();
    const bool bilancio = gruppo == QLatin1String(ColonnaReport::GR_BALANCE);
    const bool economico = gruppo == QLatin1String(ColonnaReport::GR_PL);
    // A double-entry file gets the accounts columns for every group, a cash or simple file only
    // for the balance group. For the profit and loss group such a file gets the categories node
    // instead, if it has that table.
    if (contBase->tabConti && (contBase->IsDoppia() || (contBase->IsCassaOSemplice() && bilancio)))
        CaricaColonneTabella(nodo(QT_TR_NOOP("Accounts Table Columns"), l), contBase->tabConti);
    if (contBase->tabCategorie && contBase->IsCassaOSemplice() && economico)
        CaricaColonneTabella(
            nodo(QT_TR_NOOP("Categories Table Columns"), l), contBase->tabCategorie);
    std::list<ColonnaReport> catalogo
        = ListaColonneReport::CreaListaCompletaColonne(contBase->datiBaseConta.ConMultidivisa, l);
    // A group other than these two gets no amount nodes.
    if (bilancio || economico) {
        CaricaColonneGruppo(nodo(QT_TR_NOOP("Accounting Amounts [A]"), l), catalogo,
            QLatin1String(ColonnaReport::GR2_ACTUAL));
        CaricaColonneGruppo(nodo(QT_TR_NOOP("Budget Amounts [B]"), l), catalogo,
            QLatin1String(ColonnaReport::GR2_BUDGET));
    }
    // The view saw the rows arrive without their signals.
    columnsTreeView->reset();
    // The reset collapsed the tree, so the heading nodes are opened again.
    for (int r = 0; r < modello->rowCount(); ++r)
        columnsTreeView->setExpanded(modello->index(r, 0), true);
}

void DlgDoppiabaseStampaColonne::CaricaColonneTabella(QStandardItem* item, KDTabDati* tabDati)
{
    const LangModule* l = lingua();
    if (!item || !tabDati || !contBase || !l || !contBase->tabConti)
        return;
    // The three special columns are recognised by name: their names are built from the text ids in
    // the file's language and compared with those of the table. This is why the language module is
    // required above.
    const QString conto
        = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_ID_CONTO, -1), l).GetNomeCampoXML();
    const QString descrizione
        = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_DES, -1), l).GetNomeCampoXML();
    const QString divisa
        = TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_SIGLA_DIVISA, -1), l).GetNomeCampoXML();
    // Also under the categories node the accounts table's columns are the
    // ones offered.
    const ColonnaList& colonne = contBase->tabConti->GetVisteList().GetListaCampi();
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        const QString x = colonna.GetNomeCampoXML();
        QString virtuale;
        if (x == conto)
            virtuale = QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT);
        else if (x == descrizione)
            virtuale = QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION);
        else if (x == divisa)
            virtuale = QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY);
        // An ordinary column gets the COL_TEXT prefix before its name, so a column named Notes has
        // the id COL_TEXT followed by Notes. Its number is the table's own field number.
        if (virtuale.isEmpty()) {
            item->appendRow(
                voce(x, QLatin1String(ColonnaReport::COL_TEXT) + x, colonna.GetNrCampoDati()));
            continue;
        }
        const ColonnaReport c = ColonnaReport::CreaColonna(virtuale, gruppo, l, true);
        item->appendRow(voce(x, c.idColonna, c.ncd));
        // The account column brings a second entry, the account group, which is not a column of
        // the table itself.
        if (virtuale == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT)) {
            const ColonnaReport g = ColonnaReport::CreaColonna(
                QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP), gruppo, l, true);
            item->appendRow(voce(g.nomeColonna, g.idColonna, g.ncd));
        }
    }
}

void DlgDoppiabaseStampaColonne::CaricaColonneGruppo(
    QStandardItem* item, std::list<ColonnaReport>& listColonnaReport, const QString& gruppo2)
{
    if (!item)
        return;
    // A catalogue column must match both the dialog's group and the requested subgroup, so one
    // catalogue serves both amount nodes.
    for (const ColonnaReport& c : listColonnaReport) {
        if (c.grColonna != gruppo || c.gr2Colonna != gruppo2)
            continue;
        QStandardItem* v = voce(c.nomeColonna, c.idColonna, c.ncd);
        if (isAmount(c.idColonna)) {
            QFont grassetto = v->font();
            grassetto.setWeight(75);
            v->setFont(grassetto);
        }
        item->appendRow(v);
    }
}

bool DlgDoppiabaseStampaColonne::LeggiDatiDialog()
{
    for (int r = 0; r < modello->rowCount(); ++r) {
        QStandardItem* item = modello->item(r, 0);
        // The marker is compared as a number read from text: an id that is not a number converts
        // to 0 and cannot pass for a heading node.
        if (item && item->data(RuoloId).toString().toInt() == -1)
            SalvaColonne(item);
    }
    return true;
}

// Compares each check mark with the list. Checked and absent adds the column, unchecked and
// present removes it; the other cases change nothing, so a column that stays checked keeps its
// existing entry.
void DlgDoppiabaseStampaColonne::SalvaColonne(QStandardItem* item)
{
    const LangModule* l = lingua();
    for (int r = 0; r < item->rowCount(); ++r) {
        QStandardItem* v = item->child(r, 0);
        if (!v)
            continue;
        const QString id = v->data(RuoloId).toString();
        if (id.isEmpty())
            continue;
        const bool presente = lista.ColonnaEsiste(id, gruppo);
        const QVariant stato = v->data(Qt::CheckStateRole);
        // A state that cannot be converted counts as 0, which is Qt::Unchecked.
        const int spunta = stato.canConvert<int>() ? stato.toInt() : 0;
        if (spunta == Qt::Unchecked && presente) {
            lista.ColonnaElimina(id, gruppo);
        } else if (spunta == Qt::Checked && !presente) {
            ColonnaReport c = ColonnaReport::CreaColonna(id, gruppo, l, true);
            // The number stored by voce replaces the one from CreaColonna, so an ordinary table
            // column keeps the field number read from the table.
            c.ncd = v->data(RuoloNcd).toInt();
            lista.ColonnaAggiungi(c);
        }
    }
}
