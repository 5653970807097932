#pragma once

#include "base/tables/rigalist.h"
#include "system/textdef.h"

#include <QString>

class KDTabDati;
class KivCartella;

// Collects the file information of a document as report rows: sections, and
// rows inside them, each with readable texts and XML names. Section, id,
// texts, value and style are a current state that the next row takes as it
// stands. Short-lived; used by one thread at a time.
class StructFaiStatistica
{
public:
    // Value fields of a report row.
    static constexpr int NcdSectionText = 1000;
    static constexpr int NcdId = 1001;
    static constexpr int NcdSectionXml = 1002;
    static constexpr int NcdIdXml = 1003;
    static constexpr int NcdDescription = 1004;
    static constexpr int NcdValue = 1005;
    static constexpr int NcdValueXml = 1006;

    // Kinds of internal values that SetValue turns into display text.
    enum TipoValore { ValoreTesto = 0, ValoreData = 1, ValoreOra = 2, ValoreImporto = 3 };

    explicit StructFaiStatistica(KivCartella* cartella);

    void SetSection(const TextDef& testo);
    void SetSection(const QString& nome, const QString& nomeXml);
    void SetID(const TextDef& testo);
    void SetID(const QString& etichetta, const QString& etichettaXml);
    void SetValue(const QString& valore, int tipo);
    void SetValue(const QString& valore, const QString& valoreXml);

    void AggiungiRiga();
    void AggiungiRiga(const TextDef& testo, const QString& valore);
    void AggiungiRiga(const TextDef& testo, const QString& valore, int tipo);
    void AggiungiRiga(const TextDef& testo, const QString& valore, int tipo, int stileNr);
    void AggiungiRiga(
        const TextDef& testo, const QString& valore, const QString& valoreXml, int stileNr);
    // Keeps the current style.
    void AggiungiRiga(const QString& etichetta, const QString& valore, int tipo);
    void AggiungiRiga_Bold(const TextDef& testo, const QString& valore);
    // 0 gives no value at all.
    void AggiungiRiga_li(const TextDef& testo, long numero);
    void AggiungiRiga_VeroFalso(const TextDef& testo, bool valore);
    // A row without any field, not even the section.
    void AggiungiRiga_Vuota();

    // Chains a table hash into the running hash of the whole report.
    void CumulaHash(const QString& hash);
    // Value XML and the running hash stay.
    void ResetAllValues();
    QString ConvertiDatiPerClipboard() const;

    KivCartella* cartella = nullptr;
    // The file-information table once the rows are in the document.
    KDTabDati* tabella = nullptr;
    // When set, names the table instead of the default name.
    TextDef titolo;
    QString sectionText;
    QString id;
    QString sectionXml;
    QString idXml;
    QString description;
    QString value;
    QString valueXml;
    QString hashCumulato;
    int stile = 0;
    bool ricalcolaPrima = false;
    bool chiediRicalcolo = false;
    bool mostraTabella = true;
    RigaList righe;

private:
    const LangModule* lingua() const;
};
