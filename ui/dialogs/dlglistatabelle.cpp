/*
 * Shows a document's tables and their views as a tree and collects edits to them in modificate,
 * one record per table id. GetTabella merges such a record with the table's own values, and
 * AggiornaMapTabelleModificate writes one chosen part back. The name and visibility controls
 * change the tree item, whose signal leads to TreeViewItemChanged, where the edit is checked and
 * stored. ControlloDatiDlg then restores the rules on visible and default views. tabellaId and
 * vistaNr follow the current row, with a negative view number for a table.
 */
#include "ui/dialogs/dlglistatabelle.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "ui/dialogs/dlgdeftabstampa.h"
#include "ui/dialogs/dlglistacampi.h"
#include "ui/dialogs/dlgnuovavista.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Table items and view items carry these three roles. A view number of -1 marks the table itself.
// Keeping the XML name in a role lets a change to it arrive through itemChanged, just like a
// change of the text.
constexpr int RuoloTabella = Qt::UserRole;
constexpr int RuoloVista = Qt::UserRole + 1;
constexpr int RuoloNomeXml = Qt::UserRole + 2;

// Names the one part of a record to store. A record from GetTabella is filled up with the
// document's values, and storing it whole would turn those into edits.
enum Cosa { CosaIntestazione = 0, CosaNome = 1, CosaNomeXml = 2, CosaVisibile = 3, CosaViste = 4 };

bool elencata(const KDTabDati* tabella)
{
    // The system keys and the tables an engine keeps for itself (saved
    // without their rows) are not the user's to set up.
    return tabella->GetId() != KivCartella::IdTabellaSysKey && !tabella->IsSalvaSenzaRighe();
}

