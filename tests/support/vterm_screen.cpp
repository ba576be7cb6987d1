/*
 * Wraps a libvterm terminal so that tests can feed it a program's output and read back text,
 * colours, cursor and modes. Bytes go through feed() into libvterm, which keeps the cells itself
 * and calls back into State for mode changes and for bytes the terminal sends. Queries read either
 * libvterm's cells, cursor and pen or what State has collected. Callers count rows and columns
 * from 1 and libvterm from 0; State::cell and cursor() make the shift.
 */
#include "support/vterm_screen.h"
#include "support/row_text.h"

#include <vterm.h>

#include <array>
#include <cstdlib>
#include <initializer_list>

namespace vqr::test {

namespace {

// Text-mode colour numbers of the ANSI colours 0-7 (red is 1 in ANSI, 4 in text mode).
constexpr std::array<int, 8> textModeOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The lead byte carries the top bits and each following byte six more. U+2550, for example, is
// below 0x10000 and becomes E2 95 90.
void appendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xc0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xe0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (codePoint & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (codePoint & 0x3f));
    }
}

// Set where the program's screen reaches the terminal through a console that draws its colour
// 7 on black as the terminal's default colours, as Wine's does.
bool defaultsAreGrayOnBlack() {
    // The environment is read on the first call only; a later change of the variable has no effect
    // in this process.
    static const bool set = [] {
        const char* value = std::getenv("VQR_TEST_DEFAULTS_ARE_GRAY_ON_BLACK");
        return value != nullptr && *value != '\0';
    }();
    return set;
}

}  // namespace

// libvterm holds this object's address as the user pointer of its callbacks, so the object must
// not move while the terminal lives.
struct VTermScreen::State {
    VTerm* terminal = nullptr;
    ::VTermScreen* screen = nullptr;
    // libvterm keeps a pointer to this table and no copy, so it has to live as long as the
    // terminal.
    VTermScreenCallbacks callbacks{};
    std::function<void(std::string_view)> reply;
    std::string* capture = nullptr;  // where the terminal's bytes go instead, while set
    bool alternate = false;
    bool cursorVisible = true;
    bool mouse = false;
    int rows = 0;
    int columns = 0;

    bool inside(int row, int column) const {
        return row >= 1 && row <= rows && column >= 1 && column <= columns;
    }

    // Starts from a zeroed cell, so a position libvterm refuses reads as an empty one.
    VTermScreenCell cell(int row, int column) const {
        VTermScreenCell found{};
        vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &found);
        return found;
    }

    static int setTermProp(VTermProp property, VTermValue* value, void* user) {
        auto* state = static_cast<State*>(user);
        if (property == VTERM_PROP_ALTSCREEN) {
            state->alternate = value->boolean != 0;
        } else if (property == VTERM_PROP_CURSORVISIBLE) {
            state->cursorVisible = value->boolean != 0;
        } else if (property == VTERM_PROP_MOUSE) {
            // The mouse property is a level, not a boolean: clicks, drags and all movement count
            // alike as reporting.
            state->mouse = value->number != VTERM_PROP_MOUSE_NONE;
        }
        // Zero would tell libvterm that the change was refused, and it would not take the new
        // value over.
        return 1;
    }

    static void output(const char* bytes, std::size_t length, void* user) {
        auto* state = static_cast<State*>(user);
        // A capture goes before the reply function, so that the bytes of a key bytesOf() asks
        // about do not reach the program as input. With neither set, the bytes are dropped.
        if (state->capture != nullptr) {
            state->capture->append(bytes, length);
        } else if (state->reply) {
            state->reply(std::string_view(bytes, length));
        }
    }
};

VTermScreen::VTermScreen(int rows, int columns) : state_(std::make_unique<State>()) {
    state_->rows = rows;
    state_->columns = columns;
    state_->terminal = vterm_new(rows, columns);
    vterm_set_utf8(state_->terminal, 1);
    vterm_output_set_callback(state_->terminal, &State::output, state_.get());
    state_->screen = vterm_obtain_screen(state_->terminal);
    state_->callbacks.settermprop = &State::setTermProp;
    vterm_screen_set_callbacks(state_->screen, &state_->callbacks, state_.get());
    // Without this libvterm has no second buffer and refuses the switch, and alternateScreen()
    // would stay false.
    vterm_screen_enable_altscreen(state_->screen, 1);
    // The reset comes after the callbacks are set, because it reports the initial modes through
    // them.
    vterm_screen_reset(state_->screen, 1);
}

VTermScreen::~VTermScreen() {
    // Frees the screen and state layers too, which belong to the terminal. State itself goes
    // afterwards, with the unique_ptr.
    vterm_free(state_->terminal);
}

void VTermScreen::feed(std::string_view bytes) {
    // Answers to queries among the bytes are sent during this call, so the onReply function runs
    // before feed() returns.
    vterm_input_write(state_->terminal, bytes.data(), bytes.size());
    vterm_screen_flush_damage(state_->screen);
}

