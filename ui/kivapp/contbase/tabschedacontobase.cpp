/*
 * Lets the user pick accounts and related entries from a checkable, searchable list. The selection
 * lives in lista, where ncdSelezionato marks an entry; modelloConti holds rows built from lista
 * for the current kind, and proxy narrows those by the search text. A click travels from the item
 * through Ev_ListaContiChanged to lista, while a change of kind, order or search first stores the
 * visible checks with SalvaSelezioneConti and then rebuilds the rows with
 * AggiornaModelloListaConti. Storing has to come before rebuilding, since the rebuild takes its
 * check marks from lista.
 */
#include "ui/kivapp/contbase/tabschedacontobase.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int ncdId = ClasseListaConti::NcdId;
constexpr int ncdTesto = ClasseListaConti::NcdTesto;
constexpr int ncdSelezionato = ClasseListaConti::NcdSelezionato;

// Gives the state of the select-all row: 0 of 5 is unchecked, 3 of 5 partially checked, 5 of 5
// checked. Zero is tested first so that 0 of 0 counts as unchecked.
Qt::CheckState selectAllState(int checked, int shown)
{
    if (checked == 0)
        return Qt::Unchecked;
    return checked == shown ? Qt::Checked : Qt::PartiallyChecked;
}

} // namespace