// The item is completed before it enters the model, so building it raises no itemChanged.
QStandardItem* newItem(
    const QString& testo, int tableId, int viewNr, const QString& nomeXml, bool visibile)
{
    auto* item = new QStandardItem(testo);
    item->setFlags(
        Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setData(tableId, RuoloTabella);
    item->setData(viewNr, RuoloVista);
    item->setData(nomeXml, RuoloNomeXml);
    item->setToolTip(AppText(AppText::ID_XML, -1).addArg(nomeXml));
    item->setCheckState(visibile ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Bold type marks a table's default view in the tree.
void setWeight(QStandardItem* item, bool bold)
{
    QFont font = item->font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setFont(font);
}

bool isBold(const QStandardItem* item)
{
    return item->font().weight() >= 58;
}

bool isChecked(const QStandardItem* item)
{
    return item->checkState() == Qt::Checked;
}

} // namespace

// Without an engine there is no document: the tree stays empty and GetTabella returns null, which
// the commands test for.
DlgListaTabelle::DlgListaTabelle(KivAction* engine, int tableId, int viewNr, QWidget* parent)
    : DlgBase(parent)
    , cartella(engine ? engine->GetCartella() : nullptr)
{
    setWindowTitle(tr("Tables setup"));
    model = new QStandardItemModel(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    albero = new QTreeView(splitter);
    albero->setObjectName(QStringLiteral("tree"));
    albero->setModel(model);
    albero->header()->hide();
    // Names are typed in the edits on the page, not in the tree.
    albero->setEditTriggers(QAbstractItemView::NoEditTriggers);
    albero->setAcceptDrops(false);
    albero->setDragEnabled(false);

    schede = new QTabWidget(splitter);
    schede->setObjectName(QStringLiteral("settingsTab"));
    QFont grassetto = schede->font();
    grassetto.setBold(true);
    schede->setFont(grassetto);
    auto* pagina = new QWidget(schede);
    // The page's own controls in the normal weight.
    pagina->setFont(font());
    editNome = new QLineEdit(pagina);
    editNome->setObjectName(QStringLiteral("nameEdit"));
    editNomeXml = new QLineEdit(pagina);
    editNomeXml->setObjectName(QStringLiteral("xmlNameEdit"));
    editIntestazione = new QLineEdit(pagina);
    editIntestazione->setObjectName(QStringLiteral("headerEdit"));
    labelIntestazione = new QLabel(tr("&Header"), pagina);
    labelIntestazione->setBuddy(editIntestazione);
    labelNumero = new QLabel(pagina);
    labelNumero->setObjectName(QStringLiteral("numberLabel"));
    labelNumero->setEnabled(false);
    checkSistema = new QCheckBox(tr("S&ystem"), pagina);
    checkSistema->setObjectName(QStringLiteral("systemCheck"));
    checkSistema->setEnabled(false);
    checkVisibile = new QCheckBox(tr("&Visible"), pagina);
    checkVisibile->setObjectName(QStringLiteral("visibleCheck"));
    pulsanteCampi = new QPushButton(tr("&Columns setup..."), pagina);
    pulsanteCampi->setObjectName(QStringLiteral("columnsSetup"));
    pulsanteStampa = new QPushButton(tr("&Page setup..."), pagina);
    pulsanteStampa->setObjectName(QStringLiteral("pageSetup"));
    auto* form = new QFormLayout(pagina);
    form->addRow(tr("&Name"), editNome);
    form->addRow(tr("&Xml name"), editNomeXml);
    form->addRow(labelIntestazione, editIntestazione);
    form->addRow(tr("Number"), labelNumero);
    form->addRow(checkSistema);
    form->addRow(checkVisibile);
    form->addRow(pulsanteCampi);
    form->addRow(pulsanteStampa);
    schede->addTab(pagina, tr("Settings"));
    splitter->addWidget(albero);
    splitter->addWidget(schede);
    splitter->setStretchFactor(0, 110);
    splitter->setStretchFactor(1, 100);

    pulsanteAggiungi = new QPushButton(tr("&Add View"), this);
    pulsanteAggiungi->setObjectName(QStringLiteral("addView"));
    pulsanteElimina = new QPushButton(tr("&Delete"), this);
    pulsanteElimina->setObjectName(QStringLiteral("deleteView"));
    pulsanteDefault = new QPushButton(tr("&Set as default"), this);
    pulsanteDefault->setObjectName(QStringLiteral("setDefault"));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(pulsanteAggiungi);
    comandi->addWidget(pulsanteElimina);
    comandi->addWidget(pulsanteDefault);
    comandi->addStretch();
    auto* pulsanti = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(comandi);
    layout->addWidget(pulsanti);

    // The tree is filled and the first row selected before the signals are connected, so that
    // loading is not taken for editing.
    CaricaListaTabelle();
    if (tableId > 0)
        TreeViewItemSelect(tableId, viewNr);
    connect(model, &QStandardItemModel::itemChanged, this, &DlgListaTabelle::TreeViewItemChanged);
    connect(albero->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DlgListaTabelle::TreeViewCurrentRowChanged);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pulsanti, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // Emitted before exec() returns, so text still in the edits is in the records by the time the
    // caller goes on.
    connect(this, &QDialog::accepted, this, &DlgListaTabelle::LeggiDatiDialog);
    connect(pulsanteAggiungi, &QPushButton::clicked, this, &DlgListaTabelle::CmdAggiungiVista);
    connect(pulsanteElimina, &QPushButton::clicked, this, &DlgListaTabelle::CmdEliminaVista);
    connect(pulsanteDefault, &QPushButton::clicked, this, &DlgListaTabelle::CmdAttivaVista);
    connect(pulsanteCampi, &QPushButton::clicked, this, &DlgListaTabelle::CmdModificaCampiVista);
    connect(pulsanteStampa, &QPushButton::clicked, this,
        &DlgListaTabelle::CmdModificaParametriStampaVista);
    // The name, XML name and visibility handlers merely pass the value to the tree item. The
    // header has no place in the tree and is stored by its own handler.
    connect(editNome, &QLineEdit::editingFinished, this, &DlgListaTabelle::CmdModificaNome);
    connect(editNomeXml, &QLineEdit::editingFinished, this, &DlgListaTabelle::CmdModificaNomeXml);
    connect(editIntestazione, &QLineEdit::editingFinished, this,
        &DlgListaTabelle::CmdModificaIntestazioneTabella);
    connect(checkVisibile, &QCheckBox::clicked, this, &DlgListaTabelle::CmdModificaVisibile);
    AggiornaDatiDlg();
    albero->setFocus();
}

// Reads the document's tables and not the edited records, so it belongs before the first edit.
// Without a document it leaves an empty tree.
void DlgListaTabelle::CaricaListaTabelle()
{
    model->clear();
    if (!cartella)
        return;
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, false)) {
        if (!elencata(tabella))
            continue;
        QStandardItem* item = newItem(
            tabella->GetName(), tabella->GetId(), -1, tabella->GetNameXML(), tabella->IsVisibile());
        CaricaListaViste(tabella, item);
        model->appendRow(item);
    }
}

void DlgListaTabelle::CaricaListaViste(const KDTabDati* tabella, QStandardItem* tableItem)
{
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    for (int i = 0; i < viste.CountViste(); ++i) {
        const ColonnaList vista = viste.GetVistaAt(i);
        QStandardItem* figlio = newItem(vista.GetNomeVista(), tabella->GetId(), vista.GetNrVista(),
            vista.GetNomeVistaXML(), vista.IsVisibile());
        // A default number of zero or less means that no view is the default, and none is then
        // marked.
        if (viste.GetDefaultNrVista() > 0 && vista.GetNrVista() == viste.GetDefaultNrVista())
            setWeight(figlio, true);
        tableItem->appendRow(figlio);
    }
}

// A negative view number asks for the table's own item. Once the table is found the search ends
// there: a view that is not among its children gives null.
QStandardItem* DlgListaTabelle::TreeViewItemGet(int tableId, int viewNr) const
{
    for (int r = 0; r < model->rowCount(); ++r) {
        QStandardItem* item = model->item(r);
        if (item->data(RuoloTabella).toInt() != tableId)
            continue;
        if (viewNr < 0)
            return item;
        for (int c = 0; c < item->rowCount(); ++c) {
            QStandardItem* figlio = item->child(c);
            if (figlio->data(RuoloTabella).toInt() == tableId
                && figlio->data(RuoloVista).toInt() == viewNr)
                return figlio;
        }
        return nullptr;
    }
    return nullptr;
}

// Falls back by steps: an unknown view selects its table, and an unknown table selects the first
// one in the tree. An empty tree is left alone.
void DlgListaTabelle::TreeViewItemSelect(int tableId, int viewNr)
{
    if (model->rowCount() == 0)
        return;
    QStandardItem* trovato = TreeViewItemGet(tableId, -1);
    if (!trovato)
        trovato = model->item(0);
    for (int c = 0; c < trovato->rowCount(); ++c) {
        QStandardItem* figlio = trovato->child(c);
        if (figlio->data(RuoloTabella).toInt() == tableId
            && figlio->data(RuoloVista).toInt() == viewNr) {
            trovato = figlio;
            break;
        }
    }
    albero->setCurrentIndex(trovato->index());
    albero->expand(trovato->index());
    // Called directly because the constructor selects before the signal is connected, and because
    // no signal comes when the row was already current. Otherwise it just repeats the same
    // refresh.
    TreeViewCurrentRowChanged(trovato->index());
}

// Both members are reset first, so that an invalid index leaves no table and no view selected.
// They have to be set before AggiornaDatiDlg, which reads them.
void DlgListaTabelle::TreeViewCurrentRowChanged(const QModelIndex& corrente)
{
    tabellaId = -1;
    vistaNr = -1;
    const QStandardItem* item = model->itemFromIndex(corrente);
    if (!item)
        return;
    tabellaId = item->data(RuoloTabella).toInt();
    vistaNr = item->data(RuoloVista).toInt();
    AggiornaDatiDlg();
}

QStandardItem* DlgListaTabelle::currentItem() const
{
    return model->itemFromIndex(albero->currentIndex());
}

// Fills record with the working state of a table: stored edits first, then the document's value
// for what is still unset. If only the name was edited, the name comes from modificate and the
// rest from the table. An id below 1 means the item's table, or the selected one without an item.
// The record is a copy, so a change to it is lost unless it goes through
// AggiornaMapTabelleModificate.
KDTabDati* DlgListaTabelle::GetTabella(
    StruTabella& record, int tableId, const QStandardItem* item) const
{
    // Cleared first, so that a null result leaves an empty record and not the values of an earlier
    // call.
    record = StruTabella();
    if (!albero || !cartella)
        return nullptr;
    if (tableId < 1)
        tableId = item ? item->data(RuoloTabella).toInt() : tabellaId;
    KDTabDati* tabella = cartella->GetTabDati(tableId);
    if (!tabella)
        return nullptr;
    const auto trovata = modificate.find(tableId);
    if (trovata != modificate.end())
        record = trovata->second;
    // An empty string stands for not edited, which is why the handlers do not store empty names or
    // headers.
    if (record.intestazione.isEmpty())
        record.intestazione = tabella->GetHeader();
    if (record.nome.isEmpty())
        record.nome = tabella->GetName();
    if (record.nomeXml.isEmpty())
        record.nomeXml = tabella->GetNameXML();
    // Visibility is an optional value because false is a real edit and could not also mean unset.
    if (!record.visibile.has_value())
        record.visibile = tabella->IsVisibile();
    // No views at all means not edited. Deleting cannot bring that about, as CmdEliminaVista
    // refuses to remove the last view.
    if (record.viste.CountViste() == 0)
        record.viste = tabella->GetVisteList();
    return tabella;
}

// Copies just the part named by cosa, leaving earlier edits to the other parts in place. Several
// commands can thus each store their own change to the same table.
void DlgListaTabelle::AggiornaMapTabelleModificate(
    const KDTabDati* tabella, const StruTabella& record, int cosa)
{
    if (!tabella)
        return;
    auto trovata = modificate.find(tabella->GetId());
    // The first edit of a table creates its record. The names, header and visibility start unset,
    // so GetTabella goes on reading them from the document, while the views are copied at once.
    if (trovata == modificate.end()) {
        StruTabella nuova;
        nuova.viste = tabella->GetVisteList();
        trovata = modificate.emplace(tabella->GetId(), nuova).first;
    }
    StruTabella& voce = trovata->second;
    switch (cosa) {
    case CosaIntestazione:
        voce.intestazione = record.intestazione;
        break;
    case CosaNome:
        voce.nome = record.nome;
        break;
    case CosaNomeXml:
        voce.nomeXml = record.nomeXml;
        break;
    case CosaVisibile:
        voce.visibile = record.visibile;
        break;
    case CosaViste:
        voce.viste = record.viste;
        break;
    default:
        break;
    }
}

// Shows the selected table or view from the merged record, so pending edits appear as if they were
// already made. Without a table the record is empty and so are the fields.
void DlgListaTabelle::AggiornaDatiDlg()
{
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    const bool utente = tabella && KivCartella::IsTabellaUtente(tabella->GetId());
    const bool perVista = vistaNr >= 0;
    const ColonnaList vista = perVista ? record.viste.GetVista(vistaNr) : ColonnaList();
    {
        const QSignalBlocker bloccoNome(editNome);
        const QSignalBlocker bloccoXml(editNomeXml);
        const QSignalBlocker bloccoIntestazione(editIntestazione);
        const QSignalBlocker bloccoVisibile(checkVisibile);
        // The same controls serve both kinds of row. For a table the system box shows that it is
        // not a user table, and its label reads Locked; for a view the box shows the view's own
        // system flag.
        if (!perVista) {
            editNome->setText(record.nome);
            editNomeXml->setText(record.nomeXml);
            editIntestazione->setText(record.intestazione);
            labelNumero->setText(QString::number(tabella ? tabella->GetId() : 0));
            checkVisibile->setChecked(record.visibile.value_or(false));
            checkSistema->setChecked(!utente);
        } else {
            editNome->setText(vista.GetNomeVista());
            editNomeXml->setText(vista.GetNomeVistaXML());
            editIntestazione->clear();
            labelNumero->setText(QString::number(vista.GetNrVista()));
            checkVisibile->setChecked(vista.IsVisibile());
            checkSistema->setChecked(vista.IsDiSistema());
        }
    }
    schede->setTabText(0, perVista ? tr("View's Settings") : tr("Table's Settings"));
    checkSistema->setText(perVista ? tr("System") : tr("Locked"));
    labelIntestazione->setVisible(!perVista);
    editIntestazione->setVisible(!perVista);
    editIntestazione->setEnabled(!perVista);
    pulsanteCampi->setVisible(perVista);
    pulsanteStampa->setVisible(perVista);
    // A view can be renamed even when it is a system one, but its XML name is then fixed. A
    // table's two names are open for user tables only.
    editNome->setEnabled(perVista || utente);
    editNomeXml->setEnabled(perVista ? !vista.IsDiSistema() : utente);
    checkVisibile->setEnabled(tabella != nullptr);
    pulsanteDefault->setEnabled(perVista);
    // Enabled for system views and for a last view too; CmdEliminaVista refuses those with a
    // message.
    pulsanteElimina->setEnabled(perVista);
}

void DlgListaTabelle::post(const QString& testo) const
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
}

