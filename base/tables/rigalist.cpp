/*
 * Manages an ordered list of owned rows, their unique numbers and access to their cells by index.
 * Cell readers and writers find their row through riga(), which turns a bad index into null, and
 * each caller maps that null to its own failure result. Added rows are deep copies, except in the
 * AddRighe overload that moves them. The operations over the whole list dereference each row
 * without a test, so a list must hold no null rows once a public call has ended.
 */
#include "base/tables/rigalist.h"

#include "base/tables/prefetchahead.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

namespace {

// Releasing many rows waits on memory far more than it computes: each row,
// its fields and their texts are asked for some rows ahead. A list whose
// rows were moved out holds null ones.
void releaseRows(std::vector<std::unique_ptr<TipoRiga>>& rows)
{
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        // Asks in stages, handle first, then fields, then texts, because each stage reads what the
        // one before brought in. The null test is needed since the row pointer is dereferenced to
        // form the address.
        if (i + 16 < n && rows[i + 16])
            __builtin_prefetch(&rows[i + 16]->contDati);
        if (i + 8 < n && rows[i + 8])
            rows[i + 8]->contDati.prefetch();
        if (i + 4 < n && rows[i + 4])
            rows[i + 4]->contDati.prefetchTexts();
        rows[i].reset();
    }
    rows.clear();
}

} // namespace

RigaList::RigaList(const RigaList& other)
{
    copyMembers(other);
}

RigaList& RigaList::operator=(const RigaList& other)
{
    // Without this test copyMembers would release the rows it is about to copy.
    if (this != &other)
        copyMembers(other);
    return *this;
}

RigaList::~RigaList()
{
    releaseRows(listaRighe);
}

void RigaList::copyMembers(const RigaList& other)
{
    // The old rows go first, so the list never holds both sets. Members are copied by hand here,
    // so a new member of the class must be added below or copies will lose it.
    releaseRows(listaRighe);
    listaRighe.reserve(other.listaRighe.size());
    for (const auto& row : other.listaRighe)
        listaRighe.push_back(std::make_unique<TipoRiga>(*row));
    nrUnicoUltimo = other.nrUnicoUltimo;
    tipoLista = other.tipoLista;
    nome = other.nome;
    nomeXml = other.nomeXml;
    testoLista4 = other.testoLista4;
    testoLista7 = other.testoLista7;
    valoreLista9 = other.valoreLista9;
    valoreLista8 = other.valoreLista8;
}

void RigaList::clear()
{
    EveryDelete();
    tipoLista = ListaNessuna;
}

void RigaList::EveryDelete()
{
    // Each row's texts are released one by one: a large list's rows are
    // asked for ahead.
    for (size_t i = 0; i < listaRighe.size(); ++i) {
        prefetchAhead(listaRighe, i);
        listaRighe[i].reset();
    }
    // The assignment from a fresh list resets all members, the type and the number counter
    // included, so the type is kept aside and put back. By then the rows are already null, and
    // releaseRows just skips them and empties the vector.
    const int tipo = tipoLista;
    releaseRows(listaRighe);
    *this = RigaList();
    tipoLista = tipo;
}

const TipoRiga* RigaList::at(int index) const
{
    return riga(index);
}

// The returned row can be changed even though the method is const; at() narrows it to a const
// pointer for outside callers.
TipoRiga* RigaList::riga(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return listaRighe[size_t(index)].get();
}

qint64 RigaList::GetNewNrUnico()
{
    // Counts before returning, so the first number is 1, and the number of a deleted row is not
    // given out again until the counter is reset.
    return ++nrUnicoUltimo;
}

qint64 RigaList::SetNrUnico(TipoRiga& row)
{
    const qint64 nr = GetNewNrUnico();
    row.nrUnico = int(nr);
    return nr;
}

void RigaList::NrUnicoResetAll()
{
    nrUnicoUltimo = 0;
    for (auto& row : listaRighe)
        SetNrUnico(*row);
}

void RigaList::AddRiga(const TipoRiga& row, bool nuovoNrUnico)
{
    InsertRigaAt(count(), row, nuovoNrUnico);
}

void RigaList::AddRighe(const RigaList& other, bool nuovoNrUnico)
{
    // Appending to the vector while looping over it would invalidate the loop's iterators, so
    // adding a list to itself works from a copy.
    if (&other == this) {
        const RigaList copy(other);
        AddRighe(copy, nuovoNrUnico);
        return;
    }
    for (const auto& row : other.listaRighe)
        AddRiga(*row, nuovoNrUnico);
}

void RigaList::AddRighe(RigaList&& other)
{
    for (auto& row : other.listaRighe) {
        // Numbered before the move, because the pointer is null afterwards.
        SetNrUnico(*row);
        listaRighe.push_back(std::move(row));
    }
    // The moved-from places still count as rows holding null, so they are removed.
    other.listaRighe.clear();
}

