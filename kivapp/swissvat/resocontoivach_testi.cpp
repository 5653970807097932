// The texts of the two Swiss VAT returns, by key, in German, Italian and
// French. Each loader writes the whole key set of its method, so a table
// always holds one language only.
#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldo2011.h"

namespace {

// The values serve as indexes into Testo::testi: De is 0, It is 1, Fr is 2. Reordering them, or
// putting a new language anywhere but at the end, would make every row below show the wrong
// language.
enum Lingua { De, It, Fr };

// One text in its three languages. A row with a fourth string does not compile, but a row with
// only two does: the missing pointer is null and carica turns it into an empty text, so a
// forgotten translation shows up only as a blank in the document.
struct Testo
{
    // Plain Latin-1 text, since carica reads it as such. The report code looks texts up by the
    // same spelling, for example testi["err8"] in ControlloPrestazioniImponibili. A key renamed
    // here must be renamed there as well, because QMap's operator[] on a modifiable map answers an
    // unknown key with an empty string and no error.
    const char* chiave;
    // Order is German, Italian, French. The bytes are read as UTF-8, so the source has to be saved
    // and compiled in that encoding or words such as "MITTELFLÜSSE" come out garbled. Long texts
    // are split into adjacent literals that the compiler joins; a comma lost between two languages
    // would therefore merge them into one string and move the next language one place forward. The
    // '%1' in err4 and err7 is a Qt placeholder and has to stay in every translation.
    const char* testi[3];
};

// Keys whose text both methods share.
const Testo comuni[] = {
    { "txt2", { "MWST-Nr.: ", "N. IVA: ", "N° TVA: " } },
    { "txt40", { "Version ", "Versione ", "Version " } },
    { "txt1", { "Abrechnungsperiode: ", "Periodo di rendiconto: ", "Période de décompte: " } },
    { "txt3", { "I. UMSATZ", "I. CIFRA D'AFFARI ", "I. CHIFFRE D'AFFAIRES" } },
    { "txt4",
        { "(zitierte Artikel beziehen sich auf das Mehrwertsteuergesetz vom 12.06.2009)",
            "(gli articoli citati si riferiscono alla legge sull'IVA del 12.06.2009)",
            "(les articles cités se réfèrent à la loi sur la TVA du 12.06.2009)" } },
    { "txt5", { "Ziffer", "Cifra", "Chiffre" } },
    { "txt6", { "Umsatz CHF", "Cifra d'affari CHF", "Chiffre d'affaires CHF" } },
    { "txt7", { "Umsatz CHF ", "Cifra d'affari CHF ", "Chiffre d'affaires CHF " } },
    { "txt19", { "II. STEUERBERECHNUNG", "II. CALCOLO DELL'IMPOSTA", "II. CALCUL DE L'IMPÔT" } },
    { "txt44", { "Satz", "Aliquota", "Taux" } },
    { "txt49",
        { "Leistungen CHF ab 01.01.2011", "Prestazioni CHF dal 01.01.2011",
            "Prestations CHF dès le 01.01.2011" } },
    { "txt50",
        { "Steuer CHF/Rp. ab 01.01.2011", "Imposta CHF/ct. dal 01.01.2011",
            "Impôt CHF/ct. dès le 01.01.2011" } },
    { "txt51",
        { "Leistungen CHF bis 31.12.2010", "Prestazioni CHF fino al 31.12.2010",
            "Prestations CHF jusqu'au 31.12.2010" } },
    { "txt52",
        { "Steuer CHF/Rp. bis 31.12.2010", "Imposta CHF/ct. fino al 31.12.2010",
            "Impôt CHF/ct. jusqu'au 31.12.2010" } },
    { "txt27", { "Steuer CHF / Rp.", "Imposta CHF / ct.", "Impôt CHF / ct." } },
    { "txt41",
        { "III. ANDERE MITTELFLÜSSE (Art. 18 Abs. 2)",
            "III. ALTRI FLUSSI DI MEZZI FINANZIARI (art. 18 cpv. 2)",
            "III. AUTRES MOUVEMENTS DE FONDS (art. 18, al. 2)" } },
    { "txt8",
        { "Total der vereinbarten bzw. vereinnahmten Entgelte (Art. 39), inkl. Entgelte aus "
          "Übertragungen im Meldeverfahren sowie aus Leistungen im Ausland",
            "Totale delle controprestazioni convenute o ricevute (art. 39), incluse quelle da "
            "trasferimenti con la procedura di notifica e da prestazioni all'estero",
            "Total des contre-prestations convenues ou reçues (art. 39), y compris celles des "
            "transferts selon la procédure de déclaration et des prestations à l'étranger" } },
    { "txt10", { "Abzüge", "Deduzioni", "Déductions" } },
    { "txt11",
        { "Von der Steuer befreite Leistungen (u.a. Exporte, Art. 23), von der Steuer befreite "
          "Leistungen an begünstigte Einrichtungen und Personen (Art. 107)",
            "Prestazioni esenti dall'imposta (tra l'altro esportazioni, art. 23), prestazioni "
            "esenti a beneficiari istituzionali e persone beneficiarie (art. 107)",
            "Prestations exonérées (entre autres exportations, art. 23), prestations exonérées "
            "fournies à des institutions et à des personnes bénéficiaires (art. 107)" } },
    { "txt12",
        { "Leistungen im Ausland", "Prestazioni all'estero",
            "Prestations fournies à l'étranger" } },
    { "txt13",
        { "Übertragung im Meldeverfahren (Art. 38, bitte zusätzlich Form. 764 einreichen)",
            "Trasferimento con la procedura di notifica (art. 38, inoltrare anche il modulo 764)",
            "Transfert avec la procédure de déclaration (art. 38, remettre en plus le formulaire "
            "764)" } },
    { "txt14",
        { "Nicht steuerbare Leistungen (Art. 21), für die nicht nach Art. 22 optiert wird",
            "Prestazioni escluse dall'imposta (art. 21) per le quali non si è optato secondo "
            "l'art. 22",
            "Prestations exclues du champ de l'impôt (art. 21) pour lesquelles il n'est pas opté "
            "selon l'art. 22" } },
    { "txt15",
        { "Entgeltsminderungen", "Diminuzioni della controprestazione",
            "Diminutions de la contre-prestation" } },
    { "txt16",
        { "Diverses .................................................",
            "Diversi .................................................",
            "Divers ................................................." } },
    { "txt17", { "Total Ziff. 220 bis 280", "Totale cifre 220 a 280", "Total ch. 220 à 280" } },
    { "txt18",
        { "Steuerbarer Gesamtumsatz (Ziff. 200 abzüglich Ziff. 289)",
            "Cifra d'affari imponibile complessiva (cifra 200 dedotta la cifra 289)",
            "Chiffre d'affaires imposable total (ch. 200 moins ch. 289)" } },
    { "txt48", { "Bezugsteuer", "Imposta sull'acquisto", "Impôt sur les acquisitions" } },
    { "txt34",
        { "An die Eidg. Steuerverwaltung zu bezahlender Betrag",
            "Importo da versare all'Amministrazione federale delle contribuzioni",
            "Montant à payer à l'Administration fédérale des contributions" } },
    { "txt35",
        { "Guthaben der steuerpflichtigen Person", "Credito del contribuente",
            "Solde en faveur de l'assujetti" } },
    { "txt42",
        { "Subventionen, Kurtaxen u.Ä., Entsorgungs- und Wasserwerkbeiträge (Bst. a-c)",
            "Sussidi, tasse di soggiorno e simili, contributi per lo smaltimento e "
            "l'approvvigionamento idrico (lett. a-c)",
            "Subventions, taxes touristiques et similaires, contributions aux établissements "
            "d'élimination et d'approvisionnement en eau (let. a-c)" } },
    { "txt43",
        { "Spenden, Dividenden, Schadenersatz usw. (Bst. d-l)",
            "Doni, dividendi, risarcimenti dei danni ecc. (lett. d-l)",
            "Dons, dividendes, dédommagements, etc. (let. d-l)" } },
    { "txt36",
        { "Resultat Kivara MwSt.-Totalsummen", "Risultato Kivara Totale IVA",
            "Résultat total TVA calculé par le programme Kivara" } },
    { "txt37",
        { "Betrag, welcher dem ESTV zu bezahlen ist, im Formular berechnet",
            "Importo da versare all'AFC, calcolato nel formulario",
            "Montant à payer à l'AFC, calculé dans le formulaire" } },
    { "txt38",
        { "Zur Kontrolle muss die Summe gleich Null sein",
            "Per controllo la somma deve essere uguale a zero",
            "Pour le contrôle la somme doit être égale à zéro" } },
    { "err0",
        { "ACHTUNG: Die roten Zeilen zeigen Differenzen die von einer falsche Eingabe der MwSt/USt "
          "Ziffern in der MwSt/USt Tabelle verursacht ist.",
            "ATTENZIONE: Le linee marcate in rosso indicano delle divergenze di calcolo dovute ad "
            "un inserimento non corretto delle cifre iva di riferimento nella tabella Codici Iva.",
            "ATTENTION: les lignes marquées en rouge indiques des différences dues à une insertion "
            "fausse des chiffres TVA dans la table TVA" } },
    { "errJournal",
        { "Die MwSt/USt-Abrechnung wurde nicht erstellt: das Journal der Buchhaltung ist nicht "
          "verfügbar (eine andere Berechnung läuft oder wurde abgebrochen). Bitte erneut "
          "versuchen.",
            "Il rendiconto IVA non è stato creato: il giornale della contabilità non è disponibile "
            "(un altro calcolo è in corso o è stato interrotto). Riprovare.",
            "Le décompte TVA n'a pas été créé: le journal de la comptabilité n'est pas disponible "
            "(un autre calcul est en cours ou a été interrompu). Veuillez réessayer." } },
    { "err4",
        { "Tabelle MwSt/USt, MwSt/USt Code '%1': MwSt/USt Ziffer fehlt",
            "Tabella IVA, codice IVA '%1': manca la cifra di riferimento",
            "Table TVA, code TVA '%1': manque la chiffre TVA correspondante" } },
    { "nota0", { "Bedienungsanleitung", "Istruzioni d'uso", "Mode d'emplois" } },
    { "nota1",
        { "Um das Formular zu verwenden, müssen Sie in der Tabelle MwSt/USt Spalte 'Gr1' die "
          "entsprechenden MwSt/USt Ziffern eingeben. Für jedem MwST/USt Code ist es möglich mehr "
          "Ziffern einzugeben, die Ziffern müssen durch ';' getrennt werden.",
            "Per utilizzare il formulario occorre inserire nella tabella Codici IVA, colonna "
            "'Gr1', le cifre IVA di riferimento. Per ogni codice IVA è possibile inserire più "
            "cifre, separate da ';'.",
            "Pour utiliser le formulaire, il faut saisir dans la table TVA, colonne 'Gr1', les "
            "chiffres TVA correspondants. Pour chaque code TVA il est possible de saisir "
            "plusieurs chiffres, séparés par ';'." } },
    { "nota2",
        { "Diese Ziffern sind einzutragen (Saldi werden aus der Buchhaltung gelesen);",
            "Queste cifre sono da inserire (i saldi sono letti dalla contabilità);",
            "Ces chiffres sont à saisir (les soldes sont lus dans la comptabilité);" } },
    { "nota3",
        { "Es ist nicht notwendig diese Ziffern einzutragen (Saldi werden berechnet);",
            "Non è necessario inserire queste cifre (i saldi sono calcolati);",
            "Il n'est pas nécessaire de saisir ces chiffres (les soldes sont calculés);" } },
};

// Rows for the effective method. Several keys, such as txt28, txt45 and err8, also exist in the
// aSaldo table with another wording, while txt9, txt30, txt31, txt32 and txt47 exist only here.
// Some texts spell out code ranges that the calculation uses: txt53 names 300 to 381 and txt33
// names 400 to 420, as added up in CalcolaTotali, and err8 names 300-341, as summed in
// ControlloPrestazioniImponibili. If one of those ranges changes, the text has to change in all
// three languages.
const Testo effettivo[] = {
    { "report-name",
        { "MWST-Abrechnung (effektive Methode)", "Dichiarazione IVA (metodo sull'effettivo)",
            "Déclaration TVA (méthode effective)" } },
    { "txt9",
        { "In Ziffer 200 enthaltene Entgelte aus nicht steuerbaren Leistungen (Art. 21), für "
          "welche nach Art. 22 optiert wird",
            "Controprestazioni contenute nella cifra 200 da prestazioni escluse dall'imposta "
            "(art. 21) per le quali si è optato secondo l'art. 22",
            "Contre-prestations contenues au ch. 200 provenant de prestations exclues du champ de "
            "l'impôt (art. 21) pour lesquelles il est opté selon l'art. 22" } },
    { "txt45", { "Normal", "Normale", "Normal" } },
    { "txt46", { "Reduziert", "Ridotta", "Réduit" } },
    { "txt47", { "Beherbergung", "Alloggio", "Hébergement" } },
    { "txt53",
        { "Total geschuldete Steuer (Ziff. 300 bis 381)",
            "Totale dell'imposta dovuta (cifre 300 a 381)",
            "Total de l'impôt dû (ch. 300 à 381)" } },
    { "txt28",
        { "Vorsteuer auf Material- und Dienstleistungsaufwand",
            "Imposta precedente su costi del materiale e prestazioni di servizi",
            "Impôt préalable grevant les coûts en matériel et en prestations de services" } },
    { "txt29",
        { "Vorsteuer auf Investitionen und übrigem Betriebsaufwand",
            "Imposta precedente su investimenti e altri costi d'esercizio",
            "Impôt préalable grevant les investissements et autres charges d'exploitation" } },
    { "txt30",
        { "Einlageentsteuerung (Art. 32, bitte detaillierte Aufstellung beilegen)",
            "Sgravio fiscale successivo (art. 32, allegare una distinta dettagliata)",
            "Dégrèvement ultérieur de l'impôt préalable (art. 32, joindre un relevé détaillé)" } },
    { "txt31",
        { "Vorsteuerkorrekturen: gemischte Verwendung (Art. 30), Eigenverbrauch (Art. 31)",
            "Correzioni dell'imposta precedente: doppia utilizzazione (art. 30), consumo proprio "
            "(art. 31)",
            "Corrections de l'impôt préalable: double affectation (art. 30), prestations à soi-même "
            "(art. 31)" } },
    { "txt32",
        { "Vorsteuerkürzungen: Nicht-Entgelte wie Subventionen, Kurtaxen usw. (Art. 33 Abs. 2)",
            "Riduzioni della deduzione dell'imposta precedente: non controprestazioni come sussidi, "
            "tasse di soggiorno ecc. (art. 33 cpv. 2)",
            "Réductions de la déduction de l'impôt préalable: non-contre-prestations telles que "
            "subventions, taxes touristiques, etc. (art. 33, al. 2)" } },
    { "txt33", { "Total Ziff. 400 bis 420", "Totale cifre 400 a 420", "Total ch. 400 à 420" } },
    { "err7",
        { "Der MwSt/Ust Code '%1' in der effektiven Abrechnung ist nicht gültig",
            "Codice IVA '%1' non utilizzabile con la dichiarazione IVA sull'effettivo",
            "Le code TVA '%1' ne peut pas être utilisé dans le décompte effectif" } },
    { "err8",
        { "Die Ziffer 299 entspricht nicht der Totalsumme der steuerpflichtigen Leistungen "
          "(Ziffern 300-341)",
            "La cifra 299 non corrisponde al totale delle prestazioni imponibili (cifre 300-341)",
            "La chiffre 299 ne correspond pas au total des prestations imposables (chiffres "
            "300-341)" } },
};

// Rows for the method with net tax rates. The wording differs from the effective table where the
// form differs: txt45 and txt46 name a first and a second rate instead of normal and reduced, and
// err8 speaks of codes 320-331 instead of 300-341. The keys txt54 and txt55 exist only here. A
// text that becomes the same for both methods belongs in the shared table, and must then leave
// both special ones, since their rows are loaded later and would replace it.
const Testo aSaldo[] = {
    { "report-name",
        { "MwSt.-Abrechnung (Saldosteuersatz/Pauschalsteuersatz)",
            "Dichiarazione IVA (metodo dell'aliquota saldo/aliquote forfetarie)",
            "Déclaration TVA (selon taux de la dette fiscale nette/taux forfaitaires)" } },
    { "txt45", { "1. Satz", "1a aliquota", "1er taux" } },
    { "txt46", { "2. Satz", "2a aliquota", "2e taux" } },
    { "txt53",
        { "Total geschuldete Steuer (Ziff. 320 bis 381)",
            "Totale dell'imposta dovuta (cifre 320 a 381)",
            "Total de l'impôt dû (ch. 320 à 381)" } },
    { "txt28",
        { "Steueranrechnung gemäss Formular Nr. 1050",
            "Computo dell'imposta secondo il modulo n. 1050",
            "Imputation de l'impôt selon formulaire n° 1050" } },
    { "txt29",
        { "Steueranrechnung gemäss Formular Nr. 1055",
            "Computo dell'imposta secondo il modulo n. 1055",
            "Imputation de l'impôt selon formulaire n° 1055" } },
    { "txt33", { "Total Ziff. 470 bis 471", "Totale cifre 470 a 471", "Total ch. 470 à 471" } },
    { "txt54",
        { "Betrag der MWST-Sätze, welcher zu buchen ist",
            "Importo delle aliquote IVA da registrare",
            "Montant des taux TVA à comptabiliser" } },
    { "txt55",
        { "MWST-Betrag automatisch in Kivara berechnet",
            "Importo IVA calcolato in automatico in Kivara",
            "Montant TVA calculé automatiquement en Kivara" } },
    { "err7",
        { "Der MwSt/Ust Code '%1' in der Abrechnung Saldosteuersatz/Pauschalsatz ist nicht gültig",
            "Codice IVA '%1' non utilizzabile con la dichiarazione IVA a saldo",
            "Le code TVA '%1' ne peut pas être utilisé dans le décompte taux de la dette fiscale "
            "nette/taux forfaitaires" } },
    { "err8",
        { "Die Ziffer 299 entspricht nicht der Totalsumme der steuerpflichtigen Leistungen "
          "(Ziffern 320-331)",
            "La cifra 299 non corrisponde al totale delle prestazioni imponibili (cifre 320-331)",
            "La chiffre 299 ne correspond pas au total des prestations imposables (chiffres "
            "320-331)" } },
};

// Takes the table as a reference to an array, so the compiler deduces its length N and the loop
// needs neither a count nor an end marker. Rows can be added to a table without touching this
// code. A plain pointer to Testo would not compile here, because its length is lost.
template <size_t N>
void carica(QMap<QString, QString>& testi, const Testo (&tabella)[N], Lingua lingua)
{
    // Assignment through operator[] adds a missing key and replaces an existing one. With It, the
    // row txt5 stores "Cifra"; a later run with Fr stores "Chiffre" under the same key. The map is
    // not emptied first, so a key that no table holds keeps its old value.
    for (const Testo& t : tabella)
        testi[QLatin1String(t.chiave)] = QString::fromUtf8(t.testi[lingua]);
}

// Fills the map for the effective method. Switching language needs no clearing, because the same
// two tables are walked each time and each key written for the old language is written again for
// the new one. That holds only while both tables are loaded together; loading one of them alone
// would leave the other half in the old language.
void caricaEffettivo(QMap<QString, QString>& testi, Lingua lingua)
{
    // The shared rows go first and the special ones second. No key stands in both tables today, so
    // the order has no visible effect, but if one did, the method's own wording would win.
    carica(testi, comuni, lingua);
    carica(testi, effettivo, lingua);
}

// Counterpart of caricaEffettivo for the other method. It must not be used on a map already filled
// by that function: keys found only in the effective table, such as txt47, would remain beside the
// new ones. Each report class calls just one of the two on its testi, which keeps the sets apart.
void caricaASaldo(QMap<QString, QString>& testi, Lingua lingua)
{
    // Same order as for the effective method, so a row of aSaldo would override a shared row with
    // the same key.
    carica(testi, comuni, lingua);
    carica(testi, aSaldo, lingua);
}

} // namespace