// Changes the name in the caller's record and stores the views; false leaves both untouched. The
// view number goes with the name into the check because the view being renamed is itself in the
// list. LeggiDatiDialog passes false for checked and takes the text as it is.
bool DlgListaTabelle::renameView(
    const KDTabDati* tabella, StruTabella& record, int viewNr, const QString& nome, bool checked)
{
    if (checked && !record.viste.NuovoNomeVistaValido(nome, viewNr)) {
        post(tr("Name is empty or already exists"));
        return false;
    }
    ColonnaList vista = record.viste.GetVista(viewNr);
    // The XML name follows the name.
    vista.SetNomeVista(nome, false);
    // The view was edited as a separate value, so it has to be put back into the record before the
    // views are stored.
    record.viste.SetVista(vista);
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
    return true;
}

// The counterpart of renameView for the XML name. It leaves the name alone, so a name and an XML
// name can be set apart from each other.
bool DlgListaTabelle::setViewXmlName(
    const KDTabDati* tabella, StruTabella& record, int viewNr, const QString& nomeXml, bool checked)
{
    if (checked && !record.viste.NuovoNomeVistaXmlValido(nomeXml, viewNr)) {
        post(tr("Name Xml is empty or already exists"));
        return false;
    }
    ColonnaList vista = record.viste.GetVista(viewNr);
    vista.SetNomeVistaXML(nomeXml);
    record.viste.SetVista(vista);
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
    return true;
}

