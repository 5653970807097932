#include "ui/dialogs/dlgestrai.h"

#include "base/commands/estrairighe_parametri.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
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
    auto* box = new QCheckBox(DlgEstrai::tr("Only the selected rows"), parent);
    box->setObjectName(QStringLiteral("copiaSelezione"));
    return box;
}

class ConditionPage : public TabWidgetBase
{
public:
    ConditionPage(EstraiRighe_Parametri& parametri, QWidget* parent)
        : TabWidgetBase(parent)
        , parametri(parametri)
    {
        auto* layout = new QFormLayout(this);
        colonna = fieldBox(this, QStringLiteral("colonna"));
        testo = new QLineEdit(this);
        testo->setObjectName(QStringLiteral("testo"));
        selezione = selectionBox(this);
        totale = new QCheckBox(DlgEstrai::tr("Add a total row"), this);
        totale->setObjectName(QStringLiteral("aggiungiRigaTotale"));
        layout->addRow(DlgEstrai::tr("Column"), colonna);
        layout->addRow(DlgEstrai::tr("Equal to"), testo);
        layout->addRow(selezione);
        layout->addRow(totale);
        ConditionPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        const EstraiRighe_Condizione prima = firstCondition();
        colonna->setValue(prima.campoChiave);
        testo->setText(prima.testoConfronto);
        selezione->setChecked(parametri.copiaSelezione);
        totale->setChecked(parametri.aggiungiRigaTotale);
    }

    bool LeggiDatiDialog() override
    {
        EstraiRighe_Condizione prima = firstCondition();
        prima.campoChiave = colonna->value();
        prima.testoConfronto = testo->text();
        if (!parametri.mapCondizioni.isEmpty())
            parametri.mapCondizioni.first() = prima;
        else if (prima.campoChiave > 0)
            parametri.AppendCondizione(prima);
        parametri.copiaSelezione = selezione->isEnabled() && selezione->isChecked();
        parametri.aggiungiRigaTotale = totale->isChecked();
        return true;
    }

    QCheckBox* selezione = nullptr;

private:
    EstraiRighe_Parametri& parametri;
    QSpinBox* colonna = nullptr;
    QLineEdit* testo = nullptr;
    QCheckBox* totale = nullptr;

    // A new first condition asks for equal values.
    EstraiRighe_Condizione firstCondition() const
    {
        if (!parametri.mapCondizioni.isEmpty())
            return parametri.mapCondizioni.first();
        EstraiRighe_Condizione condizione;
        condizione.tipoConfronto = StruRigheEstrai::uguale;
        return condizione;
    }
};

} // namespace

DlgEstrai::DlgEstrai(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    // Conditions name fields by number; the field list of the document's
    // tables is not offered yet.
    Q_UNUSED(cartella)
    auto* pagina = new ConditionPage(parametri, this);
    selezione = pagina->selezione;
    addTab(pagina, tr("Conditions"));
    setWindowTitle(GetDlgTitle());
}

void DlgEstrai::AbilitaSelezione(bool abilita)
{
    selezione->setEnabled(abilita);
}

QString DlgEstrai::GetDlgTitle()
{
    return tr("Extract and sort rows");
}
