#include "ui/dialogs/dlgconverttobase.h"

#include "base/export/convertto_parametri.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

// Output file and opening it after the export.
class OutputPage : public TabWidgetBase
{
public:
    OutputPage(ConvertTo_Parametri& parametri, QWidget* parent)
        : TabWidgetBase(parent)
        , parametri(parametri)
    {
        setObjectName(QStringLiteral("TabOutput"));
        auto* layout = new QFormLayout(this);
        fileName = new QLineEdit(this);
        fileName->setObjectName(QStringLiteral("fileName"));
        apri = new QCheckBox(DlgConvertToBase::tr("Open the file after export"), this);
        apri->setObjectName(QStringLiteral("shellExecute"));
        layout->addRow(DlgConvertToBase::tr("File name"), fileName);
        layout->addRow(apri);
        OutputPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        fileName->setText(parametri.csFileName);
        apri->setChecked(parametri.shellExecute);
    }

    bool LeggiDatiDialog() override
    {
        parametri.csFileName = fileName->text().trimmed();
        parametri.shellExecute = apri->isChecked();
        return true;
    }

    bool ValuesValid() override { return !fileName->text().trimmed().isEmpty(); }

private:
    ConvertTo_Parametri& parametri;
    QLineEdit* fileName = nullptr;
    QCheckBox* apri = nullptr;
};

} // namespace

DlgConvertToBase::DlgConvertToBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    // The pages that choose the document's tables are not built yet.
    Q_UNUSED(cartella)
    addTab(new OutputPage(parametri, this), tr("Output"));
}
