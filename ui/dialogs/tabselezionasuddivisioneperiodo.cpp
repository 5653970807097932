/*
 * Lets the user choose how a report is split into columns and keeps the caller's record in step.
 * The constructor fills the combo models, connects the controls and shows the record; after that
 * each slot writes its own field into parametri and emits suddivisioneChanged(). The header kind
 * is the exception: it stays in its combo box until LeggiDatiDialog. Picking a segment level
 * rebuilds the check list through CaricaListaSegmenti, and ticks travel through
 * ListaSegmentiChanged to SalvaListaSegmenti, which reads the level from the title combo box, so
 * that box must be current before the list is saved.
 */
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"

#include "base/tables/tipocampoconparti.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/report/styletext.h"
#include "kivapp/contbase/tipocontibase.h"

#include "ui_tabselezionasuddivisioneperiodo.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

#include <list>

namespace {

// Key of the alternate text entry. It must equal the entry's position in
// CreaListaTipiIntestazioneSegmento, which numbers its entries 0, 1, 2 as it adds them.
constexpr int intestazioneAltText = 2;

// The box shows column 1, the text; slots get the key of a row through kivGetKey. The model
// belongs to parent, so nobody deletes it by hand.
KivPairModel* attachModel(QComboBox* box, QObject* parent)
{
    auto* model = new KivPairModel(parent);
    box->setModel(model);
    box->setModelColumn(1);
    return model;
}

// The segments (or, with kind 7, the level titles) of the accounts table and
// then of the categories table, in account order.
ClasseListaConti segmentsOf(const ContBase* cont, QSet<int> kinds, int livello = 0)
{
    ClasseListaConti lista;
    // Without an accounting file the list is empty, so the combo boxes built from it get no
    // segments or titles.
    if (!cont)
        return lista;
    ClasseListaConti::ParamAddConti scelta;
    scelta.insertTab = false;
    scelta.kinds = std::move(kinds);
    // Level 0 sets no level filter: segments of every level come back.
    if (livello > 0)
        scelta.segmentLevels = { livello };
    lista.AddConti(cont->tabConti, scelta);
    lista.AddConti(cont->tabCategorie, scelta);
    // The two tables are added one after the other, so only this sort mixes accounts and
    // categories into one order.
    lista.SortPerNumeroConto();
    return lista;
}

// Turns account entries into key and text pairs for a KivPairModel: the account id becomes the key
// and the text goes into field 3, the same field the header kinds use. With withEmptyFirst a blank
// entry comes first, so that the user can pick no segment at all.
ListaContCampo keysAndTexts(const ClasseListaConti& lista, bool withEmptyFirst)
{
    ListaContCampo out;
    if (withEmptyFirst)
        out.AddContCampo(ContCampo());
    ContCampo voce;
    for (int i = 0; i < lista.entries.count(); ++i) {
        if (!lista.entries.GetContCampoAtIndex(i, voce))
            continue;
        ContCampo scelta;
        scelta.CampoDatiSet(
            ListaContCampo::NcdReturnValue, voce.CampoDatiGetString(ClasseListaConti::NcdId));
        scelta.CampoDatiSet(3, voce.CampoDatiGetString(ClasseListaConti::NcdTesto));
        out.AddContCampo(scelta);
    }
    return out;
}

// A key that is not in the model selects the first row, so a stored value that no longer exists
// still gives a selection. In an empty model row 0 does not exist and the combo box stays without
// a current row.
int rowOrFirst(const KivPairModel* model, const QString& chiave)
{
    const int riga = model->kivFindRowFromKey(chiave, KivPairModel::matchEqual);
    return riga >= 0 ? riga : 0;
}

} // namespace

