#include "recovery/yes_no_question.h"

namespace vqr {

namespace {

// Only the letters a to z change; an extended key keeps its zero character and scan code.
std::string upperCased(const Key& key) {
    std::string text = key;
    for (char& character : text) {
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return text;
}

bool answered(const std::string& answer) {
    return answer == "Y" || answer == "N";
}

}  // namespace

std::string askYesNo(Console& console, std::string_view question, std::string& answer) {
    console.writeText(question);
    console.endLine();
    answer.clear();
    while (!answered(answer)) {
        const Key key = console.readKey();
        if (key.empty() && console.inputExhausted()) {
            answer = "N";
        } else {
            answer = upperCased(key);
        }
    }
    return answer;
}

}  // namespace vqr
