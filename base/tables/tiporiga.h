#pragma once

#include "base/values/contcampo.h"
#include "base/values/tabdatiposition.h"

#include <QAtomicInt>
#include <QList>
#include <QSharedData>
#include <QString>

class HashCalcola;

// One row of a table: cell values, formulas, formats and notes in four field
// maps, plus the attributes kept per row. A plain value, copied freely into
// lists, undo operations and the clipboard; the field maps share their storage
// between copies until written.
class TipoRiga
{
public:
    // One byte: it lies beside the row's flags, which a row object so
    // holds without padding.
    enum TipoErroreRiga : quint8 { ErroreNessuno = 0, ErroreAvviso = 1, ErroreErrore = 2 };
    // Any non-zero value counts as protected.
    enum TipoProtezione : int { NonProtetta = 0, Protetta = 1, Bloccata = 2 };

    // The notes field that holds the row's mark id.
    static constexpr int NcdNotesMarkId = 31;
    static constexpr int NcdUtenteMin = 4096;
    static constexpr int NcdUtenteMax = 8192;

    TipoRiga() = default;
    // Copies every member, nrRigaUndo included.
    TipoRiga(const TipoRiga& other);
    ~TipoRiga() { rilascia(blocco(), conTesto); }
    // Copies every member except nrRigaUndo, which becomes 0: the index an
    // undo operation remembered belongs to the copy it was saved in.
    TipoRiga& operator=(const TipoRiga& other);

    // Empties the maps and the origin; the row's attributes stay.
    void clearData();

    void CampoDatiGet(int ncd, QString& out) const { contDati.CampoDatiGet(ncd, out); }
    QString CampoDatiGetString(int ncd) const { return contDati.CampoDatiGetString(ncd); }
    int CampoDatiGetInt(int ncd) const { return contDati.CampoDatiGetInt(ncd); }
    CDecimal CampoDatiGetDecimal(int ncd) const;
    bool AssertValue(int ncd, const QString& text) const { return contDati.AssertValue(ncd, text); }
    int CampoDatiSet(int ncd, const QString& text) { return contDati.CampoDatiSet(ncd, text); }
    bool CampoDatiSetIfDifferent(int ncd, const QString& text)
    {
        return contDati.CampoDatiSetIfDifferent(ncd, text);
    }
    void CampoDatiSetCopy(int ncd, const TipoRiga& other)
    {
        contDati.CampoDatiSetCopy(ncd, other.contDati);
    }
    void CampoDatiSetInt(int ncd, long value) { contDati.CampoDatiSetInt(ncd, int(value)); }
    // A written number replaces the cell's formula.
    void CampoDatiSetNumber(int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode);
    // Removes the value and the formula.
    void CampoDatiVuota(int ncd);
    // Moves the value and the formula.
    void CampoDatiCambiaNcd(int from, int to);
    // A value or a formula in one of the fields (0 = not asked).
    bool IsCampoDatiUsed(int a, int b = 0, int c = 0) const;
    // No value and no formula; formats and notes do not count.
    bool IsRigaVuota() const { return contDati.isEmpty() && formule().isEmpty(); }
    // The user-defined columns (4096 to 8192) that hold a value.
    QList<int> GetNcdUtenteUsed() const;

    // The formulas, formats and notes; an empty map when the row has none.
    const ContCampo& formule() const { return annessi ? annessi->formule : vuoto(); }
    const ContCampo& formati() const { return annessi ? annessi->formati : vuoto(); }
    const ContCampo& notes() const { return annessi ? annessi->notes : vuoto(); }
    // The row's own maps to write, made here when it has none.
    ContCampo& formuleScrivi() { return annessiPropri().formule; }
    ContCampo& formatiScrivi() { return annessiPropri().formati; }
    ContCampo& notesScrivi() { return annessiPropri().notes; }

    void FormulaGet(int ncd, QString& out) const { formule().CampoDatiGet(ncd, out); }
    int FormulaSet(int ncd, const QString& text) { return formuleScrivi().CampoDatiSet(ncd, text); }
    int FormulaVuota(int ncd);
    void FormatoGet(int ncd, QString& out) const { formati().CampoDatiGet(ncd, out); }
    int FormatoSet(int ncd, const QString& text) { return formatiScrivi().CampoDatiSet(ncd, text); }
    int FormatoVuota(int ncd);
    void ContNotesGet(int ncd, QString& out) const { notes().CampoDatiGet(ncd, out); }
    int ContNotesSet(int ncd, const QString& text) { return notesScrivi().CampoDatiSet(ncd, text); }
    int ContNotesVuota(int ncd);

