#include "app/Host.h"

int main(int argc, char** argv) { return tovik::runHost(argc, argv); }
