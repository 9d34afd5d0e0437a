/*
 * Makes damaged input out of sound input, drawing each choice from one seeded generator. The order
 * of the draws is therefore part of the result: adding, dropping or moving one changes what later
 * calls give for the same seed. Text edits bytes with no regard for syntax. Json finds whole
 * values with a small scanner and swaps them in place, so that the result mostly still parses, and
 * one time in ten passes it on to Text. Replacements come from the tables of odd values, from
 * Number or from the caller's words.
 */
#include "support/Mutator.h"

#include <bit>
#include <limits>

#include <fmt/format.h>

namespace Velloran {
namespace {

using namespace std::string_view_literals;
using IntLimits = std::numeric_limits<int>;
using FloatLimits = std::numeric_limits<float>;

// Text and Json each draw from one to this many edits.
constexpr std::size_t MostEdits = 4;
/// In bytes: keeps repeats of repeats from taking all the time.
constexpr std::size_t LongestRepeat = 6000;

constexpr int EdgeInts[] = {IntLimits::min(),     IntLimits::min() + 1, -1, 0, 1, 255, 65536,
                            IntLimits::max() - 1, IntLimits::max()};
// NaN is unequal even to itself, and -0.0f equals zero yet keeps its sign.
constexpr float EdgeFloats[] = {FloatLimits::quiet_NaN(),
                                FloatLimits::infinity(),
                                -FloatLimits::infinity(),
                                FloatLimits::max(),
                                FloatLimits::lowest(),
                                FloatLimits::denorm_min(),
                                -0.0f};
// Kept as text because some fit no type: 2147483648 is one above the greatest 32-bit int, and 1e39
// is too great for a float though not for a double.
constexpr std::string_view EdgeNumbers[] = {"2147483648",
                                            "-2147483649",
                                            "9223372036854775807",
                                            "-9223372036854775808",
                                            "18446744073709551616",
                                            "3155378975999999999",
                                            "0.5",
                                            "-0",
                                            "1e39",
                                            "1e-320",
                                            "1e999",
                                            "nan",
                                            "-inf"};
// The suffix on the first entry keeps its zero byte. From a plain literal the length would be
// counted up to that zero, giving an empty entry.
constexpr std::string_view OddBytes[] = {
    "\0"sv,   "\n",     "\t", " ", "\x7F", "\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",
    "\u200D", "\uFE0F", "∞",  "💡", "{}",   "%s",   "\"",       "\\"};
// Each is a complete value, so putting one in keeps the syntax whole while the type or content is
// wrong. Raw strings leave the escape for the JSON reader to decode.
constexpr std::string_view OddJson[] = {
    "null",  "true",  "false",  "[]",          "{}",      "[null]",  "[[]]",
    "[{}]",  R"("")", R"(" ")", R"("\u0000")", R"("{}")", R"("∞💡")", R"("../Levels/level_001")",
    R"("/")"};
// Z stands twice, so it is drawn two times in eight.
constexpr std::string_view Zones[] = {"Z", "Z", "", "+00:00", "+14:00", "-14:00", "+99:99", "-23:59"};

/// The first whole value or member name that begins at or after a position; empty when there is none.
std::string_view JsonValueFrom(std::string_view json, std::size_t position) {
    // In {"a":[1,2],"b":3}, position 0 gives the name "a" and position 1 gives [1,2], since the
    // next separator is then the colon.
    const std::size_t before = json.find_first_of(":,[{", position);
    if (before == std::string_view::npos) return json.substr(json.size());
    // When nothing but blanks follows, the search gives npos; the clamp turns that into an empty
    // value at the end.
    const std::size_t begin = std::min(json.find_first_not_of(" \n", before + 1), json.size());
    std::size_t end = begin;
    bool quoted = false;
    for (int depth = 0; end < json.size(); ++end) {
        const char letter = json[end];
        if (letter == '"') quoted = !quoted;
        if (quoted) continue;
        if (letter == '[' || letter == '{') ++depth;
        if (letter == ']' || letter == '}') --depth;
        // A negative depth means that the enclosing list or object closes, which ends its last
        // value. For [] this happens at once, and the value is empty.
        if (depth < 0 || (depth == 0 && (letter == ',' || letter == ':'))) break;
    }
    return json.substr(begin, end - begin);
}

} // namespace

// Half the results lie in -4 to 59 and a quarter are edges. The rest are shifted right by 0 to 31
// bits, so that all magnitudes turn up: a shift of 24 leaves -128 to 127.
int Mutator::Int() {
    if (OneIn(2)) return static_cast<int>(Below(64)) - 4;
    if (OneIn(2)) return Pick(EdgeInts);
    const auto any = static_cast<int>(bits());
    return any >> Below(32);
}

// A third are sixteenths, such as 59 / 16 = 3.6875. The others are edges or arbitrary bit
// patterns, NaNs among them.
float Mutator::Float() {
    if (OneIn(3)) return static_cast<float>(Int()) / 16;
    return OneIn(2) ? Pick(EdgeFloats) : std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
}

std::string Mutator::Number() {
    if (!OneIn(4)) return std::to_string(Int());
    return OneIn(2) ? std::string(Pick(EdgeNumbers)) : fmt::format("{}", Float());
}

std::string Mutator::Time() {
    const auto field = [this](int least, int usual, int most) {
        // The usual value fills two of the four places, so it comes up about half the time.
        const int choices[] = {least, usual, usual, most};
        return OneIn(24) ? Int() : Pick(choices);
    };
    // In braces, so that the fields are drawn in this order.
    const int fields[] = {field(1, 2030, 9999), field(1, 6, 12),  field(1, 15, 31),      field(0, 1, 23),
                          field(0, 1, 59),      field(0, 30, 59), field(0, 0, 9'999'999)};
    // The widths are minimums: month 6 becomes 06, while a stray large number is written in full.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", fields[0], fields[1], fields[2], fields[3],
                       fields[4], fields[5], fields[6], Pick(Zones));
}

