#pragma once

// What the tests that compare the program's files with carb-engine-cli share: a file's bytes,
// a command's output, lines and CSV fields.

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace X11Test {

// The lines of Text without their ends; a last line without one counts too.
inline std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::size_t From = 0;
    for (std::size_t End; (End = Text.find('\n', From)) != std::string::npos; From = End + 1) {
        Result.push_back(Text.substr(From, End - From));
    }
    if (From < Text.size()) {
        Result.push_back(Text.substr(From));
    }
    return Result;
}

inline std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The fields of a CSV line; a quoted field ("2;3") keeps its quotes.
inline std::vector<std::string> Fields(const std::string& Line) {
    std::vector<std::string> Result(1);
    bool Quoted = false;
    for (char Ch : Line) {
        if (Ch == '"') {
            Quoted = !Quoted;
        }
        if (Ch == ',' && !Quoted) {
            Result.emplace_back();
        } else {
            Result.back() += Ch;
        }
    }
    return Result;
}

// What Command (run by the shell) writes on standard output, or nothing when it fails.
inline std::string CommandOutput(const std::string& Command) {
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr) {
        return {};
    }
    std::string Text;
    std::array<char, 4096> Buffer{};
    for (std::size_t Read; (Read = std::fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0;) {
        Text.append(Buffer.data(), Read);
    }
    return pclose(Pipe) == 0 ? Text : std::string();
}

} // namespace X11Test
