#pragma once

#include <stdexcept>
#include <string>

// The one message-carrying base of every error the program reports to the user.
// The message is UTF-8 and is what the error report shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message)
        : std::runtime_error(Message) {}
};
