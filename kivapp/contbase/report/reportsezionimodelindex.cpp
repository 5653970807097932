#include "kivapp/contbase/report/reportsezionimodelindex.h"

#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"

#include <QColor>
#include <QFont>

namespace {

bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

bool boldKind(int tipo)
{
    return tipo == 1 || tipo == 2 || tipo == 3;
}

bool checkableKind(int tipo)
{
    return tipo == 1 || tipo == 2;
}

} // namespace

ReportSezioniModelIndex::ReportSezioniModelIndex(
    ParametriReport* parametriDefault, IReportItem* root, QObject* parent)
    : QAbstractItemModel(parent)
    , parametriDefault(parametriDefault)
    , root(root)
{
    if (parametriDefault) {
        connect(parametriDefault, &ParametriReport::DataChanged, this,
            &ReportSezioniModelIndex::notifyItemChangeAll);
    }
    if (root) {
        connect(root, &IReportItem::beginResetItem, this,
            &ReportSezioniModelIndex::notifyBeginResetModel);
        connect(
            root, &IReportItem::endResetItem, this, &ReportSezioniModelIndex::notifyEndResetModel);
    }
}

int ReportSezioniModelIndex::itemChildCount(const IReportItem* item) const
{
    if (!item)
        return 0;
    const auto it = childCounts.constFind(item);
    if (it != childCounts.cend())
        return it.value();
    int conta = 0;
    for (int i = 0; i < item->NrFigli(); ++i) {
        const IReportItem* figlio = item->Figlio(i);
        conta += figlio->NrRiga() == -1 ? itemChildCount(figlio) : 1;
    }
    childCounts.insert(item, conta);
    return conta;
}

IReportItem* ReportSezioniModelIndex::itemChild(const IReportItem* item, int posizione) const
{
    if (!item || posizione < 0)
        return nullptr;
    for (int i = 0; i < item->NrFigli(); ++i) {
        IReportItem* figlio = item->Figlio(i);
        if (figlio->NrRiga() != -1) {
            if (posizione == 0)
                return figlio;
            --posizione;
            continue;
        }
        const int n = itemChildCount(figlio);
        if (posizione < n)
            return itemChild(figlio, posizione);
        posizione -= n;
    }
    return nullptr;
}

bool ReportSezioniModelIndex::findPosition(
    const IReportItem* container, const IReportItem* item, int& posizione) const
{
    for (int i = 0; i < container->NrFigli(); ++i) {
        const IReportItem* figlio = container->Figlio(i);
        if (figlio->NrRiga() != -1) {
            if (figlio == item)
                return true;
            ++posizione;
        } else if (findPosition(figlio, item, posizione)) {
            return true;
        }
    }
    return false;
}

int ReportSezioniModelIndex::itemRow(const IReportItem* item) const
{
    if (!item || !item->Parent())
        return -1;
    const IReportItem* contenitore = itemParent(item);
    int posizione = 0;
    if (!contenitore || !findPosition(contenitore, item, posizione))
        return -1;
    return posizione;
}

IReportItem* ReportSezioniModelIndex::itemParent(const IReportItem* item) const
{
    if (!item)
        return nullptr;
    IReportItem* p = item->Parent();
    while (p && p != root && p->NrRiga() == -1)
        p = p->Parent();
    return p;
}

QModelIndex ReportSezioniModelIndex::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const IReportItem* contenitore = parent.isValid() ? reportItem(parent) : root;
    IReportItem* figlio = itemChild(contenitore, row);
    return figlio ? createIndex(row, column, figlio) : QModelIndex();
}

QModelIndex ReportSezioniModelIndex::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    IReportItem* antenato = itemParent(reportItem(index));
    if (!antenato || antenato == root)
        return QModelIndex();
    const int row = itemRow(antenato);
    return row < 0 ? QModelIndex() : createIndex(row, 0, antenato);
}

int ReportSezioniModelIndex::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return itemChildCount(parent.isValid() ? reportItem(parent) : root);
}

int ReportSezioniModelIndex::columnCount(const QModelIndex&) const
{
    return 2;
}

bool ReportSezioniModelIndex::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

IReportItem* ReportSezioniModelIndex::reportItem(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<IReportItem*>(index.internalPointer()) : nullptr;
}

ParametriReport* ReportSezioniModelIndex::itemParameters(const QModelIndex& index) const
{
    const IReportItem* item = reportItem(index);
    return item ? item->Parametri() : nullptr;
}

QVariant ReportSezioniModelIndex::data(const QModelIndex& index, int role) const
{
    const IReportItem* item = reportItem(index);
    if (!item)
        return QVariant();
    const ParametriReport* p = item->Parametri();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) {
            const QString codice = p ? p->GetStruttura() : QString();
            return codice.isEmpty() ? item->DescrizioneOriginale()
                                    : codice + QLatin1Char(' ') + item->DescrizioneOriginale();
        }
        if (index.column() == 1) {
            QString testo;
            if (p && isTrue(p->EscludiFigli()))
                testo = tr("[exclude childs]");
            if (p && isTrue(p->EscludiRiga()))
                testo = tr("[exclude row]");
            if (p && isTrue(p->PageBreakBefore())) {
                if (!testo.isEmpty())
                    testo += QLatin1Char(' ');
                testo += tr("[new page]");
            }
            return testo;
        }
        return QVariant();
    case Qt::FontRole:
        if (boldKind(item->TipoItem())) {
            QFont font;
            font.setWeight(QFont::Bold);
            return font;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (parentsEscludonoDaStampa(item))
            return QColor(Qt::lightGray);
        return QVariant();
    case Qt::CheckStateRole:
        if (index.column() == 0 && checkableKind(item->TipoItem())) {
            const bool escluso = p && isTrue(p->EscludiSezione());
            return escluso ? Qt::Unchecked : Qt::Checked;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool ReportSezioniModelIndex::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    if (index.column() != 0)
        return true;
    if (ParametriReport* p = itemParameters(index))
        p->EscludiSezione(TriStateBool(!value.toBool()));
    notifyItemChangeChildrens(index);
    return true;
}

QVariant ReportSezioniModelIndex::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount(QModelIndex()))
        return QVariant();
    return section == 0 ? tr("Description") : tr("Options");
}

