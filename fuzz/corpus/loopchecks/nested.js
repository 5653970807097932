if (a) while (b) while (c) c--; else for (;;) {}
switch (x) { case 1: while (y) y--; }
