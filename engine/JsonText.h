// engine/JsonText.h — small JSON files a user writes, read strictly and
// refused where they are wrong.
//
// A rule file and a count file are both typed by hand. nlohmann::json keeps
// the last of two values under one key without a word, and says where it
// stopped but not where a key stood; here the text is read through an
// iterator that notes how far the parser has got, so that every key's place
// is known, a key given twice in one object is refused at its second place,
// and a caller can place its own refusals at the key they concern.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// "line:column" of a byte offset, both from 1.
[[nodiscard]] std::string TextPosition(std::string_view text, size_t offset);

// The parser's own message without its "[json.exception...] " prefix.
[[nodiscard]] std::string JsonParserMessage(const std::string& what);

// A fault found while parsing, at the offset where it stands.
struct TJsonPlacedError
{
    size_t Offset;
    std::string What;
};

// A number the parser could not hold, and where it begins.
struct TJsonNumberOverflow
{
    size_t Offset;
    std::string Number;
};

// The number that ends at `read` or one character before it: the parser reads
// a character past a number to know that it has ended.
[[nodiscard]] std::string_view JsonNumberBefore(std::string_view text, size_t read);

// The offset of the opening quote of the string whose closing quote is just
// before `end`. Inside a JSON string a quote stands only escaped, after an
// odd run of backslashes.
[[nodiscard]] size_t JsonStringStart(std::string_view text, size_t end);

// The text as the parser reads it, one character at a time, noting how far it
// has read: the parser's callback is told a key but not where it stands.
class TJsonTrackedChar
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TJsonTrackedChar(const char* at, const char** read) : FAt(at), FRead(read) {}

    reference operator*() const { return *FAt; }
    TJsonTrackedChar& operator++()
    {
        *FRead = ++FAt;
        return *this;
    }
    TJsonTrackedChar operator++(int)
    {
        TJsonTrackedChar before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TJsonTrackedChar& other) const { return FAt == other.FAt; }

private:
    const char* FAt;
    const char** FRead;
};

// The document with every object's keys each given once; topKeys, when given,
// receives where each key of the outermost object stands. Throws
// TJsonPlacedError for a key given twice, TJsonNumberOverflow for a number
// too large for TJson's floating type, and nlohmann's parse_error for text
// that is no JSON.
template <class TJson>
[[nodiscard]] TJson ParseJsonWithoutDuplicates(std::string_view text,
                                               std::map<std::string, size_t>* topKeys = nullptr)
{
    const char* read = text.data();
    std::vector<std::map<std::string, size_t>> objects; // the keys of each open object
    const auto callback = [&](int, typename TJson::parse_event_t event, TJson& parsed) {
        switch (event) {
        case TJson::parse_event_t::object_start:
            objects.emplace_back();
            break;
        case TJson::parse_event_t::object_end:
            if (objects.size() == 1 && topKeys)
                *topKeys = objects.back();
            objects.pop_back();
            break;
        case TJson::parse_event_t::key: {
            // The parser has read the key up to its closing quote, and no further.
            const size_t at = JsonStringStart(text, static_cast<size_t>(read - text.data()));
            const std::string& key = parsed.template get_ref<const std::string&>();
            const auto [known, added] = objects.back().emplace(key, at);
            if (!added)
                throw TJsonPlacedError{at, "the key '" + key +
                                               "' is given twice in one object (first at " +
                                               TextPosition(text, known->second) + ")"};
            break;
        }
        default:
            break;
        }
        return true;
    };
    try {
        return TJson::parse(TJsonTrackedChar(text.data(), &read),
                            TJsonTrackedChar(text.data() + text.size(), &read), callback);
    } catch (const nlohmann::json::out_of_range&) {
        const std::string_view number =
            JsonNumberBefore(text, static_cast<size_t>(read - text.data()));
        throw TJsonNumberOverflow{static_cast<size_t>(number.data() - text.data()),
                                  std::string(number)};
    }
}
