while (true {
for (;;
