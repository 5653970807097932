/*
 * Declares the invoice document: the key names of its JSON format, parsing and writing, field
 * access and the calculation. A caller builds or parses a document, checks Error(), adds items or
 * sets fields, runs Calcola() and then reads the totals or the JSON text. The getters for totals
 * return what is stored in the JSON, so after a change they show the old figures until Calcola()
 * has run again. The context holds the rounding rule by which Calcola() writes the amounts, and
 * the items bound to the invoice use the same one.
 */
#pragma once

#include "kivapp/invoices/jsoninvoicecontext.h"
#include "system/cdecimal.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class CArrotonda;
class JsonInvoiceItem;

// One document of the invoice JSON format (invoices, statements, reminders)
// with its rounding context and the errors of the last parse. A plain value
// class; items bound to it point at its context, so they must not outlive
// it. Main thread or one thread at a time.
class JSonInvoice
{
public:
    // Inserted on construction from an object and on each successful parse; GetVersion() also
    // returns it when the JSON has no version text.
    static constexpr const char VERSION[] = "1.0";
    // The type that a new or parsed document gets under LABEL_TYPE.
    static constexpr const char TYPE_INVOICE[] = "invoice";
    static constexpr const char TYPE_STATEMENT[] = "statement";
    static constexpr const char TYPE_REMINDER[] = "reminder";
    static constexpr const char TYPE_OPENING[] = "opening";
    static constexpr const char ITEM_TYPE_ITEM[] = "item";
    static constexpr const char ITEM_TYPE_NOTE[] = "note";
    static constexpr const char ITEM_TYPE_TOTAL[] = "total";
    // The keys of the JSON format. A key has a meaning only together with its parent object:
    // "number" is read from document_info as well as from customer_info. Changing a text here
    // means that values in existing documents are no longer found under it.
    static constexpr const char LABEL_ACCOUNT_ASSIGNMENT[] = "account_assignment";
    static constexpr const char LABEL_ADDITIONAL_INFO[] = "additional_info";
    static constexpr const char LABEL_ADDRESS[] = "address";
    static constexpr const char LABEL_ADDRESS1[] = "address1";
    static constexpr const char LABEL_ADDRESS2[] = "address2";
    static constexpr const char LABEL_ADDRESS3[] = "address3";
    // In a discount object, a fixed sum. In an item it is taken off the price of one unit: 5 off
    // 50 with quantity 3 leaves 135.
    static constexpr const char LABEL_AMOUNT[] = "amount";
    // The unit price without VAT. When the inclusive price is present too, the calculation works
    // from this one.
    static constexpr const char LABEL_AMOUNT_VAT_EXCLUSIVE[] = "amount_vat_exclusive";
    static constexpr const char LABEL_AMOUNT_VAT_INCLUSIVE[] = "amount_vat_inclusive";
    static constexpr const char LABEL_BALANCE[] = "balance";
    static constexpr const char LABEL_BALANCE_BASE_CURRENCY[] = "balance_base_currency";
    static constexpr const char LABEL_BANK_ACCOUNT[] = "bank_account";
    static constexpr const char LABEL_BANK_CLEARING[] = "bank_clearing";
    static constexpr const char LABEL_BANK_NAME[] = "bank_name";
    static constexpr const char LABEL_BASE_CURRENCY[] = "base_currency";
    // Parent of the invoice discount, the advance payment and the totals that Calcola() writes.
    static constexpr const char LABEL_BILLING_INFO[] = "billing_info";
    static constexpr const char LABEL_BUSINESS_NAME[] = "business_name";
    // Results for one unit after its discount, written into unit_price beside the price that was
    // entered.
    static constexpr const char LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE[]
        = "calculated_amount_vat_exclusive";
    static constexpr const char LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE[]
        = "calculated_amount_vat_inclusive";
    static constexpr const char LABEL_CALCULATED_VAT_AMOUNT[] = "calculated_vat_amount";
    static constexpr const char LABEL_CATEGORIES[] = "categories";
    static constexpr const char LABEL_CATEGORY[] = "category";
    static constexpr const char LABEL_CITY[] = "city";
    static constexpr const char LABEL_COUNTRY[] = "country";
    static constexpr const char LABEL_COUNTRY_CODE[] = "country_code";
    static constexpr const char LABEL_COURTESY[] = "courtesy";
    static constexpr const char LABEL_CREDIT[] = "credit";
    static constexpr const char LABEL_CREDIT_BASE_CURRENCY[] = "credit_base_currency";
    static constexpr const char LABEL_CREDIT_LIMIT[] = "credit_limit";
    static constexpr const char LABEL_CURRENCY[] = "currency";
    // Parent of the customer's number, names and address.
    static constexpr const char LABEL_CUSTOMER_INFO[] = "customer_info";
    static constexpr const char LABEL_DATE[] = "date";
    static constexpr const char LABEL_DATE_BIRTH[] = "date_birth";
    static constexpr const char LABEL_DATE_EXPECTED[] = "date_expected";
    static constexpr const char LABEL_DEBIT[] = "debit";
    static constexpr const char LABEL_DEBIT_BASE_CURRENCY[] = "debit_base_currency";
    // The number of decimals for amounts, which GetRoundingAmounts() turns into the rounding rule.
    static constexpr const char LABEL_DECIMALS_AMOUNTS[] = "decimals_amounts";
    static constexpr const char LABEL_DESCRIPTION[] = "description";
    static constexpr const char LABEL_DETAILS[] = "details";
    static constexpr const char LABEL_DIFFERENT_SHIPPING_ADDRESS[] = "different_shipping_address";
    static constexpr const char LABEL_DISCOUNT[] = "discount";
    // Written into unit_price only when the item has a discount and its price is not zero.
    static constexpr const char LABEL_DISCOUNTED_AMOUNT_VAT_EXCLUSIVE[]
        = "discounted_amount_vat_exclusive";
    static constexpr const char LABEL_DISCOUNTED_AMOUNT_VAT_INCLUSIVE[]
        = "discounted_amount_vat_inclusive";
    static constexpr const char LABEL_DOC_TYPE[] = "doc_type";
    static constexpr const char LABEL_DOCUMENT_INFO[] = "document_info";
    static constexpr const char LABEL_DUE_DATE[] = "due_date";
    static constexpr const char LABEL_DUE_DAYS[] = "due_days";
    static constexpr const char LABEL_DUE_PERIOD[] = "due_period";
    static constexpr const char LABEL_EMAIL[] = "email";
    static constexpr const char LABEL_EXPECTED_DATE[] = "expected_date";
    static constexpr const char LABEL_FAX[] = "fax";
    static constexpr const char LABEL_FIRST_NAME[] = "first_name";
    static constexpr const char LABEL_FISCAL_NUMBER[] = "fiscal_number";
    static constexpr const char LABEL_GREETINGS[] = "greetings";
    static constexpr const char LABEL_IBAN_NUMBER[] = "iban_number";
    static constexpr const char LABEL_INDEX[] = "index";
    static constexpr const char LABEL_ITEM_TYPE[] = "item_type";
    // The array that AddItem() appends to and that Calcola() replaces with the calculated items.
    static constexpr const char LABEL_ITEMS[] = "items";
    static constexpr const char LABEL_LANG[] = "lang";
    static constexpr const char LABEL_LAST_NAME[] = "last_name";
    static constexpr const char LABEL_LAST_REMINDER[] = "last_reminder";
    static constexpr const char LABEL_LAST_REMINDER_DATE[] = "last_reminder_date";
    static constexpr const char LABEL_LEVEL[] = "level";
    static constexpr const char LABEL_LOCALE[] = "locale";
    static constexpr const char LABEL_MEMBER_FEE[] = "member_fee";
    static constexpr const char LABEL_MESURE_UNIT[] = "mesure_unit";
    static constexpr const char LABEL_MOBILE[] = "mobile";
    static constexpr const char LABEL_NAME[] = "name";
    static constexpr const char LABEL_NOTE[] = "note";
    static constexpr const char LABEL_NUMBER[] = "number";
    static constexpr const char LABEL_ORIGIN_ROW[] = "origin_row";
    static constexpr const char LABEL_ORIGIN_TABLE[] = "origin_table";
    static constexpr const char LABEL_PARAM[] = "parameters";
    static constexpr const char LABEL_PAYMENT_DATE[] = "payment_date";
    static constexpr const char LABEL_PAYMENT_INFO[] = "payment_info";
    static constexpr const char LABEL_PAYMENT_TERM[] = "payment_term";
    static constexpr const char LABEL_PAYMENT_TERM_DAYS[] = "payment_term_days";
    // A discount in percent. In an item it wins over "amount"; for the whole invoice an amount
    // other than zero wins.
    static constexpr const char LABEL_PERCENT[] = "percent";
    static constexpr const char LABEL_PHONE[] = "phone";
    static constexpr const char LABEL_POSTAL_CODE[] = "postal_code";
    static constexpr const char LABEL_PRINTED[] = "printed";
    // Counts as 1 when the key is absent, but as zero when it is there with an empty text.
    static constexpr const char LABEL_QUANTITY[] = "quantity";
    static constexpr const char LABEL_REF_CUSTOMER[] = "ref_customer";
    static constexpr const char LABEL_REF_INVOICE[] = "ref_invoice";
    // The step for rounding the amount to pay, such as 0.05. Zero or no key means no step.
    static constexpr const char LABEL_ROUNDING_TOTAL[] = "rounding_total";
    static constexpr const char LABEL_SHIPPING_INFO[] = "shipping_info";
    static constexpr const char LABEL_STATE[] = "state";
    static constexpr const char LABEL_STATUS[] = "status";
    static constexpr const char LABEL_SUPPLIER_INFO[] = "supplier_info";
    static constexpr const char LABEL_TITLE[] = "title";
    // Added to the amount to pay with its own sign: 100 with an advance of -30 leaves 70.
    static constexpr const char LABEL_TOTAL_ADVANCE_PAYMENT[] = "total_advance_payment";
    static constexpr const char LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE[] = "total_amount_vat_exclusive";
    // The item sum before the invoice discount; the key without the suffix holds the sum after it.
    static constexpr const char LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE_BEFORE_DISCOUNT[]
        = "total_amount_vat_exclusive_before_discount";
    static constexpr const char LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE[] = "total_amount_vat_inclusive";
    static constexpr const char LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE_BEFORE_DISCOUNT[]
        = "total_amount_vat_inclusive_before_discount";
    static constexpr const char LABEL_TOTAL_CATEGORIES[] = "total_categories";
    // The part of the total taken off by the invoice discount, in percent, also when the discount
    // was given as an amount: 50 off 200 gives 25.
    static constexpr const char LABEL_TOTAL_DISCOUNT_PERCENT[] = "total_discount_percent";
    static constexpr const char LABEL_TOTAL_DISCOUNT_VAT_ESCLUSIVE[]
        = "total_discount_vat_exclusive";
    static constexpr const char LABEL_TOTAL_DISCOUNT_VAT_INCLUSIVE[]
        = "total_discount_vat_inclusive";
    // The rounded total minus the unrounded one, both without the advance payment.
    static constexpr const char LABEL_TOTAL_ROUNDING_DIFFERENCE[] = "total_rounding_difference";
    // Includes the step rounding and the advance payment, which total_amount_vat_inclusive does
    // not.
    static constexpr const char LABEL_TOTAL_TO_PAY[] = "total_to_pay";
    static constexpr const char LABEL_TOTAL_VAT_AMOUNT[] = "total_vat_amount";
    static constexpr const char LABEL_TOTAL_VAT_AMOUNT_BEFORE_DISCOUNT[]
        = "total_vat_amount_before_discount";
    // One row of totals per VAT code; each calculation builds the array anew.
    static constexpr const char LABEL_TOTAL_VAT_CODES[] = "total_vat_codes";
    static constexpr const char LABEL_TOTAL_VAT_RATES[] = "total_vat_rates";
    static constexpr const char LABEL_TRANSACTIONS[] = "transactions";
    static constexpr const char LABEL_TYPE[] = "type";
    static constexpr const char LABEL_UNIT_PRICE[] = "unit_price";
    static constexpr const char LABEL_VAT_CODE[] = "vat_code";
    static constexpr const char LABEL_VAT_NUMBER[] = "vat_number";
    static constexpr const char LABEL_VAT_RATE[] = "vat_rate";
    static constexpr const char LABEL_VERSION[] = "version";
    static constexpr const char LABEL_WEB[] = "web";
    // A number text the calculation could not read; it is kept as written
    // and counted as zero. `item` is the item's position, -1 outside items.
    struct InvalidNumber
    {
        int item = -1;
        QString itemNumber;
        // The key alone, without its parent object: "percent" belongs to the invoice discount when
        // item is -1, and otherwise to the discount of that item.
        QString key;
        QString text;
    };

