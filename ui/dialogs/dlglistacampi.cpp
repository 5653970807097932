/*
 * Edits a working copy of a view's columns, with a list on one side and two pages of fields on the
 * other. Selecting a row first stores the pages through SalvaCampo, then loads the chosen column
 * into campo; modificato tells whether there is anything to store. Rows are tied to columns by the
 * number kept in an item role, not by name or row. Moving, adding and deleting change the copy
 * first, then refill the list and select again, while caricando keeps the list's handlers quiet.
 */
#include "ui/dialogs/dlglistacampi.h"

#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/stileriga.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "system/csystem.h"
#include "ui/dialogs/dlgnuovocampo.h"
#include "ui/dialogs/namedobject.h"
#include "ui/widgets/kivcombobox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Links a row to its column. The number stays the same while names are edited and rows are
// dragged, so lookups go by it.
constexpr int RuoloNcd = Qt::UserRole + 1;
constexpr int MaxIntero = 65536;

// Without a message manager the text is dropped silently. The cast gives the null a definite
// pointer type for the call.
void postMessage(const QString& testo)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
}

// QSpinBox clamps what it is given, so a value outside 0 to 65536 is shown at the nearer bound.
QSpinBox* integerSpin(QWidget* parent, const char* name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, MaxIntero);
    return spin;
}

} // namespace

// The form comes first because the later steps use its widgets, and the first selection comes last
// because it needs the models, the connections and the filled list. The riga argument counts rows
// of the list, in which deleted columns do not appear.
DlgListaCampi::DlgListaCampi(
    const ColonnaList& vista, int riga, const QString& testo, QWidget* parent)
    : DlgBase(parent)
    , colonne(vista)
{
    setWindowTitle(tr("Columns setup") + QStringLiteral(" [") + testo + QStringLiteral(" - ")
        + colonne.GetNomeVista() + QLatin1Char(']'));
    buildForm();

    model = new QStandardItemModel(this);
    // Setting the model gives the view a new selection model, so the connection to
    // selectionModel() further down has to come after this line.
    lista->setModel(model);
    connect(model, &QStandardItemModel::itemChanged, this, &DlgListaCampi::ItemChanged);
    // A drop inserts the moved item before the old one goes: the order is
    // taken from the list once the move is complete.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DlgListaCampi::syncOrderFromList);
    connect(model, &QAbstractItemModel::rowsMoved, this, &DlgListaCampi::syncOrderFromList);
    connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DlgListaCampi::CmSelChangeListaCampi);
    // The validators restrain typing only. The limits stay text all the way and SalvaCampo passes
    // them on without turning them into numbers.
    maxValueEdit->setValidator(new QDoubleValidator(maxValueEdit));
    minValueEdit->setValidator(new QDoubleValidator(minValueEdit));

    tipi = new KivPairModel(this);
    DlgNuovoCampo::RiempiTipiValore(*tipi);
    typeCombo->setKivPairModel(tipi);
    modificato = false;
    for (QLineEdit* edit : { headerEdit, header2Edit, formatEdit, maxValueEdit, minValueEdit })
        connect(edit, &QLineEdit::textEdited, this, &DlgListaCampi::EmitModifica);
    for (QSpinBox* spin : { maxLengthSpin, minLengthSpin, decimalsSpin })
        connect(
            spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &DlgListaCampi::EmitModifica);
    connect(widthSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &DlgListaCampi::EmitModifica);
    for (KivComboBox* combo : { typeCombo, styleCombo, alignmentCombo })
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgListaCampi::EmitModifica);
    for (QCheckBox* box : { wrapCheck, protectedCheck, excludeCheck, capsCheck })
        connect(box, &QCheckBox::clicked, this, &DlgListaCampi::EmitModifica);
    // These three edits do not mark anything while the user types. They are compared and stored
    // when editing ends, on Enter or on loss of focus.
    connect(nameEdit, &QLineEdit::editingFinished, this, &DlgListaCampi::CmModificaNomeCampo);
    connect(xmlNameEdit, &QLineEdit::editingFinished, this, &DlgListaCampi::CmModificaNomeCampoXml);
    connect(
        descriptionEdit, &QLineEdit::editingFinished, this, &DlgListaCampi::CmModificaDescription);
    connect(visibleCheck, &QCheckBox::clicked, this, &DlgListaCampi::CmModificaVisibile);
    connect(upButton, &QPushButton::clicked, this, &DlgListaCampi::SpostaSu);
    connect(downButton, &QPushButton::clicked, this, &DlgListaCampi::SpostaGiu);
    connect(addButton, &QPushButton::clicked, this, &DlgListaCampi::AggiungiCampo);
    connect(deleteButton, &QPushButton::clicked, this, &DlgListaCampi::CancellaCampo);

    allineamenti = new KivPairModel(this);
    allineamenti->kivAddPair(QStringLiteral("0"), tr("Left"));
    allineamenti->kivAddPair(QStringLiteral("1"), tr("Right"));
    allineamenti->kivAddPair(QStringLiteral("2"), tr("Center"));
    alignmentCombo->setKivPairModel(allineamenti);
    stili = new KivPairModel(this);
    stili->kivFill(StileRiga::CreaListaSceltaStili(true));
    styleCombo->setKivPairModel(stili);

    // Filling the alignment and style boxes can raise their change signals into EmitModifica, as
    // they are already connected; this clears such a mark. It also leaves campo blank, so that the
    // selection below finds nothing to store.
    showNoColumn();
    AggiornaDatiDlg();
    // A negative row means the first one. A row past the end, or an empty list, gives an invalid
    // index, and the pages then stay blank. A valid one reaches CmSelChangeListaCampi through the
    // selection signal, which fills the pages.
    const QModelIndex primo = model->index(riga < 0 ? 0 : riga, 0);
    if (primo.isValid())
        lista->setCurrentIndex(primo);
}

