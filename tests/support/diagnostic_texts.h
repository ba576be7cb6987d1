/*
 * Holds expected message texts as string constants, and one function for the text that carries a
 * number. The tests compare against these, so changing a single character, even one of the double
 * blanks, changes what they demand. Being inline, each constant is one object shared by the
 * sources that include the header.
 */
#pragma once

#include <string>

// The error trap's texts as its users read them, written out once for the tests that check them.
namespace vqr::test::diagnostic {

inline const std::string networthNote =
    "Please define a file name for the Top Planets by Total Networth";
inline const std::string regionsNote =
    "Please define a file name for the Top Planets by Total Regions";
inline const std::string scoreNote = "Please define a file name for the Top Planets by Total Score";
inline const std::string perRealmNote =
    "Please define a file name for the Top Planets by Average Networth Per Realm";
// This sentence runs on in defineQuestion: the first text ends with "to" and the second starts
// with "this", with no blank stored at the joint.
inline const std::string defineAdvice =
    "You must define a text file for VQR Info to work. Suggested solution to";
inline const std::string defineQuestion =
    "this problem is running VANTALLY.EXE CONFIG.  Do you want this done?";
inline const std::string notFoundAdvice = "VQR Info was not able to find one of the above files.";
// Unlike defineAdvice, this is a whole clause, and produceQuestion starts a sentence of its own.
inline const std::string produceAdvice =
    "Suggested solution to this problem is running VANTALLY.EXE";
inline const std::string produceQuestion = "Would you like this done now?";
inline const std::string invalidPathAdvice =
    "One of more of the above files contain an invalid path.";
inline const std::string invalidPathQuestion =
    "To correct this problem run VANTALLY.EXE CONFIG.  Do you want this done?";
inline const std::string retryQuestion = "Would you like VQR Info to try again?";
inline const std::string correctIt = "Please correct this problem and try VQR Info again.";
inline const std::string tooBig =
    "Unfortunately your league has gotten too big for VQR Info to handle.";
inline const std::string tooBigAdvice =
    "You can either reset your league or wait until the values get smaller.";

// The last line of a fatal failure on a console, before its key wait.
inline const std::string hitAnyKey = "Hit any key to return to system";

// The number goes in as plain decimal, so 75 reads "report error 75".
inline std::string unknownError(int number) {
    return "An unknown error has occured.  Please report error " + std::to_string(number) +
           " to Vaskee.";
}

}  // namespace vqr::test::diagnostic