// Changing the item's text raises itemChanged, and TreeViewItemChanged then checks and stores the
// name. Empty text is ignored, and equal text is not passed on.
void DlgListaTabelle::CmdModificaNome()
{
    QStandardItem* item = currentItem();
    const QString testo = editNome->text();
    if (testo.isEmpty() || !item || tabellaId < 0)
        return;
    if (testo != item->text())
        item->setText(testo);
}

// Takes the same way as the name, through the role that holds the XML name.
void DlgListaTabelle::CmdModificaNomeXml()
{
    QStandardItem* item = currentItem();
    const QString testo = editNomeXml->text();
    if (testo.isEmpty() || !item || tabellaId < 0)
        return;
    if (testo != item->data(RuoloNomeXml).toString())
        item->setData(testo, RuoloNomeXml);
}

// The tick in the tree carries the change on. Setting the state that the item already has raises
// no signal.
void DlgListaTabelle::CmdModificaVisibile(bool visibile)
{
    if (QStandardItem* item = currentItem())
        item->setCheckState(visibile ? Qt::Checked : Qt::Unchecked);
}

// Applies to tables only, as a view has no header here. Empty text is not stored, because
// GetTabella would read it as not edited.
void DlgListaTabelle::CmdModificaIntestazioneTabella()
{
    if (vistaNr >= 0)
        return;
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    const QString testo = editIntestazione->text();
    if (!tabella || testo.isEmpty() || testo == record.intestazione)
        return;
    record.intestazione = testo;
    AggiornaMapTabelleModificate(tabella, record, CosaIntestazione);
}

