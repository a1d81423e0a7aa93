// Program entry of the ticket generator on Windows: a window program with
// no console.
#include <windows.h>

#include "tivra/program/run_tivra.h"

// The C run-time calls it by its C name.
extern "C" int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return tivra::RunTivra(); }