TabSelezionaSuddivisionePeriodo::TabSelezionaSuddivisionePeriodo(
    ContBase* cont, CreaListaSerie_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabSelezionaSuddivisionePeriodo>())
    , cont(cont)
    , parametri(parametri)
    , chiaveSelezionaTutti(QStringLiteral("_selectAll_"))
{
    ui->setupUi(this);

    // The models are filled before the signals are connected further down, so filling them cannot
    // write first-row values into the caller's record.
    modelloPeriodi = attachModel(ui->suddivisionicomboBox, this);
    modelloPeriodi->kivFill(CreaListaSerie_Parametri::CreaListaPeriodi());
    modelloSingoloSegmento = attachModel(ui->singoloSegmentoComboBox, this);
    CreaListaSingoloSegmento();
    modelloTitoli = attachModel(ui->titoliSegmentiComboBox, this);
    CreaListaTitoliSegmenti();
    modelloIntestazioni = attachModel(ui->intestazioneSegmentiComboBox, this);
    CreaListaTipiIntestazioneSegmento();
    // No slot is connected to the header box, so selecting a row in it leaves the record alone.
    selectHeaderKind();

    modelloSegmenti = new QStandardItemModel(ui->segmentiListView);
    ui->segmentiListView->setModel(modelloSegmenti);
    ui->segmentiListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->segmentiListView->setSelectionBehavior(QAbstractItemView::SelectRows);

    // A split by segments needs at least one level title; without one the choice is disabled.
    const bool conTitoli = modelloTitoli->rowCount() > 0;
    ui->suddivisioneSegmentiRadioButton->setEnabled(conTitoli);
    showSegmentControls(conTitoli);

    // The radio buttons use clicked, which only a user action emits, not setChecked. Showing a
    // record therefore does not count as a new choice.
    connect(ui->suddivisioneNessunaRadioButton, &QRadioButton::clicked, this,
        &TabSelezionaSuddivisionePeriodo::CmSuddivisione_Nessuna);
    connect(ui->suddivisionePeriodoRadioButton, &QRadioButton::clicked, this,
        &TabSelezionaSuddivisionePeriodo::CmSuddivisione_Periodo);
    connect(ui->suddivisioneSegmentiRadioButton, &QRadioButton::clicked, this,
        &TabSelezionaSuddivisionePeriodo::CmSuddivisione_Segmenti);
    connect(ui->suddivisionicomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabSelezionaSuddivisionePeriodo::CmSuddivisione);
    connect(ui->singoloSegmentoComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabSelezionaSuddivisionePeriodo::CmSingoloSegmento);
    connect(ui->titoliSegmentiComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabSelezionaSuddivisionePeriodo::CmSegmentiTitoli);
    connect(ui->conColonnaTotaleCheckBox, &QCheckBox::toggled, this,
        &TabSelezionaSuddivisionePeriodo::CmConColTotale);
    connect(ui->periodoAnnoCompletocheckBox, &QCheckBox::toggled, this,
        &TabSelezionaSuddivisionePeriodo::CmAnnoCompleto);
    connect(ui->conTotaleSegCheckBox, &QCheckBox::toggled, this,
        &TabSelezionaSuddivisionePeriodo::CmConColTotaleSegmenti);
    connect(ui->maxNrPeriodiLineEdit, &QLineEdit::textChanged, this,
        &TabSelezionaSuddivisionePeriodo::CmMaxPeriodi);
    connect(modelloSegmenti, &QStandardItemModel::itemChanged, this,
        &TabSelezionaSuddivisionePeriodo::ListaSegmentiChanged);

    // The qualified name makes it plain that no override in a derived class runs from the
    // constructor.
    TabSelezionaSuddivisionePeriodo::AggiornaDatiDialog();
    // currentIndexChanged fires only when the row really changes. If the record's level is already
    // the current row, AggiornaDatiDialog triggers nothing and the segment list would stay empty
    // without this call.
    CmSegmentiTitoli();
}

// Defined here, where the Ui class is complete: the unique_ptr in the header knows only its
// forward declaration and could not delete it.
TabSelezionaSuddivisionePeriodo::~TabSelezionaSuddivisionePeriodo() = default;

// Segments of all levels, with the blank entry first.
void TabSelezionaSuddivisionePeriodo::CreaListaSingoloSegmento()
{
    modelloSingoloSegmento->kivFill(keysAndTexts(
        segmentsOf(cont, { TipoContiBase::SEGMENTO, TipoContiBase::SEGMENTO_VUOTO }), true));
}

