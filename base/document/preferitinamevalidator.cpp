#include "base/document/preferitinamevalidator.h"

#include "base/document/ipreferiti.h"
#include "base/services/appmsg.h"

PreferitiNameValidator::PreferitiNameValidator(QStringList nomi, const QString& nomeCorrente)
    : nomi(std::move(nomi))
    , nomeCorrente(nomeCorrente.toLower())
{
    for (QString& nome : this->nomi)
        nome = nome.toLower();
}

bool PreferitiNameValidator::Validate(const QString& nome, TextDef* errore) const
{
    if (errore)
        *errore = TextDef();
    const QString minuscolo = nome.toLower();
    if (minuscolo == nomeCorrente)
        return true;
    const auto fallisce = [errore](AppMsg::TextId id) {
        if (errore)
            *errore = AppMsg(id, -1);
        return false;
    };
    if (nomi.contains(minuscolo))
        return fallisce(AppMsg::ERR_NOMEESISTE);
    if (nome.isEmpty())
        return fallisce(AppMsg::ERR_NOMEVUOTO);
    if (nome == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        return fallisce(AppMsg::ERR_NOMERISERVATO);
    return true;
}
