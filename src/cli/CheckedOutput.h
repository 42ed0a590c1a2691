#pragma once

// Standard output written straight to a file descriptor. A failed write is remembered with its
// cause and every later write fails at once, so the tool can stop at the first failure and say
// why (a full disk, a closed output, a pipe whose reader has gone).

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

class TCheckedOutput : public std::streambuf {
public:
    explicit TCheckedOutput(int Descriptor);
    ~TCheckedOutput() override;
    TCheckedOutput(const TCheckedOutput&) = delete;
    TCheckedOutput& operator=(const TCheckedOutput&) = delete;

    // The errno of the first failed write; 0 while every write succeeded.
    int ErrorNumber() const { return FError; }

protected:
    int_type overflow(int_type Ch) override;
    int sync() override;

private:
    bool WriteBuffer();

    int FDescriptor;
    int FError = 0;
    std::array<char, 65536> FBuffer{};
};

// Why Out can no longer be written: the cause its TCheckedOutput recorded, or a general text
// for any other stream.
std::string OutputFailure(const std::ostream& Out);
