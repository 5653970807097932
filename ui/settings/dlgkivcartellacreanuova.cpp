/*
 * Drives four linked choices: the group narrows the document types, and the type together with the
 * country narrows the examples drawn from the catalogue. Each change runs a CmSelChange slot that
 * stores the choice in a plain member and refills the lists depending on it; the getters work from
 * those members, not from the widgets. When a list is refilled, its selection signals are muted
 * and the new first row is passed on by hand. The country has to be known first, because the
 * examples are filtered by its key.
 */
#include "ui/settings/dlgkivcartellacreanuova.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/values/kivpairmodel.h"
#include "portal/kivaraportal.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QListView* listView(QWidget* parent, const char* name, KivPairModel* model)
{
    auto* vista = new QListView(parent);
    vista->setObjectName(QLatin1String(name));
    vista->setModel(model);
    // Column 1 is the text shown; a row is identified by its key, read from the model with
    // kivGetKey.
    vista->setModelColumn(1);
    // A double click on an example accepts the dialog, so it must not open an editor on the row.
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    return vista;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* etichetta = new QLabel(text, parent);
    etichetta->setObjectName(QLatin1String(name));
    return etichetta;
}

// Makes the first row current; the index given back is invalid without rows.
QModelIndex primaRiga(QListView* vista)
{
    const QModelIndex indice = vista->model()->index(0, 1);
    if (indice.isValid())
        vista->setCurrentIndex(indice);
    // Callers pass this on to the CmSelChange slots, where an invalid index means that nothing is
    // chosen.
    return indice;
}

// Widens the list to show its longest entry whole; it never narrows, so the
// dialog does not jump while the lists are refilled.
void fitWidth(QListView* vista)
{
    // Without rows the hint is not positive and the width stays as it was.
    const int testo = vista->sizeHintForColumn(1);
    if (testo <= 0)
        return;
    // Room for the scroll bar is reserved even while it is hidden. With a text of 200, a frame of
    // 1, a bar of 16 and no spacing this gives 200 + 2 + 16 + 0 + 8 = 226.
    const int larghezza = testo + 2 * vista->frameWidth()
        + vista->verticalScrollBar()->sizeHint().width() + 2 * vista->spacing() + 8;
    if (larghezza > vista->minimumWidth())
        vista->setMinimumWidth(larghezza);
}

} // namespace

// The catalogue is copied into the dialog, so the caller's list need not live on. The models are
// created before the views, since listView() attaches them at once.
DlgKivCartellaCreaNuova::DlgKivCartellaCreaNuova(const ListaContCampo& catalogo, QWidget* parent)
    : DlgBase(parent)
    , catalogo(catalogo)
{
    setObjectName(QStringLiteral("DlgKivCartellaCreaNuova"));
    setWindowTitle(tr("Create new file"));
    modelloGruppi = new KivPairModel(this);
    modelloApp = new KivPairModel(this);
    modelloNazioni = new KivPairModel(this);
    modelloEsempi = new KivPairModel(this);

    groupsListView = listView(this, "groupsListView", modelloGruppi);
    fileListView = listView(this, "fileListView", modelloApp);
    landsComboBox = new QComboBox(this);
    landsComboBox->setObjectName(QStringLiteral("landsComboBox"));
    landsComboBox->setModel(modelloNazioni);
    landsComboBox->setModelColumn(1);
    landsComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    examplesListView = listView(this, "examplesListView", modelloEsempi);
    buttonOnlineTemplates = new QPushButton(tr("Online Templates"), this);
    buttonOnlineTemplates->setObjectName(QStringLiteral("buttonOnlineTemplates"));
    // The templates page is the portal's: without one there is nothing to open.
    buttonOnlineTemplates->setVisible(!KivaraPortal::PortalAddress().isEmpty());
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* layout = new QVBoxLayout(this);
    auto* sopra = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(label(this, "groupsLabel", tr("Group")));
    sinistra->addWidget(groupsListView);
    auto* destra = new QVBoxLayout;
    destra->addWidget(label(this, "filesLabel", tr("File")));
    destra->addWidget(fileListView);
    sopra->addLayout(sinistra, 1);
    sopra->addLayout(destra, 1);
    layout->addLayout(sopra);
    auto* paesi = new QHBoxLayout;
    paesi->addWidget(label(this, "examplesLabel", tr("Examples/Templates")));
    paesi->addWidget(landsComboBox, 1);
    layout->addLayout(paesi);
    layout->addWidget(examplesListView);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(buttonOnlineTemplates);
    sotto->addStretch();
    sotto->addWidget(buttonBox);
    layout->addLayout(sotto);
    setTabOrder(groupsListView, fileListView);
    setTabOrder(fileListView, landsComboBox);
    setTabOrder(landsComboBox, examplesListView);
    setTabOrder(examplesListView, buttonOnlineTemplates);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgKivCartellaCreaNuova::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgKivCartellaCreaNuova::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this,
        &DlgKivCartellaCreaNuova::helpRequested);
    connect(buttonOnlineTemplates, &QPushButton::clicked, this,
        &DlgKivCartellaCreaNuova::onlineTemplates);

    // The country goes before the groups: filling those runs down to AggiornaListBoxEsempi, which
    // filters by chiaveNazione.
    AggiornaListBoxNazioni();
    modelloGruppi->clear();
    ListaContCampo gruppi;
    GruppiApplicazioni::GetGruppoList(gruppi);
    modelloGruppi->kivFill(gruppi);
    fitWidth(groupsListView);
    // Called by hand, as nothing is connected yet; it sets gruppoCorrente, from which the type
    // list is built.
    CmSelChangeListaGruppi(primaRiga(groupsListView));
    AggiornaListBoxApp();
    AggiornaListBoxEsempi();

    // Connected after the first fill, so that filling raises no slot calls. A later setModel on a
    // view would install another selection model and leave these connections on the old one.
    connect(groupsListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DlgKivCartellaCreaNuova::CmSelChangeListaGruppi);
    connect(fileListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DlgKivCartellaCreaNuova::CmSelChangeListaApp);
    connect(examplesListView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DlgKivCartellaCreaNuova::CmSelChangeListaEsempi);
    connect(landsComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DlgKivCartellaCreaNuova::CmSelChangeListaNazioni);
    connect(examplesListView, &QListView::doubleClicked, this,
        &DlgKivCartellaCreaNuova::CmDblClickListaEsempi);
}