// Creates and lays out the widgets and connects just the button box. The other connections wait in
// the constructor until the models they need exist.
void DlgListaCampi::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* sinistra = new QWidget(splitter);
    auto* colonnaLista = new QVBoxLayout(sinistra);
    colonnaLista->setContentsMargins(0, 0, 0, 0);
    lista = named(new QListView(sinistra), "columns");
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setDragEnabled(true);
    lista->setAcceptDrops(true);
    lista->setDropIndicatorShown(true);
    lista->setDragDropMode(QAbstractItemView::InternalMove);
    lista->setDefaultDropAction(Qt::MoveAction);
    lista->setDragDropOverwriteMode(false);
    // Names are not edited in the list itself, so a new name has to come through the pages, where
    // SalvaCampo checks it.
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    colonnaLista->addWidget(lista);
    auto* pulsanti = new QHBoxLayout;
    upButton = named(new QPushButton(tr("Move &Up"), sinistra), "moveUp");
    downButton = named(new QPushButton(tr("Move &Down"), sinistra), "moveDown");
    addButton = named(new QPushButton(tr("&Add"), sinistra), "addColumn");
    deleteButton = named(new QPushButton(tr("&Delete"), sinistra), "deleteColumn");
    for (QPushButton* button : { upButton, downButton, addButton, deleteButton })
        pulsanti->addWidget(button);
    colonnaLista->addLayout(pulsanti);

    pagine = named(new QTabWidget(splitter), "pages");
    auto* display = new QWidget(pagine);
    auto* displayForm = new QFormLayout(display);
    headerEdit = named(new QLineEdit(display), "header");
    header2Edit = named(new QLineEdit(display), "header2");
    descriptionEdit = named(new QLineEdit(display), "description");
    formatEdit = named(new QLineEdit(display), "format");
    widthSpin = named(new QDoubleSpinBox(display), "width");
    widthSpin->setDecimals(2);
    // The range and the two decimals match a width kept in hundredths of a centimetre: 99.99 cm is
    // stored as 9999.
    widthSpin->setRange(0.0, 99.99);
    widthSpin->setSuffix(QStringLiteral(" cm"));
    styleCombo = named(new KivComboBox(display), "style");
    alignmentCombo = named(new KivComboBox(display), "alignment");
    wrapCheck = named(new QCheckBox(tr("Wrap &text"), display), "wordWrap");
    protectedCheck = named(new QCheckBox(tr("&Protected"), display), "protected");
    excludeCheck = named(new QCheckBox(tr("&Exclude from printing"), display), "excludeFromPrint");
    visibleCheck = named(new QCheckBox(tr("&Visible"), display), "visible");
    displayForm->addRow(tr("&Header"), headerEdit);
    displayForm->addRow(tr("Header&2"), header2Edit);
    displayForm->addRow(tr("&Description"), descriptionEdit);
    displayForm->addRow(tr("Fo&rmat"), formatEdit);
    displayForm->addRow(tr("&Width"), widthSpin);
    displayForm->addRow(tr("Column &style"), styleCombo);
    displayForm->addRow(tr("&Alignment"), alignmentCombo);
    for (QCheckBox* box : { wrapCheck, protectedCheck, excludeCheck, visibleCheck })
        displayForm->addRow(box);
    pagine->addTab(display, tr("Display"));

    auto* settings = new QWidget(pagine);
    auto* settingsForm = new QFormLayout(settings);
    nameEdit = named(new QLineEdit(settings), "name");
    xmlNameEdit = named(new QLineEdit(settings), "xmlName");
    typeCombo = named(new KivComboBox(settings), "type");
    maxLengthSpin = integerSpin(settings, "maxLength");
    minLengthSpin = integerSpin(settings, "minLength");
    maxValueEdit = named(new QLineEdit(settings), "maxValue");
    minValueEdit = named(new QLineEdit(settings), "minValue");
    decimalsSpin = integerSpin(settings, "decimals");
    numberLabel = named(new QLabel(QStringLiteral("<columnnumber>"), settings), "columnNumber");
    // Plain text keeps the angle brackets of the placeholder visible; automatic detection could
    // take it for a tag.
    numberLabel->setTextFormat(Qt::PlainText);
    capsCheck = named(new QCheckBox(tr("&All caps"), settings), "allCaps");
    settingsForm->addRow(tr("&Name"), nameEdit);
    settingsForm->addRow(tr("Name &Xml"), xmlNameEdit);
    settingsForm->addRow(tr("&Data type"), typeCombo);
    settingsForm->addRow(tr("&Max length"), maxLengthSpin);
    settingsForm->addRow(tr("Min &length"), minLengthSpin);
    settingsForm->addRow(tr("Max &value"), maxValueEdit);
    settingsForm->addRow(tr("M&in value"), minValueEdit);
    settingsForm->addRow(tr("D&ecimal points"), decimalsSpin);
    settingsForm->addRow(tr("Column number"), numberLabel);
    settingsForm->addRow(capsCheck);
    pagine->addTab(settings, tr("Settings"));
    pagine->setCurrentIndex(0);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);

    auto* box = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // QDialog emits accepted before exec() returns, so a caller that reads Colonne() afterwards
    // finds the last edits in it. The signal ignores the returned flag, so a refusal cannot hold
    // the dialog open.
    connect(this, &QDialog::accepted, this, &DlgListaCampi::LeggiDatiDialog);
}