TabSchedaContoBase::TabSchedaContoBase(
    ContBase* file, SchedaConto_Parametri& params, QWidget* parent)
    : TabWidgetBase(parent)
    , file(file)
    , params(params)
    , idSelectAll(QStringLiteral("_selectAll_"))
    , textSelectAll(tr("(Select all)"))
{
    setObjectName(QStringLiteral("TabSchedaContoBase"));
    setWindowTitle(file && file->IsCassaOSemplice() ? tr("Accounts/Categories") : tr("Accounts"));

    searchLineEdit = lineEdit("searchLineEdit");
    searchLineEdit->setPlaceholderText(tr("Search"));
    searchLineEdit->setClearButtonEnabled(true);
    sortCheckBox = checkBox("sortCheckBox", tr("&Sort by account number"));
    accountsListView = new QListView(this);
    accountsListView->setObjectName(QStringLiteral("accountsListView"));
    accountsListView->setMinimumHeight(200);
    // Rows are not edited in place; a double click is used by ChiudiDialogo instead.
    accountsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    filterLabel = new QLabel(tr("Filter:"), this);
    filterLabel->setObjectName(QStringLiteral("filterLabel"));
    filterComboBox = new QComboBox(this);
    filterComboBox->setObjectName(QStringLiteral("filterComboBox"));
    filterComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    filterLabel->setBuddy(filterComboBox);
    frameTransactions = new QFrame(this);
    frameTransactions->setObjectName(QStringLiteral("frameTransactions"));
    actualTransactionsRadioButton = new QRadioButton(tr("Actual transactions"), frameTransactions);
    actualTransactionsRadioButton->setObjectName(QStringLiteral("actualTransactionsRadioButton"));
    actualTransactionsRadioButton->setChecked(true);
    budgetTransactionsRadioButton = new QRadioButton(tr("Budget transactions"), frameTransactions);
    budgetTransactionsRadioButton->setObjectName(QStringLiteral("budgetTransactionsRadioButton"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(searchLineEdit);
    top->addStretch();
    top->addWidget(sortCheckBox);
    layout->addLayout(top);
    layout->addWidget(accountsListView);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterComboBox);
    layout->addLayout(filterRow);
    auto* frameLayout = new QHBoxLayout(frameTransactions);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->addWidget(actualTransactionsRadioButton);
    frameLayout->addWidget(budgetTransactionsRadioButton);
    layout->addWidget(frameTransactions);
    resize(341, 417);

    // Without a budget table there is nothing to choose between. The record is set to 1 at once,
    // so that AggiornaDatiDialog selects the actual transactions and LeggiDatiDialog writes 1
    // again.
    if (!file || !file->tabBudget) {
        frameTransactions->hide();
        params.originType = 1;
    }

    modelloTipi = new QStandardItemModel(filterComboBox);
    filterComboBox->setModel(modelloTipi);
    CreaListaTipoConti();

    modelloConti = new QStandardItemModel(accountsListView);
    // Fills lista only. The rows in modelloConti come later from AggiornaModelloListaConti, which
    // uses proxy and so must not run before the proxy exists.
    CreaListaConti();
    proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(modelloConti);
    proxy->setFilterKeyColumn(0);
    proxy->setDynamicSortFilter(true);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    accountsListView->setModel(proxy);

    // Runs before the connections below, so that this first load does not trigger the slots that
    // store the selection and rebuild the list.
    AggiornaDatiDialog();

    connect(modelloConti, &QStandardItemModel::itemChanged, this,
        &TabSchedaContoBase::Ev_ListaContiChanged);
    connect(
        searchLineEdit, &QLineEdit::textChanged, this, &TabSchedaContoBase::Ev_SearchTextChanged);
    connect(searchLineEdit, &QLineEdit::textEdited, this, &TabSchedaContoBase::Ev_SearchTextEdited);
    connect(sortCheckBox, &QCheckBox::clicked, this, &TabSchedaContoBase::Ev_SortClicked);
    connect(filterComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabSchedaContoBase::Ev_ListaTipoContiChanged);
    connect(accountsListView, &QListView::doubleClicked, this, &TabSchedaContoBase::ChiudiDialogo);
}

void TabSchedaContoBase::CreaListaTipoConti()
{
    // A combo box selects the first row by itself when rows arrive in an empty model. With the
    // signals blocked it does not, and the current row is left for AggiornaDatiDialog to set from
    // the record.
    const QSignalBlocker blocco(modelloTipi);
    modelloTipi->clear();
    const QString conti
        = file && file->IsCassaOSemplice() ? tr("Accounts/Categories") : tr("Accounts");
    const QString separatore = QStringLiteral("; ");
    // Each entry carries a bit mask that IncludiRiga tests: 15 is 1 + 14, 31 adds 16, and 192 is
    // 64 + 128. A new combination needs only a new entry, but a new bit also needs a case in
    // IncludiRiga.
    QList<QPair<QString, int>> tipi {
        { conti, 1 },
        { conti + separatore + tr("Cost centers"), 15 },
        { conti + separatore + tr("Cost centers") + separatore + tr("Segments"), 31 },
        { tr("Cost centers"), 14 },
        { tr("Segments"), 16 },
        { tr("Groups"), 192 },
    };
    if (file && file->IsDoppia())
        tipi.append({ tr("Classes"), 32 });
    for (const auto& [testo, maschera] : tipi) {
        auto* item = new QStandardItem(testo);
        item->setData(maschera, Qt::UserRole);
        modelloTipi->appendRow(item);
    }
}

// Collects the entries of every kind offered by the page, whatever the current filter; IncludiRiga
// picks among them at each rebuild. Without a file the list is left empty.
void TabSchedaContoBase::CreaListaConti()
{
    lista.VuotaLista();
    if (!file)
        return;
    ClasseListaConti::ParamAddConti conti;
    conti.SetContiNormale();
    conti.SetCentriCosto();
    conti.kinds.insert(5);
    lista.AddConti(file->tabConti, conti);
    lista.AddConti(file->tabCategorie, conti);
    ClasseListaConti::ParamAddGruppi gruppi;
    gruppi.insertTab = true;
    gruppi.withPrefix = true;
    lista.AddGruppi(file->tabConti, gruppi, false);
    lista.AddGruppi(file->tabCategorie, gruppi, true);
    lista.AddClassi(file->tabConti, file->tabTotali, gruppi);
}

// Tells whether an entry belongs to the kinds being shown. The kind is derived from the id and
// tested against tipoContiVisualizza. Kinds 2, 4 and 8 share the mask 14, so kind 4 passes with 15
// (15 & 14 is 14) and fails with 16 (16 & 14 is 0). Empty ids and unknown kinds are left out.
bool TabSchedaContoBase::IncludiRiga(QString id)
{
    if (id.isEmpty())
        return false;
    QString senzaPrefisso;
    const int tipo = JournalCompute::FilterAccountTransactions_GetCardInputType(id, senzaPrefisso);
    const int maschera = params.tipoContiVisualizza;
    switch (tipo) {
    case 1:
        return maschera & 1;
    case 2:
    case 4:
    case 8:
        return maschera & 14;
    case 16:
        return maschera & 16;
    case 32:
        return maschera & 32;
    case 64:
    case 128:
        return maschera & 192;
    default:
        return false;
    }
}

// Loads the record into the page. Order and kind are read from params by the rebuild, not from the
// controls, so the list can be built before those controls are set.
void TabSchedaContoBase::AggiornaDatiDialog()
{
    lista.entries.SetValoreContCampo(ncdSelezionato, QString());
    // The record holds a typed text instead of accounts: the text is displayed and the list is
    // left without rows.
    if (params.listaConti.entries.count() == 0 && params.usaTestoInputConti
        && !params.csTestoInputConti.isEmpty()) {
        modelloConti->clear();
        searchLineEdit->setText(params.csTestoInputConti);
    } else {
        // Cleared before the selection is applied. On a later call, clearing a field with text
        // runs Ev_SearchTextChanged, which rewrites the marks from the rows on screen and would
        // replace those just taken from the record.
        searchLineEdit->clear();
        lista.Seleziona(params.listaConti.entries, true);
        AggiornaModelloListaConti();
    }
    sortCheckBox->setChecked(params.ordinaAlfabetico);
    if (params.originType == 2)
        budgetTransactionsRadioButton->setChecked(true);
    else
        actualTransactionsRadioButton->setChecked(true);
    // Looks for the entry whose mask equals the record's. If there is none, the combo box keeps
    // its current row.
    for (int r = 0; r < modelloTipi->rowCount(); ++r) {
        if (modelloTipi->item(r)->data(Qt::UserRole).toInt() == params.tipoContiVisualizza) {
            filterComboBox->setCurrentIndex(r);
            break;
        }
    }
    ScrollListaConti();
}

// Rebuilds the rows from lista in the order and for the kinds set in params. Checks not yet stored
// in lista are lost, so callers run SalvaSelezioneConti first when rows are on screen.
void TabSchedaContoBase::AggiornaModelloListaConti()
{
    // Keeps setCheckState and the row changes from running Ev_ListaContiChanged. The proxy hears
    // nothing either, which is why it is invalidated by hand below.
    const QSignalBlocker blocco(modelloConti);
    modelloConti->clear();
    if (params.ordinaAlfabetico)
        lista.SortPerNumeroConto();
    else
        lista.SortPerPosizioneNellaTabConti();
    int selezionati = 0;
    ContCampo voce;
    for (int i = 0; lista.entries.GetContCampoAtIndex(i, voce); ++i) {
        const QString id = voce.CampoDatiGetString(ncdId);
        if (!IncludiRiga(id))
            continue;
        auto* item = new QStandardItem(voce.CampoDatiGetString(ncdTesto));
        item->setData(id, Qt::UserRole);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
            | Qt::ItemIsEnabled);
        const bool segnato = !voce.CampoDatiGetString(ncdSelezionato).isEmpty();
        item->setCheckState(segnato ? Qt::Checked : Qt::Unchecked);
        selezionati += segnato ? 1 : 0;
        modelloConti->appendRow(item);
    }
    // Makes the proxy take in the new rows, so that the count that follows sees what the search
    // really shows.
    proxy->invalidate();
    QSet<QString> mostrati;
    SalvaSelezioneConti_GetRigheProxyModel(mostrati);
    // The select-all row appears only from two shown rows on, and not for groups (64 or 128). It
    // is inserted after the counting, so it is not part of its own total: with 2 of 5 marked it
    // starts partially checked.
    if (mostrati.size() >= 2 && !(params.tipoContiVisualizza & (64 | 128))) {
        auto* tutti = new QStandardItem(textSelectAll);
        tutti->setData(idSelectAll, Qt::UserRole);
        tutti->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tutti->setCheckState(selectAllState(selezionati, mostrati.size()));
        modelloConti->insertRow(0, tutti);
    }
    // The select-all row was also inserted with signals blocked, so the proxy has to be refreshed
    // again.
    proxy->invalidate();
}

