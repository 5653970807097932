/*
 * Fills a list with the row styles and hands back the number of the chosen one. The constructor
 * builds the widgets, reads the entries once and stores each style's number in its item under
 * Qt::UserRole. GetStile reads that number back from the current item, so a caller asks for it
 * after the dialog has returned and while it still exists.
 */
#include "ui/dialogs/dlgstileriga.h"

#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/stileriga.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

DlgStileRiga::DlgStileRiga(int stile, QWidget* parent)
    : DlgBase(parent)
{
    setWindowTitle(tr("Modify style"));
    resize(280, 420);
    auto* layout = new QVBoxLayout(this);
    stiliListWidget = new QListWidget(this);
    stiliListWidget->setObjectName(QStringLiteral("stiliListWidget"));
    stiliListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the entries in the order CreaListaSceltaStili gives them.
    stiliListWidget->setSortingEnabled(false);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(stiliListWidget);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(
        stiliListWidget, &QListWidget::itemDoubleClicked, this, &DlgStileRiga::stileDoubleClicked);

    // Without settings the fonts are still built, at a zoom of 120.
    const int zoom = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->Zoom : 120;
    const ListaContCampo voci = StileRiga::CreaListaSceltaStili(true);
    QListWidgetItem* corrente = nullptr;
    for (int i = 0; i < voci.count(); ++i) {
        ContCampo voce;
        voci.GetContCampoAtIndex(i, voce);
        // The default style's key is empty: number 0.
        const int numero = voce.CampoDatiGetInt(ListaContCampo::NcdReturnValue);
        auto* item = new QListWidgetItem(voce.CampoDatiGetString(3), stiliListWidget);
        item->setData(Qt::UserRole, numero);
        item->setFont(StileRiga::GetFont(numero, zoom));
        // The first match wins: with numbers 0, 3, 3 and stile 3 the second row becomes current.
        if (numero == stile && !corrente)
            corrente = item;
    }
    if (corrente)
        stiliListWidget->setCurrentItem(corrente);
}

int DlgStileRiga::GetStile() const
{
    const QListWidgetItem* item = stiliListWidget->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void DlgStileRiga::stileDoubleClicked(QListWidgetItem* item)
{
    // GetStile reads the current item, so the clicked one has to be current before accept ends the
    // dialog.
    if (item)
        stiliListWidget->setCurrentItem(item);
    accept();
}
