/*
 * Helps a translator in the current cell with a jump to the next row of interest and with lists of
 * proposed values. EseguiMacroEnabled supplies the jump's label for a column, and EseguiMacro
 * finds the target row and hands it back in macro.rowAfter. GetSmartFills fills the proposals and
 * passes translation cells to GetSmartFills_Translation, which compares whole sources first and
 * then single words. The words come from wordsEnglish, a map kept between calls for one language
 * block, so RecreateWordsEnglish must run before the lookup. Filling and lookup split text with
 * the same function, or their words would not meet.
 */
#include "kivapp/tsfiles/qttsfiles.h"

#include "base/commands/strueseguimacro.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/smartfillattribute.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "kivapp/tsfiles/tiporigatext.h"

#include <QCoreApplication>
#include <QKeySequence>

#include <functional>

namespace {

QString tr(const char* testo)
{
    return QCoreApplication::translate("QtTsFiles", testo);
}

// The cell-command shortcut as the windows' shortcut table has it.
QString commandKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_6).toString(QKeySequence::NativeText);
}

// The offset of a texts column in its block; -1 outside the languages.
int offsetOf(int ncd)
{
    // Subtracting the block's first column lets one set of offsets serve all languages: in a block
    // that starts at 1150, column 1153 has offset 3.
    const int base = QtTsFiles::GetNcdLanguage(ncd);
    return base > 0 ? ncd - base : -1;
}

bool inLanguageRange(int ncd)
{
    return ncd - QtTsFiles::NcdBase >= 0 && ncd - QtTsFiles::NcdBase <= 2995;
}

// Both sides of a loose comparison go through this, so case, shortcut marks and dots do not count:
// "&Save..." and "save" both become "save".
QString cleared(QString text)
{
    return text.toLower().remove(QLatin1Char('&')).remove(QLatin1String("..."));
}

} // namespace

bool QtTsFiles::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    if (macro.position.nrTabella != IdTexts || !inLanguageRange(macro.position.nrColonna))
        return false;
    const char* testo = nullptr;
    // Of the columns in a block only these three have a jump; for the others the method returns
    // false and leaves macroText as it was.
    switch (offsetOf(macro.position.nrColonna)) {
    case TipoRigaText::OffTranslationType:
        testo = "%1 Search next unfinished";
        break;
    case TipoRigaText::OffTranslationText1ChangedFrom:
        testo = "%1 Search next changed";
        break;
    case TipoRigaText::OffCheckMessage:
        testo = "%1 Search next message";
        break;
    default:
        return false;
    }
    macro.macroText = tr(testo).arg(commandKeys());
    return true;
}

bool QtTsFiles::EseguiMacro(StruEseguiMacro& macro)
{
    if (macro.position.nrTabella != IdTexts || !tabTexts)
        return false;
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    const int ncd = macro.position.nrColonna;
    const int corrente = macro.position.nrRiga;
    const int n = righe->count();
    // The rows after the current one, then from the first row up to it.
    const auto cerca = [&](const std::function<bool(const QString&)>& adatto) {
        // With 5 rows and the cursor on row 3 the order is 4, 0, 1, 2, so the current row is not
        // tested again. With one row or none the loop does not run, which also keeps the modulo
        // from dividing by zero.
        for (int k = 1; k < n; ++k) {
            const int i = (corrente + k) % n;
            if (adatto(righe->at(i)->CampoDatiGetString(ncd)))
                return i;
        }
        return -1;
    };
    int trovata = -1;
    if (inLanguageRange(ncd) && offsetOf(ncd) == TipoRigaText::OffTranslationType)
        trovata = cerca([](const QString& v) { return v == QLatin1String("unfinished"); });
    // The type column falls back to the next filled cell when no other row is unfinished, so it
    // can stop on "vanished" or "obsolete". For the other columns this is the first search, and a
    // filled cell is a hit.
    if (trovata < 0)
        trovata = cerca([](const QString& v) { return !v.isEmpty(); });
    if (trovata < 0)
        return false;
    macro.rowAfter = trovata;
    return true;
}