void DlgKivCartellaCreaNuova::salvaNazione() const
{
    // Without a settings object the country lives only in this dialog.
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->CountryExamples = chiaveNazione;
}

// Refills the countries and picks the stored key, else the default locale's full code, else its
// language, else the first row. With the locale "de_CH", the keys "IT;it_IT", "DE;de_DE" and
// "CH;de_CH" and no stored key among them, conLingua becomes 1 and conLocale 2, so row 2 is taken.
void DlgKivCartellaCreaNuova::AggiornaListBoxNazioni()
{
    ListaContCampo nazioni;
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(catalogo, nazioni);
    // Otherwise CmSelChangeListaNazioni could run on a half-finished choice. The former state is
    // kept, so that a block set by a caller survives the restore below.
    const bool bloccati = landsComboBox->blockSignals(true);
    modelloNazioni->kivFill(nazioni);
    if (ToolMgr::impostazioniBase)
        chiaveNazione = ToolMgr::impostazioniBase->CountryExamples;
    const QString locale = QLocale().name();
    const QString lingua = locale.left(2);
    int uguale = -1;
    int conLocale = -1;
    int conLingua = -1;
    for (int r = 0; r < modelloNazioni->rowCount(); ++r) {
        const QString chiave = modelloNazioni->kivGetKey(r);
        if (chiave.compare(chiaveNazione, Qt::CaseInsensitive) == 0) {
            uguale = r;
            // Only the stored key ends the search; weaker matches are just noted, since that key
            // may still follow further down.
            break;
        }
        // Short codes (a country alone) say nothing about a language.
        for (const QString& parte : chiave.split(QLatin1Char(';'))) {
            if (parte.size() < 4)
                continue;
            if (conLocale < 0 && parte.compare(locale, Qt::CaseInsensitive) == 0)
                conLocale = r;
            if (conLingua < 0 && parte.left(2).compare(lingua, Qt::CaseInsensitive) == 0)
                conLingua = r;
        }
    }
    int scelta = uguale;
    if (scelta < 0)
        scelta = conLocale;
    if (scelta < 0)
        scelta = conLingua;
    if (scelta < 0 && modelloNazioni->rowCount() > 0)
        scelta = 0;
    if (scelta >= 0) {
        landsComboBox->setCurrentIndex(scelta);
        // Takes over the model's spelling, as the comparison ignored case. Without rows the key
        // read from the settings stays and is saved back unchanged.
        chiaveNazione = modelloNazioni->kivGetKey(scelta);
    }
    landsComboBox->blockSignals(bloccati);
    salvaNazione();
}