    // A new invoice with version and type only; the context keeps its default rule until
    // InitInvoiceContext() or SetRoundingAmounts() is called.
    JSonInvoice();
    // Parses at once and drops the result, so the caller has to ask Error().
    explicit JSonInvoice(const QString& json);
    // Takes a finished tree without parsing, so JSON numbers in it stay numbers and are not turned
    // into texts.
    explicit JSonInvoice(QJsonObject object);

    bool Parse(const QString& json);
    bool Parse(const QByteArray& json);
    // Calcola() empties the errors, so this has to be asked before calculating.
    bool Error() const { return !m_errors.isEmpty(); }
    QJsonArray Errors() const { return m_errors; }
    QString toJsonString(QJsonDocument::JsonFormat format) const;
    // Returned by value; changing the result leaves the invoice as it is.
    QJsonObject getJsonObject() const { return m_object; }
    void InitInvoiceContext();
    static void OffsetToCursorPosition(const QString& text, int position, int& line, int& column);

    // The item is changed as well: it gets a pointer to this invoice's context and with it the
    // rounding rule.
    void AddItem(JsonInvoiceItem& item);

    QString GetInvoiceNumber() const;
    QString GetInvoiceDate() const;
    QString GetInvoiceDescription() const;
    QString GetStatus() const;
    QString GetVersion() const;
    QString GetCustomerNumber() const;
    QString GetCustomerDescription() const;
    CDecimal GetInvoiceAmountVatExcl() const;
    CDecimal GetInvoiceAmountVatIncl() const;
    CDecimal GetInvoiceAmountToPay() const;
    // Empty when the invoice has no discount.
    QJsonObject GetDiscountObj() const;
    CDecimal GetDiscountAmount() const;
    CDecimal GetDiscountPercent() const;
    bool HasDiscount() const;
    void SetInvoiceNumber(const QString& text);
    void SetInvoiceDate(const QString& text);
    void SetInvoiceDescription(const QString& text);
    void SetStatus(const QString& text);

