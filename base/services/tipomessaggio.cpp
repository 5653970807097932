#include "base/services/tipomessaggio.h"

#include "base/services/apptext.h"
#include "base/services/imessageplace.h"
#include "system/cstringtesto.h"
#include "system/textdef.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

TipoMessaggio::TipoMessaggio(const QString& testo, const QString& valore, KivCartella* cartella,
    KivDataUnit* dataUnit, int nrRiga, int nrColonna)
    : TipoMessaggio(Info, testo, valore, cartella, dataUnit, nrRiga, nrColonna)
{
}

TipoMessaggio::TipoMessaggio(Level level, const QString& testo, const QString& valore,
    KivCartella* cartella, KivDataUnit* dataUnit, int nrRiga, int nrColonna)
    : cartella(cartella)
    , dataUnit(dataUnit)
    , nrRiga(nrRiga)
    , nrColonna(nrColonna)
    , valore(valore)
    , testo(testo)
    , level(level)
{
}

TipoMessaggio::TipoMessaggio(const TextDef& testo, const QString& valore, KivCartella* cartella,
    KivDataUnit* dataUnit, int nrRiga, int nrColonna)
    : TipoMessaggio(Info, testo, valore, cartella, dataUnit, nrRiga, nrColonna)
{
}

TipoMessaggio::TipoMessaggio(Level level, const TextDef& testo, const QString& valore,
    KivCartella* cartella, KivDataUnit* dataUnit, int nrRiga, int nrColonna)
    : TipoMessaggio(level, testo.translate(nullptr), valore, cartella, dataUnit, nrRiga, nrColonna)
{
    helpId = testo.helpId();
}

TipoMessaggio::TipoMessaggio(const QString& helpId, const QString& testo, const QString& valore,
    KivCartella* cartella, KivDataUnit* dataUnit, int nrRiga, int nrColonna)
    : TipoMessaggio(Info, testo, valore, cartella, dataUnit, nrRiga, nrColonna)
{
    this->helpId = helpId;
}

QString TipoMessaggio::FormattaRigaColonna(bool conCartella) const
{
    // The open documents are known on the GUI thread only; elsewhere, and
    // without a document manager, nothing counts as open and only the row is
    // named.
    const QCoreApplication* app = QCoreApplication::instance();
    const IMessagePlace* places
        = app && QThread::currentThread() == app->thread() ? IMessagePlace::Get() : nullptr;
    const IMessagePlace::Names names = places
        ? places->NamesOf(cartella, dataUnit, nrColonna, conCartella)
        : IMessagePlace::Names();

    QString place = names.document;
    const QString row = nrRiga >= 0 ? AppText(AppText::SEGNORIGA, -1).translate(nullptr)
            + QLatin1Char(' ') + QString::number(qint64(nrRiga) + 1)
                                    : QString();

    if (!names.tableOpen) {
        QString location
            = place.isEmpty() ? QString() : QLatin1Char('[') + place + QLatin1String("] ");
        if (!row.isEmpty())
            location += row + QLatin1Char(' ');
        return location;
    }

    QString column;
    if (names.columnExists)
        column
            = AppText(AppText::SEGNOCOL, -1).translate(nullptr) + QLatin1Char(' ') + names.column;
    if (!place.isEmpty())
        place += QLatin1String(", ");
    place += names.table;
    if (!place.isEmpty() && (nrRiga >= 0 || nrColonna > 0))
        place += QLatin1String(": ");
    if (!row.isEmpty()) {
        place += row;
        if (!column.isEmpty())
            place += QLatin1String(", ");
    }
    place += column;
    return place.isEmpty() ? QString() : QLatin1Char('[') + place + QLatin1String("] ");
}

QString TipoMessaggio::FormattaMessaggio(bool conCartella, bool aCapo) const
{
    QString text = FormattaRigaColonna(conCartella);
    if (!valore.isEmpty()) {
        text += CStringTesto::GetTextDelimited(valore, QLatin1Char('"'), false);
        text += aCapo ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return text + testo;
}
