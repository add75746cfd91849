/*
 * Program entry: passes its arguments to SvgaPlayerMain and returns that function's exit code.
 */
#include "PlayerMain.h"

int main(int argc, char** argv) { return SvgaLib::SvgaPlayerMain(argc, argv); }
