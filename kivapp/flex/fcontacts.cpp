/*
 * Builds the tables of an address book and looks after them while the document lives. A new
 * document gets its tables from CreateAllDataUnits; one read from a file has its contacts table
 * looked up in VerifyLettoTuttoDaFile and old column numbers converted in
 * VerifyLettoTutto_AggiornaValori. Most methods find tables by id through the document and do
 * nothing when the document or table is missing. Synchronisation runs through one manager object,
 * made at the first download or send and kept for later ones. Its Finished signal leads to
 * GoogleFinished, which stores the email used and refreshes the group suggestions.
 */
#include "kivapp/flex/fcontacts.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/msgmgr.h"
#include "base/services/msgtopanel.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/icontactssync.h"
#include "kivapp/flex/strustampaetichette.h"

#include <QCoreApplication>

#include <map>
#include <tuple>
#include <vector>

namespace {

// The columns of the Contacts table, in table order.
const QList<int>& colonneContacts()
{
    // The views, the label text and the group rule below refer to these numbers, so a column
    // removed here has to go from them too.
    static const QList<int> colonne { 100, 3011, 3700, 3810, 3031, 3033, 3100, 3101, 3102, 3103,
        103, 3104, 3105, 3106, 3107, 3240, 3243, 3242, 3241, 3246, 3244, 3245, 3248, 3247, 3155,
        3156, 3157, 3158, 3159, 3183, 3180, 3181, 3182, 3184, 3185, 3186, 3187, 3188, 3189, 3190,
        3191, 3192, 3193, 3121, 3127, 3128, 3129, 3136, 3137, 3143, 3131, 3132, 3133, 3250, 3253,
        3252, 3251, 3256, 3254, 3255, 3258, 3257, 3160, 3412, 3413, 3163, 3164, 200, 201 };
    return colonne;
}

// Copies the columns the table already holds, hides them all and shows just the given numbers. The
// table therefore needs a stored view before this is called.
ColonnaList vistaConVisibili(KDTabDati* tabella, int nrVista, const TextDef& nome,
    const QList<int>& visibili, const LangModule* lingua)
{
    ColonnaList vista = tabella->GetVisteList().GetListaCampi();
    vista.SetAllHidden(true);
    vista.SetNrVista(nrVista);
    vista.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
    vista.SetColonneVisibili(visibili);
    return vista;
}

QString testoServizioAssente()
{
    return QCoreApplication::translate("FContacts", "No contacts service is set up.");
}

} // namespace

FContacts::FContacts(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(IdContacts);
}

FContacts::~FContacts()
{
    // The header only forward-declares IContactsSync, so the unique_ptr needs a destructor defined
    // where the full type is included. The reset in the body destroys the manager while the
    // members and the base of this object still exist.
    gContactsManager.reset();
}

bool FContacts::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    KDTabDati* gruppi
        = CreateTabDatiContactsGroups(IdGroups, FlexText(FlexText::TAB_CONTACTS_GROUPS, -1));
    // The display order follows the numbers 1, 3 and 6 and not the ids, so Groups (107) comes
    // before Contacts (100).
    gruppi->SetOrdineVisualizzazione(1);
    cartella->AddKivDataUnit(gruppi);
    tabDatiContacts = CreateTabDatiContacts(IdContacts, FlexText(FlexText::TAB_CONTACTS, -1));
    tabDatiContacts->SetOrdineVisualizzazione(3);
    cartella->AddKivDataUnit(tabDatiContacts);
    KDTabDati* diario = CreateTabDatiDiary(IdDiary, FlexText(FlexText::TAB_DIARY, -1));
    diario->SetOrdineVisualizzazione(6);
    cartella->AddKivDataUnit(diario);
    CreateAutocompleteList();
    return true;
}

KDTabDati* FContacts::CreateTabDatiContacts(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    tabella->NrCampoChiaveSet(100);
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    ColonnaList base;
    FlexColumns::AddColonne(tabella, colonneContacts(), base);
    base.SetNrVista(1);
    // This first store gives the table the columns that vistaConVisibili copies. View 1 is then
    // stored again with its real name and the selection of visible columns.
    tabella->GetVisteList().SetVista(base);
    tabella->GetVisteList().SetVista(
        vistaConVisibili(tabella, 1, AppText(AppText::NOMEVISTABASE, -1),
            { 100, 3810, 3100, 3101, 3103, 103, 3243, 3242, 3246, 3244, 3131, 3180, 3181, 3182,
                3183, 3184, 3187, 3188, 3189 },
            lingua));
    tabella->GetVisteList().SetVista(vistaConVisibili(tabella, 106,
        FlexText(FlexText::NOME_VISTA_NOME, -1), { 100, 3101, 3103, 103, 3246, 3244 }, lingua));
    const QList<int> iniziali { 100, 3101, 3103 };
    AddVistaPredefined(tabella, 102, iniziali, 0);
    AddVistaPredefined(tabella, 3, iniziali, 0);
    AddVistaPredefined(tabella, 2, {}, 0);
    return tabella;
}

