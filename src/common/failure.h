#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace vqr {

// The numbered failures of the program, with the numbers users and the error trap know them by.
namespace err {
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int DivisionByZero = 11;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

// Why a failure came, in plain words, for the line the program leaves on standard error when a
// run ends after it: "TOPREG.TXT (line 7 of VANTALLY.DAT) was not found in /srv/league".
struct FailureCause {
    // The file, folder or device it is about, as the user names it; may be empty.
    std::string subject;
    // Where the subject's name was found ("line 7 of VANTALLY.DAT"), or empty.
    std::string origin;
    // The rest of the sentence, its separator included: " was not found in /srv/league",
    // ": there is no folder /srv/league/MISSING".
    std::string predicate;

    // The whole sentence: the subject, its origin in brackets, the predicate. A subject longer
    // than a line of standard error is shortened (shortenedQuote) so that the sentence fits one.
    std::string text() const;
};

// A failure on its way to the error trap. Every failing step throws one; no step goes on after it.
class Failure : public std::exception {
  public:
    // `where` names the place in the program, shown only when the failure is fatal; `cause`
    // says what was wrong, where the failure is raised.
    explicit Failure(int number, std::string where = {}, FailureCause cause = {});

    int number() const { return number_; }
    const std::string& where() const { return where_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The cause as one line; for a failure raised without one, its standard text and number.
    std::string causeText() const;
    // Names where the subject's name came from, unless the cause already says so.
    void setOrigin(std::string origin);
    // Replaces the cause: a caller that knows better what went wrong says so.
    void setCause(FailureCause cause) { cause_ = std::move(cause); }

  private:
    int number_;
    std::string where_;
    FailureCause cause_;
    std::string message_;
};

[[noreturn]] void fail(int number, std::string where = {});
// Kept apart from the form without a cause, so that the many places that give none stay small.
[[noreturn]] void fail(int number, std::string where, FailureCause cause);

// The cause of failure 7 when the system refuses an allocation (std::bad_alloc).
inline constexpr std::string_view memoryCause =
    "VQR Info ran out of memory (the system would give it no more)";
// Failure 7 for an allocation that the system refused at `where`.
Failure memoryFailure(std::string where = {});

// The standard text of an error number ("Overflow" for 6); numbers without one get a generic text.
std::string_view standardText(int number);

}  // namespace vqr
