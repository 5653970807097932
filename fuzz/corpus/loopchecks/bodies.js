while (a) a--
b()
while (a());
outer: for (let i = 0; i < 3; i++) { continue outer; }