bool FContacts::MergeDatiNotifyEndMerge(KivCartella*)
{
    return true;
}

void FContacts::CreateEtichetteCampiInd(StruStampaEtichette& parametri)
{
    parametri.campiLabel = ContCampo();
    // The numbers in angle brackets are contact columns and each line break starts a new label
    // line. The second line, for example, puts the first name (3101) and the family name (3103)
    // side by side.
    parametri.testoLabel = QStringLiteral(
        "<3100>\n<3101> <3103>\n<3155>\n<3243>\n<3242>\n<3241>\n<3246> <3244>\n<3247>");
    parametri.preservaLineFeeds = false;
}

void FContacts::RicalcolaTutto()
{
    // The duplicates go to the panel together, not one alert each.
    const MsgToPanel perPannello;
    // The rules are rebuilt before the base recalculation, so that it works with the current ones.
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
    KivCartella* cartella = GetCartella();
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(cartella, false);
    KDTabDati* contatti = cartella ? cartella->GetTabDati(IdContacts) : nullptr;
    const RigaList* righe = contatti ? contatti->GetRigheMap(RigaList::ListaBase) : nullptr;
    if (!righe || !ToolMgr::msgMgr)
        return;
    // Rows grouped by their exact names: one pass instead of every pair.
    using Chiave = std::tuple<QString, QString, QString>;
    // Each list of row indexes is in ascending order, because the rows are visited in order. The
    // pairing below depends on that.
    std::map<Chiave, std::vector<int>> gruppi;
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        const QString nome = riga->CampoDatiGetString(3101);
        const QString cognome = riga->CampoDatiGetString(3103);
        // A row without first and family name is left out even if it has a middle name; otherwise
        // all blank contacts would be reported as duplicates of each other.
        if (nome.isEmpty() && cognome.isEmpty())
            continue;
        gruppi[Chiave(nome, riga->CampoDatiGetString(3102), cognome)].push_back(i);
    }
    const QString testo = QCoreApplication::translate("FContacts", "Possible duplicate");
    // The rows in list order, each paired with the first other row of its
    // names: the first row of a group with the second, which is then done,
    // every later one with the first.
    std::vector<const std::vector<int>*> gruppoDi(righe->count(), nullptr);
    for (const auto& gruppo : gruppi) {
        if (gruppo.second.size() > 1) {
            for (int i : gruppo.second)
                gruppoDi[i] = &gruppo.second;
        }
    }
    for (int i = 0; i < righe->count(); ++i) {
        const std::vector<int>* membri = gruppoDi[i];
        // With equal names in rows 2, 5 and 7, row 2 is reported with 5, row 5 is skipped here,
        // and row 7 is reported with 2. Each pair thus appears once, as two messages in a row.
        if (!membri || i == (*membri)[1])
            continue;
        const int j = i == membri->front() ? (*membri)[1] : membri->front();
        ToolMgr::msgMgr->Aggiungi(testo, contatti, i, 0);
        ToolMgr::msgMgr->Aggiungi(testo, contatti, j, 0);
    }
}

bool FContacts::VerifyLettoTuttoDaFile()
{
    KivCartella* cartella = GetCartella();
    // The tables of a document read from a file do not come from CreateAllDataUnits, so the
    // pointer has to be looked up again by id.
    tabDatiContacts = cartella ? cartella->GetTabDati(IdContacts) : nullptr;
    if (!tabDatiContacts)
        return false;
    Flex::VerifyLettoTuttoDaFile();
    return true;
}

void FContacts::VerifyLettoTutto_AggiornaValori()
{
    Flex::VerifyLettoTutto_AggiornaValori();
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    const CProgrVersionNum salvata(cartella->GetVersioneUltimoSalvataggio());
    // The comparison is strict: 7.9.0 itself still goes on to the conversion, while 8.0.0 returns
    // here. An invalid version number counts as old.
    if (salvata.IsValid() && CProgrVersionNum(QStringLiteral("7.9.0")) < salvata)
        return;
    VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7();
}

