#include "ui/settings/tabkivcartella.h"

#include "base/document/datibasecartella.h"
#include "base/services/appmsg.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/passwordverifier.h"
#include "ui/settings/dlgimpostazionibase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* etichetta = new QLabel(text, parent);
    etichetta->setObjectName(QLatin1String(name));
    return etichetta;
}

} // namespace

TabKivCartellaBase::TabKivCartellaBase(DatiBaseCartella& datiBase, QWidget* parent)
    : TabWidgetBase(parent)
    , datiBase(datiBase)
{
    setObjectName(QStringLiteral("TabKivCartellaBase"));
    setWindowTitle(tr("File properties"));
    auto* layout = new QGridLayout(this);
    headerLeft = lineEdit("headerLeftLineEdit");
    headerRight = lineEdit("headerRightLineEdit");
    layout->addWidget(label(this, "headerLeftLabel", tr("Header left")), 0, 0);
    layout->addWidget(headerLeft, 0, 1);
    layout->addWidget(label(this, "headerRightLabel", tr("Header right")), 1, 0);
    layout->addWidget(headerRight, 1, 1);
    layout->setRowStretch(2, 1);
    TabKivCartellaBase::AggiornaDatiDialog();
}

void TabKivCartellaBase::AggiornaDatiDialog()
{
    headerLeft->setText(datiBase.intestazione1);
    headerRight->setText(datiBase.intestazione2);
}

bool TabKivCartellaBase::LeggiDatiDialog()
{
    datiBase.intestazione1 = headerLeft->text();
    datiBase.intestazione2 = headerRight->text();
    return true;
}

TabKivCartellaVaria::TabKivCartellaVaria(DatiBaseCartella& datiBase, QWidget* parent)
    : TabWidgetBase(parent)
    , datiBase(datiBase)
{
    setObjectName(QStringLiteral("TabKivCartellaVaria"));
    setWindowTitle(tr("Other"));
    auto* layout = new QGridLayout(this);
    currentLanguage = new QComboBox(this);
    currentLanguage->setObjectName(QStringLiteral("currentLanguageComboBox"));
    creationLanguage = lineEdit("creationLanguageLineEdit");
    creationLanguage->setReadOnly(true);
    addonsProperties = lineEdit("addonsPropertiesLineEdit");
    layout->addWidget(label(this, "curretnLanguageLabel", tr("Current language")), 0, 0);
    layout->addWidget(currentLanguage, 0, 1);
    layout->addWidget(label(this, "creationLanguageLabel", tr("Creation language")), 1, 0);
    layout->addWidget(creationLanguage, 1, 1);
    layout->addWidget(label(this, "addonsPropertiesLabel", tr("Apps properties")), 2, 0);
    layout->addWidget(addonsProperties, 2, 1);
    layout->setRowStretch(3, 1);

    ListaContCampo lista;
    DlgImpostazioniBase::RiempiLingua(lista, QString(), datiBase.LangCurrent().name(), true);
    lingue = new KivPairModel(this);
    lingue->kivFill(lista);
    lingue->sort(1);
    currentLanguage->setModel(lingue);
    currentLanguage->setModelColumn(1);
    TabKivCartellaVaria::AggiornaDatiDialog();
}

void TabKivCartellaVaria::AggiornaDatiDialog()
{
    const int riga = lingue->kivFindRowFromKey(datiBase.LangCurrent().name());
    currentLanguage->setCurrentIndex(riga >= 0 ? riga : (lingue->rowCount() > 0 ? 0 : -1));

    const QLocale creazione = datiBase.LangCreation();
    const LanguageDll* moduli = LanguageDll::GetInstance();
    const LangModule* modulo = moduli ? moduli->GetLanguageStrict(creazione) : nullptr;
    QString testo;
    if (modulo) {
        testo = modulo->Language();
        const QString inglese = modulo->LanguageEnglishName();
        if (!inglese.isEmpty() && inglese != testo)
            testo += QStringLiteral(" (%1)").arg(inglese);
    } else {
        testo = QStringLiteral("%1 (%2)").arg(
            QLocale::languageToString(creazione.language()), creazione.nativeLanguageName());
    }
    creationLanguage->setText(testo);
    addonsProperties->setText(datiBase.proprietaAddons);
}