// The size is checked before each append, so the result can pass LongestRepeat by less than one
// piece: 4000 bytes may be taken twice, giving 8000.
std::string Mutator::Repeated(std::string_view piece) {
    const std::size_t times = 1 + Below(OneIn(200) ? LongestRepeat : 20);
    std::string all;
    for (std::size_t i = 0; i < times && all.size() < LongestRepeat; ++i) all += piece;
    return all;
}

std::string Mutator::Text(std::string text, Words words) {
    for (std::size_t edits = 1 + Below(MostEdits); edits > 0; --edits) {
        // The end counts as a position too, which lets an empty text be edited and keeps Below
        // from dividing by zero.
        const std::size_t at = Below(text.size() + 1);
        const std::size_t length = 1 + Below(12);
        switch (Below(8)) {
            case 0: text.replace(at, 1, 1, static_cast<char>(bits())); break;
            case 1: text.erase(at, OneIn(4) ? std::string::npos : length); break;
            case 2: text.insert(at, Repeated(text.substr(at, length))); break;
            case 3: text.insert(at, Pick(OddBytes)); break;
            case 4: text.insert(at, Repeated(Pick(words.empty() ? OddBytes : words))); break;
            default: text.insert(at, words.empty() ? Number() : std::string(Pick(words)));
        }
    }
    return text;
}

// The words must not be empty, because Pick would then take a remainder by zero. They go between
// the quotes without escaping.
std::string Mutator::JsonValue(Words words) {
    if (OneIn(2)) return std::string(Pick(OddJson));
    return OneIn(2) ? Number() : fmt::format(R"("{}")", Pick(words));
}

std::string Mutator::JsonInPlaceOf(std::string_view value, Words words) {
    if (OneIn(4)) return JsonValue(words);
    if (OneIn(20)) {
        // Closing with as many brackets as were opened keeps the syntax: three around 7 give
        // [[[7]]].
        const std::string opening = Repeated("[");
        return opening + std::string(value) + std::string(opening.size(), ']');
    }
    if (value.starts_with('"')) {
        std::string text(Pick(words));
        while (OneIn(4)) text += Pick(words);
        return fmt::format(R"("{}")", text);
    }
    // Repeats the first item: [1,2] with three repeats becomes [1,1,1,1,2]. An empty list has no
    // first item and gets bare commas.
    if (value.starts_with('[')) {
        const std::string first(JsonValueFrom(value, 0));
        return '[' + Repeated(first + ',') + std::string(value.substr(1));
    }
    return Number();
}

std::string Mutator::Json(std::string json, Words words) {
    for (std::size_t edits = 1 + Below(MostEdits); edits > 0; --edits) {
        // The document must not be empty, or Below would divide by zero.
        const std::string_view value = JsonValueFrom(json, Below(json.size()));
        if (value.empty()) continue;
        // Kept as an offset, since the edits below may move the buffer that the view points into.
        const auto at = static_cast<std::size_t>(value.data() - json.data());
        if (json[at + value.size()] == ':') {
            // Under another name, the member is missing.
            json.insert(at + 1, "x");
        } else if (OneIn(10)) {
            // The copy keeps the new value apart from the buffer being rewritten.
            json.replace(at, value.size(), std::string(JsonValueFrom(json, Below(json.size()))));
        } else {
            json.replace(at, value.size(), JsonInPlaceOf(value, words));
        }
    }
    return OneIn(10) ? Text(std::move(json)) : json;
}

} // namespace Velloran
