#include "base/document/classelistapreferiti.h"

#include "base/document/parametridlgxml.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "system/cstringconversione.h"
#include "system/xmldepthcheck.h"
#include "system/xmlserialiser.h"

#include <QCoreApplication>
#include <QDomText>

namespace {

const char* const contesto = "ClasseListaPreferiti";

QString rootTag()
{
    return QStringLiteral("listaPreferiti");
}
QString favouriteTag()
{
    return QStringLiteral("preferito");
}
QString nameTag()
{
    return QStringLiteral("nomePreferito");
}
QString parametersTag()
{
    return QStringLiteral("parametri");
}
QString inUseTag()
{
    return QStringLiteral("ultimoSelezionato");
}
QString systemTag()
{
    return QStringLiteral("nomeDiSistema");
}
QString defaultTag()
{
    return QStringLiteral("nomePredefinito");
}
QString pageTag()
{
    return QStringLiteral("lastPageIndex");
}

// The stored form holds UTF-8 bytes, one per character, up to a zero byte.
// A text with wider characters cannot be that form: it is taken as the XML
// text itself rather than cut to bytes.
QString decodeText(const QString& testo)
{
    QByteArray byte;
    byte.reserve(testo.size());
    for (const QChar c : testo) {
        if (c.unicode() > 0xFF)
            return testo;
        if (c.unicode() == 0)
            break;
        byte.append(static_cast<char>(c.unicode()));
    }
    return QString::fromUtf8(byte);
}

QString nameOf(const QDomNode& preferito)
{
    return preferito.firstChildElement(nameTag()).text();
}

void replaceElement(QDomElement& radice, const QString& tag, const QString& testo)
{
    const QDomElement vecchio = radice.firstChildElement(tag);
    if (!vecchio.isNull())
        radice.removeChild(vecchio);
    if (!testo.isEmpty())
        XmlSerialiser::StringToXml(tag, testo, radice);
}

} // namespace

void ClasseListaPreferiti::FromString(const QString& testo)
{
    NumeroDiPreferiti = 0;
    csNomeFavoritoInUso.clear();
    csNomeDiSistema.clear();
    csNomePredefinito.clear();
    erroreLettura.clear();

    doc.clear();
    if (!testo.isEmpty()) {
        QString messaggio;
        int riga = 0;
        int colonna = 0;
        if (!XmlDepthCheck::SetContent(
                doc, decodeText(testo), false, &messaggio, &riga, &colonna)) {
            doc.clear();
            erroreLettura
                = QStringLiteral("%1 (line %2, column %3)").arg(messaggio).arg(riga).arg(colonna);
        }
    }

    radice = doc.firstChildElement(rootTag());
    if (!radice.isNull()) {
        const auto leggiNome = [this](const QString& tag, QString& nome) {
            const QDomElement e = radice.firstChildElement(tag);
            if (!e.isNull())
                nome = CStringConversione::XmlToPlainString(e.text());
        };
        leggiNome(inUseTag(), csNomeFavoritoInUso);
        leggiNome(systemTag(), csNomeDiSistema);
        leggiNome(defaultTag(), csNomePredefinito);
        const QDomElement pagina = radice.firstChildElement(pageTag());
        if (!pagina.isNull())
            lastPageIndex = pagina.text().toInt();
        for (QDomElement p = radice.firstChildElement(favouriteTag()); !p.isNull();
             p = p.nextSiblingElement(favouriteTag()))
            ++NumeroDiPreferiti;
    } else if (erroreLettura.isEmpty() && !doc.documentElement().isNull()) {
        erroreLettura = QStringLiteral("the root element is \"%1\", not \"%2\"")
                            .arg(doc.documentElement().tagName(), rootTag());
    }

    if (NumeroDiPreferiti == 0) {
        doc.clear();
        radice.clear();
        createRoot();
    }
}

