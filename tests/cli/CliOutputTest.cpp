// Standard output that cannot be written: the run stops at the first failed write, says why on
// one line and exits with status 1.
#include "cli/CheckedOutput.h"
#include "cli/CliApp.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs the tool with its output written to Descriptor.
std::pair<int, std::string> RunInto(int Descriptor, const std::vector<std::string>& Args) {
    std::ostringstream Err;
    int Status = 0;
    {
        TCheckedOutput Output(Descriptor);
        std::ostream Out(&Output);
        Status = RunCli(Args, Out, Err);
    }
    return {Status, Err.str()};
}

std::string Expected(int Error) {
    return std::string("carb-engine-cli: cannot write output: ") + std::strerror(Error) + "\n";
}

// Ten million steps would take over a minute: finishing at all shows the run stopped early.
const std::vector<std::vector<std::string>> Commands = {
    {"trace", "--steps", "10000000"}, {"sweep", "compression"}, {"cycle"}, {"--help"}};

TEST(CliOutput, AFullDeviceStopsTheRunWithItsCause) {
    for (const auto& Args : Commands) {
        const int Full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(Full, 0);
        const auto [Status, Err] = RunInto(Full, Args);
        ::close(Full);
        EXPECT_EQ(Status, ExitFault) << Args[0];
        EXPECT_EQ(Err, Expected(ENOSPC)) << Args[0];
    }
}

TEST(CliOutput, AClosedOutputStopsTheRun) {
    int Closed = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(Closed, 0);
    ::close(Closed);
    const auto [Status, Err] = RunInto(Closed, Commands[0]);
    EXPECT_EQ(Status, ExitFault);
    EXPECT_EQ(Err, Expected(EBADF));
}

TEST(CliOutput, AVanishedReaderStopsTheRunWhenBrokenPipesAreIgnored) {
    int Ends[2];
    ASSERT_EQ(::pipe(Ends), 0);
    ::close(Ends[0]);
    const auto Previous = std::signal(SIGPIPE, SIG_IGN);
    const auto [Status, Err] = RunInto(Ends[1], Commands[0]);
    std::signal(SIGPIPE, Previous);
    ::close(Ends[1]);
    EXPECT_EQ(Status, ExitFault);
    EXPECT_EQ(Err, Expected(EPIPE));
}

// Rows reach the descriptor unchanged, the last ones when the run ends.
TEST(CliOutput, WritesWhatAStringStreamWouldGet) {
    char Name[] = "/tmp/carb-cli-output-XXXXXX";
    const int File = ::mkstemp(Name);
    ASSERT_GE(File, 0);
    const std::vector<std::string> Args = {"trace", "--steps", "2000", "--detonate", "300"};
    const auto [Status, Err] = RunInto(File, Args);
    std::ostringstream Reference, NoErr;
    EXPECT_EQ(RunCli(Args, Reference, NoErr), ExitOk);
    std::string Written(Reference.str().size() + 1, '\0');
    const ssize_t Read = ::pread(File, Written.data(), Written.size(), 0);
    ::close(File);
    ::unlink(Name);
    EXPECT_EQ(Status, ExitOk);
    EXPECT_EQ(Err, "");
    ASSERT_EQ(Read, static_cast<ssize_t>(Reference.str().size()));
    Written.resize(static_cast<std::size_t>(Read));
    EXPECT_EQ(Written, Reference.str());
}

} // namespace
