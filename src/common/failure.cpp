/*
 * Builds failures and the sentences that explain them. The number selects a standard text, which
 * goes into the message for what(); the cause supplies the fuller sentence and may be given an
 * origin or be replaced while the failure is on its way.
 */
#include "common/failure.h"

#include <algorithm>
#include <utility>

#include "common/quoted_text.h"

namespace vqr {

namespace {
// Enough of a shortened subject to tell its start and its file name.
constexpr std::size_t shortestSubject = 16;
}  // namespace

std::string FailureCause::text() const {
    // Without a subject the predicate stands alone, and an origin is left out.
    if (subject.empty()) {
        return predicate;
    }
    const std::string bracketed = origin.empty() ? std::string() : " (" + origin + ")";
    // A subject that would fill a line on its own leaves the rest of the sentence its room.
    const std::size_t rest = std::min(bracketed.size() + predicate.size(), errorLineRoom);
    // A subject that fits a line by itself is kept whole, even if the sentence then runs longer. A
    // longer one gets what the rest leaves, but at least 16; the cap on rest keeps the unsigned
    // subtraction from wrapping below zero.
    const std::string shown =
        subject.size() <= errorLineRoom
            ? subject
            : shortenedQuote(subject, std::max(shortestSubject, errorLineRoom - rest));
    return shown + bracketed + predicate;
}

// The message is composed here, so that what(), being noexcept, has only to hand out its buffer;
// for 6 it is "Overflow (6)".
Failure::Failure(int number, std::string where, FailureCause cause)
    : number_(number),
      where_(std::move(where)),
      cause_(std::move(cause)),
      message_(std::string(standardText(number)) + " (" + std::to_string(number) + ")") {}

std::string Failure::causeText() const {
    const std::string text = cause_.text();
    // An empty cause, the constructor's default, gives "Overflow (error 6)" for 6.
    return text.empty()
               ? std::string(standardText(number_)) + " (error " + std::to_string(number_) + ")"
               : text;
}

// The first origin given stays: a later call changes nothing unless setCause has meanwhile put in
// a cause without one.
void Failure::setOrigin(std::string origin) {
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

Failure memoryFailure(std::string where) {
    // Subject and origin stay empty, so the cause's text is memoryCause alone. The failure is
    // returned, not thrown.
    return Failure(err::OutOfMemory, std::move(where), {{}, {}, std::string(memoryCause)});
}

// The views refer to string literals, so they stay valid for the whole run and the lookup
// allocates nothing.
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