// Hiding is separate from the enabled state that CmSelChangeListaCampi sets on the delete button,
// so selecting another column does not bring a hidden button back.
void DlgListaCampi::SetColonneBloccate(bool bloccate)
{
    addButton->setHidden(bloccate);
    deleteButton->setHidden(bloccate);
}

bool DlgListaCampi::LeggiDatiDialog()
{
    return SalvaCampo();
}

// The tooltip falls back to the column's name when there is no description. On an item already in
// the model a changed value raises itemChanged, so ItemChanged runs from here; a new item is
// filled before it is appended and stays silent.
void DlgListaCampi::fillItem(QStandardItem* item, const TipoColonna& colonna) const
{
    const QString descrizione
        = colonna.GetDescrizione().isEmpty() ? colonna.GetNomeCampo() : colonna.GetDescrizione();
    item->setText(colonna.GetNomeCampo());
    item->setToolTip(QString(AppText(AppText::DESCRIPTION, -1).addArg(descrizione))
        + QLatin1Char('\n')
        + QString(AppText(AppText::ID_XML, -1).addArg(colonna.GetNomeCampoXML())));
    item->setData(colonna.GetNrCampoDati(), RuoloNcd);
    item->setCheckState(colonna.IsVisible() ? Qt::Checked : Qt::Unchecked);
}

