/*
 * Lets the user choose between a report built from the tree of sections and one laid out by an
 * external file, and edit the options of the tree's rows. Selecting a row sets corrente and fills
 * the item box; a change there goes through the tree model, whose dataChanged signal refreshes the
 * box and the hidden rows. The report type is written to opzioni on the click, while the file
 * name, grouping column and missing-grouping flag wait for LeggiDatiDialog. The external choice is
 * offered only for a ContBase whose IsDoppia is true.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"

#include "base/document/kivcartella.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Written by LeggiDatiDialog when the combo's text names no known column. It lies inside the 1013
// to 1017 range that AggiornaListaCampi accepts.
constexpr int NcdRaggruppamentoDefault = 1015;
// The tipoReportContabile value for the external file; the page writes 0 for the accounts table.
constexpr int TipoEsterno = 2;

// The row parameters have three states; undefined counts as false, so an option not yet set shows
// an empty box.
bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

} // namespace

TabDoppiabaseStampaSezioniJC::TabDoppiabaseStampaSezioniJC(ContBase* contBase,
    ReportBilancioPerGruppi_Parametri& opzioni, IReportItem* root, QWidget* parent)
    : TabWidgetBase(parent)
    , contBase(contBase)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaSezioniJC"));
    setWindowTitle(tr("Rows"));
    reportAccountsRadioButton = new QRadioButton(tr("&As on Accounts table"), this);
    reportAccountsRadioButton->setObjectName(QStringLiteral("reportAccountsRadioButton"));
    sectionListtreeView = new QTreeView(this);
    sectionListtreeView->setObjectName(QStringLiteral("sectionListtreeView"));
    sectionListtreeView->setAlternatingRowColors(true);
    itemGroupBox = new QGroupBox(tr("Current item"), this);
    itemGroupBox->setObjectName(QStringLiteral("itemGroupBox"));
    auto box = [this](const char* nome, const QString& testo) {
        auto* c = new QCheckBox(testo, itemGroupBox);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    hideSectionCheckBox = box("hideSectionCheckBox", tr("Hide &section"));
    hideChildsCheckBox = box("hideChildsCheckBox", tr("Hide &child rows"));
    hideRowCheckBox = box("hideRowCheckBox", tr("Hide current &row"));
    rowShowAsAccountCheckBox = box("rowShowAsAccountCheckBox", tr("Sho&w as account"));
    newPageCheckBox = box("newPageCheckBox", tr("Start on new &page"));
    altTextLabel = new QLabel(tr("&Alternative text"), itemGroupBox);
    altTextLabel->setObjectName(QStringLiteral("altTextLabel"));
    altTextLineEdit = new QLineEdit(itemGroupBox);
    altTextLineEdit->setObjectName(QStringLiteral("altTextLineEdit"));
    altTextLabel->setBuddy(altTextLineEdit);
    sectionPercRefLabel = new QLabel(tr("Gr&oup for % calculation (%)"), itemGroupBox);
    sectionPercRefLabel->setObjectName(QStringLiteral("sectionPercRefLabel"));
    sectionPercRefComboBox = new QComboBox(itemGroupBox);
    sectionPercRefComboBox->setObjectName(QStringLiteral("sectionPercRefComboBox"));
    sectionPercRefLabel->setBuddy(sectionPercRefComboBox);
    reportExternalRadioButton = new QRadioButton(tr("&External accounting report"), this);
    reportExternalRadioButton->setObjectName(QStringLiteral("reportExternalRadioButton"));
    fileProspettoLabel = new QLabel(tr("File &Report"), this);
    fileProspettoLabel->setObjectName(QStringLiteral("fileProspettoLabel"));
    fileProspettoLineEdit = lineEdit("fileProspettoLineEdit");
    fileProspettoLabel->setBuddy(fileProspettoLineEdit);
    fileProspettoButton = new QPushButton(tr("&Browse"), this);
    fileProspettoButton->setObjectName(QStringLiteral("fileProspettoButton"));
    ncdLabel = new QLabel(tr("Grouping column"), this);
    ncdLabel->setObjectName(QStringLiteral("ncdLabel"));
    ncdContiComboBox = new QComboBox(this);
    ncdContiComboBox->setObjectName(QStringLiteral("ncdContiComboBox"));
    ncdLabel->setBuddy(ncdContiComboBox);
    mancaRagrCheckBox = checkBox("mancaRagrCheckBox", tr("S&ignal missing grouping"));
    modelloRaggruppamento = new QStringListModel(this);
    ncdContiComboBox->setModel(modelloRaggruppamento);

    auto* itemLayout = new QGridLayout(itemGroupBox);
    itemLayout->addWidget(hideSectionCheckBox, 0, 0);
    itemLayout->addWidget(hideChildsCheckBox, 0, 1);
    itemLayout->addWidget(hideRowCheckBox, 1, 0);
    itemLayout->addWidget(rowShowAsAccountCheckBox, 1, 1);
    itemLayout->addWidget(newPageCheckBox, 2, 0);
    itemLayout->addWidget(altTextLabel, 3, 0);
    itemLayout->addWidget(altTextLineEdit, 3, 1);
    itemLayout->addWidget(sectionPercRefLabel, 4, 0);
    itemLayout->addWidget(sectionPercRefComboBox, 4, 1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileProspettoLabel);
    fileRow->addWidget(fileProspettoLineEdit);
    fileRow->addWidget(fileProspettoButton);
    auto* ncdRow = new QHBoxLayout;
    ncdRow->addWidget(ncdLabel);
    ncdRow->addWidget(ncdContiComboBox);
    ncdRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportAccountsRadioButton);
    layout->addWidget(sectionListtreeView, 1);
    layout->addWidget(itemGroupBox);
    layout->addWidget(reportExternalRadioButton);
    layout->addLayout(fileRow);
    layout->addLayout(ncdRow);
    layout->addWidget(mancaRagrCheckBox);

    mancaRagrCheckBox->setChecked(opzioni.segnalaMancaRagrReportContabile);
    // The two radio buttons share a parent, so Qt keeps them exclusive: this is the default, and
    // checking the external one below clears it.
    reportAccountsRadioButton->setChecked(true);
    if (contBase && contBase->IsDoppia()) {
        reportExternalRadioButton->setEnabled(true);
        reportExternalRadioButton->setVisible(true);
        // Fills colonneConti and the combo's names, which the lookups below search, so it has to
        // come first.
        AggiornaListaCampi();
        const int ncd = opzioni.ncdRaggruppamentoReportContabile;
        // The stored column number is turned into a name and the name into a combo row. A number
        // missing from colonneConti, or a column the list does not offer, gives -1 and falls back
        // to the first row.
        const QString nome = colonneConti.NcdExist(ncd)
            ? colonneConti.GetColonnaByNcd(ncd).GetNomeCampo()
            : QString();
        const int riga = nome.isEmpty() ? -1 : modelloRaggruppamento->stringList().indexOf(nome);
        ncdContiComboBox->setCurrentIndex(riga < 0 ? 0 : riga);
        fileProspettoLineEdit->setText(opzioni.csNomeFileReportContabile);
        if (opzioni.tipoReportContabile == TipoEsterno)
            reportExternalRadioButton->setChecked(true);
        connect(reportAccountsRadioButton, &QRadioButton::clicked, this,
            &TabDoppiabaseStampaSezioniJC::EvClicked_ExternalReport);
        connect(reportExternalRadioButton, &QRadioButton::clicked, this,
            &TabDoppiabaseStampaSezioniJC::EvClicked_ExternalReport);
        connect(fileProspettoButton, &QPushButton::clicked, this,
            &TabDoppiabaseStampaSezioniJC::CmdButtonSfoglia);
    } else {
        reportExternalRadioButton->setEnabled(false);
        reportExternalRadioButton->setVisible(false);
        // Where the external choice is not offered, a stored external type is put back to the
        // accounts table at once, without waiting for OK.
        if (opzioni.tipoReportContabile == TipoEsterno) {
            opzioni.usaReportContabile = false;
            opzioni.tipoReportContabile = 0;
        }
    }

    modello = new ReportSezioniModelIndex(
        root ? root->Parametri() : nullptr, root, sectionListtreeView);
    sectionListtreeView->setModel(modello);
    sectionListtreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // setModel gives the view a new selection model, so this connection can only be made after it.
    connect(sectionListtreeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TabDoppiabaseStampaSezioniJC::EvSelChange_TreeItem);
    // The boxes use clicked and the text uses textEdited, which fire for the user but not for
    // setChecked or setText. Refreshing the item box therefore does not write back into the model.
    connect(hideSectionCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaSezioniJC::EvClicked_HideSection);
    connect(hideChildsCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaSezioniJC::EvClicked_HideChilds);
    connect(hideRowCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaSezioniJC::EvClicked_HideRow);
    connect(newPageCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaSezioniJC::EvClicked_NewPage);
    connect(rowShowAsAccountCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaSezioniJC::EvClicked_GroupShowAsAccount);
    connect(sectionPercRefComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabDoppiabaseStampaSezioniJC::EvSelChange_PercRef);
    connect(altTextLineEdit, &QLineEdit::textEdited, this,
        &TabDoppiabaseStampaSezioniJC::EvChange_AltText);
    // After a reset the old indexes are invalid, so expansion, hidden rows and the current row are
    // set up again from the start.
    connect(modello, &QAbstractItemModel::modelReset, this,
        &TabDoppiabaseStampaSezioniJC::AggiornaDatiDialog);
    connect(modello, &QAbstractItemModel::dataChanged, this,
        &TabDoppiabaseStampaSezioniJC::AggiornaDatiDialogItem);
    // A changed option can affect rows further down, so the changed rows are walked again together
    // with their descendants.
    connect(modello, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& a, const QModelIndex& b) { AggiornaRigheNascoste(a, b); });
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaSezioniJC::AggiornaListaCampi()
{
    if (contBase && contBase->tabConti)
        colonneConti = contBase->tabConti->GetVisteList().GetListaCampi();
    QStringList nomi;
    for (int i = 0; i < colonneConti.length(); ++i) {
        const TipoColonna c = colonneConti.GetColonnaAtPosition(i);
        const int ncd = c.GetNrCampoDati();
        // Offers the columns numbered 1013 to 1017 and, above 4096, those of type TVC_TESTO. So
        // 1015 passes, 1018 and 4096 do not, and 4097 passes only with that type.
        const bool raggruppamento
            = (ncd >= 1013 && ncd <= 1017) || (ncd > 4096 && c.GetDefCampo().tipo == TVC_TESTO);
        if (raggruppamento && !c.GetNomeCampo().isEmpty())
            nomi << c.GetNomeCampo();
    }
    // The combo holds names alone, and LeggiDatiDialog finds the number again by name; a column
    // without a name could not be found, so the loop leaves it out.
    modelloRaggruppamento->setStringList(nomi);
}

// Turns a span of the tree into the column 0 indexes of its rows. An invalid corner stands for the
// whole tree and gives the top-level rows; with both valid, rows 2 to 4 give three indexes under
// topLeft's parent. Descending to the children is left to espandi and nascondi.
QList<QModelIndex> TabDoppiabaseStampaSezioniJC::range(
    const QModelIndex& topLeft, const QModelIndex& bottomRight) const
{
    QList<QModelIndex> indici;
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        for (int r = 0; r < modello->rowCount(QModelIndex()); ++r)
            indici << modello->index(r, 0, QModelIndex());
        return indici;
    }
    const QModelIndex parent = topLeft.parent();
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
        indici << modello->index(r, 0, parent);
    return indici;
}

void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialog()
{
    AggiornaVisualizzazione();
    AggiornaRigheNascoste();
    const QModelIndex primo = modello->index(0, 0, QModelIndex());
    // Selecting the first row runs EvSelChange_TreeItem through currentRowChanged. An empty tree
    // has no row to select, so the handler is called by hand to clear corrente.
    if (primo.isValid())
        sectionListtreeView->setCurrentIndex(primo);
    else
        EvSelChange_TreeItem(QModelIndex());
}

// Opens items of type 1 and goes on into their children; an item of another type is closed and its
// subtree is not visited. A type 2 section under a type 1 item thus shows as one closed line.
void TabDoppiabaseStampaSezioniJC::espandi(const QModelIndex& index)
{
    IReportItem* item = modello->reportItem(index);
    if (item && item->TipoItem() == 1) {
        sectionListtreeView->setExpanded(index, true);
        for (int r = 0; r < modello->rowCount(index); ++r)
            espandi(modello->index(r, 0, index));
    } else {
        sectionListtreeView->setExpanded(index, false);
    }
}

void TabDoppiabaseStampaSezioniJC::AggiornaVisualizzazione(
    const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    for (const QModelIndex& i : range(topLeft, bottomRight))
        espandi(i);
}

void TabDoppiabaseStampaSezioniJC::nascondi(const QModelIndex& index)
{
    const bool nascosta = modello->parentsEscludonoDaStampa(modello->reportItem(index));
    if (sectionListtreeView->isRowHidden(index.row(), index.parent()) != nascosta)
        sectionListtreeView->setRowHidden(index.row(), index.parent(), nascosta);
    // Children are walked even when the row itself is hidden, so their own state is right once it
    // is shown again.
    for (int r = 0; r < modello->rowCount(index); ++r)
        nascondi(modello->index(r, 0, index));
}

void TabDoppiabaseStampaSezioniJC::AggiornaRigheNascoste(
    const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    for (const QModelIndex& i : range(topLeft, bottomRight))
        nascondi(i);
}

void TabDoppiabaseStampaSezioniJC::EvSelChange_TreeItem(const QModelIndex& index)
{
    // corrente is a plain pointer to a report item, replaced at each change of row. An invalid
    // index makes it null, which the functions that fill the item box test for.
    corrente = index.isValid() ? modello->reportItem(index) : nullptr;
    AggiornaDatiDialogItem();
}

void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialogItem()
{
    if (corrente) {
        const int tipo = corrente->TipoItem();
        // Types 1 and 2 take the section path, the others the row path, where type 3 is a group.
        // Both paths fill the values first and then choose which options are visible for that
        // type.
        if (tipo == 1 || tipo == 2) {
            const QString struttura
                = corrente->Parametri() ? corrente->Parametri()->GetStruttura() : QString();
            itemGroupBox->setTitle(tr("Section ") + struttura + QStringLiteral(": ")
                + corrente->DescrizioneOriginale());
            AggiornaDatiDialogoSezione();
            VisualizzaControlsSezione();
        } else {
            if (tipo == 3)
                itemGroupBox->setTitle(tr("Group: ") + corrente->DescrizioneOriginale());
            else if (!corrente->Descrizione().isEmpty())
                itemGroupBox->setTitle(tr("Row: ") + corrente->DescrizioneOriginale());
            else
                itemGroupBox->setTitle(tr("Empty Row"));
            AggiornaDatiDialogoRiga();
            VisualizzaControlsRiga();
        }
    }
    // Runs on item changes too, because the item box and the tree are shown or hidden as a whole
    // according to the report type.
    VisualizzaControlsStampaAvanzata();
    AggiornaControlsStampaAvanzata();
}

void TabDoppiabaseStampaSezioniJC::mostraOpzioni()
{
    ParametriReport* p = corrente ? corrente->Parametri() : nullptr;
    if (!p)
        return;
    hideSectionCheckBox->setChecked(isTrue(p->EscludiSezione()));
    hideChildsCheckBox->setChecked(isTrue(p->EscludiFigli()));
    hideRowCheckBox->setChecked(isTrue(p->EscludiRiga()));
    newPageCheckBox->setChecked(isTrue(p->PageBreakBefore()));
    hideRowCheckBox->setEnabled(!isTrue(p->EscludiSezione()));
    // Typing must not be disturbed by the refresh each keystroke causes.
    if (!altTextLineEdit->hasFocus())
        altTextLineEdit->setText(p->Descrizione().Value());
}

void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialogoSezione()
{
    ParametriReport* p = corrente ? corrente->Parametri() : nullptr;
    if (!p)
        return;
    mostraOpzioni();
    // Swapping the model and setting the index would emit currentIndexChanged, and
    // EvSelChange_PercRef would then write a reference into the parameters while the section is
    // merely being displayed.
    const QSignalBlocker blocca(sectionPercRefComboBox);
    CreaListaGruppi();
    auto* nuovo = new KivPairModel(this);
    nuovo->kivFill(gruppiPercentuale);
    sectionPercRefComboBox->setModel(nuovo);
    sectionPercRefComboBox->setModelColumn(1);
    // The combo does not delete a model owned by the page, so the previous one is dropped here,
    // after the combo has been given the new one. Without this, each section visited would leave a
    // model behind until the page closes.
    if (modelloPercentuale)
        modelloPercentuale->deleteLater();
    modelloPercentuale = nuovo;
    const TriStateQString rif = p->RiferimentoPercSezione();
    int riga = 0;
    // An undefined reference or a negative search result selects row 0, the entry "Determined by
    // software"; -1 is used just for an empty list.
    if (rif.IsDefined())
        riga = qMax(0, nuovo->kivFindRowFromKey(rif.Value()));
    sectionPercRefComboBox->setCurrentIndex(nuovo->rowCount() > 0 ? riga : -1);
}

void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialogoRiga()
{
    ParametriReport* p = corrente ? corrente->Parametri() : nullptr;
    if (!p)
        return;
    mostraOpzioni();
    rowShowAsAccountCheckBox->setChecked(isTrue(p->GruppoParificatoAConto()));
}

// Collects the entries of the % combo: first the fixed one with code 0, then the groups that
// belong to the current section. The list stays empty when corrente is not a ReportItemSezione,
// and holds just the fixed entry when there is no contBase.
void TabDoppiabaseStampaSezioniJC::CreaListaGruppi()
{
    gruppiPercentuale = ListaContCampo();
    auto* sezione = dynamic_cast<ReportItemSezione*>(corrente);
    if (!sezione)
        return;
    ContCampo software;
    software.CampoDatiSet(1, QStringLiteral("0"));
    software.CampoDatiSet(3, tr("Determined by software"));
    gruppiPercentuale.AddContCampo(software);
    if (!contBase)
        return;
    ClasseListaConti gruppi;
    ClasseListaConti::ParamAddGruppi param;
    param.insertTab = false;
    param.withPrefix = false;
    if (contBase->tabConti)
        gruppi.AddGruppi(contBase->tabConti, param, false);
    if (contBase->tabCategorie)
        gruppi.AddGruppi(contBase->tabCategorie, param, true);
    for (int i = 0; i < gruppi.entries.count(); ++i) {
        ContCampo voce;
        gruppi.entries.GetContCampoAtIndex(i, voce);
        // The code passes through an integer before the comparison, so leading zeros drop out: 007
        // is looked up as 7.
        const QString codice = CStringNumero::ConvFromInt(voce.CampoDatiGetString(1).toInt());
        if (sezione->GruppoAppartieneSezione(codice))
            gruppiPercentuale.AddContCampo(voce);
    }
}

// Shows exactly the given widgets among the nine of the item box and hides the rest, so an empty
// list hides them all. A new option has to be added to this list too, or it would stay visible for
// every type of item.
void TabDoppiabaseStampaSezioniJC::mostraOpzioniVoce(const QList<QWidget*>& visibili)
{
    for (QWidget* w : { static_cast<QWidget*>(hideSectionCheckBox),
             static_cast<QWidget*>(hideChildsCheckBox), static_cast<QWidget*>(hideRowCheckBox),
             static_cast<QWidget*>(rowShowAsAccountCheckBox),
             static_cast<QWidget*>(newPageCheckBox), static_cast<QWidget*>(altTextLabel),
             static_cast<QWidget*>(altTextLineEdit), static_cast<QWidget*>(sectionPercRefLabel),
             static_cast<QWidget*>(sectionPercRefComboBox) })
        w->setVisible(visibili.contains(w));
}

void TabDoppiabaseStampaSezioniJC::VisualizzaControlsSezione()
{
    QList<QWidget*> visibili;
    if (corrente) {
        visibili = { hideSectionCheckBox, hideRowCheckBox, newPageCheckBox, altTextLabel,
            altTextLineEdit };
        if (corrente->TipoItem() == 2)
            visibili << sectionPercRefLabel << sectionPercRefComboBox;
    }
    mostraOpzioniVoce(visibili);
}

void TabDoppiabaseStampaSezioniJC::VisualizzaControlsRiga()
{
    QList<QWidget*> visibili;
    if (corrente) {
        visibili = { hideRowCheckBox, newPageCheckBox, altTextLabel, altTextLineEdit };
        if (corrente->TipoItem() == 3)
            visibili << hideChildsCheckBox << rowShowAsAccountCheckBox;
    }
    mostraOpzioniVoce(visibili);
}

// Asks isEnabled and isChecked rather than isVisible, which is false until the page is on screen
// and would hide the external fields when the constructor gets here.
bool TabDoppiabaseStampaSezioniJC::esternoVisibile() const
{
    return opzioni.usaReportContabile && reportExternalRadioButton->isEnabled()
        && reportExternalRadioButton->isChecked();
}

void TabDoppiabaseStampaSezioniJC::VisualizzaControlsStampaAvanzata()
{
    // The tree is hidden only when usaReportContabile is on and the accounts button is off. With
    // usaReportContabile true but a type other than 2, the constructor leaves the accounts button
    // checked and the tree shows.
    const bool albero = !opzioni.usaReportContabile || reportAccountsRadioButton->isChecked();
    sectionListtreeView->setVisible(albero);
    itemGroupBox->setVisible(albero);
    const bool esterno = esternoVisibile();
    for (QWidget* w :
        { static_cast<QWidget*>(fileProspettoLabel), static_cast<QWidget*>(fileProspettoLineEdit),
            static_cast<QWidget*>(fileProspettoButton), static_cast<QWidget*>(ncdLabel),
            static_cast<QWidget*>(ncdContiComboBox), static_cast<QWidget*>(mancaRagrCheckBox) })
        w->setVisible(esterno);
}

void TabDoppiabaseStampaSezioniJC::AggiornaControlsStampaAvanzata()
{
    // Returns before building the report when the external fields are hidden, as this also runs on
    // each change of tree row.
    if (!esternoVisibile() || !contBase)
        return;
    ProspettoParam param;
    param.csFileProsp = fileProspettoLineEdit->text();
    // A layout that cannot be read counts as one without accounts.
    AccountingReportDoppia prospetto(contBase, param);
    ncdContiComboBox->setEnabled(!prospetto.ProspettoIsTipoConti());
}

void TabDoppiabaseStampaSezioniJC::CmdButtonSfoglia()
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    if (!cartella)
        return;
    // The field holds a path relative to the cartella. It is made absolute to open the chooser
    // there, and the choice is turned back into a relative path below.
    const QString inizio = cartella->absoluteFilePath(fileProspettoLineEdit->text());
    const QString scelto
        = QFileDialog::getOpenFileName(this, AppText(AppText::CAPTION_APRI_FILE, -1), inizio,
            AppCommonFileTypes(AppCommonFileTypes::Document)
                .FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    if (scelto.isEmpty())
        return;
    fileProspettoLineEdit->setText(cartella->relativeFilePath(scelto));
    AggiornaControlsStampaAvanzata();
}

// Like the other item handlers, passes the change to the model for the view's current row and
// leaves the refresh of the box to the model's dataChanged.
void TabDoppiabaseStampaSezioniJC::EvClicked_HideSection(bool checked)
{
    modello->setParaEscludiSezione(sectionListtreeView->currentIndex(), checked);
}

void TabDoppiabaseStampaSezioniJC::EvClicked_HideChilds(bool checked)
{
    modello->setParaEscludiFigli(sectionListtreeView->currentIndex(), checked);
}

void TabDoppiabaseStampaSezioniJC::EvClicked_HideRow(bool)
{
    // The box says hide and the parameter says print, so the value is inverted: a ticked box
    // passes false.
    modello->setParaStampaRiga(sectionListtreeView->currentIndex(), !hideRowCheckBox->isChecked());
}

void TabDoppiabaseStampaSezioniJC::EvClicked_NewPage()
{
    modello->setParaSaltoPaginaPrima(
        sectionListtreeView->currentIndex(), newPageCheckBox->isChecked());
}

void TabDoppiabaseStampaSezioniJC::EvClicked_GroupShowAsAccount()
{
    opzioni.usaReportContabile = false;
    opzioni.tipoReportContabile = 0;
    modello->setParaVisualizzaComeConto(
        sectionListtreeView->currentIndex(), rowShowAsAccountCheckBox->isChecked());
}

void TabDoppiabaseStampaSezioniJC::EvChange_AltText(const QString& text)
{
    modello->setParaDescrizione(sectionListtreeView->currentIndex(), text);
    // Holding the focus keeps mostraOpzioni from rewriting the text being typed, which would move
    // the cursor to the end.
    altTextLineEdit->setFocus();
    emit listaColonneChanged();
}

void TabDoppiabaseStampaSezioniJC::EvSelChange_PercRef()
{
    if (!corrente)
        return;
    const int riga = sectionPercRefComboBox->currentIndex();
    // The row is translated to its key, so what is stored does not depend on the order of the
    // list.
    const QString chiave = modelloPercentuale ? modelloPercentuale->kivGetKey(riga) : QString();
    modello->setParaGruppoRifPerc(sectionListtreeView->currentIndex(), chiave);
    emit listaColonneChanged();
}

void TabDoppiabaseStampaSezioniJC::EvClicked_ExternalReport()
{
    const bool esterno = reportExternalRadioButton->isChecked();
    // The record is updated before the signals, so a slot called directly already reads the new
    // type.
    opzioni.usaReportContabile = esterno;
    opzioni.tipoReportContabile = esterno ? TipoEsterno : 0;
    emit listaColonneChanged();
    emit sezioniChanged();
    VisualizzaControlsStampaAvanzata();
    AggiornaControlsStampaAvanzata();
}

// The report type and the item options are not read here, as their handlers have already written
// them.
bool TabDoppiabaseStampaSezioniJC::LeggiDatiDialog()
{
    opzioni.csNomeFileReportContabile = fileProspettoLineEdit->text();
    opzioni.segnalaMancaRagrReportContabile = mancaRagrCheckBox->isChecked();
    int ncd = NcdRaggruppamentoDefault;
    // The call takes ncd as its output, so the default is set again after a failure in case it was
    // overwritten.
    if (!colonneConti.NomeCampoGetNcd(ncdContiComboBox->currentText(), ncd, true))
        ncd = NcdRaggruppamentoDefault;
    opzioni.ncdRaggruppamentoReportContabile = ncd;
    return true;
}
