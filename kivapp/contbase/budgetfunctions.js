// @id = ch.kivara.app.budgetfunctions
// @api = 1.0
// @publisher = Kivara
// @pubdate = 2026-01-01
// @description = Budget functions
// @task = app.command
// @doctype = 100.*;110.*
// @timeout = -1
//
// Functions of budget formulas. A formula runs for one budget row, the
// global "row"; a "start" argument that is a period code ("MC", "MP", "QC",
// "QP", "YC", "YP") is taken around that row's date. The queries read the
// budget lines of the rows before the current one.

// The period of a code around a date (a script Date, "yyyyMMdd" or
// "yyyy-MM-dd"): its month ("MC"), the month before ("MP"), its calendar
// quarter ("QC"), the quarter before ("QP"), its year ("YC"), the year
// before ("YP"), as {startDate, endDate}; undefined for anything else.
function budgetGetPeriod(date, code) {
    if (typeof date === "string")
        date = Kivara.Converter.toDate(date);
    if (!(date instanceof Date) || isNaN(date.getTime()))
        return undefined;
    var month = date.getMonth();
    var first;
    var months;
    switch (code) {
    case "MC": first = month; months = 1; break;
    case "MP": first = month - 1; months = 1; break;
    case "QC": first = month - month % 3; months = 3; break;
    case "QP": first = month - month % 3 - 3; months = 3; break;
    case "YC": first = 0; months = 12; break;
    case "YP": first = -12; months = 12; break;
    default: return undefined;
    }
    var year = date.getFullYear();
    // Months out of range roll into the neighbouring years; day 0 is the
    // last day of the month before.
    return { startDate: new Date(year, first, 1), endDate: new Date(year, first + months, 0) };
}

function budgetPeriodOf(start, end) {
    if (typeof start === "string" && typeof row !== "undefined" && row) {
        var period = budgetGetPeriod(row.value("Date"), start);
        if (period)
            return period;
    }
    return { startDate: start, endDate: end };
}

function budgetBalanceObject(account, start, end, extra) {
    var period = budgetPeriodOf(start, end);
    return Kivara.document.budgetBalance(account, period.startDate, period.endDate, extra);
}

function budgetBalance(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).balance;
}

function budgetOpening(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).opening;
}

function budgetTotal(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).total;
}

function budgetDebit(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).debit;
}

function budgetCredit(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).credit;
}

function budgetBalanceCurrency(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).balanceCurrency;
}

function budgetOpeningCurrency(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).openingCurrency;
}

function budgetTotalCurrency(account, start, end, extra) {
    return budgetBalanceObject(account, start, end, extra).totalCurrency;
}

function budgetInterest(account, interest, start, end, extra) {
    var period = budgetPeriodOf(start, end);
    return Kivara.document.budgetInterest(account, interest, period.startDate, period.endDate, extra);
}

function budgetExchangeDifference(account, rate) {
    return Kivara.document.budgetExchangeDifference(account, row.value("Date"), rate);
}

// The amount when it is a debit (positive), else 0.
function debit(amount) {
    return Kivara.SDecimal.sign(amount) > 0 ? amount : 0;
}

// The amount without sign when it is a credit (negative), else 0.
function credit(amount) {
    return Kivara.SDecimal.sign(amount) < 0 ? Kivara.SDecimal.abs(amount) : 0;
}

// A sample to try budgetGetPeriod with, when the file is run as an add-on;
// budget formulas never call it.
function exec(inData) {
    var text = "";
    var codes = ["MC", "MP", "QC", "QP", "YC", "YP"];
    var dates = ["2026-01-15", "20260515"];
    for (var d = 0; d < dates.length; ++d) {
        for (var c = 0; c < codes.length; ++c) {
            var period = budgetGetPeriod(dates[d], codes[c]);
            text += dates[d] + " " + codes[c] + ": " + period.startDate.toDateString() + " - "
                + period.endDate.toDateString() + "\n";
        }
    }
    return text;
}
