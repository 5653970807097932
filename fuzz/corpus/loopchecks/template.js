var t = `a${(function () { for (;;) {} })()}b${`c${x}`}`;
