/*
 * Classifies account and group ids by their leading characters and converts references between
 * their bracketed, prefixed and signed forms. The record side resets itself for a row and derives
 * the kind flags from csConto, so SetTipologiaConto has to run again after csConto changes. The
 * rest are text functions that keep no state; of these only ContabilitaTrasformaInCC edits its
 * argument in place.
 */
#include "kivapp/contbase/tipocontibase.h"

// The assignment resets the base part only: fields added by a derived class keep their old values
// unless its override clears them.
void TipoContiBase::AzzeraValori(int riga)
{
    *this = TipoContiBase();
    tipoErrore = 0;
    nrRiga = riga;
}

// At most one flag ends up set, and none for an empty csConto. Anything starting with ':' counts
// as segmento here, including the bare colons and "{}" forms that GetTipoConto tells apart.
void TipoContiBase::SetTipologiaConto()
{
    contoNormale = centroCosto1 = centroCosto2 = centroCosto3 = segmento = false;
    if (csConto.isEmpty())
        return;
    switch (csConto.at(0).unicode()) {
    case ',':
        centroCosto2 = true;
        break;
    case '.':
        centroCosto1 = true;
        break;
    case ';':
        centroCosto3 = true;
        break;
    case ':':
        segmento = true;
        break;
    default:
        contoNormale = true;
        break;
    }
}

TipoContiBase::TipoRigaConto TipoContiBase::GetTipoConto(const QString& testo)
{
    if (testo.isEmpty())
        return NESSUNO;
    switch (testo.at(0).unicode()) {
    case '.':
        return CENTRO_COSTO1;
    case ',':
        return CENTRO_COSTO2;
    case ';':
        return CENTRO_COSTO3;
    case ':':
        break;
    default:
        return CONTO_NORMALE;
    }
    // Tested before the colon scan, which would report ":{}" as SEGMENTO at its first brace. ":A"
    // gives SEGMENTO, "::" gives SOLO_DUEPUNTI.
    if (testo.contains(QLatin1String("{}")))
        return SEGMENTO_VUOTO;
    for (const QChar c : testo) {
        if (c != QLatin1Char(':'))
            return SEGMENTO;
    }
    return SOLO_DUEPUNTI;
}

TipoContiBase::TipoRigaConto TipoContiBase::GetTipoGruppo(const QString& testo)
{
    if (testo.isEmpty())
        return GRUPPO_NESSUNO;
    // The longer prefix goes first, since '#' alone would match it too.
    if (testo.startsWith(QLatin1String("#H")))
        return GRUPPO_CANCELLETTO_H;
    if (testo.startsWith(QLatin1Char('#')))
        return GRUPPO_CANCELLETTO;
    return GRUPPO_NORMALE;
}

// Counts leading colons only: "::B" is 2, "A:" is 0.
int TipoContiBase::GetNrLivelloSegmento(const QString& testo)
{
    int livello = 0;
    while (livello < testo.length() && testo.at(livello) == QLatin1Char(':'))
        ++livello;
    return livello;
}

bool TipoContiBase::ContabilitaTrasformaInCC(QString& testo, QChar prefisso)
{
    if (testo.isEmpty())
        return false;
    // Brackets go first so that the minus in "[-A]" becomes the leading character; with prefix ';'
    // the result is ";A" and true.
    testo.remove(QLatin1Char('['));
    testo.remove(QLatin1Char(']'));
    if (testo.startsWith(QLatin1Char('-'))) {
        if (prefisso.isNull())
            testo.remove(0, 1);
        else
            testo[0] = prefisso;
        return true;
    }
    if (!prefisso.isNull())
        testo.prepend(prefisso);
    return false;
}

QString TipoContiBase::ContoCommentato_Rimuovi(const QString& testo)
{
    if (testo.isEmpty() || testo.startsWith(QLatin1Char('[')))
        return QString();
    return testo;
}

QString TipoContiBase::ContoCommentato_Estrai(const QString& testo)
{
    if (!testo.startsWith(QLatin1Char('[')))
        return testo;
    int inizio = 0;
    while (inizio < testo.length() && testo.at(inizio) == QLatin1Char('['))
        ++inizio;
    int fine = testo.length();
    // Stopping at inizio keeps the length from going negative when the text is all brackets.
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(']'))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

QString TipoContiBase::ContoCommentato_Crea(const QString& testo)
{
    if (testo.isEmpty())
        return testo;
    QString risultato = testo;
    // Each side is checked separately, so "[A" becomes "[A]" and "[A]" stays unchanged.
    if (!risultato.startsWith(QLatin1Char('[')))
        risultato.prepend(QLatin1Char('['));
    if (!risultato.endsWith(QLatin1Char(']')))
        risultato.append(QLatin1Char(']'));
    return risultato;
}

QString TipoContiBase::ContoDiversi_GetContropartitaGenerale()
{
    return QStringLiteral("[*]");
}

QString TipoContiBase::ContoDiversi_GetContoNormale(const QString& testo)
{
    // Without this test "[*]" would be unwrapped to "*" and pass for an account.
    if (testo.isEmpty() || testo == ContoDiversi_GetContropartitaGenerale())
        return QString();
    return ContoCommentato_Estrai(testo);
}

bool TipoContiBase::IdContieneCaratteriNonValidi(const QString& testo, bool menoNonAmmesso)
{
    if (menoNonAmmesso && testo.contains(QLatin1Char('-')))
        return true;
    return testo.contains(QLatin1Char('*')) || testo.contains(QLatin1Char('|'))
        || testo.contains(QLatin1Char('?')) || testo.contains(QLatin1String(SEPARATOREQUERYCONTO));
}

QString TipoContiBase::TrasformaContoCCperRegistrazione(const QString& testo, bool negativo)
{
    if (testo.isEmpty())
        return testo;
    QString risultato = testo;
    risultato.remove(QLatin1Char('['));
    risultato.remove(QLatin1Char(']'));
    int inizio = 0;
    // An existing minus is dropped along with the prefixes, so the sign depends on negativo alone:
    // "[.-A]" gives "A", or "-A" when negative.
    while (inizio < risultato.length() && QStringLiteral(",-.;").contains(risultato.at(inizio)))
        ++inizio;
    risultato.remove(0, inizio);
    if (!risultato.isEmpty() && negativo)
        risultato.prepend(QLatin1Char('-'));
    return risultato;
}