QString ClasseListaPreferiti::ToString()
{
    // A list that never had a root would write a bare declaration, which
    // reads back as a damaged text; it is written as an empty list.
    createRoot();
    replaceElement(radice, inUseTag(), csNomeFavoritoInUso);
    replaceElement(radice, systemTag(), csNomeDiSistema);
    replaceElement(radice, defaultTag(), csNomePredefinito);
    replaceElement(
        radice, pageTag(), lastPageIndex != 0 ? QString::number(lastPageIndex) : QString());
    return documentText();
}

QString ClasseListaPreferiti::documentText() const
{
    return QString::fromLatin1(XmlSerialiser::WriteDocUTF8(doc));
}

QDomElement ClasseListaPreferiti::createRoot()
{
    if (radice.isNull()) {
        radice = doc.createElement(rootTag());
        doc.appendChild(radice);
    }
    return radice;
}

QDomNode ClasseListaPreferiti::GetPreferito(const QString& nome) const
{
    for (QDomElement p = radice.firstChildElement(favouriteTag()); !p.isNull();
         p = p.nextSiblingElement(favouriteTag())) {
        if (nameOf(p) == nome)
            return p;
    }
    return QDomNode();
}

QStringList ClasseListaPreferiti::GetListaPreferitiContenuti() const
{
    QStringList nomi;
    for (QDomElement p = radice.firstChildElement(favouriteTag()); !p.isNull();
         p = p.nextSiblingElement(favouriteTag()))
        nomi.append(nameOf(p));
    return nomi;
}

bool ClasseListaPreferiti::EsistePreferito(const QString& nome) const
{
    const QString pulito = nome.trimmed();
    return !pulito.isEmpty() && !GetPreferito(pulito).isNull();
}

QDomNode ClasseListaPreferiti::GetParametriDelPreferito(const QString& nome) const
{
    return GetPreferito(nome).firstChildElement(parametersTag()).firstChild();
}

bool ClasseListaPreferiti::ImpostaFavorito(const QString& nome, ParametriDlgXML& record) const
{
    record.InitValues();
    const QDomNode parametri = GetParametriDelPreferito(nome);
    if (parametri.isNull())
        return false;
    record.FromXml(parametri);
    return true;
}

QString ClasseListaPreferiti::GetDescrizionePreferito(const QString& nome) const
{
    ParametriDlgXML record;
    ImpostaFavorito(nome, record);
    return record.csDescrizioneParametri;
}

bool ClasseListaPreferiti::GetApriDialogoPreferito(const QString& nome) const
{
    ParametriDlgXML record;
    ImpostaFavorito(nome, record);
    return record.apriDialogoImpostazioni;
}

bool ClasseListaPreferiti::GetSoloLetturaPreferito(const QString& nome) const
{
    ParametriDlgXML record;
    ImpostaFavorito(nome, record);
    return record.soloLettura;
}

QString ClasseListaPreferiti::GetNomeNuovoPreferito(eNuovoNome tipo) const
{
    QString standard;
    switch (tipo) {
    case nuovoNomeStandard:
        standard = QCoreApplication::translate(contesto, "Composition");
        break;
    case nuovoNomeUltimoUsato:
        standard = QCoreApplication::translate(contesto, "Last used");
        break;
    case nuovoNomeDiSistema:
        standard = QCoreApplication::translate(contesto, "System's composition");
        break;
    }
    if (standard.isEmpty())
        standard = QCoreApplication::translate(contesto, "Composition");
    return GetNomeNuovoPreferito(standard);
}

QString ClasseListaPreferiti::GetNomeNuovoPreferito(const QString& proposta) const
{
    if (proposta.isEmpty())
        return GetNomeNuovoPreferito(nuovoNomeStandard);
    QString nome = proposta;
    for (int n = 2; !GetPreferito(nome).isNull(); ++n)
        nome = proposta + QLatin1Char(' ') + QString::number(n);
    return nome;
}

void ClasseListaPreferiti::ConvertToContCampoList(ListaContCampo& lista, bool) const
{
    if (radice.isNull())
        return;
    for (QDomElement p = radice.firstChildElement(favouriteTag()); !p.isNull();
         p = p.nextSiblingElement(favouriteTag())) {
        const QString nome = nameOf(p);
        ContCampo campi;
        campi.CampoDatiSet(1, nome);
        campi.CampoDatiSet(3, nome);
        campi.CampoDatiSet(ListaContCampo::NcdSortValue, nome);
        lista.AddContCampo(campi);
    }
    lista.Sort_ncdSortValue(true);
}