// Takes over a change to an item, whether it came from the page or from a tick in the tree. Each
// setter raises its own signal, so one call handles one kind of change, found by comparing the
// item with the record.
void DlgListaTabelle::TreeViewItemChanged(QStandardItem* item)
{
    if (!item)
        return;
    StruTabella record;
    // The id comes from the item and not from the selection, since the user can tick a row that is
    // not the current one.
    const KDTabDati* tabella = GetTabella(record, 0, item);
    if (!tabella)
        return;
    const int nr = item->data(RuoloVista).toInt();
    const QString testo = item->text();
    const QString nomeXml = item->data(RuoloNomeXml).toString();
    const bool visibile = isChecked(item);
    // The tree keeps showing what the working copy holds.
    const auto mostra = [this, item](const QString& nome, const QString& xml) {
        // Without the blocker these calls would run this handler again. The view does not hear of
        // the changes either, so it is repainted by hand.
        const QSignalBlocker blocco(model);
        item->setText(nome);
        item->setData(xml, RuoloNomeXml);
        item->setToolTip(AppText(AppText::ID_XML, -1).addArg(xml));
        albero->viewport()->update();
    };

    if (nr < 0) {
        // Neither the name nor the XML name of a table is checked here.
        if (!testo.isEmpty() && testo != record.nome) {
            record.nome = testo;
            AggiornaMapTabelleModificate(tabella, record, CosaNome);
        } else if (!nomeXml.isEmpty() && nomeXml != record.nomeXml) {
            record.nomeXml = nomeXml;
            AggiornaMapTabelleModificate(tabella, record, CosaNomeXml);
            // The tooltip contains the XML name and has to be rewritten with it.
            mostra(record.nome, record.nomeXml);
        } else if (visibile != record.visibile.value_or(false)) {
            record.visibile = visibile;
            AggiornaMapTabelleModificate(tabella, record, CosaVisibile);
            // Runs after the edit is stored, because the check works on the records as well as the
            // ticks and may show a table again if none is left visible.
            ControlloDatiDlg();
        }
        // The page is refreshed only when it shows this very table.
        if (tabellaId == tabella->GetId() && vistaNr < 0)
            AggiornaDatiDlg();
        return;
    }

    ColonnaList vista = record.viste.GetVista(nr);
    // Equal names leave the tick as the possible change. The check runs even if the tick is the
    // same, since other item changes arrive here too.
    if (testo == vista.GetNomeVista() && nomeXml == vista.GetNomeVistaXML()) {
        if (visibile != vista.IsVisibile()) {
            vista.SetVisibile(visibile);
            record.viste.SetVista(vista);
            AggiornaMapTabelleModificate(tabella, record, CosaViste);
        }
        ControlloDatiDlg();
    } else if (testo == vista.GetNomeVista()) {
        setViewXmlName(tabella, record, nr, nomeXml);
    } else {
        renameView(tabella, record, nr, testo);
    }
    // Read back from the record, this is the outcome and not the request. If a rename from Base to
    // Extra is refused because Extra exists, the record still holds Base and the tree goes back to
    // it. After an accepted rename it also brings along the XML name.
    const ColonnaList dopo = record.viste.GetVista(nr);
    mostra(dopo.GetNomeVista(), dopo.GetNomeVistaXML());
    if (tabellaId == tabella->GetId() && vistaNr == nr)
        AggiornaDatiDlg();
}

