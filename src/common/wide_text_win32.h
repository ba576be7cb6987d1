#pragma once

#include <string>
#include <string_view>

namespace vqr {

// The companion's text (paths from its configuration, its command lines) as the wide characters
// of the system's file and process calls. The companion is a DOS program, whose file names are in
// the system's OEM code page, as for every DOS program on Windows.
std::wstring wideFromOem(std::string_view bytes);
// The system's wide characters (a folder's path, say) as text in that code page, for a cause.
std::string oemFromWide(std::wstring_view wide);

// The program's own command line (its folders, its --output path) is UTF-8, which holds every
// name the system's wide characters can: these convert between the two.
std::wstring wideFromUtf8(std::string_view bytes);
std::string utf8FromWide(std::wstring_view wide);

}  // namespace vqr
