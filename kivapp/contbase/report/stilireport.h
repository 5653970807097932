// The CSS class names that report printing puts on nodes and that the report
// styles address. Printers and styles both take them from here, so a renamed
// class cannot split a report from its look.
#pragma once

class StiliReport
{
public:
    StiliReport() = delete;

    static constexpr const char* CLASS_ACCOUNT = "account";
    static constexpr const char* CLASS_ACCOUNTNR = "accountnr";
    static constexpr const char* CLASS_ACTUAL_AMOUNT = "actual-amount";
    static constexpr const char* CLASS_ACTUAL_PERC = "actual-perc";
    static constexpr const char* CLASS_BALANCE = "balance";
    static constexpr const char* CLASS_BUDGET = "budget";
    static constexpr const char* CLASS_BUDGET_AMOUNT = "budget-amount";
    static constexpr const char* CLASS_BUDGET_PERC = "budget-perc";
    static constexpr const char* CLASS_CHILDS_AFTER_GROUP = "childs-after-total";
    static constexpr const char* CLASS_COVER_PAGE = "cover-page";
    static constexpr const char* CLASS_DESCRIPTION = "description";
    static constexpr const char* CLASS_DIFFERENCE = "difference";
    static constexpr const char* CLASS_DURATION = "duration";
    static constexpr const char* CLASS_FIRST_CHILD = "first";
    static constexpr const char* CLASS_FOREIGN = "foreign";
    static constexpr const char* CLASS_GROUP = "group";
    static constexpr const char* CLASS_GROUP_DIFF_SHOULD_BE_ZERO = "should-be-zero";
    static constexpr const char* CLASS_GROUP_HAS_CHILDS = "has-childs";
    static constexpr const char* CLASS_GROUP_HEADER = "group-header";
    // Followed by the level in decimal: "level1", "level2", ...
    static constexpr const char* CLASS_GROUP_LEVEL = "level";
    static constexpr const char* CLASS_GROUP_PROFITLOSS = "profit";
    static constexpr const char* CLASS_INSTANT = "instant";
    static constexpr const char* CLASS_LAST_CHILD = "last";
    static constexpr const char* CLASS_NEGATIVE = "negative";
    static constexpr const char* CLASS_OPENING = "opening";
    static constexpr const char* CLASS_PAGE_BREAK = "page-break";
    static constexpr const char* CLASS_PERIOD = "by-period";
    static constexpr const char* CLASS_PFOOT_DATETIME = "printdate";
    static constexpr const char* CLASS_PFOOT_LEFTBOX = "leftbox";
    static constexpr const char* CLASS_PFOOT_PAGENR = "pagenr";
    static constexpr const char* CLASS_PREVIOUS = "previous";
    static constexpr const char* CLASS_PREVIOUS2YEARS = "previous-2years";
    static constexpr const char* CLASS_PREVIOUSYEAR = "previous-year";
    static constexpr const char* CLASS_RED = "red";
    static constexpr const char* CLASS_SECTION_ADD_SPACES = "sectionAddSpaces";
    static constexpr const char* CLASS_SECTION_BALANCE = "sectionBalance";
    static constexpr const char* CLASS_SECTION_NOTES = "sectionNotes";
    static constexpr const char* CLASS_SECTION_PROFITLOSS = "sectionProfitLoss";
    static constexpr const char* CLASS_THEADER1 = "theader1";
    static constexpr const char* CLASS_THEADER2 = "theader2";
    static constexpr const char* CLASS_THEADER3 = "theader3";
    static constexpr const char* CLASS_TOTAL_LEVEL = "level1";
    static constexpr const char* CLASS_YTD = "ytd";
};
