// PropertyList: a reader of XML property lists (the .plist files of particle descriptions): dict, array,
// key, string, real, integer, true/false, data (base64) and date (kept as text). Integers and reals are
// the same kind of number here, and an empty number element reads as 0, as untidy files write them.
// Bad input gives an error text, never a crash. Depends on pugixml.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Number, Bool, Data };

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isData() const { return type_ == Type::Data; }

    /// Numbers as they are; true/false as 1/0; anything else gives the fallback.
    double number(double fallback = 0) const;
    /// Booleans; numbers are true when not zero; anything else gives the fallback.
    bool boolean(bool fallback = false) const;
    /// The text of strings and dates; "" otherwise.
    const std::string& string() const { return text_; }
    /// The decoded bytes of data elements.
    const std::vector<uint8_t>& data() const { return data_; }

    /// Dict: the value of a key (the last one when a key repeats), or null.
    const PlistValue* find(const std::string& key) const;
    /// Dict: the keys in file order. Array: empty.
    const std::vector<std::string>& keys() const { return keys_; }
    /// Dict values (in key order) or array elements.
    const std::vector<PlistValue>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    static PlistValue makeString(std::string s);
    static PlistValue makeNumber(double v);
    static PlistValue makeBool(bool b);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeArray();
    static PlistValue makeDict();
    /// Appends to an array.
    void append(PlistValue v);
    /// Adds a key to a dict.
    void insert(std::string key, PlistValue v);

private:
    Type type_ = Type::None;
    double number_ = 0;
    bool bool_ = false;
    std::string text_;
    std::vector<uint8_t> data_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

class PropertyList {
public:
    /// Parses the text of a property list. On failure returns false and says why in `error`.
    static bool parse(const std::string& xml, PlistValue& out, std::string& error);
    /// Reads and parses a file (a path, not a pack name).
    static bool parseFile(const std::string& path, PlistValue& out, std::string& error);
};

/// Decodes base64 (whitespace ignored, '=' padding optional). False on a character outside the alphabet
/// or a dangling single character.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);

} // namespace fl
