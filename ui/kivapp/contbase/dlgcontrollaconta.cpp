/*
 * Builds the one page of the accounting-check dialog, which edits a Parametri_ControllaConta
 * object in place. Check boxes stand for its switches and a combo box for the add-on to run; three
 * head boxes enable or disable the choices beneath them. AggiornaDatiDialog carries the parameters
 * into the widgets and LeggiDatiDialog carries them back, so a new option needs a line in both.
 * The list of add-ons is collected once, when the page is built, and doesn't follow later
 * installations.
 */
#include "ui/kivapp/contbase/dlgcontrollaconta.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The installed apps that may run on the file, by description, each with
// its path; the stored path stays offered when it is no longer installed.
QList<QPair<QString, QString>> checkAddOns(ContBase* contBase, const QString& salvato)
{
    QList<QPair<QString, QString>> lista;
    const SystemAddonsLibrary libreria;
    QList<IFilter*> addons
        = libreria.GetAddonsByDocType(contBase ? contBase->GetCartella() : nullptr);
    std::sort(addons.begin(), addons.end(), IFilter::FilterDescrLessThan);
    for (IFilter* addon : addons) {
        // Apps with another task and apps that are switched off are left out, so a stored path
        // whose app is merely disabled also comes back through the fallback below.
        if (addon && addon->GetTask() == IFilter::TASK_APP_COMMAND
            && libreria.IsAddonEnabled(addon))
            lista.append({ addon->GetDescrizione(), addon->GetFilterPath() });
    }
    // Compared by path, since that is what the parameters store; descriptions need not be unique.
    const bool presente = std::any_of(lista.cbegin(), lista.cend(),
        [&salvato](const QPair<QString, QString>& voce) { return voce.second == salvato; });
    // With no add-on to describe it, the path serves as its own label. It goes in front of the
    // sorted entries: two runnable apps and an unknown stored path give three entries, the stored
    // one first. An empty path adds nothing.
    if (!salvato.isEmpty() && !presente)
        lista.prepend({ salvato, salvato });
    return lista;
}

class OptionsPage : public TabWidgetBase
{
public:
    // The add-on list is filled in the initializer list because it is const; it takes the stored
    // path along, so the combo box can show the saved choice from the start.
    OptionsPage(ContBase* contBase, Parametri_ControllaConta& parametri, QWidget* parent)
        : TabWidgetBase(parent)
        , parametri(parametri)
        , addons(checkAddOns(contBase, parametri.nomeFileCodiceJavascript))
    {
        setObjectName(QStringLiteral("TabControllaConta"));
        setWindowTitle(DlgControllaConta::tr("Checks"));
        // The first argument of each checkBox call repeats the name of the parameter field the box
        // stands for, which pairs it with its lines in AggiornaDatiDialog and LeggiDatiDialog.
        proprieta = checkBox(
            "checkProprietaFile", DlgControllaConta::tr("&File and accounting properties"));
        movimenti = checkBox("checkTansactions", DlgControllaConta::tr("&Transactions"));
        differenze = checkBox("checkTansactions_DifferenzaRegistrazioni",
            DlgControllaConta::tr("&Differences within transactions"));
        daInizio = checkBox("checkTansactions_DifferenzaRegistrazioniDaInizio",
            DlgControllaConta::tr("Include the &intermediary differences"));
        documenti = checkBox("checkTansactions_DocConDataDiversa",
            DlgControllaConta::tr("Same d&ocument number with different dates"));
        saldi = checkBox("checkTransactions_CheckBalance",
            DlgControllaConta::tr("&Balance checks (#checkbalance rows)"));
        conti = checkBox("checkAccounts", DlgControllaConta::tr("&Accounts"));
        piano = checkBox("checkAccounts_PianoContabile",
            DlgControllaConta::tr("&Structure of the chart of accounts"));
        apertura = checkBox("checkAccounts_DiffSaldiAperturaChiusura",
            DlgControllaConta::tr(
                "O&pening balances against the previous year's closing balances"));
        cambi = checkBox(
            "checkAccounts_DifferenzaCambi", DlgControllaConta::tr("&Exchange rate differences"));
        conAddon = checkBox("checkAddOns", DlgControllaConta::tr("Checks of the a&dd-on"));
        sceltaAddon = new QComboBox(this);
        sceltaAddon->setObjectName(QStringLiteral("nomeFileCodiceJavascript"));
        // The description is what the user sees; the path goes along as item data, which findData
        // searches and LeggiDatiDialog reads.
        for (const auto& voce : addons)
            sceltaAddon->addItem(voce.first, voce.second);
        estesi = checkBox("controlloEstesoConShiftF9",
            DlgControllaConta::tr("&Run these checks also with the Recheck accounting command"));
        // Exchange differences exist only in double-entry files with
        // foreign currencies.
        cambi->setVisible(
            contBase && contBase->IsDoppia() && contBase->datiBaseConta.ConMultidivisa);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(proprieta);
        layout->addWidget(movimenti);
        // These groups have to match the lists in enableDependents, otherwise a box would sit
        // under one head box and follow another.
        for (QWidget* sotto : { static_cast<QWidget*>(differenze), static_cast<QWidget*>(daInizio),
                 static_cast<QWidget*>(documenti), static_cast<QWidget*>(saldi) })
            indented(layout, sotto);
        layout->addWidget(conti);
        for (QWidget* sotto : { static_cast<QWidget*>(piano), static_cast<QWidget*>(apertura),
                 static_cast<QWidget*>(cambi) })
            indented(layout, sotto);
        layout->addWidget(conAddon);
        indented(layout, sceltaAddon);
        layout->addSpacing(8);
        layout->addWidget(estesi);
        layout->addStretch();

        // Connected before the first fill, so head boxes ticked there already update their
        // dependents.
        for (QCheckBox* capo : { movimenti, conti, conAddon })
            connect(capo, &QCheckBox::toggled, this, [this]() { enableDependents(); });
        OptionsPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        proprieta->setChecked(parametri.checkProprietaFile);
        movimenti->setChecked(parametri.checkTansactions);
        differenze->setChecked(parametri.checkTansactions_DifferenzaRegistrazioni);
        daInizio->setChecked(parametri.checkTansactions_DifferenzaRegistrazioniDaInizio);
        documenti->setChecked(parametri.checkTansactions_DocConDataDiversa);
        saldi->setChecked(parametri.checkTransactions_CheckBalance);
        conti->setChecked(parametri.checkAccounts);
        piano->setChecked(parametri.checkAccounts_PianoContabile);
        apertura->setChecked(parametri.checkAccounts_DiffSaldiAperturaChiusura);
        cambi->setChecked(parametri.checkAccounts_DifferenzaCambi);
        conAddon->setChecked(parametri.checkAddOns);
        // A path without an entry gives -1, which leaves the combo box without a selection;
        // LeggiDatiDialog then keeps the stored path.
        sceltaAddon->setCurrentIndex(sceltaAddon->findData(parametri.nomeFileCodiceJavascript));
        estesi->setChecked(parametri.controlloEstesoConShiftF9);
        // setChecked emits toggled just when the state changes. With the three head boxes starting
        // unticked and their parameters off, no signal comes, and the dependents would stay
        // enabled without this call.
        enableDependents();
    }

