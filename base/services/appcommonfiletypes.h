#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

// A kind of file as file dialogs, folder listings and exports need it: a
// translated description and its extensions without the leading full stop,
// the preferred one first; "*" stands for any file.
class AppCommonFileTypes
{
public:
    enum FileType : int {
        AllFiles = 0,
        Document = 1,
        DocumentNative = 2,
        Text = 3,
        Ascii = 4,
        Csv = 5,
        JCsv = 6,
        Html = 7,
        Xml = 8,
        Css = 9,
        Xslt = 10,
        Pdf = 11,
        Excel = 12,
        Odf = 13,
        Latex = 14,
        JavaScript = 15,
        Png = 16,
        Tar = 17,
        Zip = 18,
        Mt940 = 19,
        Iso20022 = 20,
        Script = 21,
        Qml = 22,
        Qrc = 23,
        Archive = 24,
        SecureExtensions = 25,
    };

    enum FilterFlag {
        AddAllFilesFilter = 0x1,
    };
    Q_DECLARE_FLAGS(FilterFlags, FilterFlag)

    // Any value outside the enumeration gives the descriptor of AllFiles.
    explicit AppCommonFileTypes(FileType type);
    // Extensions separated by blanks, such as an add-on's export type: "pdf"
    // gives the description "Pdf" and the extension "pdf".
    explicit AppCommonFileTypes(const QString& text);
    AppCommonFileTypes(const QStringList& extensions, const QString& description);

    QString Description() const;
    QStringList Extentions() const;
    // The first extension, empty when there is none.
    QString Extention() const;

    // The name patterns of the extensions, each followed by one blank.
    QString NameFilter() const;
    // "Description (patterns )", and the all-files filter after ";;" when asked.
    QString FileFilterString(FilterFlags flags = FilterFlags()) const;
    // This type's filter followed by those of the listed types, joined by ";;".
    QString FileFilterString(const QList<FileType>& types) const;

    // True when the name's complete suffix (all after the first full stop)
    // ends in one of the type's extensions, without regard to case.
    static bool IsFileType(const QString& fileName, FileType type);
    // The name without folder and last suffix, with the type's first extension.
    static QString SetSuffix(const QString& fileName, FileType type);

private:
    QString m_description;
    QStringList m_extensions;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AppCommonFileTypes::FilterFlags)
