#include "kivapp/flex/flextext.h"

FlexText::FlexText(TextId id, int count)
    : TextDef("FlexText", count)
{
    switch (id) {
    case APP_NOME:
        setRow("APP_NOME", "Flex");
        break;
    case TAB_CONTACTS:
        setRow("TAB_CONTACTS", "Contacts;Contacts");
        break;
    case TAB_CONTACTS_ARCHIVED:
        setRow("TAB_CONTACTS_ARCHIVED", "ContactsArchived;Archived contacts");
        break;
    case TAB_CONTACTS_GROUPS:
        setRow("TAB_CONTACTS_GROUPS", "Groups;Groups");
        break;
    case TAB_PROJECTS:
        setRow("TAB_PROJECTS", "Projects;Projects");
        break;
    case TAB_PRODUCTS:
        setRow("TAB_PRODUCTS", "Products;Products");
        break;
    case TAB_TRANSACTIONS:
        setRow("TAB_TRANSACTIONS", "Transactions;Transactions");
        break;
    case TAB_JOURNAL:
        setRow("TAB_JOURNAL", "Journal;Journal");
        break;
    case TAB_LOANS:
        setRow("TAB_LOANS", "Loans;Loans");
        break;
    case TAB_DIARY:
        setRow("TAB_DIARY", "Diary;Diary");
        break;
    case TAB_INVOICES:
        setRow("TAB_INVOICES", "Invoices;Invoices");
        break;
    case TAB_INVOICES_TEMPLATES:
        setRow("TAB_INVOICES_TEMPLATES", "InvoicesTemplates;Templates");
        break;
    case TAB_MEMBERS:
        setRow("TAB_MEMBERS", "Members;Members");
        break;
    case TAB_ITEMS:
        setRow("TAB_ITEMS", "Items;Items");
        break;
    case NOME_VISTA_ACCOUNTING:
        setRow("NOME_VISTA_ACCOUNTING", "Accounting;Accounting");
        break;
    case NOME_VISTA_ADDRESS:
        setRow("NOME_VISTA_ADDRESS", "Address;Address");
        break;
    case NOME_VISTA_ADDRESS2:
        setRow("NOME_VISTA_ADDRESS2", "Address2;Address2");
        break;
    case NOME_VISTA_ADDRESS3:
        setRow("NOME_VISTA_ADDRESS3", "Address3;Address3");
        break;
    case NOME_VISTA_DETAILS:
        setRow("NOME_VISTA_DETAILS", "Details;Details");
        break;
    case NOME_VISTA_COMMUNICATION:
        setRow("NOME_VISTA_COMMUNICATION", "Communication;Communication");
        break;
    case NOME_VISTA_CONTACT:
        setRow("NOME_VISTA_CONTACT", "Contact;Contact");
        break;
    case NOME_VISTA_GROUPS:
        setRow("NOME_VISTA_GROUPS", "Groups;Groups");
        break;
    case NOME_VISTA_MEMBERSHIP:
        setRow("NOME_VISTA_MEMBERSHIP", "Membership;Membership");
        break;
    case NOME_VISTA_NOME:
        setRow("NOME_VISTA_NOME", "Name;Name");
        break;
    case NOME_VISTA_PHONES:
        setRow("NOME_VISTA_PHONES", "Phones;Phones");
        break;
    case NOME_VISTA_OPERABASE:
        setRow("NOME_VISTA_OPERABASE", "Opera;Opera");
        break;
    case NOME_VISTA_OPERACOMPLETE:
        setRow("NOME_VISTA_OPERACOMPLETE", "OperaComplete;Opera C.");
        break;
    case NOME_VISTA_OTHER:
        setRow("NOME_VISTA_OTHER", "Other;Other");
        break;
    case NOME_VISTA_ORGANISATION:
        setRow("NOME_VISTA_ORGANISATION", "Organisation;Organisation");
        break;
    case NOME_VISTA_QUANTITY:
        setRow("NOME_VISTA_QUANTITY", "Quantity;Quantity");
        break;
    case NOME_VISTA_WAREHOUSE:
        setRow("NOME_VISTA_WAREHOUSE", "Warehouse;Warehouse");
        break;
    case NOME_VISTA_INSURANCE:
        setRow("NOME_VISTA_INSURANCE", "Insurance;Insurance");
        break;
    case TEXT_INFO_ADDRESS:
        setRow("TEXT_INFO_ADDRESS", "Address");
        break;
    case TEXT_INFO_COMMUNICATION:
        setRow("TEXT_INFO_COMMUNICATION", "Communication");
        break;
    case TEXT_INFO_CONTACTS:
        setRow("TEXT_INFO_CONTACTS", "Contacts");
        break;
    case TEXT_INFO_NOTES:
        setRow("TEXT_INFO_NOTES", "Notes");
        break;
    case TABLE_NAME:
        setRow("TABLE_NAME", "Table");
        break;
    case MENUITEM:
        setRow("MENUITEM", "Flex");
        break;
    case F6TEXT_FIRSTLASTNAME:
        setRow("F6TEXT_FIRSTLASTNAME", "%1 Key = Invert or split first and last name");
        break;
    case F6TEXT_SPOSTATELEFONO:
        setRow("F6TEXT_SPOSTATELEFONO", "%1 Key = Move phone number here");
        break;
    case F6TEXT_ISBNRIPRENDIDATI:
        setRow("F6TEXT_ISBNRIPRENDIDATI", "%1 Key = Get book data from internet");
        break;
    case F6TEXT_AUTOPROGRESSIVENUMBER:
        setRow("F6TEXT_AUTOPROGRESSIVENUMBER", "%1 Key = Autoprogressive number");
        break;
    case DOCUMENTFILE_USERSCHECKS:
        setRow("DOCUMENTFILE_USERSCHECKS", "_checks.js");
        break;
    }
}
