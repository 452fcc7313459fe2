#include <gtest/gtest.h>

#include <string>

#include "rules/DealCommitment.h"
#include "rules/Sha256.h"

namespace CorvaneLab {
namespace {

std::string HexOf(std::string_view text) {
    const Sha256::Digest digest = Sha256::Of(text);
    return DealCommitment::Hex(digest.data(), digest.size());
}

// The standard's vectors, and lengths around the padding's block edges (55, 56, 63, 64 and 65 bytes)
// checked against the OpenSSL digest the desktop build commits with.
TEST(Sha256, MatchesTheStandardsVectors) {
    struct Case {
        std::string Text;
        const char* Digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexOf(c.Text), c.Digest) << c.Text.size() << " bytes";
}

TEST(Sha256, AgreesWithTheDesktopDigestAcrossBlockEdges) {
    for (std::size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
        std::string text(length, '\0');
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
        EXPECT_EQ(HexOf(text), DealCommitment::Sha256Hex(text)) << length << " bytes";
    }
}

} // namespace
} // namespace CorvaneLab
