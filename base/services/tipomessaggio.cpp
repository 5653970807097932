#include "base/services/tipomessaggio.h"

#include "base/services/apptext.h"
#include "system/cstringtesto.h"
#include "system/textdef.h"

#include <QCoreApplication>
#include <QStringList>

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

QString TipoMessaggio::FormattaMessaggio(bool conCartella, bool aCapo) const
{
    QString text = FormattaRigaColonna(conCartella);
    if (!valore.isEmpty()) {
        text += CStringTesto::GetTextDelimited(valore, QLatin1Char('"'), false);
        text += aCapo ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return text + testo;
}
