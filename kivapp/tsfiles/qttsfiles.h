#pragma once

#include "base/document/kivaction.h"

#include <QMap>
#include <QMultiMap>
#include <QString>
#include <QStringList>

class ContenitoreUndo;
class KDTabDati;
class QDomDocument;
class QDomElement;
class TipoRigaText;

// The application logic of the translation document: the messages of every
// TS file of a program in one texts table, one row per message and one
// block of 50 column numbers per language (1100, 1150, ...), with the
// languages, the recorded changes and the parameters in three more tables.
// Questions go through the prompt interfaces. GUI thread only, like its
// document.
class QtTsFiles : public KivAction
{
    Q_OBJECT

public:
    static constexpr int IdTexts = 100;
    static constexpr int IdFiles = 102;
    static constexpr int IdChanges = 103;
    static constexpr int IdParameters = 104;
    static constexpr int NcdBase = 1100;
    static constexpr int BlockSize = 50;
    // Blocks are looked for below this number: at most 58 languages.
    static constexpr int NcdLanguagesEnd = 4000;

    QtTsFiles(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;
    void RicalcolaTutto() override;
    bool VerifyLettoTuttoDaFile() override;

    KDTabDati* CreateUnitTexts();
    KDTabDati* CreateUnitFiles();
    KDTabDati* CreateUnitChanges();
    KDTabDati* CreateUnitParameters();

    KDTabDati* TabTexts() const { return tabTexts; }
    KDTabDati* TabFiles() const { return tabFiles; }
    KDTabDati* TabChanges() const { return tabChanges; }
    KDTabDati* TabParameters() const { return tabParameters; }

    // Languages and their blocks.
    // The row's index, -1 for a row without file name.
    int AddFile(TipoRiga row);
    // The block's first column number; 0 when a 59th language is refused.
    int AddLanguage(QString code);
    QMap<QString, int> LanguageMap() const;
    int GetNextLanguageNcd() const;
    QString GetLanguage(int ncdBase) const;
    static int GetNcdBase(int ncd);
    static int GetNcdLanguage(int ncd);
    static int GetNcdCurrenLanguage(int ncdDef, int ncdBase);
    QStringList ContextsList(int ncdBase) const;
    ContenitoreUndo* CreateUndoAll(bool addToHistory);
    // A language code as the column names hold it.
    static QString CleanLanguageCode(const QString& code);

    // Change tracking.
    void ChangeNotifyAfterTabTexts(const TabDatiPosition& posizione);
    QString TextDoNotTranlate(const QString& contextName, const QString& sourceText) const;
    void DeleteObsolete();
    // The check message of a translation against its source.
    static QString CheckTranslation(const QString& translation, const QString& source);

    // Export.
    void ExportTs();
    bool ExportTs_Language(QString code);
    void ExportTs_Language(QDomDocument& doc, QDomElement& root, QString contextName, int ncdBase);
    void ExportGlossary();
    static QString ExportGlossary_ReplaceText(QString text);
    void CreateNewLanguage();
    // The TS text of one language, as the export writes it.
    QString ExportTs_Text(const QString& code, int ncdBase, const QString& version);

    // Import.
    void ImportAllFiles();
    void ImportSingleFile();
    // The merge of one file without dialog: the undo step, the change
    // check, the merge and the recalculation. False when not imported.
    bool ImportFile(const QString& path);
    bool Import_CheckModifiche(const QString& language);
    bool ImportSingleFile_ReadXmlDocument(const QString& path, QDomDocument& doc, TipoRiga& row);
    bool ImportSingleFile_AddLanguage(QDomDocument& doc, TipoRiga& row);
    bool ImportSingleFile_AddLanguage_RiempiRiga(TipoRigaText& text, const QDomElement& message);
    void ImportSingleFile_AddLanguage_VuotaEsistenti(int ncdBase);
    bool ImportSingleFile_AddLanguage_SetNuoviValori_NonObsolete(QMultiMap<QString, int>& keys,
        RigaList& working, const TipoRiga& imported, int ncdBase, int pass);
    bool ImportSingleFile_AddLanguage_SetNuoviValori_Obsolete(
        QMultiMap<QString, int>& keys, RigaList& working, const TipoRiga& imported, int ncdBase);

    // Assistance.
    void GetSmartFills_Translation(int row, int column, QString text, KivPairModel& model);
    void RecreateWordsEnglish(int ncdBase);
    static QStringList RecreateWordsEnglish_SplitText(QString text);

    // Files opened by name that are no document: a ".ts" file becomes a new
    // unsaved document of this type with the file imported; null, with
    // nothing left behind, when it is no TS file.
    static bool IsTsFile(const QString& fileName);
    static KivCartella* FromTsFile(const QString& fileName);

private:
    KDTabDati* createTable(int id, const TextDef& nome, const QList<int>& colonne);
    void appendContext(QDomDocument& doc, QDomElement& root, const QString& contextName,
        int ncdBase, const QList<int>& rows);
    void addMessage(const QString& text, const QString& value);

    int ncdWordsEnglish = 0;
    QMultiMap<QString, QString> wordsEnglish;
    KDTabDati* tabTexts = nullptr;
    KDTabDati* tabFiles = nullptr;
    KDTabDati* tabChanges = nullptr;
    KDTabDati* tabParameters = nullptr;
};