// Changes only the texts in testi. The member lingua, which CreaDocumento puts into the version
// string, is not set here, and a document already built keeps its wording until it is built again.
void ResocontoIvaCh2011::CaricaTesti_Italiano()
{
    caricaEffettivo(testi, It);
}

// Selects the third column of each row. Like its siblings it can be called repeatedly and in any
// order; the last call decides the language.
void ResocontoIvaCh2011::CaricaTesti_Francese()
{
    caricaEffettivo(testi, Fr);
}

// Also called by the constructor of ResocontoIvaCh2011, so German is the language of a new report
// until another loader runs. During construction the call reaches this version, even if a derived
// class overrides it.
void ResocontoIvaCh2011::CaricaTesti_Tedesco()
{
    caricaEffettivo(testi, De);
}

// The two report classes share key names but not wording: after this call txt45 reads "1a
// aliquota", where the effective report has "Normale". Printing code that uses a key for both
// methods gets the text that fits the object it runs on.
void ResocontoIvaChASaldo2011::CaricaTesti_Italiano()
{
    caricaASaldo(testi, It);
}

// As with the other loaders, a language is complete only if every row of the shared table and of
// aSaldo has its third string.
void ResocontoIvaChASaldo2011::CaricaTesti_Francese()
{
    caricaASaldo(testi, Fr);
}

// Uses column 0. A new language needs a value in Lingua, a larger testi array in Testo, a string
// in every row of the three tables and a loader like this one in both classes.
void ResocontoIvaChASaldo2011::CaricaTesti_Tedesco()
{
    caricaASaldo(testi, De);
}
