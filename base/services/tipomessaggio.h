#pragma once

#include <QString>

class KivCartella;
class KivDataUnit;
class TextDef;

// One message of the message manager: what happened, how grave it is and
// where. The document and table pointers are not owned and may outlive what
// they point at; formatting uses them only while the document manager still
// holds them open.
class TipoMessaggio
{
public:
    enum Level : qint32 {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
    };

    TipoMessaggio() = default;
    TipoMessaggio(const QString& testo, const QString& valore, KivCartella* cartella,
        KivDataUnit* dataUnit, int nrRiga, int nrColonna);
    TipoMessaggio(Level level, const QString& testo, const QString& valore, KivCartella* cartella,
        KivDataUnit* dataUnit, int nrRiga, int nrColonna);
    TipoMessaggio(const TextDef& testo, const QString& valore, KivCartella* cartella,
        KivDataUnit* dataUnit, int nrRiga, int nrColonna);
    TipoMessaggio(Level level, const TextDef& testo, const QString& valore, KivCartella* cartella,
        KivDataUnit* dataUnit, int nrRiga, int nrColonna);
    TipoMessaggio(const QString& helpId, const QString& testo, const QString& valore,
        KivCartella* cartella, KivDataUnit* dataUnit, int nrRiga, int nrColonna);

    // The position as "[document, table: Row n, Column name] ", each part
    // present only when known and still open; without an open table the row
    // follows the brackets: "[document] Row n ". Only the GUI thread sees
    // what is open: elsewhere just the row is named.
    QString FormattaRigaColonna(bool conCartella) const;
    // Position, the value in double quotes (then CR LF when aCapo, else a
    // blank) and the text.
    QString FormattaMessaggio(bool conCartella, bool aCapo) const;

    KivCartella* cartella = nullptr;
    KivDataUnit* dataUnit = nullptr;
    qint32 nrRiga = 0;
    qint32 nrColonna = 0;
    QString valore;
    QString testo;
    QString helpId;
    Level level = Info;
};
