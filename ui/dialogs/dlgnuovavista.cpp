/*
 * Asks for a view's name and XML name and checks both against the container of views before
 * storing them in the view. The first new name typed is copied into the XML field as a suggestion,
 * after which the two fields are independent. Ok closes the dialog only when both names pass.
 */
#include "ui/dialogs/dlgnuovavista.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "system/cstringconversione.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

DlgNuovaVista::DlgNuovaVista(ColonnaList& vista, ColonneVisteContainer& viste, QWidget* parent)
    : DlgBase(parent)
    , vista(vista)
    , viste(viste)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    xmlNameEdit = new QLineEdit(this);
    xmlNameEdit->setObjectName(QStringLiteral("xmlNameEdit"));
    form->addRow(tr("&View name"), nameEdit);
    form->addRow(tr("View name &Xml"), xmlNameEdit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);
    setTabOrder(nameEdit, xmlNameEdit);

    setWindowTitle(GetDlgTitle());
    copia = true;
    // Ok goes to LeggiDatiDialog and not straight to accept(), so a refused name leaves the dialog
    // open with the typed text intact.
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgNuovaVista::LeggiDatiDialog);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(nameEdit, &QLineEdit::editingFinished, this, &DlgNuovaVista::NameChanged);
}

QString DlgNuovaVista::GetDlgTitle() const
{
    return tr("New view");
}

void DlgNuovaVista::AggiornaDatiDialog() { }

// Copies at most once: after "Costs" fills the XML field, changing the name to "Costs 2" leaves
// "Costs" there. An empty or unchanged name doesn't use up the copy.
void DlgNuovaVista::NameChanged()
{
    const QString nome = nameEdit->text();
    if (!copia || nome.isEmpty() || nome == vista.GetNomeVista())
        return;
    xmlNameEdit->setText(nome);
    copia = false;
}

bool DlgNuovaVista::LeggiDatiDialog()
{
    const QString nome = nameEdit->text();
    const QString nomeXml = xmlNameEdit->text();
    const auto refuse = [](const QString& testo) {
        // Without a message manager the text is dropped, but the names are still refused.
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
        return false;
    };
    if (!viste.NuovoNomeVistaValido(nome, vista.GetNrVista()))
        return refuse(tr("Name is empty or already exists"));
    // The view stores the XML name made valid: that form must be free too.
    if (!viste.NuovoNomeVistaXmlValido(nomeXml, vista.GetNrVista())
        || !viste.NuovoNomeVistaXmlValido(
            CStringConversione::ConvertiPerNomeCampo(nomeXml), vista.GetNrVista()))
        return refuse(tr("Name Xml is empty or already exists"));
    // Written only after both names have passed, so a refusal never leaves the view half renamed.
    vista.SetNomeVista(nome, false);
    vista.SetNomeVistaXML(nomeXml);
    accept();
    return true;
}
