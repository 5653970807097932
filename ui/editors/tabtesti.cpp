#include "ui/editors/tabtesti.h"

#include "base/tables/contcampo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int columnKey = 0;
constexpr int columnText = 1;

int highestField(const ContCampo& campi)
{
    const QList<int> numeri = campi.Ncds();
    return numeri.isEmpty() ? 0 : *std::max_element(numeri.cbegin(), numeri.cend());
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
    tabella->setObjectName(QStringLiteral("testiTableWidget"));
    tabella->setHorizontalHeaderLabels({ tr("Key"), tr("Text") });
    tabella->horizontalHeader()->setStretchLastSection(true);
    tabella->verticalHeader()->hide();
    aggiungi = new QPushButton(tr("&Add"), this);
    aggiungi->setObjectName(QStringLiteral("addButton"));
    elimina = new QPushButton(tr("&Remove"), this);
    elimina->setObjectName(QStringLiteral("removeButton"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(elimina);
    bottoni->addWidget(aggiungi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabella);
    layout->addLayout(bottoni);
    connect(aggiungi, &QPushButton::clicked, this, &TabTesti::addKey);
    connect(elimina, &QPushButton::clicked, this, &TabTesti::removeKey);
    TabTesti::AggiornaDatiDialog();
}

void TabTesti::SetKeyAddDeleteEnabled(bool enabled)
{
    chiaviModificabili = enabled;
    aggiungi->setVisible(enabled);
    elimina->setVisible(enabled);
    AggiornaDatiDialog();
}

void TabTesti::AggiornaDatiDialog()
{
    const int righe = highestField(chiavi);
    tabella->setRowCount(righe);
    for (int ncd = 1; ncd <= righe; ++ncd) {
        auto* chiave = new QTableWidgetItem(chiavi.CampoDatiGetString(ncd));
        if (!chiaviModificabili)
            chiave->setFlags(chiave->flags() & ~Qt::ItemIsEditable);
        tabella->setItem(ncd - 1, columnKey, chiave);
        tabella->setItem(ncd - 1, columnText, new QTableWidgetItem(testi.CampoDatiGetString(ncd)));
    }
}

bool TabTesti::LeggiDatiDialog()
{
    const int righe = tabella->rowCount();
    for (int r = 0; r < righe; ++r) {
        const QTableWidgetItem* chiave = tabella->item(r, columnKey);
        const QTableWidgetItem* testo = tabella->item(r, columnText);
        if (chiaviModificabili)
            chiavi.CampoDatiSet(r + 1, chiave ? chiave->text() : QString());
        testi.CampoDatiSet(r + 1, testo ? testo->text() : QString());
    }
    return true;
}

void TabTesti::addKey()
{
    const int riga = tabella->rowCount();
    tabella->insertRow(riga);
    tabella->setItem(riga, columnKey, new QTableWidgetItem);
    tabella->setItem(riga, columnText, new QTableWidgetItem);
    tabella->setCurrentCell(riga, columnKey);
    tabella->editItem(tabella->item(riga, columnKey));
}

void TabTesti::removeKey()
{
    const int riga = tabella->currentRow();
    if (riga < 0)
        return;
    // Field numbers are positions: the key is emptied, not taken out.
    tabella->item(riga, columnKey)->setText(QString());
    tabella->item(riga, columnText)->setText(QString());
}
