#include "ui/kivapp/flex/flexbasewindow.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/listacontcampo.h"
#include "base/tables/contcampo.h"
#include "kivapp/flex/flex.h"
#include "ui/dialogs/dlginputboxlista.h"

#include <QAction>
#include <QMenu>

FlexBaseWindow::FlexBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
}

void FlexBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    if (utilitiesMenu)
        utilitiesMenu->setTitle(tr("Utilities&1"));
    if (ricalcolaTuttoAction)
        ricalcolaTuttoAction->setText(tr("&Recheck all..."));
}

Flex* FlexBaseWindow::GetFlex() const
{
    return qobject_cast<Flex*>(GetKivAction());
}

bool FlexBaseWindow::Archivia_DatiTabella()
{
    Flex* motore = GetFlex();
    KivCartella* documento = motore ? motore->GetCartella() : nullptr;
    if (!documento)
        return false;
    ListaContCampo lista;
    const QList<KDTabDati*> tabelle = documento->GetTabDatiList(true, false);
    for (KDTabDati* tabella : tabelle) {
        if (!tabella->ExistColonna(200)
            || motore->ArchiviaDatiTabella_GetRigheDaArchiviare(tabella).isEmpty())
            continue;
        ContCampo voce;
        voce.CampoDatiSet(ListaContCampo::NcdReturnValue, QString::number(tabella->GetId()));
        voce.CampoDatiSet(3, tabella->GetHeader());
        lista.AddContCampo(voce);
    }
    if (lista.count() == 0)
        return false;
    DlgInputBoxLista dialogo(
        tr("Archive table data"), QString(), QStringLiteral("FlexArchivia"), this);
    dialogo.SetListaValori(lista);
    dialogo.SetConTestoInput(false);
    dialogo.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    dialogo.SetListaIndice(0);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    QList<KDTabDati*> scelte;
    const QStringList chiavi = dialogo.ChiaviSelezionate();
    for (const QString& chiave : chiavi) {
        bool numero = false;
        const int id = chiave.toInt(&numero);
        KDTabDati* tabella = numero ? documento->GetTabDati(id) : nullptr;
        if (tabella && !scelte.contains(tabella))
            scelte.append(tabella);
    }
    motore->ArchiviaDatiTabelle(scelte);
    emit currentChanged();
    return true;
}

void FlexBaseWindow::SortContattiPerCognomeNome()
{
    Flex* motore = GetFlex();
    if (motore && motore->GetCartella())
        motore->SortContattiPerCognomeNome(motore->GetCartella()->GetTabDati(100));
}

void FlexBaseWindow::RicalcolaTutto()
{
    if (Flex* motore = GetFlex()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}
