#include "ui/dialogs/dlglistatabelle.h"

#include "base/app/appmsg.h"
#include "base/app/kivaction.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittoolpauser.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "portal/helpmgr.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int RuoloTabella = Qt::UserRole;
constexpr int RuoloVista = Qt::UserRole + 1;

bool elencata(const KDTabDati* tabella)
{
    // The system keys and the tables an engine keeps for itself (saved
    // without their rows) are not the user's to set up.
    return tabella->GetId() != KivCartella::IdTabellaSysKey && !tabella->IsSalvaSenzaRighe();
}

QStandardItem* newItem(const QString& testo, int tableId, int viewNr)
{
    auto* item = new QStandardItem(testo);
    item->setEditable(false);
    item->setData(tableId, RuoloTabella);
    item->setData(viewNr, RuoloVista);
    return item;
}

} // namespace

DlgListaTabelle::DlgListaTabelle(KivAction* engine, int tableId, int viewNr, QWidget* parent)
    : QDialog(parent)
    , cartella(engine ? engine->GetCartella() : nullptr)
{
    setWindowTitle(tr("Tables setup"));
    model = new QStandardItemModel(this);
    albero = new QTreeView(this);
    albero->setModel(model);
    albero->header()->hide();
    albero->setEditTriggers(QAbstractItemView::NoEditTriggers);

    editNome = new QLineEdit(this);
    editNomeXml = new QLineEdit(this);
    editIntestazione = new QLineEdit(this);
    labelIntestazione = new QLabel(tr("&Header"), this);
    labelIntestazione->setBuddy(editIntestazione);
    labelNumero = new QLabel(this);
    labelNumero->setEnabled(false);
    checkBloccata = new QCheckBox(tr("Locked"), this);
    checkBloccata->setEnabled(false);
    checkVisibile = new QCheckBox(tr("&Visible"), this);
    pulsanteDefault = new QPushButton(tr("&Set as default"), this);

    auto* pagina = new QFormLayout;
    pagina->addRow(tr("&Name"), editNome);
    pagina->addRow(tr("&Xml name"), editNomeXml);
    pagina->addRow(labelIntestazione, editIntestazione);
    pagina->addRow(tr("Number"), labelNumero);
    pagina->addRow(checkBloccata);
    pagina->addRow(checkVisibile);
    pagina->addRow(pulsanteDefault);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(albero, 110);
    corpo->addLayout(pagina, 100);
    auto* pulsanti = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo);
    layout->addWidget(pulsanti);

    CaricaListaTabelle();
    connect(albero->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DlgListaTabelle::TreeViewCurrentRowChanged);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pulsanti, &QDialogButtonBox::helpRequested, this, &DlgListaTabelle::helpRequested);
    // Text still being typed counts when the user accepts.
    connect(this, &QDialog::accepted, this, &DlgListaTabelle::LeggiDatiDialog);
    connect(editNome, &QLineEdit::editingFinished, this, &DlgListaTabelle::CmdModificaNome);
    connect(editNomeXml, &QLineEdit::editingFinished, this, &DlgListaTabelle::CmdModificaNomeXml);
    connect(editIntestazione, &QLineEdit::editingFinished, this,
        &DlgListaTabelle::CmdModificaIntestazioneTabella);
    connect(checkVisibile, &QCheckBox::clicked, this, &DlgListaTabelle::CmdModificaVisibile);
    connect(pulsanteDefault, &QPushButton::clicked, this, &DlgListaTabelle::CmdAttivaVista);

    if (tableId > 0)
        TreeViewItemSelect(tableId, viewNr);
    AggiornaDatiDlg();
    albero->setFocus();
}

int DlgListaTabelle::exec()
{
    WaitToolPauser pausa;
    return QDialog::exec();
}

void DlgListaTabelle::CaricaListaTabelle()
{
    model->clear();
    if (!cartella)
        return;
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, false)) {
        if (!elencata(tabella))
            continue;
        QStandardItem* item = newItem(tabella->GetName(), tabella->GetId(), -1);
        const ColonneVisteContainer& viste = tabella->GetVisteList();
        for (int i = 0; i < viste.CountViste(); ++i) {
            const ColonnaList vista = viste.GetVistaAt(i);
            QStandardItem* figlio
                = newItem(vista.GetNomeVista(), tabella->GetId(), vista.GetNrVista());
            if (viste.GetDefaultNrVista() > 0 && vista.GetNrVista() == viste.GetDefaultNrVista()) {
                QFont grassetto = figlio->font();
                grassetto.setBold(true);
                figlio->setFont(grassetto);
            }
            item->appendRow(figlio);
        }
        model->appendRow(item);
    }
}