QString ClasseListaPreferiti::SalvaFavorito(QString nome, const ParametriDlgXML& record)
{
    return SalvaFavorito(std::move(nome), record.ToXml());
}

QString ClasseListaPreferiti::SalvaFavorito(QString nome, QDomNode node)
{
    nome = nome.trimmed();
    if (nome.isEmpty())
        return QString();
    QDomElement preferito = GetPreferito(nome).toElement();
    if (preferito.isNull()) {
        preferito = doc.createElement(favouriteTag());
        XmlSerialiser::StringToXml(nameTag(), nome, preferito);
        preferito.appendChild(doc.createElement(parametersTag()));
        createRoot().appendChild(preferito);
        ++NumeroDiPreferiti;
    }
    QDomElement parametri = preferito.firstChildElement(parametersTag());
    if (parametri.isNull())
        return nome;
    // A node that belongs to another tree, such as the stored record of
    // another favourite, is copied: moving it would empty its old place.
    const QDomNode padre = node.parentNode();
    if (!node.isNull() && !padre.isNull() && padre != parametri)
        node = doc.importNode(node, true);
    const QDomNode primo = parametri.firstChild();
    if (!primo.isNull() && primo != node)
        parametri.removeChild(primo);
    if (!node.isNull())
        parametri.appendChild(node);
    return nome;
}

QString ClasseListaPreferiti::SalvaFavorito_DiSistema(ParametriDlgXML& record)
{
    if (csNomeDiSistema.isEmpty())
        return QString();
    return SalvaFavorito(csNomeDiSistema, record);
}

QString ClasseListaPreferiti::SalvaFavorito_InUso(const ParametriDlgXML& record)
{
    if (csNomeFavoritoInUso.isEmpty())
        return QString();
    return SalvaFavorito(csNomeFavoritoInUso, record);
}

bool ClasseListaPreferiti::EliminaPreferito(const QString& nome)
{
    if (nome == csNomeDiSistema)
        csNomeDiSistema.clear();
    const QDomNode preferito = GetPreferito(nome);
    if (preferito.isNull())
        return false;
    radice.removeChild(preferito);
    --NumeroDiPreferiti;
    if (nome == csNomeFavoritoInUso)
        csNomeFavoritoInUso.clear();
    if (nome == csNomePredefinito) {
        const QDomElement primo = radice.firstChildElement(favouriteTag());
        if (!csNomeFavoritoInUso.isEmpty()) {
            csNomePredefinito = csNomeFavoritoInUso;
        } else if (NumeroDiPreferiti <= 0 || primo.isNull()) {
            csNomePredefinito.clear();
        } else {
            csNomePredefinito = nameOf(primo);
            csNomeFavoritoInUso = csNomePredefinito;
        }
    }
    return true;
}

QString ClasseListaPreferiti::RinominaFavorito(const QString& vecchio, const QString& nuovo)
{
    const QString nome = GetNomeNuovoPreferito(nuovo);
    QDomText testo = GetPreferito(vecchio).firstChildElement(nameTag()).firstChild().toText();
    if (testo.isNull())
        return vecchio;
    testo.setData(nome);
    for (QString* speciale : { &csNomeFavoritoInUso, &csNomePredefinito, &csNomeDiSistema }) {
        if (*speciale == vecchio)
            *speciale = nome;
    }
    return nome;
}

bool ClasseListaPreferiti::RinominaElemento(
    const QString& vecchio, const QString& nuovo, eOggettoRinomina tipo)
{
    QString tag;
    switch (tipo) {
    case rinominaSezione:
        tag = QStringLiteral("sezione");
        break;
    case rinominaGruppo:
        tag = QStringLiteral("parametro2");
        break;
    default:
        tag = QStringLiteral("parametro1");
        break;
    }
    bool cambiato = false;
    renameBelow(radice, tag, vecchio, nuovo, cambiato);
    return cambiato;
}

