#pragma once

#include <QChar>
#include <QString>

// One row of the accounts or categories table parsed into its ids and error
// flags, and the text rules of the ids and references of every accounting
// table: commented "[...]" references, "[*]" for several contra accounts,
// cost-centre prefixes '.', ',' and ';', segments ":A", "::B" and groups.
// The engines extend it with their own columns. A plain value.
class TipoContiBase
{
public:
    // Kinds of id: 0 to 7 for accounts (GetTipoConto), 8 to 11 for groups.
    enum TipoRigaConto {
        NESSUNO = 0,
        CONTO_NORMALE = 1,
        CENTRO_COSTO1 = 2,
        CENTRO_COSTO2 = 3,
        CENTRO_COSTO3 = 4,
        SEGMENTO = 5,
        SEGMENTO_VUOTO = 6,
        SOLO_DUEPUNTI = 7,
        GRUPPO_NESSUNO = 8,
        GRUPPO_NORMALE = 9,
        GRUPPO_CANCELLETTO = 10,
        GRUPPO_CANCELLETTO_H = 11,
    };

    // The separator of several accounts in an account query.
    static constexpr const char SEPARATOREQUERYCONTO[] = "&&";

    TipoContiBase() = default;
    TipoContiBase(const TipoContiBase&) = default;
    TipoContiBase& operator=(const TipoContiBase&) = default;
    virtual ~TipoContiBase() = default;

    // Clears the record for a new row; the engines clear their own fields too.
    virtual void AzzeraValori(int riga);
    // Sets the kind flags from csConto.
    void SetTipologiaConto();

    static TipoRigaConto GetTipoConto(const QString& testo);
    TipoRigaConto GetTipoConto() const { return GetTipoConto(csConto); }
    static TipoRigaConto GetTipoGruppo(const QString& testo);
    static int GetNrLivelloSegmento(const QString& testo);
    int GetNrLivelloSegmento() const { return GetNrLivelloSegmento(csConto); }

    // Removes the brackets; a leading '-' becomes the prefix (or goes, for a
    // null prefix) and the answer is true; otherwise the prefix is put in
    // front and the answer is false. An empty text stays empty (false).
    static bool ContabilitaTrasformaInCC(QString& testo, QChar prefisso);
    // Empty for a commented reference (beginning with '[').
    static QString ContoCommentato_Rimuovi(const QString& testo);
    // The account inside a commented reference.
    static QString ContoCommentato_Estrai(const QString& testo);
    static QString ContoCommentato_Crea(const QString& testo);
    static QString ContoDiversi_GetContropartitaGenerale();
    // Empty for "[*]"; the inner account otherwise.
    static QString ContoDiversi_GetContoNormale(const QString& testo);
    static bool IdContieneCaratteriNonValidi(const QString& testo, bool menoNonAmmesso);
    // A cost-centre or account reference as postings and lists write it:
    // without brackets and prefixes, with '-' for a negative one.
    static QString TrasformaContoCCperRegistrazione(const QString& testo, bool negativo);

    QString csGruppo;
    QString csSezione;
    QString csConto;
    QString csGr;
    QString csApertura;
    QString csSaldo;
    int tipoErrore = 0;
    int nrRiga = -1;
    int nrRigaGr = -1;
    bool contoNormale = false;
    bool centroCosto1 = false;
    bool centroCosto2 = false;
    bool centroCosto3 = false;
    bool segmento = false;
    bool errContoDoppio = false;
    bool errContoENomeGruppo = false;
    bool errGruppoDoppio = false;
    bool errGruppoNonTrovato = false;
    bool errGruppoEGrUguale = false;
    bool errAperturaSenzaConto = false;
    bool errIdContoConCaratteriNonAmmessi = false;
    bool errIdGruppoConCaratteriNonAmmessi = false;
};
