(0, eval)("for (;;) {}"); new Function("a", "while (a) {}");
with (o) { for (;;) break; }