// Rebuilds the rows from the copy and leaves the pages alone. Deleted columns are skipped, so a
// row can be lower than the position in the copy: with position 1 deleted, the column at position
// 2 stands on row 1. The old items and the current row are lost, so callers select again
// afterwards.
void DlgListaCampi::AggiornaDatiDlg()
{
    const QScopedValueRollback<bool> guardia(caricando, true);
    model->clear();
    for (int pos = 0; pos < colonne.length(); ++pos) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(pos);
        if (colonna.IsCancellata())
            continue;
        auto* item = new QStandardItem;
        // Without the drop flag a dragged row cannot land on another and become its child; it can
        // go only between rows.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
            | Qt::ItemIsEnabled);
        fillItem(item, colonna);
        model->appendRow(item);
    }
}

// Null when no row carries the number, as for a deleted column.
QStandardItem* DlgListaCampi::itemOfNcd(int ncd) const
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->item(r)->data(RuoloNcd).toInt() == ncd)
            return model->item(r);
    }
    return nullptr;
}

// Changing the current row runs CmSelChangeListaCampi. When the number is that of the column
// already shown, that handler returns early and the pages keep what was typed. A number without a
// row changes nothing.
void DlgListaCampi::selectNcd(int ncd)
{
    QStandardItem* item = itemOfNcd(ncd);
    if (!item)
        return;
    const QModelIndex index = item->index();
    lista->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    lista->scrollTo(index);
}

void DlgListaCampi::showNoColumn()
{
    // Edits still pending on the pages are discarded here, not stored.
    campo = TipoColonna(true);
    modificato = false;
    VisualizzaCampo();
    // Has to follow VisualizzaCampo, which writes the blank column's number into the same label.
    numberLabel->setText(QStringLiteral("<columnnumber>"));
}

// Moves the pages to another column. What was typed is stored first; if SalvaCampo refuses it, the
// selection goes back to the column shown and the pages stay as they are.
void DlgListaCampi::CmSelChangeListaCampi(const QModelIndex& corrente)
{
    if (caricando)
        return;
    QStandardItem* item = model->itemFromIndex(corrente);
    const int ncd = item ? item->data(RuoloNcd).toInt() : 0;
    // The same column selected again, as after a move has refilled the list: loading it once more
    // would overwrite edits not yet stored.
    if (item && ncd == campo.GetNrCampoDati() && ncd > 0)
        return;
    if (!item || !colonne.NcdExist(ncd) || colonne.GetColonnaByNcd(ncd).IsCancellata()) {
        CSystem::MessageBeep(0);
        return;
    }
    if (!SalvaCampo()) {
        CSystem::MessageBeep(0);
        // The list stays on the column the pages show.
        if (QStandardItem* mostrato = itemOfNcd(campo.GetNrCampoDati())) {
            // With its signals blocked the selection model does not call this handler again, but
            // the view hears nothing of the change either, hence the explicit repaint.
            const QSignalBlocker blocco(lista->selectionModel());
            lista->selectionModel()->setCurrentIndex(
                mostrato->index(), QItemSelectionModel::ClearAndSelect);
            lista->viewport()->update();
        }
        return;
    }
    // Replaced only now, because SalvaCampo needs the previous column in campo. It is a working
    // value: edits reach the list of columns through ColonnaReplace.
    campo = colonne.GetColonnaByNcd(ncd);
    VisualizzaCampo();
    deleteButton->setEnabled(!campo.IsDiSistema());
}

