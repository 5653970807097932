var x = 0; while (true) { x++; }
for (;;) x++;
do { x--; } while (x > 0);
for (var k in o) n++; for (const v of a) n += v;
