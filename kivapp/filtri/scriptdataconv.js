// Script functions of Kivara.Converter, shared by both script engines.
// Plain ECMAScript 5: the legacy engine evaluates the same file.

// On an engine without the root object the library still works.
if (typeof Kivara === "undefined")
    Kivara = {};
if (typeof Kivara.Converter === "undefined" || Kivara.Converter === null)
    Kivara.Converter = {};

// Every run of characters other than CR and LF; empty lines disappear.
Kivara.Converter.stringToLines = function (string) {
    var lines = String(string).match(/[^\r\n]+/g);
    return lines === null ? [] : lines;
};

// A table of the separated text. Outside quotes the first CR or LF met is
// the line break of the whole text and the other one is ignored; inside
// quotes a backslash takes the next character as it is. The engines differ
// after a closing quote: the JavaScript engine drops one character, the
// legacy engine everything up to the next separator, quote or line break
// (the legacy engine's global object has "version" and "gc" of its own; it
// is read when the library is loaded, before any add-on code).
Kivara.Converter.csvToArray = (function () {
var skipsToSeparator = typeof version === "function" && typeof gc === "function";
return function (string, separator, textdelim) {
    if (separator === undefined || separator === null)
        separator = ",";
    if (textdelim === undefined || textdelim === null)
        textdelim = "\"";
    var text = string === undefined || string === null ? "" : String(string);
    var table = [];
    if (text.length === 0)
        return table;
    var row = [];
    var value = "";
    var lineBreak = null;
    var afterLineBreak = false;
    var inQuote = false;
    var quoteClosed = false;
    var escape = false;
    for (var i = 0; i < text.length; ++i) {
        var c = text.charAt(i);
        if (inQuote) {
            if (escape) {
                value += c;
                escape = false;
            } else if (c === "\\") {
                escape = true;
            } else if (c === textdelim) {
                inQuote = false;
                quoteClosed = true;
            } else {
                value += c;
            }
        } else if (c === "\r" || c === "\n") {
            if (lineBreak === null)
                lineBreak = c;
            if (c === lineBreak) {
                if (!afterLineBreak)
                    row.push(value);
                table.push(row);
                row = [];
                value = "";
                afterLineBreak = true;
                inQuote = false;
                quoteClosed = false;
            }
        } else {
            if (c === separator) {
                row.push(value);
                value = "";
                quoteClosed = false;
            } else if (c === textdelim) {
                value = "";
                inQuote = true;
                quoteClosed = false;
            } else if (quoteClosed) {
                if (!skipsToSeparator)
                    quoteClosed = false;
            } else {
                value += c;
            }
            afterLineBreak = false;
        }
    }
    if (!afterLineBreak) {
        row.push(value);
        table.push(row);
    }
    return table;
};
})();

// A table of fixed-width lines: the pieces of the given lengths.
Kivara.Converter.flvToArray = function (string, fieldLengths) {
    var lines = Kivara.Converter.stringToLines(string);
    var table = [];
    for (var i = 0; i < lines.length; ++i) {
        var row = [];
        var start = 0;
        for (var j = 0; j < fieldLengths.length; ++j) {
            row.push(lines[i].substr(start, fieldLengths[j]));
            start += fieldLengths[j];
        }
        table.push(row);
    }
    return table;
};

// Each word capitalised; words holding a digit stay as they are.
Kivara.Converter.stringToCamelCase = function (string) {
    return String(string).replace(/[^ '()*+,\-.;\n\r]+/g, function (word) {
        if (/[0-9]/.test(word))
            return word;
        return word.charAt(0).toUpperCase() + word.substr(1).toLowerCase();
    });
};

// A text without a first character, or no text, fails in the engine.
Kivara.Converter.stringToTitleCase = function (string) {
    return string[0].toUpperCase() + string.substr(1).toLowerCase();
};

// Tab-separated text; tabs and line ends inside values become defaultChar.
Kivara.Converter.arrayToTsv = function (table, defaultChar) {
    if (defaultChar === undefined || defaultChar === null)
        defaultChar = " ";
    var text = "";
    for (var i = 0; i < table.length; ++i) {
        var values = [];
        for (var j = 0; j < table[i].length; ++j)
            values.push(String(table[i][j]).replace(/[\t\n\r]/g, defaultChar));
        text += values.join("\t") + "\n";
    }
    return text;
};

