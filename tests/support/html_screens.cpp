/*
 * Rebuilds screens from the text of a browser's DOM in one forward pass. PageReader moves at_ from
 * tag to text and back: a tag changes the stack of open elements, and a run of text goes to the
 * title, the heading or the newest screen according to what is open on that stack. Character
 * references are decoded only after the text has been cut at the tags, so an escaped "<" is not
 * taken for the start of one.
 */
#include "support/html_screens.h"

#include <stdexcept>

namespace vqr::test {

namespace {

// These elements have no end tag, so on the stack they would stay open.
bool isVoid(std::string_view name) {
    for (const char* empty : {"meta", "link", "br", "hr", "img", "input", "base", "wbr"}) {
        if (name == empty) {
            return true;
        }
    }
    return false;
}

// One byte below 0x80, two below 0x800, else three: 0xa0 becomes c2 a0.
void appendUtf8(std::string& text, unsigned long code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The text of `raw` with its character references replaced.
std::string decoded(std::string_view raw) {
    std::string text;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        // An ampersand with no semicolon anywhere after it is kept as plain text.
        const std::size_t end = raw[at] == '&' ? raw.find(';', at) : std::string_view::npos;
        if (end == std::string_view::npos) {
            text += raw[at];
            continue;
        }
        const std::string_view name = raw.substr(at + 1, end - at - 1);
        if (name == "amp") {
            text += '&';
        } else if (name == "lt") {
            text += '<';
        } else if (name == "gt") {
            text += '>';
        } else if (name == "quot") {
            text += '"';
        } else if (name == "nbsp") {
            appendUtf8(text, 0xa0);
        } else if (name.starts_with("#x")) {
            appendUtf8(text, std::stoul(std::string(name.substr(2)), nullptr, 16));
        } else if (name.starts_with("#")) {
            appendUtf8(text, std::stoul(std::string(name.substr(1))));
        } else {
            throw std::runtime_error("unknown character reference &" + std::string(name) + ";");
        }
        // Lands on the semicolon; the loop's own step then moves past it.
        at = end;
    }
    return text;
}

// The value of attribute `name` in the inside of a start tag.
std::string attribute(std::string_view tag, std::string_view name) {
    // The blank in front keeps "class" from matching inside a longer name such as "data-class".
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    return decoded(tag.substr(start, tag.find('"', start) - start));
}

struct Element {
    std::string name;
    int color = -1;  // a span's colour class
};

class PageReader {
  public:
    explicit PageReader(std::string_view dom) : dom_(dom) {}

    HtmlPage read() {
        while (at_ < dom_.size()) {
            if (dom_[at_] == '<') {
                readTag();
            } else {
                const std::size_t end = std::min(dom_.find('<', at_), dom_.size());
                readText(decoded(dom_.substr(at_, end - at_)));
                at_ = end;
            }
        }
        // A line end at the close of a screen has opened one more, empty row. Empty rows at the
        // bottom are dropped here, while those higher up stay and keep the row numbers right.
        for (ScreenSnapshot& screen : page_.screens) {
            while (!screen.rows.empty() && screen.rows.back().text.empty()) {
                screen.rows.pop_back();
            }
        }
        return page_;
    }

  private:
    bool inside(std::string_view name) const {
        for (const Element& element : open_) {
            if (element.name == name) {
                return true;
            }
        }
        return false;
    }

    void readTag() {
        const std::size_t end = dom_.find('>', at_);
        if (end == std::string_view::npos) {
            throw std::runtime_error("a tag that does not end");
        }
        const std::string_view tag = dom_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        if (tag.starts_with("!")) {
            return;
        }
        if (tag.starts_with("/")) {
            const std::string_view name = tag.substr(1);
            // Elements still open inside the one that ends are closed along with it.
            while (!open_.empty() && open_.back().name != name) {
                open_.pop_back();
            }
            if (!open_.empty()) {
                open_.pop_back();
            }
            return;
        }
        Element element;
        element.name = std::string(tag.substr(0, tag.find_first_of(" /")));
        page_.elements.push_back(element.name);
        if (isVoid(element.name)) {
            return;
        }
        const std::string classes = attribute(tag, "class");
        // "c12" gives 12; a span class that starts with c but has no number after it makes stoi
        // throw.
        if (element.name == "span" && classes.starts_with("c")) {
            element.color = std::stoi(classes.substr(1));
        }
        if (element.name == "pre" && classes == "screen") {
            // The screen gets its first row at once, because readText adds to rows.back().
            page_.screens.emplace_back();
            page_.screens.back().rows.emplace_back();
            // The parser drops a line end right after <pre>.
            if (at_ < dom_.size() && dom_[at_] == '\n') {
                ++at_;
            }
        }
        open_.push_back(element);
    }

    void readText(const std::string& text) {
        if (inside("title")) {
            page_.title += text;
        }
        if (inside("h1")) {
            page_.heading += text;
        }
        if (!inside("pre") || page_.screens.empty()) {
            return;
        }
        int color = -1;
        // The stack runs from the outermost element inwards, so the innermost span decides, and
        // one without a colour class sets -1 again.
        for (const Element& element : open_) {
            if (element.name == "span") {
                color = element.color;
            }
        }
        ScreenSnapshot& screen = page_.screens.back();
        for (const char c : text) {
            if (c == '\n') {
                screen.rows.emplace_back();
                continue;
            }
            // The text grows by bytes but the colours by characters: a "─" adds three bytes and
            // one colour.
            ScreenSnapshot::Row& row = screen.rows.back();
            row.text += c;
            // A character's first byte gives it its colour.
            if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
                row.colors.push_back(color);
            }
        }
    }

    std::string_view dom_;
    std::size_t at_ = 0;
    std::vector<Element> open_;
    HtmlPage page_;
};

}  // namespace

HtmlPage readHtmlPage(std::string_view dom) {
    return PageReader(dom).read();
}

}  // namespace vqr::test