void DlgListaTabelle::TreeViewItemSelect(int tableId, int viewNr)
{
    if (model->rowCount() == 0)
        return;
    QStandardItem* trovato = model->item(0);
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->item(r)->data(RuoloTabella).toInt() == tableId) {
            trovato = model->item(r);
            break;
        }
    }
    for (int r = 0; r < trovato->rowCount(); ++r) {
        if (trovato->child(r)->data(RuoloVista).toInt() == viewNr) {
            trovato = trovato->child(r);
            break;
        }
    }
    albero->setCurrentIndex(trovato->index());
    albero->expand(trovato->index());
}

void DlgListaTabelle::TreeViewCurrentRowChanged(const QModelIndex& corrente)
{
    tabellaId = -1;
    vistaNr = -1;
    if (!corrente.isValid())
        return;
    tabellaId = corrente.data(RuoloTabella).toInt();
    vistaNr = corrente.data(RuoloVista).toInt();
    AggiornaDatiDlg();
}

KDTabDati* DlgListaTabelle::currentTable() const
{
    return cartella && tabellaId > 0 ? cartella->GetTabDati(tabellaId) : nullptr;
}

StruTabella DlgListaTabelle::tableState(const KDTabDati* tabella) const
{
    StruTabella stato;
    const auto trovata = modificate.find(tabella->GetId());
    if (trovata != modificate.end())
        stato = trovata->second;
    if (stato.intestazione.isEmpty())
        stato.intestazione = tabella->GetHeader();
    if (stato.nome.isEmpty())
        stato.nome = tabella->GetName();
    if (stato.nomeXml.isEmpty())
        stato.nomeXml = tabella->GetNameXML();
    if (!stato.visibile.has_value())
        stato.visibile = tabella->IsVisibile();
    if (stato.viste.CountViste() == 0)
        stato.viste = tabella->GetVisteList();
    return stato;
}

StruTabella& DlgListaTabelle::entryFor(const KDTabDati* tabella)
{
    const auto trovata = modificate.find(tabella->GetId());
    if (trovata != modificate.end())
        return trovata->second;
    StruTabella nuova;
    nuova.viste = tabella->GetVisteList();
    return modificate.emplace(tabella->GetId(), nuova).first->second;
}

void DlgListaTabelle::AggiornaDatiDlg()
{
    const KDTabDati* tabella = currentTable();
    const bool utente = tabella && KivCartella::IsTabellaUtente(tabella->GetId());
    const bool perVista = tabella && vistaNr >= 0;
    const QSignalBlocker bloccoNome(editNome);
    const QSignalBlocker bloccoXml(editNomeXml);
    const QSignalBlocker bloccoIntestazione(editIntestazione);
    const QSignalBlocker bloccoVisibile(checkVisibile);

    if (!tabella) {
        editNome->clear();
        editNomeXml->clear();
        editIntestazione->clear();
        labelNumero->setText(QStringLiteral("0"));
        checkVisibile->setChecked(false);
    } else if (!perVista) {
        const StruTabella stato = tableState(tabella);
        editNome->setText(stato.nome);
        editNomeXml->setText(stato.nomeXml);
        editIntestazione->setText(stato.intestazione);
        labelNumero->setText(QString::number(tabella->GetId()));
        checkVisibile->setChecked(stato.visibile.value_or(false));
    } else {
        const ColonnaList vista = tableState(tabella).viste.GetVista(vistaNr);
        editNome->setText(vista.GetNomeVista());
        editNomeXml->setText(vista.GetNomeVistaXML());
        editIntestazione->clear();
        labelNumero->setText(QString::number(vista.GetNrVista()));
        checkVisibile->setChecked(vista.IsVisibile());
    }
    checkBloccata->setText(perVista ? tr("System") : tr("Locked"));
    checkBloccata->setChecked(
        perVista ? tableState(tabella).viste.GetVista(vistaNr).IsDiSistema() : !utente);
    labelIntestazione->setVisible(!perVista);
    editIntestazione->setVisible(!perVista);
    editIntestazione->setEnabled(tabella && !perVista);
    editNome->setEnabled(utente && !perVista);
    editNomeXml->setEnabled(utente && !perVista);
    checkVisibile->setEnabled(tabella && !perVista);
    pulsanteDefault->setEnabled(perVista);
}

