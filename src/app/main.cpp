// The Karvel viewer: starts the application and serves it until the main
// window closes.
#include "mainwindow/karvelapplication.h"

int main(int argc, char** argv)
{
    return karvel::RunKarvel(argc, argv);
}
