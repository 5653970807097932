/*
 * Describes the categories' version of a columns page as data: a list of check boxes, each tied to
 * a report column type, plus the page's group, title and control names. The constructor hands all
 * of this to the base class and then adds the one connection particular to this page. Texts travel
 * untranslated together with the translation context they belong to.
 */
#include "ui/kivapp/cassa/tabcontcassastampacolonnecategorie.h"

#include "kivapp/contbase/periodseries/colonnareport.h"

#include <QPushButton>

namespace {

using C = ColonnaReport;
using Casella = TabContBaseStampaColonneConti::Casella;

// The list is built at the first call and lives until the program ends, so the reference returned
// stays valid for as long as a page needs it.
const QList<Casella>& caselleCategorie()
{
    // The leading numbers are distinct but not in ascending order: the budget entries 22 to 24
    // stand before 15. The last two numbers keep related boxes together, as with Budget at 2, 0,
    // its difference at 2, 1 and its percentage at 2, 2. Several captions repeat, so it is the
    // object name that tells such boxes apart. Only the Description entry names a group of its
    // own; the others pass nullptr.
    static const QList<Casella> lista {
        { 12, "plAccountNumberCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Account numbers"),
            C::COL_VIRTUAL_ACCOUNT, nullptr, 0, 0 },
        { 13, "plCurrentCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Current"), C::COL_ACTUAL,
            nullptr, 1, 0 },
        { 14, "plPercCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "% of row"),
            C::COL_ACTUAL_ROWPERCENTAGE, nullptr, 1, 1 },
        { 22, "plBudgetCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Budget"),
            C::COL_BUDGET, nullptr, 2, 0 },
        { 23, "plBudgetChangeCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Difference"),
            C::COL_BUDGET_DIFF_ACTUAL, nullptr, 2, 1 },
        { 24, "plBudgetPercCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "% Difference"),
            C::COL_BUDGET_DIFFPERC_ACTUAL, nullptr, 2, 2 },
        { 15, "plPrevCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Previous period"),
            C::COL_ACTUAL_PREVPERIOD, nullptr, 3, 0 },
        { 16, "plPrevChangeCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Difference"),
            C::COL_ACTUAL_DIFF_PREVPERIOD, nullptr, 3, 1 },
        { 17, "plPrevPercCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "% Difference"),
            C::COL_ACTUAL_DIFFPERC_PREVPERIOD, nullptr, 3, 2 },
        { 18, "plPrevYearCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Previous year"),
            C::COL_ACTUAL_PREVYEAR, nullptr, 4, 0 },
        { 19, "plPrevYearChangeCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Difference"),
            C::COL_ACTUAL_DIFF_PREVYEAR, nullptr, 4, 1 },
        { 20, "plPrevYearPercCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "% Difference"),
            C::COL_ACTUAL_DIFFPERC_PREVYEAR, nullptr, 4, 2 },
        { 21, "plYtdCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Year-to-date"),
            C::COL_ACTUAL_YTD, nullptr, 5, 0 },
        { 25, "notesDescriptionCheckBox",
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Description"),
            C::COL_VIRTUAL_DESCRIPTION, C::GR_NOTES, -1, 0 },
    };
    return lista;
}

// The shared texts of the page, for the translation tools.
[[maybe_unused]] const char* const testiComuni[] = {
    QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Columns"),
    QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Notes"),
    QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "More columns"),
    QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Advanced..."),
};

} // namespace

// The context name is passed along because the marked texts are filed under this class; a plain tr
// in the base class would look them up under the base's name and miss them. It must match the
// context used in the list above.
TabContCassaStampaColonneCategorie::TabContCassaStampaColonneCategorie(
    ContCassa* contCassa, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent)
    : TabContBaseStampaColonneConti(contCassa, opzioni,
        Pagina { "TabContCassaStampaColonneCategorie", C::GR_PL,
            QT_TRANSLATE_NOOP("TabContCassaStampaColonneCategorie", "Profit and loss statement"),
            "plMoreColumnsCheckBox", "plMoreOptionsPushButton", caselleCategorie() },
        parent)
{
    setObjectName(QStringLiteral("TabContCassaStampaColonneCategorie"));
    // Connected here because the button exists only once the base constructor has run. The slot is
    // inherited; this class declares none of its own.
    connect(pulsanteParte(), &QPushButton::clicked, this,
        &TabContCassaStampaColonneCategorie::CmVisualizzaElencoColonneCE);
}
