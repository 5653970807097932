/*
 * Gives a document's favourites, the named parameter sets stored under one id, to the code that
 * lists, picks and edits them. Each object holds a reference to its document and a list loaded for
 * that document and id; reads and changes go through this list. Changes reach the document only
 * when one of the save methods runs, which then signals the change with the id. The favourite in
 * use and the system default are separate choices, and a built-in default entry stands in when no
 * stored favourite is the default.
 */
#include "base/document/ipreferiti.h"

#include "base/document/idocumentmanager.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/services/apptext.h"
#include "base/values/kivpairmodel.h"

#include <QPair>
#include <QVector>

#include <algorithm>

namespace {

QString idDefault()
{
    return QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
}

QString segnoDefault()
{
    // The leading space lets the mark be appended straight to a name.
    return QStringLiteral(" (%1)").arg(QString(AppText(AppText::PREFERITI_DEFAULT, -1)));
}

} // namespace

IPreferiti::IPreferiti(KivCartella* cartella, const QString& id, const QString& descrizione)
    : cartella(cartella)
    , id(id)
    , descrizione(descrizione)
    , lista(cartella, id)
{
    if (cartella)
        cartella->ReferenceAdd();
}

IPreferiti::IPreferiti(const IPreferiti& other)
    : cartella(other.cartella)
    , id(other.id)
    , descrizione(other.descrizione)
    , descrizioneDefault(other.descrizioneDefault)
    , lista(other.lista)
{
    // A copy takes its own reference, since its destructor gives one back too; without this the
    // document would lose one reference too many.
    if (cartella)
        cartella->ReferenceAdd();
}

IPreferiti::~IPreferiti()
{
    IDocumentManager::RilasciaRiferimento(cartella);
}

QString IPreferiti::Descrizione() const
{
    return descrizione;
}

bool IPreferiti::EliminaPreferito(const QString& nome)
{
    return lista.EliminaPreferito(nome);
}

bool IPreferiti::EsistePreferito(const QString& nome) const
{
    return lista.EsistePreferito(nome);
}

QString IPreferiti::GetDescrPreferitoDefault() const
{
    if (!descrizioneDefault.isEmpty())
        return descrizioneDefault;
    return AppText(AppText::PREFERITI_COMPOSIZIONE, -1);
}

int IPreferiti::GetLastPageIndex() const
{
    return lista.lastPageIndex;
}

QString IPreferiti::GetNomeNuovoPreferito(const QString& proposta) const
{
    // The default's id is an internal key, so the new name is built from the description instead,
    // as for an empty proposal.
    if (proposta.isEmpty() || proposta == idDefault())
        return lista.GetNomeNuovoPreferito(Descrizione());
    return lista.GetNomeNuovoPreferito(proposta);
}