bool RigaList::InsertRigaAt(int index, const TipoRiga& row, bool nuovoNrUnico)
{
    auto copy = std::make_unique<TipoRiga>(row);
    // Without a new number the counter does not advance, and the copy keeps the number it came
    // with.
    if (nuovoNrUnico)
        SetNrUnico(*copy);
    // With 5 rows, index -2 becomes 0 and index 9 becomes 5, so no index is refused and the result
    // is true in either case.
    const int at = qBound(0, index, count());
    listaRighe.insert(listaRighe.begin() + at, std::move(copy));
    return true;
}

bool RigaList::RigaGet(int index, TipoRiga& out) const
{
    const TipoRiga* row = riga(index);
    // On failure `out` keeps its old content, whereas CampoDatiGet and FormulaGet clear theirs.
    if (!row)
        return false;
    out = *row;
    return true;
}

bool RigaList::RigaSet(int index, const TipoRiga& row)
{
    // Assigns into the existing row object, so pointers obtained from at() stay valid.
    TipoRiga* target = riga(index);
    if (!target)
        return false;
    *target = row;
    return true;
}

bool RigaList::DeleteRiga(int index)
{
    if (!riga(index))
        return false;
    // Destroys the row and shifts the later ones down by one, so a loop deleting by index should
    // run from the end.
    listaRighe.erase(listaRighe.begin() + index);
    return true;
}

void RigaList::CampoDatiGet(int index, int ncd, QString& out) const
{
    const TipoRiga* row = riga(index);
    if (row)
        row->CampoDatiGet(ncd, out);
    else
        out.clear();
}

int RigaList::CampoDatiSet(int index, int ncd, const QString& text)
{
    TipoRiga* row = riga(index);
    if (!row)
        return ErrRigaNonValida;
    return row->CampoDatiSet(ncd, text);
}

int RigaList::CampoDatiSetNumber(
    int index, int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode)
{
    TipoRiga* row = riga(index);
    if (!row)
        return ErrRigaNonValida;
    row->CampoDatiSetNumber(ncd, number, rounding, mode);
    return 0;
}

bool RigaList::CampoDatiVuota(int index, int ncd)
{
    TipoRiga* row = riga(index);
    if (!row)
        return false;
    row->CampoDatiVuota(ncd);
    return true;
}

void RigaList::FormulaGet(int index, int ncd, QString& out) const
{
    const TipoRiga* row = riga(index);
    if (row)
        row->FormulaGet(ncd, out);
    else
        out.clear();
}

int RigaList::FormulaSet(int index, int ncd, const QString& text)
{
    TipoRiga* row = riga(index);
    if (!row)
        return ErrRigaNonValida;
    return row->FormulaSet(ncd, text);
}

bool RigaList::SetTipoErroreRiga(int index, TipoRiga::TipoErroreRiga type)
{
    TipoRiga* row = riga(index);
    // False stands both for an invalid index and for a false answer from the row.
    return row && row->SetTipoErroreRiga(type);
}

bool RigaList::IsRigaProtetta(int index) const
{
    const TipoRiga* row = riga(index);
    // An invalid index counts as not protected.
    return row && row->protezione != TipoRiga::NonProtetta;
}

bool RigaList::CampoDatiVuotaTutti(int ncd)
{
    for (auto& row : listaRighe)
        row->CampoDatiVuota(ncd);
    return true;
}

bool RigaList::FormulaVuotaTutti(int ncd)
{
    for (auto& row : listaRighe)
        row->FormulaVuota(ncd);
    return true;
}

void RigaList::CampoDatiCambiaNcdTutti(int from, int to)
{
    for (auto& row : listaRighe)
        row->CampoDatiCambiaNcd(from, to);
}

bool RigaList::CampoDatiReplaceTextAllRighe(int ncd, QString& oldText, QString& newText)
{
    bool changed = false;
    for (auto& row : listaRighe) {
        // Rows that do not match are never written, and a match counts as a change only if the row
        // reports one.
        if (row->AssertValue(ncd, oldText) && row->CampoDatiSetIfDifferent(ncd, newText))
            changed = true;
    }
    return changed;
}

void RigaList::CampoDatiTrimmedTutti(int ncd)
{
    for (auto& row : listaRighe)
        row->CampoDatiSet(ncd, row->CampoDatiGetString(ncd).trimmed());
}

void RigaList::CampoDatiArrotondaImportiTutti(int ncd, CArrotonda rounding, bool zeroAsText)
{
    for (auto& row : listaRighe) {
        const QString value = row->CampoDatiGetString(ncd);
        // Empty cells are skipped so that they stay empty instead of being rewritten as an amount.
        if (!value.isEmpty())
            row->CampoDatiSet(ncd, CDecimal(value).GetAsQString(rounding, zeroAsText));
    }
}

bool RigaList::IsCampoDatiUsed(int a, int b, int c) const
{
    for (const auto& row : listaRighe) {
        // Stops at the first row that uses the fields; an empty list gives false.
        if (row->contDati.IsCampoDatiUsed(a, b, c))
            return true;
    }
    return false;
}