void VTermScreen::onReply(std::function<void(std::string_view)> reply) {
    state_->reply = std::move(reply);
}

void VTermScreen::resize(int rows, int columns) {
    // The size is kept here as well because the bounds checks and row loops read it; it must
    // change together with the terminal's.
    state_->rows = rows;
    state_->columns = columns;
    vterm_set_size(state_->terminal, rows, columns);
}

void VTermScreen::showBoldAsBright() {
    // libvterm applies this as the pen changes, so cells already drawn keep their colours: call it
    // before feeding the text.
    vterm_state_set_bold_highbright(vterm_obtain_state(state_->terminal), 1);
}

int VTermScreen::rows() const {
    return state_->rows;
}
int VTermScreen::columns() const {
    return state_->columns;
}

std::string VTermScreen::cellText(int row, int column, int count) const {
    std::string text;
    // Stops at the right edge, so the result can cover fewer than `count` cells.
    for (int c = column; c < column + count && c <= state_->columns; ++c) {
        const VTermScreenCell cell = state_->cell(row, c);
        if (cell.chars[0] == 0) {
            text += ' ';
        }
        // A cell can hold a base character and its combining marks; a zero ends them unless all
        // places are taken.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            appendUtf8(text, cell.chars[i]);
        }
    }
    return text;
}

std::string VTermScreen::rowText(int row) const {
    return withoutTrailingBlanks(cellText(row, 1, state_->columns));
}

// Looks at one row at a time, so text that wraps onto the next row is not found, nor are blanks at
// the end of a row.
bool VTermScreen::contains(std::string_view text) const {
    for (int row = 1; row <= state_->rows; ++row) {
        if (rowText(row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int VTermScreen::cellColor(int row, int column) const {
    if (!state_->inside(row, column)) {
        return -1;
    }
    const VTermColor color = state_->cell(row, column).fg;
    if (VTERM_COLOR_IS_DEFAULT_FG(&color) && defaultsAreGrayOnBlack()) {
        return 7;
    }
    // RGB colours and palette entries above 15 have no text-mode number either.
    if (VTERM_COLOR_IS_DEFAULT_FG(&color) || !VTERM_COLOR_IS_INDEXED(&color) ||
        color.indexed.idx > 15) {
        return -1;
    }
    const int ansi = color.indexed.idx;
    // Bit 3 means bright in both numberings, only the low three bits are mapped: index 9 gives
    // textModeOfAnsi[1] + 8 = 12.
    return textModeOfAnsi[static_cast<std::size_t>(ansi & 7)] + (ansi & 8);
}

bool VTermScreen::cellBackgroundIsBlack(int row, int column) const {
    if (!state_->inside(row, column)) {
        return false;
    }
    const VTermColor color = state_->cell(row, column).bg;
    // Has to come before the tests of the value: a default background carries a colour value too
    // and could pass for black.
    if (VTERM_COLOR_IS_DEFAULT_BG(&color)) {
        return defaultsAreGrayOnBlack();
    }
    if (VTERM_COLOR_IS_INDEXED(&color)) {
        return color.indexed.idx == 0;
    }
    return color.rgb.red == 0 && color.rgb.green == 0 && color.rgb.blue == 0;
}

ScreenPosition VTermScreen::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(state_->terminal), &position);
    return {position.row + 1, position.col + 1};
}

bool VTermScreen::alternateScreen() const {
    return state_->alternate;
}

bool VTermScreen::cursorVisible() const {
    return state_->cursorVisible;
}

bool VTermScreen::mouseReporting() const {
    return state_->mouse;
}

// Looks at the pen for the next text, not at cells already drawn.
bool VTermScreen::penIsDefault() const {
    const VTermState* state = vterm_obtain_state(state_->terminal);
    for (const VTermAttr attribute : {VTERM_ATTR_BOLD, VTERM_ATTR_ITALIC, VTERM_ATTR_BLINK,
                                      VTERM_ATTR_REVERSE, VTERM_ATTR_STRIKE}) {
        VTermValue value{};
        vterm_state_get_penattr(state, attribute, &value);
        if (value.boolean != 0) {
            return false;
        }
    }
    VTermValue underline{};
    vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &underline);
    // Underline is a number, the style of the line, so it is read apart from the boolean
    // attributes.
    if (underline.number != 0) {
        return false;
    }
    VTermValue foreground{};
    VTermValue background{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
    return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
           VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}

std::string VTermScreen::bytesOf(ModalKey key) {
    std::string bytes;
    // The key is encoded during the call below, in the current modes: Up is ESC [ A, or ESC O A
    // with application cursor keys. The capture must be cleared before returning, as it points to
    // a local string.
    state_->capture = &bytes;
    vterm_keyboard_key(state_->terminal, key == ModalKey::Up ? VTERM_KEY_UP : VTERM_KEY_KP_0,
                       VTERM_MOD_NONE);
    state_->capture = nullptr;
    return bytes;
}

}  // namespace vqr::test
