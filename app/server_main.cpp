// tidelorn-server: the game services for players who run their own.
#include "server/ServicesServer.h"

int main(int argc, char** argv) { return tl::server::ServerMain(argc, argv); }
