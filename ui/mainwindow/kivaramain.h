// The program's start once its library is loaded: the launcher finds it by
// this name, so that the process can restart itself before it loads the
// hundred libraries the program needs.
#pragma once

extern "C" int kivaraMain(int argc, char** argv);