void FContacts::VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7()
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(IdContacts) : nullptr;
    // Column 3020 is the target of the first pair below, so its presence marks a table that needs
    // no conversion.
    if (!tabella || tabella->ExistColonna(3020))
        return;
    ColonnaList campi = tabella->GetVisteList().GetListaCampi();
    // Two old columns, 1025 and 1035, have no fixed target and take free numbers. The search for m
    // starts after n because n is not in the list yet: if n is 500 and 501 is in use, m becomes
    // 502.
    const int n = campi.GetNuovoNcd();
    int m = n + 1;
    while (campi.NcdExist(m))
        ++m;
    const int conversioni[][2] = { { 1000, 3020 }, { 1001, 3021 }, { 1002, 3022 }, { 1011, 3101 },
        { 1009, 3103 }, { 1012, 3155 }, { 1013, 3156 }, { 1014, 3243 }, { 1015, 3242 },
        { 1016, 3241 }, { 1017, 3246 }, { 1018, 3244 }, { 1019, 3245 }, { 1020, 3247 },
        { 1021, 103 }, { 1022, 3180 }, { 1023, 3186 }, { 1024, 3100 }, { 1025, n }, { 1026, 3187 },
        { 1027, 3131 }, { 1028, 3403 }, { 1029, 3191 }, { 1030, 3138 }, { 1031, 3139 },
        { 1033, 3248 }, { 1035, m }, { 1036, 3164 }, { 1037, 3183 }, { 1040, 3200 }, { 1041, 3201 },
        { 1042, 3204 }, { 1050, 140 } };
    bool cambiato = false;
    // A target that is already a column is refused and reported by the
    // renumbering itself, so two columns never merge.
    for (const auto& c : conversioni) {
        // An old column the table does not have is passed over. One successful renumbering is
        // enough to have the rules rebuilt, since they are tied to column numbers.
        if (tabella->ExistColonna(c[0]) && tabella->CampoDatiCambiaNcd(c[0], c[1]))
            cambiato = true;
    }
    if (cambiato)
        CreateAutocompleteList();
}

void FContacts::CreateAutoComplete_Groups()
{
    KivCartella* cartella = GetCartella();
    KDTabDati* gruppi = cartella ? cartella->GetTabDati(IdGroups) : nullptr;
    const RigaList* righe = gruppi ? gruppi->GetRigheMap(RigaList::ListaBase) : nullptr;
    // A missing Groups table leaves the present rule as it is, while an empty one still sets the
    // rule, with an empty list of values.
    if (!righe)
        return;
    QStringList ids;
    for (int i = 0; i < righe->count(); ++i) {
        const QString id = righe->at(i)->CampoDatiGetString(100);
        if (!id.isEmpty())
            ids.append(id);
    }
    AutocompleteInfo info;
    info.position = FlexRulePosition(IdContacts, 3810);
    info.kind = 1;
    info.multipleValues = true;
    info.noVerification = true;
    // Groups with the ids Family and Work give "Family;Work".
    info.extraValues = ids.join(QLatin1Char(';'));
    autocomplete.setInfo(info);
}

// Makes sure that a manager exists before a download or send. True guarantees that
// gContactsManager can be dereferenced. An existing manager is used again, including one set by
// SetContactsSync, and parent then has no effect.
bool FContacts::GoogleVerifyStarted(QObject* parent)
{
    if (!gContactsManager) {
        KivCartella* cartella = GetCartella();
        KDTabDati* gruppi = cartella ? cartella->GetTabDati(IdGroups) : nullptr;
        if (!gruppi)
            return false;
        const IContactsSync::Factory& fabbrica = IContactsSync::GetFactory();
        if (!fabbrica) {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(testoServizioAssente(), cartella);
            return false;
        }
        QString email;
        // This is the address GoogleFinished stored after an earlier synchronisation; the three
        // key names must be the same in both places.
        cartella->SysKey_GetValue(
            email, QStringLiteral("GOOGLE"), QStringLiteral("GCONTACTS"), QStringLiteral("email"));
        gContactsManager = fabbrica(parent, cartella->GetTabDati(IdContacts), gruppi, email);
        if (!gContactsManager)
            return false;
        // Connected once, when the manager is made. Connecting at each download or send would run
        // GoogleFinished several times for one signal.
        connect(gContactsManager.get(), &IContactsSync::Finished, this, &FContacts::GoogleFinished);
    }
    return true;
}

void FContacts::SetContactsSync(IContactsSync* manager)
{
    gContactsManager.reset(manager);
}

void FContacts::GoogleDownload(QObject* parent)
{
    if (GoogleVerifyStarted(parent))
        gContactsManager->StartDownload();
}

void FContacts::GoogleSend(QObject* parent)
{
    if (GoogleVerifyStarted(parent))
        gContactsManager->StartSend(true);
}

void FContacts::GoogleFinished()
{
    ChangeNotifyAfterCommand(true);
    KivCartella* cartella = GetCartella();
    if (cartella && gContactsManager)
        cartella->SysKey_SetValue(gContactsManager->GetEmailUsed(), QStringLiteral("GOOGLE"),
            QStringLiteral("GCONTACTS"), QStringLiteral("email"));
    // The manager works on the Groups table as well, so the ids offered in column 3810 may be out
    // of date after a synchronisation.
    CreateAutoComplete_Groups();
}
