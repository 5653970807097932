/*
 * Derives folders, absolute and relative paths and the window caption from the document's file
 * name. While the document has no name, pathDefault takes the place of its folder, and the caption
 * falls back on the headings or a proposed name.
 */
#include "base/document/kivcartella.h"

#include "base/services/apptext.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

constexpr int LunghezzaMaxCaption = 90;

} // namespace

QString KivCartella::GetNomeFile() const
{
    return file.GetNomeFileCompleto();
}

QString KivCartella::PathCartella() const
{
    const QString cartella = TipoFile::EstraiPath(GetNomeFile());
    if (!cartella.isEmpty())
        return cartella;
    return pathDefault;
}

bool KivCartella::PathCartella_SetDefault(const QString& cartella)
{
    // Once the file has a name, its own folder counts, so a default is refused.
    if (!GetNomeFile().isEmpty())
        return false;
    pathDefault = cartella;
    return true;
}

QString KivCartella::PathCartella_Cambia(const QString& nomeFile) const
{
    return TipoFile::CambiaPath(nomeFile, PathCartella());
}

QString KivCartella::absoluteFilePath(const QString& path) const
{
    QString base;
    const QString nome = GetNomeFile();
    if (!nome.isEmpty())
        base = QFileInfo(nome).absolutePath();
    else if (!pathDefault.isEmpty())
        base = pathDefault;
    else
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The inner QDir makes a relative base absolute. A path that is already absolute comes back
    // unchanged, whatever the base.
    return QDir(QDir(base).absolutePath()).absoluteFilePath(path);
}

QString KivCartella::relativeFilePath(const QString& path) const
{
    const QString nome = GetNomeFile();
    // Without a file there is nothing to be relative to. For a document in /a/b, /a/c/x becomes
    // ../c/x.
    if (nome.isEmpty())
        return path;
    return QDir(QFileInfo(nome).absolutePath()).relativeFilePath(path);
}

QString KivCartella::GetTestoCaption(bool fullPath) const
{
    QString testo;
    const QString nome = GetNomeFile();
    if (!nome.isEmpty()) {
        testo = TipoFile::AccorciaFileName(
            fullPath ? nome : TipoFile::EstraiFileName(nome, false), LunghezzaMaxCaption);
    } else if (!datiBase.intestazione1.isEmpty()) {
        // The second heading shows only after a first one: "Alfa" and "Beta" give "Alfa - Beta".
        // Unlike the file names, headings are not shortened.
        testo = datiBase.intestazione1;
        if (!datiBase.intestazione2.isEmpty())
            testo += QStringLiteral(" - ") + datiBase.intestazione2;
    } else {
        testo = TipoFile::AccorciaFileName(GetNomePerSalvataggio(false), LunghezzaMaxCaption);
    }

    QStringList marcatori;
    if (readOnly)
        marcatori.append(AppText(AppText::CAPTION_FILEREADONLY, -1));
    // The marker is added after shortening, so it is never cut off, though the caption may then
    // exceed the maximum.
    if (!marcatori.isEmpty())
        testo += QStringLiteral("[%1]").arg(marcatori.join(QStringLiteral(" - ")));
    return testo;
}