// Makes a new view from a copy of the selected one, or of number 0 when a table row is selected.
// The copy enters the record only on acceptance, so cancelling changes nothing.
void DlgListaTabelle::CmdAggiungiVista()
{
    QStandardItem* corrente = currentItem();
    if (!albero->selectionModel()->hasSelection() || !corrente)
        return;
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    if (!tabella)
        return;
    ColonnaList copia = record.viste.GetVista(vistaNr >= 0 ? vistaNr : 0);
    // The copy still carries the number of its source; without a new one, storing it would address
    // that view instead. Clearing the system flag lets the user delete the new view and edit its
    // XML name.
    copia.SetNrVista(record.viste.GetNuovoNrVista());
    copia.SetDiSistema(false);
    DlgNuovaVista dialogo(copia, record.viste, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    record.viste.SetVista(copia);
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
    QStandardItem* nuovo = newItem(copia.GetNomeVista(), tabella->GetId(), copia.GetNrVista(),
        copia.GetNomeVistaXML(), copia.IsVisibile());
    // Under a table row the new view becomes the first child; beside a view it goes directly below
    // it.
    if (vistaNr < 0)
        corrente->insertRow(0, nuovo);
    else if (QStandardItem* padre = corrente->parent())
        padre->insertRow(corrente->row() + 1, nuovo);
    AggiornaDatiDlg();
    TreeViewItemSelect(tabella->GetId(), copia.GetNrVista());
}

// Removes the selected view from the record and the tree. System views stay, and so does the last
// view of a table.
void DlgListaTabelle::CmdEliminaVista()
{
    QStandardItem* corrente = currentItem();
    if (!albero->selectionModel()->hasSelection() || !corrente || vistaNr < 0)
        return;
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    if (!tabella)
        return;
    // Kept apart because vistaNr changes below, both by assignment and when the removed row hands
    // the selection on.
    const int nr = vistaNr;
    if (record.viste.GetVista(nr).IsDiSistema()) {
        post(tr("System view: cannot delete"));
        return;
    }
    if (record.viste.CountViste() < 2) {
        post(tr("At least one view must be defined"));
        return;
    }
    // Has to be read while the view is still in the list.
    const bool eraDefault = record.viste.GetDefaultNrVista() == nr;
    record.viste.RemoveVista(nr);
    if (eraDefault) {
        const int nuovo = record.viste.GetNrVistaInSequenza(0, true);
        record.viste.SetDefaultNrVista(nuovo);
        vistaNr = nuovo;
    }
    // Stored before the row goes: removing the current row moves the selection, and the page is
    // then filled from modificate.
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
    if (QStandardItem* padre = corrente->parent())
        padre->removeRow(corrente->row());
    model->submit();
    // Puts the default mark on another view if the marked one was deleted, and shows a view again
    // if the deleted one was the last visible.
    ControlloDatiDlg();
}

// Makes the selected view the default of its table. A number that the view list refuses ends the
// command before anything is stored.
void DlgListaTabelle::CmdAttivaVista()
{
    QStandardItem* corrente = currentItem();
    if (vistaNr < 0 || !corrente)
        return;
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    if (!tabella || !record.viste.SetDefaultNrVista(vistaNr))
        return;
    // The default view is shown: it is visible in the working copy too.
    ColonnaList vista = record.viste.GetVista(vistaNr);
    if (!vista.IsVisibile()) {
        vista.SetVisibile(true);
        record.viste.SetVista(vista);
    }
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
    // The font and tick changes below would otherwise run TreeViewItemChanged, and with it
    // ControlloDatiDlg, at a moment when no view of the table carries the default mark.
    const QSignalBlocker blocco(model);
    if (QStandardItem* padre = corrente->parent()) {
        // The mark is taken from the siblings first and then set on the current row, so exactly
        // one view of the table ends up bold.
        for (int c = 0; c < padre->rowCount(); ++c)
            setWeight(padre->child(c), false);
    }
    setWeight(corrente, true);
    corrente->setCheckState(Qt::Checked);
    albero->viewport()->update();
    AggiornaDatiDlg();
}

// Opens the columns setup on the view as the record holds it, earlier edits included. Cancelling
// leaves the record alone.
void DlgListaTabelle::CmdModificaCampiVista()
{
    if (vistaNr < 0)
        return;
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    if (!tabella)
        return;
    DlgListaCampi dialogo(record.viste.GetVista(vistaNr), 0,
        record.nomeXml.isEmpty() ? QString() : record.nome, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const ColonnaList campi = dialogo.Colonne();
    // Two versions are needed: this one loses its deleted columns before it is stored, while campi
    // keeps them marked so that the other views can be told of the deletion.
    ColonnaList vista = campi;
    // Runs backwards because removing a column shifts those after it. With positions 3 and 4
    // deleted, 4 goes first and 3 is still in its place; going forwards, the second would slip to
    // 3 and be passed over.
    for (int pos = vista.length() - 1; pos >= 0; --pos) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(pos);
        if (colonna.IsCancellata())
            vista.RemoveColonna(colonna.GetNrCampoDati());
    }
    record.viste.SetVista(vista);
    // New, changed and deleted columns reach the table's other views, as
    // the columns setup of a table view does.
    ColonnaList notifica = campi;
    record.viste.NotifyDatiCampoChange(notifica);
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
}

// Edits the print setup of the selected view and stores it with the table's other views.
void DlgListaTabelle::CmdModificaParametriStampaVista()
{
    if (vistaNr < 0)
        return;
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    if (!tabella)
        return;
    ColonnaList vista = record.viste.GetVista(vistaNr);
    ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    // Without settings the black and white choice starts as false, and the answer is not kept.
    DlgDefTabStampa dialogo(vista.GetDefStruTabStampa(), impostazioni && impostazioni->PrintAllBW,
        vista.GetNomeVista(), this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (impostazioni)
        impostazioni->PrintAllBW = dialogo.GetStampaBiancoNero();
    vista.SetDefStruTabStampa(dialogo.GetStruStampa());
    record.viste.SetVista(vista);
    AggiornaMapTabelleModificate(tabella, record, CosaViste);
}

// Restores two rules: a table with views has a visible default view, and at least one table is
// visible. It reads the ticks and bold marks of the tree and corrects tree and records together.
// Callers store their own change first, because the records are read again here.
void DlgListaTabelle::ControlloDatiDlg()
{
    bool registrato = false;
    int primaTabella = -1;
    bool tabellaVisibile = false;
    {
        // The corrections change items, and each change would otherwise lead back here through
        // TreeViewItemChanged. The block ends with this scope, before the page is refreshed.
        const QSignalBlocker blocco(model);
        for (int r = 0; r < model->rowCount(); ++r) {
            QStandardItem* tItem = model->item(r);
            const int id = tItem->data(RuoloTabella).toInt();
            if (r == 0)
                primaTabella = id;
            // Counted before tables without views are skipped, since such a table can be the
            // visible one.
            tabellaVisibile = tabellaVisibile || isChecked(tItem);
            if (!tItem->hasChildren())
                continue;
            QStandardItem* prima = nullptr;
            QStandardItem* predefinita = nullptr;
            bool qualcunaVisibile = false;
            for (int c = 0; c < tItem->rowCount(); ++c) {
                QStandardItem* figlio = tItem->child(c);
                if (figlio->data(RuoloVista).toInt() < 0)
                    continue;
                if (!prima)
                    prima = figlio;
                qualcunaVisibile = qualcunaVisibile || isChecked(figlio);
                if (isBold(figlio) && !predefinita)
                    predefinita = figlio;
            }
            StruTabella record;
            const KDTabDati* tabella = GetTabella(record, id, nullptr);
            if (!tabella || !prima)
                continue;
            // Works on the record alone: shows the view if it is hidden, then makes it the
            // default. The matching tick and bold mark are set by the branches below.
            const auto rendiPredefinita = [&record](int nr) {
                ColonnaList vista = record.viste.GetVista(nr);
                if (!vista.IsVisibile()) {
                    vista.SetVisibile(true);
                    record.viste.SetVista(vista);
                }
                record.viste.SetDefaultNrVista(nr);
            };
            // With no view visible the first one in the tree is shown and becomes the default. If
            // views 1 and 2 are both unticked and 2 was the default, 1 gets the tick and the bold
            // mark and 2 loses its mark.
            if (!qualcunaVisibile) {
                post(tr("At least one view must be visible"));
                rendiPredefinita(prima->data(RuoloVista).toInt());
                setWeight(prima, true);
                prima->setCheckState(Qt::Checked);
                if (predefinita && predefinita != prima)
                    setWeight(predefinita, false);
            } else if (!(predefinita && isChecked(predefinita))) {
                // Some view is visible, but the default is hidden or missing. The old marks go
                // first, so that the table does not end up with two bold views.
                for (int c = 0; c < tItem->rowCount(); ++c)
                    setWeight(tItem->child(c), false);
                const int nr = record.viste.GetNrVistaInSequenza(0, true);
                QStandardItem* nuova = nr > 0 ? TreeViewItemGet(id, nr) : nullptr;
                if (!nuova)
                    continue;
                rendiPredefinita(nr);
                setWeight(nuova, true);
                nuova->setCheckState(Qt::Checked);
            } else {
                // Both conditions hold, so the table needs no correction and gets no record.
                continue;
            }
            AggiornaMapTabelleModificate(tabella, record, CosaViste);
            registrato = true;
        }
        // The first table in the tree is the one shown again when none is ticked. An empty tree
        // leaves the id at -1 and skips this.
        if (primaTabella >= 1 && !tabellaVisibile) {
            post(tr("At least one table must be visible"));
            StruTabella record;
            if (KDTabDati* tabella = GetTabella(record, primaTabella, nullptr)) {
                // The document's table is shown at once, so that the document
                // is never left without a visible table.
                record.visibile = true;
                AggiornaMapTabelleModificate(tabella, record, CosaVisibile);
                tabella->SetVisibile(true);
                // Row 0 is the item whose id was kept in primaTabella, so tick and record concern
                // the same table.
                model->item(0)->setCheckState(Qt::Checked);
                registrato = true;
            }
        }
    }
    // The items changed with the model's signals blocked.
    albero->viewport()->update();
    // A correction may concern the table or view on the page, which is then filled again from the
    // records. Without one the page is still right.
    if (registrato)
        AggiornaDatiDlg();
}

// Runs when the dialog is accepted and takes in what the edits still hold for the selected row.
// Without a selected table it returns false, and the edits already in modificate stay there.
bool DlgListaTabelle::LeggiDatiDialog()
{
    StruTabella record;
    const KDTabDati* tabella = GetTabella(record, tabellaId, nullptr);
    if (!tabella)
        return false;
    // Text still in an enabled edit is taken as it stands, without the
    // checks of a finished edit.
    const QString nome = editNome->text();
    const QString nomeXml = editNomeXml->text();
    const QString intestazione = editIntestazione->text();
    // A disabled edit shows a name the user may not change, so its text is not taken; nor is empty
    // text, which would mean not edited.
    const bool nomeInSospeso = editNome->isEnabled() && !nome.isEmpty();
    const bool xmlInSospeso = editNomeXml->isEnabled() && !nomeXml.isEmpty();
    if (vistaNr < 0) {
        // The parts are compared and stored one by one, so an unchanged name does not become an
        // edit of the table.
        if (nomeInSospeso && nome != record.nome) {
            record.nome = nome;
            AggiornaMapTabelleModificate(tabella, record, CosaNome);
        }
        if (xmlInSospeso && nomeXml != record.nomeXml) {
            record.nomeXml = nomeXml;
            AggiornaMapTabelleModificate(tabella, record, CosaNomeXml);
        }
        if (editIntestazione->isEnabled() && !intestazione.isEmpty()
            && intestazione != record.intestazione) {
            record.intestazione = intestazione;
            AggiornaMapTabelleModificate(tabella, record, CosaIntestazione);
        }
        return true;
    }
    const int nr = vistaNr;
    // Renaming can change the XML name too, so the next test reads the view from the record again.
    // If the XML edit is enabled and its text differs from the result, that text is set last and
    // wins.
    if (nomeInSospeso && nome != record.viste.GetVista(nr).GetNomeVista())
        renameView(tabella, record, nr, nome, false);
    if (xmlInSospeso && nomeXml != record.viste.GetVista(nr).GetNomeVistaXML())
        setViewXmlName(tabella, record, nr, nomeXml, false);
    return true;
}
