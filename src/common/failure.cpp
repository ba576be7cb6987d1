/*
 * Turns error numbers into thrown failures and the words that describe them. Both fail overloads
 * throw a Failure, which builds its what() message once, at construction, but makes its cause text
 * anew on each call. So code that catches it can still add an origin or replace the cause, while
 * the number and the message stay as thrown.
 */
#include "common/failure.h"

#include <utility>

namespace vqr {

std::string FailureCause::text() const {
    // An origin only qualifies a subject, so without a subject it is dropped and the predicate
    // stands alone.
    if (subject.empty()) {
        return predicate;
    }
    return origin.empty() ? subject + predicate : subject + " (" + origin + ")" + predicate;
}

Failure::Failure(int number, std::string where, FailureCause cause)
    : number_(number),
      where_(std::move(where)),
      cause_(std::move(cause)),
      message_(std::string(standardText(number)) + " (" + std::to_string(number) + ")") {}

// The cause text is empty only when subject and predicate both are; number 6 then gives "Overflow
// (error 6)", where what() gives "Overflow (6)".
std::string Failure::causeText() const {
    const std::string text = cause_.text();
    return text.empty()
               ? std::string(standardText(number_)) + " (error " + std::to_string(number_) + ")"
               : text;
}

void Failure::setOrigin(std::string origin) {
    // The first origin set stays, so a handler further out cannot overwrite a nearer one.
    if (cause_.origin.empty()) {
        cause_.origin = std::move(origin);
    }
}

void fail(int number, std::string where) {
    throw Failure(number, std::move(where));
}

void fail(int number, std::string where, FailureCause cause) {
    throw Failure(number, std::move(where), std::move(cause));
}

// Each case returns a string literal, so the view stays valid for the whole run.
std::string_view standardText(int number) {
    switch (number) {
        case err::IllegalFunctionCall:
            return "Illegal function call";
        case err::Overflow:
            return "Overflow";
        case err::OutOfMemory:
            return "Out of memory";
        case err::DivisionByZero:
            return "Division by zero";
        case err::BadFileNameOrNumber:
            return "Bad file name or number";
        case err::FileNotFound:
            return "File not found";
        case err::FileAlreadyOpen:
            return "File already open";
        case err::DeviceIoError:
            return "Device I/O error";
        case err::DiskFull:
            return "Disk full";
        case err::InputPastEndOfFile:
            return "Input past end of file";
        case err::BadRecordNumber:
            return "Bad record number";
        case err::BadFileName:
            return "Bad file name";
        case err::TooManyFiles:
            return "Too many files";
        case err::DeviceUnavailable:
            return "Device unavailable";
        case err::PermissionDenied:
            return "Permission denied";
        case err::PathFileAccessError:
            return "Path/File access error";
        case err::PathNotFound:
            return "Path not found";
        default:
            return "Unprintable error";
    }
}

}  // namespace vqr