// The keys are the titles' ids. showRecord looks them up as a run of colons, so level 2 is found
// under "::".
void TabSelezionaSuddivisionePeriodo::CreaListaTitoliSegmenti()
{
    modelloTitoli->kivFill(keysAndTexts(segmentsOf(cont, { TipoContiBase::SOLO_DUEPUNTI }), false));
}

// Keys are the positions 0, 1 and 2, because count() is read before each entry is added. The same
// numbers are stored in parametri.intestazioneSegmenti, so changing the order here changes the
// meaning of stored records.
void TabSelezionaSuddivisionePeriodo::CreaListaTipiIntestazioneSegmento()
{
    ListaContCampo lista;
    for (const StyleText::TextId testo : { StyleText::SEGMENT_HEADER_CODE,
             StyleText::SEGMENT_HEADER_DESCRIPTION, StyleText::SEGMENT_HEADER_ALTTEXT }) {
        ContCampo voce;
        voce.CampoDatiSetInt(ListaContCampo::NcdReturnValue, lista.count());
        voce.CampoDatiSet(3, StyleText(testo, -1).translate(nullptr));
        lista.AddContCampo(voce);
    }
    modelloIntestazioni->kivFill(lista);
}

// Fills the list again before removing the entry, so the row to remove is there on a repeated call
// too.
void TabSelezionaSuddivisionePeriodo::CreaListaTipiIntestazioneSegmentoSenzaAltText()
{
    CreaListaTipiIntestazioneSegmento();
    modelloIntestazioni->kivRemovePair(
        modelloIntestazioni->kivFindRowFromKey(QString::number(intestazioneAltText)));
    // A record that holds 2 no longer finds its row and falls back to the first one;
    // LeggiDatiDialog then stores 0.
    selectHeaderKind();
}

void TabSelezionaSuddivisionePeriodo::selectHeaderKind()
{
    ui->intestazioneSegmentiComboBox->setCurrentIndex(
        rowOrFirst(modelloIntestazioni, QString::number(parametri.intestazioneSegmenti)));
}

void TabSelezionaSuddivisionePeriodo::AggiornaDatiDialog()
{
    showRecord();
    // A record read in from another favourite brings its own header kind:
    // OK must not store the one of the record shown before over it.
    selectHeaderKind();
}

// The record in the controls, the header kind left as the user chose it.
void TabSelezionaSuddivisionePeriodo::showRecord()
{
    {
        // The check boxes' toggled signals would write to the record and emit
        // suddivisioneChanged() while the record is only being shown. The combo boxes and the line
        // edit are not blocked: their slots run whenever their content changes here.
        const QSignalBlocker nessuna(ui->suddivisioneNessunaRadioButton);
        const QSignalBlocker periodo(ui->suddivisionePeriodoRadioButton);
        const QSignalBlocker segmenti(ui->suddivisioneSegmentiRadioButton);
        const QSignalBlocker totale(ui->conColonnaTotaleCheckBox);
        const QSignalBlocker anno(ui->periodoAnnoCompletocheckBox);
        const QSignalBlocker totaleSegmenti(ui->conTotaleSegCheckBox);
        setTipoSuddivisione(parametri.tipoSuddivisione);
        ui->suddivisionicomboBox->setCurrentIndex(
            rowOrFirst(modelloPeriodi, QString::number(parametri.contiPeriodiNrMesi)));
        ui->singoloSegmentoComboBox->setCurrentIndex(
            rowOrFirst(modelloSingoloSegmento, parametri.csSegmentoPeriodi));
        ui->conColonnaTotaleCheckBox->setChecked(parametri.colonnaTotalePeriodi);
        ui->periodoAnnoCompletocheckBox->setChecked(parametri.periodiAnnoCompleto);
        ui->maxNrPeriodiLineEdit->setText(QString::number(parametri.maxNrPeriodi));
        // A negative level counts as 0, which gives an empty key. Level 3 gives ":::". If no title
        // has the key, the first title is selected.
        const int livello = qMax(parametri.nrLivelloSegmento, 0);
        // A change of row here runs CmSegmentiTitoli, which reloads the segment list for the new
        // level.
        ui->titoliSegmentiComboBox->setCurrentIndex(
            rowOrFirst(modelloTitoli, QString(livello, QLatin1Char(':'))));
        ui->conTotaleSegCheckBox->setChecked(parametri.colonnaTotaleSegmenti);
    }
    // Visibility of the full-year box depends on the period as well as on the kind of subdivision,
    // so it is set separately from the other period controls.
    AbilitaPeriodoAnnoCompleto();
}