// Translates a row on screen into its item. Row numbers differ between proxy and modelloConti as
// soon as the search hides a row, so they must not be mixed.
QStandardItem* TabSchedaContoBase::sourceItemAt(int proxyRow) const
{
    return modelloConti->itemFromIndex(proxy->mapToSource(proxy->index(proxyRow, 0)));
}

// Collects the ids of the rows that pass the search. An id that occurs twice counts once, and the
// select-all id is included when that row is present.
void TabSchedaContoBase::SalvaSelezioneConti_GetRigheProxyModel(QSet<QString>& ids)
{
    ids.clear();
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const QStandardItem* item = sourceItemAt(r);
        const QString id = item ? item->data(Qt::UserRole).toString() : QString();
        if (!id.isEmpty())
            ids.insert(id);
    }
}

// Copies check marks from the rows to lista. With an item only its entry is updated; with null the
// marks are rebuilt from all rows on screen.
void TabSchedaContoBase::SalvaSelezioneConti(const QStandardItem* item)
{
    if (item) {
        const int indice
            = lista.entries.FindValueUguale(ncdId, item->data(Qt::UserRole).toString());
        ContCampo voce;
        if (!lista.entries.GetContCampoAtIndex(indice, voce))
            return;
        voce.CampoDatiSet(
            ncdSelezionato, item->checkState() == Qt::Checked ? QStringLiteral("1") : QString());
        lista.entries.SetContCampoAtIndex(indice, voce);
        return;
    }
    // All marks are wiped first, so entries hidden by the search or the kind lose theirs here.
    lista.entries.SetValoreContCampo(ncdSelezionato, QString());
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const QStandardItem* mostrato = sourceItemAt(r);
        const QString id = mostrato ? mostrato->data(Qt::UserRole).toString() : QString();
        if (id.isEmpty() || mostrato->checkState() != Qt::Checked)
            continue;
        // With two entries of one id the later one holds the mark.
        int trovato = -1;
        ContCampo voce;
        for (int i = 0; lista.entries.GetContCampoAtIndex(i, voce); ++i)
            if (voce.CampoDatiGetString(ncdId) == id)
                trovato = i;
        if (lista.entries.GetContCampoAtIndex(trovato, voce)) {
            voce.CampoDatiSet(ncdSelezionato, QStringLiteral("1"));
            lista.entries.SetContCampoAtIndex(trovato, voce);
        }
    }
}

