// Script functions of Kivara.Converter.

// A script Date at local midnight of an internal date ("yyyyMMdd") or of an
// ISO date ("yyyy-MM-dd"), with the time of timeText when given
// ("hh:mm[:ss[.zzz]]" or the internal "hhmmss[zzz]"); null for any other
// date.
Kivara.Converter.toDate = function (dateText, timeText) {
    if (typeof dateText !== "string")
        return null;
    var year, month, day;
    if (dateText.length === 8) {
        year = dateText.substr(0, 4);
        month = dateText.substr(4, 2);
        day = dateText.substr(6, 2);
    } else if (dateText.length === 10) {
        year = dateText.substr(0, 4);
        month = dateText.substr(5, 2);
        day = dateText.substr(8, 2);
    } else {
        return null;
    }
    var date = new Date(parseInt(year, 10), parseInt(month, 10) - 1, parseInt(day, 10));
    if (isNaN(date.getTime()))
        return null;
    if (typeof timeText === "string") {
        var part = function (start, length) { return parseInt(timeText.substr(start, length), 10); };
        if (timeText.indexOf(":") >= 0) {
            if (timeText.length >= 5)
                date.setHours(part(0, 2), part(3, 2));
            if (timeText.length >= 8)
                date.setSeconds(part(6, 2));
            if (timeText.length === 12)
                date.setMilliseconds(part(9, 3));
        } else {
            if (timeText.length >= 4)
                date.setHours(part(0, 2), part(2, 2));
            if (timeText.length >= 6)
                date.setSeconds(part(4, 2));
            if (timeText.length >= 9)
                date.setMilliseconds(part(6, 3));
        }
    }
    return date;
};