    // Calculation: items, subtotals, invoice discount, VAT summaries,
    // rounding of the total and the amount to pay, written into the JSON.
    void Calcola();
    CArrotonda GetRoundingAmounts() const;
    void SetRoundingAmounts(const CArrotonda& rule);
    // Returns the stored step with its sign; the calculation uses the absolute value.
    CDecimal GetRoundingTotal() const;
    // The number texts that the last calculation could not read.
    const QList<InvalidNumber>& InvalidNumbers() const { return m_invalidNumbers; }

    // The reference is valid as long as the invoice and shows later changes of the rule.
    const JSonInvoiceContext& context() const { return m_context; }

    // A number of the format: the string's value, a JSON number's value,
    // zero for anything else. A string that is no number reads as not a
    // number, so that what is computed from it is empty, and sets `invalid`.
    static CDecimal ReadNumber(const QJsonValue& value, bool* invalid = nullptr);
    // The string value of a key; the null text when absent or no string.
    static QString ReadText(const QJsonObject& object, const char* key);

private:
    void setDocumentInfo(const char* key, const QString& text);
    QString documentInfoText(const char* key) const;
    CDecimal billingNumber(const char* key) const;

    QJsonObject m_object;
    // Items hold pointers to this member. A copied invoice has a context of its own, while items
    // bound to the first invoice still follow the first.
    JSonInvoiceContext m_context;
    // Filled by a failed Parse() and emptied by the next Parse() or Calcola().
    QJsonArray m_errors;
    // Emptied by Parse() too, since its entries refer to items of the previous document.
    QList<InvalidNumber> m_invalidNumbers;
};