void TabSchedaContoBase::SalvaSelezioneConti()
{
    SalvaSelezioneConti(nullptr);
}

// Handles a check or uncheck. The select-all row passes its state on to all rows; another row
// updates the select-all state and then its own entry in lista.
void TabSchedaContoBase::Ev_ListaContiChanged(QStandardItem* item)
{
    if (!item)
        return;
    // setCheckState below would send itemChanged and enter this slot again for each row.
    const QSignalBlocker blocco(modelloConti);
    QStandardItem* tutti = nullptr;
    if (modelloConti->rowCount() > 0
        && modelloConti->item(0)->data(Qt::UserRole).toString() == idSelectAll)
        tutti = modelloConti->item(0);
    if (item == tutti) {
        const Qt::CheckState stato
            = item->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        for (int r = 0; r < modelloConti->rowCount(); ++r)
            modelloConti->item(r)->setCheckState(stato);
        SalvaSelezioneConti(nullptr);
        return;
    }
    int selezionati = 0;
    // Starts after the select-all row, which must not count itself. With four accounts below it
    // and three checked, the next step calls selectAllState(3, 4) and gets partially checked.
    for (int r = tutti ? 1 : 0; r < modelloConti->rowCount(); ++r)
        selezionati += modelloConti->item(r)->checkState() == Qt::Checked ? 1 : 0;
    if (tutti)
        tutti->setCheckState(selectAllState(selezionati, modelloConti->rowCount() - 1));
    SalvaSelezioneConti(item);
}

void TabSchedaContoBase::Ev_ListaTipoContiChanged(int index)
{
    if (index < 0)
        return;
    params.tipoContiVisualizza = modelloTipi->item(index)->data(Qt::UserRole).toInt();
    // The model still has the rows of the previous kind, so their checks are stored before the
    // rebuild. Going from mask 15 to 14, a checked account keeps its mark in lista but is not
    // shown; going back to 15 stores first, and the mark is gone.
    SalvaSelezioneConti(nullptr);
    AggiornaModelloListaConti();
}

