/*
 * Holds the words in a map of maps: the outer key names the word, the inner one the language. load
 * fills a new object and returns it by value, and text makes two exact lookups and hands back a
 * copy. A new word needs one entry per language, since a gap yields nothing for that language
 * only.
 */
#include "shell/translations.h"

namespace pebbleward {

Translations Translations::load() {
    Translations t;
    // Keys are case-sensitive: the profile screen's labels begin with a capital.
    t.table_ = {
        {"yes", {{"en", "Yes"}, {"zh-Hant", "是"}, {"zh-Hans", "是"}}},
        {"no", {{"en", "No"}, {"zh-Hant", "否"}, {"zh-Hans", "否"}}},
        {"adult", {{"en", "Adult"}, {"zh-Hant", "成人"}, {"zh-Hans", "成人"}}},
        {"kids", {{"en", "Kids"}, {"zh-Hant", "儿童"}, {"zh-Hans", "儿童"}}},
        {"easy", {{"en", "Easy"}, {"zh-Hant", "容易"}, {"zh-Hans", "容易"}}},
        {"medium", {{"en", "Medium"}, {"zh-Hant", "中等"}, {"zh-Hans", "中等"}}},
        {"hard", {{"en", "Hard"}, {"zh-Hant", "困難"}, {"zh-Hans", "困难"}}},
        {"expert", {{"en", "Expert"}, {"zh-Hant", "專家"}, {"zh-Hans", "专家"}}},
        {"exit", {{"en", "Exit the Application"}, {"zh-Hant", "退出應用程序"}, {"zh-Hans", "退出应用程序"}}},
        {"really", {{"en", "Really Want to Exit?"}, {"zh-Hant", "真的要退出"}, {"zh-Hans", "真的要退出"}}},
        {"Name", {{"en", "Name"}, {"zh-Hant", "姓名"}, {"zh-Hans", "姓名"}}},
        {"Gender", {{"en", "Gender"}, {"zh-Hant", "性別"}, {"zh-Hans", "性別"}}},
        {"Age", {{"en", "Age"}, {"zh-Hant", "年齡"}, {"zh-Hans", "年龄"}}},
        {"Country", {{"en", "Country"}, {"zh-Hant", "國家"}, {"zh-Hans", "国家"}}},
        {"City", {{"en", "City"}, {"zh-Hant", "城市"}, {"zh-Hans", "城市"}}},
    };
    return t;
}

std::optional<std::string> Translations::text(const std::string& key, const std::string& lang) const {
    // Uses find because operator[] would insert missing keys and can't be called on a const map.
    // For example, "Name" with "en" gives "Name", while "name" with "en" stops here with nothing.
    const auto entry = table_.find(key);
    if (entry == table_.end()) return std::nullopt;
    const auto found = entry->second.find(lang);
    if (found == entry->second.end()) return std::nullopt;
    return found->second;
}

}  // namespace pebbleward