bool TabKivCartellaVaria::LeggiDatiDialog()
{
    const int riga = currentLanguage->currentIndex();
    if (riga >= 0)
        datiBase.SetLangCurrent(QLocale(lingue->kivGetKey(riga)));
    datiBase.proprietaAddons = addonsProperties->text();
    return true;
}

TabKivCartellaPassword::TabKivCartellaPassword(DatiBaseCartella& datiBase, QWidget* parent)
    : TabWidgetBase(parent)
    , datiBase(datiBase)
{
    setObjectName(QStringLiteral("TabKivCartellaPassword"));
    setWindowTitle(tr("Password"));
    auto* layout = new QGridLayout(this);
    oldPassword = lineEdit("oldPasswordConfirmLineEdit");
    newPassword = lineEdit("newPasswordLineEdit");
    newPasswordConfirm = lineEdit("newPasswordConfirmLineEdit");
    layout->addWidget(label(this, "oldPasswordLabel", tr("Confirm old password")), 0, 0);
    layout->addWidget(oldPassword, 0, 1);
    layout->addWidget(label(this, "newPasswordLabel", tr("New password")), 1, 0);
    layout->addWidget(newPassword, 1, 1);
    layout->addWidget(label(this, "newPasswordConfirmLabel", tr("Confirm new password")), 2, 0);
    layout->addWidget(newPasswordConfirm, 2, 1);
    errorMessage = label(this, "errorMessageLabel", QStringLiteral("ErrorMsg"));
    QPalette colori = errorMessage->palette();
    colori.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    colori.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    colori.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    errorMessage->setPalette(colori);
    layout->addWidget(errorMessage, 3, 1);
    layout->setRowStretch(4, 1);
    errorMessage->clear();
    errorMessage->hide();
    for (QLineEdit* campo : { oldPassword, newPassword, newPasswordConfirm }) {
        campo->setEchoMode(QLineEdit::Password);
        connect(campo, &QLineEdit::textEdited, this, &TabKivCartellaPassword::setPasswordEdited);
    }
    TabKivCartellaPassword::AggiornaDatiDialog();
}

QList<ValueError> TabKivCartellaPassword::ValuesErrors()
{
    QList<ValueError> errori;
    if (!errore.isEmpty())
        errori.append(ValueError { errore, QString() });
    return errori;
}

void TabKivCartellaPassword::AggiornaDatiDialog()
{
    oldPassword->setEnabled(!datiBase.password.isEmpty());
    oldPassword->clear();
    newPassword->clear();
    newPasswordConfirm->clear();
}

void TabKivCartellaPassword::setPasswordEdited()
{
    changed = !oldPassword->text().isEmpty() || !newPassword->text().isEmpty()
        || !newPasswordConfirm->text().isEmpty();
    valid = verifica();
    if (valid) {
        errorMessage->clear();
        errorMessage->hide();
    } else {
        errorMessage->setText(errore);
        errorMessage->show();
    }
}

bool TabKivCartellaPassword::verifica()
{
    const QString vecchia = oldPassword->text().toUpper();
    const QString nuova = newPassword->text().toUpper();
    const QString conferma = newPasswordConfirm->text().toUpper();
    errore = TextDef();
    if (vecchia.isEmpty() && nuova.isEmpty() && conferma.isEmpty())
        return true;
    // The stored value is a verifier (or, from an old file, the password in
    // upper case); it is compared, never read back.
    const QString& memorizzata = datiBase.password;
    const bool vecchiaGiusta = memorizzata.isEmpty()
        ? vecchia.isEmpty()
        : !vecchia.isEmpty() && PasswordVerifier::Matches(vecchia, memorizzata);
    if (!vecchiaGiusta) {
        errore = AppMsg(AppMsg::ERR_PASSWORDERRATA, -1);
        return false;
    }
    if (nuova == conferma)
        return true;
    errore = AppMsg(AppMsg::ERR_NUOVAPASSWORDDIVERSA, -1);
    return false;
}

bool TabKivCartellaPassword::LeggiDatiDialog()
{
    if (!changed || !valid)
        return false;
    // Only a verifier of the new password goes into the base data.
    const QString nuova = newPassword->text().toUpper();
    if (nuova.isEmpty()) {
        datiBase.password.clear();
        return true;
    }
    const QString verificatore = PasswordVerifier::Create(nuova);
    if (verificatore.isEmpty())
        return false;
    datiBase.password = verificatore;
    return true;
}
