#pragma once

#include <QObject>

class KivCartella;
class OpzioniCreaCartella;

// Base of the application logic of a document type, bound to its document
// for the document's whole life. The document owns it.
class KivAction : public QObject
{
    Q_OBJECT

public:
    // The options are for the derived types.
    KivAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // Creates the tables of a new document; the base creates none.
    virtual bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni);
    // Whether a document read from a file has all it needs; the base answers false.
    virtual bool VerifyLettoTuttoDaFile();

    KivCartella* GetCartella() const { return cartella; }

private:
    KivCartella* const cartella;
};
