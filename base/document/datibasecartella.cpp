#include "base/document/datibasecartella.h"

#include "base/document/opzionicreacartella.h"
#include "system/hashcalcola.h"
#include "system/languagedll.h"

namespace {

// The largest number of decimals that amounts are kept with.
constexpr int maxDecimali = 33;

// Beyond the decimals an amount can hold every amount would be lost; the
// round type is taken as it is (an unknown one rounds half to even).
CArrotonda validRounding(int decimali, int tipo)
{
    if (decimali < 0 || decimali > maxDecimali)
        decimali = 2;
    return CArrotonda(decimali, tipo);
}

} // namespace

DatiBaseCartella::DatiBaseCartella(const OpzioniCreaCartella& opzioni)
    : nazioneNr(opzioni.nazioneNr)
    , hashMethod(static_cast<int>(HashCalcola::DefaultAlgorithm()))
    , arrotondaImporto(validRounding(opzioni.decimaliImporto, opzioni.tipoArrotondamento))
    , langCreation(opzioni.lingua)
    , langCreationDesiderata(opzioni.lingua)
{
    SetLangCurrent(opzioni.lingua);
}

int DatiBaseCartella::LangIdCurrent() const
{
    return LanguageDll::LocaleToLangId(langCurrent);
}

int DatiBaseCartella::LangIdCreation() const
{
    return LanguageDll::LocaleToLangId(langCreation);
}

int DatiBaseCartella::LangIdCreationDesiderata() const
{
    return LanguageDll::LocaleToLangId(langCreationDesiderata);
}

void DatiBaseCartella::SetLangCurrent(const QLocale& locale)
{
    langCurrent = locale;
    langModuleCurrent = LanguageDll::GetInstance()->GetLanguage(langCurrent);
}

void DatiBaseCartella::SetLangCurrent(int langId)
{
    SetLangCurrent(LanguageDll::LocaleFromLangId(langId));
}

void DatiBaseCartella::SetLangCreation(const QLocale& locale)
{
    langCreation = locale;
}

void DatiBaseCartella::SetLangCreation(int langId)
{
    langCreation = LanguageDll::LocaleFromLangId(langId);
}

void DatiBaseCartella::SetLangCreationDesiderata(const QLocale& locale)
{
    langCreationDesiderata = locale;
}

void DatiBaseCartella::SetLangCreationDesiderata(int langId)
{
    langCreationDesiderata = LanguageDll::LocaleFromLangId(langId);
}

void DatiBaseCartella::SetLangFormat(const QLocale& locale)
{
    langFormat = locale;
}
