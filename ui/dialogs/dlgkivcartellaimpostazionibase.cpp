/*
 * Edits the two header strings of a base data object through a single tab page. The page loads the
 * strings when it is built and writes them back when its read method runs. Both the dialog and the
 * page keep a reference, so the object must outlive them.
 */
#include "ui/dialogs/dlgkivcartellaimpostazionibase.h"

#include "base/document/datibasecartella.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

// The headers of the document.
class BasePage : public TabWidgetBase
{
public:
    BasePage(DatiBaseCartella& datiBase, QWidget* parent)
        : TabWidgetBase(parent)
        , datiBase(datiBase)
    {
        setObjectName(QStringLiteral("TabBase"));
        auto* layout = new QFormLayout(this);
        intestazione1 = new QLineEdit(this);
        intestazione1->setObjectName(QStringLiteral("intestazione1"));
        intestazione2 = new QLineEdit(this);
        intestazione2->setObjectName(QStringLiteral("intestazione2"));
        layout->addRow(DlgKivCartellaImpostazioniBase::tr("Header left"), intestazione1);
        layout->addRow(DlgKivCartellaImpostazioniBase::tr("Header right"), intestazione2);
        // Comes last because it writes into the two edits. The qualified call names the version
        // that runs, as a constructor cannot reach an override in a derived class.
        BasePage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        intestazione1->setText(datiBase.intestazione1);
        intestazione2->setText(datiBase.intestazione2);
    }

    // There is no check to fail: an empty header is stored like any other text.
    bool LeggiDatiDialog() override
    {
        datiBase.intestazione1 = intestazione1->text();
        datiBase.intestazione2 = intestazione2->text();
        return true;
    }

private:
    DatiBaseCartella& datiBase;
    QLineEdit* intestazione1 = nullptr;
    QLineEdit* intestazione2 = nullptr;
};

} // namespace

DlgKivCartellaImpostazioniBase::DlgKivCartellaImpostazioniBase(
    DatiBaseCartella& datiBase, KivCartella* cartella, QWidget* parent)
    : DlgTabBase(parent)
    , datiBase(datiBase)
{
    // The document's further pages (accounting, options) are not built yet.
    Q_UNUSED(cartella)
    setWindowTitle(GetDlgTitle());
}

void DlgKivCartellaImpostazioniBase::createTabs()
{
    // The page works on the dialog's own reference, so it writes straight into the caller's
    // object.
    addTab(new BasePage(datiBase, this), tr("Base"));
}

QString DlgKivCartellaImpostazioniBase::GetDlgTitle()
{
    return tr("File and accounting properties");
}