    // Disabled boxes are read as well. Switching off the transaction checks therefore keeps the
    // ticks of the four boxes beneath, and they are back when the head box is ticked again.
    bool LeggiDatiDialog() override
    {
        parametri.checkProprietaFile = proprieta->isChecked();
        parametri.checkTansactions = movimenti->isChecked();
        parametri.checkTansactions_DifferenzaRegistrazioni = differenze->isChecked();
        parametri.checkTansactions_DifferenzaRegistrazioniDaInizio = daInizio->isChecked();
        parametri.checkTansactions_DocConDataDiversa = documenti->isChecked();
        parametri.checkTransactions_CheckBalance = saldi->isChecked();
        parametri.checkAccounts = conti->isChecked();
        parametri.checkAccounts_PianoContabile = piano->isChecked();
        parametri.checkAccounts_DiffSaldiAperturaChiusura = apertura->isChecked();
        // Where the box is hidden it was still filled from the parameters, so the stored value is
        // written back unchanged.
        parametri.checkAccounts_DifferenzaCambi = cambi->isChecked();
        parametri.checkAddOns = conAddon->isChecked();
        // The choice is kept while the add-on checks are off.
        if (sceltaAddon->currentIndex() >= 0)
            parametri.nomeFileCodiceJavascript = sceltaAddon->currentData().toString();
        parametri.controlloEstesoConShiftF9 = estesi->isChecked();
        return true;
    }

private:
    static void indented(QVBoxLayout* layout, QWidget* widget)
    {
        // Created without a parent; addLayout below gives it to the page's layout, which then owns
        // it.
        auto* riga = new QHBoxLayout;
        riga->addSpacing(20);
        riga->addWidget(widget, 1);
        layout->addLayout(riga);
    }

    // Changes just whether the widgets can be used, not their ticks or the selected add-on.
    void enableDependents()
    {
        for (QCheckBox* sotto : { differenze, daInizio, documenti, saldi })
            sotto->setEnabled(movimenti->isChecked());
        for (QCheckBox* sotto : { piano, apertura, cambi })
            sotto->setEnabled(conti->isChecked());
        sceltaAddon->setEnabled(conAddon->isChecked());
    }

    // Refers to the caller's object, which must outlive the page; it is written when the page is
    // read, not at each click.
    Parametri_ControllaConta& parametri;
    const QList<QPair<QString, QString>> addons;
    QCheckBox* proprieta;
    QCheckBox* movimenti;
    QCheckBox* differenze;
    QCheckBox* daInizio;
    QCheckBox* documenti;
    QCheckBox* saldi;
    QCheckBox* conti;
    QCheckBox* piano;
    QCheckBox* apertura;
    QCheckBox* cambi;
    QCheckBox* conAddon;
    QComboBox* sceltaAddon;
    QCheckBox* estesi;
};

} // namespace

// `contBase` may be null: the add-on library is then asked without a document and the
// exchange-rate check stays hidden. `parametri` goes straight to the page, so the values read from
// it end up in the caller's object.
DlgControllaConta::DlgControllaConta(
    ContBase* contBase, Parametri_ControllaConta& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    setObjectName(QStringLiteral("DlgControllaConta"));
    addTab(new OptionsPage(contBase, parametri, this));
    // Resolves to the title of this class, as a virtual call does during construction.
    setWindowTitle(GetDlgTitle());
}

QString DlgControllaConta::GetDlgTitle()
{
    return tr("Check accounting");
}
