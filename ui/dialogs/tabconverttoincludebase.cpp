/*
 * Lists the tables of an export with a check box each and, if conViste is set, lets the user pick
 * a view for the current table. Selecting a row sets itemCorrente, which points into parametri and
 * decides what the view combo offers. A chosen view is written to its item at once and shown in
 * the row's text, while the check marks and ricalcolaTutto wait for LeggiDatiDialog().
 */
#include "ui/dialogs/tabconverttoincludebase.h"

#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int ColonnaTesto = 1;
// Numbers of the fields read from a view's entry: the key that SetView() takes and the name shown
// to the user.
constexpr int CampoChiave = 1;
constexpr int CampoNome = 3;

QString campo(const ListaContCampo& lista, int indice, int nr)
{
    ContCampo voce;
    lista.GetContCampoAtIndex(indice, voce);
    QString testo;
    voce.CampoDatiGet(nr, testo);
    return testo;
}

} // namespace

TabConvertToIncludeBase::TabConvertToIncludeBase(
    ConvertTo_Parametri& parametri, bool conViste, QWidget* parent)
    : TabWidgetBase(parent)
    , parametri(parametri)
    , conViste(conViste)
{
    setWindowTitle(tr("Include"));
    auto* layout = new QVBoxLayout(this);
    ricalcolaTutto = checkBox("ricalcolaTutto", tr("Rechec&k all"));
    layout->addWidget(ricalcolaTutto);
    auto* gruppo = new QGroupBox(tr("Include"), this);
    auto* interno = new QVBoxLayout(gruppo);
    tabelle = new QListView(gruppo);
    tabelle->setObjectName(QStringLiteral("tablesListView"));
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    interno->addWidget(tabelle);
    auto* riga = new QHBoxLayout;
    vistaLabel = new QLabel(tr("&View"), gruppo);
    vista = new QComboBox(gruppo);
    vista->setObjectName(QStringLiteral("viewComboBox"));
    vista->setEditable(false);
    vistaLabel->setBuddy(vista);
    riga->addWidget(vistaLabel);
    riga->addWidget(vista, 1);
    interno->addLayout(riga);
    layout->addWidget(gruppo);

    righe = new QStandardItemModel(tabelle);
    tabelle->setModel(righe);
    viste = new KivPairModel(this);
    vista->setModel(viste);
    vista->setModelColumn(ColonnaTesto);
    // Loaded before the signals are connected, so filling the lists does not run the handlers. The
    // connection to the selection model must also come after setModel(), which gives the list a
    // new one.
    TabConvertToIncludeBase::AggiornaDatiDialog();
    connect(tabelle->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &TabConvertToIncludeBase::EvSelChangeTable);
    connect(vista, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabConvertToIncludeBase::EvSelChangeView);
}

void TabConvertToIncludeBase::AggiornaDatiDialog()
{
    ricalcolaTutto->setChecked(parametri.ricalcolaTutto);
    // Cleared because the rows are about to be rebuilt and none is current yet; the view combo
    // stays disabled until a table is selected.
    itemCorrente = nullptr;
    CreaListaTabelle();
    AggiornaListaViste();
}

// Views are not collected here, as EvSelChangeView() has already stored them.
bool TabConvertToIncludeBase::LeggiDatiDialog()
{
    parametri.ricalcolaTutto = ricalcolaTutto->isChecked();
    for (int i = 0; i < righe->rowCount(); ++i) {
        if (ConvertTo_Parametri::Item* item = parametri.GetInlcudeItemByIndex(i))
            item->SetPrint(righe->item(i)->checkState() == Qt::Checked);
    }
    return true;
}

void TabConvertToIncludeBase::CreaListaTabelle()
{
    righe->clear();
    for (int i = 0; i < parametri.GetIncludeItemCount(); ++i) {
        ConvertTo_Parametri::Item* item = parametri.GetInlcudeItemByIndex(i);
        if (!item)
            continue;
        const ListaContCampo& lista = item->GetViewList();
        // A view missing from the item's list is replaced by the first one, in the parameters
        // themselves: with keys A and C listed, a stored B becomes A. Merely loading the page can
        // thus change an item.
        if (lista.FindValueUguale(CampoChiave, item->GetView()) < 0)
            item->SetView(campo(lista, 0, CampoChiave));
        auto* riga = new QStandardItem(GetTableItemDescr(item));
        riga->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
            | Qt::ItemIsDragEnabled);
        riga->setCheckState(item->GetPrint() ? Qt::Checked : Qt::Unchecked);
        righe->appendRow(riga);
    }
}

QString TabConvertToIncludeBase::GetTableItemDescr(const ConvertTo_Parametri::Item* item) const
{
    if (!item)
        return QString();
    QString testo = item->GetDescr();
    const ListaContCampo& lista = item->GetViewList();
    if (conViste && lista.count() > 0) {
        const int trovata = lista.FindValueUguale(CampoChiave, item->GetView());
        // A table "Sales" with the view "Monthly" reads "Sales [Monthly]". A key that is not found
        // gives a negative index, which qMax turns into the first view.
        testo += QStringLiteral(" [") + campo(lista, qMax(0, trovata), CampoNome)
            + QLatin1Char(']');
    }
    return testo;
}

void TabConvertToIncludeBase::AggiornaListaViste()
{
    vistaLabel->setVisible(conViste);
    vista->setVisible(conViste);
    if (!conViste)
        return;
    // The combo keeps its former entries here but is disabled, so they cannot be chosen for the
    // wrong table.
    if (!itemCorrente || itemCorrente->GetViewList().count() == 0) {
        vista->setEnabled(false);
        return;
    }
    // Refilling moves the combo's index; without the blocker EvSelChangeView() would run and could
    // overwrite the item's stored view before it is selected below.
    const QSignalBlocker blocco(vista);
    viste->kivFill(itemCorrente->GetViewList());
    vista->setCurrentIndex(qMax(0, viste->kivFindRowFromKey(itemCorrente->GetView())));
    vista->setEnabled(true);
}

void TabConvertToIncludeBase::EvSelChangeTable(const QModelIndex& indice)
{
    Q_UNUSED(indice)
    const int riga = tabelle->currentIndex().row();
    // When no row is current, the previous item is kept.
    if (riga != -1)
        itemCorrente = parametri.GetInlcudeItemByIndex(riga);
    AggiornaListaViste();
}

void TabConvertToIncludeBase::EvSelChangeView()
{
    if (viste->rowCount() == 0 || !itemCorrente)
        return;
    // Changes the parameters immediately, with no way back through this page.
    itemCorrente->SetView(viste->kivGetKey(vista->currentIndex()));
    QItemSelectionModel* selezione = tabelle->selectionModel();
    // Rewrites the row's text so that the name in brackets follows the new view.
    if (selezione->hasSelection())
        righe->setData(selezione->currentIndex(), GetTableItemDescr(itemCorrente));
}