// Only sets the controls; the record is written by the click slots. Any value other than 1 or 2 is
// shown as no subdivision, with both groups of controls hidden.
void TabSelezionaSuddivisionePeriodo::setTipoSuddivisione(int tipo)
{
    switch (tipo) {
    case 1:
        ui->suddivisionePeriodoRadioButton->setChecked(true);
        break;
    case 2:
        ui->suddivisioneSegmentiRadioButton->setChecked(true);
        break;
    default:
        ui->suddivisioneNessunaRadioButton->setChecked(true);
        break;
    }
    showPeriodControls(tipo == 1);
    showSegmentControls(tipo == 2);
}

void TabSelezionaSuddivisionePeriodo::showPeriodControls(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*> { ui->suddivisionicomboBox,
             ui->conColonnaTotaleCheckBox, ui->maxNrPeriodiLabel, ui->maxNrPeriodiLineEdit,
             ui->segmentiLabel, ui->singoloSegmentoComboBox })
        w->setVisible(show);
}

void TabSelezionaSuddivisionePeriodo::showSegmentControls(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*> { ui->titoliSegmentiComboBox,
             ui->segmentiListView, ui->conTotaleSegCheckBox, ui->intestazioneSegmentiLabel,
             ui->intestazioneSegmentiComboBox })
        w->setVisible(show);
}

// Only the header kind is left to store, the slots having written the rest as it changed.
bool TabSelezionaSuddivisionePeriodo::LeggiDatiDialog()
{
    parametri.intestazioneSegmenti
        = modelloIntestazioni->kivGetKey(ui->intestazioneSegmentiComboBox->currentIndex()).toInt();
    return true;
}

// Full years can be chosen only for a split by period over the whole period. Hiding the box leaves
// periodiAnnoCompleto as it was, so the tick is back when the box reappears.
void TabSelezionaSuddivisionePeriodo::AbilitaPeriodoAnnoCompleto()
{
    ui->periodoAnnoCompletocheckBox->setVisible(
        parametri.tipoSuddivisione == 1 && !parametri.periodo.periodoSpecificato);
}

