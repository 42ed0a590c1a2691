#include "cli/CheckedOutput.h"
#include "cli/CliApp.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> Args(argv + 1, argv + argc);
    // Through a writer that keeps the cause of a failed write, so RunCli can name it.
    TCheckedOutput Output(STDOUT_FILENO);
    std::ostream Out(&Output);
    return RunCli(Args, Out, std::cerr);
}
