#pragma once
// A most-recently-used list kept in one INI section ("MRU1" = newest).
// Path lists expand entries to full paths and compare them case-sensitively
// (two spellings are two folders here); text lists (file masks) keep entries
// as typed and compare them without regard to case.
#include <functional>
#include <string>
#include <vector>

namespace base {

class IniFile;

class RecentList {
public:
    enum class Kind { Paths, Text };

    RecentList(std::string section, int maximum, Kind kind);

    const std::string& section() const { return section_; }
    int maximum() const { return maximum_; }
    const std::vector<std::string>& items() const { return items_; }

    // Moves an equal entry to the top with the new spelling, or inserts at the top;
    // entries beyond the maximum drop off the bottom.
    void add(const std::string& entry);
    void remove(const std::string& entry);
    void clear() { items_.clear(); }

    void load(const base::IniFile& ini);
    // Writes MRU1..MRUn; keys beyond the current count are deleted.
    void save(base::IniFile& ini) const;

    // "&1 entry", ... "&9 entry", "&A entry", ...; "&" in an entry doubled.
    std::vector<std::string> menuCaptions() const;
    // Moves entry `index` to the top and hands it to the handler.
    void choose(size_t index);
    std::function<void(const std::string&)> onChoose;

    // The full-path form used by path lists: "." and ".." parts resolved
    // lexically (no symlinks). Entries come in absolute; a relative one is
    // taken from the root, never from the process's current folder.
    static std::string expandPath(const std::string& path);

private:
    bool same(const std::string& a, const std::string& b) const;

    std::string section_;
    int maximum_;
    Kind kind_;
    std::vector<std::string> items_;
};

}  // namespace base
