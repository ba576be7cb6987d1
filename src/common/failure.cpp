#include "common/failure.h"

#include <utility>

namespace vqr {

Failure::Failure(int number, std::string where)
    : number_(number),
      where_(std::move(where)),
      message_(std::string(standardText(number)) + " (" + std::to_string(number) + ")") {}

void fail(int number, std::string where) {
    throw Failure(number, std::move(where));
}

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