void QtTsFiles::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    if (posizione.nrTabella == IdTexts && inLanguageRange(posizione.nrColonna)) {
        const int offset = offsetOf(posizione.nrColonna);
        if (offset == TipoRigaText::OffTranslationType || offset == TipoRigaText::OffTranslationText
            || offset == TipoRigaText::OffTranslationText2)
            attributo.completion = true;
    } else if (posizione.nrTabella == IdChanges || posizione.nrTabella == IdParameters) {
        attributo.completion = true;
    }
    KivAction::GetSmartFillsAttribute(posizione, attributo);
}

void QtTsFiles::GetSmartFills(
    const TabDatiPosition& posizione, const QString& testo, int, bool, KivPairModel& model)
{
    // Shared by the changes and the parameters tables. The names come from the first language
    // block, whichever language is being worked on, and only keys are shown because these pairs
    // carry no description.
    const auto contesti = [&]() {
        model.setShowOnlyKey(true);
        for (const QString& nome : ContextsList(NcdBase))
            model.kivAddPair(nome);
    };
    switch (posizione.nrTabella) {
    case IdTexts:
        if (!inLanguageRange(posizione.nrColonna))
            return;
        if (offsetOf(posizione.nrColonna) == TipoRigaText::OffTranslationText) {
            GetSmartFills_Translation(posizione.nrRiga, posizione.nrColonna, testo, model);
        } else if (offsetOf(posizione.nrColonna) == TipoRigaText::OffTranslationType) {
            model.kivAddPair(QStringLiteral("unfinished"), tr("Text to be translated"));
            model.kivAddPair(QStringLiteral("vanished"), tr("Not to translate"));
            model.kivAddPair(QStringLiteral("obsolete"), tr("Not to translate"));
        }
        return;
    case IdChanges: {
        QString tipo;
        // The type of the row decides what its other cells can hold, so it is read first. Without
        // the table tipo stays empty and only the type column gets proposals.
        if (tabChanges)
            tabChanges->CampoDatiGet(posizione.nrRiga, QtTsFilesColumns::CD_CHANGES_TYPE, tipo);
        switch (posizione.nrColonna) {
        case QtTsFilesColumns::CD_CHANGES_TYPE:
            model.kivAddPair(QStringLiteral("context"), tr("Context name has changed"));
            model.kivAddPair(QStringLiteral("text"), tr("Source text has changed"));
            break;
        case QtTsFilesColumns::CD_CHANGES_CONTEXT:
            // A "text" row names the context its text belongs to, while a "context" row has its
            // context names in the before and after cells.
            if (tipo == QLatin1String("text"))
                contesti();
            break;
        case QtTsFilesColumns::CD_CHANGES_BEFORE:
        case QtTsFilesColumns::CD_CHANGES_AFTER:
            if (tipo == QLatin1String("context"))
                contesti();
            break;
        }
        return;
    }
    case IdParameters:
        switch (posizione.nrColonna) {
        case QtTsFilesColumns::CD_PARAMETERS_ID:
            model.kivAddPair(
                QStringLiteral("doNotTranslateContext"), tr("Context not to translate"));
            model.kivAddPair(QStringLiteral("doNotTranslateText"), tr("Text not to translate"));
            // Offered, but nothing reads them yet.
            model.kivAddPair(QStringLiteral("dictionaryKivara"), tr("File name dictionary"));
            model.kivAddPair(QStringLiteral("dictionaryQtPhrases"), tr("File name dictionary"));
            break;
        case QtTsFilesColumns::CD_PARAMETERS_CONTEXT:
            contesti();
            break;
        case QtTsFilesColumns::CD_PARAMETERS_LANGUAGE: {
            model.setShowOnlyKey(true);
            const QMap<QString, int> lingue = LanguageMap();
            for (auto it = lingue.cbegin(); it != lingue.cend(); ++it)
                model.kivAddPair(it.key());
            break;
        }
        }
        return;
    default:
        return;
    }
}