bool DlgListaTabelle::nameInUse(const KDTabDati* tabella, const QString& nome, bool xml) const
{
    const KivDataUnit* altra = xml ? cartella->GetKivDataUnitFromNameXml(nome, false)
                                   : cartella->GetKivDataUnitFromName(nome, false);
    if (altra && altra != tabella)
        return true;
    for (const auto& voce : modificate) {
        const QString& nuovo = xml ? voce.second.nomeXml : voce.second.nome;
        if (voce.first != tabella->GetId() && nuovo.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DlgListaTabelle::warn(const QString& testo) const
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, cartella);
}

void DlgListaTabelle::CmdModificaNome()
{
    KDTabDati* tabella = currentTable();
    const QString testo = editNome->text().trimmed();
    if (!tabella || vistaNr >= 0 || !editNome->isEnabled() || testo.isEmpty()
        || testo == tableState(tabella).nome)
        return;
    if (nameInUse(tabella, testo, false)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_NOMEESISTE, -1), cartella);
        AggiornaDatiDlg();
        return;
    }
    entryFor(tabella).nome = testo;
    if (QStandardItem* item = model->itemFromIndex(albero->currentIndex()))
        item->setText(testo);
}

void DlgListaTabelle::CmdModificaNomeXml()
{
    KDTabDati* tabella = currentTable();
    const QString testo = editNomeXml->text().trimmed();
    if (!tabella || vistaNr >= 0 || !editNomeXml->isEnabled() || testo.isEmpty()
        || testo == tableState(tabella).nomeXml)
        return;
    if (nameInUse(tabella, testo, true)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_NOMEESISTE, -1), cartella);
        AggiornaDatiDlg();
        return;
    }
    entryFor(tabella).nomeXml = testo;
}

void DlgListaTabelle::CmdModificaIntestazioneTabella()
{
    KDTabDati* tabella = currentTable();
    const QString testo = editIntestazione->text().trimmed();
    if (!tabella || vistaNr >= 0 || testo.isEmpty() || testo == tableState(tabella).intestazione)
        return;
    entryFor(tabella).intestazione = testo;
}

void DlgListaTabelle::CmdModificaVisibile(bool visibile)
{
    KDTabDati* tabella = currentTable();
    if (!tabella || vistaNr >= 0)
        return;
    if (!visibile) {
        // The document window needs one table to show.
        bool altraVisibile = false;
        for (int r = 0; r < model->rowCount() && !altraVisibile; ++r) {
            const KDTabDati* altra
                = cartella->GetTabDati(model->item(r)->data(RuoloTabella).toInt());
            altraVisibile
                = altra && altra != tabella && tableState(altra).visibile.value_or(false);
        }
        if (!altraVisibile) {
            warn(tr("At least one table must be visible"));
            AggiornaDatiDlg();
            return;
        }
    }
    entryFor(tabella).visibile = visibile;
}

void DlgListaTabelle::CmdAttivaVista()
{
    KDTabDati* tabella = currentTable();
    if (!tabella || vistaNr < 0)
        return;
    StruTabella& dati = entryFor(tabella);
    if (!dati.viste.SetDefaultNrVista(vistaNr))
        return;
    const QStandardItem* corrente = model->itemFromIndex(albero->currentIndex());
    QStandardItem* padre = corrente ? corrente->parent() : nullptr;
    for (int r = 0; padre && r < padre->rowCount(); ++r) {
        QStandardItem* figlio = padre->child(r);
        QFont font = figlio->font();
        font.setBold(figlio->data(RuoloVista).toInt() == vistaNr);
        figlio->setFont(font);
    }
}

void DlgListaTabelle::LeggiDatiDialog()
{
    CmdModificaNome();
    CmdModificaNomeXml();
    CmdModificaIntestazioneTabella();
}

void DlgListaTabelle::helpRequested() const
{
    HelpMgr::ShowTopic(QStringLiteral("DlgListaTabelle"));
}