void DlgListaCampi::VisualizzaCampo()
{
    // Spin boxes and combo boxes also signal changes made by code, which would mark a freshly
    // loaded column as modified. The blockers last until the method returns. The header, format
    // and limit edits need none, being watched through textEdited, and the check boxes through
    // clicked, which report user actions alone.
    const QSignalBlocker b1(nameEdit);
    const QSignalBlocker b2(xmlNameEdit);
    const QSignalBlocker b3(typeCombo);
    const QSignalBlocker b4(maxLengthSpin);
    const QSignalBlocker b5(minLengthSpin);
    const QSignalBlocker b6(decimalsSpin);
    const QSignalBlocker b7(widthSpin);
    const QSignalBlocker b8(styleCombo);
    const QSignalBlocker b9(alignmentCombo);
    const TipoDefCampo& def = campo.GetDefCampo();
    headerEdit->setText(campo.GetIntestazione1());
    header2Edit->setText(campo.GetIntestazione2());
    descriptionEdit->setText(campo.GetDescrizione());
    formatEdit->setText(campo.GetFormato());
    // Hundredths of a centimetre to centimetres: 255 is shown as 2.55.
    widthSpin->setValue(campo.GetLargUnit() / 100.0);
    // A style number missing from the list shows the first entry instead of an empty box.
    const int stile = stili->kivFindRowFromKey(QString::number(campo.GetStileNr()));
    styleCombo->setCurrentIndex(stile >= 0 ? stile : 0);
    alignmentCombo->setCurrentPairByKey(QString::number(campo.GetAllineamento()));
    wrapCheck->setChecked(campo.IsWordWrap());
    protectedCheck->setChecked(campo.IsUserProtetto());
    excludeCheck->setChecked(campo.IsExcludeFromPrint());
    visibleCheck->setChecked(campo.IsVisible());
    nameEdit->setText(campo.GetNomeCampo());
    xmlNameEdit->setText(campo.GetNomeCampoXML());
    // A type missing from the list gives a negative row, which empties the box. SalvaCampo reads
    // that empty box as a sign to keep the column's type.
    typeCombo->setCurrentIndex(tipi->kivFindRowFromKey(QString::number(int(def.tipo))));
    maxLengthSpin->setValue(def.lunMax);
    minLengthSpin->setValue(def.lunMinControllo);
    maxValueEdit->setText(def.valMax);
    minValueEdit->setText(def.valMin);
    decimalsSpin->setValue(def.arrotonda.decimals());
    numberLabel->setText(QString::number(campo.GetNrCampoDati()));
    capsCheck->setChecked(def.maiuscolo);

    // A system column keeps its names, type, lengths, limits, decimals and capitals; its display
    // properties stay open. The protected box follows a separate flag of the column.
    const bool base = !campo.IsDiSistema();
    for (QWidget* w : std::initializer_list<QWidget*> { nameEdit, xmlNameEdit, typeCombo,
             maxLengthSpin, minLengthSpin, decimalsSpin, maxValueEdit, minValueEdit, capsCheck })
        w->setEnabled(base);
    protectedCheck->setEnabled(!campo.IsDiSistemaProtetto());
}

// Stores the pages into campo and then into the copy; true also when nothing was modified. Both
// names are checked before campo is touched, so a refusal leaves campo and the copy as they were.
bool DlgListaCampi::SalvaCampo()
{
    if (!modificato)
        return true;
    const int ncd = campo.GetNrCampoDati();
    // The mark stays set on a refusal: the values stay to be mended, and Ok
    // or another column cannot drop them unseen. Typed with no column shown
    // they belong to none, and go with the attempt.
    if (!colonne.NcdExist(ncd))
        modificato = false;
    if (!colonne.NomeNuovoCampoValido(nameEdit->text(), ncd)) {
        postMessage(tr("Name is empty or already exists"));
        return false;
    }
    if (!colonne.NomeNuovoCampoXMLValido(xmlNameEdit->text(), ncd)) {
        postMessage(tr("Name Xml is empty or already exists"));
        return false;
    }
    modificato = false;
    campo.SetNomeCampo(nameEdit->text());
    campo.SetNomeCampoXML(xmlNameEdit->text());
    // Starting from the column's present definition preserves the parts that the pages do not
    // show.
    TipoDefCampo def = campo.GetDefCampo();
    // A type the list does not offer (date-time, Html) is kept while no
    // entry is chosen.
    if (typeCombo->currentIndex() >= 0)
        def.tipo = TipoValoreCampo(typeCombo->getCurrentKey().toInt());
    def.lunMax = maxLengthSpin->value();
    def.lunMinControllo = minLengthSpin->value();
    def.arrotonda.setDecimals(decimalsSpin->value());
    def.SetValMax(maxValueEdit->text());
    def.SetValMin(minValueEdit->text());
    def.maiuscolo = capsCheck->isChecked();
    campo.SetDefCampo(def);
    // The column's own copy of the decimals is what its XML form carries.
    campo.SetDefCampoDecimali(decimalsSpin->value());
    campo.SetIntestazione1(headerEdit->text());
    campo.SetIntestazione2(header2Edit->text());
    campo.SetDescrizione(descriptionEdit->text());
    campo.SetFormato(formatEdit->text());
    // The box holds two decimals: rounded, 2.55 cm stays 255 rather than the
    // 254 that truncating its binary value gives.
    campo.SetLargUnit(int(std::lround(widthSpin->value() * 100.0)));
    campo.SetUserProtetto(protectedCheck->isChecked());
    campo.SetVisible(visibleCheck->isChecked());
    campo.SetWordWrap(wrapCheck->isChecked());
    campo.SetExcludeFromPrint(excludeCheck->isChecked());
    campo.SetStileNr(styleCombo->getCurrentKey().toInt());
    campo.SetAllineamento(alignmentCombo->getCurrentKey().toInt());
    // Up to here only campo has changed; this call brings the edits into the working copy.
    colonne.ColonnaReplace(campo, false);
    return true;
}

