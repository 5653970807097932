/*
 * Sets up a document's base data from the creation options and keeps its language settings
 * consistent. The current language is held as a locale together with its module, so both are
 * changed through one setter; the creation, desired and format languages are plain locales without
 * a module. Language ids are not stored but converted through LanguageDll on each call.
 */
#include "base/document/datibasecartella.h"

#include "base/prompt/opzionicreacartella.h"
#include "system/hashcalcola.h"
#include "system/languagedll.h"

DatiBaseCartella::DatiBaseCartella(const OpzioniCreaCartella& opzioni)
    : nazioneNr(opzioni.nazioneNr)
    , hashMethod(static_cast<int>(HashCalcola::DefaultAlgorithm()))
    // Taken as given: rounding takes a count no amount can hold as none.
    , arrotondaImporto(opzioni.decimaliImporto, opzioni.tipoArrotondamento)
    , langCreation(opzioni.lingua)
    , langCreationDesiderata(opzioni.lingua)
{
    // Goes through the setter so that the module is looked up too; setting langCurrent alone would
    // leave langModuleCurrent null.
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
    // The module is looked up just here and then kept, so langCurrent must not be assigned
    // anywhere else.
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
