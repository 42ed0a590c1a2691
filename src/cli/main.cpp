#include "cli/CliApp.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> Args(argv + 1, argv + argc);
    const int Status = RunCli(Args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? Status : ExitFault;
}
