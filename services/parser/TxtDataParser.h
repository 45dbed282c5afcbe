#pragma once
// Reads a text file of key=value lines and looks values up by key.
//
//   TxtDataParser data(path);                 // lines "k=1=2" and "x"
//   *data.GetValue("k");                      // {"1", "2"}: the line split at every "="
//   *data.GetValue("x");                      // {}
//   for (const std::string& line : data) ...  // every trimmed line, empty ones included
//
// The file is UTF-8 unless it begins with a byte-order mark of UTF-16 or UTF-32; a line ends at a line feed, a
// carriage return or both. A missing file or a key given twice (two empty lines are one) is logged as an error
// and thrown; the lines read before it stay.
#include <string>
#include <unordered_map>
#include <vector>

class TxtDataParser {
public:
    explicit TxtDataParser(const std::string& path);

    void Read(const std::string& path);
    // The values of the key, or null.
    const std::vector<std::string>* GetValue(const std::string& key) const;
    // Empties both collections.
    void Dispose();

    std::vector<std::string>::const_iterator begin() const { return lineList.begin(); }
    std::vector<std::string>::const_iterator end() const { return lineList.end(); }

    const std::vector<std::string>& LineList() const { return lineList; }

private:
    void ReadLines(const std::string& path);

    std::vector<std::string> lineList;
    std::unordered_map<std::string, std::vector<std::string>> keyDic;
};
