#pragma once

#include <exception>
#include <string>
#include <utility>

// The error class of the program: a message meant for the user. Anything
// thrown from an event handler as an Exception ends up in the application's
// standard error box.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message)
        : message_(std::move(message))
    {
    }
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};
