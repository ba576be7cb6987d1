#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/screen_snapshot.h"

namespace vqr::test {

// A page of the HTML bulletin as a browser's DOM holds it.
struct HtmlPage {
    std::vector<ScreenSnapshot> screens;  // each <pre class="screen">: its text, the colour class
                                          // ("cN") of the span around each character
    std::vector<std::string> elements;    // the name of every element, in document order
    std::string title;
    std::string heading;  // the text of the <h1>
};

// Reads a serialized DOM (what chromium's --dump-dom writes): elements and their class
// attributes, text with its character references, and the line end that a parser drops right
// after <pre>.
HtmlPage readHtmlPage(std::string_view dom);

}  // namespace vqr::test
