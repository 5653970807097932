#include "ui/dialogs/dlginputboxlista.h"

#include "base/app/waittoolpauser.h"
#include "base/models/kivpairmodel.h"
#include "base/tables/listacontcampo.h"
#include "portal/helpmgr.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace {

constexpr int NcdChiave = 1;
constexpr int NcdTesto = 3;
// The pair model's column of the texts shown.
constexpr int ColonnaTesto = 1;

} // namespace

DlgInputBoxLista::DlgInputBoxLista(const QString& messaggio, QWidget* parent)
    : QDialog(parent)
    , model(new KivPairModel)
{
    model->setParent(this);
    setWindowTitle(tr("Select value"));
    etichetta = new QLabel(messaggio, this);
    etichetta->setTextFormat(Qt::PlainText);
    etichetta->setVisible(!messaggio.isEmpty());
    lista = new QListView(this);
    lista->setModel(model);
    lista->setModelColumn(ColonnaTesto);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    testo = new QLineEdit(this);
    pulsanti = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(etichetta);
    layout->addWidget(lista);
    layout->addWidget(testo);
    layout->addWidget(pulsanti);

    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pulsanti, &QDialogButtonBox::helpRequested, this, &DlgInputBoxLista::helpRequested);
    connect(lista->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &DlgInputBoxLista::currentChanged);
    connect(lista, &QListView::doubleClicked, this, &QDialog::accept);
}

void DlgInputBoxLista::SetListaValori(const ListaContCampo& valori)
{
    model->clear();
    ContCampo campi;
    for (int i = 0; i < valori.count(); ++i) {
        if (valori.GetContCampoAtIndex(i, campi))
            model->kivAddPair(
                campi.CampoDatiGetString(NcdChiave), campi.CampoDatiGetString(NcdTesto));
    }
}

void DlgInputBoxLista::SetConTestoInput(bool mostra)
{
    testo->setVisible(mostra);
}

void DlgInputBoxLista::SetSelectionMode(QAbstractItemView::SelectionMode modo)
{
    lista->setSelectionMode(modo);
}

QStringList DlgInputBoxLista::ChiaviSelezionate() const
{
    // The view selects only the column it shows, so whole selected rows
    // would be none: every row with a selected cell counts, once.
    QStringList chiavi;
    QList<int> righe;
    for (const QModelIndex& indice : lista->selectionModel()->selectedIndexes()) {
        if (righe.contains(indice.row()))
            continue;
        righe.append(indice.row());
        chiavi.append(model->keyAt(indice.row()));
    }
    return chiavi;
}

QString DlgInputBoxLista::TestoScelto() const
{
    return testo->text();
}

int DlgInputBoxLista::exec()
{
    WaitToolPauser pausa;
    return QDialog::exec();
}

void DlgInputBoxLista::helpRequested() const
{
    HelpMgr::ShowTopic(helpId.isEmpty() ? QStringLiteral("DlgInputBoxLista") : helpId);
}

void DlgInputBoxLista::currentChanged()
{
    const QModelIndex corrente = lista->currentIndex();
    testo->setText(corrente.isValid() ? model->valueAt(corrente.row()) : QString());
}