Qt::ItemFlags ReportSezioniModelIndex::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const IReportItem* item = reportItem(index);
    if (index.column() == 0 && item && checkableKind(item->TipoItem()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ReportSezioniModelIndex::inclusoInStampa(const IReportItem* item) const
{
    return !item || item->InclusoInStampa();
}

bool ReportSezioniModelIndex::parentsEscludonoDaStampa(const IReportItem* item) const
{
    if (!item)
        return false;
    for (const IReportItem* figlio = item; figlio->Parent(); figlio = figlio->Parent()) {
        if (figlio->Parent()->FiglioEsclusoDaStampa(figlio))
            return true;
    }
    return false;
}

bool ReportSezioniModelIndex::paraStampaRiga(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    return inclusoInStampa(reportItem(index));
}

QString ReportSezioniModelIndex::paraDescrizione(const QModelIndex& index) const
{
    const IReportItem* item = reportItem(index);
    return item ? item->Descrizione() : QString();
}

bool ReportSezioniModelIndex::paraEscludiFigli(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p && p->EscludiFigli().Value();
}

bool ReportSezioniModelIndex::paraSaltoPaginaPrima(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p && p->PageBreakBefore().Value();
}

QString ReportSezioniModelIndex::parametri(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p ? p->GetVariabile() : QString();
}

QString ReportSezioniModelIndex::paraGruppoRifPerc(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p ? p->RiferimentoPercSezione().Value() : QString();
}

int ReportSezioniModelIndex::paraEcludiLivello(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p ? p->EscludiLivello().Value() : 0;
}

bool ReportSezioniModelIndex::paraGruppoTotale(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p && p->LivelloGruppo().Value() == 1;
}

bool ReportSezioniModelIndex::paraVisualizzaComeConto(const QModelIndex& index) const
{
    const ParametriReport* p = itemParameters(index);
    return p && p->GruppoParificatoAConto().Value();
}

void ReportSezioniModelIndex::setParaStampaRiga(const QModelIndex& index, bool valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->EscludiRiga(TriStateBool(!valore));
    notifyItemChangeChildrens(index);
}

void ReportSezioniModelIndex::setParaDescrizione(const QModelIndex& index, const QString& valore)
{
    IReportItem* item = reportItem(index);
    if (!item)
        return;
    item->SetDescrizione(valore);
    notifyItemChange(index);
}

void ReportSezioniModelIndex::setParaEscludiFigli(const QModelIndex& index, bool valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->EscludiFigli(TriStateBool(valore));
    notifyItemChangeChildrens(index);
}

void ReportSezioniModelIndex::setParaEscludiSezione(const QModelIndex& index, bool valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->EscludiSezione(TriStateBool(valore));
    notifyItemChangeChildrens(index);
}

void ReportSezioniModelIndex::setParaSaltoPaginaPrima(const QModelIndex& index, bool valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->PageBreakBefore(TriStateBool(valore));
    notifyItemChange(index);
}

void ReportSezioniModelIndex::setParametri(const QModelIndex& index, const QString& valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->SetVariabile(valore);
    notifyItemChangeSiblings(index);
}

void ReportSezioniModelIndex::setParaGruppoRifPerc(const QModelIndex& index, const QString& valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->RiferimentoPercSezione(valore.isEmpty() ? TriStateQString() : TriStateQString(valore));
    notifyItemChange(index);
}

void ReportSezioniModelIndex::setParaEcludiLivello(const QModelIndex& index, int valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->EscludiLivello(valore < 1 ? TriStateInt() : TriStateInt(valore));
    notifyItemChangeChildrens(index);
}

void ReportSezioniModelIndex::setParaGruppoTotale(const QModelIndex& index, bool valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->LivelloGruppo(valore ? TriStateInt(1) : TriStateInt());
    notifyItemChange(index);
}

void ReportSezioniModelIndex::setParaVisualizzaComeConto(const QModelIndex& index, bool valore)
{
    ParametriReport* p = itemParameters(index);
    if (!p)
        return;
    p->GruppoParificatoAConto(TriStateBool(valore));
    notifyItemChangeSiblings(index);
}

void ReportSezioniModelIndex::notifyBeginResetModel()
{
    beginResetModel();
}

void ReportSezioniModelIndex::notifyEndResetModel()
{
    childCounts.clear();
    endResetModel();
}

void ReportSezioniModelIndex::notifyItemChangeAll()
{
    beginResetModel();
    childCounts.clear();
    endResetModel();
}

void ReportSezioniModelIndex::notifyItemChange(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit dataChanged(index, index.sibling(index.row(), columnCount(index.parent()) - 1));
}

void ReportSezioniModelIndex::notifyItemChangeChildrens(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit dataChanged(index, index);
    const int n = rowCount(index.sibling(index.row(), 0));
    if (n > 0) {
        const QModelIndex primo = this->index(0, 0, index.sibling(index.row(), 0));
        emit dataChanged(primo, primo.sibling(n - 1, 0));
    }
}

void ReportSezioniModelIndex::notifyItemChangeSiblings(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QModelIndex sopra = index.parent();
    if (sopra.isValid())
        notifyItemChangeChildrens(sopra);
    else
        notifyItemChangeAll();
}
