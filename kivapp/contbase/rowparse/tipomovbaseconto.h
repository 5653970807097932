#pragma once

#include "system/cdecimal.h"

#include <QString>
#include <QStringList>

class ContBase;

// One account reference of a parsed transaction row (VAT account, item, cost
// centre; the engines add debit, credit, account and category): the text as
// typed, the id looked up, where it was found, what it posts and its errors.
// A plain value.
class TipoMovBaseConto
{
public:
    // Resets every member one by one: a new member is reset there too.
    void clear();
    // Empties the texts, unrolled: one still null costs a test, which is
    // what most members of a record are at the next row.
    template <typename... Texts> static void ClearTexts(Texts&... testi) { (testi.clear(), ...); }
    // Fills the reference from a text and looks it up in the accounts
    // (inAccounts) or the categories table.
    void AssegnaConto(ContBase* contBase, const QString& conto, bool inAccounts);
    // The amounts to post: empty unless the reference is posted and the row
    // is; negative when the reference had a leading '-'. `negato` and
    // `negatoDivisa` may point to those negative amounts already (a posted
    // column of the row): then they are shared, not built again.
    void SetImportiRegistra(
        bool nonRegistrare, const QString* negato = nullptr, const QString* negatoDivisa = nullptr);
    // The amount with a leading minus: `giaNegato` itself while it is that
    // text (the negation SetImportiRegistra made), so no new text is built.
    static QString Negated(const QString& importo, const QString& giaNegato);

    // Called conto where the double-entry engine reads it.
    QString csConto;
    QString csContoTesto;
    QString csContoSenzaCommento;
    QString csContoCommentato;
    QString csDivisa;
    QString csImporto;
    QString csImportoDivisa;
    QString csImportoRegistra;
    QString csImportoDivisaRegistra;
    // The value of csImportoRegistra where the fill already read it.
    CDecimal valoreRegistra;
    bool valoreRegistraNoto = false;
    // Called nrRiga where the double-entry engine reads it.
    int nrRigaConto = -1;
    // 100 accounts, 101 categories, 0 not found or not looked up.
    int nrTabConto = 0;
    int classeBilancio = 0;
    bool registra = false;
    bool segnoNegativo = false;
    bool errSegmentiNonTrovati = false;
    QStringList listaSegmentiNonTrovati;
    // Called errNonTrovato where the double-entry engine reads it.
    bool errContoNonTrovato = false;
    bool errNonInDivisaReg = false;
    bool errContoNonUsare = false;
    bool errParte = false;
    bool errCCFuoriDivisaBaseConScorporo = false;
    // Double entry: an account outside the base currency that takes VAT.
    bool errConIvaInAltraDivisa = false;
};
