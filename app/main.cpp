/*
 * Hands the command line to GameHost and returns its result as the exit code.
 */
#include "app/GameHost.h"

int main(int argc, char** argv) { return CorvaneLab::GameHost::Main(argc, argv); }
