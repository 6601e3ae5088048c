/*
 * Parses JSON by sending rapidjson's events through a depth counter into a document, and words any
 * failure as a message with its offset. The counter refuses a container by returning false, which
 * makes the reader stop with an error, and its flag then tells that stop from a syntax error.
 */
#include "engine/io/JsonReader.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {
namespace {

// Passes every event on to the document and stops the parse at the first container too deep.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& document) : _document(document) {}

    bool tooDeep() const { return _tooDeep; }

    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return _document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
    // enter() runs first, so a refused container never reaches the document.
    bool StartObject() { return enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType count) {
        --_depth;
        return _document.EndObject(count);
    }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) {
        --_depth;
        return _document.EndArray(count);
    }

private:
    // Counts open containers, not all containers seen: "[[],[]]" gets to depth 2, since each end
    // event steps back. The 129th container open at once is refused.
    bool enter() {
        if (++_depth <= JsonReader::MAX_DEPTH) return true;
        _tooDeep = true;
        return false;
    }

    rapidjson::Document& _document;
    int _depth = 0;
    bool _tooDeep = false;
};

constexpr unsigned kParseFlags = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

}  // namespace

std::string JsonReader::parse(std::string_view text, rapidjson::Document& document) {
    rapidjson::MemoryStream memory(text.data(), text.size());
    // Skips a UTF-8 byte-order mark, as rapidjson's own string parsing does.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    rapidjson::Reader reader;
    DepthLimit limit(document);
    // Populate takes the parsed root only when this returns true, so the error state is negated.
    auto generate = [&](rapidjson::Document&) { return !reader.Parse<kParseFlags>(input, limit).IsError(); };
    document.Populate(generate);
    if (!reader.HasParseError()) return "";
    // A failed Populate leaves the document's earlier value in place, so a reused document has to
    // be cleared here.
    document.SetNull();
    const std::string at = " at offset " + std::to_string(reader.GetErrorOffset());
    // Asked first, because the reader's own code for this case says only that the handler ended
    // the parse.
    if (limit.tooDeep()) return "nested deeper than " + std::to_string(MAX_DEPTH) + " levels" + at;
    return rapidjson::GetParseError_En(reader.GetParseErrorCode()) + at;
}

}  // namespace engine
