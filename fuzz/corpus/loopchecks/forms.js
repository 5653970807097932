function* g() { for (const x of y) yield x; }
class C { m() { do x(); while (0) } }
var r = /for(;;)/g; // while (1)
'while (true) {}';
