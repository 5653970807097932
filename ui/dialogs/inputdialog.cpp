#include "ui/dialogs/inputdialog.h"

#include "base/app/cprogrversion.h"
#include "base/app/waittoolpauser.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

bool chiedi(const QString& etichetta, QLineEdit::EchoMode modo, QString& valore, QWidget* parent)
{
    WaitToolPauser pausa;
    QInputDialog dialog(parent);
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setLabelText(etichetta);
    dialog.setTextEchoMode(modo);
    dialog.setTextValue(valore);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    valore = dialog.textValue();
    return true;
}

} // namespace

bool InputDialog::InputPassword(QString& testo, QWidget* parent)
{
    QString inserito;
    if (!chiedi(QCoreApplication::translate("InputDialog", "Enter password"), QLineEdit::Password,
            inserito, parent))
        return false;
    testo = inserito;
    return true;
}

bool InputDialog::InputText(const QString& etichetta, QString& valore, QWidget* parent)
{
    QString inserito = valore;
    if (!chiedi(etichetta, QLineEdit::Normal, inserito, parent))
        return false;
    valore = inserito.trimmed();
    return true;
}