// Comma-separated text; a value holding a comma or a line end is quoted,
// its double quotes turned into apostrophes.
Kivara.Converter.arrayToCsv = function (table) {
    var text = "";
    for (var i = 0; i < table.length; ++i) {
        var values = [];
        for (var j = 0; j < table[i].length; ++j) {
            var value = table[i][j];
            if (/[,\n\r]/.test(value))
                value = "\"" + value.replace(/"/g, "'") + "\"";
            values.push(value);
        }
        text += values.join(",") + "\n";
    }
    return text;
};

// A Date at local midnight; the current date and time for an undefined
// value or a value that does not fit the format.
Kivara.Converter.stringToDate = function (value, format) {
    if (format === undefined || format === null)
        format = "YYYY-MM-DD";
    if (value === undefined)
        return new Date();
    var text = String(value);
    var number = function (start, length) { return parseInt(text.substr(start, length), 10); };
    if (format === "YYYY-MM-DD" && text.length === 10)
        return new Date(number(0, 4), number(5, 2) - 1, number(8, 2));
    if (format === "DD.MM.YYYY" && text.length === 10)
        return new Date(number(6, 4), number(3, 2) - 1, number(0, 2));
    if (format === "YYYYMMDD" && text.length === 8)
        return new Date(number(0, 4), number(4, 2) - 1, number(6, 2));
    return new Date();
};

Kivara.Converter.changeDateFormat = function (string, inputFormat, outputFormat) {
    if (inputFormat === undefined || inputFormat === null)
        inputFormat = "YYYY-MM-DD";
    if (outputFormat === undefined || outputFormat === null)
        outputFormat = "YYYYMMDD";
    var text = String(string);
    if (text.length < inputFormat.length)
        return "";
    var year = "", month = "", day = "";
    if (inputFormat === "YYYYMMDD") {
        year = text.substr(0, 4);
        month = text.substr(4, 2);
        day = text.substr(6, 2);
    } else if (inputFormat === "YYYY-MM-DD") {
        year = text.substr(0, 4);
        month = text.substr(5, 2);
        day = text.substr(8, 2);
    } else if (inputFormat === "DD.MM.YYYY") {
        day = text.substr(0, 2);
        month = text.substr(3, 2);
        year = text.substr(6, 4);
    }
    if (outputFormat === "DDMM")
        return day + month;
    if (outputFormat === "YYYYMMDD")
        return year + month + day;
    return "";
};

// One row per object, the named fields it has, as texts.
Kivara.Converter.objectsToTable = function (objectArray, fieldList) {
    var table = [];
    if (!objectArray || !fieldList || objectArray.length === 0 || fieldList.length === 0)
        return table;
    for (var i = 0; i < objectArray.length; ++i) {
        var row = [];
        for (var j = 0; j < fieldList.length; ++j) {
            if (objectArray[i].hasOwnProperty(fieldList[j]))
                row.push(String(objectArray[i][fieldList[j]]));
        }
        table.push(row);
    }
    return table;
};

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

// A header line, then one line per object; values holding a quote, a tab,
// a line feed or the separator are quoted, their quotes doubled.
Kivara.Converter.objectArrayToCsv = function (headers, objArray, separator) {
    if (separator === undefined || separator === null)
        separator = ",";
    var pattern = new RegExp(separator);
    var text = headers.join(separator) + "\n";
    for (var i = 0; i < objArray.length; ++i) {
        var values = [];
        for (var j = 0; j < headers.length; ++j) {
            var value = objArray[i][headers[j]];
            value = value === undefined ? "" : String(value);
            value = value.replace(/"/g, "\"\"");
            if (/["\t\n]/.test(value) || pattern.test(value))
                value = "\"" + value + "\"";
            values.push(value);
        }
        text += values.join(separator) + "\n";
    }
    return text;
};

// One object per row, keyed by the headers; short rows give empty texts.
Kivara.Converter.arrayToObject = function (headers, arrData, skipVoid) {
    var objects = [];
    for (var i = 0; i < arrData.length; ++i) {
        var row = arrData[i];
        // Only a row without any value is void; blank texts are still data.
        if (skipVoid === true && row.length === 0)
            continue;
        var object = {};
        for (var j = 0; j < headers.length; ++j)
            object[headers[j]] = j < row.length ? row[j] : "";
        objects.push(object);
    }
    return objects;
};
