#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "asset_files.h"

namespace fs = std::filesystem;

// What the app ships, all of it, stays within what a phone download should carry.
TEST(Budget, TheShippedAssetsStayUnder25MB) {
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(asset_files::root()))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, 25'000'000u) << total << " bytes";
}
