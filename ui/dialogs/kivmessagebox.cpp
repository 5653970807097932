#include "ui/dialogs/kivmessagebox.h"

#include "base/app/cprogrversion.h"
#include "base/app/waittoolpauser.h"
#include "portal/helpmgr.h"
#include "system/textdef.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Help answers the question with the topic and asks again, this many times
// at most.
constexpr int MaxGiri = 10;

QMessageBox::StandardButton chiedi(const TextDef& messaggio, const QString& testoPrima,
    QMessageBox::StandardButtons pulsanti, QMessageBox::StandardButton pulsanteDefault,
    QWidget* parent)
{
    WaitToolPauser pausa;
    QWidget* finestra = parent ? parent : QApplication::activeWindow();
    const QString testo = testoPrima.isEmpty()
        ? QString(messaggio)
        : testoPrima + QLatin1Char('\n') + QString(messaggio);
    QMessageBox::StandardButton scelto = QMessageBox::Cancel;
    for (int giro = 0; giro < MaxGiri; ++giro) {
        QMessageBox box(QMessageBox::Question, CProgrVersion::GetCaptionName(), testo,
            pulsanti | QMessageBox::Help, finestra);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(pulsanteDefault);
        scelto = static_cast<QMessageBox::StandardButton>(box.exec());
        if (scelto != QMessageBox::Help)
            return scelto;
        HelpMgr::ShowTopic(messaggio.helpId());
    }
    return QMessageBox::Cancel;
}

} // namespace

bool KivMessageBox::Continue(
    const TextDef& messaggio, QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return chiedi(
               messaggio, QString(), QMessageBox::Ok | QMessageBox::Cancel, pulsanteDefault, parent)
        == QMessageBox::Ok;
}

bool KivMessageBox::Continue(const TextDef& messaggio, QWidget* parent)
{
    return Continue(messaggio, QMessageBox::Ok, parent);
}

QMessageBox::StandardButton KivMessageBox::Question(const TextDef& messaggio, QWidget* parent)
{
    return chiedi(messaggio, QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes, parent);
}

bool KivMessageBox::Continue(const TextDef& messaggio, const QString& testoPrima,
    QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return chiedi(messaggio, testoPrima, QMessageBox::Ok | QMessageBox::Cancel, pulsanteDefault,
               parent)
        == QMessageBox::Ok;
}

void KivMessageBox::Critical(const QString& testo, QWidget* parent)
{
    WaitToolPauser pausa;
    QMessageBox box(QMessageBox::Critical, CProgrVersion::GetCaptionName(), testo, QMessageBox::Ok,
        parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int KivMessageBox::Recover(
    const QString& testo, const QString& informativo, const QString& helpTopic, QWidget* parent)
{
    WaitToolPauser pausa;
    QWidget* finestra = parent ? parent : QApplication::activeWindow();
    for (int giro = 0; giro < MaxGiri; ++giro) {
        QMessageBox box(QMessageBox::Question, CProgrVersion::GetCaptionName(), testo,
            QMessageBox::NoButton, finestra);
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(informativo + QLatin1Char('\n'));
        QPushButton* recupera = box.addButton(
            QCoreApplication::translate("KivMessageBox", "Recover"), QMessageBox::AcceptRole);
        QPushButton* nonRecuperare
            = box.addButton(QCoreApplication::translate("KivMessageBox", "Don't recover"),
                QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        QPushButton* aiuto = helpTopic.isEmpty() ? nullptr : box.addButton(QMessageBox::Help);
        box.setDefaultButton(recupera);
        box.exec();
        QAbstractButton* scelto = box.clickedButton();
        if (aiuto && scelto == aiuto) {
            HelpMgr::ShowTopic(helpTopic);
            continue;
        }
        if (scelto == recupera)
            return 2;
        return scelto == nonRecuperare ? 1 : 0;
    }
    return 0;
}
