#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Velloran {

/// A value in a JSON document. Reading never fails: what is missing or of the wrong type gives the default.
class Json {
public:
    /// In bytes. A file is parsed within one frame, and takes many times its size in memory.
    static constexpr std::size_t MaxFileSize = 1 << 20;

    /// The object in the asset "<path>.json". A missing asset gives nothing; so do a file that is too large and any
    /// other text than an object, which are also logged as errors.
    static std::optional<Json> LoadObject(std::string_view path);

    /// The member of exactly that name.
    Json operator[](std::string_view key) const;

    /// Missing, or written as null.
    bool IsNull() const;
    /// Only a whole number within the 32-bit range counts.
    int Int(int defaultValue = 0) const;
    float Float(float defaultValue = 0) const;
    bool Bool(bool defaultValue = false) const;
    std::string Text(std::string_view defaultValue = {}) const;
    std::vector<Json> Items() const;
    std::vector<std::string> Texts() const;

    /// What `read` makes of each item of a list.
    template <class Read>
    auto List(Read read) const {
        std::vector<std::invoke_result_t<Read&, const Json&>> list;
        for (const Json& item : Items()) list.push_back(read(item));
        return list;
    }

private:
    explicit Json(std::shared_ptr<const void> parsed) : value(std::move(parsed)) {}

    /// Points at the parser's own value, and keeps the whole document alive.
    std::shared_ptr<const void> value;
};

} // namespace Velloran