// Refreshes the row of the column on the pages. The number is compared before filling, because the
// current row may already be another one, which must not receive this column's name and tick.
void DlgListaCampi::AggiornaFieldsList()
{
    QStandardItem* item = model->itemFromIndex(lista->currentIndex());
    if (!item)
        item = itemOfNcd(campo.GetNrCampoDati());
    if (item && item->data(RuoloNcd).toInt() == campo.GetNrCampoDati())
        fillItem(item, campo);
}

// Editing can also finish without a change, hence the comparison first. The save takes in the
// pending fields of both pages, not just the name. After a refusal the edit returns to the stored
// name, while the mark stays set for a column that exists, so the other edits still wait to be
// stored.
void DlgListaCampi::CmModificaNomeCampo()
{
    if (nameEdit->text() == campo.GetNomeCampo())
        return;
    modificato = true;
    if (SalvaCampo()) {
        AggiornaFieldsList();
        return;
    }
    const QSignalBlocker blocco(nameEdit);
    nameEdit->setText(campo.GetNomeCampo());
}

void DlgListaCampi::CmModificaNomeCampoXml()
{
    if (xmlNameEdit->text() == campo.GetNomeCampoXML())
        return;
    modificato = true;
    if (SalvaCampo()) {
        AggiornaFieldsList();
        return;
    }
    const QSignalBlocker blocco(xmlNameEdit);
    xmlNameEdit->setText(campo.GetNomeCampoXML());
}

// The description has no check of its own, but the save can still be refused over a name. The row
// is then refilled from campo, which still holds the old description.
void DlgListaCampi::CmModificaDescription()
{
    if (descriptionEdit->text() == campo.GetDescrizione())
        return;
    modificato = true;
    SalvaCampo();
    AggiornaFieldsList();
}

// Refilling the row can change its tick and so run ItemChanged, which sets the box again. This
// does not loop, because setChecked does not emit clicked.
void DlgListaCampi::CmModificaVisibile()
{
    modificato = true;
    SalvaCampo();
    AggiornaFieldsList();
}

void DlgListaCampi::EmitModifica()
{
    modificato = true;
}

// Arrives for any change to an item, text and tooltip included, but takes over just the tick.
// Visibility goes into the copy at once, without waiting for SalvaCampo.
void DlgListaCampi::ItemChanged(QStandardItem* item)
{
    const int ncd = item ? item->data(RuoloNcd).toInt() : 0;
    if (caricando || ncd <= 0 || !colonne.NcdExist(ncd))
        return;
    const bool visibile = item->checkState() == Qt::Checked;
    colonne.SetColonnaVisibile(ncd, visibile);
    syncOrderFromList();
    // SalvaCampo takes visibility from the box on the page, so for the column shown the box has to
    // follow the tick; otherwise the next save would undo it.
    if (ncd == campo.GetNrCampoDati()) {
        campo.SetVisible(visibile);
        visibleCheck->setChecked(visibile);
    }
}

// Gives the listed columns positions from 0 upwards in row order. With rows for columns 5, 2 and 7
// the calls are 5 to 0, 2 to 1 and 7 to 2. Deleted columns have no row and get no call, which is
// how they end up behind.
void DlgListaCampi::syncOrderFromList()
{
    if (caricando)
        return;
    int pos = 0;
    QList<int> messe;
    for (int r = 0; r < model->rowCount(); ++r) {
        const int ncd = model->item(r)->data(RuoloNcd).toInt();
        // During a drop the moved item is briefly listed twice.
        if (ncd <= 0 || messe.contains(ncd) || !colonne.NcdExist(ncd))
            continue;
        messe.append(ncd);
        colonne.SetPosizione(ncd, pos++);
    }
}

