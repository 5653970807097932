#include "ui/editors/tabtesti.h"

#include "base/values/contcampo.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int columnKey = 0;
constexpr int columnText = 1;

QTableWidgetItem* cellaChiave(const QString& testo)
{
    auto* item = new QTableWidgetItem(testo);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QTableWidgetItem* cellaTesto(const QString& testo)
{
    auto* item = new QTableWidgetItem(testo);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

TabTesti::TabTesti(ContCampo& chiavi, ContCampo& testi, QWidget* parent)
    : TabWidgetBase(parent)
    , chiavi(chiavi)
    , testi(testi)
{
    setObjectName(QStringLiteral("TabTesti"));
    setWindowTitle(tr("Texts"));
    tabella = new QTableWidget(0, 2, this);
    tabella->setObjectName(QStringLiteral("textTable"));
    tabella->setDragDropOverwriteMode(false);
    tabella->setHorizontalHeaderLabels({ tr("Key"), tr("Value") });
    tabella->horizontalHeader()->setStretchLastSection(true);
    aggiungi = new QPushButton(tr("&Add..."), this);
    aggiungi->setObjectName(QStringLiteral("addButton"));
    elimina = new QPushButton(tr("&Remove"), this);
    elimina->setObjectName(QStringLiteral("removeButton"));
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(aggiungi);
    bottoni->addWidget(elimina);
    bottoni->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tabella);
    layout->addLayout(bottoni);
    connect(aggiungi, &QPushButton::clicked, this, &TabTesti::AggiungiChiave);
    connect(elimina, &QPushButton::clicked, this, &TabTesti::EliminaChiave);
    connect(tabella, &QTableWidget::itemChanged, this, &TabTesti::testoChanged);
    connect(tabella, &QTableWidget::itemDoubleClicked, this, &TabTesti::RinominaChiave);
    TabTesti::AggiornaDatiDialog();
}

void TabTesti::SetKeyAddDeleteEnabled(bool enabled)
{
    chiaviModificabili = enabled;
    aggiungi->setEnabled(enabled);
    elimina->setEnabled(enabled);
}

void TabTesti::aggiungiRiga(const QString& chiave, const QString& testo)
{
    const int riga = tabella->rowCount();
    tabella->insertRow(riga);
    tabella->setItem(riga, columnKey, cellaChiave(chiave));
    tabella->setItem(riga, columnText, cellaTesto(testo));
}

void TabTesti::AggiornaDatiDialog()
{
    const QSignalBlocker blocco(tabella);
    tabella->setRowCount(0);
    tabella->setSortingEnabled(false);
    QList<int> numeri = chiavi.Ncds();
    std::sort(numeri.begin(), numeri.end());
    numeri.erase(std::remove_if(numeri.begin(), numeri.end(), [](int n) { return n < 1; }),
        numeri.end());
    const int massimo = numeri.isEmpty() ? 0 : numeri.last();
    // Rows stand for field numbers, which stop at the field map's limit.
    for (int ncd = 1; ncd <= massimo; ++ncd)
        aggiungiRiga(chiavi.CampoDatiGetString(ncd), testi.CampoDatiGetString(ncd));
}

bool TabTesti::LeggiDatiDialog()
{
    chiavi = ContCampo();
    testi = ContCampo();
    const int righe = tabella->rowCount();
    for (int r = 0; r < righe; ++r) {
        const QTableWidgetItem* chiave = tabella->item(r, columnKey);
        const QTableWidgetItem* testo = tabella->item(r, columnText);
        chiavi.CampoDatiSet(r + 1, chiave ? chiave->text() : QString());
        testi.CampoDatiSet(r + 1, testo ? testo->text() : QString());
    }
    return true;
}

bool TabTesti::VerificaChiave(const QString& chiave, int riga)
{
    if (chiave.isEmpty()) {
        KivMessageBox::Information(tr("Key can't be empty"), this);
        return false;
    }
    for (int r = 0; r < tabella->rowCount(); ++r) {
        if (r == riga)
            continue;
        const QTableWidgetItem* item = tabella->item(r, columnKey);
        if (item && item->text() == chiave) {
            KivMessageBox::Information(tr("Key is already used"), this);
            return false;
        }
    }
    return true;
}

void TabTesti::AggiungiChiave()
{
    QString testo;
    for (;;) {
        if (!InputDialog::InputText(tr("Add key"), testo, this))
            return;
        if (VerificaChiave(testo, -1))
            break;
    }
    const int riga = tabella->rowCount();
    tabella->insertRow(riga);
    tabella->setItem(riga, columnKey, cellaChiave(testo));
}

void TabTesti::EliminaChiave()
{
    const std::set<int> righe = ChiaviSelezionate();
    for (auto it = righe.rbegin(); it != righe.rend(); ++it)
        tabella->removeRow(*it);
}

void TabTesti::RinominaChiave(QTableWidgetItem* item)
{
    if (!item || item->column() != columnKey)
        return;
    if (!chiaviModificabili) {
        KivMessageBox::Information(tr("Key can't be changed"), this);
        return;
    }
    QString testo = item->text();
    for (;;) {
        if (!InputDialog::InputText(tr("Rename key"), testo, this))
            return;
        if (VerificaChiave(testo, item->row()))
            break;
    }
    item->setText(testo);
}

std::set<int> TabTesti::ChiaviSelezionate()
{
    std::set<int> righe;
    for (const QTableWidgetItem* item : tabella->selectedItems())
        righe.insert(item->row());
    // Cells without an item (a new key's value) count by their index.
    for (const QModelIndex& indice : tabella->selectionModel()->selectedIndexes())
        righe.insert(indice.row());
    return righe;
}