void TabSchedaContoBase::Ev_SortClicked(bool checked)
{
    params.ordinaAlfabetico = checked;
    SalvaSelezioneConti(nullptr);
    AggiornaModelloListaConti();
}

void TabSchedaContoBase::Ev_SearchTextEdited(QString text)
{
    // What the user types is matched as text; the select-all row stays.
    proxy->setFilterRegularExpression(QRegularExpression(QStringLiteral("(")
            + QRegularExpression::escape(text) + QStringLiteral("|")
            + QRegularExpression::escape(textSelectAll) + QStringLiteral(")"),
        QRegularExpression::CaseInsensitiveOption));
    // Runs after the filter is set, so only rows that still match keep their marks.
    SalvaSelezioneConti(nullptr);
    AggiornaModelloListaConti();
}

// Acts only when the field becomes empty, including when code clears it, which sends no
// textEdited. Other texts are left to Ev_SearchTextEdited.
void TabSchedaContoBase::Ev_SearchTextChanged(QString text)
{
    if (!text.isEmpty())
        return;
    proxy->setFilterFixedString(QString());
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    SalvaSelezioneConti(nullptr);
    AggiornaModelloListaConti();
}

// Brings the first checked row into view and makes it current; with no checked row the list stays
// where it is.
void TabSchedaContoBase::ScrollListaConti()
{
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const QStandardItem* item = sourceItemAt(r);
        if (item && item->checkState() == Qt::Checked) {
            const QModelIndex indice = proxy->index(r, 0);
            accountsListView->setCurrentIndex(indice);
            accountsListView->scrollTo(indice, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void TabSchedaContoBase::ChiudiDialogo(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Checking the item runs Ev_ListaContiChanged, so lista already has the mark when chiudiDialog
    // is emitted. Rows checked earlier stay checked.
    if (QStandardItem* item = modelloConti->itemFromIndex(proxy->mapToSource(index)))
        item->setCheckState(Qt::Checked);
    emit chiudiDialog();
}

// Flips the check of the row under the point, given in the coordinates of the list's viewport. A
// partially checked select-all row becomes checked.
void TabSchedaContoBase::Ev_AccountTapped(QPoint point)
{
    const QModelIndex indice = accountsListView->indexAt(point);
    QStandardItem* item
        = indice.isValid() ? modelloConti->itemFromIndex(proxy->mapToSource(indice)) : nullptr;
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Returns the entries that are both marked in lista and shown now, in the order of lista. Testing
// both matters because a mark may outlast its row until the next store.
void TabSchedaContoBase::GetListaContiSelezionati(ListaContCampo& out)
{
    out = ListaContCampo();
    QSet<QString> mostrati;
    SalvaSelezioneConti_GetRigheProxyModel(mostrati);
    ContCampo voce;
    for (int i = 0; lista.entries.GetContCampoAtIndex(i, voce); ++i) {
        const QString id = voce.CampoDatiGetString(ncdId);
        if (!id.isEmpty() && mostrati.contains(id)
            && !voce.CampoDatiGetString(ncdSelezionato).isEmpty())
            out.AddContCampo(voce);
    }
}

bool TabSchedaContoBase::IsSelezioneContiVuota()
{
    ListaContCampo selezione;
    GetListaContiSelezionati(selezione);
    return selezione.count() == 0;
}

// Replaces the record's accounts with the current selection. The typed text is dropped, so the
// record then describes its accounts by the list alone. Kind and order are not written here
// because their slots have already done so.
bool TabSchedaContoBase::LeggiDatiDialog()
{
    params.csTestoInputConti.clear();
    params.usaTestoInputConti = false;
    ListaContCampo selezione;
    GetListaContiSelezionati(selezione);
    params.listaConti.VuotaLista();
    for (int i = 0; i < selezione.count(); ++i) {
        ContCampo voce;
        selezione.GetContCampoAtIndex(i, voce);
        params.listaConti.Aggiungi(voce);
    }
    params.originType = budgetTransactionsRadioButton->isChecked() ? 2 : 1;
    return true;
}