void ClasseListaPreferiti::renameBelow(const QDomNode& padre, const QString& tag,
    const QString& vecchio, const QString& nuovo, bool& cambiato)
{
    for (QDomNode figlio = padre.firstChild(); !figlio.isNull(); figlio = figlio.nextSibling()) {
        QDomElement e = figlio.toElement();
        if (!e.isNull() && e.tagName() == tag && e.text() == vecchio) {
            QDomText testo = e.firstChild().toText();
            if (!testo.isNull()) {
                testo.setData(nuovo);
                cambiato = true;
            }
        }
        renameBelow(figlio, tag, vecchio, nuovo, cambiato);
    }
}

bool ClasseListaPreferiti::ImportaFavorito(
    const ClasseListaPreferiti& altra, const QString& nome, const QString& nuovoNome)
{
    const QDomNode originale = altra.GetPreferito(nome);
    if (originale.isNull())
        return false;
    EliminaPreferito(nuovoNome.isEmpty() ? nome : nuovoNome);
    const QDomNode copia = doc.importNode(originale, true);
    if (!nuovoNome.isEmpty()) {
        QDomText testo = copia.firstChildElement(nameTag()).firstChild().toText();
        if (!testo.isNull())
            testo.setData(nuovoNome);
    }
    if (createRoot().appendChild(copia).isNull())
        return false;
    ++NumeroDiPreferiti;
    return true;
}

QString ClasseListaPreferiti::SetUltimoSelezionato(const QString& nome)
{
    if (GetListaPreferitiContenuti().contains(nome))
        csNomeFavoritoInUso = nome;
    return csNomeFavoritoInUso;
}

QString ClasseListaPreferiti::SetDiSistema(const QString& nome)
{
    if (GetListaPreferitiContenuti().contains(nome))
        csNomeDiSistema = nome;
    return csNomeDiSistema;
}

QString ClasseListaPreferiti::SetPredefinito(const QString& nome)
{
    if (GetListaPreferitiContenuti().contains(nome))
        csNomePredefinito = nome;
    return csNomePredefinito;
}

QString ClasseListaPreferiti::UtilizzaPreferito(QString& nome, ParametriDlgXML& record)
{
    // Names are stored trimmed; an untrimmed one would find its favourite
    // but fail to load it.
    nome = nome.trimmed();
    if (EsistePreferito(nome)) {
        ImpostaFavorito(nome, record);
    } else {
        nome = GetNomeNuovoPreferito(nome);
        SalvaFavorito(nome, record);
    }
    csNomeFavoritoInUso = nome;
    return nome;
}

QString ClasseListaPreferiti::UtilizzaUltimoUsato(ParametriDlgXML& record)
{
    if (csNomeFavoritoInUso.isEmpty()) {
        csNomeFavoritoInUso = !csNomePredefinito.isEmpty()
            ? csNomePredefinito
            : GetNomeNuovoPreferito(nuovoNomeStandard);
    }
    return UtilizzaPreferito(csNomeFavoritoInUso, record);
}

QString ClasseListaPreferiti::UtilizzaPredefinito(ParametriDlgXML& record)
{
    if (csNomePredefinito.isEmpty()) {
        if (NumeroDiPreferiti == 0)
            csNomePredefinito = GetNomeNuovoPreferito(nuovoNomeStandard);
        else if (!csNomeFavoritoInUso.isEmpty())
            csNomePredefinito = csNomeFavoritoInUso;
        else
            csNomePredefinito = nameOf(radice.firstChildElement(favouriteTag()));
    }
    return UtilizzaPreferito(csNomePredefinito, record);
}

QString ClasseListaPreferiti::UtilizzaDiSistema(ParametriDlgXML& record)
{
    if (csNomeDiSistema.isEmpty())
        csNomeDiSistema = GetNomeNuovoPreferito(nuovoNomeDiSistema);
    return UtilizzaPreferito(csNomeDiSistema, record);
}
