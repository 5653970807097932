/*
 * Keeps the columns of a view in display order, with an index from field number to position beside
 * them, and carries the view's names, print settings and XML form. The index must match the list
 * after every change: append and CambiaNcd adjust a single entry, while operations that shift
 * positions rebuild it through aggiornaHash. The index also decides whether a field number is
 * free. Name searches walk the list instead, and columns are handed out as copies, so edits have
 * to go through the list's own methods.
 */
#include "base/tables/colonnalist.h"

#include "base/tables/tiponomecampocrea.h"
#include "base/values/listacontcampo.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>

#include <algorithm>

namespace {

const int FirstUserNcd = 4096;
const int LastUserNcd = 8191;

// The member pointer lets one loop serve both the field name and the XML name. The column numbered
// ncd is skipped, so a column may keep its own name or change just its letter case.
bool isNameTaken(const QVector<TipoColonna>& colonne, const QString& nome, int ncd,
    const QString& (TipoColonna::*nameOf)() const)
{
    for (const TipoColonna& colonna : colonne) {
        if (colonna.GetNrCampoDati() != ncd
            && (colonna.*nameOf)().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first match in list order wins. On failure ncd is set to 0, so the caller's earlier value is
// lost.
bool findByName(const QVector<TipoColonna>& colonne, const QString& nome, int& ncd,
    bool caseSensitive, const QString& (TipoColonna::*nameOf)() const)
{
    for (const TipoColonna& colonna : colonne) {
        if (CStringTesto::compareString((colonna.*nameOf)(), nome, caseSensitive) == 0) {
            ncd = colonna.GetNrCampoDati();
            return true;
        }
    }
    ncd = 0;
    return false;
}

// A view-level integer child; one that is not a whole number reads as 0.
void readInt(const QDomElement& element, const QString& name, qint32& value)
{
    int read = value;
    XmlSerialiser::XmlToi(element, name, read);
    value = read;
}

} // namespace

ColonnaList::ColonnaList(const TipoNomeCampoCrea& nomi)
    : csNomeVista(nomi.GetIntestazione())
    , csNomeVistaXML(nomi.GetNomeCampoXML())
    , diSistema(true)
{
    // The print title starts as the view name but is a text of its own; later renames reach it
    // only with conTitolo.
    defStruTabStampa.csIntestTab1 = csNomeVista;
}

void ColonnaList::SetNomeVista(const TipoNomeCampoCrea& nomi, bool conTitolo)
{
    csNomeVistaXML = nomi.GetNomeCampoXML();
    csNomeVista = nomi.GetIntestazione();
    if (conTitolo)
        defStruTabStampa.csIntestTab1 = csNomeVista;
}

// The XML name is derived from the free text here, while the other overload takes it ready-made
// from the name pair. The title gets the text unconverted.
void ColonnaList::SetNomeVista(const QString& nome, bool conTitolo)
{
    csNomeVista = nome;
    csNomeVistaXML = CStringConversione::ConvertiPerNomeCampo(nome);
    if (conTitolo)
        defStruTabStampa.csIntestTab1 = nome;
}

void ColonnaList::SetNomeVistaXML(const QString& nome)
{
    csNomeVistaXML = CStringConversione::ConvertiPerNomeCampo(nome);
}

void ColonnaList::SetStampaOrizzontale(bool orizzontale)
{
    defStruTabStampa.stOrizzontale = orizzontale;
}

QString ColonnaList::GetTestoRiservato(int i) const
{
    return i >= 0 && i < NUM_TESTI_RISERVATI ? testiRiservati[i] : QString();
}

void ColonnaList::SetTestoRiservato(int i, const QString& testo)
{
    if (i >= 0 && i < NUM_TESTI_RISERVATI)
        testiRiservati[i] = testo;
}

// A field number already present is refused and the existing column stays as it is. Numbers of 0
// or less are accepted here, unlike in ColonnaInsertAt.
bool ColonnaList::append(const TipoColonna& colonna)
{
    const int ncd = colonna.GetNrCampoDati();
    if (indice.contains(ncd))
        return false;
    // The size is read before the column is added, which makes it the new position: with three
    // columns in the list the entry points to 3.
    indice.insert(ncd, listaColonne.size());
    listaColonne.append(colonna);
    return true;
}

ColonnaList& ColonnaList::operator+=(const ColonnaList& altra)
{
    listaColonne += altra.listaColonne;
    aggiornaHash();
    return *this;
}

bool ColonnaList::ColonnaInsertAt(const TipoColonna& colonna, int pos)
{
    const int ncd = colonna.GetNrCampoDati();
    if (ncd <= 0 || indice.contains(ncd))
        return false;
    // A position outside the list, including one equal to its size, means the end, where no other
    // column shifts and append can keep the index itself.
    if (pos < 0 || pos >= listaColonne.size())
        return append(colonna);
    listaColonne.insert(pos, colonna);
    // Inserting at 1 in a list of three moves the old positions 1 and 2 to 2 and 3, so their index
    // entries are out of date.
    aggiornaHash();
    return true;
}

bool ColonnaList::ColonnaInsertAfterNcd(const TipoColonna& colonna, int ncdDopo)
{
    const int pos = GetPosizioneInLista(ncdDopo);
    // An unknown ncdDopo passes -1, which appends. After the last column, pos + 1 equals the size
    // and appends too.
    return ColonnaInsertAt(colonna, pos < 0 ? -1 : pos + 1);
}

bool ColonnaList::ColonnaReplace(const TipoColonna& colonna, bool teniVisibile)
{
    const int pos = GetPosizioneInLista(colonna.GetNrCampoDati());
    if (pos < 0)
        return false;
    // Read before the assignment below overwrites the whole column. Number and position stay the
    // same, so the index needs no update.
    const bool visibileVecchio = listaColonne.at(pos).IsVisible();
    listaColonne[pos] = colonna;
    if (teniVisibile)
        listaColonne[pos].SetVisible(visibileVecchio);
    return true;
}

// Takes over just the two names and the field definition of a column already present; a missing
// one is added whole. Both ways return true.
bool ColonnaList::ColonnaSetDatiCampo(const TipoColonna& colonna)
{
    const int pos = GetPosizioneInLista(colonna.GetNrCampoDati());
    if (pos < 0) {
        append(colonna);
        return true;
    }
    TipoColonna& esistente = listaColonne[pos];
    esistente.SetNomeCampo(colonna.GetNomeCampo());
    esistente.SetNomeCampoXML(colonna.GetNomeCampoXML());
    esistente.SetDefCampo(colonna.GetDefCampo());
    return true;
}

bool ColonnaList::ColonnaSetValoriVisualizzazione(const TipoColonna& colonna, bool conVisibile)
{
    const int pos = GetPosizioneInLista(colonna.GetNrCampoDati());
    if (pos < 0) {
        // A column added here brings its own visibility, whatever conVisibile says.
        append(colonna);
        return true;
    }
    listaColonne[pos].SetValoriVisualizzazione(colonna, conVisibile);
    return true;
}

bool ColonnaList::CambiaNcd(int ncdVecchio, int ncdNuovo)
{
    const int pos = GetPosizioneInLista(ncdVecchio);
    // The new number must be free. That also covers the case where both numbers are equal, which
    // returns false and changes nothing.
    if (pos < 0 || indice.contains(ncdNuovo))
        return false;
    listaColonne[pos].SetNrCampoDati(ncdNuovo);
    // The column keeps its position, so moving the one index key is enough.
    indice.remove(ncdVecchio);
    indice.insert(ncdNuovo, pos);
    return true;
}

bool ColonnaList::RemoveColonna(int ncd)
{
    const int pos = GetPosizioneInLista(ncd);
    if (pos < 0)
        return false;
    listaColonne.remove(pos);
    aggiornaHash();
    return true;
}

void ColonnaList::SetPosizione(int ncd, int nuovaPos)
{
    const int pos = GetPosizioneInLista(ncd);
    if (pos < 0 || nuovaPos < 0 || nuovaPos >= listaColonne.size() || pos == nuovaPos)
        return;
    // The new position counts in the finished list: moving A to 2 in A, B, C, D gives B, C, A, D.
    listaColonne.move(pos, nuovaPos);
    aggiornaHash();
}

void ColonnaList::TogliColonneNonVisibili()
{
    // remove_if keeps the remaining columns in order, but their positions close up, so the index
    // is wrong until it is rebuilt below.
    listaColonne.erase(std::remove_if(listaColonne.begin(), listaColonne.end(),
                           [](const TipoColonna& c) { return !c.IsVisible(); }),
        listaColonne.end());
    aggiornaHash();
}

// Goes further than TogliColonneNonVisibili: visible columns marked as excluded from print are
// dropped too.
void ColonnaList::TogliColonneNonStampabili()
{
    listaColonne.erase(
        std::remove_if(listaColonne.begin(), listaColonne.end(),
            [](const TipoColonna& c) { return !c.IsVisible() || c.IsExcludeFromPrint(); }),
        listaColonne.end());
    aggiornaHash();
}

// Starts from an empty index, so numbers of removed columns do not survive with a position that
// now belongs to another column.
void ColonnaList::aggiornaHash()
{
    indice.clear();
    for (int pos = 0; pos < listaColonne.size(); ++pos)
        indice.insert(listaColonne.at(pos).GetNrCampoDati(), pos);
}

// Only the columns go; names, print settings and reserved texts of the view stay.
void ColonnaList::clearColonne()
{
    listaColonne.clear();
    indice.clear();
}

bool ColonnaList::SetColonnaVisibile(int ncd, bool valore)
{
    const int pos = GetPosizioneInLista(ncd);
    if (pos < 0)
        return false;
    listaColonne[pos].SetVisible(valore);
    return true;
}

// Sets every column both ways: one not in the list is hidden, so an empty list hides all. Numbers
// the view does not have are ignored.
void ColonnaList::SetColonneVisibili(const QList<int>& ncds)
{
    for (TipoColonna& colonna : listaColonne)
        colonna.SetVisible(ncds.contains(colonna.GetNrCampoDati()));
}

void ColonnaList::SetAllHidden(bool nascondi)
{
    for (TipoColonna& colonna : listaColonne)
        colonna.SetVisible(!nascondi);
}

void ColonnaList::SetColonnaParametro(
    int ncd, TipoColonna::colParam parametro, const QString& valore)
{
    const int pos = GetPosizioneInLista(ncd);
    if (pos >= 0)
        listaColonne[pos].SetColonnaParametro(parametro, valore);
}

// Columns are matched by field number. Those the other view lacks stay unchanged, its extra
// columns are not added, and order and visibility are not copied.
void ColonnaList::CopiaAttributiDa(const ColonnaList& altra)
{
    for (TipoColonna& colonna : listaColonne) {
        const int pos = altra.GetPosizioneInLista(colonna.GetNrCampoDati());
        if (pos < 0)
            continue;
        const TipoColonna& da = altra.listaColonne.at(pos);
        colonna.SetIntestazione1(da.GetIntestazione1());
        colonna.SetIntestazione2(da.GetIntestazione2());
        colonna.SetFormato(da.GetFormato());
        colonna.SetLargUnit(da.GetLargUnit());
    }
}

void ColonnaList::SetLargPercenutaleColonne()
{
    // Summed in 64 bits, as is the product below, so large widths do not overflow. Hidden columns
    // count as well.
    qint64 somma = 0;
    for (const TipoColonna& colonna : listaColonne)
        somma += colonna.GetLargUnit();
    for (TipoColonna& colonna : listaColonne) {
        colonna.SetLargPercentuale(0);
        // The division is done on integers before the conversion, so percentages are whole numbers
        // rounded down: three widths of 100 give 33 each. With a sum of 0 every column keeps the 0
        // set above.
        if (somma > 0)
            colonna.SetLargPercentuale(double(qint64(colonna.GetLargUnit()) * 100 / somma));
    }
}

TipoColonna ColonnaList::GetColonnaByNcd(int ncd) const
{
    const int pos = GetPosizioneInLista(ncd);
    return pos < 0 ? TipoColonna(false) : listaColonne.at(pos);
}

TipoColonna ColonnaList::GetColonnaAtPosition(int pos) const
{
    return IsValidIndex(pos) ? listaColonne.at(pos) : TipoColonna(false);
}

// Returns the lowest free user number, so one released by RemoveColonna is handed out again: with
// 4096 and 4098 taken it gives 4097. When the range is full it returns 0, which ColonnaInsertAt
// refuses.
int ColonnaList::GetNuovoNcd() const
{
    for (int ncd = FirstUserNcd; ncd <= LastUserNcd; ++ncd) {
        if (!indice.contains(ncd))
            return ncd;
    }
    return 0;
}

bool ColonnaList::NomeCampoGetNcd(const QString& nome, int& ncd, bool caseSensitive) const
{
    return findByName(listaColonne, nome, ncd, caseSensitive, &TipoColonna::GetNomeCampo);
}

bool ColonnaList::NomeCampoXMLGetNcd(const QString& nome, int& ncd, bool caseSensitive) const
{
    return findByName(listaColonne, nome, ncd, caseSensitive, &TipoColonna::GetNomeCampoXML);
}

// ncd is the column being renamed, whose own name does not count as taken. For a new column it has
// to be a number that no column uses.
bool ColonnaList::NomeNuovoCampoValido(const QString& nome, int ncd) const
{
    return !nome.isEmpty() && !isNameTaken(listaColonne, nome, ncd, &TipoColonna::GetNomeCampo);
}

bool ColonnaList::NomeNuovoCampoXMLValido(const QString& nome, int ncd) const
{
    return !nome.isEmpty() && !isNameTaken(listaColonne, nome, ncd, &TipoColonna::GetNomeCampoXML);
}

// Sorts by a text key chosen by criterio: a heading, the XML name or the field number. The result
// is a new list that receives only columns, not this view's names or print settings. The column at
// position 0 takes no part; a list of fewer than two columns or an unknown criterio gives an
// unchanged copy instead.
ColonnaList ColonnaList::GetColonnaListSorted(int criterio) const
{
    if (listaColonne.size() < 2)
        return *this;
    ListaContCampo voci;
    // Walks from the last position down to 1: with the stable sort and the
    // reversed read-out below, equal keys come out in ascending position order.
    for (int pos = listaColonne.size() - 1; pos >= 1; --pos) {
        const TipoColonna& colonna = listaColonne.at(pos);
        QString chiave;
        switch (criterio) {
        case 1:
            chiave = colonna.GetIntestazione1();
            break;
        case 2:
            chiave = colonna.GetIntestazione2();
            break;
        case 4:
        case 5:
            chiave = colonna.GetNomeCampoXML();
            break;
        case 9:
            chiave = CStringNumero::ConvFromInt(colonna.GetNrCampoDati(), false);
            break;
        default:
            return *this;
        }
        ContCampo voce;
        // Field 1 carries the field number, by which the column is found again after the sort;
        // field 4 carries the key.
        voce.CampoDatiSet(1, CStringNumero::ConvFromInt(colonna.GetNrCampoDati(), false));
        voce.CampoDatiSet(4, chiave);
        voci.AddContCampo(voce);
    }
    voci.Sort_ncdSortValue(true);
    ColonnaList risultato;
    // Equal keys at positions 1 and 2 were entered as 2, 1 and the sort leaves them so; reading
    // backwards gives 1, 2.
    for (int i = voci.count() - 1; i >= 0; --i) {
        ContCampo voce;
        voci.GetContCampoAtIndex(i, voce);
        QString testoNcd;
        voce.CampoDatiGet(1, testoNcd);
        const int ncd = CStringNumero::ConvToi(testoNcd);
        if (NcdExist(ncd) && !risultato.NcdExist(ncd))
            risultato.append(GetColonnaByNcd(ncd));
    }
    return risultato;
}

QDomElement ColonnaList::ToXml() const
{
    // A free element must keep a live owner document until it is inserted.
    static QDomDocument owner;
    QDomElement e = owner.createElement(QStringLiteral("vista"));
    e.setAttribute(QStringLiteral("nrVista"), QString::number(nrVista));
    XmlSerialiser::StringToXml(QStringLiteral("csNomeVista"), csNomeVista, e);
    XmlSerialiser::StringToXml(QStringLiteral("csNomeVistaXML"), csNomeVistaXML, e);
    XmlSerialiser::BoolToXml(QStringLiteral("diSistema"), diSistema, e);
    XmlSerialiser::BoolToXml(QStringLiteral("visibile"), visibile, e);
    XmlSerialiser::liToXml(QStringLiteral("stileNrMaxSize"), stileNrMaxSize, e);
    XmlSerialiser::liToXml(QStringLiteral("sequenzaVisualizza"), sequenzaVisualizza, e);
    e.appendChild(defStruTabStampa.ToXml());
    QDomElement colonne = owner.createElement(QStringLiteral("listaColonne"));
    // Columns are written in list order, the only record of their positions; FromXml restores the
    // order by appending them one by one.
    for (const TipoColonna& colonna : listaColonne)
        colonne.appendChild(colonna.ToXml());
    e.appendChild(colonne);
    return e;
}

// Adds to what the list already holds: columns read are appended, and one whose number is present
// is refused, so the existing column wins. For a fresh list, clearColonne has to come first.
void ColonnaList::FromXml(const QDomNode& node)
{
    if (node.isNull())
        return;
    // Accepts either the parent of the "vista" element or that element itself.
    QDomElement vista = node.firstChildElement(QStringLiteral("vista"));
    if (vista.isNull())
        vista = node.toElement();
    if (vista.isNull())
        return;

    const QString nrAttribute = QStringLiteral("nrVista");
    // Without the attribute the current number stays; one that is not a number reads as 0.
    if (vista.hasAttribute(nrAttribute))
        nrVista = vista.attribute(nrAttribute).toInt();
    XmlSerialiser::XmlToQString(vista, QStringLiteral("csNomeVista"), csNomeVista);
    XmlSerialiser::XmlToQString(vista, QStringLiteral("csNomeVistaXML"), csNomeVistaXML);
    XmlSerialiser::XmlToBool(vista, QStringLiteral("diSistema"), diSistema);
    XmlSerialiser::XmlToBool(vista, QStringLiteral("visibile"), visibile);
    readInt(vista, QStringLiteral("stileNrMaxSize"), stileNrMaxSize);
    readInt(vista, QStringLiteral("sequenzaVisualizza"), sequenzaVisualizza);
    // Gets the view element, the same parent under which ToXml placed the print settings.
    defStruTabStampa.FromXml(vista);

    const QDomElement colonne = vista.firstChildElement(QStringLiteral("listaColonne"));
    // A missing "listaColonne" gives a null element, which has no children, so the loop does not
    // run. Child elements are taken whatever their name.
    for (QDomElement child = colonne.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // An element without content would otherwise add a column with nothing read into it.
        if (!child.hasChildNodes())
            continue;
        TipoColonna colonna(true);
        // Must come before append, which takes the field number from the column for the index and
        // the duplicate test.
        colonna.FromXml(child);
        append(colonna);
    }
}
