/*
 * Checks the 128-byte SAUCE record that sauceRecord builds, by cutting it up at fixed offsets. One
 * test fills the fields with distinct values and reads each back, numbers through littleEndian;
 * the other gives texts longer than their fields.
 */
#include "bulletin/sauce_record.h"

#include <gtest/gtest.h>

#include <string>

namespace vqr {
namespace {

std::uint32_t littleEndian(const std::string& record, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int n = bytes - 1; n >= 0; --n) {
        // Works from the highest byte down: 45 23 01 00 in hex gives 0x012345. The cast keeps
        // bytes from 0x80 up from being sign-extended.
        value = value << 8 | static_cast<unsigned char>(record[at + static_cast<std::size_t>(n)]);
    }
    return value;
}

// The fields at the offsets that viewers read them from.
TEST(SauceRecord, HoldsEachFieldAtItsOffset) {
    SauceFields fields;
    fields.title = "VQR Statistics";
    fields.date = {2026, 3, 7};
    fields.fileSize = 0x012345;
    fields.fileType = 1;
    fields.columns = 80;
    fields.lines = 50;
    fields.font = "IBM VGA50";
    const std::string record = sauceRecord(fields);

    ASSERT_EQ(record.size(), 128u);
    EXPECT_EQ(record.substr(0, 7), "SAUCE00");
    // The title's 14 characters are padded with 21 spaces to 35.
    EXPECT_EQ(record.substr(7, 35), "VQR Statistics" + std::string(21, ' '));
    EXPECT_EQ(record.substr(42, 40), std::string(40, ' ')) << "author and group unused";
    EXPECT_EQ(record.substr(82, 8), "20260307");
    EXPECT_EQ(littleEndian(record, 90, 4), 0x012345u);
    EXPECT_EQ(record[94], 1) << "data type: character";
    EXPECT_EQ(record[95], 1) << "file type: ANSi";
    EXPECT_EQ(littleEndian(record, 96, 2), 80u);
    EXPECT_EQ(littleEndian(record, 98, 2), 50u);
    EXPECT_EQ(littleEndian(record, 100, 4), 0u);
    EXPECT_EQ(record[104], 0) << "no comment lines";
    EXPECT_EQ(record[105], 0) << "no flags";
    // Unlike the title, the font name is padded with zero bytes: 9 + 13 = 22.
    EXPECT_EQ(record.substr(106), std::string("IBM VGA50") + std::string(13, '\0'));
}

TEST(SauceRecord, CutsTooLongTextsToTheirFields) {
    const std::string title(40, 'T');
    const std::string font(30, 'F');
    SauceFields fields;
    fields.title = title;
    fields.font = font;
    const std::string record = sauceRecord(fields);
    // The 5 extra title bytes and 8 extra font bytes must not lengthen the record.
    ASSERT_EQ(record.size(), 128u);
    EXPECT_EQ(record.substr(7, 35), std::string(35, 'T'));
    EXPECT_EQ(record.substr(106), std::string(22, 'F'));
}

}  // namespace
}  // namespace vqr
