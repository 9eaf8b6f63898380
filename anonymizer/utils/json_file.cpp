/*
 * Parses JSON text into a JsonValue tree by recursive descent and looks up members in the result.
 * One shared position moves through the text: value() picks a reader by the next character, that
 * reader leaves the position just past what it consumed, and object() and array() call value()
 * again one level deeper. A flaw in the text throws Error, so a partial tree is not returned.
 * open_json() puts file reading and strict UTF-8 decoding in front of the same parser and adds the
 * path to its messages.
 */
#include "anonymizer/utils/json_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "base/error.h"

namespace nimbrel {

// Null both for a missing key and for a value that is not an object, so callers need no type check
// first. The pointer leads into this value and is good only while its members stay unchanged.
const JsonValue* JsonValue::find(TextView key) const {
    const auto* obj = std::get_if<Object>(&value);
    if (!obj) return nullptr;
    for (const auto& [k, v] : *obj)
        if (k == key) return &v;
    return nullptr;
}

namespace {

// Keeps a view of the text, which must therefore outlive the parser; strings are built as new
// Text.
class Parser {
public:
    explicit Parser(TextView text) : s_(text) {}

    JsonValue document() {
        JsonValue v = value(0);
        skip_ws();
        // Without this check "1 2" would be accepted as 1 and the rest silently dropped.
        if (pos_ != s_.size()) fail("onverwachte tekst na de waarde");
        return v;
    }

private:
    // Bounds the recursion, so deeply nested input ends in an Error instead of exhausting the
    // stack. The outermost value has depth 0, so depth 1000 is still read and 1001 is refused.
    static constexpr int kMaxDepth = 1000;

    [[noreturn]] void fail(const std::string& what) const {
        throw Error("Ongeldige JSON: " + what + " (teken " + std::to_string(pos_ + 1) + ").");
    }

    void skip_ws() {
        // Just the four blanks that JSON allows; a no-break space, for instance, counts as an
        // unexpected character.
        while (pos_ < s_.size() && (s_[pos_] == U' ' || s_[pos_] == U'\t' || s_[pos_] == U'\n' || s_[pos_] == U'\r'))
            ++pos_;
    }

    // Moves the position only on a full match, so value() can try one word after another. What
    // follows the word is not examined: "truex" matches here and fails in the caller on the "x".
    bool take(TextView word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    JsonValue value(int depth) {
        if (depth > kMaxDepth) fail("te diep genest");
        skip_ws();
        if (pos_ >= s_.size()) fail("onverwacht einde");
        const char32_t c = s_[pos_];
        JsonValue v;
        if (c == U'{') {
            v.value = object(depth);
        } else if (c == U'[') {
            v.value = array(depth);
        } else if (c == U'"') {
            v.value = string();
        } else if (take(U"true")) {
            v.value = true;
        } else if (take(U"false")) {
            v.value = false;
        } else if (take(U"null")) {
            v.value = nullptr;
        } else if (take(U"NaN")) {
            // NaN and the infinities are not standard JSON but are accepted here.
            v.value = std::numeric_limits<double>::quiet_NaN();
        } else if (take(U"Infinity")) {
            // "-Infinity" has to be tried before number(), which would take the minus sign and
            // then fail on the "I".
            v.value = std::numeric_limits<double>::infinity();
        } else if (take(U"-Infinity")) {
            v.value = -std::numeric_limits<double>::infinity();
        } else if (c == U'-' || (c >= U'0' && c <= U'9')) {
            number(v);
        } else {
            fail("onverwacht teken");
        }
        return v;
    }

    JsonValue::Object object(int depth) {
        JsonValue::Object obj;
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == U'}') {
            ++pos_;
            return obj;
        }
        for (;;) {
            skip_ws();
            // Also refuses a trailing comma: after "," the loop returns here and finds "}" instead
            // of a quote.
            if (pos_ >= s_.size() || s_[pos_] != U'"') fail("sleutel verwacht");
            Text key = string();
            skip_ws();
            if (pos_ >= s_.size() || s_[pos_] != U':') fail("':' verwacht");
            ++pos_;
            JsonValue v = value(depth + 1);
            bool replaced = false;
            // A repeated key keeps its first place but takes the last value: {"a":1,"b":2,"a":3}
            // gives a=3, b=2. The scan is linear, so reading an object takes time quadratic in its
            // number of keys.
            for (auto& member : obj) {
                if (member.first == key) {
                    member.second = std::move(v);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) obj.emplace_back(std::move(key), std::move(v));
            skip_ws();
            if (pos_ < s_.size() && s_[pos_] == U',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == U'}') {
                ++pos_;
                return obj;
            }
            fail("',' of '}' verwacht");
        }
    }

    JsonValue::Array array(int depth) {
        JsonValue::Array arr;
        ++pos_;
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == U']') {
            ++pos_;
            return arr;
        }
        for (;;) {
            // After a comma a value is required, so "[1,]" fails inside value() on the "]".
            arr.push_back(value(depth + 1));
            skip_ws();
            if (pos_ < s_.size() && s_[pos_] == U',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == U']') {
                ++pos_;
                return arr;
            }
            fail("',' of ']' verwacht");
        }
    }

