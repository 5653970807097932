/*
 * Supplies neutral defaults and shared plumbing for the export writers: the virtual hooks here do
 * nothing and report success, so a derived writer overrides just what its format needs. Table text
 * collects in a spool through TableStream, and WriteAll later puts file begin, spooled text and
 * file end on the device in that order. Whatever a writer gathers while its tables are rendered
 * can therefore still go into the file begin.
 */
#include "base/export/convertertobase.h"

#include "base/export/exportspool.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/cstringconversione.h"

#include <QTextStream>

ConverterToBase::ConverterToBase(const ConvertTo_Parametri& param)
    : param(param)
{
}

// Defined here, where ExportSpool and QTextStream are complete types: the header only
// forward-declares them, and unique_ptr needs the full types to delete them.
ConverterToBase::~ConverterToBase() = default;

bool ConverterToBase::Add_FileBegin(QTextStream&, KivCartella*)
{
    return true;
}

bool ConverterToBase::Add_FileEnd(QTextStream&)
{
    return true;
}

bool ConverterToBase::Add_Doc(Report::DocumentNode&, Report::CssStyleSheet&)
{
    return true;
}

bool ConverterToBase::Add_Tabella(QTextStream&, KDTabDati*, int)
{
    return true;
}

bool ConverterToBase::Open_Gruppo_Tabelle(const QString&)
{
    return true;
}

bool ConverterToBase::Close_Gruppo_Tabelle()
{
    return true;
}

void ConverterToBase::SetTitle(const QString&) { }

QString ConverterToBase::GetErrorText() const
{
    return QString();
}

bool ConverterToBase::WriteAll(QIODevice* device, KivCartella* cartella)
{
    QTextStream out(device);
    out.setCodec("UTF-8");
    if (!Add_FileBegin(out, cartella))
        return false;
    const bool tabelle = WriteListaTabelle(out);
    // Add_FileEnd stands first in the condition, so the closing text is written even when copying
    // the tables failed.
    const bool risultato = Add_FileEnd(out) && tabelle;
    out.flush();
    // A device that refused the bytes is no success.
    return risultato && out.status() == QTextStream::Ok;
}

void ConverterToBase::Avviso(const TextDef& testo, KDTabDati* tabella)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->AggiungiAvviso(testo, tabella ? tabella->GetCartella() : nullptr);
}

void ConverterToBase::AddToListaCStringTabelle(const QString& testo)
{
    TableStream() << testo;
}

QTextStream& ConverterToBase::TableStream()
{
    if (!spoolStream) {
        spool = std::make_unique<ExportSpool>();
        // The stream keeps a bare pointer to the spool. The member order in the header destroys
        // the stream first, while its target still exists.
        spoolStream = std::make_unique<QTextStream>(spool.get());
        spoolStream->setCodec("UTF-8");
    }
    return *spoolStream;
}

bool ConverterToBase::WriteListaTabelle(QTextStream& out)
{
    if (!spoolStream)
        return true;
    spoolStream->flush();
    // Both streams write UTF-8: the kept bytes go to the device as they are.
    if (QIODevice* device = out.device()) {
        // Text still buffered in the stream, such as the file begin, must reach the device before
        // the spool writes to it directly.
        out.flush();
        return spool->CopyTo(device);
    }
    out << spool->ReadAllText();
    return spool->IsGood();
}

void ConverterToBase::Add_Element(
    QTextStream& out, const QString& nome, const QString& valore, bool scriviVuoto)
{
    if (nome.isEmpty() || (valore.isEmpty() && !scriviVuoto))
        return;
    if (valore.isEmpty())
        out << '<' << nome << "/>\n";
    else
        out << '<' << nome << '>' << CStringConversione::StringToXMLValidText(valore) << "</"
            << nome << ">\n";
}

void ConverterToBase::Add_Element(
    QTextStream& out, const QString& nome, int valore, bool scriviZero)
{
    // With scriviZero false, 0 turns into an empty text, which the other overload drops; with true
    // it is written as the text 0.
    Add_Element(out, nome, valore == 0 && !scriviZero ? QString() : QString::number(valore), false);
}

void ConverterToBase::Add_ElementBegin(QTextStream& out, const QString& nome)
{
    out << '<' << nome << ">\n";
}

void ConverterToBase::Add_ElementEnd(QTextStream& out, const QString& nome)
{
    out << "</" << nome << ">\n";
}

void ConverterToBase::Add_ElementBeginEnd(QTextStream& out, const QString& nome)
{
    out << '<' << nome << "/>\n";
}

QString ConverterToBase::ConvFileName_Stylesheet(QString nome)
{
    // A drive path such as C:\a.css first becomes C:/a.css and then gets the file prefix; a name
    // without a colon stays relative.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nome.contains(QLatin1Char(':')) && !nome.contains(QLatin1String("://")))
        nome.prepend(QLatin1String("file:///"));
    // The name goes into an attribute: a quote in it must not end the value.
    return QLatin1Char('"') + CStringConversione::StringToXMLValidText(nome) + QLatin1Char('"');
}
