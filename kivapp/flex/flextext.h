#pragma once

#include "system/textdef.h"

// Names and captions of the flexible table applications: tables, views,
// summary labels and the menu texts of the cell commands.
class FlexText : public TextDef
{
public:
    enum TextId {
        APP_NOME,
        TAB_CONTACTS,
        TAB_CONTACTS_ARCHIVED,
        TAB_CONTACTS_GROUPS,
        TAB_PROJECTS,
        TAB_PRODUCTS,
        TAB_TRANSACTIONS,
        TAB_JOURNAL,
        TAB_LOANS,
        TAB_DIARY,
        TAB_INVOICES,
        TAB_INVOICES_TEMPLATES,
        TAB_MEMBERS,
        TAB_ITEMS,
        NOME_VISTA_ACCOUNTING,
        NOME_VISTA_ADDRESS,
        NOME_VISTA_ADDRESS2,
        NOME_VISTA_ADDRESS3,
        NOME_VISTA_DETAILS,
        NOME_VISTA_COMMUNICATION,
        NOME_VISTA_CONTACT,
        NOME_VISTA_GROUPS,
        NOME_VISTA_MEMBERSHIP,
        NOME_VISTA_NOME,
        NOME_VISTA_PHONES,
        NOME_VISTA_OPERABASE,
        NOME_VISTA_OPERACOMPLETE,
        NOME_VISTA_OTHER,
        NOME_VISTA_ORGANISATION,
        NOME_VISTA_QUANTITY,
        NOME_VISTA_WAREHOUSE,
        NOME_VISTA_INSURANCE,
        TEXT_INFO_ADDRESS,
        TEXT_INFO_COMMUNICATION,
        TEXT_INFO_CONTACTS,
        TEXT_INFO_NOTES,
        TABLE_NAME,
        MENUITEM,
        F6TEXT_FIRSTLASTNAME,
        F6TEXT_SPOSTATELEFONO,
        F6TEXT_ISBNRIPRENDIDATI,
        F6TEXT_AUTOPROGRESSIVENUMBER,
        DOCUMENTFILE_USERSCHECKS,
    };

    FlexText(TextId id, int count);
};
