/*
 * Lists the HTML and text attachments of the documents table, where the user can check, rename,
 * reorder, edit, add and remove them. The work is done on modello and the table is left alone
 * until SalvaListaAllegati, which LeggiDatiDialog calls; removals wait in eliminati until then. A
 * row is known by its key, kept in RuoloChiave, while the visible text is its editable
 * description. Checked rows, in list order, become chiaviIncluse, a list borrowed from the caller,
 * and loading uses that list to restore both check marks and order.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampaallegati.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "ui/editors/htmleditorlibrary.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>

namespace {

// Number by which documentsTable asks the cartella for its table; the three below are the columns
// read and written here: row key, description and the JSON holding the attachment.
constexpr int tabDocuments = 60;
constexpr int ncdRowId = 100;
constexpr int ncdDescription = 102;
constexpr int ncdAttachments = 105;
const QString prefissoChiave = QStringLiteral("attachment_");

// Qt::ItemIsDropEnabled is left out on purpose of the drag: a dragged row can be dropped between
// rows, which reorders them, but not onto another item.
constexpr Qt::ItemFlags itemFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable
    | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;

// Returns null when there is no contDoppia, no cartella or no such table, so callers need a single
// check.
KDTabDati* documentsTable(ContDoppia* contDoppia)
{
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    return cartella ? cartella->GetTabDati(tabDocuments) : nullptr;
}

CampoMimeType::ContentType contentTypeOf(const QString& json)
{
    CampoMimeType valore;
    valore.FromJson(json);
    return valore.GetAttachmentType(QString());
}

// The stored value with only its default attachment's text replaced, so
// that whatever else it holds stays as it was.
QString withDefaultText(const QString& json, const QString& testo)
{
    // A temporary value is used to turn the text into the stored form of the data, which is then
    // moved into the existing JSON.
    CampoMimeType nuovo;
    nuovo.SetAttachment(testo, QString());
    // QJsonObject values are copies, so each level is taken out, changed and inserted again from
    // the inside outwards; skipping one insert would lose the change. Missing levels, or JSON that
    // cannot be parsed, give empty objects, and the path is created.
    QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    QJsonObject allegati = root.value(CampoMimeType::ATTACHEMENTKEY).toObject();
    QJsonObject predefinito = allegati.value(CampoMimeType::ATTACHEMENTKEY0).toObject();
    predefinito.insert(CampoMimeType::ATTACHEMENTDATA,
        QString::fromLatin1(nuovo.allegati.value(CampoMimeType::ATTACHEMENTKEY0).data));
    allegati.insert(CampoMimeType::ATTACHEMENTKEY0, predefinito);
    root.insert(CampoMimeType::ATTACHEMENTKEY, allegati);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// "attachment_12" gives 12. A key whose rest is not a number, such as "logo", gives 0 and so does
// not count in the search for the highest number.
int keyNumber(QString chiave)
{
    chiave.remove(prefissoChiave);
    return chiave.toInt();
}

// Builds an item that carries key, attachment text and content type in its own roles. The caller
// has to put it into the model, which then owns it.
QStandardItem* newItem(
    const QString& testo, const QString& chiave, const QString& allegato, int tipo, bool incluso)
{
    auto* item = new QStandardItem(testo);
    item->setData(chiave, TabDoppiabaseStampaAllegati::RuoloChiave);
    item->setData(allegato, TabDoppiabaseStampaAllegati::RuoloTesto);
    item->setData(tipo, TabDoppiabaseStampaAllegati::RuoloTipo);
    item->setFlags(itemFlags);
    item->setCheckState(incluso ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

TabDoppiabaseStampaAllegati::TabDoppiabaseStampaAllegati(
    ContDoppia* contDoppia, QList<QString>& chiaviIncluse, QWidget* parent)
    : TabWidgetBase(parent)
    , contDoppia(contDoppia)
    , chiaviIncluse(chiaviIncluse)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaAllegati"));
    setWindowTitle(tr("Attachments"));
    resize(363, 352);
    auto* label = new QLabel(tr("Documents:"), this);
    label->setObjectName(QStringLiteral("label"));
    attachmentsListView = new QListView(this);
    attachmentsListView->setObjectName(QStringLiteral("attachmentsListView"));
    attachmentsListView->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    attachmentsListView->setDragEnabled(true);
    attachmentsListView->setDragDropMode(QAbstractItemView::InternalMove);
    attachmentsListView->setDefaultDropAction(Qt::MoveAction);
    attachmentsListView->setAcceptDrops(true);
    attachmentsListView->setDragDropOverwriteMode(false);
    attachmentsListView->setSelectionMode(QAbstractItemView::SingleSelection);
    removeButton = new QPushButton(tr("&Remove"), this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    editButton = new QPushButton(tr("&Edit..."), this);
    editButton->setObjectName(QStringLiteral("editButton"));
    addButton = new QPushButton(tr("&Add..."), this);
    addButton->setObjectName(QStringLiteral("addButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(attachmentsListView);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(removeButton);
    bottoni->addWidget(editButton);
    bottoni->addWidget(addButton);
    layout->addLayout(bottoni);
    layout->addStretch();

    modello = new QStandardItemModel(0, 1, attachmentsListView);
    attachmentsListView->setModel(modello);
    // Loaded before itemChanged is connected, since filling the list sets item data and would emit
    // listaAllegatiChanged at opening.
    TabDoppiabaseStampaAllegati::AggiornaDatiDialog();
    connect(modello, &QStandardItemModel::itemChanged, this,
        &TabDoppiabaseStampaAllegati::ListaAllegatiChanged);
    connect(
        addButton, &QPushButton::clicked, this, &TabDoppiabaseStampaAllegati::CmDocumentoAggiungi);
    connect(
        editButton, &QPushButton::clicked, this, &TabDoppiabaseStampaAllegati::CmDocumentoModifica);
    connect(removeButton, &QPushButton::clicked, this,
        &TabDoppiabaseStampaAllegati::CmDocumentoElimina);
}

void TabDoppiabaseStampaAllegati::AggiornaDatiDialog()
{
    CaricaListaAllegati();
    AggiornaControls();
}

bool TabDoppiabaseStampaAllegati::LeggiDatiDialog()
{
    SalvaListaAllegati();
    return true;
}

void TabDoppiabaseStampaAllegati::AggiornaControls()
{
    const bool conRighe = modello->rowCount() > 0;
    removeButton->setEnabled(conRighe);
    editButton->setEnabled(conRighe);
}

void TabDoppiabaseStampaAllegati::ListaAllegatiChanged()
{
    emit listaAllegatiChanged();
}

// Rebuilds the list from the table in two passes: the items first carry their key as visible text,
// are ordered by it, and then receive their description.
void TabDoppiabaseStampaAllegati::CaricaListaAllegati()
{
    modello->clear();
    if (KDTabDati* tabella = documentsTable(contDoppia)) {
        const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
        for (int r = 0; r < righe.count(); ++r) {
            const TipoRiga* riga = righe.at(r);
            if (!riga || riga->IsRigaVuota())
                continue;
            const QString chiave = riga->CampoDatiGetString(ncdRowId);
            if (chiave.isEmpty())
                continue;
            CampoMimeType valore;
            valore.FromJson(riga->CampoDatiGetString(ncdAttachments));
            const CampoMimeType::ContentType tipo = valore.GetAttachmentType(QString());
            // Rows with other content are not listed, and since saving goes through the listed and
            // the removed items only, they stay in the table as they are.
            if (tipo != CampoMimeType::ContentTypeHtml && tipo != CampoMimeType::ContentTypeText)
                continue;
            // The key is passed as the text too, because findItems below searches the visible
            // text.
            QStandardItem* item = newItem(chiave, chiave, valore.GetAttachmentString(QString()),
                tipo, chiaviIncluse.contains(chiave));
            item->setData(riga->CampoDatiGetString(ncdDescription), RuoloNome);
            modello->appendRow(item);
        }
    }
    // The included ones first, in the report's order.
    for (int i = chiaviIncluse.count() - 1; i >= 0; --i) {
        const QList<QStandardItem*> trovati
            = modello->findItems(chiaviIncluse.at(i), Qt::MatchExactly, 0);
        if (trovati.isEmpty())
            continue;
        // takeRow hands over the items without deleting them, and insertRow gives them back to the
        // model.
        modello->insertRow(0, modello->takeRow(trovati.first()->row()));
    }
    // The keys have served for the ordering; from here on the visible text is the description,
    // which saving reads back.
    for (int r = 0; r < modello->rowCount(); ++r) {
        QStandardItem* item = modello->item(r);
        item->setText(item->data(RuoloNome).toString());
    }
    // Makes the first row current so that Edit and Remove have a row to act on.
    if (modello->rowCount() > 0)
        attachmentsListView->setCurrentIndex(modello->index(0, 0));
}

// Takes the highest number found in the list and the table, plus one. The list counts because
// added items are not in the table yet: with attachment_5 in the table and attachment_6 just
// added, the result is "attachment_7" and "Attachment 7". With no numbered key it is 1.
QPair<QString, QString> TabDoppiabaseStampaAllegati::GetNuovaChiave()
{
    // Rows the page does not list (images, other content) hold keys too: a
    // new attachment must not take one of them.
    int massimo = 0;
    for (int r = 0; r < modello->rowCount(); ++r)
        massimo = qMax(massimo, keyNumber(modello->item(r)->data(RuoloChiave).toString()));
    if (KDTabDati* tabella = documentsTable(contDoppia)) {
        const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
        for (int r = 0; r < righe.count(); ++r)
            if (const TipoRiga* riga = righe.at(r))
                massimo = qMax(massimo, keyNumber(riga->CampoDatiGetString(ncdRowId)));
    }
    const QString n = QString::number(massimo + 1);
    return { prefissoChiave + n, tr("Attachment %1").arg(n) };
}

void TabDoppiabaseStampaAllegati::CmDocumentoAggiungi()
{
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    if (!cartella)
        return;
    QString testo;
    if (HtmlEditorLibrary::editText(cartella, this, testo, CampoMimeType::ContentTypeHtml)) {
        const QPair<QString, QString> nuova = GetNuovaChiave();
        if (!nuova.first.isEmpty()) {
            // A new attachment starts out checked, so its key joins chiaviIncluse at once; its
            // table row is made when the list is saved.
            modello->appendRow(
                newItem(nuova.second, nuova.first, testo, CampoMimeType::ContentTypeHtml, true));
            chiaviIncluse.append(nuova.first);
        }
    }
    AggiornaControls();
}

void TabDoppiabaseStampaAllegati::CmDocumentoModifica()
{
    const QModelIndex indice = attachmentsListView->currentIndex();
    QStandardItem* item = indice.isValid() ? modello->itemFromIndex(indice) : nullptr;
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    if (!item || !cartella)
        return;
    // The editor works on a local copy, which goes back into the item only if editText returns
    // true.
    QString testo = item->data(RuoloTesto).toString();
    if (HtmlEditorLibrary::editText(cartella, this, testo,
            static_cast<CampoMimeType::ContentType>(item->data(RuoloTipo).toInt())))
        item->setData(testo, RuoloTesto);
}

void TabDoppiabaseStampaAllegati::CmDocumentoElimina()
{
    const QModelIndex indice = attachmentsListView->currentIndex();
    QStandardItem* item = indice.isValid() ? modello->itemFromIndex(indice) : nullptr;
    if (!item)
        return;
    // Key and type are read before removeRow, which deletes the item.
    const QString chiave = item->data(RuoloChiave).toString();
    // The type is kept with the key so that saving deletes a row only if its content is still of
    // that type.
    eliminati.insert(chiave, item->data(RuoloTipo).toInt());
    modello->removeRow(indice.row());
    chiaviIncluse.removeOne(chiave);
    AggiornaControls();
}

// Finds the row with this key and content type, puts it in riga and returns its number. Without a
// table, a matching key or the same type it returns -1 and leaves riga untouched. The number holds
// only until rows are added or deleted.
int TabDoppiabaseStampaAllegati::TabDocumentEsisteRiga(
    QString rowId, CampoMimeType::ContentType contentType, TipoRiga& riga)
{
    KDTabDati* tabella = documentsTable(contDoppia);
    if (!tabella)
        return -1;
    const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
    int trovata = -1;
    if (!FastGetNrRiga(righe, ncdRowId, 0).GetNrRiga(ncdRowId, rowId, trovata))
        return -1;
    const TipoRiga* letta = righe.at(trovata);
    if (!letta || contentTypeOf(letta->CampoDatiGetString(ncdAttachments)) != contentType)
        return -1;
    riga = *letta;
    return trovata;
}

// Leaves the deleted row in rigaEliminata and returns false if there was nothing to delete. It
// records no undo; SalvaListaAllegati takes its snapshot beforehand.
bool TabDoppiabaseStampaAllegati::TabDocumentEliminaRiga(
    QString rowId, CampoMimeType::ContentType contentType, TipoRiga& rigaEliminata)
{
    KDTabDati* tabella = documentsTable(contDoppia);
    const int trovata = TabDocumentEsisteRiga(rowId, contentType, rigaEliminata);
    if (!tabella || trovata < 0)
        return false;
    return tabella->GetRigheMap(RigaList::ListaBase)->DeleteRiga(trovata);
}

void TabDoppiabaseStampaAllegati::SalvaListaAllegati()
{
    // Emptied here and rebuilt from the check marks in the loop below, so the order after dragging
    // replaces the old one.
    chiaviIncluse.clear();
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;
    if (!cartella)
        return;
    KDTabDati* tabella = documentsTable(contDoppia);
    if (!tabella) {
        // An empty list is no reason to add a documents table to the file.
        if (modello->rowCount() == 0)
            return;
        tabella = cartella->AggiungiFunzionalita_TabDatiDocuments_Aggiungi(false);
        if (!tabella)
            return;
    }
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    // The rows as they were, for one undo of the whole save.
    std::unique_ptr<ContenitoreUndo> comando;
    StoriaUndo& storia = cartella->GetStoriaUndo();
    if (storia.isActiveUndo()) {
        comando = std::make_unique<ContenitoreUndo>(
            cartella, AppText(AppText::UNDO_MODIFICA_REPORT_PARAM, -1));
        // The snapshot must be taken before the first deletion below, or undo would bring back a
        // table already changed.
        comando->AddUndo(TipoOpUndo::ReplaceAllRighe, tabella)->SetRigheUndo(*righe);
    }
    bool cambiato = !eliminati.isEmpty();
    TipoRiga riga;
    // Deletions come before additions because a key can return: if attachment_3 is added, removed
    // and added again before saving, the new item gets attachment_3 too, and a later deletion
    // would remove its row.
    for (auto it = eliminati.cbegin(); it != eliminati.cend(); ++it)
        TabDocumentEliminaRiga(it.key(), static_cast<CampoMimeType::ContentType>(it.value()), riga);
    for (int r = 0; r < modello->rowCount(); ++r) {
        const QStandardItem* item = modello->item(r);
        const QString chiave = item->data(RuoloChiave).toString();
        const auto tipo = static_cast<CampoMimeType::ContentType>(item->data(RuoloTipo).toInt());
        const QString testo = item->data(RuoloTesto).toString();
        const QString nome = item->text();
        TipoRiga esistente;
        // Searched again for each item, as the deletions and additions of this save move the rows.
        const int trovata = TabDocumentEsisteRiga(chiave, tipo, esistente);
        if (trovata < 0) {
            CampoMimeType valore;
            valore.SetAttachmentType(tipo, QString());
            valore.SetAttachment(testo, QString());
            TipoRiga nuova;
            nuova.CampoDatiSet(ncdRowId, chiave);
            nuova.CampoDatiSet(ncdDescription, nome);
            nuova.CampoDatiSet(ncdAttachments, valore.ToJson());
            righe->AddRiga(nuova, true);
            cambiato = true;
        } else {
            // A stored value is rewritten only for a new text, and then only
            // its text: what else it holds was not shown and stays.
            const QString json = esistente.CampoDatiGetString(ncdAttachments);
            CampoMimeType letto;
            letto.FromJson(json);
            // Renaming alone changes the description and leaves the JSON untouched.
            bool diverso = esistente.CampoDatiSetIfDifferent(ncdDescription, nome);
            if (letto.GetAttachmentString(QString()) != testo) {
                esistente.CampoDatiSet(ncdAttachments, withDefaultText(json, testo));
                diverso = true;
            }
            // Unchanged rows are not written, so cambiato stays false when the user only checks or
            // reorders items.
            if (diverso) {
                tabella->RigaSet(trovata, esistente);
                cambiato = true;
            }
        }
        if (item->checkState() == Qt::Checked)
            chiaviIncluse.append(chiave);
    }
    // Check marks and order live in chiaviIncluse, not in the table, so without a row change there
    // is nothing to redraw or to mark as modified, and comando is discarded with its snapshot.
    if (!cambiato)
        return;
    tabella->NotifyViewResetTable();
    cartella->SetModified(true);
    // release() gives up ownership here, so the undo history takes over the command.
    if (comando)
        storia.AggiungiRilasciaOperazioneUndo(comando.release());
}
