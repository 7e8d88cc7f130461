// PropertyList: pugixml does the XML; this file turns its elements into values.
#include "engine/media/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fl {

// Converts a property-list document into a tree of PlistValue. parseFile() reads the file whole
// and hands it to parse(), which lets pugixml build the document, steps inside an outer plist
// element and calls convert(). That function recurses through dicts and arrays and stops at the
// first error, whose text travels back through the error argument. The caller's value is replaced
// only after the whole tree has converted, so a failed parse leaves it untouched. A dict keeps its
// keys in keys_ and their values at the same indexes in items_, while an array uses items_ alone.
double PlistValue::number(double fallback) const {
    if (type_ == Type::Number) return number_;
    if (type_ == Type::Bool) return bool_ ? 1 : 0;
    return fallback;
}

bool PlistValue::boolean(bool fallback) const {
    if (type_ == Type::Bool) return bool_;
    if (type_ == Type::Number) return number_ != 0;
    return fallback;
}

// Searches from the end, so the last entry wins when a dict repeats a key. The pointer refers to
// an element of items_ and lasts no longer than this value.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (std::size_t i = keys_.size(); i-- > 0;)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.text_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeNumber(double n) {
    PlistValue v;
    v.type_ = Type::Number;
    v.number_ = n;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    v.data_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

void PlistValue::append(PlistValue v) { items_.push_back(std::move(v)); }

// Both containers must grow together, because find() uses the index of the key to reach its value.
// A repeated key is added again, not replaced.
void PlistValue::insert(std::string key, PlistValue v) {
    keys_.push_back(std::move(key));
    items_.push_back(std::move(v));
}

// Collects six bits per character and writes three bytes for each full group of four, skipping
// white space. Padding may be left out, since the number of leftover characters alone decides the
// tail. On false, out may hold the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0; // characters in the current group of four
    bool padded = false;
    for (unsigned char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        else if (c == '=') {
            padded = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return false;
        if (padded) return false; // data after the padding
        bits = (bits << 6) | uint32_t(value);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries six bits, too few for a byte.
    if (count == 1) return false;
    // Two characters carry 12 bits, of which the low four are filler: "TQ" is 19 and 16, so bits
    // is 1232 and the byte is 77.
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    // Three characters carry 18 bits, the low two being filler: "TWE" gives 79236, which yields
    // the bytes 77 and 97.
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return true;
}

namespace {

// Bounds the recursion of convert(), so extreme nesting ends in an error instead of exhausting the
// stack.
constexpr int kMaxDepth = 256;

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Integers and reals alike; blank text is 0.
bool parseNumber(const char* text, double& out) {
    const char* b = text;
    const char* e = text + std::strlen(text);
    while (b < e && isSpace(*b)) ++b;
    while (e > b && isSpace(e[-1])) --e;
    if (b == e) {
        out = 0;
        return true;
    }
    // std::from_chars does not accept a leading plus sign.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // The whole text must be used up, which refuses "12px", and the isfinite test refuses "inf"
    // and "nan", which from_chars would accept.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Dispatches on the element name. On false, out may hold a partly built dict or array, so parse()
// converts into a local value first.
bool convert(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
    if (depth > kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) {
        out = PlistValue::makeDict();
        pugi::xml_node child = node.first_child();
        while (child) {
            // Text between the elements also forms nodes; it is passed over here and again when
            // looking for the value.
            if (child.type() != pugi::node_element) {
                child = child.next_sibling();
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("<") + child.name() + "> where a <key> was expected in <dict>";
                return false;
            }
            std::string key = child.child_value();
            // The next element is taken as the value whatever its name. If a second key element
            // follows directly, the recursive call refuses it as an unknown element.
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) {
                error = "key \"" + key + "\" has no value";
                return false;
            }
            PlistValue v;
            if (!convert(value, v, error, depth + 1)) return false;
            out.insert(std::move(key), std::move(v));
            // Resumes after the value; resuming after the key would meet the value where a key is
            // expected.
            child = value.next_sibling();
        }
        return true;
    }
    if (!std::strcmp(name, "array")) {
        out = PlistValue::makeArray();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue v;
            if (!convert(child, v, error, depth + 1)) return false;
            out.append(std::move(v));
        }
        return true;
    }
    if (!std::strcmp(name, "string") || !std::strcmp(name, "date")) {
        // A date is kept as its text, unparsed, and an element without text becomes an empty
        // string.
        out = PlistValue::makeString(node.child_value());
        return true;
    }
    if (!std::strcmp(name, "real") || !std::strcmp(name, "integer")) {
        double v = 0;
        if (!parseNumber(node.child_value(), v)) {
            error = std::string("<") + name + "> \"" + node.child_value() + "\" is not a number";
            return false;
        }
        out = PlistValue::makeNumber(v);
        return true;
    }
    if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
        out = PlistValue::makeBool(name[0] == 't');
        return true;
    }
    if (!std::strcmp(name, "data")) {
        std::vector<uint8_t> bytes;
        if (!decodeBase64(node.child_value(), bytes)) {
            error = "<data> is not base64";
            return false;
        }
        out = PlistValue::makeData(std::move(bytes));
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

} // namespace

bool PropertyList::parse(const std::string& xml, PlistValue& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        error = std::string("XML error at byte ") + std::to_string(r.offset) + ": " + r.description();
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "not a property list (no element)";
        return false;
    }
    // Inside a plist element the first child element is used, whatever kind convert() knows, and
    // later ones are ignored. Without that wrapper only a dict or an array is accepted as the
    // root.
    if (!std::strcmp(root.name(), "plist")) {
        pugi::xml_node first = root.first_child();
        while (first && first.type() != pugi::node_element) first = first.next_sibling();
        if (!first) {
            error = "empty property list";
            return false;
        }
        root = first;
    } else if (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0) {
        error = std::string("not a property list (root element <") + root.name() + ">)";
        return false;
    }
    PlistValue v;
    if (!convert(root, v, error, 0)) return false;
    out = std::move(v);
    return true;
}

bool PropertyList::parseFile(const std::string& path, PlistValue& out, std::string& error) {
    // Binary mode keeps the bytes as stored, so the offset in an XML error matches the position in
    // the file.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    // Only a read failure on f counts here. An empty file sets the fail bit on s instead, and
    // parse() then reports the empty text as an XML error.
    if (f.bad()) {
        error = "read error";
        return false;
    }
    return parse(s.str(), out, error);
}

} // namespace fl
