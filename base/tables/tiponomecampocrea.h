#pragma once

#include <QString>

class LangModule;
class TextDef;

// The four names of a table, view or column made from one catalogue text of
// the form "XmlName;Header;Description" in one language.
class TipoNomeCampoCrea
{
public:
    // A null language translates through the installed translators.
    TipoNomeCampoCrea(const TextDef& testo, const LangModule* lingua);

    // Field name in the translated language, made a valid field name.
    const QString& GetNomeCampo() const { return nomeCampo; }
    // Language-independent: taken from the untranslated source text.
    const QString& GetNomeCampoXML() const { return nomeCampoXML; }
    const QString& GetIntestazione() const { return intestazione; }
    const QString& GetDescrizione() const { return descrizione; }

    void SetIntestazione(const QString& testo) { intestazione = testo; }

private:
    QString nomeCampo;
    QString nomeCampoXML;
    QString intestazione;
    QString descrizione;
};
