#include "ui/dialogs/dlgordinarighe.h"

#include "base/commands/estrairighe_parametri.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

QSpinBox* fieldBox(QWidget* parent, const QString& name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 99999);
    return box;
}

QCheckBox* selectionBox(QWidget* parent)
{
    auto* box = new QCheckBox(DlgOrdinaRighe::tr("Only the selected rows"), parent);
    box->setObjectName(QStringLiteral("copiaSelezione"));
    return box;
}

class SortPage : public TabWidgetBase
{
public:
    SortPage(EstraiRighe_Parametri& parametri, QWidget* parent)
        : TabWidgetBase(parent)
        , parametri(parametri)
    {
        auto* layout = new QFormLayout(this);
        campo = fieldBox(this, QStringLiteral("campo"));
        ascendente = new QCheckBox(DlgOrdinaRighe::tr("Ascending"), this);
        ascendente->setObjectName(QStringLiteral("ascendente"));
        selezione = selectionBox(this);
        layout->addRow(DlgOrdinaRighe::tr("Sort by column"), campo);
        layout->addRow(ascendente);
        layout->addRow(selezione);
        SortPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        campo->setValue(qMax(0, parametri.struSort.nrCampo[0]));
        ascendente->setChecked(parametri.struSort.ascendente[0]);
        selezione->setChecked(parametri.copiaSelezione);
    }

    bool LeggiDatiDialog() override
    {
        parametri.struSort.nrCampo[0] = campo->value();
        parametri.struSort.ascendente[0] = ascendente->isChecked();
        parametri.copiaSelezione = selezione->isEnabled() && selezione->isChecked();
        return true;
    }

    QCheckBox* selezione = nullptr;

private:
    EstraiRighe_Parametri& parametri;
    QSpinBox* campo = nullptr;
    QCheckBox* ascendente = nullptr;
};

} // namespace

DlgOrdinaRighe::DlgOrdinaRighe(
    KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    Q_UNUSED(cartella)
    auto* pagina = new SortPage(parametri, this);
    selezione = pagina->selezione;
    addTab(pagina, tr("Sort"));
    setWindowTitle(GetDlgTitle());
}

void DlgOrdinaRighe::AbilitaSelezione(bool abilita)
{
    selezione->setEnabled(abilita);
}

QString DlgOrdinaRighe::GetDlgTitle()
{
    return tr("Sort rows");
}