QStringList IPreferiti::GetNomiPreferiti() const
{
    QStringList nomi = lista.GetListaPreferitiContenuti();
    // QString's plain comparison is case-sensitive, so "Zeta" comes before "alfa".
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

bool IPreferiti::GetParametriPreferito(ParametriDlgXML& record) const
{
    return lista.ImpostaFavorito(GetPreferitoInUso(), record);
}

bool IPreferiti::GetParametriPreferito(const QString& nome, ParametriDlgXML& record) const
{
    return lista.ImpostaFavorito(nome, record);
}

void IPreferiti::GetListaPreferiti(KivPairModel& model, bool tutti, bool segnaDialogo) const
{
    model.clear();
    const QString diSistema = GetPreferitoDiSistema();
    const QString dialogo = QStringLiteral("...");
    QVector<QPair<QString, QString>> voci;
    bool sistemaElencato = false;
    for (const QString& nome : GetNomiPreferiti()) {
        // A new record for each name keeps the flags of one favourite from carrying over to the
        // next.
        ParametriDlgXML record;
        GetParametriPreferito(nome, record);
        // Noted before the filter below: a default hidden from the menu still counts as found, so
        // the built-in entry is not added in its place.
        if (nome == diSistema)
            sistemaElencato = true;
        if (!record.visualizzaNelMenu && !tutti)
            continue;
        QString testo = nome == idDefault() ? GetDescrPreferitoDefault() : nome;
        // The order of the suffixes matters: a default named "Annual" that opens the dialog reads
        // "Annual", then the mark, then "...".
        if (nome == diSistema)
            testo += segnoDefault();
        if (record.apriDialogoImpostazioni && segnaDialogo)
            testo += dialogo;
        voci.append({ nome, testo });
    }
    // Reached with an empty list too, which therefore still offers one entry, carrying the
    // default's id.
    if (!sistemaElencato) {
        QString testo = GetDescrPreferitoDefault() + segnoDefault();
        if (segnaDialogo)
            testo += dialogo;
        voci.append({ idDefault(), testo });
    }
    for (const auto& voce : voci)
        model.kivAddPair(voce.first, voce.second);
    // Sorting comes last, so the built-in entry takes its place among the others.
    model.sort(1, Qt::AscendingOrder);
}

int IPreferiti::GetPreferitiCount() const
{
    return lista.GetListaPreferitiContenuti().size();
}

QString IPreferiti::GetPreferitoInUso() const
{
    return lista.csNomeFavoritoInUso;
}

QString IPreferiti::GetPreferitoDiSistema() const
{
    // The recorded name may belong to no stored favourite; the default's id is then returned.
    if (EsistePreferito(lista.csNomeDiSistema))
        return lista.csNomeDiSistema;
    return idDefault();
}

bool IPreferiti::ImportaPreferito(IPreferiti& other, const QString& nome, QString nuovoNome)
{
    // Favourites pass only between lists of the same id.
    if (other.id != id)
        return false;
    return lista.ImportaFavorito(other.lista, nome, nuovoNome);
}

bool IPreferiti::ParametriModificati() const
{
    return lista.ParametriModificati(cartella, id);
}

bool IPreferiti::Salva(bool conUndo)
{
    if (!cartella)
        return false;
    bool salvato = false;
    if (conUndo) {
        AppText testo(AppText::UNDO_MODIFICA_PARAM, -1);
        testo.addArg(Descrizione());
        salvato = lista.SalvaInSyskey_ConUndo(cartella, id, testo);
    } else {
        salvato = lista.SalvaInSyskey(cartella, id);
    }
    if (!salvato)
        return false;
    // Sent only after a successful save, so listeners do not react to a failed one.
    emit cartella->PreferitiChanged(id);
    return true;
}

bool IPreferiti::Salva(ContenitoreUndo& comando)
{
    // The null test must come first, as the signal below is sent through the document. The save
    // joins the caller's undo command.
    if (!cartella || !lista.SalvaInSyskey(cartella, id, comando))
        return false;
    emit cartella->PreferitiChanged(id);
    return true;
}

void IPreferiti::SetDescrPreferitoDefault(const QString& testo)
{
    descrizioneDefault = testo;
}

bool IPreferiti::SetPreferitoInUso(const QString& nome)
{
    // The list answers with a name; only the requested one coming back counts as success.
    return lista.SetUltimoSelezionato(nome) == nome;
}

bool IPreferiti::SetPreferitoDiSistema(const QString& nome)
{
    return lista.SetDiSistema(nome) == nome;
}

void IPreferiti::SetLastPageIndex(int indice)
{
    lista.lastPageIndex = indice;
}

bool IPreferiti::SetParametriPreferito(const ParametriDlgXML& record)
{
    // Without a favourite in use nothing is stored.
    const QString inUso = GetPreferitoInUso();
    return !inUso.isEmpty() && lista.SalvaFavorito(inUso, record) == inUso;
}

bool IPreferiti::SetParametriPreferito(const QString& nome, const ParametriDlgXML& record)
{
    return lista.SalvaFavorito(nome, record) == nome;
}

bool IPreferiti::RinominaPreferito(const QString& vecchio, const QString& nuovo)
{
    // A missing favourite gives its old name back, which may equal the new.
    if (lista.GetPreferito(vecchio).isNull())
        return false;
    return lista.RinominaFavorito(vecchio, nuovo) == nuovo;
}
