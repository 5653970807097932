#pragma once

#include "base/document/datibaseindirizzo.h"
#include "base/document/marksdefinition.h"
#include "base/files/cartellaappdes.h"
#include "base/values/contcampo.h"
#include "system/carrotonda.h"

#include <QLocale>
#include <QString>

class LangModule;
class OpzioniCreaCartella;

// The base data of a document: type, headers, password, amount rounding,
// marks, owner's address, hash method, free variables and languages. A value:
// copies share the current language module, which LanguageDll owns.
class DatiBaseCartella
{
public:
    explicit DatiBaseCartella(const OpzioniCreaCartella& opzioni);

    // Group, number and version; set by the document-type catalogue.
    const CartellaAppDes& GetTipo() const { return tipo; }
    void SetTipo(const CartellaAppDes& valore) { tipo = valore; }

    const CArrotonda& GetArrotondaImporto() const { return arrotondaImporto; }
    void SetArrotondaImporto(const CArrotonda& arrotonda) { arrotondaImporto = arrotonda; }

    const QLocale& LangCurrent() const { return langCurrent; }
    const QLocale& LangFormat() const { return langFormat; }
    const QLocale& LangCreation() const { return langCreation; }
    const QLocale& LangCreationDesiderata() const { return langCreationDesiderata; }
    // The module of the current language: the best loaded translation or the
    // built-in language; null only while LanguageDll holds no module at all.
    LangModule* LangModuleCurrent() const { return langModuleCurrent; }
    int LangIdCurrent() const;
    int LangIdCreation() const;
    int LangIdCreationDesiderata() const;

    void SetLangCurrent(const QLocale& locale);
    void SetLangCurrent(int langId);
    void SetLangCreation(const QLocale& locale);
    void SetLangCreation(int langId);
    void SetLangCreationDesiderata(const QLocale& locale);
    void SetLangCreationDesiderata(int langId);
    void SetLangFormat(const QLocale& locale);

    qint32 lastPage = 0;
    // Number of a document without a file of its own.
    qint32 nuovoNumero = 0;
    // Empty, or a verifier of the password.
    QString password;
    QString intestazione1;
    QString intestazione2;
    QString proprietaAddons;
    qint32 stileDefault = 0;
    MarksDefinition marksDefinition;
    DatiBaseIndirizzo indirizzo;
    qint32 nazioneNr = 0;
    qint32 hashMethod = 0;
    ContCampo ccVarLibereChiave;
    ContCampo ccVarLibereValore;
    ContCampo ccPrefVisualizza;

private:
    CartellaAppDes tipo;
    CArrotonda arrotondaImporto;
    QLocale langCurrent;
    QLocale langFormat;
    QLocale langCreation;
    QLocale langCreationDesiderata;
    LangModule* langModuleCurrent = nullptr;
};
