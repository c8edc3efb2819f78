#pragma once
// The exception classes of the calculation and the text the exception box shows for them.
//
// Every failure of a command travels as one of these: a rejected input text (EConvertError),
// a floating-point fault (EInvalidOp, EZeroDivide, EOverflow) or a plain Exception. The command
// catches none of them; whoever runs it shows the message in the exception box.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kavinor {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    // The message exactly as raised, in UTF-8, every byte of it: a text typed with a NUL
    // character in it is quoted whole.
    const std::string& Message() const { return *message_; }
    // The message as a C string, which ends at its first NUL character; Message() is the message.
    const char* what() const noexcept override { return message_->c_str(); }
    // The class name as the exception box and the batch tool report it.
    virtual const char* ClassName() const { return "Exception"; }

private:
    // Shared, so that copying an exception (as throwing it may) cannot fail.
    std::shared_ptr<const std::string> message_;
};

// A text that a number conversion rejects.
class EConvertError : public Exception {
public:
    enum class Wanted { Number, Integer };
    // A rejection with only its message.
    using Exception::Exception;
    // The rejected text, exactly as typed, with the conversion's message about it:
    // "'35°27' is not a valid floating point value", "'2.5' is not a valid integer value".
    EConvertError(std::string_view rejected, Wanted wanted);
    const char* ClassName() const override { return "EConvertError"; }

    // What was typed and what it should have been, for the other pages' own lines; none for a
    // rejection with only its message.
    std::optional<std::string_view> Rejected() const;
    Wanted WantedValue() const { return wanted_; }

private:
    // The rejected text stands in the message after its opening quote; kept as its length, so
    // that copying the exception still cannot fail.
    std::size_t rejectedLength_ = std::string_view::npos;
    Wanted wanted_ = Wanted::Number;
};

// A fault of the floating-point unit or of the operating system.
class EExternal : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EExternal"; }
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
    const char* ClassName() const override { return "EMathError"; }
};

// 0/0, inf/inf, inf - inf, 0 * inf, and any ordered comparison that meets a NaN.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    const char* ClassName() const override { return "EInvalidOp"; }
};

// A finite non-zero number divided by a zero of either sign.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    const char* ClassName() const override { return "EZeroDivide"; }
};

// A finite result beyond the range of its destination (extended in arithmetic, double when stored).
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
    const char* ClassName() const override { return "EOverflow"; }
};

// A piece of work that ran out of memory, as the window's box and the batch tool report it.
// Its texts stand alone too, for a report that must be formed without memory.
class EOutOfMemory : public Exception {
public:
    static constexpr const char* kClassName = "EOutOfMemory";
    static constexpr const char* kMessage = "Out of memory";
    EOutOfMemory() : Exception(kMessage) {}
    const char* ClassName() const override { return kClassName; }
};

// The text of the exception box: the message, with a full stop appended when the message is not
// empty and its last character's code lies above that of the full stop (46). Every character
// outside ASCII lies above it in the Cyrillic code page, as in UTF-8 every byte of such a
// character does, so the last byte decides.
std::string ExceptionBoxText(std::string_view message);

}  // namespace kavinor
