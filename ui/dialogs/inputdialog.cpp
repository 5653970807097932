/*
 * Asks the user for a value in a modal box. Each public method fills a dialog from the caller's
 * variable, runs it through esegui() and writes back only on Ok, so a false return leaves the
 * variable as it was. Text and password share chiediTesto, the date forms chiediData and the file
 * forms chiediFile. An empty text confirmed with Ok still returns true, so test the result and not
 * the value.
 */
#include "ui/dialogs/inputdialog.h"

#include "base/services/cprogrversion.h"
#include "base/services/waittoolpauser.h"
#include "system/cdate.h"
#include "ui/dialogs/inputdatedialog.h"
#include "ui/dialogs/inputfiledialog.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>

#include <limits>

namespace {

// Naming the hints replaces Qt's default choice of title-bar buttons: these boxes ask for a title
// and a close button only.
constexpr Qt::WindowFlags Decorazione
    = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Runs last before exec(), so its title wins: the "Select date" set by InputDateDialog is replaced
// by the program's caption.
void prepara(QDialog& dialog)
{
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setWindowIcon(QApplication::windowIcon());
}

bool esegui(QDialog& dialog)
{
    // A local object, so that it lives until exec() has returned, whichever way the box is closed.
    WaitToolPauser pausa;
    prepara(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool chiediTesto(
    const QString& etichetta, QLineEdit::EchoMode modo, QString& valore, QWidget* parent)
{
    QInputDialog dialog(KivMessageBox::checkParent(parent), Decorazione);
    dialog.setLabelText(etichetta);
    dialog.setTextEchoMode(modo);
    dialog.setTextValue(valore);
    if (!esegui(dialog))
        return false;
    valore = dialog.textValue();
    return true;
}

bool chiediData(const QString& etichetta, QDate& data, const QDate& minimo, const QDate& massimo,
    QWidget* parent)
{
    InputDateDialog dialog(KivMessageBox::checkParent(parent), Decorazione);
    dialog.setLabelText(etichetta);
    // Limits first, then the date, which is held within them: with a range of 1 to 31 January and
    // a date of 5 February, the box opens on 31 January. An invalid date starts from today, held
    // to the range likewise.
    dialog.setDateMinimum(minimo);
    dialog.setDateMaximum(massimo);
    dialog.setDateValue(data.isValid() ? data : QDate::currentDate());
    if (!esegui(dialog))
        return false;
    data = dialog.dateValue();
    return true;
}

bool chiediFile(const QString& etichetta, QString& file, bool* importaDaAppunti,
    const QString& filtro, const QString& cartellaBase, QWidget* parent)
{
    InputFileDialog dialog(KivMessageBox::checkParent(parent), Decorazione);
    dialog.setLabelText(etichetta);
    dialog.setFile(file);
    dialog.setFileFilter(filtro);
    dialog.setBaseDir(cartellaBase);
    // The pointer doubles as the switch: null, as passed by the first InputFile, leaves the
    // clipboard box alone; otherwise it carries the tick in and out.
    if (importaDaAppunti) {
        dialog.setImportFromClipboardVisible(true);
        dialog.setImportFromClipboardChecked(*importaDaAppunti);
    }
    if (!esegui(dialog))
        return false;
    file = dialog.file();
    if (importaDaAppunti)
        *importaDaAppunti = dialog.importFromClipboardChecked();
    return true;
}

} // namespace

bool InputDialog::InputText(const QString& etichetta, QString& valore, QWidget* parent)
{
    QString inserito = valore;
    if (!chiediTesto(etichetta, QLineEdit::Normal, inserito, parent))
        return false;
    // Only this method trims: " abc " comes back as "abc", while a password keeps its spaces.
    valore = inserito.trimmed();
    return true;
}

bool InputDialog::InputPassword(QString& testo, QWidget* parent)
{
    QString inserito = testo;
    if (!chiediTesto(QCoreApplication::translate("InputDialog", "Enter password"),
            QLineEdit::Password, inserito, parent))
        return false;
    testo = inserito;
    return true;
}

bool InputDialog::InputInt(const QString& etichetta, int& valore, QWidget* parent)
{
    QInputDialog dialog(KivMessageBox::checkParent(parent), Decorazione);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(etichetta);
    // Without a range the dialog would keep Qt's 0 to 99 and turn a value of 250 into 99. It has
    // to be set before the value.
    dialog.setIntRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    dialog.setIntValue(valore);
    if (!esegui(dialog))
        return false;
    valore = dialog.intValue();
    return true;
}

bool InputDialog::InputInt(
    const QString& etichetta, int& valore, int minimo, int massimo, QWidget* parent)
{
    QInputDialog dialog(KivMessageBox::checkParent(parent), Decorazione);
    dialog.setInputMode(QInputDialog::IntInput);
    // An upper limit of the largest int counts as none and is not shown; "Rows" with a limit of 50
    // becomes "Rows (max: 50)". The lower limit does not appear in the label.
    dialog.setLabelText(massimo == std::numeric_limits<int>::max()
            ? etichetta
            : etichetta + QLatin1Char(' ')
                + QCoreApplication::translate("InputDialog", "(max: %1)").arg(massimo));
    dialog.setIntRange(minimo, massimo);
    dialog.setIntValue(valore);
    if (!esegui(dialog))
        return false;
    valore = dialog.intValue();
    return true;
}

bool InputDialog::InputItem(const QString& etichetta, QString& testo, const QStringList& voci,
    bool modificabile, QWidget* parent)
{
    QInputDialog dialog(KivMessageBox::checkParent(parent), Decorazione);
    dialog.setLabelText(etichetta);
    dialog.setComboBoxItems(voci);
    dialog.setComboBoxEditable(modificabile);
    dialog.setTextValue(testo);
    if (!esegui(dialog))
        return false;
    testo = dialog.textValue();
    return true;
}

bool InputDialog::InputDate(const QString& etichetta, QDate& data, const QDate& minimo,
    const QDate& massimo, QWidget* parent)
{
    return chiediData(etichetta, data, minimo, massimo, parent);
}

bool InputDialog::InputDate(const QString& etichetta, QString& data, QWidget* parent)
{
    return InputDate(etichetta, data, QString(), QString(), parent);
}

bool InputDialog::InputDate(const QString& etichetta, QString& data, const QString& minimo,
    const QString& massimo, QWidget* parent)
{
    // Limits that convert to an invalid date set none. On Ok the text is written anew by
    // CDate::FromQDate, so its form may change even if the date does not.
    QDate scelta = CDate::ToQDate(data);
    if (!chiediData(etichetta, scelta, CDate::ToQDate(minimo), CDate::ToQDate(massimo), parent))
        return false;
    data = CDate::FromQDate(scelta);
    return true;
}

bool InputDialog::InputFile(const QString& etichetta, QString& file, const QString& filtro,
    const QString& cartellaBase, QWidget* parent)
{
    return chiediFile(etichetta, file, nullptr, filtro, cartellaBase, parent);
}

bool InputDialog::InputFile(const QString& etichetta, QString& file, bool& importaDaAppunti,
    const QString& filtro, const QString& cartellaBase, QWidget* parent)
{
    return chiediFile(etichetta, file, &importaDaAppunti, filtro, cartellaBase, parent);
}
