#pragma once

#include "base/cartellaappdes.h"
#include "system/carrotonda.h"

#include <QLocale>

class LangModule;
class OpzioniCreaCartella;

// The base data of a document: its type, amount rounding and languages.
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
    const QLocale& LangCreation() const { return langCreation; }
    // May be null: texts are then translated by the installed translators.
    LangModule* LangModuleCurrent() const { return langModuleCurrent; }

private:
    CartellaAppDes tipo;
    CArrotonda arrotondaImporto;
    QLocale langCurrent;
    QLocale langCreation;
    LangModule* langModuleCurrent = nullptr;
};