// Moves the current column by passo rows. The first row going up and the last going down are
// ignored: from row 0, -1 gives -1, which is out of range.
void DlgListaCampi::sposta(int passo)
{
    const QModelIndex corrente = lista->currentIndex();
    QStandardItem* item = model->itemFromIndex(corrente);
    if (!lista->selectionModel()->hasSelection() || !item)
        return;
    const int ncd = item->data(RuoloNcd).toInt();
    const int riga = corrente.row();
    const int verso = riga + passo;
    if (ncd <= 0 || verso < 0 || verso >= model->rowCount())
        return;
    // Puts deleted columns behind the listed ones, so that a row number equals a position in the
    // copy and verso can be used as one.
    syncOrderFromList();
    colonne.SetPosizione(ncd, verso);
    AggiornaDatiDlg();
    selectNcd(ncd);
}

void DlgListaCampi::SpostaSu()
{
    sposta(-1);
}

void DlgListaCampi::SpostaGiu()
{
    sposta(1);
}

// The new column lives in a local value until the dialog is accepted and both names pass.
// Cancelling therefore adds nothing, though the edits stored by the first step remain.
void DlgListaCampi::AggiungiCampo()
{
    if (!SalvaCampo())
        return;
    // Before the current column; appended when none is current.
    int posizione = -1;
    if (QStandardItem* item = model->itemFromIndex(lista->currentIndex())) {
        syncOrderFromList();
        // Read after the order has been synchronised. Inserting at the current column's own
        // position puts the new one in front of it.
        posizione = colonne.GetPosizioneInLista(item->data(RuoloNcd).toInt());
    }
    const int ncd = colonne.GetNuovoNcd();
    // Zero means that no number could be given, so no column is added.
    if (ncd == 0) {
        CSystem::MessageBeep(0);
        return;
    }
    const QString base = tr("NewColumn");
    QString nome = base;
    // Tries NewColumn, then NewColumn1, NewColumn2 and so on until a name is accepted.
    for (int n = 1; !colonne.NomeNuovoCampoValido(nome, ncd); ++n)
        nome = base + QString::number(n);
    TipoColonna nuova(nome, ncd, TipoDefCampo(TVC_TESTO), 0);
    DlgNuovoCampo dialogo(nuova, colonne, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The names are tested again because the user can change them in the dialog; the test above
    // covered only the suggested one.
    if (!colonne.NomeNuovoCampoValido(nuova.GetNomeCampo(), ncd)) {
        postMessage(tr("Name is empty or already exists"));
        return;
    }
    if (!colonne.NomeNuovoCampoXMLValido(nuova.GetNomeCampoXML(), ncd)) {
        postMessage(tr("Name Xml is empty or already exists"));
        return;
    }
    colonne.ColonnaInsertAt(nuova, posizione);
    AggiornaDatiDlg();
    selectNcd(ncd);
}

// The column is not removed from the copy but replaced by a marked one that is hidden and has
// dashes for names. System columns are refused here as well, beyond the button being disabled.
void DlgListaCampi::CancellaCampo()
{
    if (campo.GetNrCampoDati() <= 0 || !colonne.NcdExist(campo.GetNrCampoDati()))
        return;
    if (campo.IsDiSistema()) {
        postMessage(tr("System column: cannot delete"));
        return;
    }
    // Read before the refill, which loses the current row.
    int riga = lista->currentIndex().row();
    TipoColonna cancellata = campo;
    cancellata.SetCancellata(true);
    cancellata.SetNomeCampo(QStringLiteral("- - - -"));
    cancellata.SetNomeCampoXML(QStringLiteral("- - - -"));
    cancellata.SetVisible(false);
    colonne.ColonnaReplace(cancellata, false);
    // What was typed for the deleted column goes with it.
    showNoColumn();
    // The pages have to be blank by now: with edits still pending, the selection below would save
    // them and write the column back without its deleted mark.
    AggiornaDatiDlg();
    syncOrderFromList();
    // Keeps the selection on the same row, or on the last one: after deleting row 2 of three rows,
    // row 1 is selected. With no rows left the value becomes -1 and the pages stay blank.
    if (riga >= model->rowCount())
        riga = model->rowCount() - 1;
    if (riga >= 0)
        lista->setCurrentIndex(model->index(riga, 0));
}