void DlgKivCartellaCreaNuova::AggiornaListBoxGruppi()
{
    ListaContCampo gruppi;
    GruppiApplicazioni::GetGruppoList(gruppi);
    // Without this, setCurrentIndex in primaRiga would run the slot through its connection and the
    // call below would run it a second time.
    const QSignalBlocker blocco(groupsListView->selectionModel());
    modelloGruppi->kivFill(gruppi);
    fitWidth(groupsListView);
    CmSelChangeListaGruppi(primaRiga(groupsListView));
}

void DlgKivCartellaCreaNuova::CmSelChangeListaGruppi(QModelIndex index)
{
    gruppoCorrente = index.isValid() ? modelloGruppi->kivGetKey(index.row()).toInt() : 0;
    AggiornaListBoxApp();
    // Needed because AggiornaListBoxApp leaves the examples alone when it finds the former type
    // again.
    AggiornaListBoxEsempi();
}

void DlgKivCartellaCreaNuova::AggiornaListBoxApp()
{
    ListaContCampo tipi;
    GruppiApplicazioni::GetAppList(gruppoCorrente, tipi);
    QModelIndex nuova;
    {
        const QSignalBlocker blocco(fileListView->selectionModel());
        modelloApp->kivFill(tipi);
        fitWidth(fileListView);
        // Looks for the type already chosen, so that a refill, as after a change of country, does
        // not lose it. In that case the function returns early and refreshing the examples is left
        // to the caller.
        const int riga = modelloApp->kivFindRowFromKey(tipoScelto.GetSelectionValue());
        if (riga >= 0) {
            fileListView->setCurrentIndex(modelloApp->index(riga, 1));
            return;
        }
        nuova = primaRiga(fileListView);
    }
    // Also called with an invalid index, which resets tipoScelto when the group has no types.
    CmSelChangeListaApp(nuova);
}

void DlgKivCartellaCreaNuova::CmSelChangeListaApp(QModelIndex index)
{
    // Reset first, so that an invalid index leaves 0, 0, 0 and not the former type.
    tipoScelto = CartellaAppDes(0, 0, 0);
    if (index.isValid()) {
        // The key holds group, number and version: "12.3.1" gives 12, 3 and 1. A missing part
        // comes back as an empty string and counts as 0, so "12.3" gives version 0.
        const QStringList parti = modelloApp->kivGetKey(index.row()).split(QLatin1Char('.'));
        tipoScelto.gruppo = parti.value(0).toInt();
        tipoScelto.numero = parti.value(1).toInt();
        tipoScelto.versione = parti.value(2).toInt();
    }
    AggiornaListBoxEsempi();
}

void DlgKivCartellaCreaNuova::CmSelChangeListaNazioni(int index)
{
    chiaveNazione = index >= 0 ? modelloNazioni->kivGetKey(index) : QString();
    // An empty key is not saved, which keeps the last country in the settings.
    if (!chiaveNazione.isEmpty())
        salvaNazione();
    AggiornaListBoxApp();
    AggiornaListBoxEsempi();
}

void DlgKivCartellaCreaNuova::AggiornaListBoxEsempi()
{
    ListaContCampo esempi;
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(
        tipoScelto.gruppo, tipoScelto.numero, chiaveNazione, catalogo, esempi);
    QModelIndex prima;
    {
        const QSignalBlocker blocco(examplesListView->selectionModel());
        modelloEsempi->kivFill(esempi);
        fitWidth(examplesListView);
        prima = primaRiga(examplesListView);
    }
    // Each refill makes the first example the choice; without rows esempioScelto becomes empty.
    CmSelChangeListaEsempi(prima);
}

void DlgKivCartellaCreaNuova::CmSelChangeListaEsempi(QModelIndex index)
{
    esempioScelto = index.isValid() ? modelloEsempi->kivGetKey(index.row()) : QString();
}

void DlgKivCartellaCreaNuova::CmDblClickListaEsempi(QModelIndex index)
{
    // Stores the clicked row before the dialog closes, so that GetEsempio returns it.
    CmSelChangeListaEsempi(index);
    accept();
}

QLocale DlgKivCartellaCreaNuova::GetLocaleEsempi() const
{
    const QStringList parti = chiaveNazione.split(QLatin1Char(';'));
    // The outer loop goes by length, so a five-character code wins wherever it stands: "it;de_CH"
    // gives de_CH.
    for (const int lunghezza : { 5, 2 }) {
        for (const QString& parte : parti) {
            if (parte.size() == lunghezza)
                return QLocale(parte);
        }
    }
    // Reached when the key has no part of either length, as when no country is chosen.
    if (const LanguageDll* lingue = LanguageDll::GetInstance()) {
        if (const LangModule* attiva = lingue->GetActiveLanguageModule())
            return attiva->Locale();
    }
    return QLocale();
}