    unsigned hex4() {
        // Checked up front so that the loop can read four characters without a bounds test. The
        // caller has already consumed the backslash and the "u".
        if (pos_ + 4 > s_.size()) fail("onvolledige \\u-code");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char32_t c = s_[pos_++];
            v <<= 4;
            if (c >= U'0' && c <= U'9') v |= c - U'0';
            else if (c >= U'a' && c <= U'f') v |= c - U'a' + 10;
            else if (c >= U'A' && c <= U'F') v |= c - U'A' + 10;
            else fail("ongeldige \\u-code");
        }
        return v;
    }

    Text string() {
        Text out;
        ++pos_;  // opening quote
        for (;;) {
            if (pos_ >= s_.size()) fail("tekst niet afgesloten");
            const char32_t c = s_[pos_++];
            if (c == U'"') return out;
            // Raw line breaks and tabs are refused too; they must be written as escapes.
            if (c < 0x20) fail("stuurteken in tekst");
            if (c != U'\\') {
                out.push_back(c);
                continue;
            }
            if (pos_ >= s_.size()) fail("tekst niet afgesloten");
            switch (s_[pos_++]) {
                case U'"': out.push_back(U'"'); break;
                case U'\\': out.push_back(U'\\'); break;
                case U'/': out.push_back(U'/'); break;
                case U'b': out.push_back(U'\b'); break;
                case U'f': out.push_back(U'\f'); break;
                case U'n': out.push_back(U'\n'); break;
                case U'r': out.push_back(U'\r'); break;
                case U't': out.push_back(U'\t'); break;
                case U'u': {
                    unsigned cp = hex4();
                    // Code points above U+FFFF are written as two escapes, high half first. A high
                    // half with no escape after it falls through to the next branch and is refused
                    // like a lone low half.
                    if (cp >= 0xD800 && cp <= 0xDBFF && take(U"\\u")) {
                        const unsigned lo = hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) fail("losse surrogaatcode");
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                        fail("losse surrogaatcode");
                    }
                    out.push_back(static_cast<char32_t>(cp));
                    break;
                }
                default:
                    fail("ongeldige escape");
            }
        }
    }

    // Checks the JSON grammar by hand first, then converts the accepted characters. Fills v
    // directly because the spelling decides the stored type: 12 becomes a long long, 12.0 and 1e2
    // become doubles.
    void number(JsonValue& v) {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t b = pos_;
            while (pos_ < s_.size() && s_[pos_] >= U'0' && s_[pos_] <= U'9') ++pos_;
            return pos_ - b;
        };
        if (s_[pos_] == U'-') ++pos_;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller fails
        // on the "1".
        if (pos_ < s_.size() && s_[pos_] == U'0') {
            ++pos_;
        } else if (digits() == 0) {
            fail("getal verwacht");
        }
        bool integral = true;
        if (pos_ < s_.size() && s_[pos_] == U'.') {
            ++pos_;
            integral = false;
            if (digits() == 0) fail("cijfer verwacht");
        }
        if (pos_ < s_.size() && (s_[pos_] == U'e' || s_[pos_] == U'E')) {
            ++pos_;
            integral = false;
            if (pos_ < s_.size() && (s_[pos_] == U'+' || s_[pos_] == U'-')) ++pos_;
            if (digits() == 0) fail("cijfer verwacht");
        }
        std::string ascii;
        // The narrowing loses nothing, since just digits, signs, a point and an exponent letter
        // got this far. from_chars needs char input and ignores the locale.
        for (std::size_t i = start; i < pos_; ++i) ascii.push_back(static_cast<char>(s_[i]));
        const char* b = ascii.data();
        const char* e = b + ascii.size();
        if (integral) {
            long long n = 0;
            // An integer too large for long long, such as 9223372036854775808, is not an error; it
            // goes on to be read as a double, with possible loss of precision.
            if (auto r = std::from_chars(b, e, n); r.ec == std::errc() && r.ptr == e) {
                v.value = n;
                return;
            }
        }
        double d = 0;
        auto r = std::from_chars(b, e, d);
        if (r.ec == std::errc::result_out_of_range) {
            d = ascii[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        } else if (r.ec != std::errc() || r.ptr != e) {
            fail("ongeldig getal");
        }
        v.value = d;
    }

    TextView s_;
    std::size_t pos_ = 0;
};

}  // namespace

JsonValue parse_json(TextView text) { return Parser(text).document(); }

JsonValue open_json(const std::string& path) {
    namespace fs = std::filesystem;
    // Going through u8string makes the path count as UTF-8 on every platform, whatever the
    // system's narrow encoding.
    const fs::path p(std::u8string(path.begin(), path.end()));
    std::error_code ec;
    std::string bytes;
    {
        std::ifstream in(p, std::ios::binary);
        // The folder test is separate because on some systems a stream opens on a folder and fails
        // only when read. Passing ec keeps the test from throwing a filesystem exception.
        if (fs::is_directory(p, ec) || !in) throw Error("JSON-bestand '" + path + "' kan niet worden gelezen.");
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) throw Error("JSON-bestand '" + path + "' kan niet worden gelezen.");
    }
    std::optional<Text> text = decode_utf8_strict(bytes);
    if (!text) throw Error("JSON-bestand '" + path + "' is geen geldige UTF-8-tekst.");
    // Parser messages give just a character position, so the path is put in front. The reading
    // errors above already name the file and stay outside this try.
    try {
        return parse_json(*text);
    } catch (const Error& e) {
        throw Error("JSON-bestand '" + path + "': " + e.what());
    }
}

}  // namespace nimbrel