void QtTsFiles::GetSmartFills_Translation(int row, int column, QString text, KivPairModel& model)
{
    if (!tabTexts)
        return;
    const int blocco = GetNcdLanguage(column);
    if (blocco <= 0)
        return;
    RecreateWordsEnglish(blocco);
    QString sorgente;
    tabTexts->CampoDatiGet(row, blocco + TipoRigaText::OffSourceText, sorgente);
    // A leading space makes the typed text the search text in place of the row's own source.
    // Typing " save" finds "&Save..." through the loose comparison, which trims it; the exact test
    // still includes the space.
    if (text.startsWith(QLatin1Char(' ')))
        sorgente = text;
    const QString pulita = cleared(sorgente.trimmed());
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    bool esatta = false;
    for (int i = 0; i < righe->count(); ++i) {
        // Without this the row's own translation would come back as an exact match.
        if (i == row)
            continue;
        const TipoRiga* riga = righe->at(i);
        const QString traduzione
            = riga->CampoDatiGetString(blocco + TipoRigaText::OffTranslationText);
        if (traduzione.isEmpty())
            continue;
        const QString contesto = riga->CampoDatiGetString(blocco + TipoRigaText::OffContextName);
        const QString altra = riga->CampoDatiGetString(blocco + TipoRigaText::OffSourceText);
        if (altra == sorgente) {
            model.kivAddPair(traduzione, tr("<exact match> %1").arg(contesto));
            // From here on loose matches are no longer added, but those found in rows above stay
            // in the list.
            esatta = true;
        } else if (!esatta && cleared(altra) == pulita) {
            model.kivAddPair(traduzione, tr("<match cleared> %1").arg(contesto));
        }
    }
    for (const QString& parola : RecreateWordsEnglish_SplitText(sorgente)) {
        // QMultiMap gives the entry added last first.
        for (auto it = wordsEnglish.constFind(parola);
             it != wordsEnglish.cend() && it.key() == parola; ++it) {
            // Several words, or several rows with the same word, can lead to one translation, so a
            // value already listed is left out. As whole matches were added first, they keep their
            // more precise label.
            if (!it.value().isEmpty() && model.kivFindRowFromKey(it.value()) < 0)
                model.kivAddPair(it.value(), tr("<word match> %1").arg(parola));
        }
    }
}

void QtTsFiles::RecreateWordsEnglish(int ncdBase)
{
    // Spares the scan of the whole table while the same block is asked for again. An empty map is
    // filled anew each time, so a block without translations is scanned at every call.
    if (ncdBase == ncdWordsEnglish && !wordsEnglish.isEmpty())
        return;
    wordsEnglish.clear();
    ncdWordsEnglish = ncdBase;
    if (!tabTexts)
        return;
    const RigaList* righe = tabTexts->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        const QString traduzione
            = riga->CampoDatiGetString(ncdBase + TipoRigaText::OffTranslationText);
        if (traduzione.isEmpty())
            continue;
        // The source is read from the first block and the translation from the requested one. Each
        // word leads to the translation of the whole text: "Open file" with "Apri file" stores
        // "Apri file" under both "open" and "file".
        const QString sorgente = riga->CampoDatiGetString(NcdBase + TipoRigaText::OffSourceText);
        for (const QString& parola : RecreateWordsEnglish_SplitText(sorgente))
            wordsEnglish.insert(parola, traduzione);
    }
}

// Gives the words of at least three characters, in text order and with repeats kept. "&Open file
// as..." is reduced to "open file as" and yields "open" and "file"; "%1 items" yields only
// "items", because the percent sign is punctuation and "1" is too short.
QStringList QtTsFiles::RecreateWordsEnglish_SplitText(QString text)
{
    text = text.toLower().trimmed().remove(QLatin1Char('&')).remove(QLatin1String("..."));
    QStringList parole;
    QString parola;
    const auto chiudi = [&]() {
        if (parola.size() >= 3)
            parole << parola;
        parola.clear();
    };
    for (const QChar ch : qAsConst(text)) {
        if (ch.isSpace() || ch.isPunct())
            chiudi();
        else
            parola.append(ch);
    }
    // The last word has no separator after it and would be lost without this call.
    chiudi();
    return parole;
}
