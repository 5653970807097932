/*
 * Turns a text id into one row of the program's wording: the constructor picks the case of the id
 * and hands its literals to setRow(), while TextDef receives the table name "AppText" and the
 * count. Three kinds of text share the table: plain wording, templates with %1 or %2 that need
 * their values put in, and texts of parts divided by semicolons, such as "FileInfo;Info file".
 * Code that takes a row has to know which kind it asked for, since nothing here marks it.
 */
#include "base/services/apptext.h"

// The count goes to TextDef as it came and plays no part in the choice of the row. The object
// stands for one id only, so another text needs another object.
AppText::AppText(TextId id, int count)
    : TextDef("AppText", count)
{
    // There is no default label: an id without a case runs no setRow() and stays as the TextDef
    // constructor left it. Each case gives the id's name again as a string, which the compiler
    // does not compare with the label, so a renamed or copied case needs both changed by hand.
    switch (id) {
    // The empty text is set through setRow() like the others, so this id does have a row, unlike
    // an id that matches no case.
    case EMPTY:
        setRow("EMPTY", "");
        break;
    case ICON_BOLD_TEXT:
        setRow("ICON_BOLD_TEXT", "B");
        break;
    case ICON_ITALIC_TEXT:
        setRow("ICON_ITALIC_TEXT", "I");
        break;
    case ICON_UNDERLINE_TEXT:
        setRow("ICON_UNDERLINE_TEXT", "U");
        break;
    case CAPTION_FILEREADONLY:
        setRow("CAPTION_FILEREADONLY", "Read only");
        break;
    case VERSIONEBETA:
        setRow("VERSIONEBETA", "Beta (for test)");
        break;
    case CAPTION_SALVA_FILE:
        setRow("CAPTION_SALVA_FILE", "Save file");
        break;
    case CAPTION_APRI_FILE:
        setRow("CAPTION_APRI_FILE", "Open file");
        break;
    case CAPTION_SELEZIONA_FILE:
        setRow("CAPTION_SELEZIONA_FILE", "Select file");
        break;
    case SEGNOCOL:
        setRow("SEGNOCOL", "Column");
        break;
    case SEGNORIGA:
        setRow("SEGNORIGA", "Row");
        break;
    case APRI_GUIDA_UTENTE:
        setRow("APRI_GUIDA_UTENTE", "Open user's guide");
        break;
    // The first two WAIT_ texts are whole messages ending in "please wait", while those for rows
    // only name the operation, such as "Copy rows".
    case WAIT_LETTURAFILE:
        setRow("WAIT_LETTURAFILE", "Reading file: please wait");
        break;
    case WAIT_SALVATAGGIOFILE:
        setRow("WAIT_SALVATAGGIOFILE", "Saving file: please wait");
        break;
    case WAIT_COPIARIGHE:
        setRow("WAIT_COPIARIGHE", "Copy rows");
        break;
    case WAIT_INCOLLARIGHE:
        setRow("WAIT_INCOLLARIGHE", "Paste rows");
        break;
    case WAIT_ELIMINARIGHE:
        setRow("WAIT_ELIMINARIGHE", "Delete rows");
        break;
    // The wording is that of a redo, whatever the id suggests; the text for pasting is under
    // WAIT_INCOLLARIGHE.
    case WAIT_PASTERIGHE:
        setRow("WAIT_PASTERIGHE", "Redo rows");
        break;
    case WAIT_OPERAZIONEINCORSO:
        setRow("WAIT_OPERAZIONEINCORSO", "Preparing data: please wait");
        break;
    case WAIT_LAYOUT_IN_PROGRESS:
        setRow("WAIT_LAYOUT_IN_PROGRESS", "Layouting");
        break;
    // First of the texts in two parts: a word without blanks, a semicolon, then the wording. Both
    // parts are equal where the wording is a single word, as here, but both still have to be
    // written.
    case ESTRAI_NOMETAB:
        setRow("ESTRAI_NOMETAB", "Extract;Extract");
        break;
    // Here the parts differ: split at the semicolon, "FileInfo;Info file" gives "FileInfo" and
    // "Info file". A new wording belongs after the semicolon, and the first part must stay free of
    // blanks to keep the form of its neighbours.
    case STATISTICA_NOMETAB:
        setRow("STATISTICA_NOMETAB", "FileInfo;Info file");
        break;
    case ARCHIVIO_NOMETAB:
        setRow("ARCHIVIO_NOMETAB", "Archive;Archive");
        break;
    case ESEMPI_NOMETAB:
        setRow("ESEMPI_NOMETAB", "MemorizedText;Memorized text");
        break;
    case SYSKEY_NOMETAB:
        setRow("SYSKEY_NOMETAB", "Syskey;Syskey");
        break;
    case TABDOCUMENTS_NOMETAB:
        setRow("TABDOCUMENTS_NOMETAB", "Documents;Documents");
        break;
    case TABPARAMETERS_NOMETAB:
        setRow("TABPARAMETERS_NOMETAB", "Parameters;Parameters");
        break;
    case NOMEVISTABASE:
        setRow("NOMEVISTABASE", "Base;Base");
        break;
    case NOMEVISTACOMPLETA:
        setRow("NOMEVISTACOMPLETA", "Complete;Complete");
        break;
    // Same literal as ARCHIVIO_NOMETAB, "Archive;Archive". Several ids share a text, so the text
    // cannot be used to find the id again.
    case NOMEVISTAARCHIVIO:
        setRow("NOMEVISTAARCHIVIO", "Archive;Archive");
        break;
    case NOMEVISTASYSTEM:
        setRow("NOMEVISTASYSTEM", "System;System");
        break;
    // The RIGALIST_ texts have one part only: "Base" here against "Base;Base" under NOMEVISTABASE.
    // The two are not interchangeable for code that splits at the semicolon.
    case RIGALIST_LIST_BASE:
        setRow("RIGALIST_LIST_BASE", "Base");
        break;
    case RIGALIST_LIST_ARCHIVIO:
        setRow("RIGALIST_LIST_ARCHIVIO", "Archive");
        break;
    case RIGALIST_LIST_TEMPLATES:
        setRow("RIGALIST_LIST_TEMPLATES", "Templates");
        break;
    // A single word with no second part, though the id contains NOMETAB like the two-part texts
    // above.
    case APPSYSTEM_NOMETAB_TABDATA:
        setRow("APPSYSTEM_NOMETAB_TABDATA", "TabData");
        break;
    case APPSYSTEM_NOMETAB_TABSYSINFO:
        setRow("APPSYSTEM_NOMETAB_TABSYSINFO", "TabSysinfo");
        break;
    // In Qt menu and button texts the ampersand marks the next letter as the keyboard mnemonic,
    // here U; shown as plain text it would appear as a character.
    case UNDO_DEFAULT:
        setRow("UNDO_DEFAULT", "&Undo");
        break;
    // Template for an undo with a known operation: with "Paste" for %1 it reads "&Undo: Paste".
    // UNDO_DEFAULT is the form without a place to fill, so it needs no operation name.
    case UNDO_COMPOSE:
        setRow("UNDO_COMPOSE", "&Undo: %1");
        break;
    // No ampersand here or in REDO_NIENTE, so these two define no mnemonic, unlike the default and
    // composed forms.
    case UNDO_NIENTE:
        setRow("UNDO_NIENTE", "No undo");
        break;
    case REDO_DEFAULT:
        setRow("REDO_DEFAULT", "&Redo");
        break;
    // Mirrors UNDO_COMPOSE with R as the mnemonic; a change to the form of one usually belongs in
    // both.
    case REDO_COMPOSE:
        setRow("REDO_COMPOSE", "&Redo: %1");
        break;
    case REDO_NIENTE:
        setRow("REDO_NIENTE", "No redo");
        break;
    // From here the UNDO_ texts name single operations. They have no ampersand, so putting one
    // into UNDO_COMPOSE or REDO_COMPOSE adds no second mnemonic.
    case UNDO_SOSTITUISCI:
        setRow("UNDO_SOSTITUISCI", "Replace");
        break;
    case UNDO_RIGHESORT:
        setRow("UNDO_RIGHESORT", "Sort rows");
        break;
    case UNDO_RIGHERIPRISTINASORT:
        setRow("UNDO_RIGHERIPRISTINASORT", "Restore sort");
        break;
    case UNDO_RIGHEESTRAI:
        setRow("UNDO_RIGHEESTRAI", "Extract rows");
        break;
    // One text covers both inserting and adding rows, so the wording does not tell which of the
    // two took place.
    case UNDO_RIGHEINSERISCI:
        setRow("UNDO_RIGHEINSERISCI", "Insert/Add rows");
        break;
    // Reads the same as WAIT_ELIMINARIGHE, but the ids are separate, so either wording can change
    // without the other.
    case UNDO_RIGHECANCELLA:
        setRow("UNDO_RIGHECANCELLA", "Delete rows");
        break;
    case UNDO_RIGHECOPIA:
        setRow("UNDO_RIGHECOPIA", "Copy rows");
        break;
    case UNDO_RIGHEINCOLLA:
        setRow("UNDO_RIGHEINCOLLA", "Paste rows");
        break;
    case UNDO_RIGHEBLOCCA:
        setRow("UNDO_RIGHEBLOCCA", "Lock rows");
        break;
    case UNDO_RIGHEIMPORTA:
        setRow("UNDO_RIGHEIMPORTA", "Import");
        break;
    case UNDO_RIGHEDUPLICATE:
        setRow("UNDO_RIGHEDUPLICATE", "Duplicate");
        break;
    case UNDO_RIGHEPROTEGGI:
        setRow("UNDO_RIGHEPROTEGGI", "Protect rows");
        break;
    case UNDO_RIGHESPROTEGGI:
        setRow("UNDO_RIGHESPROTEGGI", "Unprotect rows");
        break;
    case UNDO_RIGHESTILE:
        setRow("UNDO_RIGHESTILE", "Change row style");
        break;
    case UNDO_RIGHEMARKS:
        setRow("UNDO_RIGHEMARKS", "Change row mark");
        break;
    case UNDO_INCOLLA:
        setRow("UNDO_INCOLLA", "Paste");
        break;
    case UNDO_TAGLIA:
        setRow("UNDO_TAGLIA", "Cut");
        break;
    case UNDO_MODIFICA:
        setRow("UNDO_MODIFICA", "Edit");
        break;
    case UNDO_MACRO:
        setRow("UNDO_MACRO", "Macro");
        break;
    case UNDO_CAMBIOPAGINA:
        setRow("UNDO_CAMBIOPAGINA", "Page break");
        break;
    case UNDO_MODIFICAVISTA:
        setRow("UNDO_MODIFICAVISTA", "Edit view");
        break;
    case UNDO_MODIFICADATIBASE:
        setRow("UNDO_MODIFICADATIBASE", "Edit basic data");
        break;
    case UNDO_MERGE:
        setRow("UNDO_MERGE", "Merge files");
        break;
    case UNDO_RINOMINA:
        setRow("UNDO_RINOMINA", "Rename");
        break;
    // This operation name has a place of its own, which must be filled before the text goes into
    // another template. Put into "&Undo: %1" first, it gives "&Undo: Edit parameters %1", and the
    // place is still open.
    case UNDO_MODIFICA_PARAM:
        setRow("UNDO_MODIFICA_PARAM", "Edit parameters %1");
        break;
    case UNDO_MODIFICA_REPORT_PARAM:
        setRow("UNDO_MODIFICA_REPORT_PARAM", "Change Report parameters");
        break;
    case UNDO_MODIFICA_DIALOG_PARAM:
        setRow("UNDO_MODIFICA_DIALOG_PARAM", "Change Dialog parameters");
        break;
    // The PREFERITI_ rows pass a third argument, "Composition", that the other rows leave out or
    // give as nullptr. It is the same in all three and must not be mistaken for part of the text.
    case PREFERITI_DEFAULT:
        setRow("PREFERITI_DEFAULT", "Default", "Composition");
        break;
    // The program's name is written into the literal and does not come from CProgrVersion, so a
    // change of kAppName does not reach this text. Only what follows the name is put in for %1.
    case PREFERITI_DA_VERSIONE_PRECEDENTE:
        setRow("PREFERITI_DA_VERSIONE_PRECEDENTE", "From Kivara %1", "Composition");
        break;
    // Text and third argument happen to be equal here; they are still two separate values.
    case PREFERITI_COMPOSIZIONE:
        setRow("PREFERITI_COMPOSIZIONE", "Composition", "Composition");
        break;
    // Two-part texts again, for the differences tab and the CD_DIFF_ ids after it.
    case CAPTION_TAB_DIFFERENZE:
        setRow("CAPTION_TAB_DIFFERENZE", "Differences;Differences");
        break;
    case CD_DIFF_DESCRIPTION:
        setRow("CD_DIFF_DESCRIPTION", "Description;Description");
        break;
    case CD_DIFF_VALUE_ACTUAL:
        setRow("CD_DIFF_VALUE_ACTUAL", "Actual;Actual");
        break;
    case CD_DIFF_VALUE_PREC:
        setRow("CD_DIFF_VALUE_PREC", "Previous;Previous");
        break;
    // A title in one part with a blank in it, while the section and field texts that follow mostly
    // have two parts.
    case STAT_TITOLO:
        setRow("STAT_TITOLO", "File info");
        break;
    case STAT_SECTION_BASE:
        setRow("STAT_SECTION_BASE", "Base;Base");
        break;
    case STAT_DATE:
        setRow("STAT_DATE", "Date;Date");
        break;
    case STAT_TIME:
        setRow("STAT_TIME", "Time;Time");
        break;
    // The first part joins the words, "ProgramVersion", and the second spells them out, "Program
    // version".
    case STAT_PROGRAMVERSION:
        setRow("STAT_PROGRAMVERSION", "ProgramVersion;Program version");
        break;
    case STAT_HASH_ALGORITHM:
        setRow("STAT_HASH_ALGORITHM", "HashAlgorithm;Hash algorithm");
        break;
    case STAT_HASHTOTALE:
        setRow("STAT_HASHTOTALE", "HashTotal;Total Hash");
        break;
    // One part only, between two-part neighbours: splitting it at a semicolon yields "File" and no
    // second piece.
    case STAT_CARTELLA_NOME:
        setRow("STAT_CARTELLA_NOME", "File");
        break;
    case STAT_CARTELLA_FILE:
        setRow("STAT_CARTELLA_FILE", "FileName;File Name");
        break;
    case STAT_CARTELLA_SAVEDATE:
        setRow("STAT_CARTELLA_SAVEDATE", "DateLastSaved;Date last saved");
        break;
    case STAT_CARTELLA_SAVETIME:
        setRow("STAT_CARTELLA_SAVETIME", "TimeLastSaved;Time last saved");
        break;
    case STAT_CARTELLA_FILESIZE:
        setRow("STAT_CARTELLA_FILESIZE", "FileSize;File size");
        break;
    case STAT_CARTELLA_FILEPWDPROTECTED:
        setRow("STAT_CARTELLA_FILEPWDPROTECTED", "FilePwdProtected;File password protected");
        break;
    // The numbered ids stand for sides: 1 is the left header and 2 the right one.
    case STAT_CARTELLA_INTESTAZIONE1:
        setRow("STAT_CARTELLA_INTESTAZIONE1", "HeaderLeft;Header Left");
        break;
    case STAT_CARTELLA_INTESTAZIONE2:
        setRow("STAT_CARTELLA_INTESTAZIONE2", "HeaderRight;Header Right");
        break;
    case STAT_CARTELLA_DECIMALIIMPORTI:
        setRow("STAT_CARTELLA_DECIMALIIMPORTI", "DecimalsAmounts;Decimal points for amounts");
        break;
    case STAT_CARTELLA_DECIMALIIMPORTIDIVISA:
        setRow("STAT_CARTELLA_DECIMALIIMPORTIDIVISA",
            "DecimalsAmountsCurrency;Decimal points for amounts in foreign currency");
        break;
    // The id speaks of one way of rounding, but the text is the general label "Rounding Type"; the
    // way in use is not part of it.
    case STAT_CARTELLA_ARROTONDA05SU:
        setRow("STAT_CARTELLA_ARROTONDA05SU", "RoundingType;Rounding Type");
        break;
    // Three languages are kept apart: the one in use, the one the file was created with and the
    // desired one. Their first parts differ too, so the rows stay distinct without the wording.
    case STAT_CARTELLA_LANGID_CURRENT:
        setRow("STAT_CARTELLA_LANGID_CURRENT", "Language;Language in use");
        break;
    case STAT_CARTELLA_LANGID_CREAZIONE:
        setRow("STAT_CARTELLA_LANGID_CREAZIONE", "LanguageCreation;Language used to create");
        break;
    case STAT_CARTELLA_LANGID_DESIDERATA:
        setRow("STAT_CARTELLA_LANGID_DESIDERATA", "LanguageDesired;Desired language");
        break;
    case STAT_TABELLA_NOME:
        setRow("STAT_TABELLA_NOME", "TableName;Table name");
        break;
    case STAT_TABELLA_NOMEXML:
        setRow("STAT_TABELLA_NOMEXML", "TableNameXml;Xml Table name");
        break;
    case STAT_TABELLA_HEADER:
        setRow("STAT_TABELLA_HEADER", "TableHeader;Table header");
        break;
    // This and the next three rows label different versions: at creation, at the last save, the
    // highest that saved, and the compatibility. The first parts all contain "ProgramVersion", so
    // a search for that word alone finds several rows.
    case STAT_VERSION_CREATED:
        setRow("STAT_VERSION_CREATED", "CreateProgramVersion;Version Creation");
        break;
    case STAT_VERSION_LASTSAVED:
        setRow("STAT_VERSION_LASTSAVED", "LastSavedProgramVersion;Version Last saved");
        break;
    case STAT_VERSION_MAXSAVED:
        setRow("STAT_VERSION_MAXSAVED", "MaxSavedProgramVersion;Version Max saved");
        break;
    case STAT_VERSION_COMPATIBILITY:
        setRow(
            "STAT_VERSION_COMPATIBILITY", "SavedProgramVersionCompatibility;Version compatibility");
        break;
    case STAT_CREAZIONE_TIPO:
        setRow("STAT_CREAZIONE_TIPO", "FileType;Type");
        break;
    case STAT_CREAZIONE_GR:
        setRow("STAT_CREAZIONE_GR", "FileTypeGroup;Group type");
        break;
    case STAT_CREAZIONE_APP:
        setRow("STAT_CREAZIONE_APP", "FileTypeNumber;Number type");
        break;
    case STAT_CREAZIONE_VERSIONE:
        setRow("STAT_CREAZIONE_VERSIONE", "FileTypeVersion;Version type");
        break;
    case STAT_VARIA_VARLIBERE:
        setRow("STAT_VARIA_VARLIBERE", "FreeTexts;Free texts");
        break;
    // The text labels a data base, although the id speaks of an address; the postal address fields
    // are the STAT_BASE_ADDR_ rows.
    case STAT_VARIA_ADDRESS:
        setRow("STAT_VARIA_ADDRESS", "AccountingDataBase;Data base");
        break;
    // Yes and No are answers rather than labels, and have no first part before a semicolon.
    case STAT_VARIA_YES:
        setRow("STAT_VARIA_YES", "Yes");
        break;
    case STAT_VARIA_NO:
        setRow("STAT_VARIA_NO", "No");
        break;
    case STAT_VARIA_RIGHE_NUMERO:
        setRow("STAT_VARIA_RIGHE_NUMERO", "CountRows;Number of rows");
        break;
    case STAT_VARIA_RIGHE_WARNING:
        setRow("STAT_VARIA_RIGHE_WARNING", "CountRowsWarning;Rows with messages");
        break;
    case STAT_VARIA_RIGHE_ERRORI:
        setRow("STAT_VARIA_RIGHE_ERRORI", "CountRowsError;Rows with errors");
        break;
    case STAT_VARIA_RIGHEBLOCCATE:
        setRow("STAT_VARIA_RIGHEBLOCCATE", "CountRowsLocked;Locked rows");
        break;
    case STAT_VARIA_RIGHEPROTETTE:
        setRow("STAT_VARIA_RIGHEPROTETTE", "CountRowsProtected;Protected rows");
        break;
    // Two hashes have their own rows: the complete one here and the one of the locked rows below.
    case STAT_VARIA_HASHCOMPLETO:
        setRow("STAT_VARIA_HASHCOMPLETO", "HashComplete;Hash complete");
        break;
    case STAT_VARIA_HASHBLOCCATE:
        setRow("STAT_VARIA_HASHBLOCCATE", "HashRowsLocked;Hash rows locked");
        break;
    // Used, valid and password protected are three separate statements about the transaction lock,
    // so none of the labels implies another.
    case STAT_VARIA_HASHBLOCCOUSED:
        setRow("STAT_VARIA_HASHBLOCCOUSED", "TransactionLockUsed;Transaction lock is used");
        break;
    case STAT_VARIA_HASHBLOCCOVALID:
        setRow("STAT_VARIA_HASHBLOCCOVALID", "TransactionLockValid;Transaction lock is valid");
        break;
    case STAT_VARIA_HASHBLOCCOPWDPROTECTED:
        setRow("STAT_VARIA_HASHBLOCCOPWDPROTECTED",
            "TransactionLockPwdProtected;Transaction lock password protected");
        break;
    case STAT_VARIA_LOCK_SECTION:
        setRow("STAT_VARIA_LOCK_SECTION", "LockTransactions;Lock Transactions");
        break;
    // Equal to the first part of STAT_VARIA_LOCK_SECTION, in one word and without the readable
    // second part.
    case STAT_VARIA_LOCK_TITOLO:
        setRow("STAT_VARIA_LOCK_TITOLO", "LockTransactions");
        break;
    case STAT_BASE_ADDR_COMPANY:
        setRow("STAT_BASE_ADDR_COMPANY", "Company;Company");
        break;
    case STAT_BASE_ADDR_COURTESY:
        setRow("STAT_BASE_ADDR_COURTESY", "Courtesy;Courtesy");
        break;
    case STAT_BASE_ADDR_NAME:
        setRow("STAT_BASE_ADDR_NAME", "Name;Name");
        break;
    case STAT_BASE_ADDR_FAMILYNAME:
        setRow("STAT_BASE_ADDR_FAMILYNAME", "FamilyName;Family Name");
        break;
    case STAT_BASE_ADDR_STREET1:
        setRow("STAT_BASE_ADDR_STREET1", "Address1;Address 1");
        break;
    case STAT_BASE_ADDR_STREET2:
        setRow("STAT_BASE_ADDR_STREET2", "Address2;Address 2");
        break;
    case STAT_BASE_ADDR_ZIP:
        setRow("STAT_BASE_ADDR_ZIP", "Zip;Zip");
        break;
    case STAT_BASE_ADDR_CITY:
        setRow("STAT_BASE_ADDR_CITY", "City;City");
        break;
    // The wording is "State" where the id says region; likewise the STREET ids read "Address 1"
    // and "Address 2".
    case STAT_BASE_ADDR_REGION:
        setRow("STAT_BASE_ADDR_REGION", "State;State");
        break;
    case STAT_BASE_ADDR_COUNTRY:
        setRow("STAT_BASE_ADDR_COUNTRY", "Country;Country");
        break;
    case STAT_BASE_ADDR_EMAIL:
        setRow("STAT_BASE_ADDR_EMAIL", "Email;Email");
        break;
    case STAT_BASE_ADDR_WEB:
        setRow("STAT_BASE_ADDR_WEB", "Web;Web");
        break;
    case STAT_BASE_ADDR_PHONE:
        setRow("STAT_BASE_ADDR_PHONE", "Phone;Phone");
        break;
    case STAT_BASE_ADDR_MOBILE:
        setRow("STAT_BASE_ADDR_MOBILE", "Mobile;Mobile");
        break;
    case STAT_BASE_ADDR_FAX:
        setRow("STAT_BASE_ADDR_FAX", "Fax;Fax");
        break;
    case STAT_BASE_ADDR_FISCALNUMBER:
        setRow("STAT_BASE_ADDR_FISCALNUMBER", "FiscalNumber;Fiscal number");
        break;
    // Two semicolons make three parts here, and the last begins with a blank. Code that splits
    // this text cannot count on exactly two pieces.
    case STAT_BASE_ADDR_VATNUMBER:
        setRow("STAT_BASE_ADDR_VATNUMBER", "VatNumber;VAT Number; VAT/Sales tax number");
        break;
    case ARCHIVIA:
        setRow("ARCHIVIA", "Export");
        break;
    // In the three templates ending in "to %1" the value is the target of the export; ARCHIVIA is
    // the form without one.
    case ARCHIVIA_TO:
        setRow("ARCHIVIA_TO", "Export to %1");
        break;
    case ARCHIVIA_FILE_TO:
        setRow("ARCHIVIA_FILE_TO", "Export file to %1");
        break;
    case ARCHIVIA_RIGHE_TO:
        setRow("ARCHIVIA_RIGHE_TO", "Export rows to %1");
        break;
    case SALVA_FILE_PDF:
        setRow("SALVA_FILE_PDF", "Create Pdf dossier");
        break;
    case EXPORT_HTML_INDEX:
        setRow("EXPORT_HTML_INDEX", "Index");
        break;
    // Label and value in one text: the colon and the blank belong to the template, so the value is
    // put in without them.
    case DESCRIPTION:
        setRow("DESCRIPTION", "Description: %1");
        break;
    case ID_XML:
        setRow("ID_XML", "Xml name: %1");
        break;
    // The nullptr only fills the third position so that the fourth argument, true, can be given.
    // This row and the next are the only ones that set it.
    case RINOMINA_VALOREESISTENTE:
        setRow("RINOMINA_VALOREESISTENTE",
            "The value already exists. Do you want to continue anyway?", nullptr, true);
        break;
    // %1 is the kind of thing and %2 its name, and a translation may swap their order. With
    // chained QString::arg() calls a first value that itself contains "%2" would be filled by the
    // second call; arg(kind, name) puts both in at once.
    case IMPORTA_VALOREESISTENTE:
        setRow("IMPORTA_VALOREESISTENTE",
            "A %1 with the name %2 already exist. Select the desired action.", nullptr, true);
        break;
    // The mnemonic is the c of "command". An ampersand inside the value put in for %1 would count
    // as a mnemonic mark as well.
    case TXT_VISUALIZZAINMENU:
        setRow("TXT_VISUALIZZAINMENU", "Show in '%1' &command");
        break;
    case MENUITEM:
        setRow("MENUITEM", "Label");
        break;
    }
}
