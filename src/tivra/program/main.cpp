// Program entry of the ticket generator on Linux.
#include "tivra/program/run_tivra.h"

int main() { return tivra::RunTivra(); }