    // True when the type changed.
    bool SetTipoErroreRiga(TipoErroreRiga type);
    int GetMarkID() const { return notes().CampoDatiGetInt(NcdNotesMarkId); }
    // The id 0 is stored as "0", not removed.
    void SetMarkID(int id);
    // Mark id in the high 16 bits, style number added: the key of the print
    // style that combines both.
    int GetStileMarkID() const;
    bool isVisible() const { return true; }

    // Where the row was copied from: row -1 and unique number 0 when it was
    // not.
    TabDatiPosition posizioneOrigine() const
    {
        if (origineInRiga)
            return TabDatiPosition(proprie.breve.nrTabella, proprie.breve.nrLista,
                proprie.breve.nrRiga, proprie.breve.nrColonna, TabDatiPosition::SourceNone);
        return proprie.rari ? proprie.rari->posizione : emptyOrigin();
    }
    void SetPosizioneOrigine(const TabDatiPosition& position);
    int nrUnicoOrigine() const { return blocco() ? proprie.rari->nrUnico : 0; }
    void SetNrUnicoOrigine(int nrUnico);
    // Origin without a source row: no unique number (-1), no digest.
    void SetRigaOrigine(const TabDatiPosition& position);
    void SetRigaOrigine(const TabDatiPosition& position, const TipoRiga& source);
    // The position, unique number and digest of another row's origin.
    void TakeOriginOf(const TipoRiga& other);
    // True while `other` is still the unchanged row this one was copied from.
    bool IsRigaOrigineMedesima(const TipoRiga& other) const;
    // The digest of the source row's values as they were when the origin was
    // set; empty without a source row.
    QString hashOrigine() const;
    void clearHashOrigine();

    // Carried by copies, never saved.
    const QString& testo() const;
    void SetTesto(const QString& text);

    // The values; with a hash kind other than 0 also formats, formulas, notes.
    void HashAddData(HashCalcola& hash) const;

    // Asks for the storage a copy of this row counts one more user of (its
    // values and those of its origin), ahead of a pass that copies many
    // rows: each count is a locked write that waits for its memory.
    void prefetchShared() const
    {
        contDati.prefetchStart();
        if (const Rari* r = blocco())
            r->dati.prefetchStart();
    }

    // A book holds a row object per transaction: what few rows carry lies
    // apart, and the members leave no room between them.
    int valore8 = 0;
    int nrUnico = 0;
    int valore2 = 0;
    int stileNr = 0;
    int nrRigaUndo = 0;
    TipoProtezione protezione = NonProtetta;
    TipoErroreRiga tipoErrore = ErroreNessuno;
    bool altezzaDaContenuto = false;
    bool nuovaPagina = false;

private:
    bool conDatiOrigine = false;
    // Whether the origin's block holds the text too.
    bool conTesto = false;
    // Whether the origin lies in the row itself (`proprie.breve`), not in a block.
    bool origineInRiga = false;

public:
    ContCampo contDati;

private:
    // Few rows have a formula, a format or a note: those that do hold the
    // three maps in a block that copies share until one of them writes.
    struct Annessi : QSharedData
    {
        ContCampo formule;
        ContCampo formati;
        ContCampo notes;
    };
    static const ContCampo& vuoto();
    Annessi& annessiPropri();

    QSharedDataPointer<Annessi> annessi;

    // The origin, and the text where a row has one: copies share them until
    // one is written, so the lines made from one row hold its origin once.
    // Kept in the allocator's 48-byte size, the text apart.
    struct Rari
    {
        QAtomicInt ref { 1 };
        int nrUnico = 0;
        TabDatiPosition posizione = emptyOrigin();
        // The source's values, sharing their storage: a later write to the
        // source copies it, so this keeps them as they were. Most digests
        // are never read, so they are taken on reading only.
        ContCampo dati;
    };
    struct RariConTesto : Rari
    {
        QString testo;
    };
    // An origin that names a table, list, row and column and nothing else, as
    // every line of a journal has: the row holds it in the room of the
    // block's pointer, and a journal of a million lines needs no million
    // blocks.
    struct OrigineBreve
    {
        qint32 nrRiga;
        quint16 nrTabella;
        qint8 nrLista;
        qint8 nrColonna;
    };
    union Proprie {
        Rari* rari;
        OrigineBreve breve;
    };
    static TabDatiPosition emptyOrigin();
    static QString originHashOf(const ContCampo& values);
    static void rilascia(Rari* r, bool conTesto);
    static bool fitsInRow(const TabDatiPosition& position);
    Rari* blocco() const { return origineInRiga ? nullptr : proprie.rari; }
    // This row's own, made or copied here.
    Rari& rariPropri();

    Proprie proprie { nullptr };
};