void TabSelezionaSuddivisionePeriodo::CmSuddivisione_Nessuna(bool)
{
    parametri.tipoSuddivisione = 0;
    // showRecord and not AggiornaDatiDialog: the header kind picked by the user is not in the
    // record yet, and selecting the stored one again would lose it.
    showRecord();
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmSuddivisione_Periodo(bool)
{
    parametri.tipoSuddivisione = 1;
    showRecord();
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmSuddivisione_Segmenti(bool)
{
    parametri.tipoSuddivisione = 2;
    showRecord();
    emit suddivisioneChanged();
}

// The key is a number written as text, so a row with key "3" stores 3.
void TabSelezionaSuddivisionePeriodo::CmSuddivisione()
{
    parametri.contiPeriodiNrMesi
        = modelloPeriodi->kivGetKey(ui->suddivisionicomboBox->currentIndex()).toInt();
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmSingoloSegmento()
{
    parametri.csSegmentoPeriodi
        = modelloSingoloSegmento->kivGetKey(ui->singoloSegmentoComboBox->currentIndex());
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmSegmentiTitoli()
{
    // With no current title the stored level and the segment list stay as they are.
    if (ui->titoliSegmentiComboBox->currentIndex() < 0)
        return;
    parametri.nrLivelloSegmento = currentTitleLevel();
    // Runs after the box has its new row, because saving the ticks asks the box for the level.
    // Loading may already emit suddivisioneChanged(), so listeners must cope with a second signal
    // for one change.
    CaricaListaSegmenti(parametri.nrLivelloSegmento);
    emit suddivisioneChanged();
}

// Returns 0 when no title is selected; SalvaListaSegmenti takes that as nothing to save.
int TabSelezionaSuddivisionePeriodo::currentTitleLevel() const
{
    const int riga = ui->titoliSegmentiComboBox->currentIndex();
    if (riga < 0)
        return 0;
    return TipoContiBase::GetNrLivelloSegmento(modelloTitoli->kivGetKey(riga));
}

void TabSelezionaSuddivisionePeriodo::CmAnnoCompleto(bool checked)
{
    parametri.periodiAnnoCompleto = checked;
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmConColTotale(bool checked)
{
    parametri.colonnaTotalePeriodi = checked;
    emit suddivisioneChanged();
}

void TabSelezionaSuddivisionePeriodo::CmConColTotaleSegmenti(bool checked)
{
    parametri.colonnaTotaleSegmenti = checked;
    emit suddivisioneChanged();
}

// Runs at every keystroke. Empty or non-numeric text converts to 0, so clearing the field stores
// 0.
void TabSelezionaSuddivisionePeriodo::CmMaxPeriodi(const QString& text)
{
    parametri.maxNrPeriodi = text.toInt(nullptr, 10);
    emit suddivisioneChanged();
}

// Rebuilds the check list for one level, with "(Select all)" in row 0. Ticks come from the
// record's pairs of level and segment id, unless the level counts as fully selected: then every
// row is ticked and the record is updated to match.
void TabSelezionaSuddivisionePeriodo::CaricaListaSegmenti(int nrLivelloSegmento)
{
    QStandardItem* selezionaTutti = nullptr;
    {
        // Without the blocker, setting the "(Select all)" state below would call
        // ListaSegmentiChanged through itemChanged. That slot treats a partial state as not
        // checked and would untick every segment just loaded.
        const QSignalBlocker quiet(modelloSegmenti);
        modelloSegmenti->clear();
        if (!cont || !cont->tabConti || nrLivelloSegmento < 1)
            return;
        const ClasseListaConti lista = segmentsOf(
            cont, { TipoContiBase::SEGMENTO, TipoContiBase::SEGMENTO_VUOTO }, nrLivelloSegmento);
        // The ids are walked in step with the entries: the n-th id belongs to the n-th entry. The
        // loop ends with the shorter of the two.
        std::list<QString> ids;
        lista.GetAsLista(ids, QStringLiteral(":"));
        const QString livello = QString::number(nrLivelloSegmento);
        int spuntati = 0;
        auto id = ids.cbegin();
        ContCampo voce;
        for (int i = 0; i < lista.entries.count() && id != ids.cend(); ++i, ++id) {
            lista.entries.GetContCampoAtIndex(i, voce);
            const QString descrizione = voce.CampoDatiGetString(ClasseListaConti::NcdDescrizione);
            // The empty segment has an empty id, which would show as nothing, so a symbol stands
            // in the text. The item data keeps the real, empty id, which is what the record
            // stores.
            const QString mostrato
                = id->isEmpty() ? QString(TipoCampoConParti::EmptyAccountSymbol) : *id;
            auto* item = new QStandardItem(mostrato + QLatin1Char(' ') + descrizione);
            item->setData(livello, RuoloLivello);
            item->setData(*id, RuoloSegmento);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
                | Qt::ItemIsUserCheckable);
            // Pairs hold the level as text, for example {"2", "A"}, so the same id at another
            // level is not mistaken for this one.
            const bool spuntato = parametri.listaSegmenti.count({ livello, *id }) > 0;
            item->setCheckState(spuntato ? Qt::Checked : Qt::Unchecked);
            spuntati += spuntato ? 1 : 0;
            modelloSegmenti->appendRow(item);
        }
        selezionaTutti = new QStandardItem(tr("(Select all)"));
        selezionaTutti->setData(livello, RuoloLivello);
        selezionaTutti->setData(chiaveSelezionaTutti, RuoloSegmento);
        selezionaTutti->setFlags(
            Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        modelloSegmenti->insertRow(0, selezionaTutti);
        // Three cases: no entry for the level or an entry of true selects everything, so a level
        // seen for the first time starts fully ticked. Only false keeps the single ticks, and the
        // row then shows a partial state if at least one segment is ticked.
        const auto tutti = parametri.listaSelezionaTuttiSegmenti.constFind(nrLivelloSegmento);
        if (tutti != parametri.listaSelezionaTuttiSegmenti.cend() && !tutti.value()) {
            selezionaTutti->setCheckState(spuntati > 0 ? Qt::PartiallyChecked : Qt::Unchecked);
            return;
        }
        selezionaTutti->setCheckState(Qt::Checked);
    }
    // The model's signals were blocked when the state was set, so the slot is called directly. It
    // ticks all rows and saves them, which also takes in segments the record did not list before.
    ListaSegmentiChanged(selezionaTutti);
}

// Keeps "(Select all)" and the single rows consistent, then saves. A null item changes no tick but
// still saves and emits.
void TabSelezionaSuddivisionePeriodo::ListaSegmentiChanged(QStandardItem* item)
{
    if (item) {
        // setCheckState emits itemChanged, which would enter this slot again for each row it
        // touches.
        const QSignalBlocker quiet(modelloSegmenti);
        const int livello = item->data(RuoloLivello).toInt();
        QStandardItem* selezionaTutti = nullptr;
        for (int r = 0; r < modelloSegmenti->rowCount(); ++r)
            if (modelloSegmenti->item(r)->data(RuoloSegmento).toString() == chiaveSelezionaTutti)
                selezionaTutti = modelloSegmenti->item(r);
        if (item == selezionaTutti) {
            // Only a full check ticks the rows; unchecked and partial both clear them.
            const bool tutti = item->checkState() == Qt::Checked;
            for (int r = 0; r < modelloSegmenti->rowCount(); ++r)
                modelloSegmenti->item(r)->setCheckState(tutti ? Qt::Checked : Qt::Unchecked);
            parametri.listaSelezionaTuttiSegmenti.insert(livello, tutti);
        } else {
            int segmenti = 0;
            int spuntati = 0;
            for (int r = 0; r < modelloSegmenti->rowCount(); ++r) {
                const QStandardItem* riga = modelloSegmenti->item(r);
                if (riga == selezionaTutti)
                    continue;
                ++segmenti;
                spuntati += riga->checkState() == Qt::Checked ? 1 : 0;
            }
            // With 3 segments and 2 ticked, 2 == 3 is false: the row becomes partial and false is
            // stored for the level, so the next load keeps the single ticks.
            const bool tutti = spuntati == segmenti;
            if (selezionaTutti)
                selezionaTutti->setCheckState(tutti ? Qt::Checked
                        : spuntati > 0              ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
            parametri.listaSelezionaTuttiSegmenti.insert(livello, tutti);
        }
    }
    // Comes after the rows are settled, since saving reads their final states.
    SalvaListaSegmenti();
    emit suddivisioneChanged();
}

// Replaces the record's pairs of the current level and carries over those of other levels, so
// ticks survive a switch between levels. Pairs of this level with no row in the list are dropped.
void TabSelezionaSuddivisionePeriodo::SalvaListaSegmenti()
{
    const int livello = currentTitleLevel();
    if (livello == 0)
        return;
    std::set<std::pair<QString, QString>> nuova;
    for (const auto& coppia : parametri.listaSegmenti)
        if (coppia.first.toInt() != livello)
            nuova.insert(coppia);
    const QString testoLivello = QString::number(livello);
    for (int r = 0; r < modelloSegmenti->rowCount(); ++r) {
        const QStandardItem* riga = modelloSegmenti->item(r);
        const QString chiave = riga->data(RuoloSegmento).toString();
        // The "(Select all)" row is no segment and is left out. The level check skips rows still
        // loaded for another level, which would otherwise be stored under the wrong one.
        if (riga->checkState() == Qt::Checked && chiave != chiaveSelezionaTutti
            && riga->data(RuoloLivello).toString() == testoLivello)
            nuova.insert({ testoLivello, chiave });
    }
    parametri.listaSegmenti = std::move(nuova);
}
