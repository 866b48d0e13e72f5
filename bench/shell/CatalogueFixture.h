#pragma once
// A content pack with many characters, for the benchmarks that check that cost follows what is
// on screen rather than what is in the catalogues: every file of the built pack hard-linked
// into a folder of its own, except the character catalogue, whose real characters are repeated
// (with their own names and places in the list, sharing the same pictures and clips) until it
// holds the asked count.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace CatalogueFixture {

namespace fs = std::filesystem;

// Builds `into` from the pack at `from` with `count` characters; false, with `why`, on failure.
inline bool MakeContent(const std::string& from, const std::string& into, int count, std::string& why) {
    std::error_code ec;
    fs::remove_all(into, ec);
    fs::create_directories(into, ec);
    fs::copy(from, into, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
    if (ec) {
        why = "cannot link " + from + " into " + into + ": " + ec.message();
        return false;
    }
    fs::path catalogue = fs::path(into) / "catalogues" / "characters.json";
    std::ifstream in(catalogue);
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("dataList")) {
        why = "cannot read " + catalogue.string();
        return false;
    }
    in.close();
    nlohmann::ordered_json list = nlohmann::ordered_json::array(), real = nlohmann::ordered_json::array();
    for (const auto& entry : doc["dataList"]) {
        list.push_back(entry);
        if (entry.value("index", -1) >= 0) real.push_back(entry);
    }
    if (real.empty()) {
        why = "no characters in " + catalogue.string();
        return false;
    }
    int have = static_cast<int>(real.size());
    for (int n = have; n < count; ++n) {
        nlohmann::ordered_json copy = real[static_cast<size_t>(n % have)];
        copy["index"] = n;
        copy["nameCharacter"] = copy["nameCharacter"].get<std::string>() + " " + std::to_string(n / have + 1);
        list.push_back(copy);
    }
    doc["dataList"] = list;
    // The link shares its data with the built pack: replace it, never write through it.
    fs::remove(catalogue, ec);
    std::ofstream(catalogue) << doc.dump(1);
    return true;
}

}  // namespace CatalogueFixture
