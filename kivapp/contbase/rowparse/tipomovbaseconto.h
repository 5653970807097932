#pragma once

#include "system/cdecimal.h"

#include <QString>
#include <QStringList>

#include <utility>

class ContBase;

// One account reference of a parsed transaction row (VAT account, item, cost
// centre; the engines add debit, credit, account and category): the text as
// typed, the id looked up, where it was found, what it posts and its errors.
// A plain value.
class TipoMovBaseConto
{
public:
    // An amount text of a parse: its own, or a row's that outlives the
    // parse's use of it, pointed at without a count (lend). A copy or a move
    // of it holds its text as its own, so a record moved into a kept posting
    // takes a counted text from the row and leaves the row's alone.
    class Text
    {
    public:
        Text() = default;
        Text(const Text& other)
            : own(other.get())
        {
        }
        Text(Text&& other) noexcept
            : own(other.borrowed ? *other.borrowed : std::move(other.own))
        {
            other.borrowed = nullptr;
        }
        Text& operator=(const Text& other)
        {
            if (this != &other)
                *this = other.get();
            return *this;
        }
        Text& operator=(Text&& other) noexcept
        {
            if (this != &other)
                *this = std::move(other).take();
            return *this;
        }
        Text& operator=(const QString& testo)
        {
            // `testo` may be the one this points at.
            own = testo;
            borrowed = nullptr;
            return *this;
        }
        Text& operator=(QString&& testo)
        {
            own = std::move(testo);
            borrowed = nullptr;
            return *this;
        }
        // Points at a text that stays where it lies, unwritten, while this
        // is read.
        void lend(const QString& testo)
        {
            own.clear();
            borrowed = &testo;
        }
        // The same text as `other`, lent where that one is.
        void share(const Text& other)
        {
            if (other.borrowed)
                lend(*other.borrowed);
            else
                *this = other.own;
        }
        bool lent() const { return borrowed; }
        const QString& get() const { return borrowed ? *borrowed : own; }
        operator const QString&() const { return get(); }
        // The text as one's own: moved out when it is, copied when lent.
        QString take() &&
        {
            if (!borrowed)
                return std::move(own);
            const QString* testo = std::exchange(borrowed, nullptr);
            return *testo;
        }
        void clear()
        {
            borrowed = nullptr;
            own.clear();
        }
        bool isEmpty() const { return get().isEmpty(); }
        bool isSharedWith(const QString& other) const { return get().isSharedWith(other); }
        friend bool operator==(const Text& a, const Text& b) { return a.get() == b.get(); }

    private:
        QString own;
        const QString* borrowed = nullptr;
    };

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
    // column of the row): then they are shared, not built again, and lent
    // where the amount is lent from the same row.
    void SetImportiRegistra(
        bool nonRegistrare, const QString* negato = nullptr, const QString* negatoDivisa = nullptr);
    // The amount with a leading minus: `giaNegato` itself while it is that
    // text (the negation SetImportiRegistra made), so no new text is built.
    static QString Negated(const QString& importo, const QString& giaNegato);
    static bool IsNegationOf(const QString& giaNegato, const QString& importo);

    // Called conto where the double-entry engine reads it.
    QString csConto;
    QString csContoTesto;
    QString csContoSenzaCommento;
    QString csContoCommentato;
    QString csDivisa;
    Text csImporto;
    Text csImportoDivisa;
    Text csImportoRegistra;
    Text csImportoDivisaRegistra;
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
