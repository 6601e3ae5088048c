/*
 * Tests the two steps that turn embedded text into bytes: Base64 decoding and zlib or gzip
 * inflation. Good input must come back byte for byte, and bad input must return false and leave
 * the output empty. Compressed samples are made on the spot, by the engine's own deflate() and by
 * a helper that calls zlib for the gzip form.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "engine/io/Base64.h"
#include "engine/io/Inflater.h"

namespace {

std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<unsigned char> gzipOf(const std::vector<unsigned char>& bytes) {
    z_stream stream{};
    // Window bits of 15 ask for the full 32 KB window, and adding 16 makes zlib write a gzip
    // header and trailer instead of its own.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The buffer holds the worst case, so one deflate() call with Z_FINISH can complete the
    // stream; it is cut to the real length afterwards.
    std::vector<unsigned char> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(Base64Test, DecodesWithAndWithoutPaddingAndSkipsWhiteSpace) {
    struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {{"", ""},        {"TQ==", "M"},      {"TWE=", "Ma"},
                 {"TWFu", "Man"}, {"TWFuTQ", "ManM"}, {"TW\nFu\r\n TWE=", "ManMa"}};
    for (const auto& c : cases) {
        std::vector<unsigned char> out;
        EXPECT_TRUE(engine::Base64::decode(c.text, out)) << c.text;
        EXPECT_EQ(out, bytesOf(c.decoded)) << c.text;
    }
    EXPECT_EQ(engine::Base64::encode(bytesOf("ManMa")), "TWFuTWE=");
    EXPECT_EQ(engine::Base64::encode(std::string("Ma")), "TWE=");
    EXPECT_EQ(engine::Base64::decode("TWE="), std::optional<std::string>("Ma"));
    EXPECT_EQ(engine::Base64::decode("T"), std::nullopt);
}

TEST(Base64Test, RefusesCharactersOutsideTheAlphabet) {
    // A lone "T" carries 6 bits, too few for a byte, and nothing may follow the padding.
    for (const char* text : {"TW!u", "T", "TQ==TQ==", "TWFu\x80"}) {
        // Starts non-empty so that the check below shows a refusal clears old contents.
        std::vector<unsigned char> out = {1};
        EXPECT_FALSE(engine::Base64::decode(text, out)) << text;
        EXPECT_TRUE(out.empty());
    }
}

TEST(InflaterTest, InflatesZlibAndGzipStreams) {
    std::vector<unsigned char> original(5000);
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<unsigned char>(i * 7 % 13);
    for (const auto& packed : {engine::Inflater::deflate(original), gzipOf(original)}) {
        std::vector<unsigned char> out;
        ASSERT_TRUE(engine::Inflater::inflate(packed, out));
        EXPECT_EQ(out, original);
    }
}

TEST(InflaterTest, RefusesBrokenTruncatedAndOversizedData) {
    std::vector<unsigned char> original(100000, 'a');
    auto packed = engine::Inflater::deflate(original);
    std::vector<unsigned char> truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    std::vector<unsigned char> out;
    EXPECT_FALSE(engine::Inflater::inflate(truncated, out));
    EXPECT_FALSE(engine::Inflater::inflate(bytesOf("not compressed at all"), out));
    EXPECT_FALSE(engine::Inflater::inflate({}, out));
    // The stream itself is sound here, but its 100000 bytes exceed the limit of 1000.
    EXPECT_FALSE(engine::Inflater::inflate(packed, out, 1000));
    EXPECT_TRUE(out.empty());
}

}  // namespace
