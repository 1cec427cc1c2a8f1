/*
 * Hands the command line to RunApplication and returns its result as the exit status.
 */
#include "app/FlingKeepApp.h"

int main(int argc, char** argv)
{
    return flingkeep::RunApplication(argc, argv);
}
